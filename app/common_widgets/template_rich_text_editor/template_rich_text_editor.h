#pragma once

// The small rich-text field in which message templates are written: a
// toolbar (bold, italic, underline, numbered list, link) above a text field
// on QTextEdit's document.
//
// The runs (RichTextRuns) are the one source of the content: every edit of
// the document arrives as its change (position, removed, added) and is
// applied to the runs as a removal, then an insertion; the document's
// character formats only paint the runs. Styles are modes: a toolbar button
// commits the text typed so far and applies to what is typed next; it never
// restyles a selection. The HTML (template_html) is written from the runs.
//
// An owner reaches the mounted editor through its RichTextEditorKey
// (insertText, htmlContent, plainText) and hears every text change through
// `onChanged` (not after a toolbar toggle).

#include "common_widgets/template_rich_text_editor/rich_text_runs.h"
#include "core/rich_text_editor_key.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QTextEdit;

class TemplateRichTextEditor : public QWidget, public RichTextEditorState {
    Q_OBJECT
public:
    struct Options {
        QString initialHtml; // read once, when the editor is made
        // The initial content is plain text (a subject saved as such), not HTML.
        bool initialIsPlainText = false;
        QString hintText;
        int minLines = 1;
        int maxLines = 3;
        std::function<void(const QString& html, const QString& plain)> onChanged;
        // The HTML the runs are written as; the template dialect when empty.
        std::function<QString(const QList<RichTextRun>&)> writeHtml;
        // The link dialog's address applies to what is typed next (and
        // Remove ends it), instead of linking the selection or putting the
        // address in as linked text (a note's log entry).
        bool linkWrapsWhatIsTypedNext = false;
    };

    TemplateRichTextEditor(Options options, RichTextEditorKey* key = nullptr, QWidget* parent = nullptr);
    ~TemplateRichTextEditor() override;

    void insertText(const QString& token) override;
    QString htmlContent() const override;
    QString plainText() const override;
    // Empties the field and turns every mode off.
    void clear();

    const RichTextRuns& runs() const;
    QTextEdit* textEdit() const;
    enum class Tool { Bold, Italic, Underline, Numbered, Link };
    QAbstractButton* toolButton(Tool tool) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
