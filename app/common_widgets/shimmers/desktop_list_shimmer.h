#pragma once

// The grey sketch of a desktop table (a header band and `rowCount` rows)
// that a list screen shows while its first page loads. Rows that do not fit
// scroll inside the placeholder.

#include "common_widgets/shimmers/shimmer.h"

class DtListShimmer : public ShimmerPage {
    Q_OBJECT
public:
    DtListShimmer(int rowCount, bool frameless, QWidget* parent = nullptr);

    int rowCount() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_rows;
    bool m_frameless;
};
