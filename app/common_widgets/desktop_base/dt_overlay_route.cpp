#include "common_widgets/desktop_base/dt_overlay_route.h"

#include "common_widgets/desktop_base/dt_enter_submits.h"
#include "common_widgets/overlay/overlay_host.h"
#include "core/one_shot.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

struct DtOverlayRoute::Shared {
    core::OneShot<std::optional<QVariant>> done;
};

DtOverlayRoute::DtOverlayRoute(OverlayLayer* layer)
    : QObject(layer)
    , m_shared(std::make_shared<Shared>())
    , m_layer(layer)
{
    setObjectName(QStringLiteral("dtOverlayRoute"));
    // Closed from outside (barrier, Escape, closeAll): no result.
    connect(layer, &OverlayLayer::aboutToClose, this, [this] { settle(std::nullopt); });
}

DtOverlayRoute::~DtOverlayRoute()
{
    // Deleted without a close: no signal from a destructor, only the waiters
    // of `result()` learn it, from the event loop.
    if (m_closing)
        return;
    auto shared = m_shared;
    QTimer::singleShot(0, QCoreApplication::instance(), [shared] { shared->done.complete(std::nullopt); });
}

DtOverlayRoute* DtOverlayRoute::push(QWidget* content, const OverlayOptions& options)
{
    OverlayHost* host = OverlayHost::instance();
    if (!host) {
        delete content;
        return nullptr;
    }
    OverlayLayer* layer = host->push(content, options);
    // A dialog's one primary action is its default, as in a Qt dialog.
    QPointer<QWidget> scope(content);
    dt::enterSubmits(content, [scope] { return dt::onlyPrimaryButton(scope); });
    return new DtOverlayRoute(layer);
}

DtOverlayRoute* DtOverlayRoute::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (auto* layer = qobject_cast<const OverlayLayer*>(w))
            return layer->findChild<DtOverlayRoute*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool DtOverlayRoute::closeOf(const QWidget* widget, std::optional<QVariant> result)
{
    DtOverlayRoute* route = of(widget);
    if (!route)
        return false;
    route->close(std::move(result));
    return true;
}

QWidget* DtOverlayRoute::content() const
{
    return m_layer ? m_layer->content() : nullptr;
}

void DtOverlayRoute::setCloseTransition(std::function<void(std::function<void()>)> transition)
{
    m_transition = std::move(transition);
}

void DtOverlayRoute::close(std::optional<QVariant> result)
{
    if (m_closing)
        return;
    settle(std::move(result));
    if (!m_transition) {
        m_layer->close();
        return;
    }
    QPointer<OverlayLayer> layer(m_layer);
    m_transition([layer] {
        if (layer)
            layer->close();
    });
}

void DtOverlayRoute::settle(std::optional<QVariant> result)
{
    if (m_closing)
        return;
    m_closing = true;
    Q_EMIT closing(result);
    // Resumed from the event loop: the caller's continuation may close pages
    // or open other layers, which must not happen inside this layer's signals.
    auto shared = m_shared;
    QTimer::singleShot(0, QCoreApplication::instance(), [shared, result] { shared->done.complete(result); });
}

QCoro::Task<std::optional<QVariant>> DtOverlayRoute::result() const
{
    auto shared = m_shared;
    co_return co_await shared->done.wait();
}
