/*
 * Sends changes to single task fields and mirrors them in the owner's rows. The assignee, tag and
 * notes methods build a change object for updateTaskInline. It sends a task found in the rows
 * whole and puts the server's reply in its place; for another task it sends only the changes and
 * applies those locally. The quick update sends one status or priority and then refreshes, unless
 * told not to. Reasons of failed sends go to the owner's `failureText`.
 */
#include "controller/task/task_edits.h"

#include "controller/task_controller.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <algorithm>

TaskEdits::TaskEdits(TaskController& owner)
    : m_owner(owner)
{
}

// Builds the full body that an update of a held task sends: an unset due date or assignee goes as
// null, while an unset parent is left out.
json::Object TaskEdits::wholeTaskBody(const Task& task, const json::Object& changes)
{
    json::Object body { { "title", json::fromQString(task.title) }, { "associate_with", task.associateWith.toJson() },
        { "due_date", task.dueDate ? json::fromQString(*task.dueDate) : json::Value(nullptr) },
        { "task_type", json::fromQString(task.taskType) }, { "priority", json::fromQString(task.priority) },
        { "status", json::fromQString(task.status) },
        { "assigned_to", task.assignedTo ? json::Value(*task.assignedTo) : json::Value(nullptr) },
        { "reminder", json::fromQString(task.reminder) }, { "notes", json::fromQString(task.notes) },
        { "time_estimate", "" } };
    json::Array tagIds;
    // A tag without an integer `id` is skipped, as the body carries ids only.
    for (const json::Object& tag : task.tags)
        if (const json::Value* id = tag.if_contains("id"); id && id->is_int64())
            tagIds.push_back(id->as_int64());
    body["tags"] = std::move(tagIds);
    // The frequency is blanked for a task that does not repeat, whatever value it still holds.
    json::Object repeat { { "is_repeat", task.repeat.isRepeat },
        { "repeat_frequency", json::fromQString(task.repeat.isRepeat ? task.repeat.repeatFrequency : QString()) },
        { "no_of_times", task.repeat.noOfTimes }, { "ends_on", json::fromQString(task.repeat.endsOn) } };
    body["repeat"] = std::move(repeat);
    if (task.parentId)
        body["parent"] = *task.parentId;
    // Laid on last so that a change wins over the task's old value. Keys the body does not have
    // yet, such as `assigned_to_detail`, are added.
    for (const auto& change : changes)
        body[change.key()] = change.value();
    return body;
}

// True means the caller must stop. Without an answer the toast shows a general text, while
// `failureText` still holds the reply's own reason.
bool TaskEdits::updateRefused(const EndpointReply& r)
{
    if (r.ok())
        return false;
    m_owner.failureText = r.error;
    customSnackBar(r.unanswered() ? QStringLiteral("Failed to update task") : r.error, ToastType::failed);
    return true;
}

QCoro::Task<bool> TaskEdits::updateTaskInline(qint64 id, json::Object changes, QString successText)
{
    auto alive = m_owner.lifetime().guard();
    // `list` and `it` point into the live rows, which may change during an await; they are used
    // only before the update is sent.
    const auto& list = m_owner.list.tasks.state.rows.peek();
    const auto it = std::find_if(list.begin(), list.end(), [id](const Task& t) { return t.id == id; });
    if (it == list.end()) {
        const bool patched = co_await patchTaskField(id, std::move(changes), successText);
        co_return patched;
    }
    m_owner.failureText = QString();
    json::Object body = wholeTaskBody(*it, changes);
    qCDebug(lcApp) << "updateTaskInline: PUT task" << id;
    const EndpointReply r = co_await m_service.update(id, std::move(body));
    if (!alive)
        co_return false;
    if (updateRefused(r))
        co_return false;
    // A reply that cannot be read as a task leaves the row as it was; the update still counts as
    // done.
    if (const auto o = json::parseObject(r.body)) {
        if (auto updated = Task::fromJson(*o)) {
            const Task fresh = *updated;
            m_owner.list.replaceLocally(id, [&fresh](const Task&) { return fresh; });
        }
    }
    customSnackBar(successText, ToastType::success);
    co_return true;
}

QCoro::Task<bool> TaskEdits::patchTaskField(qint64 id, json::Object changes, QString successText)
{
    auto alive = m_owner.lifetime().guard();
    m_owner.failureText = QString();
    qCDebug(lcApp) << "patchTaskField: PATCH task" << id;
    // The request takes `changes` by move, so a copy is kept for updating the row after the
    // answer.
    const json::Object sent = changes;
    const EndpointReply r = co_await m_service.updateDropdown(id, std::move(changes));
    if (!alive)
        co_return false;
    if (updateRefused(r))
        co_return false;
    m_owner.list.replaceLocally(id, [this, &sent](const Task& t) { return applyChanges(t, sent); });
    customSnackBar(successText, ToastType::success);
    co_return true;
}

QCoro::Task<bool> TaskEdits::updateTaskAssignee(qint64 id, qint64 userId, QString name, std::optional<QString> email)
{
    json::Object changes;
    changes["assigned_to"] = userId;
    // Lets applyChanges fill in the assignee's details from what the caller knows, without another
    // request. An empty email is left out.
    json::Object detail;
    detail["id"] = userId;
    detail["name"] = json::fromQString(name);
    if (email && !email->isEmpty())
        detail["email"] = json::fromQString(*email);
    changes["assigned_to_detail"] = std::move(detail);
    const bool ok = co_await updateTaskInline(id, std::move(changes), QStringLiteral("Assignee updated"));
    co_return ok;
}

QCoro::Task<bool> TaskEdits::updateTaskTags(qint64 id, QList<qint64> tagIds)
{
    json::Array ids;
    for (qint64 t : tagIds)
        ids.push_back(t);
    json::Object changes;
    changes["tags"] = std::move(ids);
    const bool ok = co_await updateTaskInline(id, std::move(changes), QStringLiteral("Tags updated"));
    co_return ok;
}

QCoro::Task<bool> TaskEdits::updateTaskNotes(qint64 id, QString notes)
{
    json::Object changes;
    changes["notes"] = json::fromQString(notes);
    const bool ok = co_await updateTaskInline(id, std::move(changes), QStringLiteral("Notes updated"));
    co_return ok;
}

QCoro::Task<bool> TaskEdits::quickUpdateTask(
    qint64 id, std::optional<QString> status, std::optional<QString> priority, bool skipRefresh)
{
    auto alive = m_owner.lifetime().guard();
    m_owner.failureText = QString();
    json::Object changes;
    // Priority wins when both are given, and only one field is sent. The text is turned into the
    // server's form: "In Progress" becomes "in_progress". With neither given, nothing is sent.
    if (priority)
        changes["priority"] = json::fromQString(priority->toLower().replace(u' ', u'_'));
    else if (status)
        changes["status"] = json::fromQString(status->toLower().replace(u' ', u'_'));
    else
        co_return false;
    const EndpointReply r = co_await m_service.updateDropdown(id, std::move(changes));
    if (!alive)
        co_return false;
    // No toast here, unlike updateRefused: the caller has the false result and `failureText`.
    if (!r.ok()) {
        m_owner.failureText = r.error;
        co_return false;
    }
    // With the refresh skipped the rows stay as they are; applyQuickFieldLocally can change the
    // one row instead.
    if (!skipRefresh)
        co_await m_owner.refreshTasks();
    co_return true;
}

void TaskEdits::applyQuickFieldLocally(qint64 id, std::optional<QString> status, std::optional<QString> priority)
{
    m_owner.list.replaceLocally(id, [&](const Task& t) {
        Task::Changes c;
        c.status = status;
        c.priority = priority;
        return t.copyWith(c);
    });
}

Task TaskEdits::applyChanges(const Task& task, const json::Object& changes) const
{
    // Each value is taken only in its expected JSON type; one of another type sets nothing in `c`.
    Task::Changes c;
    if (const json::Value* v = changes.if_contains("status"); v && v->is_string())
        c.status = json::toQString(v->as_string());
    if (const json::Value* v = changes.if_contains("priority"); v && v->is_string())
        c.priority = json::toQString(v->as_string());
    if (const json::Value* v = changes.if_contains("assigned_to"); v && v->is_int64())
        c.assignedTo = v->as_int64();
    if (const json::Value* v = changes.if_contains("assigned_to_detail"); v && v->is_object())
        c.assignedToDetail = AssignedToDetail::fromJson(v->as_object());
    if (const json::Value* v = changes.if_contains("notes"); v && v->is_string())
        c.notes = json::toQString(v->as_string());
    if (const json::Value* v = changes.if_contains("tags"); v && v->is_array()) {
        QList<qint64> ids;
        for (const json::Value& e : v->as_array())
            if (e.is_int64())
                ids.append(e.as_int64());
        // The change carries bare ids, while a task holds tag objects, so the owner's options
        // supply them.
        c.tags = m_owner.options.tagMapsFromIds(ids);
    }
    // A null passes none of the type tests above and so never reaches `c`; it has to be applied to
    // the finished copy.
    Task out = task.copyWith(c);
    // A cleared assignee or notes is cleared here too, as on the server.
    if (const json::Value* v = changes.if_contains("assigned_to"); v && v->is_null()) {
        out.assignedTo.reset();
        out.assignedToDetail.reset();
    }
    if (const json::Value* v = changes.if_contains("notes"); v && v->is_null())
        out.notes.clear();
    return out;
}
