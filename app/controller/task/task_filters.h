#pragma once

// The filter form of the task list: its values and change tracking, the
// applied entries (chips), the query the list sends while filters are
// applied, removal of one entry and reset. The tag names chosen are the
// options' `chosenTagNames`, shared with the task form.

#include "common_model/applied_filter.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/task/task_assignee.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QStringList>

#include <optional>

class TaskController;

class TaskFilters {
public:
    explicit TaskFilters(TaskController& owner);

    TextEditingController filterTitleInput;
    TextEditingController filterNotesInput;
    TextEditingController filterTagInput;
    core::Rx<bool> applyingFilters { false };
    core::Rx<QString> filterStatusValue;
    core::Rx<std::optional<QString>> filterAssigneeName;
    core::Rx<std::optional<qint64>> filterAssigneeId;
    core::Rx<std::optional<QDate>> filterDueBefore;
    core::Rx<std::optional<QDate>> filterDueAfter;
    core::Rx<QString> filterReminderValue;
    core::Rx<std::optional<bool>> filterRepeat;
    core::Rx<QString> filterPriorityValue;
    core::Rx<QString> filterTaskTypeValue;
    core::Rx<std::optional<QDate>> filterCreatedFrom;
    core::Rx<std::optional<QDate>> filterCreatedTo;
    core::Rx<bool> filterDirty { false };
    core::Rx<bool> filterHasValues { false };
    core::RxList<json::Object> filterUpdatedByUsers; // partner records as fetchPartners gives them
    core::RxList<json::Object> filterCreatedByUsers;
    core::RxList<AppliedFilter> appliedFilterChips; // key: the entry label ("Title", "Due Date", ...)

    void onFilterChanged();
    bool hasAnyFilterValue();
    void selectFilterAssignee(const TaskAssignee& user);
    QCoro::Task<> applyTaskFilters();
    QCoro::Task<> removeAppliedFilter(QString key);
    void clearFilterForm();
    // The filter query the form gives now with the list's search (without loading).
    QString buildFilterQuery() const;
    QList<AppliedFilter> buildFilterChips() const;
    // Whether filters are applied; then the list's query is `appliedQuery`.
    bool isApplied() const { return m_applied.has_value(); }
    // The applied filters' query around `search` (the list's search text).
    QString appliedQuery(const QString& search) const;

private:
    // The query's parts without the search, which the list passes at each load.
    QStringList filterParts() const;
    static QString withSearch(QStringList parts, const QString& search);

    TaskController& m_owner;
    std::optional<QStringList> m_applied;
};
