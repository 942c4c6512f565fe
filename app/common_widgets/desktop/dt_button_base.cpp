/*
 * Runs a stored action on click and keeps the enabled state, the cursor and the tint in step with
 * it. Actions are stored through setAction, the constructor's included, so a button without one is
 * disabled from the start.
 */
#include "common_widgets/desktop/dt_button_base.h"

#include <QEnterEvent>

DtButtonBase::DtButtonBase(std::function<void()> action, QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button but a click does not focus it; otherwise the focus tint of
    // stateOverlay would stay after each click.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the action may replace this button's action (a header
        // that turns its buttons off while saving) while it runs.
        if (const auto action = m_action)
            action();
    });
    setAction(std::move(action));
}

void DtButtonBase::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    setEnabled(bool(m_action));
    setCursor(m_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void DtButtonBase::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DtButtonBase::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The order decides: disabled beats pressed, and pressed beats hover. Keyboard focus tints like
// hover.
QColor DtButtonBase::stateOverlay(const QColor& base) const
{
    QColor c = base;
    if (!isEnabled())
        c.setAlpha(0);
    else if (isDown())
        c.setAlphaF(0.12f);
    else if (m_hovered || hasFocus())
        c.setAlphaF(0.08f);
    else
        c.setAlpha(0);
    return c;
}
