/*
 * Builds the page's two requests, summary and leaderboard, from shared observables. The period and
 * the sort key are stored before a load starts, since the URLs are built from them at the time of
 * the request. currentPeriod turns the preset into dates for both. m_summary sorts out overlapping
 * summary loads, while the leaderboard leaves paging, search and errors to its RecordList.
 */
#include "controller/dashboard/dashboard_analytics_controller.h"

#include "service/api_path.h"
#include "utils/log.h"

namespace {

// An unset or invalid date becomes empty text, which stands for no bound.
QString isoDate(const std::optional<QDate>& date)
{
    return date && date->isValid() ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

const QList<DashboardAnalyticsController::SortKey>& DashboardAnalyticsController::sortKeys()
{
    static const QList<SortKey> keys {
        { "total_activity", "Total Activity" },
        { "emails_sent", "Total Emails Sent" },
        { "contacts_created", "Contacts Created" },
        { "whatsapp_sent", "WhatsApp Sent" },
        { "lead_stage_changes", "Lead Stage Changes" },
        { "meetings_created", "Meetings Created" },
        { "forms_created", "Forms Created" },
    };
    return keys;
}

DashboardAnalyticsController::DashboardAnalyticsController()
    : leaderboard({ .paging = Paging::OnePage,
        .url =
            [this](int page, int size, const QString& search) {
                // Worked out for each URL, so a page turned after midnight uses the new day.
                const PeriodDates period = currentPeriod();
                return ApiPath::dashboardEntityAnalytics(period.end, page, size, search, sortBy.peek(), period.start);
            },
        .read = &EntityAnalyticsModel::readPage,
        .failureText = QStringLiteral("Could not load the leaderboard."),
        .onPage = [this](const PagedResponse<EntityRecord>& page) { leaderboardTotalPages = page.totalPages; },
        .hasMore = [this](const PagedResponse<EntityRecord>& page,
                       int) { return leaderboard.state.page.peek() < page.totalPages; } })
{
    leaderboard.state.pageSize = kPageSize;
}

void DashboardAnalyticsController::onInit()
{
    core::Controller::onInit();
    lifetime().start(fetchAll());
}

// The moment is a parameter, so one reading of the clock gives both ends. On the 15th, day gives
// the 15th twice, month the 1st to the 15th and week normally the 8th to the 15th; all, and a
// custom range with no dates set, give empty text.
DashboardAnalyticsController::PeriodDates DashboardAnalyticsController::periodDates(
    DaDatePreset preset, std::optional<QDate> customStart, std::optional<QDate> customEnd, const QDateTime& now)
{
    const QDate today = now.date();
    const QString todayText = isoDate(today);
    switch (preset) {
    case DaDatePreset::day:
        return { todayText, todayText };
    case DaDatePreset::week:
        // Seven times 24 hours back, as the server's week is counted; across
        // a change of the clocks that may be another calendar date than
        // seven days back.
        return { isoDate(now.addSecs(-604'800).date()), todayText };
    case DaDatePreset::month:
        return { isoDate(QDate(today.year(), today.month(), 1)), todayText };
    case DaDatePreset::year:
        return { isoDate(QDate(today.year(), 1, 1)), todayText };
    case DaDatePreset::all:
        return {};
    case DaDatePreset::custom:
        return { isoDate(customStart), isoDate(customEnd) };
    }
    return {};
}

DashboardAnalyticsController::PeriodDates DashboardAnalyticsController::currentPeriod() const
{
    return periodDates(preset.peek(), customStart.peek(), customEnd.peek(), clock());
}

QCoro::Task<> DashboardAnalyticsController::fetchAll()
{
    auto alive = lifetime().guard();
    // QCoro tasks start when called, so both loads are under way before the first wait; awaiting
    // them in turn only collects their ends.
    QCoro::Task<> summary = fetchAnalytics();
    QCoro::Task<> board = fetchLeaderboard();
    co_await summary;
    if (!alive)
        co_return;
    co_await board;
}

QCoro::Task<> DashboardAnalyticsController::fetchAnalytics()
{
    auto alive = lifetime().guard();
    const PeriodDates period = currentPeriod();
    // The URL is the key: a second call for the same period joins no new request, while another
    // period gets a new ticket and makes the old one fail finish().
    const std::optional<quint64> ticket = m_summary.begin(ApiPath::dashboardAnalytics(period.end, period.start));
    if (!ticket)
        co_return; // the same period is on its way
    isAnalyticsLoading = true;
    QString error;
    std::optional<DashboardAnalyticsModel> answer = co_await m_service.fetchAnalytics(period.start, period.end, &error);
    // The loading flag is left alone here: it belongs to the newer request.
    if (!alive || !m_summary.finish(*ticket))
        co_return; // a newer period's answer is the one to show
    if (!answer)
        qCDebug(lcApp).noquote() << QStringLiteral("DashboardAnalyticsController.fetchAnalytics: ") + error;
    // An empty answer is stored too, so a failure clears the earlier summary.
    analytics = std::move(answer);
    isAnalyticsLoading = false;
}

QCoro::Task<> DashboardAnalyticsController::fetchLeaderboard(bool resetPage)
{
    auto alive = lifetime().guard();
    co_await leaderboard.load(resetPage ? 1 : leaderboard.state.page.peek());
    if (!alive)
        co_return;
    if (const QString failure = leaderboard.state.error.peek(); !failure.isEmpty())
        qCDebug(lcApp).noquote() << QStringLiteral("DashboardAnalyticsController.fetchLeaderboard: ") + failure;
}

void DashboardAnalyticsController::applyPreset(DaDatePreset chosen)
{
    preset = chosen;
    lifetime().start(fetchAll());
}

QCoro::Task<> DashboardAnalyticsController::applyCustomRange(QDate start, QDate end)
{
    // Both dates are set before the preset, so whoever reacts to the preset reads the new range.
    customStart = start;
    customEnd = end;
    preset = DaDatePreset::custom;
    co_await fetchAll();
}

QCoro::Task<> DashboardAnalyticsController::setSearch(QString text)
{
    co_await leaderboard.search(text.trimmed());
}

QCoro::Task<> DashboardAnalyticsController::setSortBy(QString key)
{
    // A new order makes the old page number meaningless, so the load starts at page 1.
    sortBy = key;
    co_await fetchLeaderboard(true);
}

QCoro::Task<> DashboardAnalyticsController::goToLeaderboardPage(int page)
{
    // 0 or -3 loads page 1; there is no upper limit here.
    co_await leaderboard.load(std::max(1, page));
}
