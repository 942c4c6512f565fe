#pragma once

// The compact deal detail's loading placeholder, in the shape of the page:
// the title, the three header values and the action, the tab row with the
// first tab underlined, the recent-activity box with three entries and a
// short card of label and value pairs.

#include "common_widgets/shimmers/shimmer.h"

class DealDetailShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit DealDetailShimmer(QWidget* parent = nullptr);
};
