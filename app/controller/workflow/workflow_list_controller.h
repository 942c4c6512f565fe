#pragma once

// The user's server-run workflows, newest first (20 a page, pages added as
// they load), and what a row offers: pause or resume, duplicate, delete.
// The rows change in place after an action; only a first-page load brings
// the server's order back. A load shows no toast; an action tells its
// outcome in one, and a refusal leaves the rows as they were.

#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "models/workflow/workflow_list_model.h"
#include "service/workflow_analysis_service.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class WorkflowListController : public core::Controller {
    Q_OBJECT
public:
    WorkflowListController();
    ~WorkflowListController() override;

    static constexpr int kPageSize = core::kPageSize;
    // The address of page `page`: page, page_size and ordering, in that order.
    static QString pageUrl(int page);
    // "Are you sure you want to delete "<name>"? This action cannot be undone."
    static QString deleteQuestion(const WorkflowListModel& row);

    RecordList<WorkflowListModel> list;
    core::RxList<WorkflowListModel>& workflows = list.state.rows;
    core::Rx<bool>& isLoading = list.state.isLoading;
    core::Rx<bool>& hasMore = list.state.hasMore;
    RefreshController refreshController;
    TextEditingController searchController;
    // The ids with an action on its way (their buttons wait).
    core::RxList<QString> busyIds;

    // Page 1 (replacing the rows) or, with `loadMore`, the next page.
    QCoro::Task<> fetchWorkflows(bool loadMore = false);
    QCoro::Task<> onRefresh();
    QCoro::Task<> onLoadMore();
    void onSearch(const QString& text);

    // The server's delete (the page has asked first); true when removed.
    QCoro::Task<bool> deleteWorkflow(WorkflowListModel row);
    QCoro::Task<bool> duplicateWorkflow(WorkflowListModel row);
    // Pauses, or resumes a row whose status is "paused" in any case.
    QCoro::Task<bool> pauseWorkflow(WorkflowListModel row);
    // Opens the compact analysis route of the row.
    void onWorkflowTap(const WorkflowListModel& row);

    bool isBusy(const QString& id) const { return busyIds.peek().contains(id); }

protected:
    void onInit() override;
    void onClose() override;

private:
    void setBusy(const QString& id, bool busy);
    // Row `id` busy while the service's `send` for it runs; a failure is
    // logged after `failed` and told ("try again"). The answer when it
    // succeeded; none when it failed or this controller went meanwhile.
    using RowRequest = QCoro::Task<EndpointReply> (WorkflowAnalysisService::*)(QString) const;
    QCoro::Task<std::optional<EndpointReply>> sendForRow(QString id, RowRequest send, const char* failed);

    WorkflowAnalysisService m_service;
};
