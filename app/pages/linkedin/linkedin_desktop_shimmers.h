#pragma once

// The grey sketches of the desktop LinkedIn views while their data load:
// the Dashboard tab (filter row, five figure cards, the funnel, the score
// and trend charts and the hot leads table) and the leads table (a header
// strip over placeholder rows). Each mirrors the block it stands for so
// nothing jumps when the data arrive; the rows are bounded.

#include "common_widgets/shimmers/shimmer.h"

class LinkedinDashboardShimmer : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinDashboardShimmer(QWidget* parent = nullptr);
    QList<Shimmer*> shimmers() const;
};

class LinkedinLeadsTableShimmer : public ShimmerPage {
    Q_OBJECT
public:
    // At most this many rows, whatever the page size.
    static constexpr int kMaxRows = 40;
    explicit LinkedinLeadsTableShimmer(int rows, QWidget* parent = nullptr);
    int rowCount() const { return m_rows; }

private:
    int m_rows;
};
