#pragma once

// The placeholder of a five-field form (the card capture shows it while it
// reads the card): a short label bar over a full-width field bar, five
// times, the last field a tall text area.

#include "common_widgets/shimmers/shimmer.h"

class ContactFormShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit ContactFormShimmer(QWidget* parent = nullptr);
};
