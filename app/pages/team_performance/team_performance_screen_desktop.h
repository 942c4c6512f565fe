#pragma once

// The desktop team performance page: every member's leads, deals and win
// rate, a server page at a time under the dashboard's date filter, with a
// search and a sort over the page loaded, a selection that only deselects,
// and the filter popup of this page (this week, month, year or a custom
// range), which sets the one dashboard filter.

#include "common_widgets/workspace/dt_workspace_page.h"
#include "core/lifetime.h"
#include "models/dashboard/dashboard_date_filter.h"
#include "models/dashboard/team_member.h"

#include <QWidget>

#include <functional>
#include <optional>

class DashboardController;
class TeamPerformanceTable;

namespace team_performance {

enum class Preset { ThisWeek, ThisMonth, ThisYear, Custom };

// The members whose name or e-mail holds `search` (any case), sorted by
// `sortKey` ("name", "email", "leads", "dealsWon", "dealsTotal", "winRate";
// empty keeps the server's order).
QList<TeamMember> visibleRows(QList<TeamMember> rows, const QString& search, const QString& sortKey, bool ascending);
// The preset a filter opens the popup on: its type's, else this month.
Preset presetOf(const QString& type);
// The filter of a preset on `today`; none for a custom range without both dates.
std::optional<DashboardDateFilter> presetFilter(
    Preset preset, const QDate& today, const std::optional<QDate>& from, const std::optional<QDate>& to);

} // namespace team_performance

// The page is the kit's list workspace over the dashboard's team list, a
// page of the rows it holds at a time: paging with the first-row rule,
// refresh, the busy state, the selection band and the failure text are the
// kit's; the search narrows the rows held.
class TeamPerformanceScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit TeamPerformanceScreenDesktop(QWidget* parent = nullptr);
    ~TeamPerformanceScreenDesktop() override;

    DashboardController* controller() const;
    bool ascending() const { return sortAscending(); }
    QList<qint64> selectedIds() const;

    // The popup over the page; nullptr without an overlay host.
    QWidget* openFilter();

private:
    // Page 1 again, under the filter in force now.
    void reload();

    DashboardController* m_c = nullptr;
    TeamPerformanceTable* m_table = nullptr;
    QWidget* m_reset = nullptr;
    core::Lifetime m_lifetime { this };
};

QWidget* createTeamPerformanceScreenDesktop(QWidget* parent = nullptr);
