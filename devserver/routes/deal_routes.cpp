// Deals of the bearer's business: one deal, and the change of the contact a
// deal belongs to. A partner user reaches only the deals of its contacts.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "routes/crm_data.h"

#include <algorithm>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

json::object dealJson(const StoreData& data, const Deal& d)
{
    json::object o;
    o["id"] = d.id;
    o["deal_name"] = d.name;
    o["deal_stage"] = d.stage;
    o["pipeline"] = d.pipeline;
    o["deal_amount"] = d.amount ? json::value(*d.amount) : json::value(nullptr);
    o["priority"] = d.priority;
    o["type"] = d.type;
    o["referral_source"] = d.referralSource;
    o["closed_date"] = d.closedDate ? json::value(*d.closedDate) : json::value(nullptr);
    o["contact_id"] = d.contactId ? json::value(*d.contactId) : json::value(nullptr);
    json::value contact = nullptr;
    if (d.contactId)
        if (auto it = data.contacts.find(*d.contactId); it != data.contacts.end()) {
            json::object c;
            c["id"] = it->second.id;
            c["name"] = it->second.get("name") ? json::value(*it->second.get("name")) : json::value(nullptr);
            contact = std::move(c);
        }
    o["contact_data"] = contact;
    return o;
}

template <class F> void withOwnDeal(Exchange& ex, F&& f)
{
    const auto id = ex.intParam("id");
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        for (Deal& d : data.table<CrmData>().deals)
            if (id && d.id == *id && canSeeDeal(data, ex.me(), d)) {
                f(data, d);
                return true;
            }
        return false;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

void patchDeal(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    withOwnDeal(ex, [&](StoreData& data, Deal& d) {
        if (const json::value* v = body->if_contains("contact_id")) {
            if (v->is_null()) {
                d.contactId.reset();
            } else {
                const auto contactId = jsonId(*v);
                auto it = contactId ? data.contacts.find(*contactId) : data.contacts.end();
                if (it == data.contacts.end() || !canSee(data, ex.me(), it->second)) {
                    json::object err;
                    err["contact_id"] = json::array { json::value(
                        "Invalid pk \"" + json::serialize(*v) + "\" - object does not exist.") };
                    sendJson(ex.res, 400, err);
                    return;
                }
                d.contactId = it->second.id;
                json::object extra;
                extra["deal"] = d.name;
                addLog(data, it->second, ex.me().id, "Deal Associated", extra);
            }
        }
        sendJson(ex.res, 200, dealJson(data, d));
    });
}

// The business's deals, newest first, searched by deal name.
void listDeals(Exchange& ex)
{
    const std::string search = ex.req.has_param("search") ? ex.req.get_param_value("search") : std::string();
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const CrmData* crm = data.findTable<CrmData>();
        if (!crm)
            return out;
        std::vector<const Deal*> found;
        for (const Deal& d : crm->deals)
            if (canSeeDeal(data, ex.me(), d) && (search.empty() || containsFolded(d.name, search)))
                found.push_back(&d);
        std::sort(found.begin(), found.end(), [](const Deal* a, const Deal* b) { return a->id > b->id; });
        for (const Deal* d : found)
            out.push_back(dealJson(data, *d));
        return out;
    });
    paged(ex, rows);
}

void installDealRoutes(Router& router, Context&)
{
    router.get("/deals/", Access::Bearer, listDeals);
    router.get("/deals/{id:int}/", Access::Bearer, [](Exchange& ex) {
        withOwnDeal(ex, [&](StoreData& data, Deal& d) { sendJson(ex.res, 200, dealJson(data, d)); });
    });
    router.patch("/deals/{id:int}/", Access::Bearer, patchDeal);
}

} // namespace

Feature dealFeature()
{
    return { "deals", nullptr, &installDealRoutes };
}

} // namespace devserver
