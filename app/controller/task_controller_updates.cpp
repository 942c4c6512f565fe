// In-place changes of one task (whole-task PUT, or a PATCH for a subtask the
// list holds only under its parent), the quick status and priority change,
// the local replacement, selection, deletion and the inline composers.

#include "controller/task_controller.h"

#include "controller/list/bulk_action.h"
#include "service/endpoint.h"

#include "utils/log.h"
#include "utils/toast.h"

#include <algorithm>

// Searches top-level tasks and their direct subtasks, no deeper, and returns a copy, so changing
// the result does not alter the list.
std::optional<Task> TaskController::findTask(qint64 id) const
{
    for (const Task& t : taskList.peek()) {
        if (t.id == id)
            return t;
        for (const Task& s : t.subtasks)
            if (s.id == id)
                return s;
    }
    return std::nullopt;
}

// A PUT carries the whole task, so the current values are written first and the changes laid over
// them. With changes of {"status": "completed"}, the title, tags and the rest go back as they
// were.
json::Object TaskController::wholeTaskBody(const Task& task, const json::Object& changes)
{
    json::Object body;
    body["title"] = json::fromQString(task.title);
    body["associate_with"] = task.associateWith.toJson();
    // The stored text is sent back as it came, without parsing, so an unrelated change cannot
    // shift the due date.
    body["due_date"] = task.dueDate ? json::fromQString(*task.dueDate) : json::Value(nullptr);
    body["task_type"] = json::fromQString(task.taskType);
    body["priority"] = json::fromQString(task.priority);
    body["status"] = json::fromQString(task.status);
    body["assigned_to"] = task.assignedTo ? json::Value(*task.assignedTo) : json::Value(nullptr);
    body["reminder"] = json::fromQString(task.reminder);
    body["notes"] = json::fromQString(task.notes);
    body["time_estimate"] = "";
    json::Array tagIds;
    // The body carries tag ids only; a tag record without an integer id has nothing to send and is
    // left out.
    for (const json::Object& tag : task.tags)
        if (const json::Value* id = tag.if_contains("id"); id && id->is_int64())
            tagIds.push_back(id->as_int64());
    body["tags"] = std::move(tagIds);
    json::Object repeat;
    repeat["is_repeat"] = task.repeat.isRepeat;
    repeat["repeat_frequency"] = json::fromQString(task.repeat.isRepeat ? task.repeat.repeatFrequency : QString());
    repeat["no_of_times"] = task.repeat.noOfTimes;
    repeat["ends_on"] = json::fromQString(task.repeat.endsOn);
    body["repeat"] = std::move(repeat);
    if (task.parentId)
        body["parent"] = *task.parentId;
    // Must come last to win over the task's own values. Keys that the base lacks, such as
    // assigned_to_detail, are added in the same way.
    for (const auto& change : changes)
        body[change.key()] = change.value();
    return body;
}

// Shared check after a PUT or PATCH. True means the change did not go through and the user has
// already been told, so callers simply stop. After a transport error the toast stays general while
// failureText keeps the actual reason.
bool TaskController::updateRefused(const ApiResponse& r)
{
    if (r.hasTransportError()) {
        failureText = r.transportError;
        customSnackBar(QStringLiteral("Failed to update task"), ToastType::failed);
        return true;
    }
    if (!endpoint::judge(r, { 200, 201 }, {}).ok()) {
        // Has to run before the toast, which shows the failureText set here.
        setResponseFailure(r);
        customSnackBar(failureText.peek(), ToastType::failed);
        return true;
    }
    return false;
}

// A top-level task is sent whole by PUT. An id not found at the top level, such as a subtask's,
// goes to patchTaskField, which sends just the changed fields.
QCoro::Task<bool> TaskController::updateTaskInline(qint64 id, json::Object changes, QString successText)
{
    auto alive = lifetime().guard();
    const auto& list = taskList.peek();
    const auto it = std::find_if(list.begin(), list.end(), [id](const Task& t) { return t.id == id; });
    if (it == list.end()) {
        const bool patched = co_await patchTaskField(id, std::move(changes), successText);
        co_return patched;
    }
    failureText = QString();
    // The body is built before the wait, because the iterator into the list may no longer be valid
    // once other code has run.
    json::Object body = wholeTaskBody(*it, changes);
    qCDebug(lcApp) << "updateTaskInline: PUT task" << id;
    const ApiResponse r = co_await m_service.update(id, std::move(body));
    if (!alive)
        co_return false;
    if (updateRefused(r))
        co_return false;
    // The server's version replaces the local task. If the reply cannot be read as a task, the
    // local copy stays as it was, but the update still counts as done.
    if (const auto o = json::parseObject(r.body)) {
        if (auto updated = Task::fromJson(*o)) {
            const Task fresh = *updated;
            applyTaskUpdateLocally(id, [&fresh](const Task&) { return fresh; });
        }
    }
    customSnackBar(successText, ToastType::success);
    co_return true;
}

// Sends the changed fields alone and, once they are accepted, repeats them on the local copy; the
// body of the reply is not read.
QCoro::Task<bool> TaskController::patchTaskField(qint64 id, json::Object changes, QString successText)
{
    auto alive = lifetime().guard();
    failureText = QString();
    qCDebug(lcApp) << "patchTaskField: PATCH task" << id;
    // The request takes over the changes by move, so a copy is kept for applyChanges to work from
    // afterwards.
    const json::Object sent = changes;
    const ApiResponse r = co_await m_service.updateDropdown(id, std::move(changes));
    if (!alive)
        co_return false;
    if (updateRefused(r))
        co_return false;
    applyTaskUpdateLocally(id, [this, &sent](const Task& t) { return applyChanges(t, sent); });
    customSnackBar(successText, ToastType::success);
    co_return true;
}

// Sends the detail along with the id so that applyChanges can show the new name at once when the
// task is a subtask. The email is added only when it is not empty.
QCoro::Task<bool> TaskController::updateTaskAssignee(
    qint64 id, qint64 userId, QString name, std::optional<QString> email)
{
    json::Object changes;
    changes["assigned_to"] = userId;
    json::Object detail;
    detail["id"] = userId;
    detail["name"] = json::fromQString(name);
    if (email && !email->isEmpty())
        detail["email"] = json::fromQString(*email);
    changes["assigned_to_detail"] = std::move(detail);
    const bool ok = co_await updateTaskInline(id, std::move(changes), QStringLiteral("Assignee updated"));
    co_return ok;
}

// The given ids replace the task's tags as a whole: they override the list wholeTaskBody writes,
// and an empty list sends an empty array.
QCoro::Task<bool> TaskController::updateTaskTags(qint64 id, QList<qint64> tagIds)
{
    json::Array ids;
    for (qint64 t : tagIds)
        ids.push_back(t);
    json::Object changes;
    changes["tags"] = std::move(ids);
    const bool ok = co_await updateTaskInline(id, std::move(changes), QStringLiteral("Tags updated"));
    co_return ok;
}

QCoro::Task<bool> TaskController::updateTaskNotes(qint64 id, QString notes)
{
    json::Object changes;
    changes["notes"] = json::fromQString(notes);
    const bool ok = co_await updateTaskInline(id, std::move(changes), QStringLiteral("Notes updated"));
    co_return ok;
}

// Changes one field by PATCH and shows no toast; on failure the reason is left in failureText. The
// list is reloaded afterwards unless skipRefresh is set.
QCoro::Task<bool> TaskController::quickUpdateTask(
    qint64 id, std::optional<QString> status, std::optional<QString> priority, bool skipRefresh)
{
    auto alive = lifetime().guard();
    failureText = QString();
    json::Object changes;
    // One field per call: when both are given, the priority is sent and the status ignored. With
    // neither, it returns false without a request. "In Progress" is sent as "in_progress".
    if (priority)
        changes["priority"] = json::fromQString(priority->toLower().replace(u' ', u'_'));
    else if (status)
        changes["status"] = json::fromQString(status->toLower().replace(u' ', u'_'));
    else
        co_return false;
    const ApiResponse r = co_await m_service.updateDropdown(id, std::move(changes));
    if (!alive)
        co_return false;
    if (r.hasTransportError()) {
        failureText = r.transportError;
        co_return false;
    }
    if (!endpoint::judge(r, { 200, 201 }, {}).ok()) {
        setResponseFailure(r);
        co_return false;
    }
    if (!skipRefresh)
        co_await refreshTasks();
    co_return true;
}

// Changes the local list without any request, so it can go with quickUpdateTask when that is told
// to skip the reload.
void TaskController::applyQuickFieldLocally(qint64 id, std::optional<QString> status, std::optional<QString> priority)
{
    applyTaskUpdateLocally(id, [&](const Task& t) {
        Task::Changes c;
        c.status = status;
        c.priority = priority;
        return t.copyWith(c);
    });
}

// Repeats accepted changes on a local copy of the task. Only status, priority, assignee, notes and
// tags are understood; other keys have no effect here, and a value of the wrong type is skipped.
Task TaskController::applyChanges(const Task& task, const json::Object& changes) const
{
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
        // The request names tags by id, while the task holds whole tag records, so the ids are
        // turned back into records.
        c.tags = tagMapsFromIds(ids);
    }
    Task out = task.copyWith(c);
    // A cleared assignee or notes is cleared here too, as on the server.
    if (const json::Value* v = changes.if_contains("assigned_to"); v && v->is_null()) {
        // The id and its detail are dropped together, so no name remains for an assignee who is
        // gone.
        out.assignedTo.reset();
        out.assignedToDetail.reset();
    }
    if (const json::Value* v = changes.if_contains("notes"); v && v->is_null())
        out.notes.clear();
    return out;
}

// Gives one record per id, in the given order, taken from the full tag list first and then from
// the suggestions.
QList<json::Object> TaskController::tagMapsFromIds(const QList<qint64>& ids) const
{
    QList<json::Object> out;
    for (qint64 id : ids) {
        std::optional<json::Object> found;
        for (const QList<json::Object>* list : { &allTaskTags.peek(), &tagSuggestions.peek() }) {
            for (const json::Object& tag : *list)
                if (const json::Value* v = tag.if_contains("id"); v && v->is_int64() && v->as_int64() == id) {
                    found = tag;
                    break;
                }
            if (found)
                break;
        }
        // An unknown id gets a record with a blank name. Dropping it would lose the tag locally,
        // and wholeTaskBody would then leave it out of the next PUT.
        if (!found) {
            json::Object blank;
            blank["id"] = id;
            blank["tag_name"] = "";
            found = std::move(blank);
        }
        out.append(std::move(*found));
    }
    return out;
}

// Replaces one task with the transform's result and raises taskRevision. Top-level tasks are
// searched first, then direct subtasks; an id found in neither leaves the list and the revision as
// they were.
void TaskController::applyTaskUpdateLocally(qint64 id, const std::function<Task(const Task&)>& transform)
{
    const QList<Task>& list = taskList.peek();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).id == id) {
            taskList.replace(i, transform(list.at(i)));
            taskRevision = taskRevision.peek() + 1;
            qCDebug(lcApp) << "applyLocal: top-level" << id << ", rev=" << taskRevision.peek();
            return;
        }
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Task& parent = list.at(i);
        for (qsizetype j = 0; j < parent.subtasks.size(); ++j)
            if (parent.subtasks.at(j).id == id) {
                // A subtask lives inside its parent, so the subtask list is copied, changed, and
                // put back by replacing the whole parent.
                QList<Task> subs = parent.subtasks;
                subs[j] = transform(subs.at(j));
                Task::Changes c;
                c.subtasks = subs;
                // Read before the replacement, because parent refers to the very list element that
                // is about to be exchanged.
                const qint64 parentId = parent.id;
                taskList.replace(i, parent.copyWith(c));
                taskRevision = taskRevision.peek() + 1;
                qCDebug(lcApp) << "applyLocal: nested" << id << "under" << parentId << ", rev=" << taskRevision.peek();
                return;
            }
    }
    qCDebug(lcApp) << "applyLocal: NOT FOUND" << id << "(subtask lookup failed)";
}

// --- selection and deletion ---

void TaskController::toggleSelectionMode()
{
    selectionModeOn = !selectionModeOn.peek();
    // Leaving selection mode drops the selection, so no hidden ids remain for deleteSelectedTasks
    // to act on.
    if (!selectionModeOn.peek())
        selectedIds.clear();
}

void TaskController::clearTaskSelection()
{
    selectionModeOn = false;
    selectedIds.clear();
}

void TaskController::toggleTaskSelection(qint64 id)
{
    selectedIds.toggle(id);
}

// Nothing is removed from the local list here; the task disappears through the reload once the
// server has accepted the deletion. On failure the list is not reloaded.
QCoro::Task<bool> TaskController::deleteTask(qint64 id)
{
    auto alive = lifetime().guard();
    failureText = QString();
    qCDebug(lcApp) << "deleteTask" << id;
    const ApiResponse r = co_await m_service.remove(id);
    if (!alive)
        co_return false;
    if (r.hasTransportError()) {
        failureText = r.transportError;
        co_return false;
    }
    if (const EndpointReply reply = endpoint::judge(r, { 200, 204 }, {}); !reply.ok()) {
        // A refusal of rights says why ("You do not have permission ..."),
        // when the server said it in a line; other failures keep the fixed text.
        const QString fixed = QStringLiteral("Operation failed");
        failureText = reply.forbidden() ? r.toastText(fixed) : fixed;
        co_return false;
    }
    co_await refreshTasks();
    co_return true;
}

// Returns true only when every selected task was deleted. If 3 of 5 go through, those 3 leave the
// selection, the list is reloaded, the other 2 stay selected for another try, and the result is
// false.
QCoro::Task<bool> TaskController::deleteSelectedTasks()
{
    if (selectedIds.peek().isEmpty())
        co_return false;
    auto alive = lifetime().guard();
    failureText = QString();
    const BulkOutcome outcome = co_await bulk::run(
        selectedIds.peek(),
        [](qint64 id) -> QCoro::Task<EndpointReply> {
            // Each deletion uses a service of its own and captures nothing, so it does not reach
            // into a controller that may be destroyed while requests are running.
            const TaskService service;
            const ApiResponse r = co_await service.remove(id);
            co_return endpoint::judge(r, { 200, 204 }, QStringLiteral("Failed to delete task"));
        },
        alive);
    if (!alive)
        co_return false;
    if (outcome.allDone()) {
        clearTaskSelection();
        co_await refreshTasks();
        co_return true;
    }
    // What the server removed leaves the selection and the view; the rest stays selected.
    selectedIds.removeIf([&outcome](qint64 id) { return outcome.done.contains(id); });
    static const BulkTexts kTaskDeletes { QStringLiteral("deleted"), QString(), QString(),
        QStringLiteral("Failed to delete tasks") };
    const QString report = bulk::outcomeText(outcome, kTaskDeletes);
    failureText = report;
    if (outcome.anyDone()) {
        co_await refreshTasks();
        if (!alive)
            co_return false;
        // Set again after the reload, so that the report stands whatever refreshTasks left in
        // failureText.
        failureText = report;
    }
    customSnackBar(report, ToastType::failed);
    co_return false;
}

// --- composers ---

void TaskController::openTaskComposer(const QString& key)
{
    composerTitleInput.clear();
    clearTaskForm();
    const auto& options = statusOptions.peek();
    // The key can double as a status: opened under a status option's value, the composer creates
    // its task with that status. This must follow clearTaskForm, which resets the status to the
    // default.
    if (std::any_of(options.begin(), options.end(), [&](const DropdownOptionModel& o) { return o.value == key; }))
        formStatus = key;
    openComposerKey = key;
}

void TaskController::closeTaskComposer()
{
    composerTitleInput.clear();
    clearTaskForm();
    openComposerKey = std::nullopt;
}

// A single key records the open composer, so opening one for another task or status closes the one
// before.
bool TaskController::isSubtaskComposerOpen(qint64 id) const
{
    return openComposerKey.peek() == subtaskComposerKey(id);
}

// Clears the title and the shared form first, so text typed for another task does not carry over
// into the new subtask.
void TaskController::openSubtaskComposer(qint64 id)
{
    composerTitleInput.clear();
    clearTaskForm();
    openComposerKey = subtaskComposerKey(id);
}

void TaskController::toggleSubtaskComposer(qint64 id)
{
    if (isSubtaskComposerOpen(id))
        openComposerKey = std::nullopt;
    else
        openSubtaskComposer(id);
}
