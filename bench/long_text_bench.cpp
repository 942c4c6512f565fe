// Server text of megabytes on screen costs what a short text costs: each
// measure beside the same done with a short text in the same run. The kit's
// two-line text (AppText) laid out and painted, a one-line cell's elision,
// the kit's one-line label made, measured and painted, an amount in a
// currency whose code is that text
// and a word-wrapped label's measure, each with a 2 MB and a 7 MB text and
// with a 40-character one (the reference, `short`). A long case should cost
// a small multiple of the short one, far under 100 ms, whatever its length:
// the 7 MB case no more than the 2 MB one. The one HTML view likewise, and
// the shadow of a card as tall as a long text against a short card's, and
// the sidebar's row of a workflow so named painted again, and a day's label
// read from a date field holding the text.

#include "app_base_theme.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "models/meta_ads/meta_ads_analytics.h"
#include "pages/shell/workflow_agent_expandable.h"
#include "utils/shown_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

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

// One AppText of a screen's lines asked what a layout pass asks: its hint
// and its height at two widths, again and again (the lines and the hint are
// kept, so the long cases cost what the short one does after the first).
void BM_AppTextAskedAgain(benchmark::State& state)
{
    AppText label(textOf(int(state.range(0))));
    label.setMaxLines(24);
    label.setOverflow(TextOverflow::ellipsis);
    for (auto _ : state) {
        benchmark::DoNotOptimize(label.sizeHint());
        benchmark::DoNotOptimize(label.heightForWidth(500));
        benchmark::DoNotOptimize(label.heightForWidth(640));
    }
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_AppTextAskedAgain)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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

// The kit's one-line label (dt::label) made, measured and painted: it holds
// a line's worth of the text, so the long cases cost what the short one does.
void BM_KitLabelOneLine(benchmark::State& state)
{
    const QString& text = textOf(int(state.range(0)));
    QImage canvas(600, 30, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::unique_ptr<QLabel> label(dt::label(text, 14, 500, tokens::kTextOnSurface));
        benchmark::DoNotOptimize(label->minimumSizeHint());
        label->resize(600, label->sizeHint().height());
        label->render(&canvas);
    }
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_KitLabelOneLine)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The sidebar's row of a workflow named by the text, painted again (as a
// hover or the sidebar's fade repaints it).
void BM_SidebarWorkflowRowRepaint(benchmark::State& state)
{
    ActiveWorkflow workflow;
    workflow.id = QStringLiteral("1");
    workflow.name = textOf(int(state.range(0)));
    WorkflowListRow row(workflow, {});
    row.resize(200, 32);
    QImage canvas(200, 32, QImage::Format_ARGB32_Premultiplied);
    row.render(&canvas);
    for (auto _ : state)
        row.render(&canvas);
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_SidebarWorkflowRowRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The one HTML view given rich text of the length, three lines and as many
// as it needs, measured and painted.
void BM_HtmlView(benchmark::State& state)
{
    const QString html = QStringLiteral("<p><b>Hello</b> ") + textOf(int(state.range(0))) + QStringLiteral("</p>");
    const std::optional<int> lines = state.range(1) ? std::optional<int>(int(state.range(1))) : std::nullopt;
    QImage canvas(320, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        AppHtmlView view(html, { .maxLines = lines, .overflow = TextOverflow::ellipsis });
        view.resize(300, std::min(400, view.heightForWidth(300)));
        view.render(&canvas);
    }
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_HtmlView)->ArgsProduct({ { 0, 1, 2 }, { 3, 0 } })->Unit(benchmark::kMillisecond);

// A card's shadow painted, the card as tall as its text lays it out: a
// short card (the reference, 300 px) and one of 5,000 and 20,000 px, each
// a new shape, as when a list of such cards is painted.
void BM_CardShadow(benchmark::State& state)
{
    const qreal height = qreal(state.range(0));
    QImage canvas(340, 600, QImage::Format_ARGB32_Premultiplied);
    const BoxShadow shadow { QColor(16, 24, 40, 30), QPointF(0, 4), 16 };
    qreal nudge = 0;
    for (auto _ : state) {
        QPainter p(&canvas);
        // A new height each time, so that no kept picture is reused.
        nudge = nudge > 50 ? 0 : nudge + 1;
        paintBoxShadow(p, QRectF(20, 20, 300, height + nudge), BorderRadius::circular(12), shadow);
    }
}
BENCHMARK(BM_CardShadow)->Arg(300)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// An amount in an account's currency, the code as long as the text (the
// Meta Ads page shows dozens of amounts in one code).
void BM_MoneyInACurrency(benchmark::State& state)
{
    const QString& code = textOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(meta_ads_format::money(1234.5, 2, code));
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_MoneyInACurrency)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A day's label read from a date field that holds the text (the Meta Ads
// chart reads one per day).
void BM_DayLabelOfAText(benchmark::State& state)
{
    const QString& text = textOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(meta_ads_format::dayLabel(text, true));
    state.SetLabel(nameOf(int(state.range(0))));
}
BENCHMARK(BM_DayLabelOfAText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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
