/*
 * Animates a chevron's angle and a widget's opacity for the shell. RotatingChevron keeps the
 * current angle, which its animation updates and paintEvent draws. crossFade keeps no state of its
 * own: the running animation and the opacity effect hang on the content widget, where the next
 * call finds them and carries on from the opacity reached.
 */
#include "pages/shell/desktop_motion.h"

#include "common_widgets/icons/material_icon.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVariantAnimation>

RotatingChevron::RotatingChevron(int size, int durationMs, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    // Clicks pass through to the widget underneath, so the whole owner stays clickable.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_turn->setDuration(durationMs);
    m_turn->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_angle = v.toDouble();
        update();
    });
}

void RotatingChevron::setOpen(bool open, bool animated)
{
    // Asking for the current state again leaves a running turn alone, even with animated false.
    if (open == m_open)
        return;
    m_open = open;
    m_turn->stop();
    if (!animated) {
        m_angle = open ? 180.0 : 0.0;
        update();
        return;
    }
    // Starts from the angle reached, so a reversal does not jump: closed at 120 degrees, it turns
    // from 120 back to 0 over the full duration.
    m_turn->setStartValue(m_angle);
    m_turn->setEndValue(open ? 180.0 : 0.0);
    m_turn->start();
}

void RotatingChevron::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void RotatingChevron::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the centre for the rotation and back again; otherwise the icon would
    // swing around the top left corner.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_angle);
    p.translate(-width() / 2.0, -height() / 2.0);
    icons::paint(p, rect(), QStringLiteral("keyboard_arrow_down"), m_color);
}

void crossFade(QWidget* content, bool visible, int durationMs)
{
    // Found by the object name given to the new fade below; the two names must match.
    auto* previous = content->findChild<QPropertyAnimation*>(QStringLiteral("crossFade"), Qt::FindDirectChildrenOnly);
    if (previous) {
        // An animation stopped midway does not emit finished, so the old fade's handler cannot
        // hide the content or remove the effect.
        previous->stop();
        previous->deleteLater();
    }
    // Shown with no effect means fully shown. An effect still in place means a fade was
    // interrupted, which has to be brought back to 1. Visibility is asked relative to the parent,
    // so a hidden window does not count as hidden content.
    if (visible && content->isVisibleTo(content->parentWidget()) && !content->graphicsEffect())
        return;
    if (!visible && !content->isVisibleTo(content->parentWidget()))
        return;

    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(content->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(content);
        // The effect starts at the present look, and is set before the content is shown, so a fade
        // in does not flash at full opacity.
        effect->setOpacity(visible ? 0.0 : 1.0);
        content->setGraphicsEffect(effect);
    }
    content->setVisible(true);
    auto* fade = new QPropertyAnimation(effect, "opacity", content);
    fade->setObjectName(QStringLiteral("crossFade"));
    fade->setDuration(durationMs);
    fade->setStartValue(effect->opacity());
    fade->setEndValue(visible ? 1.0 : 0.0);
    QPointer<QWidget> guard(content);
    QObject::connect(fade, &QAbstractAnimation::finished, content, [guard, visible, fade] {
        if (!guard)
            return;
        // Without the effect the content paints directly again.
        guard->setGraphicsEffect(nullptr);
        // A fade out hides the content here, at its end, so it stays visible while it fades.
        guard->setVisible(visible);
        // Deleted later because this runs inside the animation's own signal.
        fade->deleteLater();
    });
    fade->start();
}
