// Companies (/companies/): the paged, searched and filtered list with its
// `totalData`, the distinct industries, one company with its contacts and
// deals, partial updates, deletion, the activity log with custom entries and
// the allocation of contacts; the master pool of researched companies
// (/mastercompanies/, master administrators only); the businesses
// (/business/); and of the lead records (/records/) the distinct industries.
//
// Everything is scoped by the bearer's business, a partner user seeing the
// companies of the contacts assigned to it (see crm_data.h). `all` is read as
// seed/README.md defines it.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/team_data.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace json = boost::json;

namespace devserver {

namespace {

// An absent value becomes null, but a present empty string stays "". Text fields that use "" to
// mean unset go through companyTextOrNull instead.
json::value optCompanyRoutes(const OptString& s)
{
    return s ? json::value(*s) : json::value(nullptr);
}

// For plain string fields, which have no separate absent state: "" is sent as null, so a client
// does not show an empty address or number as if one were stored.
json::value companyTextOrNull(const std::string& s)
{
    return s.empty() ? json::value(nullptr) : json::value(s);
}

bool isMasterAdminUser(const StoreData& data, const User& me)
{
    return holdsBuiltInRole(data, me, BuiltInRole::MasterAdmin);
}

void forbidCompany(Exchange& ex)
{
    sendDetail(ex.res, 403, "You do not have permission to perform this action.");
}

// ---- Wire forms -------------------------------------------------------------

json::object companyRow(const StoreData& data, const Company& c)
{
    // The short form used by the list and by the master pool. The phone goes out as
    // `contact_number` here, with "" turned into null, while companyDetail sends the same field as
    // `company_phone` unchanged.
    json::object o;
    o["id"] = c.id;
    o["company_name"] = c.name;
    o["contact_person"] = optCompanyRoutes(c.contactPerson);
    o["annual_revenue"] = c.annualRevenue;
    o["created_on"] = isoTime(c.createdOn);
    o["website"] = c.website;
    o["company_country"] = c.country;
    o["industry"] = c.industry;
    o["employees"] = c.employees;
    o["technologies"] = c.technologies;
    o["company_email"] = companyTextOrNull(c.email);
    o["contact_number"] = companyTextOrNull(c.phone);
    o["source"] = c.source;
    o["created_by"] = userRef(data, c.createdBy);
    return o;
}

// The contacts of a company: those whose company it is, then those allocated
// to it beside their own company.
std::vector<const Contact*> companyContactsOf(const StoreData& data, const Company& co)
{
    std::vector<const Contact*> out;
    // Ids already taken. A contact can point at this company and also be listed in its contactIds;
    // insert().second is true only the first time, so such a contact appears once, in the place of
    // the first group.
    std::set<int> seen;
    for (const auto& [id, c] : data.contacts)
        if (c.companyId == co.id && c.business == co.business && seen.insert(id).second)
            out.push_back(&c);
    // contactIds may name a contact that no longer exists or belongs to another business. Both are
    // skipped rather than reported, so the list can be shorter than contactIds.
    for (int id : co.contactIds) {
        auto it = data.contacts.find(id);
        if (it != data.contacts.end() && it->second.business == co.business && seen.insert(id).second)
            out.push_back(&it->second);
    }
    return out;
}

// The full form, shared by the single read, create, update and the master pool read. It must be
// built while the store is held, since it follows references from the company to contacts, users
// and deals.
json::object companyDetail(const StoreData& data, const Company& c)
{
    const CrmData* crm = data.findTable<CrmData>();
    json::object o;
    o["id"] = c.id;
    json::array contacts;
    std::set<int> contactIds;
    // A company with business 0 gets no contacts. Without this test it would be matched against
    // contacts whose business is 0 as well. As contactIds then stays empty, it gets no deals
    // either.
    if (c.business != 0)
        for (const Contact* ct : companyContactsOf(data, c)) {
            contactIds.insert(ct->id);
            json::object a;
            a["id"] = ct->id;
            // Joins the two name parts with one space only when both exist: "Ada" and "Smith" give
            // "Ada Smith", a last name alone gives "Smith", and neither gives "".
            std::string name = ct->get("name").value_or("");
            if (const OptString last = ct->get("last_name"); last && !last->empty())
                name += (name.empty() ? "" : " ") + *last;
            a["name"] = name;
            a["title"] = optCompanyRoutes(ct->get("title"));
            a["email"] = optCompanyRoutes(ct->get("email"));
            a["mobile_phone"] = optCompanyRoutes(ct->get("mobile_phone"));
            a["corporate_phone"] = optCompanyRoutes(ct->get("corporate_phone"));
            a["departments"] = optCompanyRoutes(ct->get("departments"));
            contacts.push_back(std::move(a));
        }
    o["associated_contacts"] = std::move(contacts);
    // Fixed values: removeCompany takes the row out of the store instead of marking it, so a
    // company that can still be read is never a deleted one.
    o["deleted"] = false;
    o["created_on"] = isoTime(c.createdOn);
    o["deleted_on"] = nullptr;
    // An updatedAt of 0 means no update time is recorded, and the creation time stands in.
    // `updated_by` below falls back to the creator in the same way.
    o["updated_at"] = isoTime(c.updatedAt ? c.updatedAt : c.createdOn);
    // Unlike companyRow, which sends null here, the detail sends "" for a company without a
    // contact person.
    o["contact_person"] = c.contactPerson ? json::value(*c.contactPerson) : json::value("");
    o["company_name"] = c.name;
    o["technologies"] = c.technologies;
    o["corporate_phone"] = c.corporatePhone;
    o["employees"] = c.employees;
    o["industry"] = c.industry;
    o["website"] = c.website;
    o["company_linkedin_url"] = optCompanyRoutes(c.linkedinUrl);
    o["company_address"] = optCompanyRoutes(c.address);
    o["company_city"] = companyTextOrNull(c.city);
    o["company_state"] = companyTextOrNull(c.state);
    o["company_country"] = c.country;
    o["company_phone"] = c.phone;
    o["company_zip"] = optCompanyRoutes(c.zip);
    o["social_data"] = nullptr;
    o["extra_data"] = nullptr;
    // One stored address or number is wrapped in a list. An empty one gives an empty list, not a
    // list holding "".
    o["emails"] = c.email.empty() ? json::array() : json::array { json::value(c.email) };
    o["telephones"] = c.phone.empty() ? json::array() : json::array { json::value(c.phone) };
    o["tranco"] = nullptr;
    o["majestic"] = nullptr;
    o["umbrella"] = nullptr;
    o["social"] = nullptr;
    // The stored description is sent twice, here and as `description` at the end. applyCompany
    // accepts both names for the same field.
    o["seo_description"] = optCompanyRoutes(c.description);
    o["annual_revenue"] = c.annualRevenue;
    o["total_funding"] = optCompanyRoutes(c.totalFunding);
    o["latest_funding"] = optCompanyRoutes(c.latestFunding);
    o["latest_funding_amount"] = optCompanyRoutes(c.latestFundingAmount);
    o["last_raised_at"] = optCompanyRoutes(c.lastRaisedAt);
    o["number_of_retail_locations"] = optCompanyRoutes(c.retailLocations);
    o["source"] = c.source;
    o["created_by"] = userRef(data, c.createdBy);
    o["updated_by"] = userRef(data, c.updatedBy ? c.updatedBy : c.createdBy);
    o["business"] = c.business ? json::value(c.business) : json::value(nullptr);
    o["partners"] = json::array();
    // A deal is not linked to a company directly. It is found through its contact, so it counts
    // when that contact is among those gathered above and the business matches. A deal without a
    // contact is never listed.
    json::array deals;
    if (crm)
        for (const Deal& d : crm->deals)
            if (d.business == c.business && d.contactId && contactIds.count(*d.contactId)) {
                json::object deal;
                deal["id"] = d.id;
                deal["deal_name"] = d.name;
                deal["deal_stage"] = d.stage;
                deal["pipeline"] = d.pipeline;
                deal["deal_amount"] = d.amount ? json::value(*d.amount) : json::value(nullptr);
                deals.push_back(std::move(deal));
            }
    o["associated_deals"] = std::move(deals);
    // What the contact profile's company drawer reads back.
    o["headquarters"] = optCompanyRoutes(c.headquarters);
    o["founded"] = optCompanyRoutes(c.founded);
    o["company_type"] = optCompanyRoutes(c.companyType);
    o["description"] = optCompanyRoutes(c.description);
    return o;
}

json::object companyLogJson(const StoreData& data, const CompanyLogEntry& e, const Company& c)
{
    // The company's id, name and email are read from the company as it is now, not from the entry,
    // so after a rename the older entries show the new name too.
    json::object o;
    o["action"] = e.action;
    o["object_id"] = c.id;
    o["timestamp"] = isoTime(e.at);
    o["extra_info"] = e.extra;
    o["model_name"] = "company";
    // The user may no longer be found. The stored id is still sent then, with null for name and
    // email.
    json::object by;
    const User* u = data.user(e.userId);
    by["id"] = e.userId;
    by["name"] = u ? json::value(u->fullName()) : json::value(nullptr);
    by["email"] = u ? json::value(u->email) : json::value(nullptr);
    o["performed_by"] = std::move(by);
    o["company_id"] = c.id;
    o["company_name"] = c.name;
    o["company_email"] = companyTextOrNull(c.email);
    return o;
}

// Must run inside a store write, because it takes the next log id from the shared counter and
// appends to companyLogs. It leaves the companies alone, so references to them held by the caller
// stay valid, but pointers into companyLogs may not.
void addCompanyLog(CrmData& crm, const Company& c, int userId, std::string action, json::object extra = {})
{
    CompanyLogEntry e;
    e.id = crm.nextCompanyLogId++;
    e.companyId = c.id;
    e.business = c.business;
    e.userId = userId;
    e.action = std::move(action);
    e.at = nowMicros();
    e.extra = std::move(extra);
    crm.companyLogs.push_back(std::move(e));
}

// ---- The list query -----------------------------------------------------------

struct CompanyQuery {
    // Kept in lower case, as are the text lists below, because the matching lowers only the
    // company's side. An empty text or list means no restriction.
    std::string search;
    std::vector<std::string> industries, sources, countries;
    std::vector<int> businesses, createdBy, updatedBy;
    // Lowest and highest number of employees, both included.
    std::optional<std::pair<int, int>> employees;
    // Both bounds are included. createdBefore holds the last microsecond of the chosen day, not
    // its start.
    std::optional<Micros> createdAfter, createdBefore;
    bool mine = false;
    bool oldestFirst = false;
};

// Splits at commas, trims spaces and drops empty pieces, so "a, ,b" gives "a" and "b", and an
// empty text gives an empty list, which the filters take as no restriction.
std::vector<std::string> companySplitCommas(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        // find() returns npos when no comma is left, and min() turns that into the end of the
        // text. The next start is then size + 1, which ends the loop.
        const std::size_t end = std::min(text.find(',', start), text.size());
        std::string piece = text.substr(start, end - start);
        // A piece of spaces only is emptied here, as find_first_not_of returns npos. On the empty
        // piece find_last_not_of also returns npos, and npos + 1 wraps to 0, so the second erase
        // stays in range.
        piece.erase(0, piece.find_first_not_of(' '));
        piece.erase(piece.find_last_not_of(' ') + 1);
        if (!piece.empty())
            out.push_back(piece);
        start = end + 1;
    }
    return out;
}

// Takes a bare date and gives midnight UTC of that day. The length test turns away a text that
// already carries a time, before a second one would be appended to it.
std::optional<Micros> companyDayStart(const std::string& text)
{
    if (text.size() != 10)
        return std::nullopt;
    return parseIsoTime(text + "T00:00:00Z");
}

// The first whole number of a text ("11-50" -> 11, "250" -> 250).
std::optional<int> companyLeadingNumber(const std::string& text)
{
    std::size_t i = text.find_first_of("0123456789");
    if (i == std::string::npos)
        return std::nullopt;
    // The loop stops once n reaches 100000000, so the largest result is 999999999 (99999999 * 10 +
    // 9), which fits an int however long the run of digits is.
    long long n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n < 100000000; ++i)
        n = n * 10 + (text[i] - '0');
    return int(n);
}

// Empty after answering 400 for a value that cannot be read.
std::optional<CompanyQuery> readCompanyQuery(Exchange& ex)
{
    CompanyQuery q;
    // A missing parameter and an empty one read alike as "", so a client may send `industry=` for
    // a filter that is not set.
    const auto param
        = [&](const char* key) { return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string(); };
    // Sends the 400 with the error under the parameter's name and returns nullopt, so `return
    // refuse(...)` both answers and ends the reading. The first bad parameter is the only one
    // reported, and callers must not send a second reply.
    const auto refuse = [&](const char* key, const std::string& why) {
        json::object err;
        err[key] = json::array { json::value(why) };
        sendJson(ex.res, 400, err);
        return std::nullopt;
    };
    q.search = lower(param("search"));
    for (const std::string& s : companySplitCommas(param("industry")))
        q.industries.push_back(lower(s));
    for (const std::string& s : companySplitCommas(param("source")))
        q.sources.push_back(lower(s));
    for (const std::string& s : companySplitCommas(param("company_country")))
        q.countries.push_back(lower(s));
    // Stops at the first piece that is not an id. The ids read before it stay in the list, which
    // does not matter because the whole query is then dropped.
    const auto ids = [&](const char* key, std::vector<int>& into) {
        for (const std::string& s : companySplitCommas(param(key))) {
            const auto id = textId(s);
            if (!id)
                return false;
            into.push_back(*id);
        }
        return true;
    };
    if (!ids("business_id", q.businesses))
        return refuse("business_id", "Enter a whole number.");
    if (!ids("created_by", q.createdBy))
        return refuse("created_by", "Enter a whole number.");
    if (!ids("updated_by", q.updatedBy))
        return refuse("updated_by", "Enter a whole number.");
    if (const std::string e = param("employees"); !e.empty()) {
        // At most nine digits are accepted, so stoi cannot overflow an int and cannot throw on
        // this input. Signs, spaces and an empty side are refused.
        const auto digits = [](const std::string& t) -> std::optional<int> {
            if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            return std::stoi(t);
        };
        // Splits at the first dash: "11-50" gives 11 and 50. "50" has no dash, "-50" has an empty
        // low side, "10-20-30" leaves "20-30" as the high side, and "50-11" runs backwards; all
        // four answer 400.
        const std::size_t dash = e.find('-');
        const auto low = dash == std::string::npos ? std::nullopt : digits(e.substr(0, dash));
        const auto high = dash == std::string::npos ? std::nullopt : digits(e.substr(dash + 1));
        if (!low || !high || *low > *high)
            return refuse("employees", "Enter a range as <min>-<max>.");
        q.employees = std::pair(*low, *high);
    }
    if (const std::string d = param("created_on_after"); !d.empty()) {
        q.createdAfter = companyDayStart(d);
        if (!q.createdAfter)
            return refuse("created_on_after", "Enter a valid date.");
    }
    if (const std::string d = param("created_on_before"); !d.empty()) {
        // Read as the start of the day and then moved to its end: for 2024-03-05 the bound becomes
        // 23:59:59.999999 of that day, so a company created that evening still matches.
        q.createdBefore = companyDayStart(d);
        if (!q.createdBefore)
            return refuse("created_on_before", "Enter a valid date.");
        *q.createdBefore += 86400000000LL - 1; // the whole day
    }
    if (const std::string all = param("all"); !all.empty() && all != "true" && all != "false")
        return refuse("all", "Must be true or false.");
    q.mine = param("all") == "true";
    // `is_master=true` (the filtered list sends it) asks for the business's
    // own company records, which is every row this list holds: the master
    // pool of researched companies is /mastercompanies/.
    if (const std::string master = param("is_master"); !master.empty() && master != "true" && master != "false")
        return refuse("is_master", "Must be true or false.");
    // Any other ordering, an unknown one included, is not refused and leaves the newest first.
    q.oldestFirst = param("ordering") == "createdAt";
    return q;
}

// The needle must already be in lower case, because only the haystack is lowered. The match is
// then free of case: "acm" is found in "ACME".
bool companyContainsLower(const std::string& haystack, const std::string& needle)
{
    return lower(haystack).find(needle) != std::string::npos;
}

// All filters must hold together. Within one filter any listed value is enough, and the search
// text needs to occur in just one of its fields.
bool companyMatches(const Company& c, const CompanyQuery& q, const User& me)
{
    if (q.mine && c.createdBy != me.id)
        return false;
    if (!q.search.empty() && !companyContainsLower(c.name, q.search) && !companyContainsLower(c.website, q.search)
        && !companyContainsLower(c.email, q.search) && !companyContainsLower(c.industry, q.search)
        && !(c.contactPerson && companyContainsLower(*c.contactPerson, q.search)))
        return false;
    const auto inList = [](const std::vector<std::string>& wanted, const std::string& value) {
        return wanted.empty() || std::find(wanted.begin(), wanted.end(), lower(value)) != wanted.end();
    };
    if (!inList(q.industries, c.industry) || !inList(q.sources, c.source) || !inList(q.countries, c.country))
        return false;
    // As inList, an empty list lets every company through.
    const auto inIds = [](const std::vector<int>& wanted, int value) {
        return wanted.empty() || std::find(wanted.begin(), wanted.end(), value) != wanted.end();
    };
    // A company without a recorded updater counts as updated by its creator, as companyDetail
    // shows it, so filter and display agree.
    if (!inIds(q.businesses, c.business) || !inIds(q.createdBy, c.createdBy)
        || !inIds(q.updatedBy, c.updatedBy ? c.updatedBy : c.createdBy))
        return false;
    // Only the first number of the stored text is compared. A company with "11-50" employees
    // counts as 11: it matches the range 10-20 but not 20-60. A text without a number never
    // matches once this filter is set.
    if (q.employees) {
        const auto n = companyLeadingNumber(c.employees);
        if (!n || *n < q.employees->first || *n > q.employees->second)
            return false;
    }
    if (q.createdAfter && c.createdOn < *q.createdAfter)
        return false;
    if (q.createdBefore && c.createdOn > *q.createdBefore)
        return false;
    return true;
}

// One page with the main API's extra total beside `count`.
void pagedCompanies(Exchange& ex, const json::array& all)
{
    // When there is no window, nothing more may be sent from here; the function simply ends.
    const auto w = pageWindow(ex, all.size());
    if (!w)
        return;
    // Copies the rows of the window. offset + size must not pass the end of `all`, since the
    // iterators are built from them without a further check.
    json::array rows(all.begin() + static_cast<std::ptrdiff_t>(w->offset),
        all.begin() + static_cast<std::ptrdiff_t>(w->offset + w->size));
    json::object o = pageEnvelope(ex, *w, all.size(), std::move(rows));
    o["totalData"] = all.size();
    sendJson(ex.res, 200, o);
}

// Companies with the same creation time are ordered by id, in the same direction. std::sort does
// not keep equal elements in order, so without the second key rows could change places between two
// requests and show up on two pages or on none.
void sortCompanyRows(std::vector<const Company*>& found, bool oldestFirst)
{
    std::sort(found.begin(), found.end(), [oldestFirst](const Company* a, const Company* b) {
        if (a->createdOn != b->createdOn)
            return oldestFirst ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
        return oldestFirst ? a->id < b->id : a->id > b->id;
    });
}

// Keeps the order in which each industry first appears in `found`, so it follows the sorting of
// the list. Spellings that differ in case count as different, although the industry filter treats
// them alike.
json::array companyIndustries(const std::vector<const Company*>& found)
{
    std::set<std::string> seen;
    json::array out;
    for (const Company* c : found)
        if (seen.insert(c->industry).second)
            out.push_back(json::value(c->industry));
    return out;
}

void companyList(Exchange& ex)
{
    const bool distinct = ex.req.has_param("distinct_field");
    // Checked before the filters, so an unknown field is reported even when a filter is bad too.
    if (distinct && ex.req.get_param_value("distinct_field") != "industry") {
        sendDetail(ex.res, 400, "Unknown distinct_field.");
        return;
    }
    const auto q = readCompanyQuery(ex);
    if (!q)
        return;
    // The reply is built and sent inside the read because `found` holds pointers into the store,
    // which must not be used after it ends.
    ex.ctx.store.read([&](const StoreData& data) {
        std::vector<const Company*> found;
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const Company& c : crm->companies)
                if (canSeeCompany(data, ex.me(), c) && companyMatches(c, *q, ex.me()))
                    found.push_back(&c);
        sortCompanyRows(found, q->oldestFirst);
        // The industries come from the companies left after all filters, and are sent as one plain
        // array without pages.
        if (distinct) {
            sendJson(ex.res, 200, companyIndustries(found));
            return;
        }
        // The page is optional, and without one nothing more is sent here. `totalData` counts the
        // companies after filtering, not all of the business's.
        if (auto page = pageOf(ex, found, [&](const Company* c) { return companyRow(data, *c); })) {
            (*page)["totalData"] = found.size();
            sendJson(ex.res, 200, *page);
        }
    });
}

// ---- Writes -------------------------------------------------------------------

// The keys a company is written with: the read keys, the form's shorter
// write keys stored under them, and the contact drawer's `business_name`.
// Empty after answering 400 for a value that is not text.
bool applyCompany(Exchange& ex, Company& c, const json::object& body, std::vector<std::string>& changed)
{
    // Errors are gathered over all fields, so one reply names every bad one. By then the good
    // fields have already been written into `c`, so callers must pass a copy or a new company,
    // never the stored one.
    json::object errors;
    // The first key that is present decides and later ones are ignored: with both `company_phone`
    // and `phone` in the body, only `company_phone` is read, even if its value is bad. A key that
    // is absent leaves the field as it was, while null is stored as "". `changed` receives the key
    // as the client wrote it.
    const auto text = [&](std::initializer_list<const char*> keys, auto&& store) {
        for (const char* key : keys) {
            const json::value* v = body.if_contains(key);
            if (!v)
                continue;
            if (!v->is_string() && !v->is_null()) {
                errors[key] = json::array { "Not a valid string." };
                return;
            }
            store(v->is_null() ? std::string() : std::string(v->get_string()));
            changed.push_back(key);
            return;
        }
    };
    // The setter keeps a reference to the field and is called before its text() statement ends, so
    // it must not be kept longer than the company.
    const auto into = [](std::string& field) { return [&field](std::string v) { field = std::move(v); }; };
    // An empty string or null clears an optional field to absent, which the detail then shows as
    // null for most of them instead of "".
    const auto intoOpt = [](OptString& field) {
        return [&field](std::string v) { field = v.empty() ? OptString() : OptString(std::move(v)); };
    };
    text({ "company_name", "business_name" }, into(c.name));
    text({ "company_phone", "phone" }, into(c.phone));
    text({ "company_linkedin_url", "linkedin" }, intoOpt(c.linkedinUrl));
    text({ "technologies", "technology" }, into(c.technologies));
    text({ "company_email", "email" }, into(c.email));
    text({ "corporate_phone" }, into(c.corporatePhone));
    text({ "industry" }, into(c.industry));
    text({ "company_city" }, into(c.city));
    text({ "company_state" }, into(c.state));
    text({ "company_country" }, into(c.country));
    text({ "company_address" }, intoOpt(c.address));
    text({ "company_zip" }, intoOpt(c.zip));
    text({ "website" }, into(c.website));
    text({ "employees" }, into(c.employees));
    text({ "annual_revenue" }, into(c.annualRevenue));
    text({ "contact_person" }, intoOpt(c.contactPerson));
    text({ "source" }, into(c.source));
    text({ "headquarters" }, intoOpt(c.headquarters));
    text({ "founded" }, intoOpt(c.founded));
    text({ "company_type" }, intoOpt(c.companyType));
    text({ "seo_description", "description" }, intoOpt(c.description));
    text({ "total_funding" }, intoOpt(c.totalFunding));
    text({ "latest_funding" }, intoOpt(c.latestFunding));
    text({ "latest_funding_amount" }, intoOpt(c.latestFundingAmount));
    text({ "last_raised_at" }, intoOpt(c.lastRaisedAt));
    text({ "number_of_retail_locations" }, intoOpt(c.retailLocations));
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return false;
    }
    return true;
}

void createCompany(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // Built outside the store, so a refused body leaves no trace in the data.
    Company c;
    std::vector<std::string> changed;
    if (!applyCompany(ex, c, *body, changed))
        return;
    // True for an empty name and for one made of spaces only. A body without a name ends here too,
    // as the name is then still "".
    if (c.name.find_first_not_of(' ') == std::string::npos) {
        json::object err;
        // The error is put under the key the client used, so that its form can show it beside the
        // right field.
        err[body->contains("business_name") ? "business_name" : "company_name"]
            = json::array { "This field may not be blank." };
        sendJson(ex.res, 400, err);
        return;
    }
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        CrmData& crm = data.table<CrmData>();
        // One more than the highest id in use: with 3 and 7 stored the new company gets 8, and the
        // first one gets 1. Deleting 8 makes 8 available again, which is why removeCompany must
        // clear what still refers to the id.
        c.id = 1;
        for (const Company& other : crm.companies)
            c.id = std::max(c.id, other.id + 1);
        // Owner, author and times are set from the bearer and the clock after the body was
        // applied, so a body cannot choose them.
        c.business = ex.me().business;
        c.createdBy = c.updatedBy = ex.me().id;
        c.createdOn = c.updatedAt = nowMicros();
        if (c.source.empty())
            c.source = "Manual";
        crm.companies.push_back(c);
        addCompanyLog(crm, c, ex.me().id, "Company Created");
        return companyDetail(data, crm.companies.back());
    });
    sendJson(ex.res, 201, out);
}

// The bearer's company by the route's id, or 404.
template <class F> void withCompany(Exchange& ex, F&& f)
{
    // Ids are given out from 1, so a missing one, read as 0, finds no company created here and
    // ends as 404.
    const int id = ex.intParam("id").value_or(0);
    // `f` runs inside the write and must send its own reply, errors included. The result is true
    // even if `f` refused the request, which keeps the 404 below from being sent on top. A company
    // the bearer may not see gives the same 404 as one that does not exist.
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        for (Company& c : data.table<CrmData>().companies)
            if (c.id == id && canSeeCompany(data, ex.me(), c)) {
                f(data, c);
                return true;
            }
        return false;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

// A read: the data stays as it was (a test's reset then has nothing to undo).
void companyOne(Exchange& ex)
{
    const int id = ex.intParam("id").value_or(0);
    // The detail is a complete JSON copy, so it can be sent after the read has ended.
    const std::optional<json::object> detail
        = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
              if (const CrmData* crm = data.findTable<CrmData>())
                  for (const Company& c : crm->companies)
                      if (c.id == id && canSeeCompany(data, ex.me(), c))
                          return companyDetail(data, c);
              return std::nullopt;
          });
    if (detail)
        sendJson(ex.res, 200, *detail);
    else
        sendDetail(ex.res, 404, "Not found.");
}

void updateCompany(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    withCompany(ex, [&](StoreData& data, Company& stored) {
        // The changes go to a copy, because applyCompany may have set some fields before it finds
        // a bad one. Only a body that passes every check replaces the stored company.
        Company c = stored;
        std::vector<std::string> changed;
        if (!applyCompany(ex, c, *body, changed))
            return;
        // Tests the resulting name, so a body that leaves the name out passes as long as the
        // stored one is not blank.
        if (c.name.find_first_not_of(' ') == std::string::npos) {
            sendJson(ex.res, 400, json::object { { "company_name", json::array { "This field may not be blank." } } });
            return;
        }
        c.updatedBy = ex.me().id;
        c.updatedAt = nowMicros();
        stored = c;
        // The log keeps the names of the keys, not their values: {"phone": "555", "industry":
        // "Retail"} is logged as ["phone", "industry"]. Keys that applyCompany does not know are
        // left out, and a value equal to the old one is still listed.
        json::array fields;
        for (const std::string& key : changed)
            fields.push_back(json::value(key));
        addCompanyLog(data.table<CrmData>(), stored, ex.me().id, "Company Updated",
            json::object { { "updated_fields", std::move(fields) } });
        sendJson(ex.res, 200, companyDetail(data, stored));
    });
}

void removeCompany(Exchange& ex)
{
    const int id = ex.intParam("id").value_or(0);
    enum class Outcome { Deleted, Missing, Refused };
    // The write only reports how it ended, and the reply follows after it. Nothing is changed
    // until both checks have passed.
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        CrmData& crm = data.table<CrmData>();
        auto it = std::find_if(crm.companies.begin(), crm.companies.end(),
            [&](const Company& c) { return c.id == id && canSeeCompany(data, ex.me(), c); });
        if (it == crm.companies.end())
            return Outcome::Missing;
        // A partner user sees companies through its assigned contacts, but may delete only those
        // it created. As it can already see the company, the answer is 403 and not 404.
        if (isPartnerUser(data, ex.me()) && it->createdBy != ex.me().id)
            return Outcome::Refused;
        // The contacts stay and only lose their company. If they kept the id, they would turn up
        // under a later company that is given the same number.
        for (auto& [cid, c] : data.contacts)
            if (c.companyId == id)
                c.companyId.reset();
        // The log goes for the same reason: a new company with this id would otherwise start with
        // the old entries. Neither step touches crm.companies, so `it` is still valid for the
        // erase.
        std::erase_if(crm.companyLogs, [id](const CompanyLogEntry& e) { return e.companyId == id; });
        crm.companies.erase(it);
        return Outcome::Deleted;
    });
    if (outcome == Outcome::Deleted)
        sendNoContent(ex.res);
    else if (outcome == Outcome::Refused)
        forbidCompany(ex);
    else
        sendDetail(ex.res, 404, "Not found.");
}

void companyLogs(Exchange& ex)
{
    // A missing company_id and one that is not a number end in the same 400.
    const auto id = ex.req.has_param("company_id") ? textId(ex.req.get_param_value("company_id")) : std::nullopt;
    if (!id) {
        sendDetail(ex.res, 400, "company_id must be an integer.");
        return;
    }
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        const CrmData* crm = data.findTable<CrmData>();
        const Company* c = crm ? crm->company(*id) : nullptr;
        if (!c || !canSeeCompany(data, ex.me(), *c))
            return std::nullopt;
        std::vector<const CompanyLogEntry*> entries;
        for (const CompanyLogEntry& e : crm->companyLogs)
            if (e.companyId == c->id)
                entries.push_back(&e);
        // Newest first. Entries with the same time keep the order in which they were added, which
        // a plain sort would not promise.
        std::stable_sort(entries.begin(), entries.end(),
            [](const CompanyLogEntry* a, const CompanyLogEntry* b) { return a->at > b->at; });
        json::array logs;
        for (const CompanyLogEntry* e : entries)
            logs.push_back(companyLogJson(data, *e, *c));
        json::object o;
        o["company_id"] = c->id;
        o["company_name"] = c->name;
        o["company_email"] = companyTextOrNull(c->email);
        // The count must be taken before `logs` is moved into the object on the next step.
        o["total_logs"] = logs.size();
        o["logs"] = std::move(logs);
        return o;
    });
    if (body)
        sendJson(ex.res, 200, *body);
    else
        sendDetail(ex.res, 404, "Company not found.");
}

void companyCustomLog(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* idValue = body->if_contains("company_id");
    const auto id = idValue ? jsonId(*idValue) : std::nullopt;
    const json::value* message = body->if_contains("message");
    // The message must be a string of 1 to 20000 bytes. The id is judged first: when both are
    // wrong, only company_id is reported.
    if (!id || !message || !message->is_string() || message->get_string().empty()
        || message->get_string().size() > 20000) {
        json::object err;
        if (!id)
            err["company_id"] = json::array { "A valid integer is required." };
        else
            err["message"] = json::array { "This field may not be blank." };
        sendJson(ex.res, 400, err);
        return;
    }
    const auto out = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        CrmData& crm = data.table<CrmData>();
        for (const Company& c : crm.companies)
            if (c.id == *id && canSeeCompany(data, ex.me(), c)) {
                addCompanyLog(
                    crm, c, ex.me().id, "Custom Log", json::object { { "custom_log_message", message->get_string() } });
                json::object o;
                o["message"] = "Log added successfully";
                // back() is the entry addCompanyLog has just appended; this holds because both
                // steps happen in the same write.
                o["log"] = companyLogJson(data, crm.companyLogs.back(), c);
                return o;
            }
        return std::nullopt;
    });
    if (out)
        sendJson(ex.res, 201, *out);
    else
        sendDetail(ex.res, 404, "Company not found.");
}

void allocateContacts(Exchange& ex)
{
    // The company is looked up before its body (not found answers 404).
    bool companyFound = false;
    // Used only to test that the company exists and is visible. withCompany has already sent the
    // 404 when the flag stays false, so the function just returns.
    withCompany(ex, [&](StoreData&, Company&) { companyFound = true; });
    if (!companyFound)
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* list = body->if_contains("contact_id");
    // Entries that are not ids are skipped here and noticed by the comparison of sizes below:
    // three entries with one unreadable give two ids, and the whole request is refused. An empty
    // list is refused as well.
    std::vector<int> ids;
    if (list && list->is_array())
        for (const json::value& v : list->get_array())
            if (const auto id = jsonId(v))
                ids.push_back(*id);
    if (!list || !list->is_array() || ids.empty() || ids.size() != list->get_array().size()) {
        sendJson(ex.res, 400, json::object { { "contact_id", json::array { "A list of contact ids is required." } } });
        return;
    }
    std::optional<int> foreign;
    // The company is looked up again, as the first write has ended and the company could have been
    // deleted since. In that case withCompany answers 404 here.
    withCompany(ex, [&](StoreData& data, Company& co) {
        // Every contact is checked before the first one is changed, so one bad id leaves all of
        // them where they were. A contact the bearer may not see is reported as not existing.
        for (int id : ids) {
            auto it = data.contacts.find(id);
            if (it == data.contacts.end() || it->second.business != co.business || !canSee(data, ex.me(), it->second)) {
                foreign = id;
                sendJson(ex.res, 400,
                    json::object { { "contact_id",
                        json::array {
                            json::value("Invalid pk \"" + std::to_string(id) + "\" - object does not exist.") } } });
                return;
            }
        }
        // Allocating moves a contact: its previous companyId is overwritten, and the company's
        // contactIds list is not touched. at() cannot throw, since each id was found above within
        // the same write.
        for (int id : ids)
            data.contacts.at(id).companyId = co.id;
        json::array allocated;
        for (int id : ids)
            allocated.push_back(id);
        addCompanyLog(data.table<CrmData>(), co, ex.me().id, "Contacts Allocated",
            json::object { { "contact_ids", std::move(allocated) } });
        sendJson(ex.res, 200,
            json::object { { "message", "Contacts allocated successfully" }, { "allocated", ids.size() } });
    });
}

// ---- The master pool, businesses, lead records ----------------------------------

void masterCompanyList(Exchange& ex)
{
    // The role is checked before the filters are read, so other users get 403 whatever their query
    // holds.
    if (!ex.ctx.store.read([&](const StoreData& data) { return isMasterAdminUser(data, ex.me()); })) {
        forbidCompany(ex);
        return;
    }
    auto q = readCompanyQuery(ex);
    if (!q)
        return;
    q->mine = false; // the pool belongs to no one
    // The rows are turned into JSON inside the read, so no pointer into the pool is left when
    // pagedCompanies cuts out the page afterwards.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<const Company*> found;
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const Company& c : crm->masterCompanies)
                if (companyMatches(c, *q, ex.me()))
                    found.push_back(&c);
        sortCompanyRows(found, q->oldestFirst);
        json::array out;
        for (const Company* c : found)
            out.push_back(companyRow(data, *c));
        return out;
    });
    pagedCompanies(ex, rows);
}

// Like withCompany for the pool, but tied to the role instead of the business. `f` receives the
// vector and the iterator so that it can erase the company, and it must send the reply itself.
template <class F> void withMasterCompany(Exchange& ex, F&& f)
{
    const int id = ex.intParam("id").value_or(0);
    enum class Outcome { Done, Missing, Refused };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!isMasterAdminUser(data, ex.me()))
            return Outcome::Refused;
        auto& pool = data.table<CrmData>().masterCompanies;
        for (auto it = pool.begin(); it != pool.end(); ++it)
            if (it->id == id) {
                // The return directly after `f` matters: once `f` has erased the element the
                // iterator is invalid, and the loop must not advance it.
                f(data, pool, it);
                return Outcome::Done;
            }
        return Outcome::Missing;
    });
    if (outcome == Outcome::Refused)
        forbidCompany(ex);
    else if (outcome == Outcome::Missing)
        sendDetail(ex.res, 404, "Not found.");
}

void installCompanyRoutes(Router& router, Context&)
{
    router.get("/companies/", Access::Bearer, companyList);
    router.post("/companies/", Access::Bearer, createCompany);
    router.get("/companies/get_company_logs/", Access::Bearer, companyLogs);
    router.post("/companies/custom_log/", Access::Bearer, companyCustomLog);
    router.get("/companies/{id:int}/", Access::Bearer, companyOne);
    // PUT shares the handler of PATCH, so it is a partial update too: keys missing from the body
    // keep their stored values.
    router.put("/companies/{id:int}/", Access::Bearer, updateCompany);
    router.patch("/companies/{id:int}/", Access::Bearer, updateCompany);
    router.del("/companies/{id:int}/", Access::Bearer, removeCompany);
    router.patch("/companies/{id:int}/allocate_contacts/", Access::Bearer, allocateContacts);
    router.get("/mastercompanies/", Access::Bearer, masterCompanyList);
    router.get("/mastercompanies/{id:int}/", Access::Bearer, [](Exchange& ex) {
        withMasterCompany(ex, [&](StoreData& data, std::vector<Company>&, std::vector<Company>::iterator it) {
            sendJson(ex.res, 200, companyDetail(data, *it));
        });
    });
    router.del("/mastercompanies/{id:int}/", Access::Bearer, [](Exchange& ex) {
        withMasterCompany(ex, [&](StoreData&, std::vector<Company>& pool, std::vector<Company>::iterator it) {
            // Removes the pool entry alone. No contacts or log entries are cleaned up here, unlike
            // in removeCompany.
            pool.erase(it);
            sendNoContent(ex.res);
        });
    });
}

} // namespace

// Declared here so that companyFeature can take its address. It stands outside the unnamed
// namespace because it needs external linkage.
void seedCompanyArea(StoreData& data, const SeedFiles& files);

// Bundles the area's name, the function that fills its data from the seed files and the one that
// registers its routes.
Feature companyFeature()
{
    return { "companies", &seedCompanyArea, &installCompanyRoutes };
}

} // namespace devserver
