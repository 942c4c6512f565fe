#include "common_widgets/desktop/dt_tap_card.h"

#include <QMouseEvent>

DtTapCard::DtTapCard(const DtCardLook& look, std::function<void()> onTap, QWidget* parent)
    : DtPaintedCard(look, parent)
    , m_onTap(std::move(onTap))
{
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

void DtTapCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_onTap && rect().contains(event->position().toPoint())) {
        const auto run = m_onTap;
        run();
    }
}
