#pragma once

// One step card of the compact campaign setup while its data loads: a white
// bordered card with a shimmering circle and two bars beside it.

#include "common_widgets/shimmers/shimmer.h"

class CampaignSectionShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit CampaignSectionShimmer(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
