#pragma once

// A phone-width list card: white with a thin border and round corners, the
// selected tint while chosen. A press held for `kLongPressMs` reports a long
// press; a release over the card that ended no long press reports a tap.
// Subclasses lay out what the card shows; its buttons take their own clicks.

#include <QWidget>

#include <functional>

class QTimer;

class PressableCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

protected:
    PressableCard(bool selected, std::function<void()> onTap, std::function<void()> onLongPress, QWidget* parent);

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_selected = false;
    std::function<void()> m_onTap;
    std::function<void()> m_onLongPress;
    QTimer* m_longPress = nullptr;
    bool m_pressed = false;
    bool m_longPressed = false;
};
