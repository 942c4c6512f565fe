#pragma once

// Changes of one task in place, from the rows, their dialogs and the
// dashboard: the whole-task PUT of a task the list holds at the top, the
// PATCH of a subtask held only under its parent, the quick status and
// priority change, and the local replacement that follows. Each reports a
// refusal through the controller's `failureText` and a false result.

#include "models/task/task_model.h"
#include "service/task_service.h"
#include "utils/json.h"

#include <QCoroTask>

#include <optional>

class TaskController;

class TaskEdits {
public:
    explicit TaskEdits(TaskController& owner);

    QCoro::Task<bool> updateTaskInline(qint64 id, json::Object changes, QString successText);
    QCoro::Task<bool> updateTaskAssignee(qint64 id, qint64 userId, QString name, std::optional<QString> email);
    QCoro::Task<bool> updateTaskTags(qint64 id, QList<qint64> tagIds);
    QCoro::Task<bool> updateTaskNotes(qint64 id, QString notes);
    QCoro::Task<bool> quickUpdateTask(qint64 id, std::optional<QString> status = std::nullopt,
        std::optional<QString> priority = std::nullopt, bool skipRefresh = false);
    void applyQuickFieldLocally(qint64 id, std::optional<QString> status, std::optional<QString> priority);
    // The full PUT body of a task with `changes` laid over it.
    static json::Object wholeTaskBody(const Task& task, const json::Object& changes);

private:
    QCoro::Task<bool> patchTaskField(qint64 id, json::Object changes, QString successText);
    Task applyChanges(const Task& task, const json::Object& changes) const;
    // Whether an update failed: its failure is then kept and toasted.
    bool updateRefused(const EndpointReply& r);

    TaskController& m_owner;
    TaskService m_service;
};
