/*
 * Turns a text into a document once, in the constructor, and from then on measures and paints it.
 * buildHtml() renders markup and buildHighlighted() writes text with chips; each passes the text
 * through shown_text before it is laid out. Layouts ask through sizeHint() and heightForWidth(),
 * which rely on measure(): it lays the document out, keeps the answer per width and records where
 * the last shown line stands. paintEvent() places the ellipsis from that record, so the record and
 * the document's layout have to match the width on screen. A chip is a single object character
 * whose label and colours travel in its character format.
 */
#include "common_widgets/base_extenstions/app_html_view.h"

#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QWheelEvent>

#include <cmath>

namespace {

// These ids start above Qt's user bases, so they do not collide with built-in object types or
// properties. chipFormat() writes the properties; the chip handler and runs() read them back.
constexpr int kChipObjectType = QTextFormat::UserObject + 1;
constexpr int kChipLabel = QTextFormat::UserProperty + 1;
constexpr int kChipBackground = QTextFormat::UserProperty + 2;
constexpr int kChipForeground = QTextFormat::UserProperty + 3;

constexpr int kHtmlFontPx = 14;
constexpr int kChipFontPx = 13;
// Formatted text's lines are 1.7 times the type size apart, as a style
// sheet's unitless line height means (Qt's proportional height would scale
// the font's own line height, which is already taller than its size).
constexpr qreal kHtmlLineHeightPx = kHtmlFontPx * 1.7;
constexpr double kVariableLineHeightPercent = 125;
constexpr qreal kChipRadius = 4;
constexpr qreal kChipPadH = 6;
constexpr qreal kChipPadV = 2;
constexpr qreal kChipMargin = 4;

QFont interFont(int px)
{
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(px);
    return f;
}

QColor textColorOf(const AppHtmlViewOptions& o)
{
    return o.textColor.value_or(tokens::color(tokens::kTextStandard));
}

// The view's document. QTextDocument's own loader reads a local file itself
// when the view's loader gives nothing, so the document is one whose loader
// gives nothing either: no image or style sheet it names is read, local or
// remote.
class NoResourceDocument final : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

} // namespace

// Draws a {{variable}} as an inline rounded chip.
class VariableChipObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    // The size reserved in the line includes the margin around the chip: a label 40 wide and 16
    // high takes 40 + 2 * (6 + 4) = 60 by 16 + 2 * (2 + 4) = 28. The font must be the one
    // drawObject() uses, or the label would not fit its box.
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override
    {
        const QFontMetricsF fm(interFont(kChipFontPx));
        const QString label = format.property(kChipLabel).toString();
        return { std::ceil(fm.horizontalAdvance(label)) + 2 * (kChipPadH + kChipMargin),
            std::ceil(fm.height()) + 2 * (kChipPadV + kChipMargin) };
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override
    {
        // Takes off the margin that intrinsicSize() added, so neighbouring text keeps its
        // distance: of 60 by 28, a box of 52 by 20 is painted.
        const QRectF box = rect.adjusted(kChipMargin, kChipMargin, -kChipMargin, -kChipMargin);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(box, kChipRadius, kChipRadius);
        painter->fillPath(path, format.property(kChipBackground).value<QColor>());
        painter->setFont(interFont(kChipFontPx));
        painter->setPen(format.property(kChipForeground).value<QColor>());
        painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, format.property(kChipLabel).toString());
        painter->restore();
    }
};

AppHtmlView::AppHtmlView(const QString& html, AppHtmlViewOptions options, QWidget* parent)
    : QTextBrowser(parent)
    , m_html(html)
    , m_options(std::move(options))
{
    // The document is replaced before anything else, because the undo setting, the margin and the
    // chip handler below go to the current document or its layout and would be lost with the old
    // one.
    setDocument(new NoResourceDocument(this));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    document()->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag layouts would not ask heightForWidth(), and the view would not grow as its
    // text wraps.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    if (m_options.highlightVariables) {
        m_chipHandler = new VariableChipObject(this);
        // Registered before the text goes in, as the layout asks the handler for the size of each
        // chip it meets.
        document()->documentLayout()->registerHandler(kChipObjectType, m_chipHandler);
        buildHighlighted();
    } else {
        buildHtml();
    }
    // What was measured before the text was in is not its measure.
    m_measured = {};
    connect(document(), &QTextDocument::contentsChanged, this, [this] { m_measured = {}; });
}

AppHtmlView::~AppHtmlView() = default;

QVariant AppHtmlView::loadResource(int, const QUrl&)
{
    // Nothing is fetched: not remote images, not local files.
    return QVariant();
}

// The order counts: a default style sheet acts only on markup set after it, and the block formats
// come last so that they reach the blocks left after the cut.
void AppHtmlView::buildHtml()
{
    // The line height is set on every block below.
    const QString css = QStringLiteral("* { font-family: 'Inter'; font-size: %1px; color: %2; margin: 0px;"
                                       " padding: 0px; }")
                            .arg(kHtmlFontPx)
                            .arg(textColorOf(m_options).name(QColor::HexRgb));
    document()->setDefaultFont(interFont(kHtmlFontPx));
    document()->setDefaultStyleSheet(css);
    if (m_html.isEmpty()) {
        document()->clear();
    } else {
        // Only what the view can show is parsed and laid out: a text of
        // megabytes would hold the window while all of it is shaped.
        const qsizetype shown = shown_text::budget(m_options.maxLines.value_or(0));
        document()->setHtml(shown_text::markupPrefix(m_html, shown));
        // The prefix was taken from the markup, so the rendered characters are counted again here.
        cutTo(shown);
    }
    // A style rule cannot reach the default margins of every block; set them.
    QTextCursor cursor(document());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        cursor.setPosition(b.position());
        QTextBlockFormat f = b.blockFormat();
        f.setTopMargin(0);
        f.setBottomMargin(0);
        // At least the 1.7 lines; a larger type (a heading) keeps its own height.
        f.setLineHeight(kHtmlLineHeightPx, QTextBlockFormat::MinimumHeight);
        cursor.setBlockFormat(f);
    }
}

// With a limit of 5, "abcdefgh" becomes "abcde…"; a text of exactly 5 characters stays as it is,
// without a mark.
void AppHtmlView::cutTo(qsizetype characters)
{
    QTextDocument* doc = document();
    // characterCount() counts the closing paragraph separator too.
    if (doc->characterCount() - 1 <= characters)
        return;
    QTextCursor cursor(doc);
    cursor.setPosition(int(characters));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertText(QString(QChar(0x2026)));
}

// With renderMarkup the document is rendered first and its variables are then replaced in place;
// otherwise the text is inserted piece by piece and tags other than the two line breaks stay
// visible.
void AppHtmlView::buildHighlighted()
{
    if (m_options.renderMarkup) {
        buildHtml();
        chipVariables();
        return;
    }
    QString text = shown_text::forLabel(m_html, m_options.maxLines.value_or(0));
    text.replace(QLatin1String("<br>"), QLatin1String("\n"));
    text.replace(QLatin1String("<br/>"), QLatin1String("\n"));
    // A line separator breaks the line within the same block, whereas inserting a newline would
    // start a new one. The whole text thus stays one block under the format set below.
    text.replace(u'\n', QChar(QChar::LineSeparator));

    QTextDocument* doc = document();
    doc->clear();
    doc->setDefaultFont(interFont(kHtmlFontPx));
    QTextCursor cursor(doc);
    QTextBlockFormat block;
    block.setLineHeight(kVariableLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    block.setTopMargin(0);
    block.setBottomMargin(0);
    cursor.setBlockFormat(block);

    QTextCharFormat plain;
    plain.setFont(interFont(kHtmlFontPx));
    plain.setForeground(textColorOf(m_options));

    // p is the end of what has been inserted. In "Hi {{name}}!" the match covers 3 to 11: "Hi "
    // goes in, then the chip, p becomes 11 and the "!" follows after the loop.
    qsizetype p = 0;
    for (auto it = variablePattern().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() > p)
            cursor.insertText(text.mid(p, m.capturedStart() - p), plain);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), chipFormat(QTextCharFormat(), m));
        p = m.capturedEnd();
    }
    if (p < text.size())
        cursor.insertText(text.mid(p), plain);
}

// The matches are collected before the first replacement, so the search never runs over a document
// that is being changed.
void AppHtmlView::chipVariables()
{
    QList<QTextCursor> found;
    for (QTextCursor at = document()->find(variablePattern(), 0); !at.isNull();
         at = document()->find(variablePattern(), at))
        found << at;
    // From the last, so the places of the others stay.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        // find() returns a cursor without captured groups, so the selected text is matched once
        // more to get the name. Passing the format found there keeps the surrounding text's other
        // properties on the chip.
        const QRegularExpressionMatch m = variablePattern().match(it->selectedText());
        it->insertText(QString(QChar::ObjectReplacementCharacter), chipFormat(it->charFormat(), m));
    }
}

// Group 0 is the variable with its braces, group 1 the bare name. Spaces inside the braces prevent
// a match: "{{first_name}}" is a variable, "{{ first_name }}" stays text.
const QRegularExpression& AppHtmlView::variablePattern()
{
    static const QRegularExpression variable(QStringLiteral(R"(\{\{(\w+)\}\})"));
    return variable;
}

// The background depends on whether a map of values was given at all, not on whether it holds this
// name. A name missing from the map keeps its written form, braces included; with an empty map
// that goes for every variable.
QTextCharFormat AppHtmlView::chipFormat(QTextCharFormat chip, const QRegularExpressionMatch& m) const
{
    const bool withValues = m_options.variables.has_value();
    QColor background = tokens::color(tokens::kBrandBlue);
    // 25 of 255 is about a tenth, which leaves a pale tint of the blue.
    background.setAlpha(25);
    if (!withValues)
        background = tokens::color(tokens::kDividerLight);
    QString label = m.captured(0);
    if (withValues) {
        const auto found = m_options.variables->constFind(m.captured(1));
        if (found != m_options.variables->cend())
            label = *found;
    }
    chip.setObjectType(kChipObjectType);
    chip.setProperty(kChipLabel, label);
    chip.setProperty(kChipBackground, background);
    chip.setProperty(kChipForeground, m_options.textColor.value_or(tokens::color(tokens::kVariableChipText)));
    chip.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    return chip;
}

// Neighbouring fragments of text are joined into one run even if their formats differ, so a bold
// word does not split it. Only a chip ends a run.
QList<AppHtmlView::Run> AppHtmlView::runs() const
{
    QList<Run> out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        // The separator is added to a preceding text run only; a paragraph that begins after a
        // chip, or before there is any run, leaves no mark.
        if (b != document()->begin() && !out.isEmpty() && !out.last().chip)
            out.last().text += QChar(QChar::ParagraphSeparator);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            const QTextCharFormat cf = f.charFormat();
            if (cf.objectType() == kChipObjectType) {
                // Qt merges adjacent characters of equal format into one fragment, so the same
                // variable written twice in a row arrives as one fragment with two object
                // characters and has to yield two chips.
                for (qsizetype i = 0; i < f.text().size(); ++i)
                    out.append(
                        { true, cf.property(kChipLabel).toString(), cf.property(kChipBackground).value<QColor>() });
            } else if (!out.isEmpty() && !out.last().chip) {
                out.last().text += f.text();
            } else {
                out.append({ false, f.text(), {} });
            }
        }
    }
    return out;
}

void AppHtmlView::layOut(int width) const
{
    QTextDocument* doc = document();
    // Setting the width lays the whole document out again, even the same width.
    if (doc->textWidth() != qreal(width))
        doc->setTextWidth(width);
}

// A kept answer restores the exceeded flag and the last line's place along with the height, but
// does not touch the document's layout. A caller that needs the document laid out at this width
// must call layOut() as well.
int AppHtmlView::measure(int width) const
{
    // Widths start at 1, so an unused entry, whose width is -1, can never match.
    width = std::max(1, width);
    for (const Measured& m : m_measured)
        if (m.width == width) {
            m_exceeded = m.exceeded;
            m_lastLineRight = m.lastLineRight;
            m_lastLineTop = m.lastLineTop;
            m_lastLineHeight = m.lastLineHeight;
            return m.height;
        }
    const auto measured = [this, width] {
        QTextDocument* doc = document();
        layOut(width);
        m_exceeded = false;
        // An empty document still has one line; in the HTML mode an empty text is to take no
        // height.
        if (!m_options.highlightVariables && m_html.isEmpty())
            return 0;
        const int limit = m_options.maxLines.value_or(0);
        if (limit <= 0)
            return int(std::ceil(doc->size().height()));
        int count = 0;
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* tl = b.layout();
            if (!tl)
                continue;
            const QPointF origin = layout->blockBoundingRect(b).topLeft();
            for (int i = 0; i < tl->lineCount(); ++i) {
                // Reached only if a line follows the last allowed one. With a limit of 2 and three
                // lines, the third finds count at 2 and the height returned is the bottom of the
                // second; with exactly two lines the loop ends and nothing is exceeded.
                if (count == limit) {
                    m_exceeded = true;
                    return m_lastLineTop + m_lastLineHeight;
                }
                const QTextLine line = tl->lineAt(i);
                ++count;
                m_lastLineTop = int(origin.y() + line.y());
                m_lastLineHeight = int(std::ceil(line.height()));
                m_lastLineRight = int(std::ceil(origin.x() + line.x() + line.naturalTextWidth()));
            }
        }
        return int(std::ceil(doc->size().height()));
    };
    const int height = measured();
    m_measured[m_nextMeasured] = { width, height, m_exceeded, m_lastLineRight, m_lastLineTop, m_lastLineHeight };
    // The slots are filled in turn, so a fifth width overwrites the oldest of the four.
    m_nextMeasured = (m_nextMeasured + 1) % m_measured.size();
    return height;
}

QSize AppHtmlView::sizeHint() const
{
    const int w = std::max(1, int(std::ceil(document()->idealWidth())));
    return { w, heightForWidth(w) };
}

QSize AppHtmlView::minimumSizeHint() const
{
    return { 0, 0 };
}

// Layouts ask for widths the view may never get, and measuring one rewraps the document that is
// also used for painting. For any width but the viewport's, the shown state is therefore put back
// before returning.
int AppHtmlView::heightForWidth(int width) const
{
    const int h = measure(width);
    const int shown = std::max(1, viewport()->width());
    if (std::max(1, width) != shown) {
        // Leave the document laid out for the width it is shown at.
        const bool exceeded = m_exceeded;
        measure(shown);
        // measure() may have answered from its kept results and left the document at the other
        // width, so the layout is restored explicitly.
        layOut(shown);
        m_exceeded = exceeded;
    }
    return h;
}

// Measuring at the new width refreshes the last line's place for painting. The layout is asked
// again only if the height differs from the one given, so a view that already fits does not set
// off another round.
void AppHtmlView::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    const int h = measure(viewport()->width());
    if (h != height())
        updateGeometry();
}

void AppHtmlView::paintEvent(QPaintEvent* event)
{
    QTextBrowser::paintEvent(event);
    if (!m_exceeded || m_options.overflow != TextOverflow::ellipsis)
        return;
    // Ends the last shown line with an ellipsis over whatever stands there.
    QPainter p(viewport());
    const QFont font = interFont(kHtmlFontPx);
    const QFontMetrics fm(font);
    const QString mark(QChar(0x2026));
    const int markWidth = fm.horizontalAdvance(mark) + 2;
    // The mark follows the text if there is room and otherwise moves left over it: in a viewport
    // 200 wide with a mark of 14, a line ending at 120 gets it at 120, one ending at 195 at 186.
    const int x = std::min(m_lastLineRight, viewport()->width() - markWidth);
    const QRect area(x, m_lastLineTop, viewport()->width() - x, m_lastLineHeight);
    // The view's own background is transparent, so the text beneath the mark is covered with the
    // window colour of the parent.
    QWidget* under = parentWidget() ? parentWidget() : this;
    p.fillRect(area, under->palette().color(QPalette::Window));
    p.setFont(font);
    p.setPen(textColorOf(m_options));
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, mark);
}

void AppHtmlView::wheelEvent(QWheelEvent* event)
{
    // The view never scrolls: the page around it does.
    event->ignore();
}

#include "app_html_view.moc"
