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

class QScrollArea;
class QVBoxLayout;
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

// The base of a placeholder page: it holds the `Shimmer` its bars sit in,
// made with the page's colours (a child of the page at once when `inPage`,
// else placed by the page).
class ShimmerPage : public QWidget {
    Q_OBJECT
public:
    Shimmer* shimmer() const { return m_shimmer; }

protected:
    ShimmerPage(const QColor& base, const QColor& highlight, bool inPage, QWidget* parent);
    // The page holds its shimmer alone, edge to edge; the shimmer's bars go
    // in the column returned, `padding` within it and `spacing` apart.
    QVBoxLayout* shimmerColumn(const QMargins& padding, int spacing);

    Shimmer* const m_shimmer;
};

// The frameless scroll area that fills `page` (without a sideways bar
// unless `sideways`).
QScrollArea* shimmerScroll(QWidget* page, bool sideways);
// A 1 px line in `color`.
QWidget* shimmerDivider(const QColor& color);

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
