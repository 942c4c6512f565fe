#pragma once

// The compact deal detail's loading placeholder, in the shape of the page:
// the title, the three header values and the action, the tab row with the
// first tab underlined, the recent-activity box with three entries and a
// short card of label and value pairs.

#include <QWidget>

class Shimmer;

class DealDetailShimmer : public QWidget {
    Q_OBJECT
public:
    explicit DealDetailShimmer(QWidget* parent = nullptr);
    Shimmer* shimmer() const { return m_shimmer; }

private:
    Shimmer* m_shimmer;
};
