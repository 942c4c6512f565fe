#pragma once

// The shimmer facility: placeholder bars (`ShimmerBox`) inside a `Shimmer`
// are painted with a light band sweeping from left to right over the base
// colour, once every 1.5 s, for as long as the shimmer is shown. A bar
// outside any shimmer is a plain kShimmerBar shape.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;
class ShimmerBox;

class Shimmer : public QWidget {
    Q_OBJECT
public:
    Shimmer(const QColor& base, const QColor& highlight, QWidget* parent = nullptr);

    // The sweep's brush in the coordinates of `descendant`.
    QBrush brushFor(const QWidget* descendant) const;
    // 0..1 along the sweep.
    qreal phase() const { return m_phase; }
    void setPhase(qreal phase);
    bool isAnimating() const;

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QColor m_base;
    QColor m_highlight;
    qreal m_phase = 0;
    QVariantAnimation* m_sweep;
    QList<QPointer<ShimmerBox>> m_boxes;
    bool m_boxesFound = false;
};

class ShimmerBox : public QWidget {
    Q_OBJECT
public:
    // `width` none: as wide as the parent allows.
    ShimmerBox(double height, std::optional<double> width = std::nullopt, double radius = 4, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_radius;
};
