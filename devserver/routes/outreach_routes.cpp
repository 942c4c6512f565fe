// The second-version outreach agent's contact import: people handed over by
// the contact picker, kept per business and counted once per e-mail address.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"

#include <algorithm>
#include <regex>

namespace json = boost::json;

namespace devserver {

namespace {

std::string field(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

void importContacts(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* list = body->if_contains("contacts");
    if (!list || !list->is_array() || list->get_array().empty()) {
        sendDetail(ex.res, 400, "contacts must be a non-empty list.");
        return;
    }
    static const std::regex email(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)");
    json::array errors;
    int imported = 0;
    int skipped = 0;
    ex.ctx.store.write([&](StoreData& data) {
        auto& people = data.table<CrmData>().imported;
        std::size_t index = 0;
        for (const json::value& v : list->get_array()) {
            const std::size_t at = index++;
            if (!v.is_object()) {
                errors.push_back(json::object { { "index", at }, { "error", "Expected an object." } });
                continue;
            }
            const json::object& o = v.get_object();
            ImportedPerson p { ex.me().business, lower(field(o, "email")), field(o, "name"), field(o, "title"),
                field(o, "company_name"), field(o, "linkedin_url"), field(o, "website") };
            if (!std::regex_match(p.email, email)) {
                errors.push_back(
                    json::object { { "index", at }, { "email", p.email }, { "error", "A valid email is required." } });
                continue;
            }
            const bool known = std::any_of(people.begin(), people.end(),
                [&](const ImportedPerson& q) { return q.business == p.business && q.email == p.email; });
            if (known) {
                ++skipped;
                continue;
            }
            people.push_back(std::move(p));
            ++imported;
        }
    });
    json::object out;
    out["people"] = imported;
    out["skipped"] = skipped;
    out["errors"] = std::move(errors);
    sendJson(ex.res, 200, out);
}

// An old contact list of business 1 whose contacts were all deleted since,
// which an import into the agent must cope with. Seeded after every other
// saved list, so no other id moves.
void seedOutreachLists(StoreData& data, const SeedFiles&)
{
    CrmData& crm = data.table<CrmData>();
    int id = 1;
    for (const SavedList& l : crm.lists)
        id = std::max(id, l.id + 1);
    SavedList archived;
    archived.id = id++;
    archived.business = 1;
    archived.name = "Imported 2022 (archived)";
    archived.description = "Contacts of the 2022 trade fair, removed since.";
    archived.createdBy = 1;
    archived.createdOn = parseIsoTime("2022-11-03T10:00:00Z").value_or(0);
    archived.updatedAt = archived.createdOn;
    archived.keepsDeletedMembers = true;
    for (int gone : { 990001, 990002, 990003 })
        archived.members.push_back({ crm.nextListMemberId++, gone, std::nullopt, archived.createdOn });
    crm.lists.push_back(std::move(archived));
}

void installOutreachRoutes(Router& router, Context&)
{
    router.post("/outreach/emails/import-contacts/", Access::Bearer, importContacts);
}

} // namespace

Feature outreachFeature()
{
    return { "outreach", &seedOutreachLists, &installOutreachRoutes };
}

} // namespace devserver
