#pragma once

// The LinkedIn lists' loading placeholder: six shimmering rows, each a
// round avatar beside a name bar and a shorter detail bar.

#include <QWidget>

class Shimmer;

class LinkedinLeadsShimmer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    explicit LinkedinLeadsShimmer(QWidget* parent = nullptr);
    Shimmer* shimmer() const { return m_shimmer; }

private:
    Shimmer* m_shimmer;
};
