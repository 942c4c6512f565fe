#pragma once

// Building blocks of the feature skeletons: a placeholder bar, the card
// decoration of placeholder panels, and such a panel around any content.

#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/shimmers/shimmer.h"

#include <optional>

ShimmerBox* shimmerBox(double height, std::optional<double> width = std::nullopt, double radius = 4);
// White, a 1-pixel kMenuBorder border, corners of 8.
BoxDecoration shimmerCardDecoration();
DecoratedBox* shimmerPanel(QWidget* child, const QMargins& padding = QMargins(16, 16, 16, 16));
