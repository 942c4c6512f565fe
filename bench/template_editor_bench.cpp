// The template editor's costs, each beside a Qt reference in the same run:
// writing and reading the HTML of a 2,000-run body (against QTextDocument's
// own toHtml and setHtml of the same content), and one keystroke in the
// middle of a 10,000-character body of 500 runs (against a plain QTextEdit
// holding the same styled text).

#include "app_base_theme.h"
#include "common_widgets/template_rich_text_editor/template_html.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

// `count` runs of `length` characters cycling through the styles, a link
// every ninth, a line break every seventh.
QList<RichTextRun> sampleRuns(int count, int length)
{
    QList<RichTextRun> runs;
    runs.reserve(count);
    for (int i = 0; i < count; ++i) {
        RichTextRun r;
        QString text = QStringLiteral("Dear {{name}}, a < b & Q&A ").repeated(4).left(length - 1);
        text += i % 7 == 6 ? QStringLiteral("\n") : QStringLiteral(" ");
        r.text = text;
        r.bold = i % 2 == 1;
        r.italic = i % 3 == 1;
        r.underline = i % 5 == 2;
        if (i % 9 == 4)
            r.link = QStringLiteral("https://example.com/offer?id=%1").arg(i);
        runs.append(r);
    }
    return runs;
}

void BM_TemplateHtml_Write2000Runs(benchmark::State& state)
{
    const QList<RichTextRun> runs = sampleRuns(2000, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(template_html::toHtml(runs));
    state.counters["bytes"] = double(template_html::toHtml(runs).size());
}
BENCHMARK(BM_TemplateHtml_Write2000Runs)->Unit(benchmark::kMicrosecond);

void BM_TemplateHtml_Read2000Runs(benchmark::State& state)
{
    const QString html = template_html::toHtml(sampleRuns(2000, 20));
    for (auto _ : state)
        benchmark::DoNotOptimize(template_html::parse(html));
    state.counters["runs"] = double(template_html::parse(html).size());
}
BENCHMARK(BM_TemplateHtml_Read2000Runs)->Unit(benchmark::kMicrosecond);

// The same content in a QTextDocument: its HTML writer and reader.
void BM_QTextDocument_ToHtml2000Runs(benchmark::State& state)
{
    QTextDocument doc;
    doc.setHtml(template_html::toHtml(sampleRuns(2000, 20)));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toHtml());
}
BENCHMARK(BM_QTextDocument_ToHtml2000Runs)->Unit(benchmark::kMicrosecond);

void BM_QTextDocument_SetHtml2000Runs(benchmark::State& state)
{
    const QString html = template_html::toHtml(sampleRuns(2000, 20));
    QTextDocument doc;
    for (auto _ : state) {
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.characterCount());
    }
}
BENCHMARK(BM_QTextDocument_SetHtml2000Runs)->Unit(benchmark::kMicrosecond);

// One typed letter in the middle of the body, then (untimed) its removal.
void typeInTheMiddle(benchmark::State& state, QTextEdit* edit)
{
    const int middle = edit->document()->characterCount() / 2;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor c = edit->textCursor();
        c.setPosition(middle);
        edit->setTextCursor(c);
        state.ResumeTiming();
        QApplication::sendEvent(edit, &press);
        state.PauseTiming();
        QApplication::sendEvent(edit, &back);
        state.ResumeTiming();
    }
    state.counters["chars"] = edit->document()->characterCount();
}

void BM_TemplateEditor_Keystroke10000Chars500Runs(benchmark::State& state)
{
    TemplateRichTextEditor::Options o;
    o.initialHtml = template_html::toHtml(sampleRuns(500, 20));
    o.minLines = 6;
    o.maxLines = 12;
    QString last;
    o.onChanged = [&last](const QString& html, const QString&) { last = html; };
    TemplateRichTextEditor editor(o);
    editor.resize(800, 400);
    editor.show();
    QApplication::processEvents();
    typeInTheMiddle(state, editor.textEdit());
    state.counters["runs"] = double(editor.runs().segments().size());
}
BENCHMARK(BM_TemplateEditor_Keystroke10000Chars500Runs)->Unit(benchmark::kMicrosecond);

void BM_QTextEdit_Keystroke10000Chars500Runs(benchmark::State& state)
{
    QTextEdit edit;
    QTextDocument source;
    source.setHtml(template_html::toHtml(sampleRuns(500, 20)));
    edit.setDocument(source.clone(&edit));
    edit.resize(800, 400);
    edit.show();
    QApplication::processEvents();
    typeInTheMiddle(state, &edit);
}
BENCHMARK(BM_QTextEdit_Keystroke10000Chars500Runs)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv(
        "QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    AppBaseTheme::apply(app); // the application\'s style, fonts and style sheet, as the program runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
