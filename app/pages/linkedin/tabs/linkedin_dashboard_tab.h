#pragma once

// The "Dashboard" tab of the desktop LinkedIn page: one set of statistics
// with the dashboard controller's filters (agent, date range), the five
// figures, the pipeline funnel, the hot-score doughnut beside the 14-day
// trend, and the hot leads, whose "View all" opens the hot leads page. The
// page builds a new tab for every new answer; the tab keeps no state.

#include "models/linkedin/linkedin_stat_model.h"

#include <QAbstractButton>
#include <QPainterPath>
#include <QScrollArea>

class LinkedinDashboardController;

namespace linkedin_funnel {

struct Stage {
    QString label;
    qint64 count = 0;
    std::optional<double> percentage;
};
// "Enrolled", "Commented", "Invited", "Accepted", "Follow-ups",
// "Responded", "Qualified" (always 0 and 0.0 %), "Meeting".
QList<Stage> stages(const ConversionModel& conversion);
// The band's outline for the counts on a canvas of `size`: half-heights
// from 0.08 to 0.45 of the height by count, cubic curves between the
// stages (controls 0.4 of a step out), straight down at the right end.
QPainterPath path(const QList<qint64>& counts, const QSizeF& size);

} // namespace linkedin_funnel

// The funnel band: the path filled with a left-to-right blue gradient and
// a white rule at each inner stage; nothing when a count is missing (-1).
class LinkedinFunnelBand : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinFunnelBand(QList<qint64> counts, QWidget* parent = nullptr);
    void setCounts(QList<qint64> counts);
    const QList<qint64>& counts() const { return m_counts; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<qint64> m_counts;
};

// The 46 px drop-down of a fixed list of texts (the date range).
class LinkedinDashboardDropdown : public QAbstractButton {
    Q_OBJECT
public:
    LinkedinDashboardDropdown(
        QString current, QStringList items, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    QString current() const { return text(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList m_items;
    std::function<void(const QString&)> m_onChanged;
};

class LinkedinDashboardTab : public QScrollArea {
    Q_OBJECT
public:
    LinkedinDashboardTab(
        LinkedinDashboardController* controller, const LinkedinStatsModel& stats, QWidget* parent = nullptr);
    ~LinkedinDashboardTab() override;

    QWidget* agentSelector() const;
    LinkedinDashboardDropdown* rangeDropdown() const;
    QAbstractButton* viewAllButton() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
