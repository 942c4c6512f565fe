#pragma once

// The desktop team performance page: every member's leads, deals and win
// rate, a server page at a time under the dashboard's date filter, with a
// search and a sort over the page loaded, a selection that only deselects,
// and the filter popup of this page (this week, month, year or a custom
// range), which sets the one dashboard filter.

#include "core/lifetime.h"
#include "models/dashboard/dashboard_date_filter.h"
#include "models/dashboard/team_member.h"

#include <QWidget>

#include <functional>
#include <optional>

class DashboardController;

namespace team_performance {

enum class Preset { ThisWeek, ThisMonth, ThisYear, Custom };

// The members whose name or e-mail holds `search` (any case), sorted by
// `sortKey` ("name", "email", "leads", "dealsWon", "dealsTotal", "winRate";
// empty keeps the server's order).
QList<TeamMember> visibleRows(QList<TeamMember> rows, const QString& search, const QString& sortKey, bool ascending);
// The page that holds the first row of the current page under a new size.
int pageAfterSizeChange(int oldSize, int currentPage, int newSize, qint64 total);
// The preset a filter opens the popup on: its type's, else this month.
Preset presetOf(const QString& type);
// The filter of a preset on `today`; none for a custom range without both dates.
std::optional<DashboardDateFilter> presetFilter(
    Preset preset, const QDate& today, const std::optional<QDate>& from, const std::optional<QDate>& to);

} // namespace team_performance

class TeamPerformanceScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit TeamPerformanceScreenDesktop(QWidget* parent = nullptr);
    ~TeamPerformanceScreenDesktop() override;

    DashboardController* controller() const;
    int currentPage() const;
    int pageSize() const;
    QString sortKey() const;
    bool ascending() const;
    QList<qint64> selectedIds() const;

    void goToPage(int page);
    void changePageSize(int size);
    void onSort(const QString& key);
    // The popup over the page; nullptr without an overlay host.
    QWidget* openFilter();

private:
    void showRows();
    struct Private;
    std::unique_ptr<Private> d;
    core::Lifetime m_lifetime { this };
};

QWidget* createTeamPerformanceScreenDesktop();
