#pragma once

// What the three Meta Ads tabs share: the state frame (a spinner while the
// load runs, the empty text, with the failure's reason and Retry when the
// load failed, else the tab's content, rebuilt when the load changes) and
// the white card with its head.

#include "models/meta_ads/meta_ads_analytics.h"

#include <QColor>
#include <QWidget>

#include <functional>

class MetaAdsController;
class QLabel;
class QVBoxLayout;

namespace meta_ads_tabs {

// The content for a payload; nullptr when the tab has nothing to show (its
// empty text stands instead).
using Build = std::function<QWidget*(const MetaAdsAnalyticsModel& analytics, QWidget* parent)>;

QWidget* stateFrame(
    MetaAdsController* controller, const QString& objectName, const QString& emptyText, Build build, QWidget* parent);

// A white card with rounded corners and a thin border; `body` holds its rows.
QWidget* card(QWidget* parent, QVBoxLayout** body, int padding = 14);
// A scrolling column of cards with `margin` around it and `spacing` between them;
// what it sits on shows through.
QWidget* cardColumn(QWidget* parent, int margin, int spacing, QVBoxLayout** column);
// The label over the value (the campaign and platform cards' figures).
QWidget* metricItem(const QString& label, const QString& value, QWidget* parent);

// A bar `height` px high of a share (clamped to 0 to 1): from the left the share in
// `fill` over the light grey track, both with corners of `radius`; its "share" property
// is the share shown.
class ShareBar : public QWidget {
public:
    ShareBar(double share, QColor fill, int height, double radius, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_share;
    QColor m_fill;
    double m_radius;
};

} // namespace meta_ads_tabs
