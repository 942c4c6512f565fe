#pragma once

// A painted button that knows whether the pointer is over it and repaints
// as the pointer comes and goes, for its subclasses' hover look.

#include <QAbstractButton>

class QAbstractScrollArea;

class DtHoverButton : public QAbstractButton {
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;

    bool isHovered() const { return m_hovered; }
    // The pointer rests at `global` (in screen coordinates) while the button
    // moved under it, as a scroll moves it: the window sends no enter or
    // leave for that.
    void followPointerAt(QPoint global);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

namespace dt {
// The hover buttons in `area` follow a still pointer as its wheel scrolls
// them, so no highlight stays on a button the pointer has left.
void hoverFollowsScroll(QAbstractScrollArea* area);
} // namespace dt
