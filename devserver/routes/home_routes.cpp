// The contacts home's own resources: the call-status and call-remark option
// lists of each business, the contact source names, and the upload of a
// device address book as contacts with source "Mobile".

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/option_lists.h"
#include "routes/crm_data.h"

#include <algorithm>
#include <set>

namespace json = boost::json;

namespace devserver {

namespace {

struct ContactOption {
    int id = 0;
    int business = 0;
    std::string value, label, color;
    int order = 0;
    bool isDefault = false;
    bool isHidden = false;
};

struct ContactOptions {
    std::vector<ContactOption> statuses;
    std::vector<ContactOption> remarks;
};

struct OptionSeed {
    const char* label;
    const char* color;
    int order;
    bool hidden;
};

// Listed out of order on purpose: clients sort by `order`.
constexpr OptionSeed kStatuses[] = {
    { "Connected", "#2E7D32", 2, false },
    { "Not Called", "#9E9E9E", 0, false },
    { "No Answer", "#F9A825", 1, false },
    { "Call Back", "#1565C0", 3, false },
    { "Wrong Number", "#C62828", 4, false },
    { "Do Not Call", "#6A1B9A", 5, true },
};
constexpr OptionSeed kRemarks[] = {
    { "Wants a demo next week", "#1565C0", 1, false },
    { "Interested in quarterly contract", "#2E7D32", 0, false },
    { "Decision maker is on leave", "#F9A825", 2, false },
    { "Budget frozen until next year", "#C62828", 3, true },
};

std::string valueOf(std::string label)
{
    std::transform(label.begin(), label.end(), label.begin(),
        [](unsigned char c) { return c == ' ' ? '_' : char(std::tolower(c)); });
    return label;
}

void seedHome(StoreData& data, const SeedFiles&)
{
    auto& table = data.table<ContactOptions>();
    int id = 1;
    for (const Business& b : data.businesses) {
        for (const OptionSeed& s : kStatuses)
            table.statuses.push_back(
                { id++, b.id, valueOf(s.label), s.label, s.color, s.order, s.order == 0, s.hidden });
        for (const OptionSeed& s : kRemarks)
            table.remarks.push_back({ id++, b.id, valueOf(s.label), s.label, s.color, s.order, false, s.hidden });
    }
}

json::array optionRows(const std::vector<ContactOption>& options, int business)
{
    json::array out;
    for (const ContactOption& o : options) {
        if (o.business != business)
            continue;
        json::object row;
        row["id"] = o.id;
        row["value"] = o.value;
        row["label"] = o.label;
        row["color"] = o.color;
        row["order"] = o.order;
        row["custom_field"] = "";
        row["business"] = o.business;
        row["is_default"] = o.isDefault;
        row["is_hidden"] = o.isHidden;
        row["is_restricted"] = false;
        out.push_back(std::move(row));
    }
    return out;
}

void uploadMobileContacts(Exchange& ex)
{
    boost::system::error_code ec;
    const json::value body = json::parse(ex.req.body, ec);
    if (ec || !body.is_array()) {
        sendDetail(ex.res, 400, "Expected a list of contacts.");
        return;
    }
    for (const json::value& v : body.get_array())
        if (!v.is_object()) {
            sendDetail(ex.res, 400, "Each contact must be an object with name, mobile and email.");
            return;
        }
    const auto [created, skipped] = ex.ctx.store.write([&](StoreData& data) {
        int made = 0;
        int same = 0;
        const Micros now = nowMicros();
        for (const json::value& v : body.get_array()) {
            const json::object& o = v.get_object();
            const std::string name = jsonText(o, "name");
            const std::string mobile = jsonText(o, "mobile");
            const std::string email = jsonText(o, "email");
            if (name.empty() && mobile.empty() && email.empty()) {
                ++same;
                continue;
            }
            // An entry uploaded before (same name and number) is not made twice.
            const bool known = std::any_of(data.contacts.begin(), data.contacts.end(), [&](const auto& entry) {
                const Contact& c = entry.second;
                return c.business == ex.me().business && c.get("source") == OptString("Mobile")
                    && c.get("name").value_or("") == name && c.get("mobile_phone").value_or("") == mobile;
            });
            if (known) {
                ++same;
                continue;
            }
            Contact c;
            c.business = ex.me().business;
            c.createdOn = c.updatedAt = now;
            c.createdBy = c.updatedBy = ex.me().id;
            c.text["name"] = name;
            if (!mobile.empty())
                c.text["mobile_phone"] = mobile;
            if (!email.empty())
                c.text["email"] = email;
            c.text["source"] = "Mobile";
            if (isPartnerUser(data, ex.me()))
                if (const auto pid = partnerIdOf(ex.me()))
                    c.partners.push_back({ *pid, now, "active", std::nullopt });
            c.id = data.nextContactId++;
            data.contacts.emplace(c.id, std::move(c));
            ++made;
        }
        return std::pair { made, same };
    });
    json::object out;
    out["created"] = created;
    out["skipped"] = skipped;
    sendJson(ex.res, 201, out);
}

void installHomeRoutes(Router& router, Context&)
{
    router.get("/contacts/call_status/", Access::Bearer, [](Exchange& ex) {
        sendJson(ex.res, 200, ex.ctx.store.read([&](const StoreData& data) {
            if (const json::array* synced = syncedOptionList(data, ex.route, ex.me().business))
                return *synced;
            const auto* t = data.findTable<ContactOptions>();
            return t ? optionRows(t->statuses, ex.me().business) : json::array();
        }));
    });
    router.get("/contacts/call_remark/", Access::Bearer, [](Exchange& ex) {
        sendJson(ex.res, 200, ex.ctx.store.read([&](const StoreData& data) {
            if (const json::array* synced = syncedOptionList(data, ex.route, ex.me().business))
                return *synced;
            const auto* t = data.findTable<ContactOptions>();
            return t ? optionRows(t->remarks, ex.me().business) : json::array();
        }));
    });
    router.get("/contacts/sources/", Access::Bearer, [](Exchange& ex) {
        const json::array sources = ex.ctx.store.read([&](const StoreData& data) {
            std::set<std::string> names;
            for (const auto& [id, c] : data.contacts)
                if (canSee(data, ex.me(), c))
                    if (const OptString s = c.get("source"); s && !s->empty())
                        names.insert(*s);
            json::array out;
            for (const std::string& n : names)
                out.push_back(json::value(n));
            return out;
        });
        sendJson(ex.res, 200, sources);
    });
    router.post("/contacts/create_mobile_contact/", Access::Bearer, uploadMobileContacts);
}

} // namespace

bool sameCallOption(
    const StoreData& data, int business, bool remark, const std::string& wanted, const std::string& stored)
{
    if (wanted == stored)
        return true;
    const ContactOptions* table = data.findTable<ContactOptions>();
    if (!table)
        return false;
    for (const ContactOption& o : remark ? table->remarks : table->statuses)
        if (o.business == business && o.value == wanted && o.label == stored)
            return true;
    return false;
}

Feature homeFeature()
{
    return { "home", &seedHome, &installHomeRoutes };
}

} // namespace devserver
