#pragma once

// The loading placeholder of a role's compact page: the name and heading
// bars, then a table card of permission rows with four rings each.

#include <QWidget>

class Shimmer;

class RoleDetailShimmer : public QWidget {
    Q_OBJECT
public:
    explicit RoleDetailShimmer(QWidget* parent = nullptr);
    Shimmer* shimmer() const { return m_shimmer; }

private:
    Shimmer* m_shimmer;
};
