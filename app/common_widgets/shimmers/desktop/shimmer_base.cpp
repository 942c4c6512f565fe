/*
 * Small factories that give the placeholders one look; what they return has no parent yet, so the
 * caller has to place it in a layout or widget that will own it.
 */
#include "common_widgets/shimmers/desktop/shimmer_base.h"

#include "utils/design_tokens.h"

ShimmerBox* shimmerBox(double height, std::optional<double> width, double radius)
{
    return new ShimmerBox(height, width, radius);
}

BoxDecoration shimmerCardDecoration()
{
    BoxDecoration d;
    d.color = tokens::color(tokens::kWhite);
    d.borderColor = tokens::color(tokens::kPanelBorder);
    d.borderWidth = 1;
    d.radius = BorderRadius::circular(8);
    return d;
}

DecoratedBox* shimmerPanel(QWidget* child, const QMargins& padding)
{
    auto* panel = new DecoratedBox(shimmerCardDecoration());
    panel->setPadding(padding);
    panel->setContent(child);
    return panel;
}
