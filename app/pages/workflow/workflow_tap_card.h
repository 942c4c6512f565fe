#pragma once

// The compact workflow screens' tap target: a painted card that runs its
// action on a left click released inside it.

#include "common_widgets/desktop/dt_painted_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace workflow_ui {

class TapCard : public QWidget {
public:
    TapCard(std::function<void()> tap, DtCardLook look, QWidget* parent)
        : QWidget(parent)
        , m_tap(std::move(tap))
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
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_tap)
            m_tap();
    }

private:
    std::function<void()> m_tap;
    DtCardLook m_look;
};

} // namespace workflow_ui
