#include "common_widgets/desktop_base/dt_hover_button.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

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

// The window keeps the widget the pointer last entered as the one under it
// until the pointer moves, and the window system sends a wheel turn with no
// move. A move to where the pointer rests has the window give the leave and
// the enter to the widgets that now lie there.
void pointerRestsAt(QWidget* inWindow, QPoint global)
{
    QWindow* window = inWindow->window()->windowHandle();
    if (!window || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
        Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
}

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
        if (guard && spot->at)
            pointerRestsAt(guard, *spot->at);
    });
}

} // namespace dt
