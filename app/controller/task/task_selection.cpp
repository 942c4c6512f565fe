/*
 * Keeps the chosen tasks and deletes one task or the whole choice on the server. Both deletions
 * empty the controller's failure text first, touch the controller after a wait only while it
 * lives, and reload through refreshTasks() once something was removed. An answer of true speaks
 * for the deletion, not for the reload that follows it.
 */
#include "controller/task/task_selection.h"

#include "controller/list/bulk_action.h"
#include "controller/task_controller.h"
#include "service/task_service.h"
#include "utils/log.h"
#include "utils/toast.h"

TaskSelection::TaskSelection(TaskController& owner)
    : m_owner(owner)
{
}

void TaskSelection::toggleSelectionMode()
{
    selectionModeOn = !selectionModeOn.peek();
    // Leaving the mode drops the choice, so no id stays selected unseen.
    if (!selectionModeOn.peek())
        selectedIds.clear();
}

void TaskSelection::clearTaskSelection()
{
    selectionModeOn = false;
    selectedIds.clear();
}

void TaskSelection::toggleTaskSelection(qint64 id)
{
    selectedIds.toggle(id);
}

QCoro::Task<bool> TaskSelection::deleteTask(qint64 id)
{
    auto alive = m_owner.lifetime().guard();
    m_owner.failureText = QString();
    qCDebug(lcApp) << "deleteTask" << id;
    const EndpointReply reply = co_await TaskService().remove(id);
    if (!alive)
        co_return false;
    if (!reply.ok()) {
        m_owner.failureText = reply.error;
        co_return false;
    }
    co_await m_owner.refreshTasks();
    co_return true;
}

QCoro::Task<bool> TaskSelection::deleteSelectedTasks()
{
    if (selectedIds.peek().isEmpty())
        co_return false;
    auto alive = m_owner.lifetime().guard();
    m_owner.failureText = QString();
    const BulkOutcome outcome = co_await bulk::run(
        selectedIds.peek(),
        [](qint64 id) -> QCoro::Task<EndpointReply> { co_return co_await TaskService().remove(id); }, alive);
    if (!alive)
        co_return false;
    if (outcome.allDone()) {
        clearTaskSelection();
        co_await m_owner.refreshTasks();
        co_return true;
    }
    // What the server removed leaves the selection and the view; the rest stays selected.
    selectedIds.removeIf([&outcome](qint64 id) { return outcome.done.contains(id); });
    static const BulkTexts kTaskDeletes { QStringLiteral("deleted"), QString(), QString(),
        QStringLiteral("Failed to delete tasks") };
    const QString report = bulk::outcomeText(outcome, kTaskDeletes);
    m_owner.failureText = report;
    // When 3 of 5 deletions succeed, the list is reloaded, 2 ids stay chosen and the answer is
    // false. When none does, there is nothing to reload for.
    if (outcome.anyDone()) {
        co_await m_owner.refreshTasks();
        if (!alive)
            co_return false;
        // The reload works on the same `failureText` through fetchTasks(), so the report is set
        // again or it could be lost.
        m_owner.failureText = report;
    }
    customSnackBar(report, ToastType::failed);
    co_return false;
}
