#pragma once

// The calls of the workflow analysis: a workflow's analytics, definition,
// lead runs and e-mail logs, the PATCH of its definition, and pause,
// activate, duplicate and delete. Each judges its own success codes:
// loads 200; the PATCH, pause and activate 200 or 204; duplicate 200 or
// 201; delete 200, 202 or 204. Ids reach the path only through PathArg.

#include "service/endpoint.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>

class WorkflowAnalysisService {
public:
    QCoro::Task<EndpointReply> analytics(QString workflowId) const;
    QCoro::Task<EndpointReply> detail(QString workflowId) const;
    QCoro::Task<EndpointReply> runs(QString workflowId) const;
    QCoro::Task<EndpointReply> patchDetail(QString workflowId, json::Object body) const;
    QCoro::Task<EndpointReply> pause(QString workflowId) const;
    QCoro::Task<EndpointReply> activate(QString workflowId) const;
    QCoro::Task<EndpointReply> duplicate(QString workflowId) const;
    QCoro::Task<EndpointReply> remove(QString workflowId) const;
};
