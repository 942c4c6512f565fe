// Partners of the bearer's business (/partners/?user_group=Partner) and the
// removal of a partner from contacts.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/task_data.h"
#include "routes/team_data.h"

#include <algorithm>

namespace json = boost::json;

namespace devserver {

namespace {

json::object partnerJson(const Partner& p)
{
    json::object o;
    o["id"] = p.id;
    o["name"] = p.name;
    o["partner_name"] = p.name;
    o["email"] = p.email;
    o["phone"] = p.phone;
    o["business_name"] = p.businessName;
    o["user_group"] = "Partner";
    o["user_id"] = p.userId ? json::value(*p.userId) : json::value(nullptr);
    o["status"] = p.status;
    o["created_on"] = isoTime(p.createdOn);
    // The deal owners read the partner's user as a nested record.
    o["user"] = json::object { { "id", p.userId ? json::value(*p.userId) : json::value(nullptr) }, { "name", p.name },
        { "email", p.email } };
    return o;
}

void partners(Exchange& ex)
{
    if (isTeamListRequest(ex))
        return answerTeamList(ex);
    const std::string group = ex.req.has_param("user_group") ? ex.req.get_param_value("user_group") : "Partner";
    const std::string search = ex.req.has_param("search") ? ex.req.get_param_value("search") : std::string();
    if (ex.req.has_param("tag_type") && lower(ex.req.get_param_value("tag_type")) == "task") {
        // Task tags answer as one bare list.
        sendJson(ex.res, 200,
            ex.ctx.store.read([&](const StoreData& data) { return taskTagRows(data, ex.me().business, search); }));
        return;
    }
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const CrmData* crm = data.findTable<CrmData>();
        if (!crm || group != "Partner" || isPartnerUser(data, ex.me()))
            return out;
        std::vector<const Partner*> found;
        for (const Partner& p : crm->partners)
            if (p.business == ex.me().business
                && (search.empty() || containsFolded(p.name, search) || containsFolded(p.email, search)
                    || containsFolded(p.businessName, search)))
                found.push_back(&p);
        std::sort(found.begin(), found.end(), [](const Partner* a, const Partner* b) { return a->id < b->id; });
        for (const Partner* p : found)
            out.push_back(partnerJson(*p));
        return out;
    });
    if (ex.req.has_param("all") && ex.req.get_param_value("all") == "true")
        sendJson(ex.res, 200, rows);
    else
        paged(ex, rows);
}

void refuse(Exchange& ex, int status, const std::string& message)
{
    json::object o;
    o["success"] = false;
    o["message"] = message;
    sendJson(ex.res, status, o);
}

void unassignFromContact(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* data = body->if_contains("data");
    const json::object* d = data && data->is_object() ? &data->get_object() : nullptr;
    const json::value* ids = d ? d->if_contains("id__in") : nullptr;
    const json::value* partner = d ? d->if_contains("partner_id") : nullptr;
    const auto partnerIdValue = partner ? jsonId(*partner) : std::nullopt;
    if (!ids || !ids->is_array() || ids->get_array().empty() || !partnerIdValue) {
        refuse(ex, 400, "data.id__in (a list of contact ids) and data.partner_id are required.");
        return;
    }
    std::vector<int> contactIds;
    for (const json::value& v : ids->get_array()) {
        const auto id = jsonId(v);
        if (!id) {
            refuse(ex, 400, "data.id__in must be a list of integers.");
            return;
        }
        contactIds.push_back(*id);
    }
    const int partnerId = *partnerIdValue;
    enum class Outcome { Done, Refused, NotAssigned, Missing };
    int removed = 0;
    const Outcome outcome = ex.ctx.store.write([&](StoreData& s) {
        if (isPartnerUser(s, ex.me()))
            return Outcome::Refused;
        for (int id : contactIds) {
            auto it = s.contacts.find(id);
            if (it == s.contacts.end() || !canSee(s, ex.me(), it->second))
                return Outcome::Missing;
        }
        for (int id : contactIds) {
            Contact& c = s.contacts.at(id);
            const auto before = c.partners.size();
            c.partners.erase(std::remove_if(c.partners.begin(), c.partners.end(),
                                 [partnerId](const PartnerAssignment& a) { return a.partnerId == partnerId; }),
                c.partners.end());
            if (c.partners.size() != before) {
                ++removed;
                json::object extra;
                extra["partner_id"] = partnerId;
                addLog(s, c, ex.me().id, "Partner Unassigned", extra);
            }
        }
        return removed > 0 ? Outcome::Done : Outcome::NotAssigned;
    });
    switch (outcome) {
    case Outcome::Refused:
        refuse(ex, 403, "You do not have permission to perform this action.");
        return;
    case Outcome::Missing:
        refuse(ex, 404, "Contact not found.");
        return;
    case Outcome::NotAssigned:
        refuse(ex, 200, "Partner is not assigned to this contact.");
        return;
    case Outcome::Done: {
        json::object o;
        o["success"] = true;
        o["message"] = "Partner unassigned successfully";
        o["unassigned"] = removed;
        sendJson(ex.res, 200, o);
    }
    }
}

// The bearer's colleagues who may be given contacts (everyone of the business
// but partners and inactive users), as the contact filter's "Assigned To"
// options: the whole list at once.
void assignees(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (isPartnerUser(data, ex.me()))
            return out;
        for (const User& u : data.users) {
            if (u.business != ex.me().business || !u.active || isPartnerUser(data, u))
                continue;
            json::object user;
            user["id"] = u.id;
            user["name"] = u.firstName + " " + u.lastName;
            user["email"] = u.email;
            json::object o;
            o["id"] = u.id;
            o["user"] = std::move(user);
            out.push_back(std::move(o));
        }
        return out;
    });
    sendJson(ex.res, 200, rows);
}

// Tags of the bearer's business by name, 20 a page unless told.
void tagAutocomplete(Exchange& ex)
{
    const std::string search = ex.req.has_param("search") ? ex.req.get_param_value("search") : std::string();
    if (ex.req.has_param("tag_type") && lower(ex.req.get_param_value("tag_type")) == "task") {
        // Task tags answer as one bare list.
        sendJson(ex.res, 200,
            ex.ctx.store.read([&](const StoreData& data) { return taskTagRows(data, ex.me().business, search); }));
        return;
    }
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const CrmData* crm = data.findTable<CrmData>();
        if (!crm)
            return out;
        for (const Tag& t : crm->tags)
            if (t.business == ex.me().business && (search.empty() || containsFolded(t.name, search))) {
                json::object o;
                o["id"] = t.id;
                o["tag_name"] = t.name;
                o["tag_type"] = "Contact";
                out.push_back(std::move(o));
            }
        return out;
    });
    paged(ex, rows);
}

// The profile of one partner or team member of the bearer's business: a
// partner record when one has the id, else a user of the business. The
// profile's own person is its `user`.
json::object profileUserJson(const std::string& name, const std::string& email, const json::value& contact,
    const std::string& userType, bool agreement)
{
    json::object u;
    u["name"] = name;
    u["email"] = email;
    u["contact"] = contact;
    u["custom_last_login"] = "";
    u["user_type"] = userType;
    u["partnership_agreement"] = agreement;
    return u;
}

void partnerProfile(Exchange& ex)
{
    const auto id = ex.intParam("id");
    std::optional<json::object> found = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        if (!id || isPartnerUser(data, ex.me()))
            return std::nullopt;
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const Partner& p : crm->partners)
                if (p.id == *id && p.business == ex.me().business) {
                    json::object o = partnerJson(p);
                    o["country"] = "";
                    o["address"] = "";
                    o["city"] = "";
                    o["state"] = "";
                    o["zip_code"] = "";
                    o["updated_at"] = o["created_on"];
                    o["leads_count"] = 0;
                    o["nda_confirmed"] = p.status == "Active";
                    o["user"] = profileUserJson(p.name, p.email, json::value(p.phone), "Partner", p.status == "Active");
                    return o;
                }
        if (const TeamMember* m = findTeamMember(data, ex.me().business, *id))
            return teamMemberProfileJson(data, *m);
        const User* u = data.user(*id);
        if (!u || u->business != ex.me().business)
            return std::nullopt;
        json::object o;
        o["id"] = u->id;
        const Business* b = data.business(u->business);
        o["business_name"] = b ? b->name : std::string();
        o["country"] = "";
        o["address"] = "";
        o["city"] = "";
        o["state"] = "";
        o["zip_code"] = "";
        o["created_on"] = "";
        o["updated_at"] = "";
        o["leads_count"] = nullptr;
        o["nda_confirmed"] = false;
        o["user_group"] = "Sales";
        o["user"] = profileUserJson(u->fullName(), u->email, u->contact, "Sales", false);
        return o;
    });
    if (!found)
        return sendDetail(ex.res, 404, "Not found.");
    sendJson(ex.res, 200, *found);
}

// One business record: the bearer's own, or any for a master administrator.
void businessProfile(Exchange& ex)
{
    const auto id = ex.intParam("id");
    std::optional<json::object> found = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        const Business* b = id ? data.business(*id) : nullptr;
        if (!b)
            return std::nullopt;
        bool master = false;
        for (int g : ex.me().groups)
            if (const Group* group = data.group(g); group && group->name == "Master Admin")
                master = true;
        if (!master && b->id != ex.me().business)
            return std::nullopt;
        json::object o;
        o["id"] = b->id;
        o["business_name"] = b->name;
        o["website_url"] = nullptr;
        o["country"] = "";
        o["address"] = "";
        o["city"] = "";
        o["state"] = "";
        o["zip_code"] = nullptr;
        o["status"] = "Active";
        o["created_on"] = "";
        o["updated_at"] = "";
        o["assigned_leads_count"] = 0;
        // The contact person: the business's first user.
        const User* person = nullptr;
        for (const User& u : data.users)
            if (u.business == b->id && (!person || u.id < person->id))
                person = &u;
        json::object user;
        if (person) {
            user["id"] = person->id;
            user["name"] = person->fullName();
            user["email"] = person->email;
            user["contact"] = person->contact;
            user["custom_last_login"] = "";
        }
        o["user"] = std::move(user);
        return o;
    });
    if (!found)
        return sendDetail(ex.res, 404, "Not found.");
    sendJson(ex.res, 200, *found);
}

void installPartnerRoutes(Router& router, Context&)
{
    router.get("/partners/{id:int}/", Access::Bearer, partnerProfile);
    router.get("/business/{id:int}/", Access::Bearer, businessProfile);
    router.get("/partners/", Access::Bearer, partners);
    router.get("/partners/get-all-partners/", Access::Bearer, assignees);
    router.get("/tags/autocomplete/", Access::Bearer, tagAutocomplete);
    router.put("/records/unassign_partners_from_contact/", Access::Bearer, unassignFromContact);
}

} // namespace

Feature partnerFeature()
{
    return { "partners", nullptr, &installPartnerRoutes };
}

} // namespace devserver
