#pragma once

// The LinkedIn lists' loading placeholder: six shimmering rows, each a
// round avatar beside a name bar and a shorter detail bar.

#include "common_widgets/shimmers/shimmer.h"

class LinkedinLeadsShimmer : public ShimmerPage {
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    explicit LinkedinLeadsShimmer(QWidget* parent = nullptr);
};
