#pragma once

// The task endpoints: the list, the three option lists, the task tags, the
// assignable users and the writes of one task. Every call answers with its
// verdict: a write succeeds on 200 or 201, a delete on 200 or 204, a read on
// 200. A refused write says why in the task screens' words: the body's
// `message`, else its `detail`, else "Operation failed" (the program's
// words for a body that is no JSON object and for the states every page
// words alike: `failure_text`). Ids that cannot name a record are never
// put into a path.

#include "common_model/dropdown_option_model.h"
#include "models/task/task_assignee.h"
#include "service/endpoint.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QCoroTask>

class TaskService {
public:
    // A GET of any task-feature address (a list page, the record pages the
    // form links to), judged 200.
    QCoro::Task<EndpointReply> get(QString url) const;
    // POST /tasks/.
    QCoro::Task<EndpointReply> create(boost::json::object body) const;
    // PUT /tasks/{id}/ with the whole task.
    QCoro::Task<EndpointReply> update(qint64 id, boost::json::object body) const;
    // PATCH /tasks/{id}/ with the changed fields only.
    QCoro::Task<EndpointReply> updateDropdown(qint64 id, boost::json::object body) const;
    // DELETE /tasks/{id}/. A refusal of rights tells the server's line
    // ("You do not have permission ..."); others "Operation failed".
    QCoro::Task<EndpointReply> remove(qint64 id) const;

    // One option list (/tasks/task_type/, /tasks/priority/, /tasks/status/):
    // the visible options in their order.
    QCoro::Task<Result<QList<DropdownOptionModel>>> options(QString url) const;
    // Every task tag (`id`, `tag_name`): a bare list of objects.
    QCoro::Task<Result<QList<json::Object>>> tags() const;
    // The first page of the users a task can be assigned to, as sent (the
    // signed-in user among them or not); "Failed to load assignees" when
    // they cannot be read.
    QCoro::Task<Result<QList<TaskAssignee>>> assignableUsers() const;

    static QString taskTagsUrl();
};
