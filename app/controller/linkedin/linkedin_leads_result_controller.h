#pragma once

// One LinkedIn lead search run on the server for one agent: the job is
// created on the main API, started on the AI service, then its progress is
// asked every 1,500 ms (one request at a time; a tick while one waits is
// dropped) until it completes or fails. The found leads may be added to the
// agent's pipeline one by one or in bulk, or discarded from the list (only
// here: the server is not told). A runner serves one search; it touches
// nothing once it is closed or replaced.

#include "core/controller.h"
#include "core/observable.h"
#include "models/linkedin/linkedin_job_model.h"
#include "models/linkedin/linkedin_leads_model.h"

#include <QCoroTask>
#include <QTimer>
#include <QVariantMap>

#include <chrono>
#include <optional>

class LinkedinLeadsResultController : public core::Controller {
    Q_OBJECT
public:
    // The search fields, read once from the search arguments.
    struct Search {
        QString keyword;
        QString url;
        qint64 agent = 0;
        QString unipileAccountId;
        bool autoPipeline = false;
        QString company;
        QString industry;
        QString jobTitle;
        QString location;
        qint64 maxResults = 10;
        QString networkDistance = QStringLiteral("1st");
        QString sourceType;

        static Search fromArgs(const QVariantMap& args);
        // The create request's body, in the server's key order.
        json::Object createBody() const;
    };
    static constexpr std::chrono::milliseconds kPollInterval { 1500 };
    // The people-search page of a keyword on the LinkedIn web domain.
    static QString peopleSearchUrl(const QString& keyword);
    // The leads of an answer with each person once, in their order.
    static QList<LinkedinLeadModel> distinctPeople(QList<LinkedinLeadModel> found);

    explicit LinkedinLeadsResultController(std::optional<QVariantMap> initialArgs = std::nullopt);
    ~LinkedinLeadsResultController() override;

    core::Rx<bool> isLoading { false };
    core::RxList<LinkedinLeadModel> leads;
    core::Rx<QList<qint64>> addingIds;
    core::Rx<QList<qint64>> addedIds;
    core::Rx<QList<qint64>> selectedIds;
    core::Rx<std::optional<LinkedinJobModel>> job;
    core::Rx<QString> jobStatus;
    core::Rx<int> progressPercent { 0 };
    // How many times the leads were replaced (a view keys its cards by it).
    core::Rx<int> resultsVersion { 0 };

    const Search& search() const { return m_search; }
    QCoro::Task<> searchLeads();
    QCoro::Task<> addLead(qint64 id);
    void discardLead(const LinkedinLeadModel& lead);
    bool isSelected(qint64 id) const;
    void toggleSelect(qint64 id);
    bool allSelected() const;
    void toggleSelectAll();
    void clearSelection();
    QCoro::Task<> addSelected();
    void discardSelected();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> triggerJob(qint64 id);
    void startPolling(qint64 id);
    void stopPolling();
    QCoro::Task<> fetchProgress(qint64 id);

    std::optional<QVariantMap> m_initialArgs;
    Search m_search;
    QTimer m_poll;
    bool m_isFetchingProgress = false;
    bool m_closed = false;
};
