#pragma once

// The compact workflow screens' tap target: a painted card that runs its
// action on a left click released inside it.

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/tap/on_tap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace workflow_ui {

class TapCard : public OnTap<QWidget> {
public:
    TapCard(std::function<void()> tap, DtCardLook look, QWidget* parent)
        : OnTap(std::move(tap), parent)
        , m_look(look)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintCard(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look);
    }
    // The press is taken, so the release that follows is this widget's.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }

private:
    DtCardLook m_look;
};

} // namespace workflow_ui
