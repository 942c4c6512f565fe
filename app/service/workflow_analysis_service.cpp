/*
 * Wraps each workflow call as one request followed by endpoint::judge with that call's own success
 * codes. Loads also pass a text for their failure, while the changing calls pass an empty one.
 * Nothing is kept between calls.
 */
#include "service/workflow_analysis_service.h"

#include "service/api_path.h"
#include "service/api_service.h"

QCoro::Task<EndpointReply> WorkflowAnalysisService::analytics(QString workflowId) const
{
    // The temporary ApiService lives until the end of the full expression, which includes the
    // co_await, so it outlasts the suspension. Splitting the line so that a task outlives it would
    // break that.
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::getWorkflowAnalytics(workflowId), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Could not load the analytics."));
}

QCoro::Task<EndpointReply> WorkflowAnalysisService::detail(QString workflowId) const
{
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::getWorkflowDetail(workflowId), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Could not load the workflow."));
}

QCoro::Task<EndpointReply> WorkflowAnalysisService::runs(QString workflowId) const
{
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::getWorkflowRuns(workflowId), true);
    co_return endpoint::judge(r, { 200 }, QStringLiteral("Could not load the lead runs."));
}

QCoro::Task<EndpointReply> WorkflowAnalysisService::patchDetail(QString workflowId, json::Object body) const
{
    // Shares its address with detail() and remove(); the verb alone tells them apart.
    const ApiResponse r = co_await ApiService().patchRequest(std::move(body), ApiPath::getWorkflowDetail(workflowId));
    co_return endpoint::judge(r, { 200, 204 }, {});
}

QCoro::Task<EndpointReply> WorkflowAnalysisService::pause(QString workflowId) const
{
    // The id in the path says everything, so the body is an empty object.
    const ApiResponse r = co_await ApiService().postRequest(json::Object {}, ApiPath::pauseWorkflow(workflowId), true);
    co_return endpoint::judge(r, { 200, 204 }, {});
}

QCoro::Task<EndpointReply> WorkflowAnalysisService::activate(QString workflowId) const
{
    const ApiResponse r
        = co_await ApiService().postRequest(json::Object {}, ApiPath::activateWorkflow(workflowId), true);
    co_return endpoint::judge(r, { 200, 204 }, {});
}

QCoro::Task<EndpointReply> WorkflowAnalysisService::duplicate(QString workflowId) const
{
    const ApiResponse r
        = co_await ApiService().postRequest(json::Object {}, ApiPath::duplicateWorkflow(workflowId), true);
    // 204 is not in this set, unlike for pause and activate.
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<EndpointReply> WorkflowAnalysisService::remove(QString workflowId) const
{
    const ApiResponse r = co_await ApiService().deleteRequest(ApiPath::getWorkflowDetail(workflowId));
    co_return endpoint::judge(r, { 200, 202, 204 }, {});
}
