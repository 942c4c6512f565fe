/*
 * Keeps a stack of modal layers over the root widget, the last one that is not closing being the
 * top. push() adds a layer, shows the host and moves the focus in; closing a layer reports back
 * through layerClosed(), which hides the host once the stack is empty. Two outside events are
 * followed: the root's resize or show, which fits the layers again, and the application's focus
 * changes, which bring the keyboard back to the top layer.
 */
#include "common_widgets/overlay/overlay_host.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
// A QPointer turns null when the host is destroyed, so instance() then gives nullptr and not a
// dangling pointer.
QPointer<OverlayHost> g_instance;
}

OverlayHost::OverlayHost(QWidget* root)
    : QWidget(root)
    , m_root(root)
{
    setObjectName(QStringLiteral("overlayHost"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The host itself never takes clicks: only its layers do.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child of the root and not of the host, so toasts can show while the host is hidden for
    // lack of layers.
    m_toastLayer = new QWidget(root);
    m_toastLayer->setObjectName(QStringLiteral("toastLayer"));
    m_toastLayer->setAttribute(Qt::WA_TranslucentBackground);
    // Shown, and placed over its cards, by the first toast: until then it
    // would lie in the window's top-left corner and take the taps meant for
    // a back arrow there.
    m_toastLayer->hide();
    root->installEventFilter(this);
    g_instance = this;
    relayout();
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!topLayer() || holdsFocus(now))
            return;
        // Checked once the change has settled: a rebuild may hand focus on.
        QTimer::singleShot(0, this, [self = QPointer<OverlayHost>(this)] {
            if (self)
                self->keepFocusInTopLayer();
        });
    });
}

bool OverlayHost::holdsFocus(QWidget* w) const
{
    OverlayLayer* top = topLayer();
    if (!w || !top)
        return false;
    // These are the places where focus may stay: the top layer and what is inside it, the toasts,
    // and other windows. isAncestorOf() is false for the widget itself, hence the separate test
    // for `top`. A null widget was answered with false above, so lost focus is brought back.
    return w == top || top->isAncestorOf(w) || m_toastLayer->isAncestorOf(w) || w->window() != window();
}

void OverlayHost::keepFocusInTopLayer()
{
    OverlayLayer* top = topLayer();
    // While the window is inactive the focus is left alone; the user is working elsewhere.
    if (!top || !window()->isActiveWindow())
        return;
    QWidget* now = QApplication::focusWidget();
    if (holdsFocus(now))
        return;
    QWidget* target = top->content() ? top->content() : top;
    target->setFocus(Qt::OtherFocusReason);
}

OverlayHost::~OverlayHost()
{
    if (m_root)
        m_root->removeEventFilter(this);
}

OverlayHost* OverlayHost::instance()
{
    return g_instance.data();
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_root && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        relayout();
    return QWidget::eventFilter(watched, event);
}

void OverlayHost::relayout()
{
    if (!m_root)
        return;
    // The host is the root's child without a layout, so nothing else would resize it. The toast
    // layer is raised last, since raising the host would otherwise put it above the toasts.
    setGeometry(m_root->rect());
    for (const auto& layer : std::as_const(m_layers))
        if (layer)
            layer->setGeometry(rect());
    if (!m_layers.isEmpty())
        raise();
    m_toastLayer->raise();
}

OverlayLayer* OverlayHost::push(QWidget* content, OverlayOptions options)
{
    auto* layer = new OverlayLayer(this, content, std::move(options));
    m_layers.append(layer);
    // While set, this attribute also keeps the mouse from the host's children, so it must be off
    // before a layer can be clicked. layerClosed() sets it again after the last one.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    show();
    relayout();
    layer->show();
    layer->raise();
    // The layer takes the focus first, so with null content it still receives Escape.
    layer->setFocus();
    if (content)
        content->setFocus();
    return layer;
}

QList<OverlayLayer*> OverlayHost::layers() const
{
    QList<OverlayLayer*> out;
    for (const auto& l : m_layers)
        if (l && !l->isClosing())
            out << l;
    return out;
}

OverlayLayer* OverlayHost::topLayer() const
{
    const auto all = layers();
    return all.isEmpty() ? nullptr : all.last();
}

void OverlayHost::closeAll()
{
    // Works on a copy, topmost first, because each close() removes an entry from m_layers.
    const auto all = layers();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        (*it)->close();
}

void OverlayHost::layerClosed(OverlayLayer* layer)
{
    // Also drops entries whose layer was destroyed without close(), which would otherwise keep the
    // list from becoming empty and the host from hiding.
    m_layers.removeIf([layer](const QPointer<OverlayLayer>& l) { return !l || l == layer; });
    if (m_layers.isEmpty()) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    } else if (auto* top = topLayer()) {
        top->setFocus();
    }
}

// The barrier's opacity is read from m_options, as `options` has already been moved from. This
// relies on m_options being declared before m_opacity.
OverlayLayer::OverlayLayer(OverlayHost* host, QWidget* content, OverlayOptions options)
    : QWidget(host)
    , m_host(host)
    , m_content(content)
    , m_options(std::move(options))
    , m_opacity(m_options.barrierOpacity)
{
    setObjectName(QStringLiteral("overlayLayer"));
    setFocusPolicy(Qt::StrongFocus);
    if (m_content)
        m_content->setParent(this);
    setGeometry(host->rect());
}

void OverlayLayer::setBarrierOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void OverlayLayer::close()
{
    if (m_closing)
        return;
    // Set before the signal, so a handler that calls close() again returns at once and topLayer()
    // already skips this layer. Deletion is deferred because close() is also called from the
    // layer's own mouse and key handlers.
    m_closing = true;
    Q_EMIT aboutToClose();
    hide();
    m_host->layerClosed(this);
    deleteLater();
}

void OverlayLayer::place()
{
    if (!m_content)
        return;
    if (m_options.placement) {
        m_content->setGeometry(m_options.placement(rect(), m_content));
        return;
    }
    // The content never exceeds the layer: a hint of 500 x 900 in an area of 400 x 800 gives 400 x
    // 800. A widget without a valid hint gets half the area in each direction.
    QSize size = m_content->sizeHint().boundedTo(rect().size());
    if (!size.isValid())
        size = rect().size() / 2;
    QRect r(QPoint(), size);
    r.moveCenter(rect().center());
    m_content->setGeometry(r);
}

void OverlayLayer::resizeEvent(QResizeEvent*)
{
    place();
}

void OverlayLayer::paintEvent(QPaintEvent*)
{
    if (m_opacity <= 0)
        return;
    QPainter p(this);
    QColor barrier(Qt::black);
    barrier.setAlphaF(float(m_opacity));
    p.fillRect(rect(), barrier);
}

void OverlayLayer::mousePressEvent(QMouseEvent* event)
{
    // A press that the content ignores travels up to the layer, and must not count as a click on
    // the barrier.
    if (m_content && m_content->geometry().contains(event->position().toPoint()))
        return;
    Q_EMIT barrierClicked();
    if (m_options.dismissOnBarrier)
        close();
}

void OverlayLayer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_options.dismissOnEscape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
