#pragma once

// Everything the workflow analysis screens show of one server-run workflow
// (its analytics, definition, lead runs and e-mail logs) and what a user can
// do to it there: save the send window and random delay, pause, activate,
// duplicate and delete. One instance serves the run; each opening reloads
// it for the new workflow id.
//
// Every action and the e-mail logs take the workflow id from the analytics
// (`currentWorkflowId`), so without analytics they do nothing. An answer
// for a workflow other than the one now open is dropped, so full loads that
// overlap (a duplicate, a switch) never mix two workflows; the e-mail logs
// keep only the latest page asked for. Failures are logged and, for
// actions, told in a toast; loads show none.

#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/workflow/workflow_analytics_model.h"
#include "models/workflow/workflow_detail_model.h"
#include "models/workflow/workflow_run_models.h"
#include "service/workflow_analysis_service.h"

#include <QCoroTask>
#include <QVariant>

#include <functional>
#include <optional>

class WorkflowAnalysisController : public core::Controller {
    Q_OBJECT
public:
    WorkflowAnalysisController();
    ~WorkflowAnalysisController() override;

    core::RxList<WorkflowAnalyticsModel> analytics;
    core::Rx<std::optional<WorkflowDetailModel>> workflowDetail;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isStatusUpdating { false };
    core::Rx<bool> isDuplicating { false };
    core::Rx<bool> isDeleting { false };
    core::Rx<QString> workflowStatus;
    core::RxList<WorkflowDetailsLeadModel> leadRuns;
    core::Rx<bool> isLeadRunsLoading { false };
    TextEditingController leadSearchController;
    core::Rx<QString> leadSearchQuery;
    bool fromChat = false;
    // The e-mail logs of the workflow open, one server page at a time (50 a
    // page until the user picks another size, which holds for the run).
    RecordList<WorkflowEmailLogModel> emailLogs;
    core::Rx<bool> isSavingEmailSettings { false };
    // Why the last load of each failed (empty when it did not): the tabs
    // show it with a way to retry and keep what they showed.
    core::Rx<QString> analyticsError;
    core::Rx<QString> leadRunsError;

    // How a delete leaves the page when it was not opened from the chat:
    // the desktop page installs its own (one step back in the page stack);
    // without one the route stack goes back.
    std::function<void()> closeAfterDelete;

    // The `workflow_id` of the analytics; empty without analytics.
    QString currentWorkflowId() const;
    bool isPaused() const { return workflowStatus.peek() == QLatin1String("paused"); }
    // The id of the workflow the last full load was for.
    QString openWorkflowId() const { return m_openId; }

    // Reads `workflowId` and `fromChat` from route arguments and starts the
    // full load; anything else leaves the controller idle.
    void loadFromArguments(const QVariant& arguments);

    QCoro::Task<> refreshData(QString workflowId);
    QCoro::Task<> fetchLeadRuns(QString workflowId);
    // Page `page` of `pageSize` logs; nothing is sent for a workflow that is not the one open.
    QCoro::Task<> fetchEmailLogs(QString workflowId, int page, int pageSize);
    QCoro::Task<> saveEmailSettings(bool sendWindowActive, QString start, QString end, QString timezone,
        std::optional<qint64> delayMin, std::optional<qint64> delayMax);
    QCoro::Task<> pauseWorkflow();
    QCoro::Task<> activateWorkflow();
    QCoro::Task<> duplicateWorkflow();
    QCoro::Task<> deleteWorkflow();

    // The body of the send-window save: the six send-window and delay keys
    // alone (times and zone trimmed, absent delays null), so nodes and the
    // viewport are never sent back with what the reader filled in.
    static json::Object emailSettingsBody(bool sendWindowActive, const QString& start, const QString& end,
        const QString& timezone, std::optional<qint64> delayMin, std::optional<qint64> delayMax);
    // `count` read leniently: an integer, a numeric text, else 0.
    static int lenientCount(const json::Object& body);
    // The runs of an answer, entry by entry (a bad entry is skipped and
    // logged); none when the body is no object or `results` no list.
    static std::optional<QList<WorkflowDetailsLeadModel>> parseRuns(const QByteArray& body);
    // A page of e-mail logs: entries that are no object are left out, `count` read leniently.
    static std::optional<PagedResponse<WorkflowEmailLogModel>> readEmailLogs(const QByteArray& body, QString* error);

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> fetchAll(QString workflowId);
    QCoro::Task<> fetchAnalytics(QString workflowId);
    QCoro::Task<> fetchDetail(QString workflowId);
    bool isOpen(const QString& workflowId) const { return workflowId == m_openId; }
    // Pauses or activates the open workflow through `send`; on success the
    // held status reads `status`, and a toast tells the outcome.
    struct StatusChange {
        QString status;
        QString done;
        QString refused;
        const char* logLabel;
    };
    QCoro::Task<> changeStatus(
        QCoro::Task<EndpointReply> (WorkflowAnalysisService::*send)(QString) const, StatusChange change);

    WorkflowAnalysisService m_service;
    QString m_openId;
    int m_loadSerial = 0;
    int m_runsSerial = 0;
};
