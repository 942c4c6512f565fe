/*
 * Wraps, limits and paints a plain text itself. Private::layout() turns the text into finished
 * lines for a width, and size hints, heights, visibleLines() and paintEvent() all draw on those
 * lines, so what is measured is what is painted. Results are kept for a few widths, and a setter
 * that changes the text, the line limit or the overflow must call invalidate(); font changes do so
 * through changeEvent(). Colour, alignment and line height do not affect wrapping and leave the
 * kept lines alone.
 */
#include "common_widgets/base_extenstions/app_text.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

struct Lines {
    QStringList lines;
    bool exceeded = false;
};

// Empty parts are kept, so "a\n\nb" gives three paragraphs and the blank line takes up its height.
QStringList paragraphs(const QString& text)
{
    QString t = text;
    t.replace(QChar(QChar::LineSeparator), u'\n');
    return t.split(u'\n');
}

} // namespace

struct AppText::Private {
    QString text;
    QFont font;
    QColor color = QColor::fromRgba(tokens::kTextStandard);
    int maxLines = 0;
    TextOverflow overflow = TextOverflow::clip;
    Qt::Alignment alignment = Qt::AlignLeft;
    double lineHeight = 0;

    // The lines of the last few widths asked (a layout pass asks a hint, a
    // height for one width and another, then paints at the one it chose),
    // and the width the text would take on one line.
    static constexpr qsizetype kWidthsKept = 4;
    mutable QList<QPair<int, Lines>> cached;
    mutable qreal cachedNatural = -1;

    void invalidate()
    {
        cached.clear();
        cachedNatural = -1;
    }

    // Without a factor the font's own line spacing counts; with one, the pixel size is multiplied:
    // 14 px at 1.5 gives 21. A font set in points has no pixel size of its own, so QFontInfo
    // supplies it.
    qreal lineBox() const
    {
        const QFontMetricsF fm(font);
        if (lineHeight <= 0)
            return fm.lineSpacing();
        const int px = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        return std::max<qreal>(px * lineHeight, 1);
    }

    // Each paragraph is wrapped on its own and its lines are added until the limit is reached.
    // Setting exceeded ends both loops: the inner one breaks, and the check after it stops the
    // outer one.
    Lines layout(int width) const
    {
        for (const auto& [at, lines] : cached)
            if (at == width)
                return lines;
        Lines out;
        const QFontMetricsF fm(font);
        const qreal w = std::max(1, width);
        // Only what the lines can show is laid out.
        bool cut = false;
        const QStringList paras = paragraphs(shown_text::prefix(text, maxLines, std::max(1, width), &cut));
        for (qsizetype p = 0; p < paras.size(); ++p) {
            const QString& para = paras[p];
            QTextLayout layout(para, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            QList<QPair<int, int>> ranges;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(w);
                ranges.append({ line.textStart(), line.textLength() });
            }
            layout.endLayout();
            if (ranges.isEmpty())
                ranges.append({ 0, 0 });
            for (qsizetype i = 0; i < ranges.size(); ++i) {
                // With clip, the lines up to the limit stay as wrapped, and the first one past it
                // only sets the flag.
                if (maxLines > 0 && out.lines.size() == maxLines) {
                    out.exceeded = true;
                    break;
                }
                const bool lastAllowed = maxLines > 0 && out.lines.size() == maxLines - 1;
                const bool moreAfter = i + 1 < ranges.size() || p + 1 < paras.size();
                if (lastAllowed && moreAfter && overflow == TextOverflow::ellipsis) {
                    const QString rest = para.mid(ranges[i].first);
                    // If the paragraph goes on, its whole rest is too wide and eliding adds the
                    // mark. If only further paragraphs follow, the rest fits and would get none,
                    // so it is appended: "a", "b", "c" at two lines end in "b…".
                    const QString withMark = (i + 1 < ranges.size()) ? rest : rest + QChar(0x2026);
                    out.lines << shown_text::elided(fm, withMark, Qt::ElideRight, w);
                    out.exceeded = true;
                    break;
                }
                QString shown = para.mid(ranges[i].first, ranges[i].second);
                // A wrapped line's range includes the spaces at the break; they are dropped from
                // the shown line.
                while (!shown.isEmpty() && shown.back().isSpace())
                    shown.chop(1);
                out.lines << shown;
            }
            if (out.exceeded)
                break;
        }
        if (cut && !out.exceeded && !out.lines.isEmpty()) {
            // The cut came before the limit (characters that take no room):
            // the text still goes on past what is shown.
            out.exceeded = true;
            if (overflow == TextOverflow::ellipsis)
                out.lines.back() = shown_text::elided(fm, out.lines.back() + QChar(0x2026), Qt::ElideRight, w);
        }
        // New results go to the front, so the last entry is the one computed longest ago.
        if (cached.size() == kWidthsKept)
            cached.removeLast();
        cached.prepend({ width, out });
        return out;
    }

    qreal naturalWidth() const
    {
        // Any negative value means not measured yet; a measured width is at least 1, even for an
        // empty text.
        if (cachedNatural < 0)
            cachedNatural = measureNaturalWidth();
        return cachedNatural;
    }
    qreal measureNaturalWidth() const
    {
        const QFontMetricsF fm(font);
        qreal widest = 0;
        for (const QString& para : paragraphs(shown_text::prefix(text, maxLines)))
            widest = std::max(widest, fm.horizontalAdvance(shown_text::prefix(para, 1)));
        // 87.3 becomes 89: rounding up and one spare pixel keep a line from wrapping at its own
        // natural width.
        return std::ceil(widest) + 1;
    }
};

AppText::AppText(const QString& text, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->text = text;
    d->font = font();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TranslucentBackground);
}

AppText::AppText(const QString& text, const TextStyle& style, QWidget* parent)
    : AppText(text, parent)
{
    setTextStyle(style);
}

AppText::~AppText() = default;

QString AppText::text() const
{
    return d->text;
}

void AppText::setText(const QString& text)
{
    if (d->text == text)
        return;
    d->text = text;
    d->invalidate();
    updateGeometry();
    update();
}

void AppText::setTextStyle(const TextStyle& style)
{
    QFont f = style.font();
    // The style brings a whole new font, so an underline set earlier is carried over.
    f.setUnderline(d->font.underline());
    // setFont() leads to changeEvent(), which copies the font and drops the kept lines.
    setFont(f);
    setColor(style.color);
}

QColor AppText::color() const
{
    return d->color;
}

void AppText::setColor(const QColor& color)
{
    d->color = color;
    update();
}

void AppText::setUnderline(bool underline)
{
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
}

void AppText::setMaxLines(int lines)
{
    // 0 stands for no limit, and negative values are taken as 0.
    d->maxLines = std::max(0, lines);
    d->invalidate();
    updateGeometry();
    update();
}

int AppText::maxLines() const
{
    return d->maxLines;
}

// The ellipsis replaces the end of the last line and adds none, so the height stays the same and a
// repaint is enough.
void AppText::setOverflow(TextOverflow overflow)
{
    d->overflow = overflow;
    d->invalidate();
    update();
}

void AppText::setAlignment(Qt::Alignment alignment)
{
    d->alignment = alignment;
    update();
}

Qt::Alignment AppText::alignment() const
{
    return d->alignment;
}

void AppText::setLineHeight(double factor)
{
    d->lineHeight = factor;
    updateGeometry();
    update();
}

// A negative width asks about the widget's current one.
bool AppText::didExceedMaxLines(int width) const
{
    return d->layout(width < 0 ? this->width() : width).exceeded;
}

QStringList AppText::visibleLines() const
{
    return d->layout(width()).lines;
}

QSize AppText::sizeHint() const
{
    // A text wider than 4000 is hinted at 4000, and its height then counts the lines it wraps into
    // there.
    const int w = int(std::min<qreal>(d->naturalWidth(), 4000));
    return { w, heightForWidth(w) };
}

QSize AppText::minimumSizeHint() const
{
    const QFontMetricsF fm(d->font);
    return { int(std::ceil(fm.horizontalAdvance(QChar(0x2026)))) + 1, int(std::ceil(d->lineBox())) };
}

int AppText::heightForWidth(int width) const
{
    // One line is one line box at any width: a size hint asks at the text's
    // natural width (up to 4000 pixels), which would lay out all a long
    // text's line holds for a height known already.
    if (d->maxLines == 1)
        return int(std::ceil(d->lineBox()));
    const auto lines = d->layout(width);
    // Three lines of 21 give 63; at least one line box is returned.
    return int(std::ceil(std::max<qsizetype>(1, lines.lines.size()) * d->lineBox()));
}

void AppText::paintEvent(QPaintEvent*)
{
    const auto lines = d->layout(width());
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(d->font);
    p.setPen(d->color);
    const qreal box = d->lineBox();
    const qreal total = lines.lines.size() * box;
    // Text taller than the widget gets a negative start when centred or at the bottom, so its
    // first lines are cut off at the top.
    qreal y = 0;
    if (d->alignment & Qt::AlignVCenter)
        y = (height() - total) / 2;
    else if (d->alignment & Qt::AlignBottom)
        y = height() - total;
    const Qt::Alignment horizontal = d->alignment & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines.lines) {
        p.drawText(QRectF(0, y, width(), box), int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        y += box;
    }
}

void AppText::changeEvent(QEvent* event)
{
    // d->font is a copy used for measuring and painting, so it must follow each font change,
    // including one inherited from the parent.
    if (event->type() == QEvent::FontChange) {
        d->font = font();
        d->invalidate();
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

void AppText::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the widget does not count, so a press can be abandoned by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
