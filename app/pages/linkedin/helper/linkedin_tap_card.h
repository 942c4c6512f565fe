#pragma once

// A card of the compact LinkedIn screens that takes a left press and counts
// its release over the card as a tap; a press that ends elsewhere is none.

#include <QWidget>

class LinkedinTapCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    virtual void tapped() = 0;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
