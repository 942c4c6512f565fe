/*
 * Paints a cell's text as a bordered pill sized to the text after cutting and placed by the
 * column's alignment, in colours a callback chooses from the uncut text; empty cells and a lone
 * dash go to the base class.
 */
#include "common_widgets/desktop/dt_pill_delegate.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

// `colorsOf` must hold a function: painting calls it without a check.
DtPillDelegate::DtPillDelegate(ColorsOf colorsOf, QObject* parent)
    : DtCellDelegate(parent)
    , m_colorsOf(std::move(colorsOf))
{
}

void DtPillDelegate::paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || text == u"—") {
        DtCellDelegate::paintContent(painter, option, index);
        return;
    }
    const QRect content = contentRect(option);
    const DtPillColors colors = m_colorsOf(text);
    const QFont font = dt::font(12, 500);
    const QFontMetrics metrics(font);
    constexpr int kPad = 10;
    // The padding comes off before cutting and goes back on below: a cell 80 px wide leaves 60 px
    // for text.
    const QString shown = shown_text::elided(metrics, text, Qt::ElideRight, content.width() - 2 * kPad);
    const int width = std::min(content.width(), metrics.horizontalAdvance(shown) + 2 * kPad);
    // The pill stands where its column's header puts the title.
    const int align = index.data(Qt::TextAlignmentRole).toInt();
    // QRect::right() is the last pixel inside the rectangle, so the + 1 makes the pill end flush
    // with the cell's content.
    const double left = (align & Qt::AlignHCenter) ? content.left() + (content.width() - width) / 2.0
        : (align & Qt::AlignRight)                 ? content.right() + 1 - width
                                                   : content.left();
    const QRectF pill(left, content.center().y() - 12 + 0.5, width, 24);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(pill, 12, 12);
    painter->fillPath(path, dt::c(colors.fill));
    painter->setPen(QPen(dt::c(colors.border), 1));
    painter->drawPath(path);
    painter->setFont(font);
    painter->setPen(dt::c(colors.text));
    painter->drawText(pill, Qt::AlignCenter, shown);
    painter->restore();
}
