// What the contact forms and the profile's drawers read beyond the contact
// routes: the option lists of the contact filters and forms. The company a
// contact's company drawer creates or edits is written through the company
// routes.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "routes/crm_data.h"

#include <algorithm>
#include <set>

namespace json = boost::json;

namespace devserver {

namespace {

const std::vector<std::string> kProfileIndustries
    = { "Automotive And Vehicles", "Construction", "Education", "Energy", "Financial Services", "Healthcare",
          "Hospitality", "Logistics", "Manufacturing", "Retail", "Software", "Telecommunications" };
const std::vector<std::string> kCompanyTypes = { "Private", "Public", "Startup", "Non Profit", "Partnership" };
// The fixed lists are sent in the order written here, so this one stays ranked instead of
// alphabetical.
const std::vector<std::string> kSeniorities = { "C suite", "Director", "Manager", "Senior", "Entry" };

// Departments are gathered from the contacts on each request, while the other three lists are the
// same for everyone. The answer is built inside the store read and sent after it.
void filterDropdowns(Exchange& ex)
{
    const json::object out = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<std::string> departments;
        std::set<std::string> seen;
        for (const auto& [id, c] : data.contacts) {
            // Skipping contacts the user cannot see keeps their departments out of the list.
            if (!canSee(data, ex.me(), c))
                continue;
            const auto it = c.text.find("departments");
            // The insert succeeds only for a text not met before. Texts are compared whole and by
            // case, so "Sales" and "sales" would be two options, and "Sales, Marketing" would stay
            // one.
            if (it != c.text.end() && !it->second.empty() && seen.insert(it->second).second)
                departments.push_back(it->second);
        }
        // Contacts come in id order, so the options need sorting. The comparison is by byte, which
        // puts capitals before small letters.
        std::sort(departments.begin(), departments.end());
        const auto list = [](const std::vector<std::string>& v) {
            json::array a;
            for (const std::string& s : v)
                a.push_back(json::value(s));
            return a;
        };
        json::object o;
        o["departments"] = list(departments);
        o["seniorities"] = list(kSeniorities);
        o["industries"] = list(kProfileIndustries);
        o["company_types"] = list(kCompanyTypes);
        return o;
    });
    sendJson(ex.res, 200, out);
}

void installContactProfileRoutes(Router& router, Context&)
{
    router.get("/contacts/filter-dropdowns/", Access::Bearer, filterDropdowns);
}

} // namespace

Feature contactProfileFeature()
{
    return { "contact-profile", nullptr, &installContactProfileRoutes };
}

} // namespace devserver
