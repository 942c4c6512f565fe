// The option lists' bulk sync (PUT <list path>bulk-sync/, the whole list in
// its body) and the two import-mapping lists. Only administrators write a
// list; the server marks the restricted options itself (the lead stage
// "Qualified", the contacts' call remark "Interested") and keeps them when a
// sync leaves them out.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "routes/option_lists.h"
#include "routes/team_data.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace json = boost::json;

namespace devserver {

namespace {

// By list path, then business.
struct SyncedOptionLists {
    // The transparent comparator std::less<> lets syncedOptionList search by string_view without
    // building a std::string. A missing entry means nothing was seeded or synced, which differs
    // from an entry holding an empty array.
    std::map<std::string, std::map<int, json::array>, std::less<>> lists;
};

// Seeded here: the other lists are their areas' own.
struct ImportMappingSeed {
    const char* value;
    const char* label;
};
// Position carries meaning in both seed arrays: mappingRows turns the index into the id offset and
// the order, and hides the last entry. A row appended here would take the hidden flag from
// "title".
constexpr ImportMappingSeed kContactMappings[] = {
    { "name", "First Name" },
    { "last_name", "Last Name" },
    { "email", "Email" },
    { "mobile_phone", "Mobile Phone" },
    { "company_name", "Company" },
    { "title", "Job Title" },
};
constexpr ImportMappingSeed kLeadMappings[] = {
    { "name", "Full Name" },
    { "email", "Work Email" },
    { "corporate_phone", "Office Phone" },
    { "company_name", "Organisation" },
    { "person_linkedin_url", "LinkedIn Profile" },
};

// Both paths serve as GET route and as table key, so the seed, the GET and the bulk sync must
// spell them alike, slashes included.
constexpr std::string_view kContactMappingPath = "/contacts/contact_import_mapping/";
constexpr std::string_view kLeadMappingPath = "/leads/lead_import_mapping/";

// The trailing slash is needed, because the PUT route is the path with "bulk-sync/" appended
// directly.
const char* const kListPaths[] = {
    "/contacts/call_remark/",
    "/contacts/call_status/",
    "/contacts/contact_import_mapping/",
    "/leads/lead_stage/",
    "/leads/call_remark/",
    "/leads/lead_import_mapping/",
    "/deals/deal_stage/",
    "/deals/referral_source/",
    "/deals/type/",
    "/deals/pipeline/",
    "/deals/priority/",
    "/tasks/task_type/",
    "/tasks/priority/",
    "/tasks/status/",
};

// Produces the same keys as readRows, so a mapping list has one shape before and after its first
// sync. bulkSync reads is_restricted with at() on stored rows, which throws if the key is left
// out.
json::array mappingRows(
    const ImportMappingSeed* seeds, std::size_t count, int business, int firstId, std::string_view field)
{
    json::array out;
    for (std::size_t i = 0; i < count; ++i) {
        json::object o;
        // For business 2 the contact list starts at 9200, so its third row, "email", gets id 9202.
        o["id"] = firstId + int(i);
        o["value"] = seeds[i].value;
        o["label"] = seeds[i].label;
        o["color"] = "#607D8B";
        o["order"] = int(i);
        o["custom_field"] = field;
        o["business"] = business;
        o["is_default"] = false;
        o["is_hidden"] = i == count - 1; // one hidden column: clients keep it out of their pickers
        o["is_restricted"] = false;
        out.push_back(std::move(o));
    }
    return out;
}

void seedOptionLists(StoreData& data, const SeedFiles&)
{
    SyncedOptionLists& t = data.table<SyncedOptionLists>();
    // Assigning a fresh table drops what was synced, so seeding again leaves just the two mapping
    // lists.
    t = SyncedOptionLists {};
    for (const Business& b : data.businesses) {
        // A business has 100 ids split at 50: business 1 has contact rows from 9100 and lead rows
        // from 9150. More than 50 seeds in one array would run into the next list's ids.
        t.lists[std::string(kContactMappingPath)][b.id] = mappingRows(
            kContactMappings, std::size(kContactMappings), b.id, 9000 + b.id * 100, "contact_import_mapping");
        t.lists[std::string(kLeadMappingPath)][b.id]
            = mappingRows(kLeadMappings, std::size(kLeadMappings), b.id, 9050 + b.id * 100, "lead_import_mapping");
    }
}

bool mayEditOptionLists(const StoreData& data, const User& me)
{
    return holdsBuiltInRole(data, me, BuiltInRole::MasterAdmin) || holdsBuiltInRole(data, me, BuiltInRole::Admin);
}

std::string lowered(std::string_view s)
{
    std::string out(s);
    // std::tolower is undefined for negative values, which the bytes of non-ASCII text can be
    // where char is signed, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The label decides together with the path, ignoring case: "QUALIFIED" is restricted among the
// lead stages but not among the deal stages.
bool restrictedByServer(std::string_view path, std::string_view label)
{
    const std::string l = lowered(label);
    return (path == "/leads/lead_stage/" && l == "qualified")
        || (path == "/contacts/call_remark/" && l == "interested");
}

// The body's rows as the list will hold them, or the first problem.
std::optional<json::array> readRows(const json::value& body, std::string_view path, int business, std::string& error)
{
    // The first problem ends the check. Nothing has been written by then, so a refused body leaves
    // the stored list as it was.
    if (!body.is_array()) {
        error = "Expected a list of items.";
        return std::nullopt;
    }
    json::array out;
    std::set<std::int64_t> ids;
    std::set<std::string> values;
    for (const json::value& v : body.get_array()) {
        const json::object* o = v.if_object();
        if (!o) {
            error = "Each item must be an object.";
            return std::nullopt;
        }
        const json::value* id = o->if_contains("id");
        const json::value* value = o->if_contains("value");
        const json::value* label = o->if_contains("label");
        const json::value* order = o->if_contains("order");
        // insert() doubles as the uniqueness test and has to come last: get_int64 needs the type
        // check before it. An id sent as 3.0 or as text is refused.
        if (!id || !id->is_int64() || id->get_int64() < 1 || !ids.insert(id->get_int64()).second) {
            error = "Each item needs a unique positive integer id.";
            return std::nullopt;
        }
        if (!value || !value->is_string() || value->get_string().empty() || !label || !label->is_string()
            || label->get_string().empty() || label->get_string().size() > 255) {
            error = "Each item needs a value and a label (at most 255 characters).";
            return std::nullopt;
        }
        // Values are compared byte for byte, so "New" and "new" can stand side by side.
        if (!values.insert(std::string(value->get_string())).second) {
            error = "Values must be unique within a list.";
            return std::nullopt;
        }
        // Negative and repeated numbers pass. The rows keep the body's sequence and are not sorted
        // by this field.
        if (!order || !order->is_int64()) {
            error = "Each item needs an integer order.";
            return std::nullopt;
        }
        // Rebuilding the row key by key drops unknown keys, and the business comes from the caller
        // instead of the item.
        json::object row;
        row["id"] = id->get_int64();
        row["value"] = value->get_string();
        row["label"] = label->get_string();
        const json::value* color = o->if_contains("color");
        row["color"] = color && color->is_string() ? json::value(color->get_string()) : json::value("");
        row["order"] = order->get_int64();
        const json::value* field = o->if_contains("custom_field");
        row["custom_field"] = field && field->is_string() ? json::value(field->get_string()) : json::value("");
        row["business"] = business;
        for (const char* flag : { "is_default", "is_hidden" }) {
            const json::value* f = o->if_contains(flag);
            // A missing or non-boolean flag counts as false, so a sync that leaves is_hidden out
            // shows a hidden row again.
            row[flag] = f && f->is_bool() && f->get_bool();
        }
        row["is_restricted"] = restrictedByServer(path, label->get_string());
        out.push_back(std::move(row));
    }
    return out;
}

void bulkSync(Exchange& ex, const std::string& path)
{
    // The role is tested before the body is parsed, so a caller without it gets 403 even for
    // broken JSON.
    if (!ex.ctx.store.read([&](const StoreData& data) { return mayEditOptionLists(data, ex.me()); }))
        return sendDetail(ex.res, 403, "You do not have permission to perform this action.");
    json::error_code ec;
    const json::value body = json::parse(ex.req.body, ec);
    if (ec)
        return sendDetail(ex.res, 400, "JSON parse error.");
    std::string error;
    std::optional<json::array> rows = readRows(body, path, ex.me().business, error);
    if (!rows)
        return sendDetail(ex.res, 400, error);
    // Merge and replacement share one write, so the restricted rows come from the very list being
    // replaced. On a first sync operator[] creates an empty list and nothing is added back.
    const json::array stored = ex.ctx.store.write([&](StoreData& data) {
        json::array& list = data.table<SyncedOptionLists>().lists[path][ex.me().business];
        // A restricted option cannot be removed by leaving it out.
        for (const json::value& old : list) {
            const json::object& o = old.get_object();
            if (!o.at("is_restricted").as_bool())
                continue;
            // Either match counts as kept: the same id with a new value, or the same value under a
            // new id.
            const bool kept = std::any_of(rows->begin(), rows->end(),
                [&](const json::value& r) { return r.at("id") == o.at("id") || r.at("value") == o.at("value"); });
            // The old row goes to the end with its id and order. Its id cannot clash with a synced
            // one, since an equal id would have counted as kept.
            if (!kept)
                rows->push_back(old);
        }
        list = std::move(*rows);
        return list;
    });
    sendJson(ex.res, 200, stored);
}

void mappingList(Exchange& ex, std::string_view path)
{
    sendJson(ex.res, 200, ex.ctx.store.read([&](const StoreData& data) {
        // The pointer leads into the store, so the rows are copied before the read ends. A
        // business without an entry gets an empty array, not a 404.
        const json::array* rows = syncedOptionList(data, path, ex.me().business);
        return rows ? *rows : json::array();
    }));
}

void installOptionListRoutes(Router& router, Context&)
{
    router.get(
        std::string(kContactMappingPath), Access::Bearer, [](Exchange& ex) { mappingList(ex, kContactMappingPath); });
    router.get(std::string(kLeadMappingPath), Access::Bearer, [](Exchange& ex) { mappingList(ex, kLeadMappingPath); });
    for (const char* path : kListPaths)
        router.put(std::string(path) + "bulk-sync/", Access::Bearer,
            [p = std::string(path)](Exchange& ex) { bulkSync(ex, p); });
}

} // namespace

// Null comes back when the table, the path or the business is missing. A list synced to nothing
// gives a non-null pointer to an empty array. Use the pointer within the read that supplied
// `data`.
const json::array* syncedOptionList(const StoreData& data, std::string_view path, int business)
{
    const SyncedOptionLists* t = data.findTable<SyncedOptionLists>();
    if (!t)
        return nullptr;
    const auto byPath = t->lists.find(path);
    if (byPath == t->lists.end())
        return nullptr;
    const auto byBusiness = byPath->second.find(business);
    return byBusiness == byPath->second.end() ? nullptr : &byBusiness->second;
}

Feature optionListFeature()
{
    return { "option_lists", &seedOptionLists, &installOptionListRoutes };
}

} // namespace devserver
