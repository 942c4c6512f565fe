#pragma once

// The one controller of the task screens, desktop and compact, and of the
// dashboard's task card: the loaded tasks with their paging and search, the
// option lists, tags and assignable users, the filter form and its query, the
// shared task form and its save, in-place field changes, selection, deletion
// and the inline composers. Screens keep only view state.
//
// Latest wins: a first page started while another runs (a search, a filter,
// a reload) supersedes it, and the superseded answer is dropped. A task body
// is never logged, only its id.

#include "common_model/applied_filter.h"
#include "common_model/dropdown_option_model.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/task/task_model.h"
#include "service/task_service.h"
#include "utils/load_slot.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QHash>

#include <functional>
#include <optional>

class QTimer;

// A user a task can be assigned to; `name` or `email` may be empty.
// One record search or page of a record kind, for the task form's pickers.
struct TaskLinkAnswer {
    enum Outcome { Current, Superseded, Failed };
    Outcome outcome = Current;
    QList<json::Object> rows;
    QString error; // with Failed
};

struct TaskAssignee {
    qint64 id = 0;
    QString name;
    QString email;
    bool operator==(const TaskAssignee&) const = default;
};

class TaskController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kPageSize = 1000;
    static constexpr int kMorePageRows = 20;
    static constexpr int kSearchDebounceMs = 1000;
    static constexpr double kMinTitleWidth = 160;
    static constexpr double kMaxTitleWidth = 600;

    TaskController();
    ~TaskController() override;

    core::Rx<bool> assigneePicked { false };
    core::RxList<DropdownOptionModel> taskTypeOptions;
    core::Rx<bool> loadingTaskTypes { false };
    core::RxList<DropdownOptionModel> priorityOptions;
    core::Rx<bool> loadingPriorities { false };
    core::RxList<DropdownOptionModel> statusOptions;
    core::Rx<bool> loadingStatuses { false };
    TextEditingController tagInput;
    core::RxList<json::Object> allTaskTags;
    core::RxList<json::Object> tagSuggestions;
    core::Rx<QString> tagToCreate;
    core::Rx<bool> tagSuggestionsOpen { false };
    core::RxList<QString> chosenTagNames;

    // The filter form.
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

    core::Rx<bool> quickAddRowOpen { false };
    TextEditingController composerTitleInput;

    // The list.
    core::RxList<Task> taskList;
    core::Rx<qint64> taskTotal { 0 };
    core::Rx<bool> loadingFirstPage { false };
    core::Rx<bool> loadingNextPage { false };
    core::Rx<bool> morePagesExpected { true };
    core::Rx<QString> failureText;
    // Why the list's last load failed (empty once one answers); the rows it
    // held stay.
    core::Rx<QString> listError;
    int pageNumber = 1;
    core::Rx<QString> searchText;
    TextEditingController searchInput;
    core::Rx<bool> selectionModeOn { false };
    core::RxList<qint64> selectedIds;

    // The task form.
    TextEditingController formTitleInput;
    TextEditingController formNotesInput;
    TextEditingController repeatTimesInput { QStringLiteral("1") };
    core::Rx<QString> statusTab { QStringLiteral("all") };
    core::Rx<QString> formTaskType { QStringLiteral("to-do") };
    core::Rx<QString> formPriority { QStringLiteral("medium") };
    core::Rx<QString> formStatus { QStringLiteral("to-do") };
    core::Rx<QString> formReminder { QStringLiteral("none") };
    core::Rx<std::optional<qint64>> formAssigneeId;
    core::Rx<std::optional<QString>> formAssigneeLabel;
    core::Rx<std::optional<QString>> formAssigneeName;
    // Local when picked in a form; UTC when read from a task and untouched.
    core::Rx<std::optional<QDateTime>> formDueDate;
    core::Rx<std::optional<QString>> openComposerKey;
    core::Rx<double> titleColumnWidth { 260.0 };
    core::Rx<bool> formRepeats { false };
    core::Rx<QString> formRepeatFrequency { QStringLiteral("daily") };
    core::Rx<std::optional<QDateTime>> formRepeatEndsOn;
    // Record links, one id list and one name list per kind (AssociateWith::Kind).
    core::RxList<qint64> linkedIds[AssociateWith::KindCount];
    core::RxList<QString> linkedNames[AssociateWith::KindCount];

    // The compact form's record choosers: what each kind's pages and
    // searches brought, in arrival order, and whether its unsearched first
    // page is in (then that page is answered from here).
    QList<json::Object> linkChoices[AssociateWith::KindCount];
    bool linkChoicesLoaded[AssociateWith::KindCount] = {};

    core::RxList<TaskAssignee> assignableUsers;
    core::Rx<bool> assignableUsersLoaded { false };
    // Why the last load of the assignable users failed; empty once they load.
    core::Rx<QString> assignableUsersError;
    core::Rx<bool> creatingTask { false };
    core::Rx<bool> updatingTask { false };
    std::optional<QString> filterQuery;
    core::Rx<int> taskRevision { 0 };

    // --- loading (task_controller.cpp) ---
    QCoro::Task<> fetchTasks(bool loadMore = false);
    QCoro::Task<> refreshTasks();
    QList<Task> topLevelTasks() const;
    void onSearchChanged(const QString& text);
    QCoro::Task<> fetchTaskTypes();
    QCoro::Task<> fetchPriorities();
    QCoro::Task<> fetchTaskStatuses();
    QCoro::Task<> fetchAllTaskTags();
    void searchTaskTags(const QString& query);
    QList<qint64> getSelectedTagIds() const;
    QCoro::Task<> loadAssignableUsersOnce();
    QCoro::Task<Result<QList<json::Object>>> fetchPartners(int page, QString search);
    // The address of the next list load (for tests and the paging rule).
    QString listUrl(int page) const;
    void setTitleColumnWidth(double width);

    // --- filters (task_controller_filters.cpp) ---
    void onFilterChanged();
    bool hasAnyFilterValue();
    void selectFilterAssignee(const TaskAssignee& user);
    QCoro::Task<> applyTaskFilters();
    QCoro::Task<> removeAppliedFilter(QString key);
    void clearFilterForm();
    // The filter query the form gives now (without loading).
    QString buildFilterQuery() const;
    QList<AppliedFilter> buildFilterChips() const;

    // --- form and saving (task_controller_form.cpp) ---
    void clearTaskForm();
    void clearTag();
    void prefillFromTask(const Task& task);
    json::Object buildTaskBody(std::optional<qint64> parentId = std::nullopt) const;
    // The client's own status code for a form status ("Pending" is
    // "in_progress"); empty for a status it has no name for.
    static QString mapStatusCode(const QString& status);
    QCoro::Task<bool> saveTask(
        std::optional<qint64> editingId = std::nullopt, std::optional<qint64> parentId = std::nullopt);
    void selectAssignee(const TaskAssignee& user);
    void clearOtherAssociations(AssociateWith::Kind kind);
    QString associatedButtonLabel() const;
    QCoro::Task<> saveInlineTaskOnly(std::optional<qint64> parentId = std::nullopt);
    // A known tag equal to `name` ignoring case, chosen under its stored
    // name; false (nothing chosen) for an unknown name.
    bool chooseTagByName(const QString& name);

    // --- record links (task_controller_form.cpp) ---
    // A kind's list address: page size 20, the search percent-encoded (left
    // out when empty).
    static QString linkRecordsUrl(AssociateWith::Kind kind, int page, const QString& search);
    static QString linkDisplayName(AssociateWith::Kind kind, const json::Object& record);
    // The edit page's record search (page 1). Latest wins by request: an
    // answer that a later search, or `dropLinkSearch`, superseded comes back
    // Superseded, whatever its kind or text.
    QCoro::Task<TaskLinkAnswer> searchLinkRecords(AssociateWith::Kind kind, QString text);
    void dropLinkSearch();
    // Links one record (its integer `id`; none, nothing happens) and empties the other kinds.
    bool pickLinkRecord(AssociateWith::Kind kind, const json::Object& record);
    void removeLinkAt(AssociateWith::Kind kind, int position);
    // The compact choosers' pages, through `linkChoices`.
    QCoro::Task<TaskLinkAnswer> loadLinkChoices(AssociateWith::Kind kind, int page, QString search);
    // The confirmed ids become the kind's links, named from `linkChoices`;
    // the other kinds are emptied.
    void confirmLinkChoices(AssociateWith::Kind kind, const QList<qint64>& ids);

    // --- in-place changes (task_controller_updates.cpp) ---
    QCoro::Task<bool> updateTaskInline(qint64 id, json::Object changes, QString successText);
    QCoro::Task<bool> updateTaskAssignee(qint64 id, qint64 userId, QString name, std::optional<QString> email);
    QCoro::Task<bool> updateTaskTags(qint64 id, QList<qint64> tagIds);
    QCoro::Task<bool> updateTaskNotes(qint64 id, QString notes);
    QCoro::Task<bool> quickUpdateTask(qint64 id, std::optional<QString> status = std::nullopt,
        std::optional<QString> priority = std::nullopt, bool skipRefresh = false);
    void applyQuickFieldLocally(qint64 id, std::optional<QString> status, std::optional<QString> priority);
    // The full PUT body of a task with `changes` laid over it.
    static json::Object wholeTaskBody(const Task& task, const json::Object& changes);
    std::optional<Task> findTask(qint64 id) const; // top level or one level down

    // --- selection, deletion, composers (task_controller_updates.cpp) ---
    void toggleSelectionMode();
    void clearTaskSelection();
    void toggleTaskSelection(qint64 id);
    QCoro::Task<bool> deleteTask(qint64 id);
    QCoro::Task<bool> deleteSelectedTasks();
    void setInlineTaskAddRowTrue() { quickAddRowOpen = true; }
    void setInlineTaskAddRowFalse() { quickAddRowOpen = false; }
    void openTaskComposer(const QString& key);
    void closeTaskComposer();
    static QString subtaskComposerKey(qint64 id) { return QStringLiteral("sub:") + QString::number(id); }
    bool isSubtaskComposerOpen(qint64 id) const;
    void openSubtaskComposer(qint64 id);
    void toggleSubtaskComposer(qint64 id);

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> fetchOptionList(int which);
    QCoro::Task<bool> patchTaskField(qint64 id, json::Object changes, QString successText);
    void applyTaskUpdateLocally(qint64 id, const std::function<Task(const Task&)>& transform);
    Task applyChanges(const Task& task, const json::Object& changes) const;
    QList<json::Object> tagMapsFromIds(const QList<qint64>& ids) const;
    void setResponseFailure(const ApiResponse& r);
    // Whether an update failed: its failure is then kept and toasted.
    bool updateRefused(const ApiResponse& r);

    // The tags of the task the form was filled from, by lower-cased name:
    // kept when the loaded tag list lacks one. While set, the body always
    // carries `tags`, so removing them all clears them.
    QHash<QString, qint64> m_prefilledTagIds;
    bool m_formFromTask = false;
    TaskService m_service;
    LoadSlot m_firstPage;
    LoadSlot m_linkSearch;
    quint64 m_nextPageSerial = 0;
    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
