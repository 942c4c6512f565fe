#pragma once

// The one task form of the desktop edit page, the compact form and the
// inline composers: its values, reset, fill from a task, the body of a
// create or an update and its save; the links to records (contacts, leads,
// deals, team members, partners) with the record searches and pages the
// pickers show; and which inline composer is open.

#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/task/task_assignee.h"
#include "models/task/task_model.h"
#include "service/task_service.h"
#include "utils/json.h"
#include "utils/load_slot.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>

#include <optional>

class TaskController;

// One record search or page of a record kind, for the task form's pickers.
struct TaskLinkAnswer {
    enum Outcome { Current, Superseded, Failed };
    Outcome outcome = Current;
    QList<json::Object> rows;
    QString error; // with Failed
};

class TaskForm {
public:
    explicit TaskForm(TaskController& owner);

    core::Rx<bool> assigneePicked { false };
    TextEditingController formTitleInput;
    TextEditingController formNotesInput;
    TextEditingController repeatTimesInput { QStringLiteral("1") };
    core::Rx<QString> formTaskType { QStringLiteral("to-do") };
    core::Rx<QString> formPriority { QStringLiteral("medium") };
    core::Rx<QString> formStatus { QStringLiteral("to-do") };
    core::Rx<QString> formReminder { QStringLiteral("none") };
    core::Rx<std::optional<qint64>> formAssigneeId;
    core::Rx<std::optional<QString>> formAssigneeLabel;
    core::Rx<std::optional<QString>> formAssigneeName;
    // Local when picked in a form; UTC when read from a task and untouched.
    core::Rx<std::optional<QDateTime>> formDueDate;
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
    core::Rx<bool> creatingTask { false };
    core::Rx<bool> updatingTask { false };

    // The inline composers: the quick-add row, the open composer's key (a
    // status, or a parent's `subtaskComposerKey`) and its title.
    core::Rx<bool> quickAddRowOpen { false };
    TextEditingController composerTitleInput;
    core::Rx<std::optional<QString>> openComposerKey;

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
    // The id a tag of the task the form was filled from had, by name in any case.
    std::optional<qint64> prefilledTagId(const QString& name) const;

    // --- record links (task_form_links.cpp) ---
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

    // --- composers ---
    void setInlineTaskAddRowTrue() { quickAddRowOpen = true; }
    void setInlineTaskAddRowFalse() { quickAddRowOpen = false; }
    void openTaskComposer(const QString& key);
    void closeTaskComposer();
    static QString subtaskComposerKey(qint64 id) { return QStringLiteral("sub:") + QString::number(id); }
    bool isSubtaskComposerOpen(qint64 id) const;
    void openSubtaskComposer(qint64 id);
    void toggleSubtaskComposer(qint64 id);

private:
    TaskController& m_owner;
    TaskService m_service;
    LoadSlot m_linkSearch;
    // The tags of the task the form was filled from, by lower-cased name:
    // kept when the loaded tag list lacks one. While set, the body always
    // carries `tags`, so removing them all clears them.
    QHash<QString, qint64> m_prefilledTagIds;
    bool m_formFromTask = false;
};
