// Tasks of the bearer's business (/tasks/, /tasks/{id}/, the option lists
// /tasks/status/, /tasks/priority/, /tasks/task_type/ and the task tags).
//
// Staff see every task of their business; a partner user only the tasks
// assigned to him or created by him. The list answers the top-level tasks,
// each with its subtasks, and a few subtasks again at the top level with
// their parent written in one of the three spellings the clients meet.
// Filters: status, search (title and notes), title, notes, priority,
// task_type, assigned_to__id, reminder, due_after, due_before,
// created_date_after, created_date_before, is_repeat, tags (any of),
// created_by, updated_by; the last `page` given wins.
//
// The seed: 150 tasks of business 1 (every status, type and priority, some
// unassigned, HTML notes, UTC due dates, the three reminder code sets, repeat
// rules, record links of each kind, subtasks) and 6 of business 2.

#include "routes/option_lists.h"
#include "routes/task_data.h"

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/lead_data.h"
#include "routes/kept_table.h"
#include "routes/team_data.h"

#include <boost/describe.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

struct StoredTask {
    int id = 0;
    int business = 0;
    int createdBy = 0;
    int updatedBy = 0;
    Micros createdOn = 0;
    // Id of the parent task, unset for a top-level task. A subtask has no link in the other
    // direction: taskJson finds subtasks by scanning for this id.
    std::optional<int> parent;
    // Set by seedTasks alone; a task made through POST keeps false and shows up only under its
    // parent.
    bool listedAtTop = false; // a subtask the list also answers at the top level
    // taskJson reads these keys with at(), which throws when one is missing; blankTask therefore
    // sets them and applyTaskBody only overwrites them.
    json::object fields; // task_type .. notes, associate_with, repeat, time_estimate
    std::optional<int> assignedTo;
    // TaskTag ids in the order they are answered.
    std::vector<int> tags;
};

struct TaskTag {
    int id = 0;
    int business = 0;
    std::string name;
    std::string color; // empty: plain
};

struct TaskTables {
    std::vector<StoredTask> tasks;
    std::vector<TaskTag> tags;
    // The id for the next task. It only counts upwards, so the id of a deleted task is not given
    // out again.
    int nextTask = 1;
};

// Conversions built on Boost.Describe see only the members named here. A field added to one of the
// structs must be added to its list as well, or it would not be carried along.
BOOST_DESCRIBE_STRUCT(
    StoredTask, (), (id, business, createdBy, updatedBy, createdOn, parent, listedAtTop, fields, assignedTo, tags))
BOOST_DESCRIBE_STRUCT(TaskTag, (), (id, business, name, color))
BOOST_DESCRIBE_STRUCT(TaskTables, (), (tasks, tags, nextTask))

struct TaskOptionSeed {
    const char* value;
    const char* label;
    const char* color;
    // The position sent to the client, not the position in the table. The option with order 1 is
    // also the one answered as default.
    int order;
    int hidden; // 0 false, 1 true, -1 no key
};

// Any name other than "status" or "priority" gives the task types. The tables are function-local
// statics, so the returned reference stays valid.
const std::vector<TaskOptionSeed>& taskOptionSeeds(const std::string& list)
{
    // Served in an order other than `order`; one hidden item and one without `is_hidden` each.
    static const std::vector<TaskOptionSeed> statuses { { "completed", "Completed", "#22C55E", 3, 0 },
        { "to-do", "To Do", "#94A3B8", 1, 0 }, { "blocked", "Blocked", "#EF4444", 4, 0 },
        { "in_progress", "In Progress", "#2196F3", 2, 0 }, { "archived", "Archived", "#64748B", 5, 1 },
        { "waiting", "Waiting", "#F59E0B", 6, -1 } };
    static const std::vector<TaskOptionSeed> priorities { { "high", "High", "#EF4444", 3, 0 },
        { "low", "Low", "#22C55E", 1, 0 }, { "medium", "Medium", "#F59E0B", 2, 0 },
        { "urgent", "Urgent", "#B91C1C", 4, 1 }, { "none", "None", "#9E9E9E", 0, -1 } };
    static const std::vector<TaskOptionSeed> types { { "call", "Call", "#2196F3", 2, 0 },
        { "to-do", "To Do", "#94A3B8", 1, 0 }, { "email", "Email", "#6366F1", 3, 0 },
        { "whatsapp", "WhatsApp", "#22C55E", 4, 0 }, { "meeting", "Meeting", "#F59E0B", 5, 0 },
        { "fax", "Fax", "#64748B", 6, 1 }, { "visit", "Visit", "#0EA5E9", 7, -1 } };
    if (list == "status")
        return statuses;
    if (list == "priority")
        return priorities;
    return types;
}

// Hidden options count as known: "archived" is accepted as a status although it is answered with
// is_hidden true. The comparison is exact, so "Blocked" is not known while "blocked" is.
bool taskOptionKnown(const std::string& list, const std::string& value)
{
    const auto& seeds = taskOptionSeeds(list);
    return std::any_of(seeds.begin(), seeds.end(), [&](const TaskOptionSeed& s) { return value == s.value; });
}

// Missing, null and non-string values all read as empty text. That matters for due_date, which
// holds null when no date is set.
std::string taskFieldText(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

// The single access rule behind listing, changing and deleting. The business is compared first,
// for staff too, and a task that fails here is answered as not found by the handlers that take an
// id.
bool taskVisible(const StoreData& data, const User& me, const StoredTask& t)
{
    if (t.business != me.business)
        return false;
    if (isPartnerUser(data, me))
        return t.createdBy == me.id || (t.assignedTo && *t.assignedTo == me.id);
    return true;
}

// The name of a linked record of the business, or nothing when there is none.
std::optional<std::string> taskLinkName(const StoreData& data, int business, const std::string& kind, int id)
{
    // May be null when no CRM table exists, so the deal and partner branches test it. Contacts
    // live in the core data and do not need it.
    const CrmData* crm = data.findTable<CrmData>();
    if (kind == "lead.Contacts") {
        auto it = data.contacts.find(id);
        if (it == data.contacts.end() || it->second.business != business)
            return std::nullopt;
        return it->second.get("name").value_or("") + " " + it->second.get("last_name").value_or("");
    }
    if (kind == "lead.DynamicDataRecord") {
        if (const LeadData* leads = data.findTable<LeadData>()) {
            auto it = leads->leads.find(id);
            if (it != leads->leads.end() && it->second.business == business)
                return it->second.get("name") + " " + it->second.get("last_name");
        }
        return std::nullopt;
    }
    if (kind == "lead.DealsAndOpportunity") {
        if (crm)
            for (const Deal& d : crm->deals)
                if (d.id == id && d.business == business)
                    return d.name;
        return std::nullopt;
    }
    if (kind == "teams") {
        if (const TeamMember* m = findTeamMember(data, business, id))
            return m->name;
        return std::nullopt;
    }
    // Reached by every kind not handled above, which is how "lead.Partners" is served. A kind
    // added to kTaskLinkKinds needs its own branch before this one, or its ids would be looked up
    // among the partners.
    if (crm)
        for (const Partner& p : crm->partners)
            if (p.id == id && p.business == business)
                return p.name;
    return std::nullopt;
}

// blankTask and applyTaskBody both loop over this list, so a task carries an array for each kind,
// even an empty one. The seed relies on that when it appends links.
constexpr std::array<const char*, 5> kTaskLinkKinds { "lead.Contacts", "lead.DynamicDataRecord",
    "lead.DealsAndOpportunity", "teams", "lead.Partners" };

json::object taskJson(
    const StoreData& data, const TaskTables& t, const StoredTask& task, bool withSubtasks, int parentSpelling = 0)
{
    json::object o;
    o["id"] = task.id;
    o["task_type"] = task.fields.at("task_type");
    o["priority"] = task.fields.at("priority");
    o["title"] = task.fields.at("title");
    o["associate_with"] = task.fields.at("associate_with");
    o["assigned_to"] = task.assignedTo ? json::value(*task.assignedTo) : json::value(nullptr);
    if (task.assignedTo) {
        // The user may be gone from the store; the id is still answered then, with an empty name
        // and e-mail.
        const User* u = data.user(*task.assignedTo);
        json::object d;
        d["id"] = *task.assignedTo;
        d["name"] = u ? u->fullName() : std::string();
        d["email"] = u ? u->email : std::string();
        o["assigned_to_detail"] = std::move(d);
    } else {
        o["assigned_to_detail"] = nullptr;
    }
    o["status"] = task.fields.at("status");
    o["due_date"] = task.fields.at("due_date");
    o["repeat"] = task.fields.at("repeat");
    o["created_on"] = isoTime(task.createdOn);
    o["reminder"] = task.fields.at("reminder");
    o["notes"] = task.fields.at("notes");
    o["time_estimate"] = task.fields.contains("time_estimate") ? task.fields.at("time_estimate") : json::value("");
    json::array tags;
    // The outer loop runs over the task's own ids, so the answer keeps their order. An id that
    // matches no tag is left out.
    for (int id : task.tags)
        for (const TaskTag& tag : t.tags)
            if (tag.id == id) {
                json::object to;
                to["id"] = tag.id;
                to["tag_name"] = tag.name;
                if (!tag.color.empty())
                    to["color"] = tag.color;
                tags.push_back(std::move(to));
            }
    o["tags"] = std::move(tags);
    o["created_by"] = task.createdBy;
    o["updated_by"] = task.updatedBy;
    // For parent 12 the spellings are: 0 gives "parent": 12, 1 gives "parent": {"id": 12}, and 2
    // gives "parent_id": "12" with no "parent" key at all.
    if (!task.parent)
        o["parent"] = nullptr;
    else if (parentSpelling == 1)
        o["parent"] = json::object { { "id", *task.parent } };
    else if (parentSpelling == 2)
        o["parent_id"] = std::to_string(*task.parent);
    else
        o["parent"] = *task.parent;
    // Subtasks are written with the flag off, so the nesting stops after one level, and with the
    // default spelling of the parent.
    if (withSubtasks) {
        json::array subs;
        for (const StoredTask& s : t.tasks)
            if (s.parent && *s.parent == task.id)
                subs.push_back(taskJson(data, t, s, false));
        o["subtasks"] = std::move(subs);
    }
    return o;
}

// The last value of a query key ("page" may come twice: the last wins).
std::string taskLastParam(const httplib::Request& req, const char* key)
{
    // For "page=1&page=3" the count is 2 and index 1 gives "3". The test for zero keeps n - 1 from
    // wrapping around.
    const std::size_t n = req.get_param_value_count(key);
    return n ? req.get_param_value(key, n - 1) : std::string();
}

// Turns a bare date into UTC microseconds. For "2025-03-01" the start is midnight; with endOfDay a
// day minus one microsecond is added, giving 23:59:59.999999, so an inclusive comparison takes in
// the whole day.
std::optional<Micros> taskDay(const std::string& text, bool endOfDay)
{
    auto at = parseIsoTime(text + "T00:00:00Z");
    if (!at)
        return std::nullopt;
    return endOfDay ? *at + Micros(86'400'000'000LL) - 1 : *at;
}

// An empty needle would match every text, so the callers test for an empty filter first.
bool taskContainsFolded(const std::string& haystack, const std::string& needle)
{
    return lower(haystack).find(lower(needle)) != std::string::npos;
}

void listTasks(Exchange& ex)
{
    const auto& req = ex.req;
    // An absent text filter and an empty one both become "" and are ignored below. The id and date
    // filters go by presence instead, so a value that cannot be read is answered with 400 and not
    // dropped.
    auto param = [&](const char* key) { return req.has_param(key) ? taskLastParam(req, key) : std::string(); };
    const std::string status = param("status"), search = param("search"), title = param("title"),
                      notes = param("notes"), priority = param("priority"), type = param("task_type"),
                      reminder = param("reminder"), repeat = param("is_repeat");
    std::optional<int> assignee, createdBy, updatedBy;
    // Each key is paired with a pointer to the variable it fills, so the three filters share one
    // parse and one error reply.
    for (auto [key, slot] : { std::pair { "assigned_to__id", &assignee }, std::pair { "created_by", &createdBy },
             std::pair { "updated_by", &updatedBy } })
        if (req.has_param(key)) {
            *slot = textId(param(key));
            if (!*slot) {
                sendDetail(ex.res, 400, std::string("Enter a number: ") + key);
                return;
            }
        }
    // The dashboard's range (`startDate` .. `endDate`, both days included)
    // keeps to the tasks made inside it, as the created-date filter does.
    std::optional<Micros> dueAfter, dueBefore, createdAfter, createdBefore;
    // startDate and created_date_after fill the same variable, as do endDate and
    // created_date_before. The loop runs in the order written, so when both spellings are sent the
    // dashboard's pair wins.
    for (auto [key, slot, end] : { std::tuple { "due_after", &dueAfter, false },
             std::tuple { "due_before", &dueBefore, true }, std::tuple { "created_date_after", &createdAfter, false },
             std::tuple { "created_date_before", &createdBefore, true },
             std::tuple { "startDate", &createdAfter, false }, std::tuple { "endDate", &createdBefore, true } })
        if (req.has_param(key)) {
            *slot = taskDay(param(key), end);
            if (!*slot) {
                sendDetail(ex.res, 400, std::string("Enter a valid date: ") + key);
                return;
            }
        }
    std::vector<int> tagIds;
    // The key may be repeated. Values textId refuses are skipped without an error, and if none is
    // left the tag filter does not apply.
    for (std::size_t i = 0; i < req.get_param_value_count("tags"); ++i)
        if (auto id = textId(req.get_param_value("tags", i)))
            tagIds.push_back(*id);
    const std::string pageText = param("page");
    const std::string sizeText = param("page_size");
    // No page means 1, while an unreadable one becomes 0 and falls into the 404 just below. An
    // unreadable size falls back to 20 instead, and a readable one is held within 1 to 1000, so
    // 5000 gives 1000.
    const int page = pageText.empty() ? 1 : textId(pageText).value_or(0);
    const int pageSize = sizeText.empty() ? 20 : std::clamp(textId(sizeText).value_or(20), 1, 1000);
    if (page < 1) {
        sendDetail(ex.res, 404, "Invalid page.");
        return;
    }

    // An empty object is returned when there is no task table; the code after the read takes that
    // as its signal for an empty list.
    json::object answer = ex.ctx.store.read([&](const StoreData& data) {
        json::array rows;
        std::size_t total = 0;
        const TaskTables* t = data.findTable<TaskTables>();
        if (!t)
            return json::object {};
        // These pointers lead into the store's own vector, so they must not outlive this read
        // callback. That is why the page is turned into JSON inside it.
        std::vector<const StoredTask*> hits;
        for (const StoredTask& task : t->tasks) {
            if (!taskVisible(data, ex.me(), task))
                continue;
            // Counted before the filters and before subtasks are skipped: totalData is the number
            // of tasks the user may see, and count the number of hits.
            ++total;
            // An ordinary subtask reaches the client inside its parent's "subtasks", so the
            // filters are not applied to it on its own.
            if (task.parent && !task.listedAtTop)
                continue;
            const std::string taskNotes = taskFieldText(task.fields, "notes");
            const std::string taskTitle = taskFieldText(task.fields, "title");
            if (!status.empty() && taskFieldText(task.fields, "status") != status)
                continue;
            if (!search.empty() && !taskContainsFolded(taskTitle, search) && !taskContainsFolded(taskNotes, search))
                continue;
            if (!title.empty() && !taskContainsFolded(taskTitle, title))
                continue;
            if (!notes.empty() && !taskContainsFolded(taskNotes, notes))
                continue;
            // Priority and type are compared without regard to case; status and reminder must
            // match exactly.
            if (!priority.empty() && lower(taskFieldText(task.fields, "priority")) != lower(priority))
                continue;
            if (!type.empty() && lower(taskFieldText(task.fields, "task_type")) != lower(type))
                continue;
            if (!reminder.empty() && taskFieldText(task.fields, "reminder") != reminder)
                continue;
            // Both sides are optionals: an unassigned task never equals a requested id and drops
            // out.
            if (assignee && task.assignedTo != assignee)
                continue;
            if (createdBy && task.createdBy != *createdBy)
                continue;
            if (updatedBy && task.updatedBy != *updatedBy)
                continue;
            if (!repeat.empty()) {
                // A missing or non-boolean flag counts as not repeating. Any filter text other
                // than "true" asks for the tasks that do not repeat.
                const json::value* r = task.fields.at("repeat").as_object().if_contains("is_repeat");
                if ((r && r->is_bool() && r->get_bool()) != (repeat == "true"))
                    continue;
            }
            if (dueAfter || dueBefore) {
                // A task with no due date drops out as soon as either bound is given, even if only
                // due_before was sent.
                const auto due = parseIsoTime(taskFieldText(task.fields, "due_date"));
                if (!due || (dueAfter && *due < *dueAfter) || (dueBefore && *due > *dueBefore))
                    continue;
            }
            if ((createdAfter && task.createdOn < *createdAfter) || (createdBefore && task.createdOn > *createdBefore))
                continue;
            // One shared tag is enough: a filter of 2 and 5 keeps a task tagged 5 and 7.
            if (!tagIds.empty() && std::none_of(tagIds.begin(), tagIds.end(), [&](int id) {
                    return std::find(task.tags.begin(), task.tags.end(), id) != task.tags.end();
                }))
                continue;
            hits.push_back(&task);
        }
        const bool oldestFirst = param("ordering") == "created_on";
        // Newest first unless ordering is "created_on". The stable sort leaves tasks with equal
        // times in stored order, so page borders do not shift between requests.
        std::stable_sort(hits.begin(), hits.end(), [oldestFirst](const StoredTask* a, const StoredTask* b) {
            return oldestFirst ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
        });
        // Page 3 with size 20 starts at 40 and ends before 60. page is at least 1 here, so the
        // subtraction cannot go below zero before the cast to an unsigned type.
        const std::size_t from = std::size_t(page - 1) * std::size_t(pageSize);
        // A subtask shown at the top level picks its parent spelling from its own id: id 25 gives
        // 1, the object form, and id 5 gives 2, the text form. Top-level tasks have no parent and
        // pass 0.
        for (std::size_t i = from; i < hits.size() && i < from + std::size_t(pageSize); ++i)
            rows.push_back(taskJson(data, *t, *hits[i], true, hits[i]->parent ? hits[i]->id % 3 : 0));
        json::object o;
        o["totalData"] = total;
        o["count"] = hits.size();
        const bool more = from + std::size_t(pageSize) < hits.size();
        o["next"] = more ? json::value("/tasks/?page=" + std::to_string(page + 1)) : json::value(nullptr);
        o["previous"] = page > 1 ? json::value("/tasks/?page=" + std::to_string(page - 1)) : json::value(nullptr);
        o["results"] = std::move(rows);
        // Carried out of the callback only for the page check below; it is erased before the
        // answer is sent.
        o["_from"] = from;
        return o;
    });
    // A normal answer has its keys even with no hits, so only the missing table lands here. A page
    // past the end gives 404, whereas page 1 without hits has _from 0 and is answered 200 with an
    // empty list.
    if (answer.empty()) {
        answer = json::object { { "totalData", 0 }, { "count", 0 }, { "next", nullptr }, { "previous", nullptr },
            { "results", json::array() } };
    } else if (answer.at("_from").to_number<std::size_t>() > 0 && answer.at("results").as_array().empty()) {
        sendDetail(ex.res, 404, "Invalid page.");
        return;
    }
    answer.erase("_from");
    sendJson(ex.res, 200, answer);
}

void sendTaskMessage(httplib::Response& res, int status, const std::string& message)
{
    sendJson(res, status, json::object { { "message", message } });
}

// Lays the body's task fields over `task`; an error text when a value is
// refused (the caller answers 400). `whole`: a POST or PUT, where the title
// is required.
std::string applyTaskBody(
    const StoreData& data, const TaskTables& t, const User& me, const json::object& body, StoredTask& task, bool whole)
{
    // `whole` adds this one check and nothing else: a PUT that leaves out other fields does not
    // reset them.
    if (whole) {
        const json::value* title = body.if_contains("title");
        if (!title || !title->is_string() || title->get_string().empty())
            return "title: This field is required.";
    }
    // Values are written as they pass, so a refusal further down leaves `task` partly changed.
    // Callers must hand in a fresh task or a copy, never the stored one.
    for (const char* key : { "title", "notes", "reminder", "time_estimate" })
        if (const json::value* v = body.if_contains(key)) {
            if (!v->is_string())
                return std::string(key) + ": Not a valid string.";
            task.fields[key] = *v;
        }
    for (auto [key, list] : { std::pair { "status", "status" }, std::pair { "priority", "priority" },
             std::pair { "task_type", "task_type" } })
        if (const json::value* v = body.if_contains(key)) {
            if (!v->is_string())
                return std::string(key) + ": Not a valid string.";
            // An empty string passes the check below and is stored, so these three fields can be
            // blanked.
            const std::string value(v->get_string());
            // A value the task already holds (an option since retired) stays acceptable.
            if (!value.empty() && value != taskFieldText(task.fields, key) && !taskOptionKnown(list, value))
                return std::string(key) + ": \"" + value + "\" is not a valid choice.";
            task.fields[key] = *v;
        }
    // Three ways through: null clears the date, a text parseIsoTime accepts is stored, and
    // anything else gets one more try with a zone added. Both stored forms go through isoTime, so
    // the list filter meets a single spelling.
    if (const json::value* v = body.if_contains("due_date")) {
        if (v->is_null()) {
            task.fields["due_date"] = nullptr;
        } else if (!v->is_string() || !parseIsoTime(std::string(v->get_string()))) {
            // A local date-time without zone is read as UTC, as the server does.
            const std::string text = v->is_string() ? std::string(v->get_string()) : std::string();
            // "2025-03-01T10:00:00" is tried as "2025-03-01T10:00:00Z". A value that is not a
            // string becomes just "Z" and ends in the format error.
            const auto at = parseIsoTime(text + "Z");
            if (!at)
                return "due_date: Datetime has wrong format.";
            task.fields["due_date"] = isoTime(*at);
        } else {
            task.fields["due_date"] = isoTime(*parseIsoTime(std::string(v->get_string())));
        }
    }
    if (const json::value* v = body.if_contains("assigned_to")) {
        // null takes the assignment away; a body without the key leaves it as it is.
        if (v->is_null()) {
            task.assignedTo.reset();
        } else {
            const auto id = jsonId(*v);
            const User* u = id ? data.user(*id) : nullptr;
            // A user of another business gets the same message as an id that does not exist.
            if (!u || u->business != me.business)
                return "assigned_to: Invalid pk - object does not exist.";
            task.assignedTo = *id;
        }
    }
    if (const json::value* v = body.if_contains("tags")) {
        if (!v->is_array())
            return "tags: Expected a list of items.";
        // Collected aside and moved in once every id is known. Repeats are dropped, so [3, 3, 5]
        // is stored as [3, 5], and an empty array removes all tags.
        std::vector<int> ids;
        for (const json::value& e : v->get_array()) {
            const auto id = jsonId(e);
            const bool known = id && std::any_of(t.tags.begin(), t.tags.end(), [&](const TaskTag& tag) {
                return tag.id == *id && tag.business == me.business;
            });
            if (!known)
                return "tags: Invalid pk - object does not exist.";
            if (std::find(ids.begin(), ids.end(), *id) == ids.end())
                ids.push_back(*id);
        }
        task.tags = std::move(ids);
    }
    if (const json::value* v = body.if_contains("repeat")) {
        if (!v->is_object())
            return "repeat: Expected an object.";
        // Merged over the present rule: a body with only no_of_times keeps the frequency and the
        // end date. Parts of the wrong type are skipped rather than refused.
        json::object r = task.fields["repeat"].is_object() ? task.fields["repeat"].as_object() : json::object();
        const json::object& in = v->get_object();
        if (const json::value* b = in.if_contains("is_repeat"); b && b->is_bool())
            r["is_repeat"] = *b;
        if (const json::value* f = in.if_contains("repeat_frequency"); f && f->is_string())
            r["repeat_frequency"] = *f;
        if (const json::value* n = in.if_contains("no_of_times"); n && jsonInt(*n))
            r["no_of_times"] = *jsonInt(*n);
        if (const json::value* e = in.if_contains("ends_on")) {
            const std::string text = e->is_string() ? std::string(e->get_string()) : std::string();
            // Keeps the date part, so "2027-03-31T00:00:00Z" becomes "2027-03-31". A shorter text
            // is kept whole, and null or another type gives an empty end date.
            r["ends_on"] = text.substr(0, 10);
        }
        task.fields["repeat"] = std::move(r);
    }
    if (const json::value* v = body.if_contains("associate_with")) {
        if (!v->is_object())
            return "associate_with: Expected an object.";
        // Unlike "repeat", the links are replaced as a whole: a kind missing from the body ends up
        // with an empty array.
        json::object links;
        for (const char* kind : kTaskLinkKinds) {
            json::array out;
            if (const json::value* list = v->get_object().if_contains(kind); list && list->is_array())
                for (const json::value& e : list->get_array()) {
                    // An entry may be a bare id or an object with an "id", so 7 and {"id": 7} mean
                    // the same. The name is always looked up here and never taken from the body.
                    const json::value* idValue = e.is_object() ? e.get_object().if_contains("id") : &e;
                    const auto id = idValue ? jsonId(*idValue) : std::nullopt;
                    const auto name = id ? taskLinkName(data, me.business, kind, *id) : std::nullopt;
                    if (!name)
                        return std::string("associate_with: Invalid id in ") + kind + ".";
                    // The name is stored as it is now; renaming the linked record later does not
                    // change it in the task.
                    out.push_back(json::object { { "id", *id }, { "name", *name } });
                }
            links[kind] = std::move(out);
        }
        task.fields["associate_with"] = std::move(links);
    }
    // A null parent leaves the present one in place. The new parent must be another task of the
    // same business; comparing with task.id stops a task from becoming its own parent.
    if (const json::value* v = body.if_contains("parent"); v && !v->is_null()) {
        const auto id = jsonId(*v);
        const bool known = id && std::any_of(t.tasks.begin(), t.tasks.end(), [&](const StoredTask& p) {
            return p.id == *id && p.business == me.business && p.id != task.id;
        });
        if (!known)
            return "parent: Parent task not found.";
        task.parent = *id;
    }
    // An empty text means every field was accepted.
    return {};
}

// Gives each key that taskJson reads with at() a value; a key newly required there needs its
// default here too. The id and the owner stay 0 until the caller sets them.
StoredTask blankTask()
{
    StoredTask t;
    t.fields["task_type"] = "to-do";
    t.fields["priority"] = "medium";
    t.fields["title"] = "";
    t.fields["status"] = "to-do";
    t.fields["due_date"] = nullptr;
    t.fields["reminder"] = "none";
    t.fields["notes"] = "";
    t.fields["time_estimate"] = "";
    t.fields["repeat"] = json::object { { "is_repeat", false }, { "repeat_frequency", "daily" }, { "no_of_times", 0 },
        { "ends_on", "" } };
    json::object links;
    for (const char* kind : kTaskLinkKinds)
        links[kind] = json::array();
    t.fields["associate_with"] = std::move(links);
    return t;
}

void createTask(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    ex.ctx.store.write([&](StoreData& data) {
        TaskTables& t = data.table<TaskTables>();
        StoredTask task = blankTask();
        // The body is checked before nextTask moves on, so a refused POST uses up no id and adds
        // no task.
        const std::string problem = applyTaskBody(data, t, ex.me(), *body, task, true);
        if (!problem.empty()) {
            sendTaskMessage(ex.res, 400, problem);
            return;
        }
        task.id = t.nextTask++;
        // Business, author and creation time come from the signed-in user and the clock after the
        // body has been applied, so a body cannot set them.
        task.business = ex.me().business;
        task.createdBy = task.updatedBy = ex.me().id;
        task.createdOn = nowMicros();
        t.tasks.push_back(task);
        sendJson(ex.res, 201, taskJson(data, t, t.tasks.back(), true));
    });
}

// Serves both PUT and PATCH. The task is looked up first, so an unknown or invisible id gives 404
// whatever the body holds.
void changeTask(Exchange& ex, bool whole)
{
    const auto body = jsonObjectBody(ex, false);
    if (!body)
        return;
    const auto id = ex.intParam("id");
    ex.ctx.store.write([&](StoreData& data) {
        TaskTables& t = data.table<TaskTables>();
        for (StoredTask& task : t.tasks)
            if (id && task.id == *id && taskVisible(data, ex.me(), task)) {
                // Only PATCH gets this message; an empty PUT goes on and is refused for its
                // missing title.
                if (!whole && body->empty()) {
                    sendDetail(ex.res, 400, "No fields to update.");
                    return;
                }
                // The body is laid over a copy that replaces the stored task only once everything
                // was accepted, so a refusal on a later field leaves the earlier ones unchanged.
                StoredTask changed = task;
                const std::string problem = applyTaskBody(data, t, ex.me(), *body, changed, whole);
                if (!problem.empty()) {
                    sendTaskMessage(ex.res, 400, problem);
                    return;
                }
                changed.updatedBy = ex.me().id;
                // `task` refers into the vector. It stays valid because nothing is added or
                // removed here, and `changed` must not be read after the move.
                task = std::move(changed);
                sendJson(ex.res, 200, taskJson(data, t, task, true));
                return;
            }
        sendDetail(ex.res, 404, "Not found.");
    });
}

void deleteTask(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        TaskTables& t = data.table<TaskTables>();
        auto it = std::find_if(t.tasks.begin(), t.tasks.end(),
            [&](const StoredTask& task) { return id && task.id == *id && taskVisible(data, ex.me(), task); });
        if (it == t.tasks.end())
            return false;
        // Copied out first because erase makes the iterator invalid.
        const int gone = it->id;
        t.tasks.erase(it);
        // The direct subtasks go too; otherwise they would keep the id of a parent that no longer
        // exists.
        std::erase_if(t.tasks, [gone](const StoredTask& task) { return task.parent && *task.parent == gone; });
        return true;
    });
    if (!removed) {
        sendDetail(ex.res, 404, "Not found.");
        return;
    }
    sendNoContent(ex.res);
}

void taskOptions(Exchange& ex, const std::string& list)
{
    // A list found by syncedOptionList for this route and business takes precedence over the
    // built-in one. It is copied, because the pointer leads into store data and is used only
    // inside the read callback.
    const std::optional<json::array> synced = ex.ctx.store.read([&](const StoreData& data) {
        const json::array* rows = syncedOptionList(data, ex.route, ex.me().business);
        return rows ? std::optional<json::array>(*rows) : std::nullopt;
    });
    if (synced)
        return sendJson(ex.res, 200, *synced);
    json::array out;
    // Each list numbers its options from its own base, raised before use: statuses start at 101,
    // priorities at 201 and types at 301. Ids follow the table's order, so "completed" is 101
    // although its order is 3.
    int id = list == "status" ? 100 : list == "priority" ? 200 : 300;
    for (const TaskOptionSeed& s : taskOptionSeeds(list)) {
        json::object o;
        o["id"] = ++id;
        o["value"] = s.value;
        o["label"] = s.label;
        o["color"] = s.color;
        o["order"] = s.order;
        o["custom_field"] = list;
        o["business"] = ex.me().business;
        // Derived from the order, so exactly one option per built-in list is the default, such as
        // "to-do" among the statuses.
        o["is_default"] = s.order == 1;
        // With -1 the key is left out, so clients also meet an option that says nothing about
        // being hidden.
        if (s.hidden >= 0)
            o["is_hidden"] = s.hidden == 1;
        o["is_restricted"] = false;
        out.push_back(std::move(o));
    }
    sendJson(ex.res, 200, out);
}

// --- seed ---

void seedTasks(StoreData& data, const SeedFiles&)
{
    TaskTables& t = data.table<TaskTables>();
    // Starts from empty tables, which also puts nextTask back to 1, so a repeated seed gives the
    // same ids instead of adding to the old rows.
    t = TaskTables {};
    const std::vector<std::pair<std::string, std::string>> tagSeeds { { "Follow-up", "#2196F3" },
        { "Urgent", "#EF4444" }, { "Renewal", "#10B981" }, { "Onboarding", "" }, { "Q4 Pipeline", "#F59E0B" },
        { "Invoice", "" }, { "VIP", "#8B5CF6" }, { "Site Visit", "#0EA5E9" } };
    // Business 1 gets tags 1 to 8 and business 2 gets 9 and 10. The formulas in makeTask count on
    // these numbers, so a tag inserted in the list above would shift them.
    int tagId = 1;
    for (const auto& [name, color] : tagSeeds)
        t.tags.push_back({ tagId++, 1, name, color });
    t.tags.push_back({ tagId++, 2, "Solar Survey", "#F97316" });
    t.tags.push_back({ tagId++, 2, "Permit", "" });

    static const char* const titles[] = { "Call back about the renewal quote", "Send the revised proposal",
        "Confirm delivery window", "Prepare the quarterly review", "Follow up on unpaid invoice",
        "Book the site survey", "Share onboarding checklist", "Check in after the demo", "Update the contract draft",
        "Schedule the kickoff meeting", "Collect signed NDA", "Review warehouse pricing", "Answer the support ticket",
        "Introduce the new account manager", "Plan the trade-show follow-ups" };
    // "pending" is not among the status options, so the seed holds tasks with a value outside the
    // list. applyTaskBody lets such a task keep it but does not let another task take it on.
    static const char* const statuses[] = { "to-do", "in_progress", "completed", "to-do", "in_progress", "blocked",
        "completed", "to-do", "pending", "in_progress" };
    static const char* const types[] = { "to-do", "call", "email", "whatsapp", "meeting", "call" };
    static const char* const priorities[] = { "medium", "high", "low", "medium", "high", "none" };
    static const char* const reminders[] = { "none", "on_time", "5_min_before", "15_min_before", "30_min_before",
        "1_hour_before", "1_day_before", "30m", "1h", "1d", "1w", "none" };
    static const char* const notes[] = { "", "Customer asked for the updated price list.",
        "<p>Hi team,</p><p>Please <b>confirm</b> the delivery slot &amp; the invoice address.</p>",
        "<ul><li>Prices</li><li>Terms</li><li>Delivery</li></ul>", "",
        "Left a voicemail; try again on Thursday morning before the stand-up, and mention the discount.", "<p>Hi</p>" };
    // User ids; 0 stands for unassigned and is never stored.
    const std::vector<int> assignees { 1, 2, 3, 4, 0, 2, 1, 3, 0, 1 };
    // Up to 40 contacts of business 1, lowest ids first because the contacts are a map by id.
    const std::vector<int> contactIds = [&] {
        std::vector<int> ids;
        for (const auto& [id, c] : data.contacts)
            if (c.business == 1 && ids.size() < 40)
                ids.push_back(id);
        return ids;
    }();
    // 150 hours back. Task n is created n hours after that, so n = 149, the last one of business
    // 1, is one hour old.
    const Micros base = nowMicros() - Micros(150) * 3600 * 1'000'000;
    // Due dates fall on whole hours, as people set them.
    const Micros dayStart = base - base % 86'400'000'000LL;
    // Builds one task from the number n. Apart from the times and the contacts available, its
    // values follow from n, so each start gives the same tasks. Returns the new id, which the loop
    // below uses as the parent of subtasks.
    auto makeTask = [&](int n, int business, std::optional<int> parent) {
        StoredTask task = blankTask();
        task.id = t.nextTask++;
        task.business = business;
        // In business 1, n = 15 belongs to user 2 because the test for 3 comes first, n = 10 to
        // user 4 and n = 7 to user 1. Business 2 has user 5 throughout.
        task.createdBy = business == 1 ? (n % 3 == 0 ? 2 : n % 5 == 0 ? 4 : 1) : 5;
        task.updatedBy = n % 4 == 0 ? 3 : task.createdBy;
        task.createdOn = base + Micros(n) * 3600 * 1'000'000;
        task.parent = parent;
        task.fields["title"] = std::string(parent ? "Subtask: " : "") + titles[n % 15];
        // The newest to do has a long title, as users write some.
        if (n == 147)
            task.fields["title"] = std::string(parent ? "Subtask: " : "") + titles[n % 15]
                + " about the damaged pallets from the Denver warehouse";
        task.fields["status"] = statuses[n % 10];
        task.fields["task_type"] = types[n % 6];
        // Halving n makes the priority change at half the pace of the type: n = 4 is a meeting
        // with priority low, n = 10 a meeting with priority none.
        task.fields["priority"] = priorities[(n / 2) % 6];
        task.fields["reminder"] = reminders[n % 12];
        task.fields["notes"] = notes[n % 7];
        // Every fifth task keeps the null due date from blankTask, so clients and the date filters
        // also meet undated tasks.
        if (n % 5 != 4) {
            // For n = 42 this is 42 % 40 = 2 days after dayStart, at 9 + 42 % 8 = 11:00 UTC.
            const Micros due = dayStart + Micros(n % 40) * 86'400'000'000LL + Micros(9 + n % 8) * 3'600'000'000LL;
            task.fields["due_date"] = isoTime(due);
        }
        if (business == 1) {
            const int a = assignees[n % assignees.size()];
            if (a)
                task.assignedTo = a;
            // n = 10 meets both conditions and gets tags 1 + 10 % 8 = 3 and 1 + 13 % 8 = 6. The
            // offset of 3 keeps the two from ever being the same tag.
            if (n % 3 == 1)
                task.tags.push_back(1 + n % 8);
            if (n % 4 == 2)
                task.tags.push_back(1 + (n + 3) % 8);
            json::object links = task.fields["associate_with"].as_object();
            // Adds the link only if the record exists in business 1; otherwise the link is left
            // out without an error, so the task seed does not depend on how many records the other
            // seeds hold.
            auto link = [&](const char* kind, int id) {
                if (auto name = taskLinkName(data, 1, kind, id))
                    links[kind].as_array().push_back(json::object { { "id", id }, { "name", *name } });
            };
            // Testing for an empty list first prevents a remainder by zero. With 40 contacts, n =
            // 44 takes index 4.
            if (n % 4 == 0 && !contactIds.empty())
                link("lead.Contacts", contactIds[std::size_t(n) % contactIds.size()]);
            if (n % 7 == 1)
                link("lead.DynamicDataRecord", 1 + n % 50);
            if (n % 6 == 2)
                link("lead.DealsAndOpportunity", 1 + n % 60);
            if (n % 9 == 3)
                link("teams", n % 2 ? 2 : 3);
            if (n % 8 == 5)
                link("lead.Partners", 7 + n % 20);
            task.fields["associate_with"] = std::move(links);
        } else if (n % 2) {
            task.assignedTo = 5;
            task.tags.push_back(9 + n % 2);
        }
        // Every sixth task repeats. n = 3 ends on the fixed date, while n = 9 has an empty ends_on
        // and so no end.
        if (n % 6 == 3) {
            static const char* const freq[] = { "daily", "weekly", "monthly" };
            task.fields["repeat"] = json::object { { "is_repeat", true }, { "repeat_frequency", freq[n % 3] },
                { "no_of_times", 1 + n % 5 }, { "ends_on", n % 12 == 3 ? "2027-03-31" : "" } };
        }
        t.tasks.push_back(std::move(task));
        // Read from the stored task, since `task` has just been moved from.
        return t.tasks.back().id;
    };
    int n = 0;
    while (n < 150) {
        const int parent = makeTask(n++, 1, std::nullopt);
        // n has already moved on when it is tested: the task made with n = 2 is followed by
        // subtasks with n = 3 and n = 4, then the loop goes on at 5. This happens 15 times, giving
        // 30 subtasks, half of them also listed at the top.
        if (n % 10 == 3 && n < 150) {
            makeTask(n++, 1, parent);
            // The inner tests keep the total at exactly 150 if the counts above are changed.
            if (n < 150) {
                makeTask(n++, 1, parent);
                // back() is the subtask just added, so this line must directly follow its makeTask
                // call.
                t.tasks.back().listedAtTop = true;
            }
        }
    }
    // Seeded last, so these six get ids 151 to 156.
    for (int k = 0; k < 6; ++k)
        makeTask(1000 + k, 2, std::nullopt);
}

void installTaskRoutes(Router& router, Context&)
{
    router.get("/tasks/", Access::Bearer, listTasks);
    router.post("/tasks/", Access::Bearer, createTask);
    // PUT and PATCH share changeTask; the flag decides whether a title is required.
    router.put("/tasks/{id:int}/", Access::Bearer, [](Exchange& ex) { changeTask(ex, true); });
    router.patch("/tasks/{id:int}/", Access::Bearer, [](Exchange& ex) { changeTask(ex, false); });
    router.del("/tasks/{id:int}/", Access::Bearer, deleteTask);
    router.get("/tasks/status/", Access::Bearer, [](Exchange& ex) { taskOptions(ex, "status"); });
    router.get("/tasks/priority/", Access::Bearer, [](Exchange& ex) { taskOptions(ex, "priority"); });
    router.get("/tasks/task_type/", Access::Bearer, [](Exchange& ex) { taskOptions(ex, "task_type"); });
}

} // namespace

// Gives an empty list when no task table exists. There is no user here to check against, so the
// caller has to pass the right business.
json::array taskTagRows(const StoreData& data, int business, const std::string& search)
{
    json::array out;
    if (const TaskTables* t = data.findTable<TaskTables>())
        for (const TaskTag& tag : t->tags)
            if (tag.business == business && (search.empty() || taskContainsFolded(tag.name, search))) {
                json::object o;
                o["id"] = tag.id;
                o["tag_name"] = tag.name;
                o["tag_type"] = "task";
                if (!tag.color.empty())
                    o["color"] = tag.color;
                out.push_back(std::move(o));
            }
    return out;
}

// The fourth member provides the hooks that saveSnapshot and restoreSnapshot use for this feature,
// filed under the name "tasks"; changing that name would cut it off from areas saved earlier.
Feature taskFeature()
{
    return { "tasks", &seedTasks, &installTaskRoutes, keptTable<TaskTables>() };
}

} // namespace devserver
