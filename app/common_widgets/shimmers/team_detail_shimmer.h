#pragma once

// The loading skeleton of a team member's, partner's or business's profile:
// the single-column record skeleton.

#include "common_widgets/shimmers/contact_detail_shimmer.h"

class TeamDetailShimmer : public ContactDetailShimmer {
    Q_OBJECT
public:
    using ContactDetailShimmer::ContactDetailShimmer;
};
