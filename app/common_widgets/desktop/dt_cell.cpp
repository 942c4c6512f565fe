#include "common_widgets/desktop/dt_cell.h"

#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_style.h"

#include <QFontMetricsF>
#include <QPainter>

DtCell::DtCell(QString text, std::optional<QColor> color, std::optional<int> weight, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_color(color.value_or(defaultColor()))
    , m_font(fontFor(weight))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QColor DtCell::defaultColor()
{
    return dt::c(tokens::kCellText);
}

QFont DtCell::fontFor(std::optional<int> weight)
{
    return dt::font(12, weight.value_or(400));
}

void DtCell::paint(
    QPainter& p, const QRectF& rect, const QString& text, const QColor& color, const QFont& font, Qt::Alignment align)
{
    // One line, placed by hand at its baseline: drawText into a rectangle
    // lays the text out as a paragraph on every call, which in a table is
    // most of a frame's time. The cut text and its advance are remembered.
    const QString shown = dt_paint_cache::elided(text, font, rect.width());
    if (shown.isEmpty())
        return;
    qreal x = rect.left();
    if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
        const qreal free = rect.width() - dt_paint_cache::advance(shown, font);
        x += (align & Qt::AlignRight) ? free : free / 2;
    }
    const QFontMetricsF metrics(font);
    const qreal baseline = rect.top() + (rect.height() - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(x, baseline), shown);
    p.restore();
}

QSize DtCell::sizeHint() const
{
    const QFontMetrics fm(m_font);
    return { fm.horizontalAdvance(m_text), fm.height() };
}

void DtCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, rect(), m_text, m_color, m_font);
}
