#pragma once

// One step card of the compact campaign setup while its data loads: a white
// bordered card with a shimmering circle and two bars beside it.

#include <QWidget>

class Shimmer;

class CampaignSectionShimmer : public QWidget {
    Q_OBJECT
public:
    explicit CampaignSectionShimmer(QWidget* parent = nullptr);
    Shimmer* shimmer() const { return m_shimmer; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Shimmer* m_shimmer;
};
