#pragma once

// The state of the e-mail outreach agent's screen: the dashboard's funnel
// figures for a date range, the two server-paged result lists (reached
// contacts and companies) with their shared status, date and search filters,
// the scheduler's status and configuration, and the AI e-mail templates with
// their update.
//
// Five loads start at once when it is registered. Each list and the figures
// keep one load slot: an answer superseded by a newer reset of its list (or
// by a newer range) is dropped. Only status 200 counts as success; bodies are
// read as UTF-8. Nothing is shown to the user from here: failures are debug
// lines and, for the two lists, their `…Error` texts; the pages read them.

#include "controller/email/email_date_filter.h"
#include "core/controller.h"
#include "core/list_state.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "models/email/email_agent_models.h"
#include "service/api_service.h"
#include "utils/app_clock.h"
#include "utils/load_slot.h"
#include "utils/query_encoder.h"

#include <QCoroTask>
#include <QDateTime>

#include <functional>
#include <optional>

class QTimer;

class EmailMainController : public core::Controller {
    Q_OBJECT
public:
    EmailMainController();
    ~EmailMainController() override;

    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 400;

    core::Rx<std::optional<EmailFunnelStatsModel>> funnelStats;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isStatsLoading { false };
    // Why the last load of the figures failed (refused, unanswered or an
    // answer that could not be read); empty once one was read.
    core::Rx<QString> statsError;
    core::Rx<QString> selectedDateRange { QStringLiteral("All Time") };
    core::Rx<std::optional<QDateTime>> statsFrom;
    core::Rx<std::optional<QDateTime>> statsTo;
    core::Rx<int> currentTab { 0 };
    core::Rx<QString> leadsView { QStringLiteral("By Contacts") };
    core::RxList<EmailContactModel> leads;
    core::Rx<qint64> leadsCount { 0 };
    // The rows of the list's answers (the first page and those added since)
    // left out because they could not be read.
    core::Rx<qint64> leadsUnreadable { 0 };
    // The failure of the list's last load; empty once a load answered.
    core::Rx<QString> leadsError;
    core::Rx<bool> isLeadsLoading { false };
    core::Rx<bool> hasMoreLeads { true };
    core::RxList<EmailCompanyLeadModel> companyLeads;
    core::Rx<qint64> companyLeadsCount { 0 };
    core::Rx<qint64> companyLeadsUnreadable { 0 };
    core::Rx<QString> companyLeadsError;
    core::Rx<bool> isCompanyLeadsLoading { false };
    core::Rx<bool> hasMoreCompanyLeads { true };
    core::Rx<QString> statusFilter { QStringLiteral("all") };
    core::Rx<QString> dateFilter { QStringLiteral("all") };
    core::Rx<std::optional<QDate>> runDateAfter;
    core::Rx<std::optional<QDate>> runDateBefore;
    core::Rx<QString> searchQuery;
    core::RxList<EmailAiTemplateModel> templates;
    // The templates of the last answer left out because they could not be read.
    core::Rx<qint64> templatesUnreadable { 0 };
    core::Rx<bool> isTemplatesLoading { false };
    core::Rx<std::optional<EmailSchedulerConfigModel>> schedulerConfig;
    core::Rx<bool> isSchedulerRunning { false };
    core::Rx<qint64> activeSources { 0 };
    core::Rx<bool> isSettingsLoading { false };

    int leadsPage = 1; // the page to ask for next
    int companyLeadsPage = 1;
    TextEditingController searchController;
    RefreshController leadsRefreshController;
    RefreshController companyRefreshController;

    // The current local time; tests pin it.
    std::function<QDateTime()> clock = [] { return app_clock::now(); };

    QCoro::Task<> fetchStats();
    // The figures of the range in view asked for under the spinner (a new
    // range, the failure's Retry).
    QCoro::Task<> reloadStats();
    // "Custom Range" with both dates takes them; any other label its range.
    QCoro::Task<> onDateRangeSelected(const QString& label, std::optional<QDateTime> customFrom = std::nullopt,
        std::optional<QDateTime> customTo = std::nullopt);
    QCoro::Task<> fetchLeads(bool reset = true);
    QCoro::Task<> fetchCompanyLeads(bool reset = true);
    void onStatusFilterChanged(const QString& value);
    void onDateFilterApplied(std::optional<QDate> from, const QString& preset, std::optional<QDate> to);
    void onSearchChanged(const QString& text);
    void onRefresh();
    void loadMore();
    void onRefreshCompanies();
    void loadMoreCompanies();
    QCoro::Task<> fetchTemplates();
    QCoro::Task<bool> updateTemplate(
        qint64 id, const QString& name, const QString& subject, const QString& body, bool isDefault);

    // The two ends of a dashboard label's range at `now`: "Today" and
    // "Yesterday" whole local days, "Last Week", "Last Month" and "Last Year"
    // now minus 7, 30 or 365 days up to now; none for any other label.
    static QPair<std::optional<QDateTime>, std::optional<QDateTime>> dateRangeFor(
        const QString& label, const QDateTime& now);
    // The query of a result page, in the server's order.
    query::Pairs listQuery(int page) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> initAll();
    QCoro::Task<> fetchSettings();
    QCoro::Task<> fetchStatus();
    QCoro::Task<> fetchConfig();
    void reloadBothLists();

    QTimer* m_searchDebounce = nullptr;
    QString m_pendingSearch;
    LoadSlot m_statsSlot;
    LoadSlot m_leadsSlot;
    LoadSlot m_companySlot;
};
