#pragma once

// The compact template preview's loading placeholder: a centred column 402
// wide of three sections, each a head row (a bar and a small square) over a
// divider; then five caption-and-value pairs, a wrap of seven pills, and
// text lines with two dividers and two dot-and-bar rows.

#include "common_widgets/shimmers/shimmer.h"

class TemplatePreviewShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit TemplatePreviewShimmer(QWidget* parent = nullptr);
};
