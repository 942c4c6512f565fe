#pragma once

// A painted button that knows whether the pointer is over it and repaints
// as the pointer comes and goes, for its subclasses' hover look.

#include <QAbstractButton>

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
