/*
 * Puts the pickers' drawer on top of the slide-in panel: open() fills in the panel's options,
 * presents the drawer and relays the route's closing signal as closed(). The drawer keeps no state
 * of its own; layer(), dismiss() and isDismissing() ask the route and allow for there being none.
 * Content inside can find its drawer with enclosing() and close it with a result.
 */
#include "common_widgets/side_drawer/side_drawer.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/overlay/overlay_host.h"

namespace {

DtSlideInPanel::Options sideDrawerOptions(int width)
{
    DtSlideInPanel::Options o;
    o.width = width;
    o.shadow = tokens::kSideDrawerShadow;
    o.slide = DtSlideInPanel::Slide::PanelWidth;
    o.barrierOpacity = tokens::kSideDrawerBarrierOpacity;
    o.durationMs = tokens::kDrawerAnimationMs;
    o.shadowMargin = tokens::kSideDrawerShadowMargin;
    return o;
}

} // namespace

SideDrawer::SideDrawer(QWidget* content, int width)
    : DtSlideInPanel(content, sideDrawerOptions(width))
{
    setObjectName(QStringLiteral("sideDrawer"));
}

SideDrawer* SideDrawer::open(QWidget* content, int width)
{
    auto* drawer = new SideDrawer(content, width);
    DtOverlayRoute* route = present(drawer);
    if (!route)
        return nullptr;
    connect(route, &DtOverlayRoute::closing, drawer, &SideDrawer::closed);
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
    return route() ? route()->layer() : nullptr;
}

void SideDrawer::dismiss(std::optional<QVariant> result)
{
    if (DtOverlayRoute* r = route())
        r->close(std::move(result));
}

bool SideDrawer::isDismissing() const
{
    // A drawer without a route counts as dismissing, so callers need no separate check.
    return !route() || route()->isClosing();
}
