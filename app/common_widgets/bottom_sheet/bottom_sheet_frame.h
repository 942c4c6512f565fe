#pragma once

// A modal bottom sheet as a layer of the overlay host: a white panel with
// rounded top corners standing on the bottom edge of the window (at most
// 640 wide, centred), over the dimmed barrier. A click on the barrier, Escape
// or dragging the panel down closes it.

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class DtOverlayRoute;
class OverlayLayer;

struct BottomSheetOptions {
    // The panel's height; its size hint when absent. Never above the window.
    std::optional<int> height;
    bool dismissOnBarrier = true;
    bool draggable = true;
    double topRadius = 16;
    int maxWidth = 640;
    QColor background = Qt::white;
};

class BottomSheetFrame : public QWidget {
    Q_OBJECT
public:
    BottomSheetFrame(QWidget* content, BottomSheetOptions options, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    const BottomSheetOptions& options() const { return m_options; }
    OverlayLayer* layer() const;
    // The route the sheet is shown in: its result is the sheet's.
    DtOverlayRoute* route() const;
    // Closes the layer that holds the sheet, with `result` for its route.
    void dismiss(std::optional<QVariant> result = std::nullopt);

    // The sheet that holds `widget`, or nullptr.
    static BottomSheetFrame* enclosing(QWidget* widget);
    // Opens `content` (taken over) as a sheet; nullptr without an overlay host.
    static BottomSheetFrame* open(QWidget* content, BottomSheetOptions options = {});

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_content;
    BottomSheetOptions m_options;
    std::optional<double> m_dragStart;
    int m_dragOffset = 0;
};
