#pragma once

// Two placeholder list rows (two bars and a square each, a thin line
// between) that a list footer shows while the next page loads.

#include <QWidget>

class Shimmer;

class FooterTwoLineShimmer : public QWidget {
    Q_OBJECT
public:
    explicit FooterTwoLineShimmer(QWidget* parent = nullptr);
    Shimmer* shimmer() const { return m_shimmer; }

private:
    Shimmer* m_shimmer;
};
