/*
 * Paints a boolean cell by passing its value and a computed square to `DtStatusCircle::paint`.
 */
#include "common_widgets/desktop/dt_status_circle_delegate.h"

#include "common_widgets/desktop/dt_status_circle.h"

#include <QPainter>

DtStatusCircleDelegate::DtStatusCircleDelegate(int size, QObject* parent)
    : DtCellDelegate(parent)
    , m_size(size)
{
}

void DtStatusCircleDelegate::paintContent(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect content = contentRect(option);
    // Only horizontal centring is honoured; any other alignment, or none, draws the circle at the
    // left.
    const QVariant align = index.data(Qt::TextAlignmentRole);
    double x = content.left();
    if (align.isValid() && (Qt::Alignment(align.toInt()) & Qt::AlignHCenter))
        x = content.center().x() - m_size / 2.0;
    // A cell with no value converts to false and so shows the inactive circle.
    DtStatusCircle::paint(*painter, QRectF(x, content.center().y() - m_size / 2.0 + 0.5, m_size, m_size),
        index.data(Qt::DisplayRole).toBool());
}
