#pragma once

// The note card at the top of the profile's Notes tab: a short note with
// bold, italic, underline, a numbered list and a link, chosen as modes for
// what is typed next, sent as a custom log entry of the contact in HTML.

#include "common_widgets/template_rich_text_editor/rich_text_runs.h"

#include <QWidget>

#include <functional>
#include <memory>

class ContactDetailController;
class TemplateRichTextEditor;

class AddNoteCard : public QWidget {
    Q_OBJECT
public:
    AddNoteCard(qint64 contactId, ContactDetailController* controller, std::function<void()> onSaved,
        QWidget* parent = nullptr);
    ~AddNoteCard() override;

    // One run's HTML: text escaped ("&", "<", ">"); a numbered run one <ol>
    // of its non-blank lines without their numbers, other line breaks <br>;
    // then u, em, strong and a link outermost, only to http, https or mailto.
    static QString segmentHtml(const RichTextRun& run);
    static QString noteHtml(const QList<RichTextRun>& runs);

    TemplateRichTextEditor* editor() const;
    QString html() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
