// The shared task form: reset, fill from a task, the body of a create or an
// update, its save, and the inline composer's save.

#include "controller/task_controller.h"

#include "models/paged_response.h"
#include "models/teams/teams_model.h"
#include "models/task/task_texts.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <algorithm>

namespace {

// Turns a label into the code form the request body carries, so "In Progress" becomes
// "in_progress". Hyphens are left alone, so "to-do" passes through unchanged.
QString taskFormCode(const QString& value)
{
    return value.toLower().replace(u' ', u'_');
}

// A local time is written as plain wall-clock time with no zone mark; other time specs are
// converted to UTC and end in Z. taskFormReadIso reads text without a zone back as local time, so
// neither kind shifts on a round trip.
QString taskFormIso(const QDateTime& at)
{
    if (at.timeSpec() == Qt::LocalTime)
        return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

// Gives nullopt for empty text and for text that does not even start with a readable day, so
// callers can assign the result straight to an optional field.
std::optional<QDateTime> taskFormReadIso(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        // When the full text does not parse, its first ten characters may still be a day; that day
        // is then taken at local midnight.
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        at = QDateTime(day, QTime(0, 0));
    }
    // A text with an offset is brought to UTC, so 09:30+02:00 becomes 07:30 UTC. Text without a
    // zone stays local, which taskFormIso relies on to pick its format.
    if (at.timeSpec() != Qt::LocalTime)
        at = at.toUTC();
    return at;
}

// Reads a search for records to link into `answer`: a transport failure
// fails with its reason, a refusal leaves no rows ("No results"), a body
// that is no page fails with `unreadable`. The rows, when a page was read.
std::optional<QList<json::Object>> readLinkRows(const ApiResponse& r, TaskLinkAnswer& answer, const QString& unreadable)
{
    if (r.hasTransportError()) {
        answer.outcome = TaskLinkAnswer::Failed;
        answer.error = r.transportError;
        return std::nullopt;
    }
    // The answer is left untouched here, so a caller sees a refusal as an answer without rows and
    // not as Failed.
    if (!endpoint::judge(r, { 200 }, {}).ok())
        return std::nullopt;
    auto rows = paged::readObjects(r.body);
    if (!rows) {
        answer.outcome = TaskLinkAnswer::Failed;
        answer.error = unreadable;
        return std::nullopt;
    }
    // The rows are copied into the answer before they are moved out to the caller; in the reverse
    // order the answer would get an emptied list.
    answer.rows = rows->results;
    return std::move(rows->results);
}

} // namespace

// Puts the form back to its starting values without touching the composer's title or its open key,
// which the composer methods handle themselves. prefillFromTask, the composers and a successful
// save all go through here.
void TaskController::clearTaskForm()
{
    formTitleInput.clear();
    formNotesInput.clear();
    repeatTimesInput.setText(QStringLiteral("1"));
    tagInput.clear();
    // The first loaded option is the default for type, priority and status; the fixed codes serve
    // while an option list is still empty.
    formTaskType = taskTypeOptions.peek().isEmpty() ? QStringLiteral("to-do") : taskTypeOptions.peek().first().value;
    formPriority = priorityOptions.peek().isEmpty() ? QStringLiteral("medium") : priorityOptions.peek().first().value;
    formStatus = statusOptions.peek().isEmpty() ? QStringLiteral("to-do") : statusOptions.peek().first().value;
    formReminder = QStringLiteral("none");
    formAssigneeId = std::nullopt;
    formAssigneeLabel = std::nullopt;
    formAssigneeName = std::nullopt;
    // Must be reset together with the assignee id, since saveInlineTaskOnly picks a default
    // assignee only when both say that nobody was chosen.
    assigneePicked = false;
    formDueDate = std::nullopt;
    formRepeatEndsOn = std::nullopt;
    formRepeats = false;
    formRepeatFrequency = QStringLiteral("daily");
    chosenTagNames.clear();
    tagToCreate = QString();
    tagSuggestionsOpen = false;
    for (int k = 0; k < AssociateWith::KindCount; ++k) {
        linkedIds[k].clear();
        linkedNames[k].clear();
    }
    // Forgetting the task's tag ids and the prefilled mark makes the next body count as a new
    // task, for which buildTaskBody leaves out "tags" while no tag is chosen.
    m_prefilledTagIds.clear();
    m_formFromTask = false;
}

// Overlaps with clearTaskForm on the tag state but also empties the filter's tag input, which the
// form reset leaves alone.
void TaskController::clearTag()
{
    tagInput.clear();
    filterTagInput.clear();
    tagToCreate = QString();
    chosenTagNames.clear();
    tagSuggestionsOpen = false;
}

// Starts from a cleared form, so whatever the task lacks, such as a due date or a repeat rule,
// keeps its default and nothing lingers from a task edited before.
void TaskController::prefillFromTask(const Task& task)
{
    clearTaskForm();
    formTitleInput.setText(task.title);
    formNotesInput.setText(task_text::stripHtmlToPlain(task.notes));
    formTaskType = task.taskType;
    formPriority = task.priority;
    formStatus = task.status;
    formReminder = task.reminder;
    formAssigneeId = task.assignedTo;
    // An assignee id can come without a detail record. The id is still kept, the label stays
    // empty, and buildTaskBody then sends an empty name beside the id.
    formAssigneeLabel = task.assignedToDetail ? std::optional<QString>(task.assignedToDetail->name) : std::nullopt;
    formAssigneeName = formAssigneeLabel.peek();
    if (task.dueDate)
        formDueDate = taskFormReadIso(*task.dueDate);
    formRepeats = task.repeat.isRepeat;
    // For a task that does not repeat, the frequency, count and end date keep the values
    // clearTaskForm gave them.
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
        // A tag without a displayable name is skipped altogether, id included, because the form
        // tracks its chosen tags by name.
        if (n.isEmpty())
            continue;
        names.append(n);
        // The key is lower-cased so that a lookup does not depend on how the name is capitalised.
        // A tag with no integer id still shows as chosen but gets no entry here.
        if (id && id->is_int64())
            m_prefilledTagIds.insert(n.toLower(), id->as_int64());
    }
    chosenTagNames.assign(names);
    // Has to come after clearTaskForm, which resets it. From here on buildTaskBody sends "tags"
    // even when the list is empty.
    m_formFromTask = true;
    for (int k = 0; k < AssociateWith::KindCount; ++k) {
        QList<qint64> ids;
        QList<QString> shown;
        for (const json::Value& e : task.associateWith.lists[k]) {
            if (!e.is_object())
                continue;
            const json::Reader r(e.as_object());
            // Entries without an id are dropped. For the rest, id and name are appended together,
            // so a position in linkedIds names the same record in linkedNames; removeLinkAt
            // depends on that.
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

// Folds the known spellings into three codes: "To Do" becomes "to_do" and then "to-do", and
// "pending" counts as "in_progress". An empty result means the status is not one of these, and
// buildTaskBody then falls back to the text it was given.
QString TaskController::mapStatusCode(const QString& status)
{
    const QString s = taskFormCode(status.trimmed());
    if (s == u"to_do" || s == u"to-do" || s == u"todo")
        return QStringLiteral("to-do");
    if (s == u"in_progress" || s == u"pending")
        return QStringLiteral("in_progress");
    if (s == u"completed")
        return QStringLiteral("completed");
    return {};
}

// Assembles the create or update body from the form's current state alone, changing nothing. The
// title is trimmed but not checked here; saveInlineTaskOnly rejects a blank one before it gets
// this far.
json::Object TaskController::buildTaskBody(std::optional<qint64> parentId) const
{
    json::Object body;
    body["title"] = json::fromQString(formTitleInput.text().trimmed());
    body["task_type"]
        = json::fromQString(formTaskType.peek().isEmpty() ? QString() : taskFormCode(formTaskType.peek()));
    body["priority"] = json::fromQString(formPriority.peek().isEmpty() ? QString() : taskFormCode(formPriority.peek()));
    QString status;
    if (!formStatus.peek().isEmpty()) {
        const auto& options = statusOptions.peek();
        // A value that is exactly one of the loaded options is sent as it stands. Recoding it
        // could turn a server value with capitals or spaces into one the server does not list.
        const bool known = std::any_of(
            options.begin(), options.end(), [&](const DropdownOptionModel& o) { return o.value == formStatus.peek(); });
        if (known) {
            status = formStatus.peek();
        } else {
            QString code = taskFormCode(formStatus.peek().trimmed());
            // Reached when the form's status is nothing but spaces; the status filter's value then
            // stands in.
            if (code.isEmpty())
                code = taskFormCode(filterStatusValue.peek().trimmed());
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
    body["assigned_to"] = formAssigneeId.peek() ? json::Value(*formAssigneeId.peek()) : json::Value(nullptr);
    // A new task without tags omits the key. A form filled from a task sends it regardless, so
    // removing the last tag produces an empty array and not silence about tags.
    if (!chosenTagNames.peek().isEmpty() || m_formFromTask) {
        json::Array ids;
        for (qint64 id : getSelectedTagIds())
            ids.push_back(id);
        body["tags"] = std::move(ids);
    }
    // The detail follows assigned_to in both directions: an id comes with an object, no assignee
    // gives null for both, so the two keys cannot disagree.
    if (formAssigneeId.peek()) {
        json::Object detail;
        detail["id"] = *formAssigneeId.peek();
        detail["name"] = json::fromQString(formAssigneeName.peek().value_or(QString()));
        body["assigned_to_detail"] = std::move(detail);
    } else {
        body["assigned_to_detail"] = nullptr;
    }
    body["due_date"] = formDueDate.peek() ? json::fromQString(taskFormIso(*formDueDate.peek())) : json::Value(nullptr);
    // The key is absent for a task without a parent; it is not sent as null.
    if (parentId)
        body["parent"] = *parentId;
    json::Object repeat;
    repeat["is_repeat"] = formRepeats.peek();
    // With repeating off the frequency goes out as an empty string, even though the form still
    // holds a value such as "daily".
    repeat["repeat_frequency"]
        = json::fromQString(formRepeats.peek() ? taskFormCode(formRepeatFrequency.peek()) : QString());
    bool ok = false;
    const qint64 times = repeatTimesInput.text().trimmed().toLongLong(&ok, 10);
    // Blank or non-numeric text falls back to 1, the same count clearTaskForm starts from.
    repeat["no_of_times"] = ok ? times : 1;
    repeat["ends_on"]
        = formRepeatEndsOn.peek() ? json::fromQString(taskFormIso(*formRepeatEndsOn.peek())) : json::Value(nullptr);
    body["repeat"] = std::move(repeat);
    json::Object links;
    // Each kind gets its key, with an empty array when nothing is linked, so links the user took
    // away are stated explicitly in an update.
    for (int k = 0; k < AssociateWith::KindCount; ++k) {
        json::Array ids;
        for (qint64 id : linkedIds[k].peek())
            ids.push_back(id);
        links[AssociateWith::key(AssociateWith::Kind(k))] = std::move(ids);
    }
    body["associate_with"] = std::move(links);
    return body;
}

// Derives failureText from a refused response. An empty body or one that is no JSON object gives
// "Server error: 500" for status 500; an object with neither key gives "Operation failed".
void TaskController::setResponseFailure(const ApiResponse& r)
{
    const QString fallback = QStringLiteral("Server error: ") + QString::number(r.statusCode);
    if (r.body.trimmed().isEmpty()) {
        failureText = fallback;
        return;
    }
    const auto o = json::parseObject(r.body);
    if (!o) {
        failureText = fallback;
        return;
    }
    // "message" is tried before "detail", and the first key present ends the search: if "message"
    // holds something other than a string, the fallback is shown and "detail" is not consulted.
    for (const char* key : { "message", "detail" })
        if (const json::Value* v = o->if_contains(key)) {
            failureText = v->is_string() ? json::toQString(v->as_string()) : fallback;
            return;
        }
    failureText = QStringLiteral("Operation failed");
}

// Creates a task, or updates one when editingId is set, and returns true only after the server
// accepted it. On failure the form keeps its contents for another try and failureText holds the
// reason.
QCoro::Task<bool> TaskController::saveTask(std::optional<qint64> editingId, std::optional<qint64> parentId)
{
    auto alive = lifetime().guard();
    if (editingId)
        updatingTask = true;
    else
        creatingTask = true;
    failureText = QString();
    // The body is taken before the first suspension, so edits made to the form while the request
    // runs do not reach it.
    json::Object body = buildTaskBody(parentId);
    qCDebug(lcApp) << "saveTask: editing" << editingId.value_or(0) << "parent" << parentId.value_or(0);
    ApiResponse r;
    if (editingId)
        r = co_await m_service.update(*editingId, std::move(body));
    else
        r = co_await m_service.create(std::move(body));
    // The controller may have been destroyed during the wait. No member may be touched in that
    // case, which is why even the busy flags are left as they are.
    if (!alive)
        co_return false;
    bool saved = false;
    if (r.hasTransportError()) {
        failureText = r.transportError;
    } else if (endpoint::judge(r, { 200, 201 }, {}).ok()) {
        // The list is reloaded before the form is cleared and the toast shown, and the busy flag
        // stays on through the reload. The wait calls for a second check of the guard.
        co_await refreshTasks();
        if (!alive)
            co_return false;
        clearTaskForm();
        clearTag();
        customSnackBar(
            editingId ? QStringLiteral("Task Updated Successfully") : QStringLiteral("Task Created Successfully"),
            ToastType::success);
        saved = true;
    } else {
        setResponseFailure(r);
    }
    // Both flags are reset without asking which one was set; success and both kinds of failure
    // pass through here.
    creatingTask = false;
    updatingTask = false;
    co_return saved;
}

// Sets id, name and label together, since the body reads the id and name while the form shows the
// label. The picked mark keeps saveInlineTaskOnly from putting its default in place of this
// choice.
void TaskController::selectAssignee(const TaskAssignee& user)
{
    formAssigneeId = user.id;
    formAssigneeName = user.name;
    formAssigneeLabel = user.name;
    assigneePicked = true;
}

// Picking or confirming links of one kind drops those of the others, so an edit leaves links of a
// single kind. A form filled from a task can still hold several kinds until then.
void TaskController::clearOtherAssociations(AssociateWith::Kind kind)
{
    for (int k = 0; k < AssociateWith::KindCount; ++k)
        if (k != kind) {
            linkedIds[k].clear();
            linkedNames[k].clear();
        }
}

QString TaskController::associatedButtonLabel() const
{
    // Indexed by the kind's number, so the words must stay in the order of AssociateWith::Kind.
    // Links to contacts and deals together read "Contact, Deals".
    static const char* const words[AssociateWith::KindCount] = { "Contact", "Leads", "Deals", "Teams", "Partners" };
    QStringList parts;
    for (int k = 0; k < AssociateWith::KindCount; ++k)
        if (!linkedIds[k].peek().isEmpty())
            parts.append(QString::fromLatin1(words[k]));
    return parts.isEmpty() ? QStringLiteral("Associated With") : parts.join(QStringLiteral(", "));
}

// Saves the inline composer's title through the shared form. A blank title ends it quietly without
// a request, and a failed save leaves the composer open with its text.
QCoro::Task<> TaskController::saveInlineTaskOnly(std::optional<qint64> parentId)
{
    qCDebug(lcApp) << "saveInlineTaskOnly -> parentId=" << parentId.value_or(0);
    if (composerTitleInput.text().trimmed().isEmpty())
        co_return;
    auto alive = lifetime().guard();
    // buildTaskBody reads the form's title and not the composer's, so the text has to be copied
    // over before saveTask runs.
    formTitleInput.setText(composerTitleInput.text());
    // With nobody picked and no id set, the first assignable user becomes the assignee; with an
    // empty user list the task goes out unassigned.
    if (!assigneePicked.peek() && !formAssigneeId.peek() && !assignableUsers.peek().isEmpty())
        selectAssignee(assignableUsers.peek().first());
    const bool saved = co_await saveTask(std::nullopt, parentId);
    if (!alive || !saved)
        co_return;
    composerTitleInput.clear();
    clearTaskForm();
    openComposerKey = std::nullopt;
}

// Returns true when the typed name belongs to a known tag, even one already chosen, and false when
// the text is blank or no tag carries that name.
bool TaskController::chooseTagByName(const QString& typed)
{
    const QString name = typed.trimmed();
    // Without this check a blank entry would match a tag that has no name, since such a tag
    // compares as an empty string below.
    if (name.isEmpty())
        return false;
    for (const json::Object& tag : allTaskTags.peek()) {
        const json::Value* n = tag.if_contains("tag_name");
        const QString stored = n ? json::displayText(*n) : QString();
        if (stored.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const auto& chosen = chosenTagNames.peek();
        const bool already = std::any_of(chosen.begin(), chosen.end(),
            [&](const QString& c) { return c.compare(stored, Qt::CaseInsensitive) == 0; });
        // The stored spelling is added, not the typed one: "urgent" selects "Urgent", and typing
        // it again adds nothing.
        if (!already)
            chosenTagNames.append(stored);
        return true;
    }
    return false;
}

// The search text is trimmed, so " ann " and "ann" give the same address. searchLinkRecords uses
// that address to recognise a search that is already running.
QString TaskController::linkRecordsUrl(AssociateWith::Kind kind, int page, const QString& search)
{
    const QString text = search.trimmed();
    switch (kind) {
    case AssociateWith::Contact:
        return query::ListUrl(ApiPath::getContactData()).page(page).pageSize(20).search(text).toString();
    case AssociateWith::Lead:
        return query::ListUrl(ApiPath::getRecords()).page(page).pageSize(20).search(text).toString();
    case AssociateWith::Deal:
        return query::ListUrl(ApiPath::getDeals()).page(page).pageSize(20).search(text).toString();
    case AssociateWith::Team:
        return query::ListUrl(ApiPath::getTeams()).search(text).page(page).pageSize(20).toString();
    default:
        return query::ListUrl(ApiPath::getPartners()).search(text).page(page).pageSize(20).toString();
    }
}

QString TaskController::linkDisplayName(AssociateWith::Kind kind, const json::Object& record)
{
    const json::Reader r(record);
    if (kind == AssociateWith::Team) {
        // The members list comes in several spellings (a blank nested name, a
        // flat `user_name`): the team reader knows them all.
        const json::Reader user = r.child("user");
        // For a team member the nested user's name wins, then the flat name, then whatever the
        // team reader finds. Blank values are passed over at each stage.
        for (const char* key : { "name", "full_name" })
            if (user.has(key) && !json::displayText(*user.get(key)).trimmed().isEmpty())
                return json::displayText(*user.get(key));
        if (r.has("name") && !json::displayText(*r.get("name")).trimmed().isEmpty())
            return json::displayText(*r.get("name"));
        if (const auto member = Team::fromJson(record); member && !member->name.trimmed().isEmpty())
            return member->name;
        return QStringLiteral("Unknown");
    }
    QList<const char*> keys;
    if (kind == AssociateWith::Lead)
        keys = { "name", "company_name", "email" };
    else if (kind == AssociateWith::Deal)
        keys = { "name", "deal_name", "company_name" };
    else if (kind == AssociateWith::Partner)
        keys = { "name", "business_name", "email" };
    else
        keys = { "name", "email" };
    // The first key the record has decides, so the order of each list is its priority: a deal
    // without "name" shows its "deal_name" before its "company_name".
    for (const char* key : keys)
        if (r.has(key))
            return json::displayText(*r.get(key));
    return QStringLiteral("Unknown");
}

// Fetches the first page for a typed search. The ticket ties the answer to its request, so a late
// answer to an older search is reported as Superseded and does not replace newer rows.
QCoro::Task<TaskLinkAnswer> TaskController::searchLinkRecords(AssociateWith::Kind kind, QString text)
{
    auto alive = lifetime().guard();
    const QString url = linkRecordsUrl(kind, 1, text);
    TaskLinkAnswer answer;
    const std::optional<quint64> ticket = m_linkSearch.begin(url);
    if (!ticket) {
        // The same search is running; its answer fills the panel.
        answer.outcome = TaskLinkAnswer::Superseded;
        co_return answer;
    }
    const ApiResponse r = co_await m_service.get(url);
    // The guard is tested first because m_linkSearch is a member and must not be reached once the
    // controller is gone.
    if (!alive || !m_linkSearch.finish(*ticket)) {
        answer.outcome = TaskLinkAnswer::Superseded;
        co_return answer;
    }
    // The returned rows can be ignored here, since readLinkRows has already put them in the
    // answer.
    readLinkRows(r, answer, QString());
    co_return answer;
}

void TaskController::dropLinkSearch()
{
    m_linkSearch.invalidate();
}

// Returns false only for a record without an integer id, and then changes nothing. Picking a
// record that is already linked returns true without adding it twice.
bool TaskController::pickLinkRecord(AssociateWith::Kind kind, const json::Object& record)
{
    const json::Value* id = record.if_contains("id");
    if (!id || !id->is_int64())
        return false;
    clearOtherAssociations(kind);
    if (!linkedIds[kind].peek().contains(id->as_int64())) {
        linkedIds[kind].append(id->as_int64());
        linkedNames[kind].append(linkDisplayName(kind, record));
    }
    return true;
}

// Removes the link at one position from both lists; a position out of range is ignored.
void TaskController::removeLinkAt(AssociateWith::Kind kind, int position)
{
    if (position < 0 || position >= linkedNames[kind].peek().size())
        return;
    QList<QString> names = linkedNames[kind].peek();
    names.removeAt(position);
    // The position was checked against the names only, so the id list needs its own check before
    // removal.
    if (linkedIds[kind].peek().size() > position) {
        QList<qint64> ids = linkedIds[kind].peek();
        ids.removeAt(position);
        linkedIds[kind].assign(ids);
    }
    linkedNames[kind].assign(names);
}

// The first page without a search is answered from linkChoices once it has been loaded; later
// pages and searches make a request. The guard is taken after the cached path, which never
// suspends.
QCoro::Task<TaskLinkAnswer> TaskController::loadLinkChoices(AssociateWith::Kind kind, int page, QString search)
{
    TaskLinkAnswer answer;
    const bool firstPlain = page == 1 && search.isEmpty();
    if (firstPlain && linkChoicesLoaded[kind]) {
        answer.rows = QList<json::Object>(linkChoices[kind]);
        co_return answer;
    }
    auto alive = lifetime().guard();
    const ApiResponse r = co_await m_service.get(linkRecordsUrl(kind, page, search));
    if (!alive) {
        answer.outcome = TaskLinkAnswer::Superseded;
        co_return answer;
    }
    const std::optional<QList<json::Object>> rows = readLinkRows(r, answer, QStringLiteral("The answer is not JSON"));
    // readLinkRows has already described the outcome in the answer. Leaving here keeps a failed
    // load from overwriting the stored choices or marking them as loaded.
    if (!rows)
        co_return answer;
    if (firstPlain) {
        linkChoices[kind] = *rows;
        linkChoicesLoaded[kind] = true;
    } else {
        // Rows of later pages and searches are added to the stored ones, so confirmLinkChoices can
        // find the names of records picked from them.
        linkChoices[kind].append(*rows);
    }
    co_return answer;
}

// Makes ids the complete selection for this kind; a link missing from ids is dropped.
void TaskController::confirmLinkChoices(AssociateWith::Kind kind, const QList<qint64>& ids)
{
    clearOtherAssociations(kind);
    // A kept link the choosers never listed keeps the name it had.
    QHash<qint64, QString> known;
    // Stops at the shorter list so that neither is read past its end. It must run before the
    // assignments below replace the old names.
    for (int i = 0; i < linkedIds[kind].peek().size() && i < linkedNames[kind].peek().size(); ++i)
        known.insert(linkedIds[kind].peek().at(i), linkedNames[kind].peek().at(i));
    QList<QString> names;
    for (qint64 id : ids) {
        QString name;
        for (const json::Object& record : linkChoices[kind]) {
            const json::Value* v = record.if_contains("id");
            if (v && v->is_int64() && v->as_int64() == id) {
                name = linkDisplayName(kind, record);
                break;
            }
        }
        // The choices loaded so far come first, then the name the link had before, then "Unknown".
        // One name is appended per id, which keeps both lists parallel.
        if (name.isEmpty())
            name = known.value(id, QStringLiteral("Unknown"));
        names.append(name);
    }
    linkedIds[kind].assign(ids);
    linkedNames[kind].assign(names);
}
