/*
 * Reads tasks with their links, assignee, repeat rule and subtasks from JSON, and writes them
 * back. A page runs from fromBytes through TaskModel::fromJson to readTask for each row, and
 * readTask calls itself for subtasks; a single task enters through Task::fromJson. The strict
 * Reader of each object remembers a failure while the fields are read, and record_rows::checked
 * turns it into no value at the end. A bad task fails when read alone but is only left out and
 * counted in a page.
 */
#include "models/record_bytes.h"
#include "models/task/task_model.h"
#include "models/paged_response.h"
#include "models/record_rows.h"

#include <limits>
#include <string_view>

namespace {

using json::Reader;
using json::Rule;

void taskRecordFail(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A list whose elements must all be objects; nothing (failed) otherwise.
bool taskRecordObjects(const Reader& r, std::string_view key, QList<json::Object>& out, QString* error)
{
    const json::Array* list = r.array(key);
    // This also catches a field that failed before the list was asked for. `error` is not written
    // here; readTask passes on the reader's own text.
    if (r.failed())
        return false;
    if (!list)
        return true;
    for (const json::Value& v : *list) {
        if (!v.is_object()) {
            taskRecordFail(error, QString::fromUtf8(key.data(), qsizetype(key.size())) + u": expected objects");
            return false;
        }
        // The parsed row may sit in an arena that ends with the call, so the tag is detached
        // before it is kept.
        out.append(json::detached(v).as_object());
    }
    return true;
}

// The first of parent, parentId, parent_id that is present and not null.
std::optional<qint64> taskParentId(const Reader& r, QString* error, bool& failed)
{
    // The first key that is not null decides, even when its value is unusable. A null parent with
    // parentId 12 gives 12, but parent "abc" with parentId 12 gives no parent.
    for (const char* key : { "parent", "parentId", "parent_id" }) {
        const json::Value* v = r.get(key);
        if (!v || v->is_null())
            continue;
        if (v->is_int64())
            return v->as_int64();
        // A number beyond the qint64 range reads as no parent and does not fail the task.
        if (v->is_uint64())
            return v->as_uint64() <= quint64(std::numeric_limits<qint64>::max())
                ? std::optional<qint64>(qint64(v->as_uint64()))
                : std::nullopt;
        // This is the one form that can fail the task: {"id": 5} gives 5, a missing or null id
        // gives no parent, and the text "5" as id is an error.
        if (v->is_object()) {
            const json::Value* id = v->as_object().if_contains("id");
            if (!id || id->is_null())
                return std::nullopt;
            if (id->is_int64())
                return id->as_int64();
            failed = true;
            taskRecordFail(error, QStringLiteral("parent.id: expected an integer"));
            return std::nullopt;
        }
        // A text is read in base 10 after trimming: " 42 " gives 42, "0x1F" gives no parent.
        if (v->is_string()) {
            bool ok = false;
            const qint64 n = json::toQString(v->as_string()).trimmed().toLongLong(&ok, 10);
            return ok ? std::optional<qint64>(n) : std::nullopt;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

const json::KeyTable& taskRecordKeys()
{
    // Built on the first call and shared by every later one. It lists each key that readTask and
    // taskParentId ask for, so a key added there belongs here too.
    static const json::KeyTable keys { "id", "task_type", "priority", "title", "associate_with", "assigned_to",
        "assigned_to_detail", "status", "due_date", "repeat", "created_on", "reminder", "notes", "tags", "parent",
        "parentId", "parent_id", "subtasks" };
    return keys;
}

// The texts a page of tasks repeats down its rows (types, priorities,
// statuses, reminders, assignees), decoded once a page; a task read on its
// own has no pool and decodes every text.
std::optional<Repeat> readRepeat(const json::Object& o, QString* error, json::TextPool* pool)
{
    const Reader r(o, Rule::Strict);
    Repeat p;
    p.isRepeat = r.boolean("is_repeat");
    // A missing or null frequency reads as "daily".
    p.repeatFrequency = r.optString("repeat_frequency", pool).value_or(QStringLiteral("daily"));
    p.noOfTimes = r.integer("no_of_times");
    p.endsOn = r.string("ends_on");
    return record_rows::checked(r, std::move(p), error);
}

std::optional<AssignedToDetail> readAssignee(const json::Object& o, QString* error, json::TextPool* pool)
{
    const Reader r(o, Rule::Strict);
    AssignedToDetail d;
    d.id = r.integer("id");
    d.name = r.string("name", pool);
    return record_rows::checked(r, std::move(d), error);
}

// Declared ahead because Task::fromJson, which stands outside the unnamed namespace, calls it
// before its body appears.
std::optional<Task> readTask(const json::Object& o, QString* error, json::TextPool* pool);

} // namespace

std::optional<Repeat> Repeat::fromJson(const json::Object& o, QString* error)
{
    return readRepeat(o, error, nullptr);
}

json::Object Repeat::toJson() const
{
    json::Object o { { "is_repeat", isRepeat }, { "repeat_frequency", json::fromQString(repeatFrequency) },
        { "no_of_times", noOfTimes }, { "ends_on", json::fromQString(endsOn) } };
    return o;
}

std::optional<AssignedToDetail> AssignedToDetail::fromJson(const json::Object& o, QString* error)
{
    return readAssignee(o, error, nullptr);
}

json::Object AssignedToDetail::toJson() const
{
    json::Object o;
    o["id"] = id;
    o["name"] = json::fromQString(name);
    return o;
}

const char* AssociateWith::key(Kind kind)
{
    // Indexed by Kind, so the order must follow the enum. A kind added without its key would leave
    // a null pointer at its place.
    static const char* const keys[KindCount]
        = { "lead.Contacts", "lead.DynamicDataRecord", "lead.DealsAndOpportunity", "teams", "lead.Partners" };
    return keys[kind];
}

std::optional<AssociateWith> AssociateWith::fromJson(const json::Object& o, QString* error)
{
    const Reader r(o, Rule::Strict);
    AssociateWith a;
    // A missing kind leaves its list empty. The loop runs on after a bad list, and the check on
    // return drops the whole value.
    for (int k = 0; k < KindCount; ++k)
        if (const json::Array* list = r.array(key(Kind(k))))
            a.lists[k] = json::detached(*list);
    return record_rows::checked(r, std::move(a), error);
}

json::Object AssociateWith::toJson() const
{
    json::Object o;
    // Every kind is written, an empty one as an empty list.
    for (int k = 0; k < KindCount; ++k)
        o[key(Kind(k))] = lists[k];
    return o;
}

bool AssociateWith::operator==(const AssociateWith& other) const
{
    for (int k = 0; k < KindCount; ++k)
        if (lists[k] != other.lists[k])
            return false;
    return true;
}

std::optional<Task> Task::fromJson(const json::Object& o, QString* error)
{
    return readTask(o, error, nullptr);
}

namespace {

std::optional<Task> readTask(const json::Object& o, QString* error, json::TextPool* pool)
{
    const Reader r(o, taskRecordKeys(), Rule::Strict);
    Task t;
    t.id = r.integer("id");
    t.taskType = r.string("task_type", pool);
    t.priority = r.string("priority", pool);
    t.title = r.string("title");
    // Nested objects share one pattern: an absent one leaves the field at its default, and one
    // whose reader refuses it ends the task at once, with `error` already set by that reader.
    if (const Reader links = r.child("associate_with"); links.isObject()) {
        auto a = AssociateWith::fromJson(*links.object(), error);
        if (!a)
            return std::nullopt;
        t.associateWith = std::move(*a);
    }
    t.assignedTo = r.optInteger("assigned_to");
    if (const Reader detail = r.child("assigned_to_detail"); detail.isObject()) {
        auto d = readAssignee(*detail.object(), error, pool);
        if (!d)
            return std::nullopt;
        t.assignedToDetail = std::move(*d);
    }
    t.status = r.string("status", pool);
    t.dueDate = r.optString("due_date");
    if (const Reader repeat = r.child("repeat"); repeat.isObject()) {
        auto p = readRepeat(*repeat.object(), error, pool);
        if (!p)
            return std::nullopt;
        t.repeat = std::move(*p);
    }
    t.createdOn = r.string("created_on");
    t.reminder = r.optString("reminder", pool).value_or(QStringLiteral("none"));
    t.notes = r.string("notes");
    if (!taskRecordObjects(r, "tags", t.tags, error)) {
        // Two failures meet here. For tags [1] the helper has already written "tags: expected
        // objects"; for a reader failure it wrote nothing, so the reader's text is taken.
        if (r.failed())
            taskRecordFail(error, r.error());
        return std::nullopt;
    }
    // The flag is needed because an empty result is also the normal answer for a task without a
    // parent.
    bool parentFailed = false;
    t.parentId = taskParentId(r, error, parentFailed);
    if (parentFailed)
        return std::nullopt;
    if (const json::Array* subs = r.array("subtasks")) {
        for (const json::Value& v : *subs) {
            if (!v.is_object()) {
                taskRecordFail(error, QStringLiteral("subtasks: expected objects"));
                return std::nullopt;
            }
            // One unreadable subtask, at any depth, fails the outermost task. Subtasks skip
            // withRowId, so its id check covers only the rows of a page.
            auto sub = readTask(v.as_object(), error, pool);
            if (!sub)
                return std::nullopt;
            t.subtasks.append(std::move(*sub));
        }
    }
    // The plain fields above were read without a check, so a wrong kind among them, or "subtasks"
    // that is no list, is refused only here.
    return record_rows::checked(r, std::move(t), error);
}

} // namespace

// Subtasks are not written. operator== relies on that and compares them itself.
json::Object Task::toJson() const
{
    json::Object o { { "id", id }, { "task_type", json::fromQString(taskType) },
        { "priority", json::fromQString(priority) }, { "title", json::fromQString(title) },
        { "associate_with", associateWith.toJson() },
        { "assigned_to", assignedTo ? json::Value(*assignedTo) : json::Value(nullptr) },
        { "assigned_to_detail", assignedToDetail ? json::Value(assignedToDetail->toJson()) : json::Value(nullptr) },
        { "status", json::fromQString(status) },
        { "due_date", dueDate ? json::fromQString(*dueDate) : json::Value(nullptr) }, { "repeat", repeat.toJson() },
        { "created_on", json::fromQString(createdOn) }, { "reminder", json::fromQString(reminder) },
        { "notes", json::fromQString(notes) } };
    json::Array tagList;
    for (const json::Object& tag : tags)
        tagList.push_back(tag);
    o["tags"] = std::move(tagList);
    // Written as a bare number under "parent", the key taskParentId tries first.
    o["parent"] = parentId ? json::Value(*parentId) : json::Value(nullptr);
    return o;
}

// An empty change means "keep", so this cannot clear an assignee. Given subtasks and tags replace
// the old lists whole; they are not merged.
Task Task::copyWith(const Changes& c) const
{
    Task t = *this;
    if (c.assignedTo)
        t.assignedTo = c.assignedTo;
    if (c.assignedToDetail)
        t.assignedToDetail = c.assignedToDetail;
    if (c.notes)
        t.notes = *c.notes;
    if (c.priority)
        t.priority = *c.priority;
    if (c.status)
        t.status = *c.status;
    if (c.subtasks)
        t.subtasks = *c.subtasks;
    if (c.tags)
        t.tags = *c.tags;
    return t;
}

bool Task::operator==(const Task& other) const
{
    // Only what toJson writes is compared, plus the subtasks, which recurse through this operator.
    // A new field of Task must be added to toJson to count as a difference.
    return toJson() == other.toJson() && subtasks == other.subtasks;
}

std::optional<TaskModel> TaskModel::fromJson(const json::Object& o, QString* error)
{
    // The envelope is the answer's shape: a key of another kind fails it. A
    // task that cannot be read is left out and counted, the tasks beside it
    // stay.
    TaskModel m;
    // Read before the rows, so a total of the wrong kind fails the page without reading any task.
    if (!paged::readTotal(o, "totalData", m.totalData, error))
        return std::nullopt;
    // One pool serves all rows and their subtasks; the row reader holds it by reference, so it
    // must outlive the call to paged::read.
    json::TextPool texts;
    // A task of a page is opened by its id: one without it cannot be read.
    const auto read = [&texts](const json::Object& row, QString* e) {
        return record_rows::withRowId(
            row, e, [&texts](const json::Object& o, QString* why) { return readTask(o, why, &texts); });
    };
    std::optional<PagedResponse<Task>> page
        = paged::read<Task>(o, read, paged::Rules { paged::Envelope::Strict }, error);
    if (!page)
        return std::nullopt;
    // The envelope is read a second time because the page drops "previous" and keeps "next" as a
    // plain text, which cannot tell null from empty. The strict rule has already proved both to be
    // text, null or missing.
    const Reader r(o, Rule::Strict);
    m.count = page->count;
    m.next = r.optString("next");
    m.previous = r.optString("previous");
    m.results = std::move(page->results);
    m.unreadable = page->unreadable;
    return m;
}

std::optional<TaskModel> TaskModel::fromBytes(QByteArrayView body, QString* error)
{
    return readTransientRecord<TaskModel>(body, error);
}

json::Object TaskModel::toJson() const
{
    // The number of unreadable tasks is not written, so it is lost when a page is stored in this
    // form.
    json::Object o { { "totalData", totalData }, { "count", count },
        { "next", next ? json::fromQString(*next) : json::Value(nullptr) },
        { "previous", previous ? json::fromQString(*previous) : json::Value(nullptr) } };
    json::Array rows;
    for (const Task& t : results)
        rows.push_back(t.toJson());
    o["results"] = std::move(rows);
    return o;
}
