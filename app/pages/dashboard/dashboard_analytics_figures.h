#pragma once

// The analytics page's figures: the four summary cards, the five sections
// of counters, the bounces and errors chart, their loading placeholders and
// the failure text.

class DtPaintedCard;
class QWidget;
struct DashboardAnalyticsModel;

namespace analytics_figures {

// The page's white card: a thin grey border, 10 px corners.
DtPaintedCard* card(QWidget* parent);

// Every figure of the summary, in the page's order.
QWidget* create(const DashboardAnalyticsModel& summary, QWidget* parent);
// Plain grey blocks: a row of four, then three wide ones.
QWidget* createShimmer(QWidget* parent);
QWidget* createFailure(QWidget* parent);

} // namespace analytics_figures
