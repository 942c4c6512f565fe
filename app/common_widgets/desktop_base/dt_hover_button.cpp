#include "common_widgets/desktop_base/dt_hover_button.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>

void DtHoverButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DtHoverButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DtHoverButton::followPointerAt(QPoint global)
{
    const bool over = isVisible() && rect().contains(mapFromGlobal(global));
    if (over == m_hovered)
        return;
    m_hovered = over;
    update();
}

namespace {

// Notes where the wheel turned over the area's viewport: the pointer stays
// there while the content moves.
class WheelSpot : public QObject {
public:
    using QObject::QObject;
    std::optional<QPoint> at;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel)
            at = static_cast<QWheelEvent*>(event)->globalPosition().toPoint();
        else if (event->type() == QEvent::Leave)
            at.reset();
        return false;
    }
};

} // namespace

namespace dt {

void hoverFollowsScroll(QAbstractScrollArea* area)
{
    if (!area)
        return;
    auto* spot = new WheelSpot(area->viewport());
    area->viewport()->installEventFilter(spot);
    QPointer<QAbstractScrollArea> guard(area);
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, spot, [guard, spot] {
        if (!guard || !spot->at)
            return;
        for (DtHoverButton* button : guard->viewport()->findChildren<DtHoverButton*>())
            button->followPointerAt(*spot->at);
    });
}

} // namespace dt
