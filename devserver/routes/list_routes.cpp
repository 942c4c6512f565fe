// Saved lists (/lists/): the paged and searchable lists of the bearer's
// business, one list with its members, adding records, and deletion. A list
// holds records of one model (`source_model`: contacts, companies, leads); the
// client filters by it. A member whose record is gone, or that the bearer may
// not see, is left out of the answer.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/business_data.h"
#include "routes/crm_data.h"
#include "routes/lead_data.h"

#include <algorithm>
#include <set>

namespace json = boost::json;

namespace devserver {

namespace {

// An unset optional becomes JSON null, so the key is still present in the answer. A set but empty
// text stays "" and does not turn into null.
json::value optListRoutes(const OptString& s)
{
    return s ? json::value(*s) : json::value(nullptr);
}

// The record models a list can hold, by the `source_model` name the client
// filters and creates with. Another model is one more row and its member reader.
struct ListModel {
    // Compared whole and case-sensitively by listModelNamed; "lead.company" does not find
    // "lead.Company". It is also the text a SavedList stores as its sourceModel.
    const char* sourceModel;
    // The number the answers carry as `source_model` and `content_type`, while the text above goes
    // out as `source_model_name`.
    int contentTypeId;
    const char* appLabel;
    const char* model;
    const char* displayName;
    // The member's `record_data` when the record exists and the bearer may see it.
    std::optional<json::object> (*recordData)(const StoreData& data, const User& me, int objectId);
};

// A missing contact and one the bearer may not see both give nullopt. Callers cannot tell them
// apart, so an answer does not reveal that a hidden record exists.
std::optional<json::object> contactRecordData(const StoreData& data, const User& me, int objectId)
{
    auto it = data.contacts.find(objectId);
    if (it == data.contacts.end() || !canSee(data, me, it->second))
        return std::nullopt;
    const Contact& c = it->second;
    json::object d;
    d["id"] = c.id;
    d["type"] = "contact";
    // Joins the name parts with one space only when both are there: "Ann" and "Lee" give "Ann
    // Lee", a last name alone gives "Lee" without a leading space, and no name at all gives "".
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
    return d;
}

std::optional<json::object> companyRecordData(const StoreData& data, const User& me, int objectId)
{
    // The const lookup can come back null, so the table pointer is tested before the company is
    // looked up; a missing table then counts as a missing company.
    const CrmData* crm = data.findTable<CrmData>();
    const Company* co = crm ? crm->company(objectId) : nullptr;
    if (!co || !canSeeCompany(data, me, *co))
        return std::nullopt;
    json::object d;
    d["id"] = co->id;
    d["type"] = "company";
    d["str"] = co->name;
    d["company_name"] = co->name;
    d["website"] = co->website;
    d["contact_person"] = optListRoutes(co->contactPerson);
    // Email and phone are plain strings here, with empty standing for unset, so empty is turned
    // into null by hand. The contact person is an optional and goes through optListRoutes.
    d["company_email"] = co->email.empty() ? json::value(nullptr) : json::value(co->email);
    d["contact_number"] = co->phone.empty() ? json::value(nullptr) : json::value(co->phone);
    return d;
}

std::optional<json::object> dealRecordData(const StoreData& data, const User& me, int objectId)
{
    const CrmData* crm = data.findTable<CrmData>();
    if (!crm)
        return std::nullopt;
    // Visibility is part of the match: a deal with the right id that the bearer may not see falls
    // through to the nullopt at the end, just like an unknown id.
    for (const Deal& d : crm->deals)
        if (d.id == objectId && canSeeDeal(data, me, d)) {
            json::object r;
            r["id"] = d.id;
            r["type"] = "deal";
            r["str"] = d.name;
            r["name"] = d.name;
            r["deal_stage"] = d.stage;
            r["deal_amount"] = d.amount ? json::value(*d.amount) : json::value(nullptr);
            return r;
        }
    return std::nullopt;
}

std::optional<json::object> partnerRecordData(const StoreData& data, const User& me, int objectId)
{
    const CrmData* crm = data.findTable<CrmData>();
    const Partner* p = crm ? crm->partner(objectId) : nullptr;
    // The business has to match and the bearer must not be a partner user. A partner user
    // therefore sees no partner records in a list, not even those of its own business.
    if (!p || p->business != me.business || isPartnerUser(data, me))
        return std::nullopt;
    json::object d;
    d["id"] = p->id;
    d["type"] = "partners";
    d["str"] = p->name;
    d["name"] = p->name;
    d["email"] = p->email;
    d["business_name"] = p->businessName;
    d["contact"] = p->phone.empty() ? json::value(nullptr) : json::value(p->phone);
    return d;
}

std::optional<json::object> businessRecordData(const StoreData& data, const User& me, int objectId)
{
    // The business goes into the lookup itself, so a record of another business should come back
    // empty; partner users are then refused as for partner records.
    const std::optional<BusinessRecordRow> b = businessRecordOf(data, objectId, me.business);
    if (!b || isPartnerUser(data, me))
        return std::nullopt;
    json::object d;
    d["id"] = b->id;
    d["type"] = "businessrecord";
    d["str"] = b->name;
    d["business_name"] = b->name;
    d["email"] = b->personEmail;
    d["address"] = b->address;
    d["city"] = b->city;
    d["state"] = b->state;
    d["country"] = b->country;
    d["website_url"] = b->website ? json::value(*b->website) : json::value(nullptr);
    return d;
}

// Row order matters in one place: the first row is what modelOf falls back to, so the contact row
// has to stay first. Each `sourceModel` must be unique, since listModelNamed returns the first
// match.
const ListModel kListModels[] = {
    { "contact", 12, "contacts", "contact", "Contact", &contactRecordData },
    { "lead.Company", 21, "lead", "company", "Company", &companyRecordData },
    { kLeadSourceModel, 31, "lead", "dynamicdatarecord", "Lead", &leadRecordData },
    { "lead.DealsAndOpportunity", 27, "lead", "dealsandopportunity", "Deals And Opportunity", &dealRecordData },
    { "lead.Partners", 36, "lead", "partners", "Partners", &partnerRecordData },
    { "lead.BusinessRecord", 38, "lead", "businessrecord", "Business Record", &businessRecordData },
};

// Returns a pointer into the static table, valid for the whole run, or null for an unknown name.
// The handlers use that null to validate what a client sends.
const ListModel* listModelNamed(std::string_view name)
{
    for (const ListModel& m : kListModels)
        if (name == m.sourceModel)
            return &m;
    return nullptr;
}

// Gives a reference in every case, so callers need no null test. A stored list whose model name is
// not in the table is read as a contact list.
const ListModel& modelOf(const SavedList& l)
{
    const ListModel* m = listModelNamed(l.sourceModel);
    return m ? *m : kListModels[0];
}

// A member of a list that keeps deleted members, whose contact is gone: staff
// still see it (without record data); a partner sees only what it may see.
bool keptDeletedMember(const StoreData& data, const User& me, const SavedList& l, const ListMember& m)
{
    return l.keepsDeletedMembers && l.sourceModel == "contact" && !data.contacts.count(m.objectId)
        && !isPartnerUser(data, me);
}

// Uses the same test as the loop in listDetail, so `record_count` equals the number of
// `list_records` this bearer gets. Two users can see different counts for one list. The record
// data is built just to see whether it exists, which costs time on long lists.
int liveMembers(const StoreData& data, const User& me, const SavedList& l)
{
    const ListModel& model = modelOf(l);
    return int(std::count_if(l.members.begin(), l.members.end(), [&](const ListMember& m) {
        return model.recordData(data, me, m.objectId).has_value() || keptDeletedMember(data, me, l, m);
    }));
}

// Reads users and members from `data`, so it has to run inside a store read or write callback. The
// result is a JSON object of its own that can leave the callback.
json::object listRow(const StoreData& data, const User& me, const SavedList& l)
{
    json::object o;
    o["id"] = l.id;
    o["list_name"] = l.name;
    o["list_description"] = optListRoutes(l.description);
    o["source_model"] = modelOf(l).contentTypeId;
    o["source_model_name"] = l.sourceModel;
    o["record_count"] = liveMembers(data, me, l);
    o["created_by"] = userRef(data, l.createdBy);
    // The creator may no longer be found; the name is then null instead of failing the whole row.
    const User* u = data.user(l.createdBy);
    o["created_by_name"] = u ? json::value(u->fullName()) : json::value(nullptr);
    o["created_on"] = isoTime(l.createdOn);
    o["updated_at"] = isoTime(l.updatedAt);
    return o;
}

// The `name` key repeats the lower-case model name; the readable name goes out as `display_name`
// in listDetail.
json::object contentType(const ListModel& model)
{
    json::object o;
    o["id"] = model.contentTypeId;
    o["app_label"] = model.appLabel;
    o["model"] = model.model;
    o["name"] = model.model;
    return o;
}

json::object listDetail(const StoreData& data, const User& me, const SavedList& l)
{
    const ListModel& model = modelOf(l);
    // Starts from the row of the paged answer and adds to it, so a key added to listRow shows up
    // in the detail as well.
    json::object o = listRow(data, me, l);
    o["business"] = l.business;
    json::object source;
    source["id"] = model.contentTypeId;
    source["app_label"] = model.appLabel;
    source["model"] = model.model;
    // Built from the app label and the lower-case model: "lead" and "company" give "lead.company".
    // This is not the `sourceModel` text "lead.Company", so the two must not be compared.
    source["full_name"] = std::string(model.appLabel) + "." + model.model;
    source["display_name"] = model.displayName;
    o["source_model_display"] = std::move(source);
    json::array records;
    for (const ListMember& m : l.members) {
        std::optional<json::object> data_ = model.recordData(data, me, m.objectId);
        // A member without record data stays only if the list keeps deleted members and the bearer
        // qualifies; it then goes out with a null `record_data`. Other members without data are
        // skipped.
        if (!data_ && !keptDeletedMember(data, me, l, m))
            continue;
        json::object r;
        // `id` is that of the membership row, while `object_id` below is that of the record it
        // points to.
        r["id"] = m.id;
        r["list"] = l.id;
        r["content_type"] = model.contentTypeId;
        r["content_type_display"] = contentType(model);
        r["object_id"] = m.objectId;
        r["record_data"] = data_ ? json::value(std::move(*data_)) : json::value(nullptr);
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
    // Without a model the contact lists, as the contact screens ask.
    std::string sourceModel
        = ex.req.has_param("source_model") ? ex.req.get_param_value("source_model") : std::string("contact");
    // The send-invite page names contact lists by their model's full name.
    if (sourceModel == "lead.Contact")
        sourceModel = "contact";
    // A parameter that is present but empty also ends here: the contact default applies only when
    // `source_model` is missing altogether.
    if (!listModelNamed(sourceModel)) {
        json::object err;
        err["source_model"] = json::array { "Select a valid choice. That choice is not one of the available choices." };
        sendJson(ex.res, 400, err);
        return;
    }
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        // Pointers into the store's own list vector, which avoid copying the members while
        // sorting. They hold only inside this callback, so the rows are turned into JSON before it
        // returns.
        std::vector<const SavedList*> found;
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const SavedList& l : crm->lists)
                if (l.business == ex.me().business && l.sourceModel == sourceModel
                    && (search.empty() || containsFolded(l.name, search) || containsFolded(l.description, search)))
                    found.push_back(&l);
        // Only the exact text "created_on" sorts oldest first. Any other value, known or not,
        // gives newest first instead of an error.
        const bool oldest = ordering == "created_on";
        std::sort(found.begin(), found.end(), [oldest](const SavedList* a, const SavedList* b) {
            if (a->createdOn != b->createdOn)
                return oldest ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
            // Lists created at the same microsecond go by higher id first in both directions,
            // which keeps the order the same from page to page.
            return a->id > b->id;
        });
        json::array out;
        for (const SavedList* l : found)
            out.push_back(listRow(data, ex.me(), *l));
        return out;
    });
    // `all=true` (a picker of every list, such as the campaign form's) is
    // answered whole, in one page.
    if (ex.req.has_param("all") && ex.req.get_param_value("all") == "true" && !ex.req.has_param("page")) {
        sendJson(ex.res, 200,
            json::object {
                { "count", rows.size() }, { "next", nullptr }, { "previous", nullptr }, { "results", rows } });
        return;
    }
    paged(ex, rows);
}

void one(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        // A list of another business gets the same 404 as an unknown id. The id is an optional, so
        // it is tested before it is dereferenced.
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
    // The callback returns what happened, and the HTTP answer is chosen after the write has ended.
    enum class Outcome { Deleted, Missing, Refused };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        // Tested before the lookup, so a partner user gets 403 for any id, whether or not such a
        // list exists.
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

// Three results to keep apart: a missing or null key gives an empty text, a string gives its text,
// and any other type gives nullopt. This lets createList accept a missing description and still
// refuse a number.
std::optional<std::string> listBodyText(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || v->is_null())
        return std::string();
    if (!v->is_string())
        return std::nullopt;
    return std::string(v->get_string());
}

void createList(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto name = listBodyText(*body, "list_name");
    const auto description = listBodyText(*body, "list_description");
    const auto sourceModel = listBodyText(*body, "source_model_name");
    // Errors are collected instead of returned at the first one, so one answer names every bad
    // field.
    json::object err;
    // Missing, null, empty and spaces-only names are refused alike. A name that passes is stored
    // as sent, with its outer spaces.
    if (!name || name->find_first_not_of(' ') == std::string::npos)
        err["list_name"] = json::array { "This field may not be blank." };
    if (!description)
        err["list_description"] = json::array { "Not a valid string." };
    // A missing model arrives here as an empty text and is refused too, as creation has no
    // default. The name must match a table row exactly.
    if (!sourceModel || !listModelNamed(*sourceModel))
        err["source_model_name"] = json::array { "Unknown model." };
    if (!err.empty()) {
        sendJson(ex.res, 400, err);
        return;
    }
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        auto& all = data.table<CrmData>().lists;
        SavedList l;
        // One above the highest id in use, over the lists of all businesses: ids 2 and 5 give 6,
        // and an empty table gives 1. The scan and the push_back share one write, so the id is
        // still free when the row goes in.
        l.id = 1;
        for (const SavedList& other : all)
            l.id = std::max(l.id, other.id + 1);
        l.business = ex.me().business;
        l.sourceModel = *sourceModel;
        l.createdBy = ex.me().id;
        l.name = *name;
        // An empty description stays unset, so the answers show null instead of "".
        if (!description->empty())
            l.description = *description;
        l.createdOn = l.updatedAt = nowMicros();
        all.push_back(l);
        return listRow(data, ex.me(), l);
    });
    sendJson(ex.res, 201, out);
}

// {"record_ids": [ids]}: each a record of the list's model that the bearer
// may see; one that is not refuses the whole request. Members already in the
// list stay as they are.
void addRecords(Exchange& ex)
{
    // The row test is handed to the helper along with the body parsing. When there is no body this
    // handler returns without answering, so it relies on the helper having sent the answer.
    const auto body
        = bodyOfFoundRow(ex, &CrmData::lists, [&](const SavedList& l) { return l.business == ex.me().business; });
    if (!body)
        return;
    const json::value* ids = body->if_contains("record_ids");
    if (!ids || !ids->is_array() || ids->get_array().empty()) {
        json::object err;
        err["record_ids"] = json::array { "A non-empty list of record ids is required." };
        sendJson(ex.res, 400, err);
        return;
    }
    // The ids are all parsed before the store is written to, so one malformed id refuses the
    // request with nothing changed.
    std::vector<int> wanted;
    for (const json::value& v : ids->get_array()) {
        const auto id = jsonId(v);
        if (!id) {
            json::object err;
            err["record_ids"] = json::array { "Invalid id \"" + json::serialize(v) + "\"." };
            sendJson(ex.res, 400, err);
            return;
        }
        wanted.push_back(*id);
    }
    const auto listId = ex.intParam("id");
    enum class Outcome { Added, Missing, Foreign };
    int added = 0;
    int foreign = 0;
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        auto& all = data.table<CrmData>().lists;
        // The list is looked up again because the check above ran in a separate step, and the list
        // may have been deleted since.
        auto it = std::find_if(all.begin(), all.end(),
            [&](const SavedList& l) { return listId && l.id == *listId && l.business == ex.me().business; });
        if (it == all.end())
            return Outcome::Missing;
        const ListModel& model = modelOf(*it);
        // A full pass over the ids before anything is added: one unknown or hidden record leaves
        // the list untouched. The first such id in request order is the one reported.
        for (int id : wanted)
            if (!model.recordData(data, ex.me(), id)) {
                foreign = id;
                return Outcome::Foreign;
            }
        // Holds the record ids already in the list and grows as new ones go in, so it catches
        // repeats within the request too. With member 4 present, a request for 4, 7, 7 adds 7 once
        // and reports `added` as 1.
        std::set<int> present;
        for (const ListMember& m : it->members)
            present.insert(m.objectId);
        CrmData& crm = data.table<CrmData>();
        for (int id : wanted)
            if (present.insert(id).second) {
                // Membership ids come from one counter shared by all lists, unlike list ids, which
                // are worked out from the highest in use. Only the member vector grows here, so
                // `it` stays valid.
                it->members.push_back({ crm.nextListMemberId++, id, std::nullopt, nowMicros() });
                ++added;
            }
        // Set even when each record was already a member and `added` is 0.
        it->updatedAt = nowMicros();
        return Outcome::Added;
    });
    if (outcome == Outcome::Missing) {
        sendDetail(ex.res, 404, "Not found.");
    } else if (outcome == Outcome::Foreign) {
        json::object err;
        err["record_ids"] = json::array { "Invalid pk \"" + std::to_string(foreign) + "\" - object does not exist." };
        sendJson(ex.res, 400, err);
    } else {
        json::object o;
        o["message"] = "Records added successfully";
        o["added"] = added;
        sendJson(ex.res, 200, o);
    }
}

void installListRoutes(Router& router, Context&)
{
    router.get("/lists/", Access::Bearer, lists);
    router.post("/lists/", Access::Bearer, createList);
    router.get("/lists/{id:int}/", Access::Bearer, one);
    router.del("/lists/{id:int}/", Access::Bearer, remove);
    router.post("/lists/{id:int}/add_records/", Access::Bearer, addRecords);
}

} // namespace

// The second slot is null: this feature brings no seeder of its own.
Feature listFeature()
{
    return { "lists", nullptr, &installListRoutes };
}

} // namespace devserver
