#pragma once

// The second-version outreach agent's one controller, registered by the
// agent's binding while its screen is open; other features hand it contacts
// to import. It loads the agent's mails, discovered people and companies,
// configuration, senders and templates whole, and works out every date
// window, figure, status bucket, search and 20-row page on the client, anew
// on every read, so each follows the lists and the filters at once.
//
// Loads: `fetchAll` stores its four results together or not at all, and a
// load superseded by a newer one stores nothing (latest wins). Writes report
// the server's answer: a write that succeeded stays a success even when the
// reload after it fails (the old lists stay, the failure is logged), so a
// retry cannot create a second sender or template. Nothing is shown to the
// user from here; the pages word the toasts.

#include "core/controller.h"
#include "core/list_state.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "models/vendaro_v2/vendaro_v2_records.h"
#include "service/vendaro_v2_service.h"
#include "utils/app_clock.h"
#include "utils/json.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QDateTime>
#include <QVariantMap>
#include <QList>

#include <functional>
#include <optional>

class VendaroV2Controller : public core::Controller {
    Q_OBJECT
public:
    VendaroV2Controller();
    ~VendaroV2Controller() override;

    static constexpr int kPageSize = core::kPageSize;

    VendaroV2Service service;

    core::Rx<bool> isLoading { true };
    core::Rx<bool> isRunningDraft { false };
    core::RxList<VendaroV2Email> emails;
    core::RxList<VendaroV2People> peoples;
    core::RxList<VendaroV2Company> companies;
    core::Rx<std::optional<VendaroV2Config>> config;
    core::RxList<VendaroV2Sender> senders;
    core::Rx<bool> isSendersLoading { false };
    core::RxList<VendaroV2Template> templates;
    core::Rx<bool> isTemplatesLoading { false };
    // The records of each list's last answer left out because they could
    // not be read.
    core::Rx<qint64> unreadableEmails { 0 };
    core::Rx<qint64> unreadablePeoples { 0 };
    core::Rx<qint64> unreadableCompanies { 0 };
    core::Rx<qint64> unreadableSenders { 0 };
    core::Rx<qint64> unreadableTemplates { 0 };
    // The failure of the last `fetchAll` (the lists stay as they were);
    // empty once one answered.
    core::Rx<QString> loadError;
    core::Rx<VendaroDateFilter> dateFilter { VendaroDateFilter::allTime };
    core::Rx<std::optional<QDateTime>> customStart;
    core::Rx<std::optional<QDateTime>> customEnd;

    TextEditingController pipelineSearchController;
    core::Rx<QString> pipelineSearch;
    core::Rx<QString> pipelineStatus { QStringLiteral("all") };
    core::Rx<QString> pipelineType;
    RefreshController pipelineRefreshController;
    core::Rx<int> pipelinePage { 1 };

    TextEditingController leadsSearchController;
    core::Rx<QString> leadsSearch;
    core::Rx<QString> leadsStatus { QStringLiteral("all") };
    core::Rx<QString> leadsGroup { QStringLiteral("By contact") };
    RefreshController leadsRefreshController;
    core::Rx<int> leadsPage { 1 };

    // The current time; its zone is the one the windows are worked out in.
    // Tests pin both.
    std::function<QDateTime()> clock = [] { return app_clock::now(); };

    // Loads. Each gives false when a request failed on the way or its answer
    // was unreadable (the stored values are then unchanged); a load that a
    // newer one superseded gives true and stores nothing.
    QCoro::Task<bool> fetchAll();
    QCoro::Task<bool> fetchSenders();
    QCoro::Task<bool> fetchTemplates();

    // Writes.
    // POST {"contacts": [...]}; the reply object on 200 or 201 (its `errors`
    // list and `people` count), none otherwise. A reply starts `fetchAll`
    // without waiting for it.
    QCoro::Task<std::optional<json::Object>> importContacts(QList<json::Object> contacts);
    // Contact maps as the import sends them: each value as its text.
    static QList<json::Object> contactBodies(const QList<QVariantMap>& contacts);
    QCoro::Task<bool> saveConfig(qint64 configId, json::Object changes);
    QCoro::Task<bool> addSender(json::Object payload);
    QCoro::Task<bool> editSender(qint64 senderId, json::Object payload);
    QCoro::Task<bool> toggleSenderActive(qint64 senderId, bool active);
    QCoro::Task<bool> deleteSender(qint64 senderId);
    // {"sender_id", "recipients", "subject", "body" with line feeds as "<br>"}.
    QCoro::Task<std::optional<json::Object>> sendWarmup(
        QString body, QStringList recipients, qint64 senderId, QString subject);
    QCoro::Task<std::optional<QList<VendaroV2GeneratedTemplate>>> generateTemplates(json::Object input);
    QCoro::Task<std::optional<json::Object>> aiPreviewTemplate(json::Object input);
    QCoro::Task<bool> createTemplate(
        QString body, QString name, QString subject, json::Object aiBlocks = {}, bool isDefault = false);
    QCoro::Task<bool> saveGeneratedTemplate(VendaroV2GeneratedTemplate candidate);
    // Starts the drafting run now; none at once while one is waiting.
    QCoro::Task<std::optional<json::Object>> runDraft();

    // Reloads what the agent's screens show (`fetchAll`, not awaited).
    void loadAllData();

    // Filters.
    void setLeadsStatus(const QString& status);
    void applyFilter(VendaroDateFilter filter);
    void applyCustom(const QDateTime& start, const QDateTime& end);

    // Date window and figures.
    QString filterLabel() const;
    std::optional<QDateTime> filterStart() const;
    std::optional<QDateTime> filterEnd() const;
    bool inRange(const QDateTime& at) const;
    QList<VendaroV2Email> filteredEmails() const;
    QList<VendaroV2People> filteredPeoples() const;
    QList<VendaroV2Company> filteredCompanies() const;
    int emailsSent() const;
    int emailsOpened() const;
    double openRate() const;
    QString openRatePct() const;
    QString openRateDetail() const;
    int funnelDrafted() const;
    int funnelScheduled() const;
    int contactsEnriched() const;
    int companiesDiscovered() const;

    // Leads view.
    bool isLeadsByCompany() const;
    QList<VendaroV2People> allSearchedPeoples() const;
    QList<VendaroV2Company> allSearchedCompanies() const;
    QList<VendaroV2People> searchedPeoples() const;
    QList<VendaroV2Company> searchedCompanies() const;
    bool leadsHasMore() const;
    bool companiesHasMore() const;
    int totalLeadsCount() const;
    int totalCompaniesCount() const;
    void onLeadsSearchChanged(const QString& text);
    void onLeadsGroupChanged();
    // Back to page 1 and reload; the refresh ends failed (rows kept) when
    // the reload fails.
    QCoro::Task<bool> onLeadsRefresh();
    void onLeadsLoadMore();

    // Pipeline view. Contacts and companies whose mail failed sit in a
    // "failed" bucket of their own, not among the scheduled ones.
    bool isPipelineEmail() const;
    bool isPipelineContact() const;
    bool isPipelineCompany() const;
    QList<VendaroV2Email> allPipelineFiltered() const;
    QList<VendaroV2People> allPipelineContacts() const;
    QList<VendaroV2Company> allPipelineCompanies() const;
    QList<VendaroV2Email> pipelineEmails() const;
    QList<VendaroV2People> pipelineContacts() const;
    QList<VendaroV2Company> pipelineCompanies() const;
    bool pipelineHasMore() const;
    int totalPipelineCount() const;
    static QString companyBucket(const VendaroV2Company& company);
    QString contactBucket(const VendaroV2People& person) const;
    QDateTime contactActiveDate(const VendaroV2People& person) const;
    void onPipelineSearchChanged(const QString& text);
    void changePipelineType(const QString& type);
    void setPipelineStatus(const QString& status);
    QCoro::Task<bool> onPipelineRefresh();
    void onPipelineLoadMore();

    // Matching.
    std::optional<VendaroV2Email> emailForPerson(const VendaroV2People& person) const;
    std::optional<VendaroV2People> personForEmail(const VendaroV2Email& email) const;
    QList<VendaroV2People> peopleForCompany(const VendaroV2Company& company) const;

    // "3 Mar": the day without a leading zero and the English month (and the
    // year, "3 Mar 2026", outside the current one).
    static QString shortDate(const QDateTime& at);

protected:
    void onInit() override;
    void onClose() override;

private:
    // A pull to refresh of a tab's list: the first page again, after
    // everything is fetched anew; `pull` is told how it went.
    QCoro::Task<bool> refreshTab(core::Rx<int>& page, RefreshController& pull);
    // The next page of a tab's list when it has `more`, else "no more" for `pull`.
    static void loadMoreOf(bool more, core::Rx<int>& page, RefreshController& pull);
    QList<VendaroV2People> pipelineContactsMatching() const;
    // A write the server is making (`write`, started by the caller, whose
    // service copy outlives it), then, when it was taken, the list it changed
    // loads again through `reload`; a failed reload is only logged
    // ("sender added, the sender reload failed"). The write's outcome.
    QCoro::Task<bool> reloadAfter(
        QCoro::Task<bool> write, QCoro::Task<bool> (VendaroV2Controller::*reload)(), const char* reloadFailed);

    LoadSlot m_all;
    LoadSlot m_senders;
    LoadSlot m_templates;
};
