#pragma once

// The analytics page's data: the organisation's activity summary for the
// chosen period and a page of the leaderboard of users ranked by activity,
// with its search and ranking key. It lives exactly as long as the analytics
// page, which registers it; every opening starts from the defaults (all
// time, page 1, ranked by total activity, no search).
//
// The summary and the leaderboard load on their own; for each, the answer
// of the newest request wins. A failed summary is none (the page shows its
// failure text); a failed leaderboard keeps its rows, count and page total.
// No toast is shown for either.

#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/dashboard/dashboard_analytics_model.h"
#include "service/dashboard_analytics_service.h"
#include "utils/app_clock.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>

#include <functional>
#include <optional>

enum class DaDatePreset { day, week, month, year, all, custom };

class DashboardAnalyticsController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;
    // The ranking keys the page offers, in its order, with their labels.
    struct SortKey {
        const char* key;
        const char* label;
    };
    static const QList<SortKey>& sortKeys();

    DashboardAnalyticsController();

    core::Rx<DaDatePreset> preset { DaDatePreset::all };
    core::Rx<std::optional<QDate>> customStart;
    core::Rx<std::optional<QDate>> customEnd;
    core::Rx<std::optional<DashboardAnalyticsModel>> analytics;
    core::Rx<bool> isAnalyticsLoading { true };
    // The shown page: rows, `isLoading`, `page` (from 1), `total` (ranked
    // records), `searchText` (trimmed), 10 rows a page.
    RecordList<EntityRecord> leaderboard;
    core::Rx<qint64> leaderboardTotalPages { 1 };
    core::Rx<QString> sortBy { QStringLiteral("total_activity") };
    const int pageSize = kPageSize;

    // Both loads at once; ends when both have.
    QCoro::Task<> fetchAll();
    QCoro::Task<> fetchAnalytics();
    // The current page again, or page 1 with `resetPage`.
    QCoro::Task<> fetchLeaderboard(bool resetPage = false);

    // Fetches again even for the preset already chosen.
    void applyPreset(DaDatePreset chosen);
    QCoro::Task<> applyCustomRange(QDate start, QDate end);
    QCoro::Task<> setSearch(QString text);
    QCoro::Task<> setSortBy(QString key);
    QCoro::Task<> goToLeaderboardPage(int page);

    // The period's dates (yyyy-MM-dd) at the local moment `now`; empty for none.
    struct PeriodDates {
        QString start;
        QString end;
        bool operator==(const PeriodDates&) const = default;
    };
    static PeriodDates periodDates(
        DaDatePreset preset, std::optional<QDate> customStart, std::optional<QDate> customEnd, const QDateTime& now);
    // The current period now (tests set `clock`).
    PeriodDates currentPeriod() const;
    std::function<QDateTime()> clock = [] { return app_clock::now(); };

protected:
    void onInit() override;

private:
    DashboardAnalyticsService m_service;
    LoadSlot m_summary;
};
