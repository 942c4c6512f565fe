#pragma once

// The loading placeholder of a role's compact page: the name and heading
// bars, then a table card of permission rows with four rings each.

#include "common_widgets/shimmers/shimmer.h"

class RoleDetailShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit RoleDetailShimmer(QWidget* parent = nullptr);
};
