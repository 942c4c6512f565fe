// Saved lists (/lists/): the paged and searchable lists of the bearer's
// business, one list with its members, and deletion. Members are contacts;
// a member whose contact is gone, or that the bearer may not see, is left out
// of the answer.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"

#include <algorithm>

namespace json = boost::json;

namespace devserver {

namespace {

json::value optListRoutes(const OptString& s)
{
    return s ? json::value(*s) : json::value(nullptr);
}

// The member's contact when it still exists and the bearer may see it: a
// partner user sees only its own contacts in a list, as in the contact list.
const Contact* visibleMember(const StoreData& data, const User& me, const ListMember& m)
{
    auto it = data.contacts.find(m.objectId);
    return it != data.contacts.end() && canSee(data, me, it->second) ? &it->second : nullptr;
}

int liveMembers(const StoreData& data, const User& me, const SavedList& l)
{
    return int(std::count_if(l.members.begin(), l.members.end(),
        [&](const ListMember& m) { return visibleMember(data, me, m) != nullptr; }));
}

json::object listRow(const StoreData& data, const User& me, const SavedList& l)
{
    json::object o;
    o["id"] = l.id;
    o["list_name"] = l.name;
    o["list_description"] = optListRoutes(l.description);
    o["source_model"] = "contact";
    o["record_count"] = liveMembers(data, me, l);
    o["created_by"] = userRef(data, l.createdBy);
    const User* u = data.user(l.createdBy);
    o["created_by_name"] = u ? json::value(u->fullName()) : json::value(nullptr);
    o["created_on"] = isoTime(l.createdOn);
    o["updated_at"] = isoTime(l.updatedAt);
    return o;
}

json::object contentType()
{
    json::object o;
    o["id"] = 12;
    o["app_label"] = "contacts";
    o["model"] = "contact";
    o["name"] = "contact";
    return o;
}

json::object listDetail(const StoreData& data, const User& me, const SavedList& l)
{
    json::object o = listRow(data, me, l);
    o["business"] = l.business;
    json::object source;
    source["id"] = 12;
    source["app_label"] = "contacts";
    source["model"] = "contact";
    source["full_name"] = "contacts.contact";
    source["display_name"] = "Contact";
    o["source_model_display"] = std::move(source);
    json::array records;
    for (const ListMember& m : l.members) {
        const Contact* member = visibleMember(data, me, m);
        if (!member)
            continue;
        const Contact& c = *member;
        json::object r;
        r["id"] = m.id;
        r["list"] = l.id;
        r["content_type"] = 12;
        r["content_type_display"] = contentType();
        r["object_id"] = c.id;
        json::object d;
        d["id"] = c.id;
        d["type"] = "contact";
        std::string full = c.get("name").value_or("");
        if (const OptString last = c.get("last_name"); last && !last->empty())
            full += (full.empty() ? "" : " ") + *last;
        d["str"] = full;
        d["name"] = full;
        d["email"] = optListRoutes(c.get("email"));
        d["phone"] = optListRoutes(c.get("mobile_phone"));
        d["title"] = optListRoutes(c.get("title"));
        d["call_status"] = optListRoutes(c.get("call_status"));
        d["call_remark"] = optListRoutes(c.get("call_remark"));
        r["record_data"] = std::move(d);
        r["notes"] = optListRoutes(m.notes);
        r["added_at"] = isoTime(m.addedAt);
        records.push_back(std::move(r));
    }
    o["list_records"] = std::move(records);
    return o;
}

void lists(Exchange& ex)
{
    const std::string search = ex.req.has_param("search") ? ex.req.get_param_value("search") : std::string();
    const std::string ordering = ex.req.has_param("ordering") ? ex.req.get_param_value("ordering") : "-created_on";
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<const SavedList*> found;
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const SavedList& l : crm->lists)
                if (l.business == ex.me().business
                    && (search.empty() || containsFolded(l.name, search) || containsFolded(l.description, search)))
                    found.push_back(&l);
        const bool oldest = ordering == "created_on";
        std::sort(found.begin(), found.end(), [oldest](const SavedList* a, const SavedList* b) {
            if (a->createdOn != b->createdOn)
                return oldest ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
            return a->id > b->id;
        });
        json::array out;
        for (const SavedList* l : found)
            out.push_back(listRow(data, ex.me(), *l));
        return out;
    });
    paged(ex, rows);
}

void one(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const SavedList& l : crm->lists)
                if (id && l.id == *id && l.business == ex.me().business)
                    return listDetail(data, ex.me(), l);
        return std::nullopt;
    });
    if (body)
        sendJson(ex.res, 200, *body);
    else
        sendDetail(ex.res, 404, "Not found.");
}

void remove(Exchange& ex)
{
    const auto id = ex.intParam("id");
    enum class Outcome { Deleted, Missing, Refused };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, ex.me()))
            return Outcome::Refused;
        auto& all = data.table<CrmData>().lists;
        auto it = std::find_if(all.begin(), all.end(),
            [&](const SavedList& l) { return id && l.id == *id && l.business == ex.me().business; });
        if (it == all.end())
            return Outcome::Missing;
        all.erase(it);
        return Outcome::Deleted;
    });
    if (outcome == Outcome::Deleted)
        sendNoContent(ex.res);
    else if (outcome == Outcome::Refused)
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
    else
        sendDetail(ex.res, 404, "Not found.");
}

void installListRoutes(Router& router, Context&)
{
    router.get("/lists/", Access::Bearer, lists);
    router.get("/lists/{id:int}/", Access::Bearer, one);
    router.del("/lists/{id:int}/", Access::Bearer, remove);
}

} // namespace

Feature listFeature()
{
    return { "lists", nullptr, &installListRoutes };
}

} // namespace devserver
