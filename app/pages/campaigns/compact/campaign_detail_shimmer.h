#pragma once

// The compact campaign detail page while it loads: a title bar, then the
// "Basic Details" (six lines), "Time Span" (three), "Overview" (four count
// tiles, three lines) and "Recipients" (three rows) cards, shimmering from
// kFooterShimmerBase to kFooterShimmerHighlight.

#include "common_widgets/shimmers/shimmer.h"

class CampaignDetailShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit CampaignDetailShimmer(QWidget* parent = nullptr);
};
