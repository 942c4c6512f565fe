#include "common_widgets/side_drawer/side_drawer.h"

#include "common_widgets/overlay/overlay_host.h"
#include "utils/design_tokens.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int kSideDrawerShadow = 16; // the panel's raised edge, painted to its left
}

SideDrawer::SideDrawer(QWidget* content, int width)
    : m_content(content)
    , m_width(width)
{
    setObjectName(QStringLiteral("sideDrawer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSideDrawerShadow, 0, 0, 0);
    layout->addWidget(content);
}

SideDrawer* SideDrawer::open(QWidget* content, int width)
{
    OverlayHost* host = OverlayHost::instance();
    if (!host) {
        delete content;
        return nullptr;
    }
    auto* drawer = new SideDrawer(content, width);
    OverlayOptions o;
    o.barrierOpacity = tokens::kSideDrawerBarrierOpacity;
    o.dismissOnBarrier = false; // slides out first
    QPointer<SideDrawer> guard(drawer);
    o.placement = [guard](const QRect& area, QWidget*) { return guard ? guard->placement(area) : QRect(); };
    OverlayLayer* layer = host->push(drawer, o);
    connect(layer, &OverlayLayer::barrierClicked, drawer, &SideDrawer::dismiss);
    connect(layer, &OverlayLayer::aboutToClose, drawer, [drawer] {
        if (!drawer->m_dismissing) {
            drawer->m_dismissing = true;
            Q_EMIT drawer->closed();
        }
    });
    layer->setBarrierOpacity(0);
    drawer->slide(0, 1, {});
    return drawer;
}

SideDrawer* SideDrawer::enclosing(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* d = qobject_cast<SideDrawer*>(w))
            return d;
    return nullptr;
}

OverlayLayer* SideDrawer::layer() const
{
    return qobject_cast<OverlayLayer*>(parentWidget());
}

QRect SideDrawer::placement(const QRect& area) const
{
    const int w = std::min(area.width(), m_width + kSideDrawerShadow);
    const int x = area.right() + 1 - int(w * m_progress);
    return QRect(x, area.top(), w, area.height());
}

void SideDrawer::slide(double from, double to, std::function<void()> done)
{
    if (m_animation)
        m_animation->stop();
    auto* a = new QVariantAnimation(this);
    m_animation = a;
    a->setDuration(tokens::kDrawerAnimationMs);
    a->setEasingCurve(QEasingCurve::OutCubic);
    a->setStartValue(from);
    a->setEndValue(to);
    connect(a, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        if (auto* l = layer()) {
            l->setBarrierOpacity(tokens::kSideDrawerBarrierOpacity * m_progress);
            setGeometry(placement(l->rect()));
        }
    });
    connect(a, &QVariantAnimation::finished, this, [done = std::move(done)] {
        if (done)
            done();
    });
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

void SideDrawer::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    Q_EMIT closed();
    QPointer<SideDrawer> self(this);
    slide(m_progress, 0, [self] {
        if (self && self->layer())
            self->layer()->close();
    });
}

void SideDrawer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The raised edge: a soft shadow fading to the left of the panel.
    QLinearGradient g(QPointF(kSideDrawerShadow, 0), QPointF(0, 0));
    g.setColorAt(0, QColor(0, 0, 0, 46));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, 0, kSideDrawerShadow, height()), g);
    p.fillRect(QRect(kSideDrawerShadow, 0, width() - kSideDrawerShadow, height()), Qt::white);
}
