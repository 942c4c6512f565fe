#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/template_rich_text_editor/template_html.h"
#include "common_widgets/template_rich_text_editor/template_link_dialog.h"
#include "utils/plain_text.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kEditorToolbarHeight = 44;
constexpr int kEditorToolButton = 36;

// A toolbar button: a text glyph or a material icon, blue on a pale blue
// square while its mode is on.
class EditorToolButton : public QAbstractButton {
public:
    EditorToolButton(QString glyph, QString icon, QFont font, QWidget* parent)
        : QAbstractButton(parent)
        , m_glyph(std::move(glyph))
        , m_icon(std::move(icon))
        , m_font(std::move(font))
    {
        setFixedSize(kEditorToolButton, kEditorToolButton);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setCheckable(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fg = dt::c(isChecked() ? tokens::kBrandBlue : tokens::kEditorToolbarIcon);
        if (isChecked())
            dt::paintBox(p, rect(), 6, dt::withAlpha(tokens::kBrandBlue, 0.12), Qt::transparent);
        if (!m_icon.isEmpty()) {
            icons::paint(p, QRectF(rect().center().x() - 10 + 0.5, rect().center().y() - 10 + 0.5, 20, 20), m_icon, fg);
            return;
        }
        p.setFont(m_font);
        p.setPen(fg);
        p.drawText(rect(), Qt::AlignCenter, m_glyph);
    }

private:
    QString m_glyph;
    QString m_icon;
    QFont m_font;
};

QFont editorGlyphFont(int weight, bool italic)
{
    QFont f = dt::font(16, weight);
    f.setItalic(italic);
    return f;
}

} // namespace

struct TemplateRichTextEditor::Private {
    TemplateRichTextEditor* q = nullptr;
    Options options;
    QPointer<RichTextEditorKey> key;
    RichTextRuns runs;
    QTextEdit* edit = nullptr;
    QAbstractButton* tools[5] = {};
    // Our own writes to the document (loading, tokens, markers, painting)
    // are not edits of the user's.
    bool ignoreChanges = false;
    bool editPending = false;
    qsizetype paintFrom = 0;
    qsizetype paintTo = 0;

    // The document's text as the runs count it: UTF-16, each block separator
    // (and line separator) one "\n", no-break spaces kept.
    QString documentText() const
    {
        QString out;
        const QTextDocument* doc = edit->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b != doc->begin())
                out += u'\n';
            out += b.text();
        }
        out.replace(QChar(0x2028), u'\n');
        return out;
    }

    QTextCharFormat formatOf(bool bold, bool italic, bool underline) const
    {
        QTextCharFormat f;
        f.setFont(dt::font(14, bold ? 700 : 400), QTextCharFormat::FontPropertiesAll);
        f.setFontItalic(italic);
        f.setFontUnderline(underline);
        f.setForeground(dt::c(tokens::kEditorText));
        f.setUnderlineColor(dt::c(tokens::kEditorText));
        return f;
    }
    QTextCharFormat modesFormat() const { return formatOf(runs.modes.bold, runs.modes.italic, runs.modes.underline); }

    // Paints the runs over [from, to) of the document.
    void paint(qsizetype from, qsizetype to)
    {
        if (to <= from)
            return;
        ignoreChanges = true;
        QTextCursor c(edit->document());
        runs.forEachSpan([&](qsizetype start, qsizetype length, const RichTextRun& run) {
            const qsizetype a = std::max(start, from), b = std::min(start + length, to);
            if (a >= b)
                return;
            c.setPosition(int(a));
            c.setPosition(int(b), QTextCursor::KeepAnchor);
            c.setCharFormat(formatOf(run.bold, run.italic, run.underline));
        });
        ignoreChanges = false;
        setTypingFormat();
    }
    void paintAll() { paint(0, runs.text().size()); }

    // What is typed next takes the modes' look. Over a selection Qt would
    // restyle the selected text instead (an edit of the document), so the
    // look is left to the paint that follows the typing.
    void setTypingFormat()
    {
        if (edit->textCursor().hasSelection())
            return;
        ignoreChanges = true;
        edit->setCurrentCharFormat(modesFormat());
        ignoreChanges = false;
    }

    // Writes `text` into the document at `position` without it counting as an edit.
    void writeInto(qsizetype position, const QString& text)
    {
        ignoreChanges = true;
        QTextCursor c(edit->document());
        c.setPosition(int(position));
        c.insertText(text, modesFormat());
        ignoreChanges = false;
    }

    void placeCaret(qsizetype position)
    {
        QTextCursor c = edit->textCursor();
        c.setPosition(int(std::clamp<qsizetype>(position, 0, runs.text().size())));
        edit->setTextCursor(c);
    }

    qsizetype caret() const { return edit->textCursor().selectionStart(); }

    void changed()
    {
        if (options.onChanged)
            options.onChanged(q->htmlContent(), q->plainText());
    }

    void syncTools()
    {
        tools[int(Tool::Bold)]->setChecked(runs.modes.bold);
        tools[int(Tool::Italic)]->setChecked(runs.modes.italic);
        tools[int(Tool::Underline)]->setChecked(runs.modes.underline);
        tools[int(Tool::Numbered)]->setChecked(runs.modes.numbered);
        syncLinkTool();
        edit->setPlaceholderText(
            runs.modes.numbered ? QStringLiteral("1. First item\n2. Second item...") : options.hintText);
    }

    void onContentsChange(int position, int removed, int added)
    {
        if (ignoreChanges)
            return;
        const QString next = documentText();
        const QString& before = runs.text();
        qsizetype pos = position, rem = removed, add = added;
        if (pos < 0 || before.size() - rem + add != next.size() || pos + add > next.size()) {
            // The document counted its closing separator: take the change
            // from the texts, anchored where the document says it began.
            qsizetype prefix = 0;
            const qsizetype limit = std::min(before.size(), next.size());
            while (prefix < limit && prefix < std::max<qsizetype>(position, 0) && before[prefix] == next[prefix])
                ++prefix;
            qsizetype suffix = 0;
            while (suffix < limit - prefix && before[before.size() - 1 - suffix] == next[next.size() - 1 - suffix])
                ++suffix;
            pos = prefix;
            rem = before.size() - prefix - suffix;
            add = next.size() - prefix - suffix;
        }
        runs.edit(pos, rem, next.mid(pos, add));
        if (runs.text() != next) // never expected; the document is the truth of the text
            runs.loadPlain(next);
        editPending = true;
        paintFrom = pos;
        paintTo = pos + add;
    }

    // Enter on an item that holds only its marker ends the list, as in any
    // editor: the marker and the new break go, and what follows is plain text
    // on the line under the list.
    bool endsEmptyItem()
    {
        static const QRegularExpression marker(QStringLiteral("^\\d+\\. ?$"));
        const QString& text = runs.text();
        const qsizetype lineEnd = text.size() - 1;
        const qsizetype lineStart = lineEnd > 0 ? text.lastIndexOf(u'\n', lineEnd - 1) + 1 : 0;
        if (!marker.match(QStringView(text).mid(lineStart, lineEnd - lineStart)).hasMatch())
            return false;
        ignoreChanges = true;
        QTextCursor c(edit->document());
        c.setPosition(int(lineStart));
        c.setPosition(int(text.size()), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        ignoreChanges = false;
        runs.edit(lineStart, text.size() - lineStart, QString());
        runs.commitTo(runs.text().size());
        runs.modes.numbered = false;
        placeCaret(runs.text().size());
        syncTools();
        return true;
    }

    void afterEdit()
    {
        if (!editPending)
            return;
        editPending = false;
        if (runs.modes.numbered && runs.text().endsWith(u'\n') && endsEmptyItem()) {
            paint(paintFrom, std::min(paintTo, runs.text().size()));
            changed();
            return;
        }
        if (runs.modes.numbered && runs.text().endsWith(u'\n')) {
            // The number the item gets once saved and reopened: the list runs
            // on over runs of other styles and starts again only where it was begun.
            const int number = template_html::nextListNumber(runs.runsWithTail());
            const QString marker = QString::number(number) + QStringLiteral(". ");
            const qsizetype end = runs.text().size();
            writeInto(end, marker);
            runs.append(marker);
            paintTo = end + marker.size();
            placeCaret(runs.text().size());
        }
        paint(paintFrom, paintTo);
        changed();
    }

    void toggle(Tool tool)
    {
        // A selection keeps its look: what it holds of the tail is committed
        // under the old modes with the text before it, and only what follows
        // it takes the new ones.
        runs.commitTo(edit->textCursor().selectionEnd());
        if (tool == Tool::Bold)
            runs.modes.bold = !runs.modes.bold;
        else if (tool == Tool::Italic)
            runs.modes.italic = !runs.modes.italic;
        else if (tool == Tool::Underline)
            runs.modes.underline = !runs.modes.underline;
        paint(runs.committedLength(), runs.text().size());
        syncTools();
    }

    void toggleNumbered()
    {
        // The whole tail is committed, so the text after the caret keeps its look.
        runs.commitTo(runs.text().size());
        if (runs.modes.numbered) {
            runs.modes.numbered = false;
        } else {
            runs.modes.numbered = true;
            const QString& text = runs.text();
            const QString marker
                = text.isEmpty() || text.endsWith(u'\n') ? QStringLiteral("1. ") : QStringLiteral("\n1. ");
            const qsizetype end = text.size();
            writeInto(end, marker);
            runs.append(marker);
            paint(end, runs.text().size());
            placeCaret(runs.text().size());
        }
        syncTools();
    }

    // The span a link choice acts on: the selection, else the linked run at the caret.
    std::pair<qsizetype, qsizetype> linkTarget() const
    {
        const QTextCursor c = edit->textCursor();
        if (c.hasSelection())
            return { c.selectionStart(), c.selectionEnd() };
        const qsizetype at = c.position();
        const auto inside = runs.linkedRunAt(at);
        return inside.first < inside.second || at == 0 ? inside : runs.linkedRunAt(at - 1);
    }
    QString linkAt(std::pair<qsizetype, qsizetype> span) const
    {
        QString link;
        runs.forEachSpan([&](qsizetype start, qsizetype length, const RichTextRun& run) {
            if (link.isEmpty() && start <= span.first && span.first < start + length)
                link = run.link;
        });
        return link;
    }

    // OK or Remove in the link dialog: the selection (or the linked text at
    // the caret) takes the link; with nothing selected a new link is put in
    // at the caret with its address as its text.
    void chooseLink(const QString& link, std::pair<qsizetype, qsizetype> span, qsizetype caretAt)
    {
        if (options.linkWrapsWhatIsTypedNext) {
            runs.commitTo(caret());
            runs.modes.link = link;
            return;
        }
        if (span.first < span.second) {
            runs.setLinkOver(span.first, span.second, link);
            placeCaret(span.second);
        } else if (!link.isEmpty()) {
            const qsizetype at = std::clamp<qsizetype>(caretAt, 0, runs.text().size());
            RichTextRun inserted = runs.tailRun();
            inserted.text = link;
            inserted.link = link;
            runs.insertRun(at, inserted);
            writeInto(at, link);
            paint(at, at + link.size());
            placeCaret(at + link.size());
        } else {
            return;
        }
        changed();
    }

    // The link the dialog starts from: the typing mode's, or the one at the caret.
    QString currentLink() const { return options.linkWrapsWhatIsTypedNext ? runs.modes.link : linkAt(linkTarget()); }
    void syncLinkTool() { tools[int(Tool::Link)]->setChecked(!currentLink().isEmpty()); }
};

TemplateRichTextEditor::TemplateRichTextEditor(Options options, RichTextEditorKey* key, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->options = std::move(options);
    d->key = key;
    setObjectName(QStringLiteral("templateRichTextEditor"));
    auto* column = box::column(this, { 1, 1, 1, 1 }, 0);

    auto* toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("templateEditorToolbar"));
    toolbar->setFixedHeight(kEditorToolbarHeight);
    auto* row = box::row(toolbar, { 6, 4, 6, 4 }, 4);
    const struct {
        const char* glyph;
        const char* icon;
        QFont font;
        const char* tip;
    } specs[] = {
        { "B", "", editorGlyphFont(800, false), "Bold" },
        { "i", "", editorGlyphFont(600, true), "Italic" },
        { "", "format_underlined", QFont(), "Underline" },
        { "", "format_list_numbered", QFont(), "Numbered list" },
        { "", "link", QFont(), "Link" },
    };
    for (int i = 0; i < 5; ++i) {
        auto* b = new EditorToolButton(
            QString::fromLatin1(specs[i].glyph), QString::fromLatin1(specs[i].icon), specs[i].font, toolbar);
        b->setToolTip(plainToolTip(QString::fromLatin1(specs[i].tip)));
        b->setObjectName(QStringLiteral("templateEditorTool%1").arg(i));
        d->tools[i] = b;
        row->addWidget(b);
    }
    row->addStretch(1);
    column->addWidget(toolbar);

    d->edit = new QTextEdit(this);
    d->edit->setObjectName(QStringLiteral("templateEditorText"));
    d->edit->setAcceptRichText(false);
    d->edit->setUndoRedoEnabled(false);
    d->edit->setFrameShape(QFrame::NoFrame);
    d->edit->setFont(dt::font(14));
    d->edit->setTabChangesFocus(true);
    d->edit->document()->setDocumentMargin(8);
    QPalette pal = d->edit->palette();
    pal.setColor(QPalette::Text, dt::c(tokens::kEditorText));
    pal.setColor(QPalette::PlaceholderText, dt::c(tokens::kDisabledText));
    pal.setColor(QPalette::Base, Qt::white);
    d->edit->setPalette(pal);
    const int line = QFontMetrics(d->edit->font()).lineSpacing();
    const int frame = 2 * 8 + 4;
    d->edit->setMinimumHeight(std::max(1, d->options.minLines) * line + frame);
    d->edit->setMaximumHeight(std::max(d->options.minLines, d->options.maxLines) * line + frame);
    if (d->options.maxLines == 1)
        d->edit->setLineWrapMode(QTextEdit::NoWrap);
    d->edit->installEventFilter(this);
    column->addWidget(d->edit, 1);
    // A click on the toolbar stops here, so no focusable ancestor (the
    // page's scroll area) takes the keyboard from the text.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(d->edit);

    // Loading: the runs first, then the document painted from them.
    const QString& initial = d->options.initialHtml;
    if (d->options.initialIsPlainText) {
        d->runs.loadPlain(initial);
    } else if (!initial.isEmpty()) {
        QList<RichTextRun> parsed = template_html::parse(initial);
        if (parsed.isEmpty())
            d->runs.loadPlain(initial);
        else
            d->runs.load(std::move(parsed));
    }
    d->ignoreChanges = true;
    d->edit->setPlainText(d->runs.text());
    d->ignoreChanges = false;
    d->paintAll();
    // Until the user places the caret, a token goes after the loaded text.
    d->placeCaret(d->runs.text().size());
    d->syncTools();

    connect(d->edit->document(), &QTextDocument::contentsChange, this,
        [this](int position, int removed, int added) { d->onContentsChange(position, removed, added); });
    connect(d->edit, &QTextEdit::textChanged, this, [this] { d->afterEdit(); });
    connect(d->tools[int(Tool::Bold)], &QAbstractButton::clicked, this, [this] { d->toggle(Tool::Bold); });
    connect(d->tools[int(Tool::Italic)], &QAbstractButton::clicked, this, [this] { d->toggle(Tool::Italic); });
    connect(d->tools[int(Tool::Underline)], &QAbstractButton::clicked, this, [this] { d->toggle(Tool::Underline); });
    connect(d->tools[int(Tool::Numbered)], &QAbstractButton::clicked, this, [this] { d->toggleNumbered(); });
    connect(d->tools[int(Tool::Link)], &QAbstractButton::clicked, this, [this] {
        d->syncTools(); // the button shows the link under the caret, not its own click
        QPointer<TemplateRichTextEditor> self(this);
        const QTextCursor cursor = d->edit->textCursor();
        const auto span = d->linkTarget();
        QCoro::connect(
            askTemplateLink(d->currentLink()), this, [self, cursor, span](std::optional<TemplateLinkChoice> choice) {
                if (!self)
                    return;
                // The dialog had the keyboard: typing goes on at the caret.
                self->d->edit->setTextCursor(cursor);
                self->d->edit->setFocus(Qt::OtherFocusReason);
                if (choice)
                    self->d->chooseLink(choice->link, span, cursor.position());
                self->d->syncTools();
            });
    });
    connect(d->edit, &QTextEdit::cursorPositionChanged, this, [this] { d->syncLinkTool(); });
    for (QAbstractButton* b : d->tools)
        if (b != d->tools[int(Tool::Link)])
            connect(b, &QAbstractButton::clicked, this, [this] { d->syncTools(); });
    if (key)
        key->attach(this, this);
}

TemplateRichTextEditor::~TemplateRichTextEditor() = default;

void TemplateRichTextEditor::insertText(const QString& token)
{
    if (token.isEmpty())
        return;
    const qsizetype position = std::clamp<qsizetype>(d->caret(), 0, d->runs.text().size());
    d->runs.insertToken(position, token);
    d->writeInto(position, token);
    d->paint(position, position + token.size());
    d->placeCaret(position + token.size());
    // The button that asked (a variable chip) may have moved the keyboard to
    // a scrolling ancestor: typing goes on right after the token.
    if (isVisible())
        d->edit->setFocus(Qt::OtherFocusReason);
    d->changed();
}

QString TemplateRichTextEditor::htmlContent() const
{
    if (d->options.writeHtml)
        return d->options.writeHtml(d->runs.runsWithTail());
    return template_html::toHtml(d->runs.runsWithTail());
}

void TemplateRichTextEditor::clear()
{
    d->runs.loadPlain(QString());
    d->ignoreChanges = true;
    d->edit->clear();
    d->ignoreChanges = false;
    d->edit->setCurrentCharFormat(d->modesFormat());
    d->syncTools();
    d->changed();
}

QString TemplateRichTextEditor::plainText() const
{
    return d->runs.text();
}

const RichTextRuns& TemplateRichTextEditor::runs() const
{
    return d->runs;
}

QTextEdit* TemplateRichTextEditor::textEdit() const
{
    return d->edit;
}

QAbstractButton* TemplateRichTextEditor::toolButton(Tool tool) const
{
    return d->tools[int(tool)];
}

bool TemplateRichTextEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->edit) {
        if (event->type() == QEvent::FocusIn && d->key)
            d->key->notifyFocusGained();
        if (event->type() == QEvent::KeyPress && d->options.maxLines == 1) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TemplateRichTextEditor::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    dt::paintBox(p, rect(), tokens::kFieldRadius, Qt::white, dt::c(tokens::kBorderGrey));
    QPainterPath top;
    top.addRoundedRect(QRectF(box.left(), box.top(), box.width(), kEditorToolbarHeight + 8), tokens::kFieldRadius,
        tokens::kFieldRadius);
    QPainterPath band;
    band.addRect(QRectF(box.left(), box.top(), box.width(), kEditorToolbarHeight));
    p.fillPath(top.intersected(band), dt::c(tokens::kEditorToolbarFill));
}
