/*
 * Turns stored contact records into the JSON that is sent, and decides which records a user may
 * see and which a query selects. For a list, readContactQuery parses the query string or answers
 * 400, findContacts filters the pool through canSee and matches and sorts it, and contactRow
 * renders a hit. contactDetail starts from the same row and adds company, deals and profile.
 * Companies, tags and partners come from the CrmData table in StoreData, and the rendering code
 * copes with that table being absent. addLog is the one function here that changes the store.
 */
#include "routes/crm_data.h"

#include "core/http.h"
#include "core/router.h"
#include "core/timefmt.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace json = boost::json;

namespace devserver {

// The seed copies a text field of contacts.json only if its key stands here, so a key left out is
// dropped on load without an error. contactRow and contactDetail name their keys themselves, so a
// new key must be added there as well to be sent.
const std::vector<std::string> kContactTextKeys = {
    "name",
    "last_name",
    "title",
    "email",
    "corporate_phone",
    "seniority",
    "departments",
    "country",
    "source",
    "country_code",
    "mobile_phone",
    "profile_picture",
    "call_status",
    "call_remark",
    "remarks",
    "secondary_email",
    "tertiary_email",
    "email_status",
    "other_country_code",
    "work_direct_phone",
    "home_phone",
    "other_phone",
    "stage",
    "person_linkedin_url",
    "facebook_url",
    "twitter_url",
    "website_url",
    "city",
    "state",
    "keywords",
    "technologies",
    "uploaded_on",
    "message",
    "business_name",
    "lead_from",
    "last_contacted",
    "lead_feedback",
    "interested_career",
    "time_to_start",
    "age",
    "highest_qualification",
};

namespace {

json::value opt(const OptString& s)
{
    return s ? json::value(*s) : json::value(nullptr);
}

// Numbers of the countries the seed uses; anything else gets 0.
int countryNumber(const std::string& code)
{
    static const std::map<std::string, int> ids
        = { { "US", 231 }, { "CA", 39 }, { "SE", 212 }, { "NO", 165 }, { "FI", 74 }, { "DK", 59 }, { "GB", 230 },
              { "DE", 82 }, { "IN", 101 }, { "AE", 229 }, { "AU", 14 }, { "NL", 156 }, { "IE", 105 }, { "SG", 199 } };
    auto it = ids.find(code);
    return it == ids.end() ? 0 : it->second;
}

json::value countryObject(const Contact& c)
{
    const OptString code = c.get("country_code");
    if (!code || code->empty())
        return nullptr;
    json::object o;
    o["id"] = countryNumber(*code);
    o["name"] = opt(c.get("country"));
    o["code"] = *code;
    return o;
}

// An assignment whose partner record is not found keeps its row, with null name, firm, email and
// phone, so the list stays as long as partners_count in contactDetail says.
json::array partnerAssignments(const StoreData& data, const Contact& c)
{
    json::array out;
    const CrmData* crm = data.findTable<CrmData>();
    for (const PartnerAssignment& a : c.partners) {
        const Partner* p = crm ? crm->partner(a.partnerId) : nullptr;
        json::object o;
        o["partner_id"] = a.partnerId;
        o["partner_name"] = p ? json::value(p->name) : json::value(nullptr);
        o["business_name"] = p ? json::value(p->businessName) : json::value(nullptr);
        o["partner_email"] = p ? json::value(p->email) : json::value(nullptr);
        o["partner_phone"] = p ? json::value(p->phone) : json::value(nullptr);
        o["status"] = a.status;
        o["assigned_at"] = isoTime(a.assignedAt);
        o["remarks"] = opt(a.remarks);
        out.push_back(std::move(o));
    }
    return out;
}

// Unlike partner assignments, a tag id with no Tag record is skipped, so the list can be shorter
// than the contact's own tags.
json::array tagList(const StoreData& data, const Contact& c)
{
    json::array out;
    const CrmData* crm = data.findTable<CrmData>();
    for (int id : c.tags) {
        if (const Tag* t = crm ? crm->tag(id) : nullptr) {
            json::object o;
            o["id"] = t->id;
            o["tag_name"] = t->name;
            out.push_back(std::move(o));
        }
    }
    return out;
}

// The linked company's current name wins over the contact's own business_name text, which is used
// only when there is no link or the company is not found. matches searches this same value, so a
// search finds the name that the row shows.
json::value businessName(const StoreData& data, const Contact& c)
{
    const CrmData* crm = data.findTable<CrmData>();
    if (c.companyId && crm)
        if (const Company* co = crm->company(*c.companyId))
            return json::value(co->name);
    return opt(c.get("business_name"));
}

json::value companyInfo(const Company& co)
{
    json::object o;
    o["id"] = co.id;
    o["company_name"] = co.name;
    o["company_email"] = co.email;
    o["company_phone"] = co.phone;
    o["industry"] = co.industry;
    o["company_city"] = co.city;
    o["company_state"] = co.state;
    o["company_country"] = co.country;
    o["website"] = co.website;
    o["employees"] = co.employees;
    o["annual_revenue"] = co.annualRevenue;
    o["headquarters"] = opt(co.headquarters);
    o["description"] = opt(co.description);
    o["linkedin_url"] = opt(co.linkedinUrl);
    o["founded"] = opt(co.founded);
    o["company_type"] = opt(co.companyType);
    o["contact_person"] = opt(co.contactPerson);
    o["logo_url"] = nullptr;
    return o;
}

json::array dealList(const StoreData& data, const Contact& c)
{
    json::array out;
    const CrmData* crm = data.findTable<CrmData>();
    if (!crm)
        return out;
    for (const Deal& d : crm->deals) {
        // An empty contactId never equals a plain id, so a deal without a contact is left out. The
        // business is compared too, which keeps out a deal of another business that carries the
        // same contact id.
        if (d.business != c.business || d.contactId != c.id)
            continue;
        json::object o;
        o["id"] = d.id;
        o["deal_name"] = d.name;
        o["deal_stage"] = d.stage;
        o["pipeline"] = d.pipeline;
        o["deal_amount"] = d.amount ? json::value(*d.amount) : json::value(nullptr);
        o["priority"] = d.priority;
        o["type"] = d.type;
        o["referral_source"] = d.referralSource;
        o["closed_date"] = opt(d.closedDate);
        json::object contact;
        contact["id"] = c.id;
        contact["name"] = opt(c.get("name"));
        o["contact_data"] = std::move(contact);
        o["company_data"] = nullptr;
        o["business_record_data"] = nullptr;
        o["lead_data"] = nullptr;
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> out;
    std::string item;
    // The added comma closes the last item, so no flush is needed after the loop. Empty items are
    // dropped but blanks are kept: "a,, b" gives "a" and " b". An empty text gives an empty list,
    // which matches reads as no filter.
    for (char ch : text + ",") {
        if (ch == ',') {
            if (!item.empty())
                out.push_back(item);
            item.clear();
        } else {
            item += ch;
        }
    }
    return out;
}

std::optional<std::vector<int>> intList(const std::string& text)
{
    std::vector<int> out;
    for (const std::string& part : splitList(text)) {
        int v = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The whole part must be a number: from_chars stops at the first character it cannot read,
        // so "7x" leaves ptr short of the end, while " 7" or a value too large for int sets ec.
        // One bad part rejects the whole list; an empty text is an empty list and no error.
        if (ec != std::errc() || ptr != part.data() + part.size())
            return std::nullopt;
        out.push_back(v);
    }
    return out;
}

bool anyOf(const std::vector<int>& wanted, const std::vector<int>& have)
{
    for (int w : wanted)
        if (std::find(have.begin(), have.end(), w) != have.end())
            return true;
    return false;
}

// A missing value is in no list. For source_not_in this means that a contact without a source is
// kept.
bool inList(const std::vector<std::string>& wanted, const OptString& value)
{
    return value && std::find(wanted.begin(), wanted.end(), *value) != wanted.end();
}

} // namespace

// The result points into the companies vector, so adding or removing a company can leave it
// dangling; use it before the table changes. masterCompanies is not searched. tag and partner
// below work the same way on their own lists.
const Company* CrmData::company(int id) const
{
    for (const Company& c : companies)
        if (c.id == id)
            return &c;
    return nullptr;
}

const Tag* CrmData::tag(int id) const
{
    for (const Tag& t : tags)
        if (t.id == id)
            return &t;
    return nullptr;
}

const Partner* CrmData::partner(int id) const
{
    for (const Partner& p : partners)
        if (p.id == id)
            return &p;
    return nullptr;
}

bool containsFolded(const OptString& haystack, const std::string& needle)
{
    return haystack && lower(*haystack).find(lower(needle)) != std::string::npos;
}

// Decided by the group's name, not its id; a group id that the store does not know is passed over.
// isStaff is the plain opposite, so a user with no group at all counts as staff.
bool isPartnerUser(const StoreData& data, const User& user)
{
    for (int g : user.groups)
        if (const Group* group = data.group(g); group && group->name == "Partner")
            return true;
    return false;
}

bool isStaff(const StoreData& data, const User& me)
{
    return !isPartnerUser(data, me);
}

std::optional<int> partnerIdOf(const User& user)
{
    return jsonId(user.partnerId);
}

// The business is compared first, so nobody sees contacts of another business, staff included. A
// partner user also needs a partner id that appears among the contact's assignments; without an id
// it sees no contact.
bool canSee(const StoreData& data, const User& me, const Contact& c)
{
    if (c.business != me.business)
        return false;
    if (!isPartnerUser(data, me))
        return true;
    const auto pid = partnerIdOf(me);
    return pid && std::any_of(c.partners.begin(), c.partners.end(), [&](const PartnerAssignment& a) {
        return a.partnerId == *pid;
    });
}

bool canSeeDeal(const StoreData& data, const User& me, const Deal& d)
{
    if (d.business != me.business)
        return false;
    if (!isPartnerUser(data, me))
        return true;
    // The first test matters because two empty optionals compare equal: without it, a deal with no
    // partner would be shown to a partner user that has no partner id.
    if (d.partnerId && d.partnerId == partnerIdOf(me))
        return true;
    if (!d.contactId)
        return false;
    // A partner also sees a deal through its contact, under the rule of canSee. A deal with no
    // contact, or one whose contact is gone, stays hidden on this path.
    auto it = data.contacts.find(*d.contactId);
    return it != data.contacts.end() && canSee(data, me, it->second);
}

bool canSeeCompany(const StoreData& data, const User& me, const Company& co)
{
    if (co.business != me.business)
        return false;
    if (!isPartnerUser(data, me))
        return true;
    return std::any_of(data.contacts.begin(), data.contacts.end(),
        [&](const auto& entry) { return entry.second.companyId == co.id && canSee(data, me, entry.second); });
}

json::value userRef(const StoreData& data, int userId)
{
    const User* u = data.user(userId);
    if (!u)
        return nullptr;
    json::object o;
    o["id"] = u->id;
    o["name"] = u->fullName();
    o["email"] = u->email;
    return o;
}

json::object contactRow(const StoreData& data, const Contact& c, bool minimal)
{
    json::object o;
    o["id"] = c.id;
    o["name"] = opt(c.get("name"));
    o["last_name"] = opt(c.get("last_name"));
    o["title"] = opt(c.get("title"));
    o["email"] = opt(c.get("email"));
    // The short form ends here. Boost.JSON objects keep insertion order, so in both forms the
    // order of these assignments is the order on the wire.
    if (minimal) {
        o["mobile_phone"] = opt(c.get("mobile_phone"));
        o["business_name"] = businessName(data, c);
        o["profile_picture"] = opt(c.get("profile_picture"));
        return o;
    }
    o["business_id"] = c.business;
    o["corporate_phone"] = opt(c.get("corporate_phone"));
    o["seniority"] = opt(c.get("seniority"));
    o["departments"] = opt(c.get("departments"));
    o["country"] = opt(c.get("country"));
    o["created_on"] = isoTime(c.createdOn);
    o["updated_at"] = isoTime(c.updatedAt);
    o["source"] = opt(c.get("source"));
    o["country_code"] = opt(c.get("country_code"));
    o["country_object"] = countryObject(c);
    o["mobile_phone"] = opt(c.get("mobile_phone"));
    o["profile_picture"] = opt(c.get("profile_picture"));
    o["partner_assignments"] = partnerAssignments(data, c);
    json::object started;
    started["whatsapp"] = c.whatsappStarted;
    o["is_conversation_started"] = std::move(started);
    for (const char* key :
        { "call_status", "call_remark", "remarks", "secondary_email", "tertiary_email", "email_status",
            "other_country_code", "work_direct_phone", "home_phone", "other_phone", "stage", "person_linkedin_url",
            "facebook_url", "twitter_url", "website_url", "city", "state", "keywords", "technologies" })
        o[key] = opt(c.get(key));
    o["verified"] = c.verified;
    o["uploaded_on"] = opt(c.get("uploaded_on"));
    o["message"] = opt(c.get("message"));
    o["business_name"] = businessName(data, c);
    o["associated_company_id"] = c.companyId ? json::value(*c.companyId) : json::value(nullptr);
    o["created_by"] = userRef(data, c.createdBy);
    o["updated_by"] = userRef(data, c.updatedBy);
    o["tags"] = tagList(data, c);
    o["lead_from"] = opt(c.get("lead_from"));
    return o;
}

json::object contactDetail(const StoreData& data, const Contact& c)
{
    json::object o = contactRow(data, c);
    const CrmData* crm = data.findTable<CrmData>();
    const Company* co = c.companyId && crm ? crm->company(*c.companyId) : nullptr;
    o["partners_count"] = static_cast<std::int64_t>(c.partners.size());
    o["associated_company_info"] = co ? companyInfo(*co) : json::value(nullptr);
    o["associated_deals"] = dealList(data, c);
    for (const char* key :
        { "last_contacted", "lead_feedback", "interested_career", "time_to_start", "age", "highest_qualification" })
        o[key] = opt(c.get(key));
    // Profile entries are copied as stored. A missing scalar becomes null, while the two lists
    // below become empty arrays, so a client has something to loop over.
    for (const char* key : { "is_premium", "open_to_work", "headline", "location", "summary", "follower_count",
             "connections_count", "recent_post_count" }) {
        const json::value* v = c.profile.if_contains(key);
        o[key] = v ? *v : json::value(nullptr);
    }
    for (const char* key : { "experience", "education" }) {
        const json::value* v = c.profile.if_contains(key);
        o[key] = v ? *v : json::value(json::array());
    }
    return o;
}

std::optional<ContactQuery> readContactQuery(Exchange& ex)
{
    ContactQuery q;
    const httplib::Request& req = ex.req;
    auto param = [&req](const char* key) { return req.has_param(key) ? req.get_param_value(key) : std::string(); };
    // Errors are collected per key and sent together at the end, so one 400 answer reports every
    // bad parameter found here. Parsing goes on after a failure, and the half-filled q is then not
    // returned.
    json::object errors;

    std::string search = param("search");
    std::string term;
    // The extra space closes the last term. Blanks and commas both separate, so "ana, oak" gives
    // "ana" and "oak"; a search made of separators alone filters nothing. The cast is needed
    // because isspace is undefined for a negative char.
    for (char ch : search + " ") {
        if (std::isspace(static_cast<unsigned char>(ch)) || ch == ',') {
            if (!term.empty())
                q.searchTerms.push_back(term);
            term.clear();
        } else {
            term += ch;
        }
    }
    q.title = param("title");
    q.email = param("email");
    q.corporatePhone = param("corporate_phone");
    q.seniority = param("seniority");
    q.departments = param("departments");
    q.leadFrom = param("lead_from");

    const std::string assignation = param("assignation_status");
    if (!assignation.empty()) {
        if (assignation != "assigned" && assignation != "unassigned")
            errors["assignation_status"]
                = json::array { "Select a valid choice. " + assignation + " is not one of the available choices." };
        q.assignation = assignation;
    }
    const std::pair<const char*, std::vector<int>*> idLists[] = {
        { "assigned_to_user", &q.assignedTo },
        { "created_by", &q.createdBy },
        { "updated_by", &q.updatedBy },
        { "tags", &q.tags },
        { "associated_company__id", &q.companies },
        { "business__id", &q.businesses },
    };
    for (const auto& [key, target] : idLists) {
        if (!req.has_param(key))
            continue;
        if (auto ids = intList(param(key)))
            *target = *ids;
        else
            errors[key] = json::array { "Enter a whole number." };
    }
    q.callStatuses = splitList(param("call_status"));
    q.callRemarks = splitList(param("call_remark"));
    q.sources = splitList(param("source"));
    q.excludedSources = splitList(param("source_not_in"));
    q.countries = splitList(param("country__in"));

    for (const auto& [key, target] :
        { std::pair { "created_on_after", &q.createdAfter }, std::pair { "created_on_before", &q.createdBefore } }) {
        const std::string text = param(key);
        if (text.empty())
            continue;
        // Exactly ten characters are required, so "2024-03-05" becomes midnight UTC at the start
        // of that day, and a longer time stamp is refused rather than cut.
        const auto day = text.size() == 10 ? parseIsoTime(text + "T00:00:00Z") : std::nullopt;
        if (!day)
            errors[key] = json::array { "Enter a valid date." };
        else
            *target = *day;
    }
    q.mine = param("is_master") == "true";
    const std::string ordering = param("ordering");
    q.oldestFirst = ordering == "createdAt" || ordering == "created_on";
    if (!errors.empty()) {
        // The answer is already written when the empty result is returned, so the caller must not
        // send another.
        sendJson(ex.res, 400, errors);
        return std::nullopt;
    }
    return q;
}

bool matches(const StoreData& data, const Contact& c, const ContactQuery& q, const User& me)
{
    // Every filter must pass, and a contact is dropped at the first that fails. Each search term
    // has to be found, but not in the same field: with "ana oak", "ana" may be in the name and
    // "oak" in the company name.
    for (const std::string& t : q.searchTerms) {
        bool any = false;
        for (const char* key : { "name", "last_name", "email", "title", "mobile_phone" })
            any = any || containsFolded(c.get(key), t);
        if (!any) {
            const json::value company = businessName(data, c);
            any = company.is_string() && containsFolded(std::string(company.get_string()), t);
        }
        if (!any)
            return false;
    }
    const std::pair<const char*, const std::string*> texts[] = {
        { "title", &q.title },
        { "email", &q.email },
        { "corporate_phone", &q.corporatePhone },
        { "seniority", &q.seniority },
        { "departments", &q.departments },
        { "lead_from", &q.leadFrom },
    };
    for (const auto& [key, wanted] : texts)
        if (!wanted->empty() && !containsFolded(c.get(key), *wanted))
            return false;
    // A contact counts as assigned through either a partner or a user, so "unassigned" means that
    // both lists are empty.
    const bool assigned = !c.partners.empty() || !c.assignees.empty();
    if ((q.assignation == "assigned" && !assigned) || (q.assignation == "unassigned" && assigned))
        return false;
    if (!q.assignedTo.empty() && !anyOf(q.assignedTo, c.assignees))
        return false;
    if (!q.createdBy.empty() && !anyOf(q.createdBy, { c.createdBy }))
        return false;
    if (!q.updatedBy.empty() && !anyOf(q.updatedBy, { c.updatedBy }))
        return false;
    if (!q.tags.empty() && !anyOf(q.tags, c.tags))
        return false;
    if (!q.companies.empty() && (!c.companyId || !anyOf(q.companies, { *c.companyId })))
        return false;
    if (!q.businesses.empty() && !anyOf(q.businesses, { c.business }))
        return false;
    // Wanted values go through sameCallOption and not plain equality, since a filter value and a
    // stored text can differ in form. A contact with nothing stored fails.
    const auto anyCallOption = [&](const std::vector<std::string>& wanted, bool remark) {
        const OptString stored = c.get(remark ? "call_remark" : "call_status");
        return stored && std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
            return sameCallOption(data, c.business, remark, w, *stored);
        });
    };
    if (!q.callStatuses.empty() && !anyCallOption(q.callStatuses, false))
        return false;
    if (!q.callRemarks.empty() && !anyCallOption(q.callRemarks, true))
        return false;
    if (!q.sources.empty() && !inList(q.sources, c.get("source")))
        return false;
    if (!q.excludedSources.empty() && inList(q.excludedSources, c.get("source")))
        return false;
    if (!q.countries.empty() && !inList(q.countries, c.get("country")))
        return false;
    constexpr Micros kDay = 24LL * 3600 * 1000000;
    if (q.createdAfter && c.createdOn < *q.createdAfter)
        return false;
    // createdBefore is midnight at the start of the chosen day, so a day is added to take in all
    // of it: for 2024-03-05 the limit is 2024-03-06T00:00Z, itself excluded. createdAfter needs no
    // such shift.
    if (q.createdBefore && c.createdOn >= *q.createdBefore + kDay)
        return false;
    if (q.mine && c.createdBy != me.id && std::find(c.assignees.begin(), c.assignees.end(), me.id) == c.assignees.end())
        return false;
    return true;
}

std::vector<const Contact*> findContacts(const StoreData& data, const std::map<int, Contact>& pool,
    const ContactQuery& q, const User& me, bool businessScoped)
{
    // The pointers refer to contacts inside pool, so use them before the store can change.
    std::vector<const Contact*> found;
    // A master contact has business 0 and would fail the business test in canSee for a user of any
    // other business, so that pool has to be searched with businessScoped false. matches applies
    // either way.
    for (const auto& [id, c] : pool)
        if ((!businessScoped || canSee(data, me, c)) && matches(data, c, q, me))
            found.push_back(&c);
    std::sort(found.begin(), found.end(), [&q](const Contact* a, const Contact* b) {
        if (a->createdOn != b->createdOn)
            return q.oldestFirst ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
        // Contacts created at the same instant are ordered by id, which makes the order total;
        // without it std::sort could place them in any order, and a paged list could repeat or
        // skip one.
        return q.oldestFirst ? a->id < b->id : a->id > b->id;
    });
    return found;
}

void addLog(StoreData& data, const Contact& c, int userId, std::string action, json::object extra)
{
    CrmData& crm = data.table<CrmData>();
    ContactLogEntry e;
    e.id = crm.nextLogId++;
    e.contactId = c.id;
    e.business = c.business;
    e.userId = userId;
    // The log speaks in keys: "Note Added" is stored as note_added.
    for (char& ch : action)
        ch = ch == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    e.action = std::move(action);
    e.at = nowMicros();
    e.extra = std::move(extra);
    crm.logs.push_back(std::move(e));
}

} // namespace devserver
