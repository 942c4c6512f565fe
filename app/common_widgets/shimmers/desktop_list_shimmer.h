#pragma once

// The grey sketch of a desktop table (a header band and `rowCount` rows)
// that a list screen shows while its first page loads. Rows that do not fit
// scroll inside the placeholder.

#include <QWidget>

class Shimmer;

class DtListShimmer : public QWidget {
    Q_OBJECT
public:
    DtListShimmer(int rowCount, bool frameless, QWidget* parent = nullptr);

    Shimmer* shimmer() const { return m_shimmer; }
    int rowCount() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Shimmer* m_shimmer;
    int m_rows;
    bool m_frameless;
};
