#pragma once

// The base of the kit's painted buttons: an action run on click, disabled
// (and drawn so) while it has none, and hover and press states for the
// subclasses' painting.

#include <QAbstractButton>

#include <functional>

class DtButtonBase : public QAbstractButton {
    Q_OBJECT
public:
    explicit DtButtonBase(std::function<void()> action, QWidget* parent = nullptr);

    // An absent action disables the button.
    void setAction(std::function<void()> action);
    bool hasAction() const { return bool(m_action); }
    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The overlay tint of the hover and press states (alpha 0 when idle).
    QColor stateOverlay(const QColor& base) const;

private:
    std::function<void()> m_action;
    bool m_hovered = false;
};
