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

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

namespace dt {
// A wheel turn over `area` moves what it holds under a still pointer; the
// window is then told where the pointer rests, so the widget now under it is
// the one the window takes it to be over (its hover look, its leave on the
// pointer's next move) and none keeps a highlight the pointer has left.
void hoverFollowsScroll(QAbstractScrollArea* area);
} // namespace dt
