#pragma once

// The compact lists' first-page placeholder: a centred 402-wide column of
// shimmering rows (three bars and a small square each), thin white lines
// between them. Every list passes 8 rows.

#include <QWidget>

class Shimmer;

class TeamListShimmer : public QWidget {
    Q_OBJECT
public:
    explicit TeamListShimmer(int rowCount = 8, QWidget* parent = nullptr);
    Shimmer* shimmer() const { return m_shimmer; }
    int rowCount() const { return m_rowCount; }

private:
    Shimmer* m_shimmer;
    int m_rowCount;
};
