#pragma once

// The one slide-in panel: a panel that slides in from the right edge of the
// window over a dimmed barrier, as a modal route of the overlay host (by
// default 220 ms along an ease-out-cubic curve, black at 32 %), closed by a
// tap on the barrier or Escape (both without a result) or by its body
// through the route, whose result is the panel's. Closing runs the same
// motion backwards. The filter, edit and notification drawers and the
// SideDrawer of the pickers are built on it.

#include "utils/design_tokens.h"

#include <QWidget>

#include <memory>

class DtOverlayRoute;

class DtSlideInPanel : public QWidget {
    Q_OBJECT
public:
    enum class Slide {
        PanelWidth, // starts one panel width to the right of its place
        AreaWidth // starts one window width to the right
    };
    struct Options {
        int width = 420;
        QRgb shadow = tokens::kFilterDrawerShadow;
        Slide slide = Slide::PanelWidth;
        QString barrierLabel;
        double barrierOpacity = tokens::kDrawerBarrierOpacity;
        int durationMs = tokens::kDrawerSlideMs;
        int shadowMargin = kShadowMargin; // the soft shadow, painted left of the box
    };

    static constexpr int kShadowMargin = 14;

    // Opens `body` in a panel; nullptr (and the body deleted) without an
    // overlay host.
    static DtOverlayRoute* open(QWidget* body, Options options);

    ~DtSlideInPanel() override;

    QWidget* body() const;
    // The route the panel is shown in; nullptr before it is opened.
    DtOverlayRoute* route() const;
    // The white box, in the panel's coordinates.
    QRect boxRect() const;
    // 0 hidden .. 1 in place (before the curve).
    double progress() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;

    DtSlideInPanel(QWidget* body, Options options);
    // Pushes a panel built by a subclass; nullptr (and the panel deleted)
    // without an overlay host.
    static DtOverlayRoute* present(DtSlideInPanel* panel);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
