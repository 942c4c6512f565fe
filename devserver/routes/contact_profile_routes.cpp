// What the contact forms and the profile's drawers read and write beyond the
// contact routes: the option lists of the contact filters and forms, and the
// company a contact's company drawer creates or edits (the bearer's business only).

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

const std::vector<std::string> kIndustries
    = { "Automotive And Vehicles", "Construction", "Education", "Energy", "Financial Services", "Healthcare",
          "Hospitality", "Logistics", "Manufacturing", "Retail", "Software", "Telecommunications" };
const std::vector<std::string> kCompanyTypes = { "Private", "Public", "Startup", "Non Profit", "Partnership" };
const std::vector<std::string> kSeniorities = { "C suite", "Director", "Manager", "Senior", "Entry" };

void filterDropdowns(Exchange& ex)
{
    const json::object out = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<std::string> departments;
        std::set<std::string> seen;
        for (const auto& [id, c] : data.contacts) {
            if (!canSee(data, ex.me(), c))
                continue;
            const auto it = c.text.find("departments");
            if (it != c.text.end() && !it->second.empty() && seen.insert(it->second).second)
                departments.push_back(it->second);
        }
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
        o["industries"] = list(kIndustries);
        o["company_types"] = list(kCompanyTypes);
        return o;
    });
    sendJson(ex.res, 200, out);
}

std::string text(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

void apply(Company& c, const json::object& body)
{
    if (body.contains("business_name"))
        c.name = text(body, "business_name");
    const auto set = [&](const char* key, std::string& field) {
        if (body.contains(key))
            field = text(body, key);
    };
    const auto setOpt = [&](const char* key, OptString& field) {
        if (body.contains(key))
            field = text(body, key);
    };
    set("industry", c.industry);
    set("company_city", c.city);
    set("company_state", c.state);
    set("company_country", c.country);
    set("website", c.website);
    set("employees", c.employees);
    setOpt("headquarters", c.headquarters);
    setOpt("founded", c.founded);
    setOpt("company_type", c.companyType);
}

json::object companyJson(const Company& c)
{
    json::object o;
    o["id"] = c.id;
    o["company_name"] = c.name;
    o["industry"] = c.industry;
    o["company_city"] = c.city;
    o["company_state"] = c.state;
    o["company_country"] = c.country;
    o["website"] = c.website;
    o["employees"] = c.employees;
    o["headquarters"] = c.headquarters ? json::value(*c.headquarters) : json::value(nullptr);
    o["founded"] = c.founded ? json::value(*c.founded) : json::value(nullptr);
    o["company_type"] = c.companyType ? json::value(*c.companyType) : json::value(nullptr);
    return o;
}

void createCompany(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    std::string name = text(*body, "business_name");
    name.erase(0, name.find_first_not_of(' '));
    if (name.empty()) {
        json::object err;
        err["business_name"] = json::array { "This field may not be blank." };
        sendJson(ex.res, 400, err);
        return;
    }
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        CrmData& crm = data.table<CrmData>();
        Company c;
        c.id = 1;
        for (const Company& other : crm.companies)
            c.id = std::max(c.id, other.id + 1);
        c.business = ex.me().business;
        apply(c, *body);
        crm.companies.push_back(c);
        return companyJson(c);
    });
    sendJson(ex.res, 201, out);
}

void updateCompany(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const int id = ex.intParam("id").value_or(0);
    const std::optional<json::object> out = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        for (Company& c : data.table<CrmData>().companies)
            if (c.id == id && canSeeCompany(data, ex.me(), c)) {
                apply(c, *body);
                return companyJson(c);
            }
        return std::nullopt;
    });
    if (!out) {
        json::object err;
        err["detail"] = "Not found.";
        sendJson(ex.res, 404, err);
        return;
    }
    sendJson(ex.res, 200, *out);
}

void installContactProfileRoutes(Router& router, Context&)
{
    router.get("/contacts/filter-dropdowns/", Access::Bearer, filterDropdowns);
    router.post("/companies/", Access::Bearer, createCompany);
    router.put("/companies/{id:int}/", Access::Bearer, updateCompany);
}

} // namespace

Feature contactProfileFeature()
{
    return { "contact-profile", nullptr, &installContactProfileRoutes };
}

} // namespace devserver
