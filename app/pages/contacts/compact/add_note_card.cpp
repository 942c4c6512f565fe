/*
 * Turns styled runs of text into HTML and sends it as a custom log entry of one contact. The
 * editor is given noteHtml as its writer, which joins what segmentHtml builds run by run. Pressing
 * the button takes the editor's HTML, hands it to the detail controller and waits; the saving flag
 * spans that wait and keeps a second press out. The editor is cleared only after a successful
 * save, and then the caller's onSaved runs.
 */
#include "pages/contacts/compact/add_note_card.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/template_rich_text_editor/template_html.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"
#include "controller/contact_detail_controller.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Walks the text once, character by character, so an ampersand it has just written is not escaped
// again.
QString escapeNoteText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'&')
            out += QLatin1StringView("&amp;");
        else if (c == u'<')
            out += QLatin1StringView("&lt;");
        else if (c == u'>')
            out += QLatin1StringView("&gt;");
        else
            out += c;
    }
    return out;
}

// The quotes are replaced after the text is escaped. The other way round, the ampersand that
// starts a fresh quote entity would be escaped a second time.
QString escapeNoteAttribute(const QString& text)
{
    QString out = escapeNoteText(text);
    out.replace(u'"', QLatin1StringView("&quot;"));
    out.replace(u'\'', QLatin1StringView("&#39;"));
    return out;
}

} // namespace

struct AddNoteCard::Private {
    qint64 contactId = 0;
    QPointer<ContactDetailController> controller;
    std::function<void()> onSaved;
    TemplateRichTextEditor* editor = nullptr;
    PrimaryButton* add = nullptr;
    bool saving = false;
};

// Escaping comes first, so the tags added later stay real tags. Each step then wraps the result of
// the one before: a bold and italic "Hi" ends up with strong around em around the text.
QString AddNoteCard::segmentHtml(const RichTextRun& run)
{
    if (run.text.isEmpty())
        return {};
    const QString text = escapeNoteText(run.text);
    QString inner;
    if (run.numbered) {
        static const QRegularExpression marker(QStringLiteral("^\\d+\\.\\s*"));
        inner += QLatin1StringView("<ol>");
        for (QString line : text.split(u'\n')) {
            if (line.trimmed().isEmpty())
                continue;
            // The ordered list numbers its own items, so the typed number goes: "1. Milk" and "2.
            // Eggs" become the items "Milk" and "Eggs".
            line.remove(marker);
            inner += QLatin1StringView("<li>") + line + QLatin1StringView("</li>");
        }
        inner += QLatin1StringView("</ol>");
    } else {
        inner = text;
        inner.replace(u'\n', QLatin1StringView("<br>"));
    }
    if (run.underline)
        inner = QLatin1StringView("<u>") + inner + QLatin1StringView("</u>");
    if (run.italic)
        inner = QLatin1StringView("<em>") + inner + QLatin1StringView("</em>");
    if (run.bold)
        inner = QLatin1StringView("<strong>") + inner + QLatin1StringView("</strong>");
    // The log shows links of these schemes only; any other stays plain text.
    const QString link = run.link.trimmed();
    if (!link.isEmpty() && template_html::isAllowedLink(link))
        inner = QLatin1StringView("<a href=\"") + escapeNoteAttribute(link) + QLatin1StringView("\">") + inner
            + QLatin1StringView("</a>");
    return inner;
}

QString AddNoteCard::noteHtml(const QList<RichTextRun>& runs)
{
    QString out;
    for (const RichTextRun& r : runs)
        out += segmentHtml(r);
    return out;
}

AddNoteCard::AddNoteCard(
    qint64 contactId, ContactDetailController* controller, std::function<void()> onSaved, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->contactId = contactId;
    d->controller = controller;
    d->onSaved = std::move(onSaved);
    setObjectName(QStringLiteral("addNoteCard"));
    auto* v = box::column(this, QMargins(1, 1, 1, 12), 8);
    TemplateRichTextEditor::Options o;
    o.hintText = QStringLiteral("Add a note...");
    o.minLines = 4;
    o.maxLines = 8;
    o.writeHtml = &AddNoteCard::noteHtml;
    o.linkWrapsWhatIsTypedNext = true;
    d->editor = new TemplateRichTextEditor(o, nullptr, this);
    d->editor->textEdit()->setObjectName(QStringLiteral("noteInput"));
    v->addWidget(d->editor);

    PrimaryButton::Options bo;
    bo.label = QStringLiteral("Add note");
    bo.width = 120;
    QPointer<AddNoteCard> self(this);
    // Captures a QPointer and tests it at the press and again when the answer arrives, since the
    // card can be destroyed while the request runs. A note of blanks alone is not sent.
    bo.onPressed = [self] {
        if (!self || self->d->saving || self->d->editor->plainText().trimmed().isEmpty() || !self->d->controller)
            return;
        self->d->saving = true;
        self->d->add->setLoading(true);
        QCoro::connect(
            self->d->controller->addCustomLog(self->d->contactId, self->html()), self.data(), [self](bool ok) {
                if (!self)
                    return;
                self->d->saving = false;
                self->d->add->setLoading(false);
                // After a failure the text stays in the editor, and the button works again because
                // the flag was reset above.
                if (!ok)
                    return;
                self->d->editor->clear();
                self->d->editor->textEdit()->clearFocus();
                if (self->d->onSaved)
                    self->d->onSaved();
            });
    };
    d->add = new PrimaryButton(bo, this);
    d->add->setObjectName(QStringLiteral("addNoteButton"));
    auto* row = box::row(nullptr, QMargins(0, 0, 12, 0));
    row->addStretch(1);
    row->addWidget(d->add);
    v->addLayout(row);
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares it.
AddNoteCard::~AddNoteCard() = default;

TemplateRichTextEditor* AddNoteCard::editor() const
{
    return d->editor;
}

QString AddNoteCard::html() const
{
    return d->editor->htmlContent();
}

void AddNoteCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset below centres this one-pixel border on whole pixels. The layout's
    // one-pixel margins keep the editor from covering it.
    p.setPen(QColor::fromRgba(tokens::kBorderGrey));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
