#pragma once

// A right-hand drawer as a layer of the overlay host: a raised white panel
// as tall as the window at its right edge, over a barrier of black at 35 %.
// It slides in from one full width to the right (260 ms, ease-out cubic) and
// slides out the same way before its layer closes; a click on the barrier
// closes it.

#include <QPointer>
#include <QWidget>

class OverlayLayer;
class QVariantAnimation;

class SideDrawer : public QWidget {
    Q_OBJECT
public:
    // Opens `content` (taken over) `width` wide; nullptr without an overlay host.
    static SideDrawer* open(QWidget* content, int width = 360);
    // The drawer that holds `widget`, or nullptr.
    static SideDrawer* enclosing(QWidget* widget);

    QWidget* content() const { return m_content; }
    OverlayLayer* layer() const;
    // Slides out, then closes the layer.
    void dismiss();
    bool isDismissing() const { return m_dismissing; }

Q_SIGNALS:
    // Emitted once, just before the layer closes.
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    SideDrawer(QWidget* content, int width);
    void slide(double from, double to, std::function<void()> done);
    QRect placement(const QRect& area) const;

    QWidget* m_content;
    int m_width;
    double m_progress = 0; // 0 off-screen, 1 in place
    bool m_dismissing = false;
    QPointer<QVariantAnimation> m_animation;
};
