#pragma once

// The placeholder of a list of deal-like tiles: always 8 bordered tiles
// (a round block beside two bars, two short bars below), scrolling when
// they do not fit.

#include "common_widgets/shimmers/shimmer.h"

class DealsListShimmer : public ShimmerPage {
    Q_OBJECT
public:
    static constexpr int kTileCount = 8;
    explicit DealsListShimmer(QWidget* parent = nullptr);
};
