/*
 * Holds the values of the task form and turns them into the JSON body of a create or an update. A
 * form starts from `clearTaskForm` or `prefillFromTask`, is edited through its observable fields,
 * and ends in `saveTask`, which builds the body, sends it, reloads the list and resets the form.
 * The inline composers use the same fields, so opening one discards whatever the form held. Chosen
 * tags live in the owner's options, and the ids of a prefilled task's tags are remembered here
 * until the next reset.
 */
#include "controller/task/task_form.h"

#include "utils/app_clock.h"

#include "controller/task_controller.h"

#include "models/task/task_texts.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <algorithm>

namespace {

// Turns a label into a code: "In Progress" becomes "in_progress". Hyphens are kept, so "To-Do"
// becomes "to-do".
QString taskFormCode(const QString& value)
{
    return value.toLower().replace(u' ', u'_');
}

QString taskFormIso(const QDateTime& at)
{
    // A wall time is written without any zone suffix, so its clock reading goes out unchanged;
    // other times are converted to UTC first.
    if (app_clock::isWallTime(at))
        return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return app_clock::isoUtc(at);
}

std::optional<QDateTime> taskFormReadIso(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        // When the full text doesn't parse, its first ten characters are tried as a date, so
        // "2024-03-05T99:00" still gives midnight of 5 March. If that fails too, the field is left
        // unset.
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        at = QDateTime(day, QTime(0, 0));
    }
    return app_clock::asRecorded(at);
}

} // namespace

TaskForm::TaskForm(TaskController& owner)
    : m_owner(owner)
{
}

void TaskForm::clearTaskForm()
{
    formTitleInput.clear();
    formNotesInput.clear();
    repeatTimesInput.setText(QStringLiteral("1"));
    m_owner.options.tagInput.clear();
    // Type, priority and status start at the first loaded option; the literals serve only while
    // the option lists are empty.
    const TaskOptions& o = m_owner.options;
    formTaskType
        = o.taskTypeOptions.peek().isEmpty() ? QStringLiteral("to-do") : o.taskTypeOptions.peek().first().value;
    formPriority
        = o.priorityOptions.peek().isEmpty() ? QStringLiteral("medium") : o.priorityOptions.peek().first().value;
    formStatus = o.statusOptions.peek().isEmpty() ? QStringLiteral("to-do") : o.statusOptions.peek().first().value;
    formReminder = QStringLiteral("none");
    formAssigneeId = std::nullopt;
    formAssigneeLabel = std::nullopt;
    formAssigneeName = std::nullopt;
    assigneePicked = false;
    formDueDate = std::nullopt;
    formRepeatEndsOn = std::nullopt;
    formRepeats = false;
    formRepeatFrequency = QStringLiteral("daily");
    // The filter query reads the same chosen tags, so resetting the form empties them there as
    // well.
    m_owner.options.chosenTagNames.clear();
    m_owner.options.tagToCreate = QString();
    m_owner.options.tagSuggestionsOpen = false;
    for (int k = 0; k < AssociateWith::KindCount; ++k) {
        linkedIds[k].clear();
        linkedNames[k].clear();
    }
    m_prefilledTagIds.clear();
    // With the flag off, a body without chosen tags leaves out `tags` altogether.
    m_formFromTask = false;
}

void TaskForm::clearTag()
{
    // Clears the tag choice and both tag inputs, the form's and the filter's, but leaves
    // `m_formFromTask` and the remembered ids alone. An edited task whose tags are cleared this
    // way still sends its `tags` key.
    m_owner.options.tagInput.clear();
    m_owner.filters.filterTagInput.clear();
    m_owner.options.tagToCreate = QString();
    m_owner.options.chosenTagNames.clear();
    m_owner.options.tagSuggestionsOpen = false;
}

void TaskForm::prefillFromTask(const Task& task)
{
    // The reset has to come first: due date and repeat details are written below only when the
    // task has them, and would otherwise keep the previous task's values. It also drops the old
    // tag ids and the flag that are set again further down.
    clearTaskForm();
    formTitleInput.setText(task.title);
    formNotesInput.setText(task_text::stripHtmlToPlain(task.notes));
    formTaskType = task.taskType;
    formPriority = task.priority;
    formStatus = task.status;
    formReminder = task.reminder;
    formAssigneeId = task.assignedTo;
    formAssigneeLabel = task.assignedToDetail ? std::optional<QString>(task.assignedToDetail->name) : std::nullopt;
    formAssigneeName = formAssigneeLabel.peek();
    if (task.dueDate)
        formDueDate = taskFormReadIso(*task.dueDate);
    formRepeats = task.repeat.isRepeat;
    if (task.repeat.isRepeat) {
        formRepeatFrequency = task.repeat.repeatFrequency;
        repeatTimesInput.setText(QString::number(task.repeat.noOfTimes));
        formRepeatEndsOn = taskFormReadIso(task.repeat.endsOn);
    }
    // The task's own tags, with their own ids.
    QList<QString> names;
    for (const json::Object& tag : task.tags) {
        const json::Value* name = tag.if_contains("tag_name");
        const json::Value* id = tag.if_contains("id");
        const QString n = name ? json::displayText(*name) : QString();
        if (n.isEmpty())
            continue;
        names.append(n);
        // A tag whose id isn't an integer keeps its name in the form but has no remembered id. A
        // tag without a name was skipped above.
        if (id && id->is_int64())
            m_prefilledTagIds.insert(n.toLower(), id->as_int64());
    }
    m_owner.options.chosenTagNames.assign(names);
    m_formFromTask = true;
    for (int k = 0; k < AssociateWith::KindCount; ++k) {
        QList<qint64> ids;
        QList<QString> shown;
        for (const json::Value& e : task.associateWith.lists[k]) {
            if (!e.is_object())
                continue;
            const json::Reader r(e.as_object());
            // An entry without an id is skipped before either list grows, so `linkedIds` and
            // `linkedNames` stay parallel: position n in both is the same record.
            if (!r.has("id"))
                continue;
            ids.append(r.integer("id"));
            shown.append(r.has("name")   ? r.string("name")
                    : r.has("last_name") ? r.string("last_name")
                                         : QStringLiteral("Unknown"));
        }
        linkedIds[k].assign(ids);
        linkedNames[k].assign(shown);
    }
}

QString TaskForm::mapStatusCode(const QString& status)
{
    // Lower-casing and underscores come first, so "To Do" is compared as "to_do" and returned as
    // "to-do".
    const QString s = taskFormCode(status.trimmed());
    if (s == u"to_do" || s == u"to-do" || s == u"todo")
        return QStringLiteral("to-do");
    if (s == u"in_progress" || s == u"pending")
        return QStringLiteral("in_progress");
    if (s == u"completed")
        return QStringLiteral("completed");
    return {};
}

json::Object TaskForm::buildTaskBody(std::optional<qint64> parentId) const
{
    json::Object body;
    body["title"] = json::fromQString(formTitleInput.text().trimmed());
    body["task_type"]
        = json::fromQString(formTaskType.peek().isEmpty() ? QString() : taskFormCode(formTaskType.peek()));
    body["priority"] = json::fromQString(formPriority.peek().isEmpty() ? QString() : taskFormCode(formPriority.peek()));
    QString status;
    if (!formStatus.peek().isEmpty()) {
        const auto& options = m_owner.options.statusOptions.peek();
        // A status that is exactly one of the loaded option values is sent untouched. Otherwise it
        // is mapped: " Pending " becomes "pending" and then "in_progress", while "Blocked" has no
        // mapping and goes out as "Blocked".
        const bool known = std::any_of(
            options.begin(), options.end(), [&](const DropdownOptionModel& o) { return o.value == formStatus.peek(); });
        if (known) {
            status = formStatus.peek();
        } else {
            QString code = taskFormCode(formStatus.peek().trimmed());
            // Reached only when the form status is nothing but spaces; the status chosen in the
            // filter form is then used.
            if (code.isEmpty())
                code = taskFormCode(m_owner.filters.filterStatusValue.peek().trimmed());
            status = mapStatusCode(code);
            // A status of the server's that this client has no name for
            // (a task's own, or an option since removed) is kept as it is.
            if (status.isEmpty())
                status = formStatus.peek().trimmed().isEmpty() ? code : formStatus.peek().trimmed();
        }
    }
    body["status"] = json::fromQString(status);
    body["notes"] = json::fromQString(formNotesInput.text().trimmed());
    body["reminder"] = json::fromQString(formReminder.peek().isEmpty() ? QString() : taskFormCode(formReminder.peek()));
    // Without an assignee the key is still sent, as an explicit null, and so is
    // `assigned_to_detail` below.
    body["assigned_to"] = formAssigneeId.peek() ? json::Value(*formAssigneeId.peek()) : json::Value(nullptr);
    if (!m_owner.options.chosenTagNames.peek().isEmpty() || m_formFromTask) {
        json::Array ids;
        for (qint64 id : m_owner.options.getSelectedTagIds())
            ids.push_back(id);
        body["tags"] = std::move(ids);
    }
    if (formAssigneeId.peek()) {
        json::Object detail;
        detail["id"] = *formAssigneeId.peek();
        detail["name"] = json::fromQString(formAssigneeName.peek().value_or(QString()));
        body["assigned_to_detail"] = std::move(detail);
    } else {
        body["assigned_to_detail"] = nullptr;
    }
    body["due_date"] = formDueDate.peek() ? json::fromQString(taskFormIso(*formDueDate.peek())) : json::Value(nullptr);
    if (parentId)
        body["parent"] = *parentId;
    json::Object repeat;
    repeat["is_repeat"] = formRepeats.peek();
    repeat["repeat_frequency"]
        = json::fromQString(formRepeats.peek() ? taskFormCode(formRepeatFrequency.peek()) : QString());
    bool ok = false;
    // Text that isn't a whole number, including an empty input, counts as 1.
    const qint64 times = repeatTimesInput.text().trimmed().toLongLong(&ok, 10);
    repeat["no_of_times"] = ok ? times : 1;
    repeat["ends_on"]
        = formRepeatEndsOn.peek() ? json::fromQString(taskFormIso(*formRepeatEndsOn.peek())) : json::Value(nullptr);
    body["repeat"] = std::move(repeat);
    json::Object links;
    // Every kind gets its key, with an empty array where nothing is linked.
    for (int k = 0; k < AssociateWith::KindCount; ++k) {
        json::Array ids;
        for (qint64 id : linkedIds[k].peek())
            ids.push_back(id);
        links[AssociateWith::key(AssociateWith::Kind(k))] = std::move(ids);
    }
    body["associate_with"] = std::move(links);
    return body;
}

QCoro::Task<bool> TaskForm::saveTask(std::optional<qint64> editingId, std::optional<qint64> parentId)
{
    // The guard is taken before the first wait; after each wait it is checked before any member is
    // used, since the owner may be gone by then. A false result in that case doesn't mean that the
    // server refused the task.
    auto alive = m_owner.lifetime().guard();
    if (editingId)
        updatingTask = true;
    else
        creatingTask = true;
    m_owner.failureText = QString();
    // The body is complete before the request starts, so typing while it is under way doesn't
    // alter what is saved.
    json::Object body = buildTaskBody(parentId);
    qCDebug(lcApp) << "saveTask: editing" << editingId.value_or(0) << "parent" << parentId.value_or(0);
    EndpointReply r;
    if (editingId)
        r = co_await m_service.update(*editingId, std::move(body));
    else
        r = co_await m_service.create(std::move(body));
    if (!alive)
        co_return false;
    bool saved = false;
    if (r.ok()) {
        // The reload is awaited before the form is cleared, so `creatingTask` or `updatingTask`
        // stays on until the list has been refreshed.
        co_await m_owner.refreshTasks();
        if (!alive)
            co_return false;
        clearTaskForm();
        clearTag();
        customSnackBar(
            editingId ? QStringLiteral("Task Updated Successfully") : QStringLiteral("Task Created Successfully"),
            ToastType::success);
        saved = true;
    } else {
        // On a refusal the form keeps its values, so the user can correct them and save again.
        m_owner.failureText = r.error;
    }
    creatingTask = false;
    updatingTask = false;
    co_return saved;
}

void TaskForm::selectAssignee(const TaskAssignee& user)
{
    formAssigneeId = user.id;
    formAssigneeName = user.name;
    formAssigneeLabel = user.name;
    assigneePicked = true;
}

void TaskForm::clearOtherAssociations(AssociateWith::Kind kind)
{
    // Keeps links to one kind at a time: the other kinds lose ids and names together.
    for (int k = 0; k < AssociateWith::KindCount; ++k)
        if (k != kind) {
            linkedIds[k].clear();
            linkedNames[k].clear();
        }
}

QString TaskForm::associatedButtonLabel() const
{
    // The words are indexed by `AssociateWith::Kind` and must follow its order. With deals and
    // teams linked the label reads "Deals, Teams".
    static const char* const words[AssociateWith::KindCount] = { "Contact", "Leads", "Deals", "Teams", "Partners" };
    QStringList parts;
    for (int k = 0; k < AssociateWith::KindCount; ++k)
        if (!linkedIds[k].peek().isEmpty())
            parts.append(QString::fromLatin1(words[k]));
    return parts.isEmpty() ? QStringLiteral("Associated With") : parts.join(QStringLiteral(", "));
}

QCoro::Task<> TaskForm::saveInlineTaskOnly(std::optional<qint64> parentId)
{
    qCDebug(lcApp) << "saveInlineTaskOnly -> parentId=" << parentId.value_or(0);
    if (composerTitleInput.text().trimmed().isEmpty())
        co_return;
    auto alive = m_owner.lifetime().guard();
    // `buildTaskBody` reads the form's title, not the composer's, so the text is copied over
    // before saving.
    formTitleInput.setText(composerTitleInput.text());
    // The first assignable user is only a default: it is skipped once someone was picked or an id
    // is already set, and without loaded users the task goes out unassigned.
    if (!assigneePicked.peek() && !formAssigneeId.peek() && !m_owner.options.assignableUsers.peek().isEmpty())
        selectAssignee(m_owner.options.assignableUsers.peek().first());
    const bool saved = co_await saveTask(std::nullopt, parentId);
    // After a failed save the composer stays open with its title in place.
    if (!alive || !saved)
        co_return;
    composerTitleInput.clear();
    clearTaskForm();
    openComposerKey = std::nullopt;
}

std::optional<qint64> TaskForm::prefilledTagId(const QString& name) const
{
    // The names were stored in lower case, so the lookup lowers its argument too: "Urgent" and
    // "urgent" find the same id.
    if (auto kept = m_prefilledTagIds.constFind(name.toLower()); kept != m_prefilledTagIds.constEnd())
        return *kept;
    return std::nullopt;
}

// --- composers ---

void TaskForm::openTaskComposer(const QString& key)
{
    composerTitleInput.clear();
    clearTaskForm();
    const auto& options = m_owner.options.statusOptions.peek();
    // This must follow `clearTaskForm`, which would set the status back to its default. A key that
    // isn't a status option still opens the composer, with the default status kept.
    if (std::any_of(options.begin(), options.end(), [&](const DropdownOptionModel& o) { return o.value == key; }))
        formStatus = key;
    openComposerKey = key;
}

void TaskForm::closeTaskComposer()
{
    composerTitleInput.clear();
    clearTaskForm();
    openComposerKey = std::nullopt;
}

bool TaskForm::isSubtaskComposerOpen(qint64 id) const
{
    // With no composer open the optional is empty and equals no key, so the result is false.
    return openComposerKey.peek() == subtaskComposerKey(id);
}

void TaskForm::openSubtaskComposer(qint64 id)
{
    composerTitleInput.clear();
    clearTaskForm();
    // The "sub:" prefix keeps a parent's key apart from status keys, and as there is one key in
    // all, opening this composer closes any other.
    openComposerKey = subtaskComposerKey(id);
}

void TaskForm::toggleSubtaskComposer(qint64 id)
{
    if (isSubtaskComposerOpen(id))
        openComposerKey = std::nullopt;
    else
        openSubtaskComposer(id);
}
