#pragma once

// Two placeholder list rows (two bars and a square each, a thin line
// between) that a list footer shows while the next page loads.

#include "common_widgets/shimmers/shimmer.h"

class FooterTwoLineShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit FooterTwoLineShimmer(QWidget* parent = nullptr);
};
