#pragma once

// An HSV colour palette, painted: a saturation-by-value area for the current
// hue, a hue slider, an opacity slider, and a round indicator of the colour.
// The thumbs show the colour they set.

#include <QColor>
#include <QWidget>

class HsvColorPalette : public QWidget {
    Q_OBJECT
public:
    explicit HsvColorPalette(
        const QColor& color, int pickerWidth = 300, double areaHeightFactor = 0.7, QWidget* parent = nullptr);

    QColor color() const;
    // Moves the palette to `color` without reporting a change.
    void setColor(const QColor& color);

    QRect areaRect() const;
    QRect hueRect() const;
    QRect alphaRect() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Part { none, area, hue, alpha };
    void drag(const QPointF& at);
    void emitChange();

    int m_width;
    int m_areaHeight;
    qreal m_hue = 0; // 0..1
    qreal m_sat = 0; // 0..1
    qreal m_val = 0; // 0..1
    qreal m_alpha = 1; // 0..1
    Part m_dragging = Part::none;
};
