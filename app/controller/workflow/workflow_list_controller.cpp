#include "controller/workflow/workflow_list_controller.h"

#include "core/navigator.h"
#include "service/api_path.h"
#include "service/failure_text.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QVariantMap>

namespace {

const QString kListTryAgain = QStringLiteral("Something went wrong. Please try again.");

} // namespace

WorkflowListController::WorkflowListController()
    : list(RecordList<WorkflowListModel>::Config {})
{
    RecordList<WorkflowListModel>::Config& c = list.config();
    c.paging = Paging::Append;
    c.url = [](int page, int, const QString&) { return pageUrl(page); };
    c.read = [](const QByteArray& body, QString* error) { return WorkflowListModel::readPage(body, kPageSize, error); };
    c.failureText = QStringLiteral("Could not load the workflows");
    list.state.pageSize = kPageSize;
}

WorkflowListController::~WorkflowListController() = default;

QString WorkflowListController::pageUrl(int page)
{
    return query::ListUrl(ApiPath::getWorkflowList())
        .page(page)
        .pageSize(kPageSize)
        .param(QStringLiteral("ordering"), QStringLiteral("-created_on"))
        .toString();
}

QString WorkflowListController::deleteQuestion(const WorkflowListModel& row)
{
    return QStringLiteral("Are you sure you want to delete \"") + row.name
        + QStringLiteral("\"? This action cannot be undone.");
}

void WorkflowListController::onInit()
{
    QCoro::Task<> first = fetchWorkflows();
    Q_UNUSED(first);
}

void WorkflowListController::onClose()
{
    list.cancel();
}

QCoro::Task<> WorkflowListController::fetchWorkflows(bool loadMore)
{
    if (loadMore)
        co_await list.loadMore();
    else
        co_await list.load(1);
}

QCoro::Task<> WorkflowListController::onRefresh()
{
    auto guard = lifetime().guard();
    co_await fetchWorkflows();
    if (!guard)
        co_return;
    refreshController.refreshCompleted(true);
}

QCoro::Task<> WorkflowListController::onLoadMore()
{
    auto guard = lifetime().guard();
    if (!hasMore.peek()) {
        refreshController.loadNoData();
        co_return;
    }
    co_await fetchWorkflows(true);
    if (!guard)
        co_return;
    if (hasMore.peek())
        refreshController.loadComplete();
    else
        refreshController.loadNoData();
}

void WorkflowListController::onSearch(const QString& text)
{
    // The list's own text; the server is not asked (the desktop table
    // narrows the rows it shows by it).
    list.state.searchText = text;
}

void WorkflowListController::setBusy(const QString& id, bool busy)
{
    QList<QString> ids = busyIds.peek();
    if (busy == ids.contains(id))
        return;
    if (busy)
        ids.append(id);
    else
        ids.removeAll(id);
    busyIds.assign(std::move(ids));
}

QCoro::Task<std::optional<EndpointReply>> WorkflowListController::sendForRow(
    QString id, RowRequest send, const char* failed)
{
    auto guard = lifetime().guard();
    setBusy(id, true);
    const EndpointReply r = co_await (m_service.*send)(id);
    if (!guard)
        co_return std::nullopt;
    setBusy(id, false);
    if (!r.ok()) {
        qCDebug(lcApp) << failed << r.status << r.body << r.error;
        customSnackBar(failure_text::orStatusText(r, kListTryAgain), ToastType::failed);
        co_return std::nullopt;
    }
    co_return r;
}

QCoro::Task<bool> WorkflowListController::deleteWorkflow(WorkflowListModel row)
{
    auto guard = lifetime().guard();
    const auto r = co_await sendForRow(row.id, &WorkflowAnalysisService::remove, "Delete failed:");
    if (!guard || !r)
        co_return false;
    QList<WorkflowListModel> rows;
    for (const WorkflowListModel& w : workflows.peek())
        if (w.id != row.id)
            rows.append(w);
    workflows.assign(std::move(rows));
    customSnackBar(QStringLiteral("Workflow deleted successfully"), ToastType::success);
    co_return true;
}

QCoro::Task<bool> WorkflowListController::duplicateWorkflow(WorkflowListModel row)
{
    auto guard = lifetime().guard();
    const auto r = co_await sendForRow(row.id, &WorkflowAnalysisService::duplicate, "Duplicate failed:");
    if (!guard || !r)
        co_return false;
    const auto body = json::parseObject(r->body);
    if (!body) {
        qCDebug(lcApp) << "Duplicate error: the answer is not an object" << r->body;
        customSnackBar(kListTryAgain, ToastType::failed);
        co_return false;
    }
    workflows.insert(0, WorkflowListModel::fromJson(*body));
    customSnackBar(QStringLiteral("Workflow duplicated successfully"), ToastType::success);
    co_return true;
}

QCoro::Task<bool> WorkflowListController::pauseWorkflow(WorkflowListModel row)
{
    auto guard = lifetime().guard();
    const bool resume = row.isPaused();
    const auto r = co_await sendForRow(
        row.id, resume ? &WorkflowAnalysisService::activate : &WorkflowAnalysisService::pause, "Pause failed:");
    if (!guard || !r)
        co_return false;
    QString status = resume ? QStringLiteral("active") : QStringLiteral("paused");
    if (const auto body = json::parseObject(r->body)) {
        const json::Value* s = body->if_contains("status");
        if (s && !s->is_null())
            status = json::displayText(*s);
    }
    QList<WorkflowListModel> rows = workflows.peek();
    for (WorkflowListModel& w : rows)
        if (w.id == row.id) {
            w = w.copyWith(status);
            workflows.assign(std::move(rows));
            break;
        }
    customSnackBar(
        resume ? QStringLiteral("Workflow resumed successfully") : QStringLiteral("Workflow paused successfully"),
        ToastType::success);
    co_return true;
}

void WorkflowListController::onWorkflowTap(const WorkflowListModel& row)
{
    core::Navigator::instance().to(
        QStringLiteral("/workflow-analysis-details"), QVariantMap { { QStringLiteral("workflowId"), row.id } });
}
