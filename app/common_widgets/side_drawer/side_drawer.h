#pragma once

// The right-hand drawer of the pickers: the kit's slide-in panel as tall as
// the window at its right edge, over a barrier of black at 35 %, sliding in
// from one full width to the right (260 ms, ease-out cubic) and out the same
// way before its layer closes; a click on the barrier closes it. Its result
// comes through its route (`route()->result()`).

#include "common_widgets/desktop_base/dt_slide_in_panel.h"

#include <QVariant>

#include <optional>

class OverlayLayer;

class SideDrawer : public DtSlideInPanel {
    Q_OBJECT
public:
    // Opens `content` (taken over) `width` wide; nullptr without an overlay host.
    static SideDrawer* open(QWidget* content, int width = 360);
    // The drawer that holds `widget`, or nullptr.
    static SideDrawer* enclosing(QWidget* widget);

    QWidget* content() const { return body(); }
    OverlayLayer* layer() const;
    // Slides out, then closes the layer, with `result` for the route.
    void dismiss(std::optional<QVariant> result = std::nullopt);
    bool isDismissing() const;

Q_SIGNALS:
    // Emitted once, when the drawer starts to close.
    void closed();

private:
    SideDrawer(QWidget* content, int width);
};
