/*
 * Paints a flat fill and 1 px rules along the chosen edges, all inside the widget and over the
 * fill.
 */
#include "common_widgets/desktop_base/dt_ruled_panel.h"

#include <QPaintEvent>
#include <QPainter>

DtRuledPanel::DtRuledPanel(const QColor& fill, Qt::Edges rules, const QColor& rule, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_rules(rules)
    , m_rule(rule)
{
    // Qt then skips clearing what lies behind, which holds only because paintEvent() covers the
    // whole exposed area with an opaque colour.
    if (m_fill.alpha() == 255)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void DtRuledPanel::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (m_fill.alpha() > 0)
        p.fillRect(event->rect(), m_fill);
    const QRect r = rect();
    if (m_rules & Qt::TopEdge)
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), m_rule);
    if (m_rules & Qt::BottomEdge)
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), m_rule);
    if (m_rules & Qt::LeftEdge)
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), m_rule);
    if (m_rules & Qt::RightEdge)
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), m_rule);
}
