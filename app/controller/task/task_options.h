#pragma once

// What the task form, the filters and the rows choose from: the three option
// lists (type, priority, status), the task tags with the tag search, the
// users a task can be assigned to and the partner users of the filter
// pickers. Loaded once when the task controller starts.

#include "common_model/dropdown_option_model.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/task/task_assignee.h"
#include "service/service_result.h"
#include "service/task_service.h"
#include "utils/json.h"

#include <QCoroTask>

class TaskController;

class TaskOptions {
public:
    explicit TaskOptions(TaskController& owner);

    core::RxList<DropdownOptionModel> taskTypeOptions;
    core::Rx<bool> loadingTaskTypes { false };
    core::RxList<DropdownOptionModel> priorityOptions;
    core::Rx<bool> loadingPriorities { false };
    core::RxList<DropdownOptionModel> statusOptions;
    core::Rx<bool> loadingStatuses { false };

    // Tags: every task tag, what the typed text matches, the name a new tag
    // would get, and the names chosen (shared by the task form and the
    // filter form).
    TextEditingController tagInput;
    core::RxList<json::Object> allTaskTags;
    core::RxList<json::Object> tagSuggestions;
    core::Rx<QString> tagToCreate;
    core::Rx<bool> tagSuggestionsOpen { false };
    core::RxList<QString> chosenTagNames;

    core::RxList<TaskAssignee> assignableUsers;
    core::Rx<bool> assignableUsersLoaded { false };
    // Why the last load of the assignable users failed; empty once they load.
    core::Rx<QString> assignableUsersError;

    QCoro::Task<> fetchTaskTypes();
    QCoro::Task<> fetchPriorities();
    QCoro::Task<> fetchTaskStatuses();
    QCoro::Task<> fetchAllTaskTags();
    void searchTaskTags(const QString& query);
    // The ids of the chosen tag names (a name of the task the form was
    // filled from keeps that task's id when the loaded tags lack it).
    QList<qint64> getSelectedTagIds() const;
    // A known tag equal to `name` ignoring case, chosen under its stored
    // name; false (nothing chosen) for an unknown name.
    bool chooseTagByName(const QString& name);
    // The tag objects of `ids`, as loaded (a blank name for an unknown id).
    QList<json::Object> tagMapsFromIds(const QList<qint64>& ids) const;
    // The signed-in user first, then the others of the first page.
    QCoro::Task<> loadAssignableUsersOnce();
    QCoro::Task<Result<QList<json::Object>>> fetchPartners(int page, QString search);

private:
    QCoro::Task<> fetchOptionList(int which);

    TaskController& m_owner;
    TaskService m_service;
};
