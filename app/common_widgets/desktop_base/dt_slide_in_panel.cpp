/*
 * Slides a body widget in from the right and out again, all driven by one progress value, t. The
 * animation moves t between 0 and 1, and each step derives the barrier's opacity and the panel's
 * geometry from it. present() pushes the panel as an overlay route, stores the layer and the
 * route, and only then starts the animation. Barrier clicks and Escape both close through the
 * route, whose transition runs the same animation backwards before it reports that it is done.
 */
#include "common_widgets/desktop_base/dt_slide_in_panel.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/overlay/overlay_host.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <algorithm>

struct DtSlideInPanel::Private {
    Options o;
    QWidget* body = nullptr;
    QPointer<OverlayLayer> layer;
    QPointer<DtOverlayRoute> route;
    QVariantAnimation* animation = nullptr;
    double t = 0;
    QEasingCurve curve { QEasingCurve::OutCubic };

    QRect geometryIn(const QRect& area) const
    {
        // For a width of 420, a shadow margin of 14 and an area 1000 px wide from x = 0, w is 434.
        // With PanelWidth the left edge goes from 1000 - 434 + 420 = 986 at t = 0, where the white
        // box starts just past the area, to 566 at t = 1.
        const double eased = curve.valueForProgress(t);
        const int distance = o.slide == Slide::AreaWidth ? area.width() : o.width;
        const int offset = qRound((1 - eased) * distance);
        // Never wider than the window, its shadow included: on a phone the
        // drawer takes the width its shadow leaves.
        const int w = std::min(o.width + o.shadowMargin, area.width());
        // QRect::right() is the last column inside the rectangle, so the 1 gives the edge itself.
        return { area.right() + 1 - w + offset, area.top(), w, area.height() };
    }
};

DtSlideInPanel::DtSlideInPanel(QWidget* body, Options options)
    : d(std::make_unique<Private>())
{
    d->o = std::move(options);
    d->body = body;
    setObjectName(QStringLiteral("dtSlideInPanel"));
    setAttribute(Qt::WA_TranslucentBackground);
    body->setParent(this);
    d->animation = new QVariantAnimation(this);
    d->animation->setDuration(d->o.durationMs);
    d->animation->setStartValue(0.0);
    d->animation->setEndValue(1.0);
    connect(d->animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        d->t = v.toDouble();
        // The layer is null until present() stores it, and again once it is destroyed.
        if (d->layer) {
            // The animation itself runs linearly and the curve is applied here and in
            // geometryIn(); an easing curve set on the animation as well would ease the motion
            // twice.
            d->layer->setBarrierOpacity(d->o.barrierOpacity * d->curve.valueForProgress(d->t));
            setGeometry(d->geometryIn(d->layer->rect()));
        }
    });
}

DtSlideInPanel::~DtSlideInPanel() = default;

DtOverlayRoute* DtSlideInPanel::open(QWidget* body, Options options)
{
    return present(new DtSlideInPanel(body, std::move(options)));
}

DtOverlayRoute* DtSlideInPanel::present(DtSlideInPanel* panel)
{
    OverlayOptions o;
    // The barrier starts clear, as the animation fades it in together with the slide.
    o.barrierOpacity = 0;
    o.dismissOnBarrier = false; // closed through the route, so the exit motion runs
    o.dismissOnEscape = false;
    Private* d = panel->d.get();
    // Reads the current t, so a placement in mid-slide agrees with the motion. d belongs to the
    // panel and is valid only while the panel lives.
    o.placement = [d](const QRect& area, QWidget*) { return d->geometryIn(area); };
    DtOverlayRoute* route = DtOverlayRoute::push(panel, o);
    // The panel is already deleted in this case, so d must not be used before this check.
    if (!route)
        return nullptr;
    d->layer = route->layer();
    d->route = route;
    d->layer->setAccessibleName(d->o.barrierLabel);
    QPointer<DtOverlayRoute> r(route);
    connect(d->layer, &OverlayLayer::barrierClicked, route, [r] {
        if (r)
            r->close();
    });
    route->setCloseTransition([panel](std::function<void()> done) {
        QVariantAnimation* a = panel->d->animation;
        // Connected only when closing starts and for one shot, so an opening that ran to its end
        // earlier does not call done().
        QObject::connect(
            a, &QAbstractAnimation::finished, panel, [done] { done(); }, Qt::SingleShotConnection);
        // Backwards from where the motion is now: a running opening turns
        // round, a finished one starts again from its end.
        a->setDirection(QAbstractAnimation::Backward);
        if (a->state() != QAbstractAnimation::Running)
            a->start();
    });
    d->animation->start();
    // Keys the body leaves unhandled travel up to the panel, which is how Escape reaches
    // keyPressEvent().
    d->body->setFocus();
    return route;
}

DtOverlayRoute* DtSlideInPanel::route() const
{
    return d->route;
}

QWidget* DtSlideInPanel::body() const
{
    return d->body;
}

QRect DtSlideInPanel::boxRect() const
{
    return rect().adjusted(d->o.shadowMargin, 0, 0, 0);
}

double DtSlideInPanel::progress() const
{
    return d->t;
}

void DtSlideInPanel::resizeEvent(QResizeEvent*)
{
    d->body->setGeometry(boxRect());
}

void DtSlideInPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // One soft shadow to the left of the box, offset 2 px, about 12 px of blur.
    const QRect box = boxRect();
    // Runs from right to left: with a margin of 14 the box starts at x = 14, the shadow is full at
    // 12 and has faded out at 0.
    QLinearGradient g(box.left() - 2, 0, box.left() - d->o.shadowMargin, 0);
    const QColor shadow = QColor::fromRgba(d->o.shadow);
    g.setColorAt(0, shadow);
    QColor clear = shadow;
    clear.setAlpha(0);
    g.setColorAt(1, clear);
    p.fillRect(QRect(0, 0, box.left(), height()), g);
    p.fillRect(QRect(box.left() - 2, 0, 2, height()), shadow);
    p.fillRect(box, Qt::white);
}

void DtSlideInPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The host's own Escape handling is turned off in present(), so the key is handled here
        // and not passed on.
        DtOverlayRoute::closeOf(this);
        return;
    }
    QWidget::keyPressEvent(event);
}
