// The lead area: the paged, filtered and scoped lead list of /records/, one
// lead with its detail, create, update, association and deletion, the
// business-stage update, the activity log and custom notes, partner
// allocation, the server-built export, the stage and call-remark options,
// and the saved lead lists served through /lists/. The seed is generated
// the same way on every start; every name and number is invented.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/option_lists.h"
#include "routes/contact_export.h"
#include "routes/crm_data.h"
#include "routes/lead_data.h"
#include "routes/team_data.h"
#include "routes/kept_table.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace json = boost::json;

namespace devserver {

// Named, not anonymous: the stand-in is built in unity batches.
namespace lead_area {

// A small generator for the seed. Each call steps the 64-bit state, wrapping on overflow, and
// returns its top 31 bits, so one starting state gives one fixed run of numbers. Adding, removing
// or reordering a draw changes what the later draws return, and with them the later records.
struct LeadRng {
    std::uint64_t state;
    std::uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    // The result runs from 0 to n - 1; n must be above zero, since it is the divisor.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& a) { return a[below(int(N))]; }
};

constexpr std::array<const char*, 24> kLeadFirst
    = { "Adaeze", "Bruno", "Chiara", "Dev", "Esme", "Felix", "Gita", "Hugo", "Ines", "Jonas", "Kira", "Lorenzo", "Mina",
          "Nils", "Orla", "Paulo", "Rhea", "Stefan", "Tamsin", "Ugo", "Vera", "Wren", "Yara", "Zane" };
constexpr std::array<const char*, 24> kLeadLast = { "Achebe", "Bergstrom", "Conti", "Dasgupta", "Ekwueme", "Ferreira",
    "Grunewald", "Halvorsen", "Ibarra", "Juarez", "Kapoor", "Leclerc", "Marsh", "Nakamura", "Oyelaran", "Pacheco",
    "Rautio", "Silvestri", "Trinh", "Uddin", "Vasquez", "Wojcik", "Yamada", "Zielinski" };
constexpr std::array<const char*, 16> kLeadCompanies
    = { "Copperleaf Analytics", "Northwind Freight", "Bluegate Robotics", "Saffron Foods", "Tidewater Clinics",
          "Quartz Ledger", "Ironbark Mining", "Lumen Schools", "Pinecrest Hotels", "Solvent Labs", "Mosaic Textiles",
          "Vantage Aero", "Harbourline Insurance", "Kestrel Media", "Orchid Pharma", "Granite Build" };
// The saved lists in seedLeadArea index this array with i % 10 and kLeadPlaces with i % 8, so
// shortening either would read past its end; lengthening one would only leave the new entries out
// of the lists.
constexpr std::array<const char*, 10> kLeadIndustries = { "Logistics", "Software", "Healthcare", "Education",
    "Manufacturing", "Finance", "Hospitality", "Retail", "Media", "Construction" };
struct LeadPlace {
    const char* city;
    const char* state;
    const char* country;
};
constexpr std::array<LeadPlace, 8> kLeadPlaces
    = { { { "Pune", "Maharashtra", "India" }, { "Austin", "Texas", "United States" },
        { "Leeds", "England", "United Kingdom" }, { "Porto", "Porto District", "Portugal" },
        { "Calgary", "Alberta", "Canada" }, { "Bengaluru", "Karnataka", "India" },
        { "Denver", "Colorado", "United States" }, { "Lyon", "Auvergne-Rhone-Alpes", "France" } } };
constexpr std::array<const char*, 4> kLeadSeniority = { "Manager", "Director", "VP", "Head" };
constexpr std::array<const char*, 5> kLeadSources = { "website", "referral", "linkedin", "event", "import" };
constexpr std::array<const char*, 4> kLeadTags = { "solar", "storage", "consulting", "fleet" };

// A stage as rows carry it: the code, the label, or another wording.
constexpr std::array<std::array<const char*, 3>, 5> kStageForms = { {
    { "LEAD_CAPTURED", "Lead Captured", "new" },
    { "OUTREACH_STARTED", "Outreach Started", "contacted" },
    { "RESPONDED", "Responded / Interested", "interested" },
    { "SALES_QUALIFIED", "Sales Qualified", "qualified" },
    { "LOST", "Lost", "not interested" },
} };
// The code comes first, the label second. seedLeadArea stores the code on a lead, remarkOptions
// serves both, and the position here sets the option's id and order.
constexpr std::array<std::array<const char*, 2>, 10> kRemarkCodes = { {
    { "NOT_STARTED", "Not started" },
    { "IN_PROGRESS", "In Progress" },
    { "NOT_POTENTIAL", "Not Potential" },
    { "WILLING_TO_MEET", "Willing to meet" },
    { "UNSUBSCRIBED", "Unsubscribed" },
    { "NOT_INTERESTED", "Not interested" },
    { "NOT_RIGHT_PERSON", "Not the right person" },
    { "OUT_OF_OFFICE", "Out of office" },
    { "REFERRED", "Referred to other person" },
    { "FOLLOW_UP_QUESTION", "Follow-up question" },
} };
// One list serves three uses: the flags seeded on a lead, the flags written by businessBlock, and
// the body keys updateBusinessStage takes as booleans. A flag added here is seeded, sent and
// accepted at once.
constexpr std::array<const char*, 6> kLeadFlags
    = { "address_shared", "aadhar_shared", "pan_shared", "ogt_completed", "documentation_completed", "no_show" };

const char* const kForbidden = "You do not have permission to perform this action.";

// Ids and order numbers both run from 1 in the order of kStageForms, so LOST is 5 and the hidden
// ARCHIVED follows as 6.
std::vector<LeadOption> stageOptions()
{
    std::vector<LeadOption> out;
    // Indexed by the same i as kStageForms, so a sixth stage needs a sixth colour here, and a new
    // order number for ARCHIVED, which is fixed at 6.
    const char* colors[] = { "#2196F3", "#FF9800", "#9C27B0", "#4CAF50", "#F44336" };
    int id = 1;
    for (std::size_t i = 0; i < kStageForms.size(); ++i)
        out.push_back({ id++, kStageForms[i][0], kStageForms[i][1], colors[i], int(i + 1), false });
    out.push_back({ id++, "ARCHIVED", "Archived", "#607D8B", 6, true });
    return out;
}

std::vector<LeadOption> remarkOptions()
{
    std::vector<LeadOption> out;
    // Starting at 101 keeps these ids apart from the stage ids: the ten codes take 101 to 110 and
    // the hidden WRONG_NUMBER 111.
    int id = 101;
    for (std::size_t i = 0; i < kRemarkCodes.size(); ++i)
        out.push_back({ id++, kRemarkCodes[i][0], kRemarkCodes[i][1], "#757575", int(i + 1), false });
    out.push_back({ id++, "WRONG_NUMBER", "Wrong number", "#9E9E9E", 11, true });
    return out;
}

// Appends one entry with the next log id and the present time. The entries of all leads share one
// vector, and their order matters: leadLogs walks it backwards to show the latest first, and the
// seed reaches the entry it has just added through logs.back().
void addLeadLog(LeadData& leads, int leadId, int userId, std::string action, json::object extra = {})
{
    leads.logs.push_back({ leads.nextLogId++, leadId, userId, std::move(action), nowMicros(), std::move(extra) });
}

// Builds the leads of businesses 1 and 2, their options, their first log entries and the saved
// lead lists. Partners, companies and contacts are only looked up, so they must have been seeded
// earlier; where they are absent the leads are still made, without allocations or links.
void seedLeadArea(StoreData& data, const SeedFiles&)
{
    LeadData& leads = data.table<LeadData>();
    // An empty table puts the counters back to 1, which the fixed lead ids further down (3, 10 and
    // the list members) rely on.
    leads = LeadData();
    LeadRng rng { 0x1ead5eedULL };
    const Micros day = 86400LL * 1000000LL;
    const Micros start = 1767225600LL * 1000000LL; // 2026-01-01T00:00:00Z
    const CrmData* crm = data.findTable<CrmData>();
    for (int business : { 1, 2 }) {
        leads.stages[business] = stageOptions();
        leads.remarks[business] = remarkOptions();
        // Ids 1 to 1200 thus belong to business 1, and 1201 to 1300 to business 2.
        const int count = business == 1 ? 1200 : 100;
        std::vector<int> partnerIds;
        std::vector<int> companyIds;
        std::vector<int> contactIds;
        if (crm) {
            for (const Partner& p : crm->partners)
                if (p.business == business)
                    partnerIds.push_back(p.id);
            for (const Company& c : crm->companies)
                if (c.business == business)
                    companyIds.push_back(c.id);
        }
        // A lead is linked only to a contact who works for a firm: the lead is
        // that person at that firm.
        for (const auto& [id, c] : data.contacts)
            if (c.business == business && c.companyId && crm && crm->company(*c.companyId))
                contactIds.push_back(id);
        // Business 2 repeats its one user so that the same draw of 0 to 2 can index the array for
        // both.
        const std::array<int, 3> staff
            = business == 1 ? std::array<int, 3> { 1, 2, 3 } : std::array<int, 3> { 5, 5, 5 };
        for (int i = 0; i < count; ++i) {
            LeadRecord l;
            l.id = leads.nextLeadId++;
            l.business = business;
            l.createdBy = staff[std::size_t(rng.below(3))];
            l.updatedBy = l.createdBy;
            // Each lead lies three hours further back than the one before, less up to 3599 seconds
            // more. As that extra stays under an hour, createdOn falls steadily while the id rises
            // within a business: lead 9 (i = 8) was made between 24 and 25 hours before the start.
            l.createdOn = start - Micros(i) * (day / 8) - Micros(rng.below(3600)) * 1000000LL;
            l.updatedOn = l.createdOn + Micros(rng.below(48)) * 3600LL * 1000000LL;
            const std::string first = rng.pick(kLeadFirst);
            const std::string last = rng.pick(kLeadLast);
            const std::string company = rng.pick(kLeadCompanies);
            const LeadPlace& place = rng.pick(kLeadPlaces);
            // Esme Conti as lead 17 gives esme.conti17; the id keeps addresses apart when the same
            // names are drawn again.
            std::string handle = lower(first) + "." + lower(last) + std::to_string(l.id);
            std::string domain = lower(company.substr(0, company.find(' '))) + ".example";
            l.text["name"] = first;
            if (!rng.chance(5))
                l.text["last_name"] = last;
            l.text["email"] = handle + "@" + domain;
            if (rng.chance(80))
                l.text["corporate_phone"] = "+91" + std::to_string(9000000000LL + rng.below(999999999));
            l.text["company"] = company;
            // The newest of business 1 works for a company with a long name.
            if (business == 1 && i == 0)
                l.text["company"] = company + " Regional Warehousing and Last-Mile Delivery Services";
            l.text["seniority"] = rng.pick(kLeadSeniority);
            l.text["title"] = std::string(rng.pick(kLeadSeniority)) + " of Operations";
            l.text["industry"] = rng.pick(kLeadIndustries);
            l.text["employees"] = std::to_string(10 + rng.below(9000));
            l.text["annual_revenue"] = std::to_string(100000 + rng.below(90000000));
            l.text["city"] = place.city;
            l.text["state"] = place.state;
            l.text["country"] = place.country;
            l.text["source"] = rng.pick(kLeadSources);
            l.text["website"] = "https://www." + domain;
            if (rng.chance(60))
                l.text["person_linkedin_url"] = "https://www.linkedin.com/in/" + handle;
            l.tags.push_back(rng.pick(kLeadTags));
            // Two draws: which stage, then which of its three wordings. A lead may be stored as
            // "OUTREACH_STARTED", "Outreach Started" or "contacted", and stageCode brings them
            // back to one code.
            const auto& forms = kStageForms[std::size_t(rng.below(int(kStageForms.size())))];
            l.stage = forms[std::size_t(rng.below(3))];
            // Of the ten values, 0 to 5 give Root, 6 gives BusinessBlock, 7 gives StageKey, and 8
            // and 9 give Missing.
            const int shape = rng.below(10);
            l.shape = shape < 6 ? StageShape::Root
                : shape < 7     ? StageShape::BusinessBlock
                : shape < 8     ? StageShape::StageKey
                                : StageShape::Missing;
            // The draw stands first so that it is taken for each lead. A lead whose stage is shown
            // only inside the block has to keep the block, or its row would lose the stage.
            l.hasBusinessBlock = !rng.chance(15) || l.shape == StageShape::BusinessBlock;
            if (l.hasBusinessBlock && rng.chance(70))
                l.callRemark = kRemarkCodes[std::size_t(rng.below(int(kRemarkCodes.size())))][0];
            if (rng.chance(30))
                l.remarks = "Asked for a call back next week";
            for (const char* f : kLeadFlags)
                l.flags[f] = l.hasBusinessBlock && rng.chance(20);
            // Where a business has partners, every seventh lead is allocated and the others about
            // one time in ten. In business 1 those seventh leads (ids 1, 8, 15 and so on) go to
            // partner 7, and the rest pick at random among the business's partners.
            if (!partnerIds.empty() && (i % 7 == 0 || rng.chance(10))) {
                const int pid
                    = i % 7 == 0 && business == 1 ? 7 : partnerIds[std::size_t(rng.below(int(partnerIds.size())))];
                l.partners.push_back({ pid, l.createdOn + day, "active", std::nullopt });
                // Some allocations moved on; a few leads went to several partners.
                static const char* const kLeadAssignmentStates[]
                    = { "active", "accepted", "pending", "new", "rejected", "inactive", "on_hold" };
                // Lead 15 is allocated (i = 14), and 15 / 3 is 5, so it takes the sixth state,
                // "inactive". Ids not divisible by three keep "active".
                if (l.id % 3 == 0)
                    l.partners.back().status = kLeadAssignmentStates[std::size_t(l.id / 3) % 7];
                // As 70 is a multiple of 7, pid is 7 here. Leads 1, 71, 141 and so on take up to
                // three further partners, four in all, and the added ones are pending.
                if (business == 1 && i % 70 == 0)
                    for (int extra : partnerIds)
                        if (extra != pid && extra != 7 && l.partners.size() < 4)
                            l.partners.push_back({ extra, l.createdOn + 2 * day, "pending", std::nullopt });
            }
            if (!companyIds.empty() && rng.chance(25))
                l.associatedCompany = companyIds[std::size_t(rng.below(int(companyIds.size())))];
            // A linked contact overrides what was drawn: name, last name, email and company come
            // from the person, and a last name or email the person lacks is erased, so that the
            // lead and its contact do not contradict each other.
            if (!contactIds.empty() && rng.chance(20)) {
                const int id = contactIds[std::size_t(rng.below(int(contactIds.size())))];
                const Contact& person = data.contacts.at(id);
                l.associatedContact = id;
                l.text["name"] = person.get("name").value_or("");
                if (const OptString last = person.get("last_name"))
                    l.text["last_name"] = *last;
                else
                    l.text.erase("last_name");
                if (const OptString email = person.get("email"))
                    l.text["email"] = *email;
                else
                    l.text.erase("email");
                // Both this and the next lookup hold a value because contactIds took in only
                // contacts whose company crm could find.
                l.associatedCompany = *person.companyId;
                l.text["company"] = crm->company(*person.companyId)->name;
            }
            addLeadLog(leads, l.id, l.createdBy, "lead_created");
            // addLeadLog stamps the present time, so the entry just added is set back to the
            // lead's own creation time.
            leads.logs.back().at = l.createdOn;
            if (l.callRemark) {
                json::object extra;
                extra["new_remark"] = *l.callRemark;
                extra["previous_contact_remark"] = "NOT_STARTED";
                addLeadLog(leads, l.id, l.updatedBy, "call_remark_changed", std::move(extra));
                leads.logs.back().at = l.updatedOn;
            }
            leads.leads.emplace(l.id, std::move(l));
        }
    }
    // One lead of business 1 names a contact that no longer exists.
    if (auto it = leads.leads.find(3); it != leads.leads.end())
        it->second.associatedContact = 999999;
    // And lead 10 a company that was deleted since (and so no contact there).
    if (auto it = leads.leads.find(10); it != leads.leads.end()) {
        // The id resolves to nothing, so leadRow sends associated_company with this number and
        // company_name as null.
        it->second.associatedCompany = 999998;
        it->second.associatedContact.reset();
    }
    // The saved lead lists: 40 of business 1, 5 of business 2.
    CrmData& lists = data.table<CrmData>();
    // The lists share one table with those of other source models, so the ids go on after the
    // highest one present; with none they start at 1.
    int nextListId = 1;
    for (const SavedList& other : lists.lists)
        nextListId = std::max(nextListId, other.id + 1);
    for (int i = 0; i < 45; ++i) {
        SavedList list;
        list.id = nextListId++;
        list.business = i < 40 ? 1 : 2;
        list.sourceModel = kLeadSourceModel;
        list.createdBy = list.business == 1 ? 1 + (i % 3) : 5;
        list.name = std::string(kLeadIndustries[std::size_t(i % 10)]) + " prospects " + std::to_string(i + 1);
        if (i % 3 != 0)
            list.description = "Leads gathered for the " + std::string(kLeadPlaces[std::size_t(i % 8)].city) + " push";
        list.createdOn = start - Micros(i) * day;
        list.updatedAt = list.createdOn + day / 2;
        // The lists of business 1 begin at leads 1, 8, 15 and so on, those of business 2 at 1201,
        // 1210 and so on. Each holds 6 to 10 members, three ids apart. The furthest members are
        // 274 + 27 = 301 and 1237 + 27 = 1264, so they stay inside their own business's ids.
        const int firstLead = list.business == 1 ? 1 + i * 7 : 1201 + (i - 40) * 9;
        for (int k = 0; k < 6 + (i % 5); ++k)
            list.members.push_back(
                { lists.nextListMemberId++, firstLead + k * 3, std::nullopt, list.createdOn + day / 4 });
        lists.lists.push_back(std::move(list));
    }
}

// A lead holds a missing text as no key or as an empty one; both go out as JSON null.
json::value leadOpt(const std::string& s)
{
    return s.empty() ? json::value(nullptr) : json::value(s);
}

std::string partnerNameOf(const StoreData& data, int partnerId)
{
    if (const CrmData* crm = data.findTable<CrmData>())
        if (const Partner* p = crm->partner(partnerId))
            return p->name;
    return {};
}

// Without withStage the lead_stage key stays but is empty, which is how a list row shows a block
// that does not know the stage. The id is derived from the lead (lead 12 gives 100012), not
// stored.
json::object businessBlock(const LeadRecord& l, bool withStage)
{
    json::object b;
    b["id"] = l.id + 100000;
    b["lead_stage"] = withStage ? l.stage : std::string();
    b["assigned_at"] = isoTime(l.createdOn);
    b["call_remark"] = l.callRemark ? json::value(*l.callRemark) : json::value(nullptr);
    for (const char* f : kLeadFlags) {
        // A lead made by createLeadRoute starts with no flags, so a missing one is sent as false.
        auto it = l.flags.find(f);
        b[f] = it != l.flags.end() && it->second;
    }
    b["remarks"] = l.remarks ? json::value(*l.remarks) : json::value(nullptr);
    return b;
}

json::array assignmentRows(const StoreData& data, const LeadRecord& l)
{
    json::array out;
    int n = 0;
    const CrmData* crm = data.findTable<CrmData>();
    for (const PartnerAssignment& a : l.partners) {
        const Partner* p = crm ? crm->partner(a.partnerId) : nullptr;
        json::object o;
        // Made from the lead id and the position: lead 12 with two allocations gives 120 and 121.
        o["id"] = l.id * 10 + n++;
        o["partner_id"] = a.partnerId;
        // The fallback also serves allocations to team members, for whom bulkAssignLeadPartners
        // found no partner record.
        o["business_name"] = p ? p->businessName : std::string("Bayfront Partners");
        o["user_name"] = partnerNameOf(data, a.partnerId);
        o["partner_name"] = p ? json::value(p->name) : json::value(nullptr);
        o["partner_email"] = p && !p->email.empty() ? json::value(p->email) : json::value(nullptr);
        // The server writes a partner without a phone as the text "null".
        o["partner_phone"] = p && !p->phone.empty() ? p->phone : std::string("null");
        o["assigned_at"] = isoTime(a.assignedAt);
        o["status"] = a.status;
        o["lead_stage"] = l.stage;
        o["remarks"] = a.remarks ? json::value(*a.remarks) : json::value(nullptr);
        out.push_back(std::move(o));
    }
    return out;
}

// The name is looked up when asked for, so a renamed company shows its new name, and one that is
// gone gives an empty text, which the row sends as null.
std::string companyNameOf(const StoreData& data, const LeadRecord& l)
{
    if (!l.associatedCompany)
        return {};
    if (const CrmData* crm = data.findTable<CrmData>())
        if (const Company* c = crm->company(*l.associatedCompany))
            return c->name;
    return {};
}

std::string contactNameOf(const StoreData& data, const LeadRecord& l)
{
    if (!l.associatedContact)
        return {};
    auto it = data.contacts.find(*l.associatedContact);
    if (it == data.contacts.end())
        return {};
    return it->second.get("name").value_or("") + " " + it->second.get("last_name").value_or("");
}

// One row of the list, and also the answer to create, update and patch. Where the stage appears
// depends on l.shape. Title, employees and source are not in the row; leadDetail has them.
json::object leadRow(const StoreData& data, const LeadRecord& l)
{
    json::object o;
    o["id"] = l.id;
    for (const char* key :
        { "name", "last_name", "email", "corporate_phone", "company", "seniority", "industry", "annual_revenue" })
        o[key] = leadOpt(l.get(key));
    o["created_on"] = isoTime(l.createdOn);
    o["updated_on"] = isoTime(l.updatedOn);
    for (const char* key : { "city", "state", "country" })
        o[key] = leadOpt(l.get(key));
    o["partners_count"] = static_cast<std::int64_t>(l.partners.size());
    json::array partners;
    for (const PartnerAssignment& a : l.partners) {
        json::object p;
        p["id"] = a.partnerId;
        json::object user;
        user["name"] = partnerNameOf(data, a.partnerId);
        p["user"] = std::move(user);
        partners.push_back(std::move(p));
    }
    o["partners"] = std::move(partners);
    o["partner_assignments"] = assignmentRows(data, l);
    // BusinessBlock and Missing write nothing at the root. A lead of shape StageKey sends "stage"
    // here and an empty lead_stage in its block, if it has one; a Missing one sends at most that
    // empty text.
    if (l.shape == StageShape::Root)
        o["lead_stage"] = l.stage;
    else if (l.shape == StageShape::StageKey)
        o["stage"] = l.stage;
    o["assigned_status"] = l.partners.empty() ? "UnAssigned" : "Assigned";
    for (const char* key : { "person_linkedin_url", "facebook_url", "twitter_url", "website", "secondary_email" })
        o[key] = leadOpt(l.get(key));
    o["associated_company"] = l.associatedCompany ? json::value(*l.associatedCompany) : json::value(nullptr);
    o["company_name"] = leadOpt(companyNameOf(data, l));
    o["associated_contact"] = l.associatedContact ? json::value(*l.associatedContact) : json::value(nullptr);
    o["contact_name"] = leadOpt(contactNameOf(data, l));
    json::array ids, names;
    if (l.associatedContact) {
        ids.push_back(*l.associatedContact);
        // A contact that is gone still has its id in the array above but gets no name here, so the
        // two arrays can differ in length.
        if (const std::string n = contactNameOf(data, l); !n.empty())
            names.push_back(json::value(n));
    }
    o["associated_contact_ids"] = std::move(ids);
    o["associated_contact_names"] = std::move(names);
    if (l.hasBusinessBlock)
        o["business_info"] = businessBlock(l, l.shape == StageShape::Root || l.shape == StageShape::BusinessBlock);
    o["profile_picture"] = nullptr;
    return o;
}

// Unlike the row, the detail names the stage whatever the shape: twice at the root, and in the
// block if there is one. For rows of shape Missing this is where a client finds it.
json::object leadDetail(const StoreData& data, const LeadRecord& l)
{
    json::object o;
    o["id"] = l.id;
    for (const char* key : { "name", "last_name", "email", "secondary_email", "title", "seniority", "mobile_phone",
             "corporate_phone", "country", "state", "city", "company", "industry", "employees", "person_linkedin_url",
             "facebook_url", "twitter_url", "website", "annual_revenue", "source", "tertiary_email", "company_phone",
             "company_country", "company_state", "company_city", "company_address", "company_linkedin_url",
             "technologies", "seo_description", "total_funding", "latest_funding", "latest_funding_amount",
             "number_of_retail_locations" })
        o[key] = leadOpt(l.get(key));
    // The test is for the key, not for an empty text: a department cleared by a client stays
    // empty, and only a lead without the key shows "Operations".
    o["departments"] = l.text.count("department") ? l.get("department") : std::string("Operations");
    o["stage"] = l.stage;
    o["lead_stage"] = l.stage;
    // The names of the saved lists holding the lead, unless a text was written for it.
    std::string lists = l.get("lists");
    // Once a client has written "lists", even as an empty text, the names of the saved lists are
    // no longer worked out.
    if (!l.text.count("lists"))
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const SavedList& list : crm->lists)
                for (const ListMember& m : list.members)
                    if (list.sourceModel == kLeadSourceModel && m.objectId == l.id)
                        lists += (lists.empty() ? "" : ", ") + list.name;
    o["lists"] = leadOpt(lists);
    std::string tags;
    for (const std::string& t : l.tags)
        tags += (tags.empty() ? "" : ", ") + t;
    o["keywords"] = tags;
    o["created_on"] = isoTime(l.createdOn);
    o["updated_at"] = isoTime(l.updatedOn);
    o["deleted"] = false;
    o["deleted_on"] = nullptr;
    o["partner_assignments"] = assignmentRows(data, l);
    o["partners_count"] = static_cast<std::int64_t>(l.partners.size());
    o["verified"] = l.id % 4 == 0;
    o["is_premium"] = false;
    o["open_to_work"] = nullptr;
    o["associated_company"] = l.associatedCompany ? json::value(*l.associatedCompany) : json::value(nullptr);
    o["associated_contact"] = l.associatedContact ? json::value(*l.associatedContact) : json::value(nullptr);
    o["business_info"] = l.hasBusinessBlock ? json::value(businessBlock(l, true)) : json::value(nullptr);
    return o;
}

// The stored stage as an option code of the lead's business.
std::string stageCode(const StoreData& data, const LeadRecord& l)
{
    // Compared in lower case, first with the codes and labels of the business's own options, then
    // with the built-in wordings; failing both, the text is returned untouched. The lead_stage
    // filter of leadMatches works on this result.
    const std::string t = lower(l.stage);
    if (const LeadData* leads = data.findTable<LeadData>())
        if (auto it = leads->stages.find(l.business); it != leads->stages.end())
            for (const LeadOption& o : it->second)
                if (lower(o.value) == t || lower(o.label) == t)
                    return o.value;
    // Catches the third wordings, which the seeded options do not carry: "contacted" gives
    // OUTREACH_STARTED and "not interested" gives LOST.
    for (const auto& forms : kStageForms)
        for (const char* f : forms)
            if (lower(f) == t)
                return forms[0];
    // A stage typed freely through applyLeadFields can match nothing and then stands as its own
    // code.
    return l.stage;
}

// Cuts at commas, trims spaces, lowers the case and drops empty pieces: "Texas, ,England" gives
// texas and england.
std::vector<std::string> splitList(const std::string& raw)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    // After a trailing comma, from equals the size; substr accepts that position and gives an
    // empty piece, which is dropped.
    while (from <= raw.size()) {
        const std::size_t comma = raw.find(',', from);
        std::string part = raw.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // For a piece of spaces only, find_first_not_of gives npos and the erase empties it; in
        // the next line npos + 1 wraps to 0, and nothing is left to remove.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty())
            out.push_back(lower(part));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return out;
}

// The list must already be in lower case, as splitList returns it; only value is lowered here.
bool inList(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), lower(value)) != list.end();
}

bool containsText(const std::string& hay, const std::string& needle)
{
    return lower(hay).find(lower(needle)) != std::string::npos;
}

// Splits at the first dash: "10-50" gives 10 and 50. A text without a dash gives nothing, and so
// do "10-" and a leading minus, because std::stoll throws on the empty half. An upside-down range
// is accepted and later matches no lead.
std::optional<std::pair<long long, long long>> range(const std::string& raw)
{
    const std::size_t dash = raw.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    try {
        return std::make_pair(std::stoll(raw.substr(0, dash)), std::stoll(raw.substr(dash + 1)));
    } catch (...) {
        return std::nullopt;
    }
}

// What one list or export request asks for. Text filters stay raw in params and are taken apart in
// leadMatches; the rest is parsed by readLeadQuery. The optional sets tell a parameter that was
// not sent (no filter) from one sent empty (an empty set, which matches no lead).
struct LeadQuery {
    std::map<std::string, std::string> params;
    bool own = false;
    bool master = false;
    std::optional<int> partnerId;
    bool oldestFirst = false;
    std::string ordering;
    std::optional<std::set<int>> partnerIn;
    std::optional<std::set<int>> assignedUsers; // `assigned_to_user`: the assignees' user ids
    bool includePartners = false; // with `partner_id`: each row keeps every partner it is allocated to
};

std::string paramOf(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// Empty after answering the refusal.
std::optional<LeadQuery> readLeadQuery(Exchange& ex, const StoreData& data)
{
    // Refusals go straight to ex.res, so the caller only has to stop. The store data is needed
    // because the partner_id check asks whether the bearer is a partner user.
    LeadQuery q;
    for (const char* key : { "name", "email", "company", "designation", "state__in", "tags__tag_name",
             "employees_range", "revenue_range", "search", "status", "lead_status", "call_remark", "lead_stage",
             "source", "industry", "country__in", "created_by", "updated_by", "created_on_after", "created_on_before" })
        if (ex.req.has_param(key))
            q.params[key] = ex.req.get_param_value(key);
    const std::string all = paramOf(ex, "all");
    if (!all.empty() && all != "true" && all != "false") {
        json::object e;
        e["all"] = json::array { "Must be a valid boolean." };
        sendJson(ex.res, 400, e);
        return std::nullopt;
    }
    q.own = all == "true";
    q.master = paramOf(ex, "is_master") == "true";
    const std::string include = paramOf(ex, "include_partners");
    if (!include.empty() && include != "true" && include != "false") {
        json::object e;
        e["include_partners"] = json::array { "Must be a valid boolean." };
        sendJson(ex.res, 400, e);
        return std::nullopt;
    }
    q.includePartners = include == "true";
    // leadMatches dereferences the parsed range without testing it, so a text that range cannot
    // read has to be refused here, an empty one included.
    for (const char* key : { "employees_range", "revenue_range" })
        if (q.params.count(key) && !range(q.params[key])) {
            json::object e;
            e[key] = json::array { "Enter a range as min-max." };
            sendJson(ex.res, 400, e);
            return std::nullopt;
        }
    if (ex.req.has_param("partner_id")) {
        const auto pid = textId(ex.req.get_param_value("partner_id"));
        const bool partner = isPartnerUser(data, ex.me());
        if (!pid) {
            json::object e;
            e["partner_id"] = json::array { "A valid integer is required." };
            sendJson(ex.res, 400, e);
            return std::nullopt;
        }
        // A partner user may name only its own record. The two sides are compared as optionals, so
        // a partner user without a partner id is refused as well.
        if (partner && partnerIdOf(ex.me()) != pid) {
            sendDetail(ex.res, 403, kForbidden);
            return std::nullopt;
        }
        q.partnerId = pid;
    }
    // The leads of any of these members or partners (a team member's profile).
    if (ex.req.has_param("partner_id__in")) {
        std::set<int> ids;
        for (const std::string& piece : splitList(ex.req.get_param_value("partner_id__in"))) {
            const auto pid = textId(piece);
            if (!pid) {
                json::object e;
                e["partner_id__in"] = json::array { "Enter a whole number." };
                sendJson(ex.res, 400, e);
                return std::nullopt;
            }
            ids.insert(*pid);
        }
        q.partnerIn = std::move(ids);
    }
    if (ex.req.has_param("assigned_to_user")) {
        std::set<int> ids;
        for (const std::string& piece : splitList(ex.req.get_param_value("assigned_to_user"))) {
            const auto uid = textId(piece);
            if (!uid) {
                json::object e;
                e["assigned_to_user"] = json::array { "Enter a whole number." };
                sendJson(ex.res, 400, e);
                return std::nullopt;
            }
            ids.insert(*uid);
        }
        q.assignedUsers = std::move(ids);
    }
    q.ordering = paramOf(ex, "ordering");
    // Only these two values turn the order round. An unknown ordering is not refused; findLeads
    // then sorts newest first.
    q.oldestFirst = q.ordering == "createdAt" || q.ordering == "created_on";
    return q;
}

// The user who signs in as the member or partner a lead is allocated to.
std::optional<int> assigneeUser(const StoreData& data, int business, int partnerId)
{
    // An allocation's partnerId may name a team member or a partner; the members are tried first.
    // A partner counts only if it belongs to the given business, otherwise there is no user.
    if (const TeamMember* m = findTeamMember(data, business, partnerId))
        return m->userId;
    const CrmData* crm = data.findTable<CrmData>();
    const Partner* p = crm ? crm->partner(partnerId) : nullptr;
    return p && p->business == business ? p->userId : std::nullopt;
}

// Says whether one lead passes all the filters of the query; the first that fails ends the test.
// Who may see the lead is not asked here, so findLeads calls canSeeLead beforehand.
bool leadMatches(const StoreData& data, const User& me, const LeadRecord& l, const LeadQuery& q)
{
    // Without is_master=true only ordinary leads pass, and with it only master ones; no query
    // returns both.
    if (l.master != q.master)
        return false;
    // For a partner user this narrows nothing further, since canSeeLead has already held it to the
    // leads allocated to it.
    if (q.own) {
        const bool partner = isPartnerUser(data, me);
        if (!partner && l.createdBy != me.id)
            return false;
    }
    if (q.partnerIn && std::none_of(l.partners.begin(), l.partners.end(), [&](const PartnerAssignment& a) {
            return q.partnerIn->count(a.partnerId) > 0;
        }))
        return false;
    if (q.partnerId && std::none_of(l.partners.begin(), l.partners.end(), [&](const PartnerAssignment& a) {
            return a.partnerId == *q.partnerId;
        }))
        return false;
    // Goes from each allocation to the user behind it, so this filter takes user ids where
    // partner_id takes the allocation's own id.
    if (q.assignedUsers && std::none_of(l.partners.begin(), l.partners.end(), [&](const PartnerAssignment& a) {
            const std::optional<int> user = assigneeUser(data, l.business, a.partnerId);
            return user && q.assignedUsers->count(*user) > 0;
        }))
        return false;
    // Named, not bound: the lambdas below capture them.
    for (const auto& param : q.params) {
        const std::string& key = param.first;
        const std::string& value = param.second;
        if (value.empty())
            continue;
        // First and last name are searched as one text, so "esme con" finds Esme Conti.
        if (key == "name") {
            if (!containsText(l.get("name") + " " + l.get("last_name"), value))
                return false;
        } else if (key == "email" || key == "industry") {
            if (!containsText(l.get(key), value))
                return false;
        } else if (key == "designation") {
            if (!containsText(l.get("title"), value))
                return false;
        } else if (key == "company") {
            // Several companies may be named, and part of a company's name is enough, while state
            // and country below must equal an entry in full.
            const auto names = splitList(value);
            if (std::none_of(names.begin(), names.end(),
                    [&](const std::string& n) { return containsText(l.get("company"), n); }))
                return false;
        } else if (key == "state__in") {
            if (!inList(splitList(value), l.get("state")))
                return false;
        } else if (key == "country__in") {
            if (!inList(splitList(value), l.get("country")))
                return false;
        } else if (key == "tags__tag_name") {
            if (std::none_of(
                    l.tags.begin(), l.tags.end(), [&](const std::string& t) { return containsText(t, value); }))
                return false;
        } else if (key == "employees_range" || key == "revenue_range") {
            // readLeadQuery has let only readable ranges through, so r holds a value here.
            const auto r = range(value);
            long long n = 0;
            // std::stoll throws on the empty text of a lead without the figure, and such a lead
            // fails the filter. Both ends of the range belong to it: 10-50 keeps 10 and 50.
            try {
                n = std::stoll(l.get(key == "employees_range" ? "employees" : "annual_revenue"));
            } catch (...) {
                return false;
            }
            if (n < r->first || n > r->second)
                return false;
        } else if (key == "search") {
            const std::string hay
                = l.get("name") + " " + l.get("last_name") + " " + l.get("email") + " " + l.get("company");
            if (!containsText(hay, value))
                return false;
        } else if (key == "status") {
            // Values other than assigned and unassigned meet neither test and filter nothing.
            const std::string v = lower(value);
            if ((v == "assigned" && l.partners.empty()) || (v == "unassigned" && !l.partners.empty()))
                return false;
        } else if (key == "lead_status" || key == "call_remark") {
            // Both parameter names filter by the call remark, as a comma list of codes; a lead
            // without a remark does not match.
            if (!l.callRemark || !inList(splitList(value), *l.callRemark))
                return false;
        } else if (key == "lead_stage") {
            // Goes through stageCode, so lead_stage=LEAD_CAPTURED also finds a lead stored as
            // "new" or "Lead Captured".
            if (!inList(splitList(value), stageCode(data, l)))
                return false;
        } else if (key == "source") {
            if (lower(l.get("source")) != lower(value))
                return false;
        } else if (key == "created_by" || key == "updated_by") {
            const auto id = textId(value);
            if (!id || (key == "created_by" ? l.createdBy : l.updatedBy) != *id)
                return false;
        } else if (key == "created_on_after" || key == "created_on_before") {
            // The parameter is a plain date, read as midnight UTC. created_on_after keeps that
            // moment and later; created_on_before takes in the whole day, so 2026-01-05 keeps what
            // was made before 2026-01-06T00:00. A text that does not parse matches no lead.
            const auto t = parseIsoTime(value + "T00:00:00Z");
            if (!t)
                return false;
            const Micros day = 86400LL * 1000000LL;
            if (key == "created_on_after" ? l.createdOn < *t : l.createdOn >= *t + day)
                return false;
        }
    }
    return true;
}

// Collects the visible, matching leads in order. The pointers lead into the store's own map, so
// they hold only while the surrounding store call lasts and must not be kept beyond it.
std::vector<const LeadRecord*> findLeads(const StoreData& data, const User& me, const LeadQuery& q)
{
    std::vector<const LeadRecord*> out;
    if (const LeadData* leads = data.findTable<LeadData>())
        for (const auto& [id, l] : leads->leads)
            if (canSeeLead(data, me, l) && leadMatches(data, me, l, q))
                out.push_back(&l);
    const std::string ordering = q.ordering;
    std::sort(out.begin(), out.end(), [&](const LeadRecord* a, const LeadRecord* b) {
        if (ordering == "name" || ordering == "-name") {
            const std::string an = lower(a->get("name")), bn = lower(b->get("name"));
            if (an != bn)
                return ordering == "name" ? an < bn : an > bn;
        } else if (a->createdOn != b->createdOn) {
            return q.oldestFirst ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
        }
        // The id settles the remaining ties, so unchanged data comes in the same order on each
        // request and paging neither repeats nor skips a lead.
        return a->id > b->id;
    });
    return out;
}

// The totalData of the list: the query's filters play no part in it, and master leads do not
// count.
std::size_t visibleLeadCount(const StoreData& data, const User& me)
{
    std::size_t n = 0;
    if (const LeadData* leads = data.findTable<LeadData>())
        for (const auto& [id, l] : leads->leads)
            n += canSeeLead(data, me, l) && !l.master;
    return n;
}

// A row of the list: asked for one partner's leads, a row names that
// partner's allocation alone unless the query includes the other partners.
json::object listedLeadRow(const StoreData& data, const LeadRecord& l, const LeadQuery& q)
{
    if (!q.partnerId || q.includePartners)
        return leadRow(data, l);
    // leadRow works from the record's partners, so a trimmed copy gives partners,
    // partner_assignments and partners_count that agree with each other, while the stored lead
    // stays as it is.
    LeadRecord own = l;
    std::erase_if(own.partners, [&](const PartnerAssignment& a) { return a.partnerId != *q.partnerId; });
    return leadRow(data, own);
}

void listLeads(Exchange& ex)
{
    // This branch answers before the query is read, so the other filters have no effect on it.
    if (ex.req.has_param("distinct_field")) {
        if (paramOf(ex, "distinct_field") != "industry") {
            json::object e;
            e["distinct_field"] = json::array { "Unknown field." };
            sendJson(ex.res, 400, e);
            return;
        }
        const json::object body = ex.ctx.store.read([&](const StoreData& data) {
            // insert reports false for an industry already seen, so each comes once, in the order
            // of the lead ids; leads without one share a single row with an empty text.
            std::set<std::string> seen;
            json::array rows;
            if (const LeadData* leads = data.findTable<LeadData>())
                for (const auto& [id, l] : leads->leads)
                    if (canSeeLead(data, ex.me(), l) && seen.insert(l.get("industry")).second) {
                        json::object r;
                        r["industry"] = l.get("industry");
                        rows.push_back(std::move(r));
                    }
            json::object o;
            o["count"] = static_cast<std::int64_t>(rows.size());
            o["results"] = std::move(rows);
            return o;
        });
        sendJson(ex.res, 200, body);
        return;
    }
    // Stays empty when the query was refused, because readLeadQuery has then sent the answer
    // itself.
    std::optional<json::object> body;
    ex.ctx.store.read([&](const StoreData& data) {
        const auto q = readLeadQuery(ex, data);
        if (!q)
            return 0;
        const auto found = findLeads(data, ex.me(), *q);
        const std::int64_t total = static_cast<std::int64_t>(visibleLeadCount(data, ex.me()));
        if (!ex.req.has_param("page")) {
            // Unpaged: every matching row in one page object.
            json::array rows;
            for (const LeadRecord* l : found)
                rows.push_back(listedLeadRow(data, *l, *q));
            json::object o;
            o["totalData"] = total;
            o["count"] = static_cast<std::int64_t>(found.size());
            o["next"] = nullptr;
            o["previous"] = nullptr;
            o["results"] = std::move(rows);
            body = std::move(o);
            return 0;
        }
        const auto w = pageWindow(ex, found.size());
        if (!w)
            return 0;
        json::array rows;
        for (std::size_t i = w->offset; i < w->offset + w->size; ++i)
            rows.push_back(listedLeadRow(data, *found[i], *q));
        json::object o = pageEnvelope(ex, *w, found.size(), std::move(rows));
        // The envelope is moved over into a second object because Boost.JSON keeps members in the
        // order they are added, and this puts totalData first, as in the unpaged answer.
        json::object withTotal;
        withTotal["totalData"] = total;
        for (auto& item : o)
            withTotal[item.key()] = std::move(item.value());
        body = std::move(withTotal);
        return 0;
    });
    if (body)
        sendJson(ex.res, 200, *body);
}

// An id that cannot be read, an unknown lead and a lead the bearer may not see all give the same
// 404.
void oneLead(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        const LeadData* leads = data.findTable<LeadData>();
        if (!leads || !id)
            return std::nullopt;
        auto it = leads->leads.find(*id);
        if (it == leads->leads.end() || !canSeeLead(data, ex.me(), it->second))
            return std::nullopt;
        return leadDetail(data, it->second);
    });
    if (body)
        sendJson(ex.res, 200, *body);
    else
        sendDetail(ex.res, 404, "No DynamicDataRecord matches the given query.");
}

// The text keys that create, update and patch may write; other keys are passed over without an
// error. Stage and keywords are not here because applyLeadFields handles them apart. A written
// "lists" or "department" replaces what leadDetail would otherwise fill in.
const std::vector<std::string> kWritableLeadKeys = { "name", "last_name", "email", "corporate_phone", "title",
    "company", "industry", "country", "person_linkedin_url", "facebook_url", "twitter_url", "website", "seniority",
    "secondary_email", "mobile_phone", "city", "state", "source", "tertiary_email", "department", "employees",
    "company_phone", "company_country", "company_state", "company_city", "company_address", "company_linkedin_url",
    "technologies", "seo_description", "annual_revenue", "total_funding", "latest_funding", "latest_funding_amount",
    "number_of_retail_locations", "lists" };

// The keys a server checks as numbers or addresses; a value that is not one is refused with a field error.
bool leadFieldValueIsValid(const std::string& key, const std::string& value)
{
    // An empty text is valid for each key, which lets a client clear a field.
    if (value.empty())
        return true;
    if (key == "email" || key == "secondary_email" || key == "tertiary_email") {
        const auto at = value.find('@');
        return at != std::string::npos && at > 0 && value.find('.', at) != std::string::npos;
    }
    if (key == "employees" || key == "number_of_retail_locations")
        return std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    return true;
}

// Writes the body's text fields into the lead; false (after the 400) on a value of another kind.
bool applyLeadFields(Exchange& ex, const json::object& body, LeadRecord& l)
{
    // A key that is absent or null leaves the stored text alone; an empty text overwrites it.
    for (const std::string& key : kWritableLeadKeys) {
        const json::value* v = body.if_contains(key);
        if (!v || v->is_null())
            continue;
        if (!v->is_string()) {
            json::object e;
            e[key] = json::array { "Not a valid string." };
            sendJson(ex.res, 400, e);
            return false;
        }
        if (!leadFieldValueIsValid(key, std::string(v->get_string()))) {
            json::object e;
            e[key] = json::array { key.find("email") != std::string::npos ? "Enter a valid email address."
                                                                          : "A valid integer is required." };
            sendJson(ex.res, 400, e);
            return false;
        }
        l.text[key] = std::string(v->get_string());
    }
    // The engagement section writes the stage as typed and the keywords as one text.
    if (const json::value* v = body.if_contains("stage"); v && v->is_string() && !v->get_string().empty())
        l.stage = std::string(v->get_string());
    if (const json::value* v = body.if_contains("keywords"); v && v->is_string()) {
        // The keywords replace the old tags rather than adding to them: "solar, fleet" leaves two
        // tags, and an empty text leaves none.
        l.tags.clear();
        std::string rest(v->get_string());
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            std::string word = rest.substr(0, comma);
            while (!word.empty() && word.front() == ' ')
                word.erase(word.begin());
            while (!word.empty() && word.back() == ' ')
                word.pop_back();
            if (!word.empty())
                l.tags.push_back(word);
            rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        }
    }
    return true;
}

// The body is checked before the store is opened for writing; refusing partner users needs the
// store data and so comes inside. The lead enters the table only after its text fields have
// passed.
void createLeadRoute(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* name = body->if_contains("name");
    if (!name || !name->is_string() || name->get_string().empty()) {
        json::object e;
        e["name"] = json::array { "This field is required." };
        sendJson(ex.res, 400, e);
        return;
    }
    ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, ex.me())) {
            sendDetail(ex.res, 403, kForbidden);
            return;
        }
        LeadData& leads = data.table<LeadData>();
        LeadRecord l;
        // The counter is only read here and moves on after the fields have passed, so a refused
        // request uses up no id.
        l.id = leads.nextLeadId;
        l.business = ex.me().business;
        l.createdBy = l.updatedBy = ex.me().id;
        l.createdOn = l.updatedOn = nowMicros();
        l.stage = "LEAD_CAPTURED";
        if (!applyLeadFields(ex, *body, l))
            return;
        if (const json::value* c = body->if_contains("associated_company"); c && !c->is_null())
            l.associatedCompany = jsonId(*c);
        // A lead holds one contact, so the first readable id of the list is taken and the others
        // are dropped.
        if (const json::value* ids = body->if_contains("associated_contact_ids"); ids && ids->is_array())
            for (const json::value& v : ids->get_array())
                if (auto cid = jsonId(v); cid && !l.associatedContact)
                    l.associatedContact = cid;
        ++leads.nextLeadId;
        addLeadLog(leads, l.id, ex.me().id, "lead_created");
        // Built before the next line moves the lead into the map, after which l has given up its
        // contents.
        const json::object row = leadRow(data, l);
        leads.leads.emplace(l.id, std::move(l));
        sendJson(ex.res, 201, row);
    });
}

// The lead the bearer may change, or the answer already sent.
template <class F> void withOwnLead(Exchange& ex, F&& f)
{
    // Runs f inside one store write with the stored lead itself, so what f changes is changed in
    // the table. f has to send its own answer, and the reference must not outlive the call.
    const auto id = ex.intParam("id");
    ex.ctx.store.write([&](StoreData& data) {
        LeadData& leads = data.table<LeadData>();
        auto it = id ? leads.leads.find(*id) : leads.leads.end();
        if (it == leads.leads.end() || !canSeeLead(data, ex.me(), it->second)) {
            sendDetail(ex.res, 404, "No DynamicDataRecord matches the given query.");
            return;
        }
        f(data, leads, it->second);
    });
}

void updateLeadRoute(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    withOwnLead(ex, [&](StoreData& data, LeadData& leads, LeadRecord& l) {
        // A lead keeps its first name: a blank one is refused as the server's serializer does.
        if (const json::value* name = body->if_contains("name");
            name && (!name->is_string() || name->get_string().find_first_not_of(" \t") == json::string::npos)) {
            json::object e;
            e["name"]
                = json::array { name->is_null() ? "This field may not be null." : "This field may not be blank." };
            sendJson(ex.res, 400, e);
            return;
        }
        // applyLeadFields writes field by field and may stop at a bad value; on a copy, a refused
        // request leaves the stored lead as it was.
        LeadRecord changed = l;
        if (!applyLeadFields(ex, *body, changed))
            return;
        changed.updatedBy = ex.me().id;
        changed.updatedOn = nowMicros();
        l = std::move(changed);
        addLeadLog(leads, l.id, ex.me().id, "lead_updated");
        sendJson(ex.res, 200, leadRow(data, l));
    });
}

void patchLeadRoute(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    withOwnLead(ex, [&](StoreData& data, LeadData& leads, LeadRecord& l) {
        if (const json::value* c = body->if_contains("associated_company")) {
            const auto cid = jsonId(*c);
            const CrmData* crm = data.findTable<CrmData>();
            // A company of another business is refused with the same words as one that does not
            // exist.
            const Company* company = cid && crm ? crm->company(*cid) : nullptr;
            if (!company || company->business != l.business) {
                json::object e;
                e["associated_company"] = json::array { "Invalid pk - object does not exist." };
                sendJson(ex.res, 400, e);
                return;
            }
            l.associatedCompany = cid;
        }
        // Here the contact comes as one id under contact_id, while create reads the list
        // associated_contact_ids. It has to be a contact of the lead's own business.
        if (const json::value* c = body->if_contains("contact_id")) {
            const auto cid = jsonId(*c);
            auto it = cid ? data.contacts.find(*cid) : data.contacts.end();
            if (it == data.contacts.end() || it->second.business != l.business) {
                json::object e;
                e["contact_id"] = json::array { "Invalid pk - object does not exist." };
                sendJson(ex.res, 400, e);
                return;
            }
            l.associatedContact = cid;
        }
        if (!applyLeadFields(ex, *body, l))
            return;
        l.updatedOn = nowMicros();
        addLeadLog(leads, l.id, ex.me().id, "lead_updated");
        sendJson(ex.res, 200, leadRow(data, l));
    });
}

void deleteLeadRoute(Exchange& ex)
{
    const auto id = ex.intParam("id");
    ex.ctx.store.write([&](StoreData& data) {
        LeadData& leads = data.table<LeadData>();
        auto it = id ? leads.leads.find(*id) : leads.leads.end();
        // The order of the two checks shows in the answer: a partner user gets 404 for a lead it
        // cannot see and 403 for one allocated to it.
        if (it == leads.leads.end() || !canSeeLead(data, ex.me(), it->second)) {
            sendDetail(ex.res, 404, "No DynamicDataRecord matches the given query.");
            return;
        }
        if (isPartnerUser(data, ex.me())) {
            sendDetail(ex.res, 403, kForbidden);
            return;
        }
        // The id is not given out again, as nextLeadId only grows. A saved list may still name it;
        // leadRecordData then returns nothing for that member.
        leads.leads.erase(it);
        sendNoContent(ex.res);
    });
}

// Compares the code exactly, unlike stageCode, so "Lead Captured" or "lead_captured" is not
// accepted. Hidden options count too, so ARCHIVED passes.
bool isOptionCode(const std::vector<LeadOption>& options, const std::string& code)
{
    return std::any_of(options.begin(), options.end(), [&](const LeadOption& o) { return o.value == code; });
}

// Takes the stage, the call remark and the flags of the business block, each of them optional;
// keys of other names are passed over. Changes are gathered on a copy, so one bad value refuses
// the request with the stored lead untouched.
void updateBusinessStage(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    withOwnLead(ex, [&](StoreData&, LeadData& leads, LeadRecord& l) {
        LeadRecord changed = l;
        for (const auto& item : *body) {
            const std::string key(item.key());
            const json::value& v = item.value();
            if (key == "id" || key == "lead_id") {
                // The body may repeat the lead's id under either name, but it has to agree with
                // the path; an id that cannot be read does not agree and is refused.
                if (jsonId(v) != l.id) {
                    json::object e;
                    e[key] = json::array { "Does not match the record." };
                    sendJson(ex.res, 400, e);
                    return;
                }
            } else if (key == "stage" || key == "call_remark") {
                // operator[] makes an empty list for a business that has no options, and each
                // value is then refused as not a valid choice.
                const auto& options = key == "stage" ? leads.stages[l.business] : leads.remarks[l.business];
                if (!v.is_string() || !isOptionCode(options, std::string(v.get_string()))) {
                    json::object e;
                    e[key] = json::array { "\"" + (v.is_string() ? std::string(v.get_string()) : std::string())
                        + "\" is not a valid choice." };
                    sendJson(ex.res, 400, e);
                    return;
                }
                if (key == "stage") {
                    changed.stage = std::string(v.get_string());
                    // From here on the rows show the stage at the root and in the block, however
                    // they named it before.
                    changed.shape = StageShape::Root;
                } else {
                    changed.callRemark = std::string(v.get_string());
                }
                changed.hasBusinessBlock = true;
            } else if (std::find(std::begin(kLeadFlags), std::end(kLeadFlags), key) != std::end(kLeadFlags)) {
                if (!v.is_bool()) {
                    json::object e;
                    e[key] = json::array { "Must be a valid boolean." };
                    sendJson(ex.res, 400, e);
                    return;
                }
                changed.flags[key] = v.get_bool();
                changed.hasBusinessBlock = true;
            }
        }
        json::object extra;
        // l still holds the old values here, so the log can name what changed; this has to stay
        // above the move. An unchanged remark or stage adds nothing to extra, though an entry is
        // logged all the same.
        if (changed.callRemark != l.callRemark && changed.callRemark) {
            extra["new_remark"] = *changed.callRemark;
            extra["previous_contact_remark"] = l.callRemark ? json::value(*l.callRemark) : json::value(nullptr);
        }
        // The stored texts are compared, so going from "new" to "LEAD_CAPTURED" is logged as a new
        // stage although both mean the same code.
        if (changed.stage != l.stage)
            extra["new_stage"] = changed.stage;
        changed.updatedBy = ex.me().id;
        changed.updatedOn = nowMicros();
        l = std::move(changed);
        addLeadLog(leads, l.id, ex.me().id, "business_stage_updated", std::move(extra));
        json::object out;
        out["message"] = "Business stage updated";
        out["business_info"] = businessBlock(l, true);
        sendJson(ex.res, 200, out);
    });
}

void leadLogs(Exchange& ex)
{
    const auto id = textId(paramOf(ex, "lead_id"));
    if (!id) {
        json::object e;
        e["lead_id"] = json::array { "A valid integer is required." };
        sendJson(ex.res, 400, e);
        return;
    }
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        const LeadData* leads = data.findTable<LeadData>();
        // Without a table the iterator is only a placeholder; the test of leads in the next line
        // ends the condition before it is compared.
        auto it = leads ? leads->leads.find(*id) : std::map<int, LeadRecord>::const_iterator();
        if (!leads || it == leads->leads.end() || !canSeeLead(data, ex.me(), it->second))
            return std::nullopt;
        const LeadRecord& l = it->second;
        json::array logs;
        // The entries of all leads lie in one vector in the order they were added, so this walks
        // it from the back, latest first, and skips those of other leads.
        for (auto e = leads->logs.rbegin(); e != leads->logs.rend(); ++e) {
            if (e->leadId != l.id)
                continue;
            json::object o;
            o["action"] = e->action;
            o["timestamp"] = isoTime(e->at);
            o["extra_info"] = e->extra;
            json::object by;
            by["id"] = e->userId;
            const User* u = data.user(e->userId);
            by["name"] = u ? u->fullName() : std::string();
            o["performed_by"] = std::move(by);
            o["lead_id"] = l.id;
            o["lead_name"] = l.get("name") + " " + l.get("last_name");
            o["lead_email"] = l.get("email");
            logs.push_back(std::move(o));
        }
        json::object out;
        out["lead_id"] = l.id;
        out["lead_name"] = l.get("name") + " " + l.get("last_name");
        out["lead_email"] = l.get("email");
        out["total_logs"] = static_cast<std::int64_t>(logs.size());
        out["logs"] = std::move(logs);
        return out;
    });
    if (body)
        sendJson(ex.res, 200, *body);
    else
        sendDetail(ex.res, 404, "Lead not found.");
}

void customLog(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* lead = body->if_contains("lead_id");
    const json::value* message = body->if_contains("message");
    const auto id = lead ? jsonId(*lead) : std::nullopt;
    // The refusal names one field: lead_id if it is missing or unreadable, and the message only
    // once the id is good.
    if (!id || !message || !message->is_string() || message->get_string().empty()) {
        json::object e;
        if (!id)
            e["lead_id"] = json::array { "This field is required." };
        else
            e["message"] = json::array { "This field may not be blank." };
        sendJson(ex.res, 400, e);
        return;
    }
    ex.ctx.store.write([&](StoreData& data) {
        LeadData& leads = data.table<LeadData>();
        auto it = leads.leads.find(*id);
        if (it == leads.leads.end() || !canSeeLead(data, ex.me(), it->second)) {
            sendDetail(ex.res, 404, "Lead not found.");
            return;
        }
        json::object extra;
        extra["custom_log_message"] = std::string(message->get_string());
        addLeadLog(leads, *id, ex.me().id, "custom_log", std::move(extra));
        json::object out;
        out["message"] = "Log added";
        sendJson(ex.res, 201, out);
    });
}

// Reads an array of ids from the body. One entry that is not an id discards those already read, so
// a missing key, an empty list and a bad entry all end in the same 400. Duplicates are kept.
std::optional<std::vector<int>> leadIdList(Exchange& ex, const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    std::vector<int> out;
    if (v && v->is_array())
        for (const json::value& e : v->get_array()) {
            const auto id = jsonId(e);
            if (!id) {
                out.clear();
                break;
            }
            out.push_back(*id);
        }
    if (out.empty()) {
        json::object e;
        e[key] = json::array { "A non-empty list of ids is required." };
        sendJson(ex.res, 400, e);
        return std::nullopt;
    }
    return out;
}

void bulkAssignLeadPartners(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto leadIds = leadIdList(ex, *body, "lead_ids");
    if (!leadIds)
        return;
    const auto partnerIds = leadIdList(ex, *body, "partners_id");
    if (!partnerIds)
        return;
    ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, ex.me())) {
            sendDetail(ex.res, 403, kForbidden);
            return;
        }
        const CrmData* crm = data.findTable<CrmData>();
        // The partner ids are all checked before the first lead is changed, so one unknown id
        // refuses the request with nothing assigned.
        for (int pid : *partnerIds) {
            const Partner* p = crm ? crm->partner(pid) : nullptr;
            // The partners resource holds the team members too.
            const bool member = !p && findTeamMember(data, ex.me().business, pid);
            if (!member && (!p || p->business != ex.me().business)) {
                json::object e;
                e["partners_id"]
                    = json::array { "Invalid pk \"" + std::to_string(pid) + "\" - object does not exist." };
                sendJson(ex.res, 400, e);
                return;
            }
        }
        LeadData& leads = data.table<LeadData>();
        int assigned = 0;
        for (int id : *leadIds) {
            auto it = leads.leads.find(id);
            // An unknown or invisible lead is skipped, not refused, and only the count shows it:
            // three different ids with one unknown give assigned 2.
            if (it == leads.leads.end() || !canSeeLead(data, ex.me(), it->second))
                continue;
            for (int pid : *partnerIds) {
                auto& list = it->second.partners;
                // An existing allocation keeps its date and status. As the list is searched again
                // after each addition, a partner id given twice is added once.
                if (std::none_of(
                        list.begin(), list.end(), [&](const PartnerAssignment& a) { return a.partnerId == pid; })) {
                    list.push_back({ pid, nowMicros(), "active", std::nullopt });
                    json::object extra;
                    extra["partner_id"] = pid;
                    addLeadLog(leads, id, ex.me().id, "lead_partner_assign", std::move(extra));
                }
            }
            ++assigned;
        }
        json::object out;
        out["message"] = "Partners assigned";
        out["assigned"] = assigned;
        sendJson(ex.res, 200, out);
    });
}

void unassignLeadPartner(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* lead = body->if_contains("lead_id");
    const json::value* partner = body->if_contains("partner_id");
    const auto leadId = lead ? jsonId(*lead) : std::nullopt;
    const auto partnerId = partner ? jsonId(*partner) : std::nullopt;
    if (!leadId || !partnerId) {
        json::object e;
        e[!leadId ? "lead_id" : "partner_id"] = json::array { "This field is required." };
        sendJson(ex.res, 400, e);
        return;
    }
    ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, ex.me())) {
            sendDetail(ex.res, 403, kForbidden);
            return;
        }
        LeadData& leads = data.table<LeadData>();
        auto it = leads.leads.find(*leadId);
        if (it == leads.leads.end() || !canSeeLead(data, ex.me(), it->second)) {
            sendDetail(ex.res, 404, "Lead not found.");
            return;
        }
        auto& list = it->second.partners;
        // remove_if drops each allocation of the partner; a size that has not changed afterwards
        // means there was none, which gives the 404.
        const auto before = list.size();
        list.erase(std::remove_if(
                       list.begin(), list.end(), [&](const PartnerAssignment& a) { return a.partnerId == *partnerId; }),
            list.end());
        if (list.size() == before) {
            sendDetail(ex.res, 404, "The partner is not assigned to this lead.");
            return;
        }
        sendNoContent(ex.res);
    });
}

// Fills one sheet: the id in column 0, ten text fields in columns 1 to 10 and the stage, as
// stored, in column 11. The headers, the keys and these fixed column numbers depend on each other,
// so a new field means changing all of them.
std::string leadWorkbook(const std::vector<const LeadRecord*>& rows)
{
    return writeWorkbook("Leads", [&](lxw_workbook* book) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Leads");
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        const std::array<const char*, 10> keys = { "name", "last_name", "email", "corporate_phone", "company", "title",
            "industry", "city", "country", "source" };
        const std::array<const char*, 12> headers = { "ID", "First Name", "Last Name", "Email", "Phone", "Company",
            "Title", "Industry", "City", "Country", "Source", "Stage" };
        for (std::size_t c = 0; c < headers.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c], bold);
        lxw_row_t row = 1;
        for (const LeadRecord* l : rows) {
            worksheet_write_number(sheet, row, 0, l->id, nullptr);
            for (std::size_t c = 0; c < keys.size(); ++c)
                if (const std::string v = l->get(keys[c]); !v.empty())
                    worksheet_write_string(sheet, row, lxw_col_t(c + 1), v.c_str(), nullptr);
            worksheet_write_string(sheet, row, 11, l->stage.c_str(), nullptr);
            ++row;
        }
    });
}

// Holds for an export without a page; a paged one takes at most kLeadExportPageSize rows and is
// not measured against it.
constexpr std::size_t kLeadExportLimit = 10000;
constexpr std::size_t kLeadExportPageSize = 20;

// Reads the query and finds the leads with the same functions as the list, so the file holds the
// leads the list would show for these filters, in the same order.
void downloadLeads(Exchange& ex)
{
    if (paramOf(ex, "from_source") != "leads") {
        json::object e;
        e["error"] = "Unknown export source.";
        sendJson(ex.res, 400, e);
        return;
    }
    std::optional<std::string> bytes;
    ex.ctx.store.read([&](const StoreData& data) {
        const auto q = readLeadQuery(ex, data);
        if (!q)
            return 0;
        auto found = findLeads(data, ex.me(), *q);
        if (ex.req.has_param("page")) {
            const auto page = textId(paramOf(ex, "page"));
            if (!page) {
                json::object e;
                e["error"] = "Invalid page.";
                sendJson(ex.res, 400, e);
                return 0;
            }
            // Page 3 of 50 leads runs from 40 to 50. Both ends are held to the size, so a page
            // past the end gives an empty range and meets the refusal for no matches below.
            const std::size_t from = std::min(found.size(), (std::size_t(*page) - 1) * kLeadExportPageSize);
            const std::size_t to = std::min(found.size(), from + kLeadExportPageSize);
            found = std::vector<const LeadRecord*>(
                found.begin() + std::ptrdiff_t(from), found.begin() + std::ptrdiff_t(to));
        } else if (found.size() > kLeadExportLimit) {
            json::object e;
            e["error"] = "Export is limited to 10,000 records; narrow the filters.";
            sendJson(ex.res, 400, e);
            return 0;
        }
        if (found.empty()) {
            json::object e;
            e["error"] = "No leads match the filters.";
            sendJson(ex.res, 400, e);
            return 0;
        }
        // The rows are pointers into the store, so the workbook is built while the read is still
        // going, and only the finished bytes leave it.
        bytes = leadWorkbook(found);
        return 0;
    });
    if (bytes) {
        ex.res.status = 200;
        ex.res.set_header("Content-Disposition", "attachment; filename=\"leads.xlsx\"");
        ex.res.set_content(*bytes, kXlsxMediaType);
    }
}

void optionList(Exchange& ex, bool remarks)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        // A synced list for this route and business wins over the options of the lead table.
        if (const json::array* synced = syncedOptionList(data, ex.route, ex.me().business))
            return *synced;
        json::array out;
        const LeadData* leads = data.findTable<LeadData>();
        if (!leads)
            return out;
        const auto& table = remarks ? leads->remarks : leads->stages;
        auto it = table.find(ex.me().business);
        if (it == table.end())
            return out;
        for (const LeadOption& o : it->second) {
            json::object row;
            row["id"] = o.id;
            row["value"] = o.value;
            row["label"] = o.label;
            row["color"] = o.color;
            row["order"] = o.order;
            row["custom_field"] = remarks ? "call_remark" : "lead_stage";
            row["business"] = ex.me().business;
            row["is_default"] = true;
            row["is_hidden"] = o.hidden;
            row["is_restricted"] = false;
            out.push_back(std::move(row));
        }
        return out;
    });
    sendJson(ex.res, 200, rows);
}

// The routes ask for no more than a bearer; what a partner user may not do is refused inside the
// handlers, where the store data is at hand.
void installLeadRoutes(Router& router, Context&)
{
    router.get("/records/", Access::Bearer, listLeads);
    router.post("/records/", Access::Bearer, createLeadRoute);
    router.get("/records/download/", Access::Bearer, downloadLeads);
    router.get("/records/get_lead_logs/", Access::Bearer, leadLogs);
    router.post("/records/custom_log/", Access::Bearer, customLog);
    router.put("/records/bulk_assign_partners/", Access::Bearer, bulkAssignLeadPartners);
    router.del("/records/unassign_partners_from_lead/", Access::Bearer, unassignLeadPartner);
    router.get("/records/{id:int}/", Access::Bearer, oneLead);
    router.put("/records/{id:int}/", Access::Bearer, updateLeadRoute);
    router.patch("/records/{id:int}/", Access::Bearer, patchLeadRoute);
    router.del("/records/{id:int}/", Access::Bearer, deleteLeadRoute);
    router.post("/records/{id:int}/update_business_stage/", Access::Bearer, updateBusinessStage);
    router.get("/leads/lead_stage/", Access::Bearer, [](Exchange& ex) { optionList(ex, false); });
    router.get("/leads/call_remark/", Access::Bearer, [](Exchange& ex) { optionList(ex, true); });
}

} // namespace lead_area

// The business is compared first, so nobody sees across businesses, and users who are not partner
// users see all leads of their own. For a partner user an allocation counts whatever its status,
// even rejected; without a partner id it sees none.
bool canSeeLead(const StoreData& data, const User& me, const LeadRecord& lead)
{
    if (lead.business != me.business)
        return false;
    if (!isPartnerUser(data, me))
        return true;
    const auto pid = partnerIdOf(me);
    return pid && std::any_of(lead.partners.begin(), lead.partners.end(), [&](const PartnerAssignment& a) {
        return a.partnerId == *pid;
    });
}

// The contact is only read, so whatever should become of it is up to the caller. Nothing here asks
// whether the user may do this; that too has to be settled before the call.
void leadFromContact(StoreData& data, const Contact& c, int userId)
{
    LeadData& leads = data.table<LeadData>();
    LeadRecord l;
    l.id = leads.nextLeadId++;
    l.business = c.business;
    l.createdBy = l.updatedBy = userId;
    l.createdOn = l.updatedOn = nowMicros();
    for (const char* key : { "name", "last_name", "email", "corporate_phone", "title", "seniority", "city", "state",
             "country", "source", "person_linkedin_url", "mobile_phone" })
        if (const OptString v = c.get(key))
            l.text[key] = *v;
    // The company name and industry come from the contact's company record; without one the lead
    // gets neither of them and no company link.
    if (const CrmData* crm = data.findTable<CrmData>(); crm && c.companyId)
        if (const Company* co = crm->company(*c.companyId)) {
            l.text["company"] = co->name;
            l.text["industry"] = co->industry;
            l.associatedCompany = co->id;
        }
    l.associatedContact = c.id;
    l.stage = "LEAD_CAPTURED";
    // The allocations go along, so canSeeLead lets the contact's partners see the new lead.
    l.partners = c.partners;
    lead_area::addLeadLog(leads, l.id, userId, "lead_created");
    leads.leads.emplace(l.id, std::move(l));
}

std::optional<json::object> leadRecordData(const StoreData& data, const User& me, int objectId)
{
    const LeadData* leads = data.findTable<LeadData>();
    if (!leads)
        return std::nullopt;
    auto it = leads->leads.find(objectId);
    if (it == leads->leads.end() || !canSeeLead(data, me, it->second))
        return std::nullopt;
    const LeadRecord& lead = it->second;
    json::object d;
    d["id"] = lead.id;
    d["type"] = "lead";
    d["str"] = lead.get("name") + " " + lead.get("last_name");
    d["name"] = lead.get("name");
    d["last_name"] = lead_area::leadOpt(lead.get("last_name"));
    d["email"] = lead_area::leadOpt(lead.get("email"));
    d["phone"] = nullptr;
    d["corporate_phone"] = lead_area::leadOpt(lead.get("corporate_phone"));
    d["company_name"] = lead_area::leadOpt(lead.get("company"));
    d["title"] = lead_area::leadOpt(lead.get("title"));
    return d;
}

// Ties the area's seed, routes and kept table together. Only LeadData is kept by this entry; the
// saved lead lists that seedLeadArea adds lie in CrmData and are not part of it.
Feature leadFeature()
{
    return { "leads", &lead_area::seedLeadArea, &lead_area::installLeadRoutes, keptTable<LeadData>() };
}

} // namespace devserver
