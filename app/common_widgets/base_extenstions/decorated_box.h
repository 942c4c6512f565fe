#pragma once

// Box painting shared by the kit: corner radii, a border, a fill and a soft
// shadow, and a container widget that paints such a box behind its content.

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QWidget>

#include <optional>

class QPainter;
class QPainterPath;
class QLayout;

struct BorderRadius {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    static BorderRadius circular(qreal r) { return { r, r, r, r }; }
    static BorderRadius top(qreal r) { return { r, r, 0, 0 }; }
    bool isZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
    // Radii larger than half the side are reduced (fully round ends).
    QPainterPath path(const QRectF& rect) const;
};

struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;
    // How far the shadow reaches beyond the box on each side.
    QMargins extent() const;
};

struct BoxDecoration {
    QColor color = Qt::transparent;
    QColor borderColor = Qt::transparent;
    qreal borderWidth = 0;
    BorderRadius radius;
    std::optional<BoxShadow> shadow;
    // Only the top edge gets the border (a section's separator line).
    bool borderTopOnly = false;

    void paint(QPainter& painter, const QRectF& box) const;
};

// Paints a blurred copy of the rounded box (the shadow alone).
void paintBoxShadow(QPainter& painter, const QRectF& box, const BorderRadius& radius, const BoxShadow& shadow);

// A container that paints its decoration, keeps `margin` outside it (a
// shadow is drawn in that space) and lays its content out inside `padding`.
class DecoratedBox : public QWidget {
    Q_OBJECT
public:
    explicit DecoratedBox(const BoxDecoration& decoration = {}, QWidget* parent = nullptr);

    const BoxDecoration& decoration() const { return m_decoration; }
    void setDecoration(const BoxDecoration& decoration);
    void setMargin(const QMargins& margin);
    void setPadding(const QMargins& padding);
    QMargins margin() const { return m_margin; }
    QMargins padding() const { return m_padding; }
    // Clips the content to the rounded box.
    void setClipContent(bool clip);
    // The content's layout (takes ownership); the margins become margin + padding.
    void setContentLayout(QLayout* layout);
    // Puts one widget in a fresh vertical layout.
    void setContent(QWidget* child);
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void applyMargins();
    BoxDecoration m_decoration;
    QMargins m_margin;
    QMargins m_padding;
    bool m_clip = false;
};
