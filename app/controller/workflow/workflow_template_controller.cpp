#include "controller/workflow/workflow_template_controller.h"

#include "core/navigator.h"
#include "models/workflow/workflow_json.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QVariantMap>

WorkflowTemplateController::WorkflowTemplateController() = default;
WorkflowTemplateController::~WorkflowTemplateController() = default;

json::Object WorkflowTemplateController::createBody(const WorkflowTemplateModel& t)
{
    json::Object body { { "name", json::fromQString(t.name) }, { "description", json::fromQString(t.description) },
        { "status", "draft" }, { "viewport", t.viewport }, { "nodes", t.nodes }, { "edges", t.edges } };
    return body;
}

void WorkflowTemplateController::onSearch(const QString& text)
{
    searchText = text;
}

void WorkflowTemplateController::onClose()
{
}

QCoro::Task<> WorkflowTemplateController::useTemplate(WorkflowTemplateModel t)
{
    auto guard = lifetime().guard();
    isCreating = true;
    const EndpointReply r = co_await endpoint::create(ApiPath::getWorkflowList(), createBody(t), {});
    if (!guard)
        co_return;
    isCreating = false;
    if (!r.ok()) {
        if (r.refused()) {
            qCDebug(lcApp) << "Use template failed:" << r.status << r.body;
            customSnackBar(QStringLiteral("Failed to create workflow"), ToastType::failed);
        } else {
            qCDebug(lcApp) << "Use template error:" << r.error;
            customSnackBar(QStringLiteral("Something went wrong. Please try again."), ToastType::failed);
        }
        co_return;
    }
    // Only the new workflow's id and name are read of the answer.
    QString id;
    QString name;
    if (const auto body = json::parseObject(r.body)) {
        const json::Reader created = workflow_json::reader(*body);
        id = workflow_json::text(created, "id");
        name = workflow_json::text(created, "name");
    }
    if (id.isEmpty()) {
        // A success without a readable workflow opens nothing.
        qCDebug(lcApp) << "Use template error: the answer names no workflow" << r.body;
        customSnackBar(QStringLiteral("Something went wrong. Please try again."), ToastType::failed);
        co_return;
    }
    customSnackBar(QStringLiteral("Workflow created successfully"), ToastType::success);
    if (openWorkflow)
        openWorkflow(id, name);
    else
        core::Navigator::instance().to(
            QStringLiteral("/workflow-analysis-details"), QVariantMap { { QStringLiteral("workflowId"), id } });
}
