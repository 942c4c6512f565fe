#pragma once

// The compact lists' first-page placeholder: a centred 402-wide column of
// shimmering rows (three bars and a small square each), thin white lines
// between them. Every list passes 8 rows.

#include "common_widgets/shimmers/shimmer.h"

class TeamListShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit TeamListShimmer(int rowCount = 8, QWidget* parent = nullptr);
    int rowCount() const { return m_rowCount; }

private:
    int m_rowCount;
};
