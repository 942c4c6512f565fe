#pragma once

// The one controller behind the find-leads page and its tabs: the user's
// ICPs and the chosen one, the company filters of the search form, the two
// searches (by ICP and by prompt), the followed run with its status poll,
// its leads grouped by company and sent to the contacts once, the run
// history, the recurring schedules and the account's find-leads settings.
//
// The poll asks every 2 seconds while the run is queued or running and ends
// on a final status, on a refused status request or after ten minutes, each
// told to the user; one poll at a time is on its way. A run's leads go to
// the contacts once: the ones already sent are not offered again.

#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/brain/user_icp_model.h"
#include "models/find_leads/find_leads_records.h"
#include "service/find_leads_service.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTimer;

// The company filter lists of the search form, in the form's order.
enum class FindLeadsFilter {
    IncludeIndustries,
    ExcludeIndustries,
    IncludeKeywords,
    ExcludeKeywords,
    IncludeCountries,
    ExcludeCountries,
    IncludeRegions,
    ExcludeRegions,
    IncludeCities,
    ExcludeCities,
    IncludeStates,
    ExcludeStates,
    CompanyUrls,
    Languages,
    Education,
};
inline constexpr int kFindLeadsFilterCount = 15;

// An e-mail sequence the settings may name, as the server lists it.
struct FindLeadsSequence {
    QString id;
    QString name;
    qint64 steps = 0;
    // "Name — 3 steps"
    QString label() const;
    bool operator==(const FindLeadsSequence&) const = default;
};

class FindLeadsController : public core::Controller {
    Q_OBJECT
public:
    FindLeadsController();
    ~FindLeadsController() override;

    static QString filterLabel(FindLeadsFilter list);

    // Search.
    core::Rx<bool> isSearching { false };
    core::Rx<bool> isLoadingIcps { false };
    core::Rx<QString> searchMode { QStringLiteral("AI Search") }; // or "ICP Search"
    core::Rx<QList<UserIcpModel>> icps;
    core::Rx<std::optional<UserIcpModel>> selectedIcp;
    core::Rx<QString> prompt;
    // The prompt tab's "Include previously found companies" switch.
    core::Rx<bool> includePastResults { false };
    core::Rx<QStringList> companySizes;
    core::Rx<QStringList> personaTitles;
    core::Rx<QString> revenueMin;
    core::Rx<QString> revenueMax;
    core::Rx<QStringList>& filter(FindLeadsFilter list) { return m_filters[int(list)]; }
    const core::Rx<QStringList>& filter(FindLeadsFilter list) const { return m_filters[int(list)]; }

    QCoro::Task<> fetchAndPrefillDefaultIcp();
    void selectIcp(const UserIcpModel& icp);
    // Trimmed; an empty or repeated (case-sensitive) entry is not added.
    void addFilter(FindLeadsFilter list, const QString& text);
    void removeFilter(FindLeadsFilter list, const QString& text);
    void setCompanySizes(const QStringList& sizes) { companySizes = sizes; }
    void removeCompanySize(const QString& size);

    QCoro::Task<> submit();
    QCoro::Task<> submitAiSearch();
    // The company filters the form holds, as the prompt search sends them
    // while no ICP is chosen:
    // the non-empty lists under their keys, the sizes, and the revenue
    // bounds that read as whole dollar amounts. Empty when none is set.
    json::Object companyFilters() const;
    // The entries the form counts: every list and the sizes.
    int appliedFilterCount() const;
    // The revenue text as dollars ("$1,500" is 1500); nothing when it is
    // empty or no amount.
    static std::optional<qint64> revenueAmount(const QString& text);

    // The followed run.
    qint64 runId() const { return m_runId; }
    int pollCount() const { return m_pollCount; }
    core::Rx<bool> isPolling { true };
    core::Rx<std::optional<FindRunStatusModel>> runStatus;
    // Why the poll stopped without a final status (refused, timed out).
    core::Rx<QString> pollError;
    core::Rx<QList<FindLeadsRunLeadModel>> runLeads;
    core::Rx<bool> leadsLoadFailed { false };
    core::Rx<bool> isAddingToContacts { false };
    core::Rx<int> resultsTab { 0 }; // 0 people, 1 companies
    // Leads of the followed run already sent to the contacts.
    core::Rx<QSet<qint64>> addedLeadIds;

    void startPolling(qint64 runId);
    void stopPolling();
    QCoro::Task<> fetchRunLeads();
    QList<LeadsCompanyGroup> companiesGrouped() const { return LeadsCompanyGroup::group(runLeads.value()); }
    // The run's leads not yet sent to the contacts.
    QList<FindLeadsRunLeadModel> leadsNotAdded() const;
    // Sends `people` as they are; false when the server refused them.
    QCoro::Task<bool> addToContacts(json::Array people);
    // Sends `only` (all run leads when empty), leaving out those sent before.
    QCoro::Task<> addToContactsFromRun(QList<FindLeadsRunLeadModel> only = {});
    // The outreach of the followed run; true when it started.
    QCoro::Task<bool> startOutreach(QString type, QString password);
    // The outreach of `runId` without a toast: the outreach sheet tells.
    QCoro::Task<EndpointReply> requestOutreach(qint64 runId, QString type, QString password);
    bool outreachNeedsPassword() const { return settings.peek() && settings.peek()->hasOutreachPassword; }

    // Run history, page after page in the server's order.
    RecordList<FindLeadsRunModel> runs;
    // The runs held that `trigger` started ("manual", "ai_search",
    // "scheduled"); every run held for an empty one.
    QList<FindLeadsRunModel> runsWithTrigger(const QString& trigger) const;

    // Schedules.
    core::Rx<QList<FindLeadsScheduleModel>> schedules;
    core::Rx<bool> isLoadingSchedules { false };
    // Why the last load failed; empty after one that read.
    core::Rx<QString> schedulesError;
    QCoro::Task<> fetchSchedules(bool refresh = false);
    QCoro::Task<bool> deleteSchedule(qint64 id);
    QCoro::Task<> toggleScheduleActive(qint64 id, bool active);
    // Creates (no id) or updates a schedule; then reloads the list. The
    // reply's error is empty on success.
    QCoro::Task<QString> saveSchedule(std::optional<qint64> id, FindLeadsScheduleDraft draft);

    // Settings.
    core::Rx<std::optional<FindLeadsSettingsModel>> settings;
    core::Rx<QString> settingsError;
    core::Rx<QList<FindLeadsSequence>> sequences;
    core::Rx<FindLeadsSettingsDraft> settingsDraft;
    core::Rx<bool> isLoadingSettings { false };
    core::Rx<bool> isSavingSettings { false };
    QCoro::Task<> fetchSettings();
    // Sends every value shown, the password only when one was typed.
    QCoro::Task<bool> saveSettings(QString typedPassword = {});

    // The page that shows a started run (set by the page).
    std::function<void()> openResults;
    // How long a run is followed before the poll gives up.
    static constexpr int kPollIntervalMs = 2000;
    static constexpr int kPollLimit = 300;

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> startSearch(json::Object body);
    QCoro::Task<> doPoll();
    void endPoll(const QString& why);

    core::Rx<QStringList> m_filters[kFindLeadsFilterCount];
    FindLeadsService m_service;
    qint64 m_runId = 0;
    int m_pollCount = 0;
    bool m_pollInFlight = false;
    QTimer* m_pollTimer = nullptr;
};
