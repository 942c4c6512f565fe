// Server text of megabytes on screen costs what a short text costs: each
// measure beside the same done with a short text in the same run. The kit's
// two-line text (AppText) laid out and painted, a one-line cell's elision
// and a word-wrapped label's measure, each with a 2 MB and a 7 MB text and
// with a 40-character one (the reference, `short`). A long case should cost
// a small multiple of the short one, far under 100 ms, whatever its length:
// the 7 MB case no more than the 2 MB one.

#include "app_base_theme.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "utils/shown_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QString sample(qsizetype length)
{
    const QString words = QStringLiteral("Outbound sequences that keep prospects warm ");
    return words.repeated(length / words.size() + 1).left(length);
}

const QString& textOf(int kind)
{
    static const QString shortText = sample(40);
    static const QString twoMb = sample(2 * 1024 * 1024);
    static const QString sevenMb = sample(7 * 1024 * 1024);
    return kind == 0 ? shortText : kind == 1 ? twoMb : sevenMb;
}

const char* nameOf(int kind)
{
    return kind == 0 ? "short" : kind == 1 ? "2MB" : "7MB";
}

// A new AppText of two lines, laid out and painted once.
void BM_AppTextTwoLines(benchmark::State& state)
{
    const QString& text = textOf(int(state.range(0)));
    QImage canvas(320, 60, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        AppText label(text);
        label.setMaxLines(2);
        label.setOverflow(TextOverflow::ellipsis);
        label.resize(300, label.heightForWidth(300));
        benchmark::DoNotOptimize(label.sizeHint());
        label.render(&canvas);
    }
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_AppTextTwoLines)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A table cell's text cut to its width (the cache forgotten each time).
void BM_CellElision(benchmark::State& state)
{
    const QString& text = textOf(int(state.range(0)));
    QFont font;
    font.setPixelSize(13);
    for (auto _ : state) {
        dt_paint_cache::clearTexts();
        benchmark::DoNotOptimize(dt_paint_cache::elided(text, font, 180));
    }
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_CellElision)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A word-wrapped label given what the kit hands a label, measured.
void BM_WrappedLabel(benchmark::State& state)
{
    const QString& text = textOf(int(state.range(0)));
    for (auto _ : state) {
        QLabel label(shown_text::forLabel(text));
        label.setWordWrap(true);
        benchmark::DoNotOptimize(label.heightForWidth(600));
    }
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_WrappedLabel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    AppBaseTheme::apply(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
