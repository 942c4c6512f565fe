/*
 * Tells a tap from a long press with one single-shot timer. A press arms the timer, its timeout
 * marks the press as long, and the release stops it and reports a tap only if that mark is not
 * set. The two flags carry this state from press to release.
 */
#include "common_widgets/pressable_card/pressable_card.h"

#include "utils/design_tokens.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

PressableCard::PressableCard(
    bool selected, std::function<void()> onTap, std::function<void()> onLongPress, QWidget* parent)
    : QWidget(parent)
    , m_selected(selected)
    , m_onTap(std::move(onTap))
    , m_onLongPress(std::move(onLongPress))
{
    setCursor(Qt::PointingHandCursor);
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressed)
            return;
        // Set even when there is no long-press callback, so a press held past 500 ms never ends in
        // a tap.
        m_longPressed = true;
        if (m_onLongPress)
            m_onLongPress();
    });
}

void PressableCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Half a pixel in on each side, so the 1 px border is not cut off at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.fillPath(path, m_selected ? QColor::fromRgba(tokens::kSelectedCard) : QColor(Qt::white));
    p.setPen(QPen(QColor::fromRgba(tokens::kPanelBorder), 1));
    p.drawPath(path);
}

void PressableCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_longPressed = false;
    m_longPress->start();
}

void PressableCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    m_longPress->stop();
    if (m_longPressed || !rect().contains(event->position().toPoint()))
        return;
    if (m_onTap)
        m_onTap();
}
