// The deal area: the paged, filtered and scoped deal list of /deals/, one
// deal with its create, update, association and deletion, the activity log
// with custom entries, the bulk partner assignment, the five option lists,
// and the tag bulk-create. A partner user sees the deals of its contacts and
// those assigned to it, and may not ask for another partner's deals. The seed
// is generated the same way on every start; every name is invented.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/option_lists.h"
#include "routes/crm_data.h"
#include "routes/kept_table.h"

#include <boost/describe.hpp>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

namespace json = boost::json;

namespace devserver {

// Named, not anonymous: the stand-in is built in unity batches.
namespace deal_area {

struct DealOption {
    int id = 0;
    std::string value, label, color;
    int order = 0;
    std::optional<bool> hidden; // none: the key is left out of the answer
};

// `extra` is free-form and goes to the client as extra_info. `at` comes from the clock in
// addDealLog() and from the deal's creation time in the seed.
struct DealLogEntry {
    int id = 0;
    int dealId = 0;
    int userId = 0;
    std::string action;
    Micros at = 0;
    json::object extra;
};

// Option lists by list name ("deal_stage", "pipeline", ...), then business.
struct DealArea {
    std::map<std::string, std::map<int, std::vector<DealOption>>> options;
    std::vector<DealLogEntry> logs;
    // The counters hold the next free number and only move forward, so the id of a deleted deal is
    // not given out again and its old log entries cannot turn up under a new deal.
    int nextLogId = 1;
    int nextDealId = 1;
    int nextRecordId = 1;
};

// Code that walks these structs through Boost.Describe sees just the members named here, so a
// field added to a struct must be added to its list as well.
BOOST_DESCRIBE_STRUCT(DealOption, (), (id, value, label, color, order, hidden))
BOOST_DESCRIBE_STRUCT(DealLogEntry, (), (id, dealId, userId, action, at, extra))
BOOST_DESCRIBE_STRUCT(DealArea, (), (options, logs, nextLogId, nextDealId, nextRecordId))

struct DealRng {
    std::uint64_t state;
    std::uint32_t next()
    {
        // A linear congruential step: the state wraps modulo 2^64 by unsigned overflow, which is
        // well defined, and the top 31 bits are handed out. The sequence depends on the start
        // value alone, so it is the same on each run and platform.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    // Gives 0 to n - 1. `n` must be above zero, as a remainder by zero is undefined; the seed
    // tests its contact and tag vectors for emptiness before drawing an index. chance(85) is true
    // for the draws 0 to 84.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
};

// The fields of DealOption without the id: the seed adds that, because the same item gets a
// different id in each business.
struct OptionSeed {
    const char* value;
    const char* label;
    const char* color;
    int order;
    std::optional<bool> hidden;
};

// Answer order differs from `order` on purpose; one hidden item per list and
// one without the flag (both left out by clients).
const std::vector<OptionSeed> kStages = {
    { "NEGOTIATION", "Negotiation", "#FF9800", 4, false },
    { "QUALIFICATION", "Qualification", "#2196F3", 1, false },
    { "CLOSED_LOST", "Closed Lost", "#F44336", 6, false },
    { "PROPOSAL", "Proposal", "#9C27B0", 3, false },
    { "ON_HOLD", "On Hold", "#607D8B", 7, true },
    { "NEEDS_ANALYSIS", "Needs Analysis", "#00BCD4", 2, false },
    { "CLOSED_WON", "Closed Won", "#4CAF50", 5, false },
    { "ARCHIVED", "Archived", "#9E9E9E", 8, std::nullopt },
};
const std::vector<OptionSeed> kPipelines = {
    { "RETAIL", "Retail", "#03A9F4", 2, false },
    { "WHOLESALE", "Wholesale", "#3F51B5", 1, false },
    { "LEGACY", "Legacy", "#795548", 4, true },
    { "ENTERPRISE", "Enterprise", "#673AB7", 3, false },
};
const std::vector<OptionSeed> kPriorities = {
    { "HIGH", "High", "#F44336", 3, false },
    { "LOW", "Low", "#8BC34A", 1, false },
    { "URGENT", "Urgent", "#B71C1C", 4, false },
    { "MEDIUM", "Medium", "#FFC107", 2, false },
    { "NONE", "None", "#BDBDBD", 0, true },
};
const std::vector<OptionSeed> kTypes = {
    { "EXISTING_BUSINESS", "Existing Business", "#009688", 2, false },
    { "NEW_BUSINESS", "New Business", "#2196F3", 1, false },
    { "RENEWAL", "Renewal", "#FF5722", 3, false },
    { "ONE_OFF", "One-off", "#9E9E9E", 4, true },
};
// Two items share the label "Website": the later one in order is what a
// label maps to.
const std::vector<OptionSeed> kReferralSources = {
    { "REFERRAL", "Referral", "#4CAF50", 2, false },
    { "WEBSITE", "Website", "#2196F3", 1, false },
    { "TRADE_SHOW", "Trade Show", "#FF9800", 3, false },
    { "COLD_CALL", "Cold Call", "#795548", 5, false },
    { "LINKEDIN", "LinkedIn", "#0A66C2", 4, false },
    { "WEB_FORM", "Website", "#2196F3", 6, false },
    { "PRINT_AD", "Print Ad", "#9E9E9E", 7, true },
};

// A name here is at once the key in DealArea::options, a part of the route path and the
// `custom_field` of the answer. A new name also needs a branch in seedsOf(), which returns the
// referral sources for a name it does not know.
const std::array<const char*, 5> kListNames = { "deal_stage", "pipeline", "priority", "type", "referral_source" };

const std::vector<OptionSeed>& seedsOf(const std::string& list)
{
    if (list == "deal_stage")
        return kStages;
    if (list == "pipeline")
        return kPipelines;
    if (list == "priority")
        return kPriorities;
    if (list == "type")
        return kTypes;
    return kReferralSources;
}

// The values a client may choose: the visible items.
std::vector<std::string> visibleValues(const std::string& list)
{
    std::vector<std::string> out;
    // Comparing the optional with false holds only when the flag is set and false, so ARCHIVED,
    // which has no flag, is left out along with ON_HOLD: six of the eight stages remain. Testing
    // `!o.hidden` would keep just ARCHIVED, since that asks whether the flag is missing.
    for (const OptionSeed& o : seedsOf(list))
        if (o.hidden == false)
            out.push_back(o.value);
    return out;
}

// The seed draws its index with rng.below(12), and with below(6) for the statuses, so the array
// sizes and those numbers must change together. Active stands three times among the six statuses
// and so comes up about half the time.
constexpr std::array<const char*, 12> kDealWords = { "Annual Supply", "Fleet Upgrade", "Store Fit-out",
    "Service Contract", "Pilot Rollout", "Bulk Order", "Maintenance Plan", "Expansion", "Licence Renewal",
    "Seasonal Stock", "Training Package", "Warehouse Racking" };
constexpr std::array<const char*, 6> kRecordStatuses
    = { "Active", "Prospect", "Dormant", "Active", "Onboarding", "Active" };

json::value optValue(const OptString& s)
{
    return s ? json::value(*s) : json::value(nullptr);
}

// An absent key reads as an empty string here and as null in recordFieldValue() below: the first
// form suits the comparison in applyDealBody(), the second the JSON answer.
std::string recordField(const Deal& d, const std::string& key)
{
    auto it = d.record.find(key);
    return it == d.record.end() ? std::string() : it->second;
}

json::value recordFieldValue(const Deal& d, const std::string& key)
{
    auto it = d.record.find(key);
    return it == d.record.end() ? json::value(nullptr) : json::value(it->second);
}

// The two key lists decide both what dealJson() answers and what applyDealBody() accepts. User
// keys live in the same map as the record's own, under a "user." prefix, so `name` is stored as
// "user.name". The seed writes its keys in that form by hand.
const char* const kRecordKeys[] = { "business_name", "status", "address", "city", "state", "country", "zip_code",
    "website_url", "linkedin_url", "facebook_url", "x_twitter_url" };
const char* const kRecordUserKeys[] = { "name", "email", "contact" };

// Looks up partner, contact, company and tags by their stored ids at the time of the call, so a
// rename shows in the next answer. An id whose record is not found gives null, or no entry in the
// case of a tag, while contact_id still shows the stored number. The CrmData table must exist, as
// callers reach their deal through it.
json::object dealJson(const StoreData& data, const Deal& d)
{
    const CrmData& crm = *data.findTable<CrmData>();
    json::object o;
    o["id"] = d.id;
    o["deal_name"] = d.name;
    json::value partner = nullptr;
    if (d.partnerId)
        if (const Partner* p = crm.partner(*d.partnerId)) {
            json::object po;
            po["id"] = p->id;
            po["business_name"] = p->businessName;
            po["user_name"] = p->name;
            po["user"] = json::object { { "id", p->userId ? json::value(*p->userId) : json::value(nullptr) },
                { "name", p->name }, { "email", p->email } };
            partner = std::move(po);
        }
    o["partners_data"] = std::move(partner);
    json::value contact = nullptr;
    if (d.contactId)
        if (auto it = data.contacts.find(*d.contactId); it != data.contacts.end()) {
            const Contact& c = it->second;
            json::object co;
            co["id"] = c.id;
            co["name"] = optValue(c.get("name"));
            co["last_name"] = optValue(c.get("last_name"));
            co["business_name"] = optValue(c.get("company_name"));
            co["email"] = optValue(c.get("email"));
            contact = std::move(co);
        }
    o["contact_data"] = std::move(contact);
    o["lead_data"] = nullptr;
    json::value company = nullptr;
    if (d.companyId)
        if (const Company* c = crm.company(*d.companyId)) {
            json::object co;
            co["id"] = c->id;
            co["company_name"] = c->name;
            co["company_email"] = c->email;
            co["company_phone"] = c->phone.empty() ? json::value(nullptr) : json::value(c->phone);
            co["website"] = c->website.empty() ? json::value(nullptr) : json::value(c->website);
            company = std::move(co);
        }
    o["company_data"] = std::move(company);
    o["pipeline"] = d.pipeline;
    o["priority"] = d.priority;
    o["referral_source"] = d.referralSource;
    o["type"] = d.type;
    o["deal_stage"] = d.stage;
    o["deal_amount"] = d.amount ? json::value(*d.amount) : json::value(nullptr);
    o["closed_date"] = optValue(d.closedDate);
    json::value record = nullptr;
    // A recordId of 0 means the deal has no business record, and the block is null. With a record,
    // the listed keys it lacks are written as null, so a client finds the same keys on each deal
    // that has one.
    if (d.recordId) {
        json::object r;
        r["id"] = d.recordId;
        for (const char* key : kRecordKeys)
            r[key] = recordFieldValue(d, key);
        // The ZIP code is stored as the server's number when it is digits.
        if (const std::string zip = recordField(d, "zip_code");
            !zip.empty() && zip.find_first_not_of("0123456789") == std::string::npos && zip.size() < 10)
            r["zip_code"] = std::stoll(zip);
        json::object user;
        for (const char* key : kRecordUserKeys)
            user[key] = recordFieldValue(d, std::string("user.") + key);
        r["user"] = std::move(user);
        record = std::move(r);
    }
    o["business_record_data"] = std::move(record);
    o["deal_description"] = optValue(d.description);
    o["deal_note"] = optValue(d.note);
    o["created_on"] = isoTime(d.createdOn);
    // An updatedAt of 0 is answered with the creation time, so the key holds a real time on deals
    // that no update has touched.
    o["updated_at"] = isoTime(d.updatedAt ? d.updatedAt : d.createdOn);
    o["contact_id"] = d.contactId ? json::value(*d.contactId) : json::value(nullptr);
    json::array tags;
    for (int t : d.tagIds)
        if (const Tag* tag = crm.tag(t))
            tags.push_back(json::object { { "id", tag->id }, { "tag_name", tag->name } });
    o["tags"] = std::move(tags);
    json::array contacts;
    for (const std::string& n : d.contactNames)
        contacts.push_back(json::value(n));
    o["contacts"] = std::move(contacts);
    o["phone"] = optValue(d.phone);
    return o;
}

// Appends at the end, which dealLogs() relies on when it reads backwards. It adds to DealArea and
// leaves the stored deals alone, so Deal pointers held by the caller stay valid; bulkAssign()
// depends on that while it walks its targets.
void addDealLog(StoreData& data, const Deal& d, int userId, std::string action, json::object extra = {})
{
    DealArea& area = data.table<DealArea>();
    DealLogEntry e;
    e.id = area.nextLogId++;
    e.dealId = d.id;
    e.userId = userId;
    e.action = std::move(action);
    e.at = nowMicros();
    e.extra = std::move(extra);
    area.logs.push_back(std::move(e));
}

// A deal the user may not see gives the same nullptr as one that does not exist, so the handlers
// answer 404 for both. The pointer leads into the stored deals: use it inside the current write
// callback, before a deal is added or removed.
Deal* findDeal(StoreData& data, const User& me, std::optional<int> id)
{
    if (!id)
        return nullptr;
    for (Deal& d : data.table<CrmData>().deals)
        if (d.id == *id && canSeeDeal(data, me, d))
            return &d;
    return nullptr;
}

// The match is exact and stays within one business. When two partners share a name, the first
// stored one is taken.
const Partner* partnerNamed(const CrmData& crm, int business, const std::string& name)
{
    for (const Partner& p : crm.partners)
        if (p.business == business && p.name == name)
            return &p;
    return nullptr;
}

// ---- Reading a write body ---------------------------------------------------

struct BodyErrors {
    // Collects messages by field, so one 400 can report several bad fields. A second message for a
    // key replaces the first. Callers must ask any() before they store the deal.
    json::object fields;
    void add(const char* key, const std::string& message) { fields[key] = json::array { json::value(message) }; }
    bool any() const { return !fields.empty(); }
};

// nullopt covers an absent key, a null and a value of the wrong type, the last with an error
// noted. Callers therefore treat null as leaving the field as it is, while an empty string comes
// back as a value and can overwrite it.
std::optional<std::string> textField(const json::object& body, const char* key, BodyErrors& errors)
{
    const json::value* v = body.if_contains(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string()) {
        errors.add(key, "Not a valid string.");
        return std::nullopt;
    }
    return std::string(v->get_string());
}

// Applies the keys present in `body` to `d`; the changed keys go to `changed`.
void applyDealBody(const StoreData& data, const User& me, const json::object& body, Deal& d, bool creating,
    BodyErrors& errors, json::object& changed)
{
    // Fields ahead of a bad one are already written to `d` when the error is found, so callers
    // pass a new or copied deal and drop it when errors.any() is true. Reading goes on after an
    // error, to gather the messages of the later fields too.
    const CrmData& crm = *data.findTable<CrmData>();
    // Writes and notes a field just when the text differs. `changed` becomes the extra data of the
    // update's log entry, so sending the current stage again adds nothing to it.
    const auto setText = [&](const char* key, std::string& field) {
        if (auto t = textField(body, key, errors); t && *t != field) {
            field = *t;
            changed[key] = json::value(*t);
        }
    };
    // The name is required on creation; an update may leave it out, but may not send null or
    // blanks. The search for a character other than a space finds none in "" and in "   ", so one
    // test covers both.
    if (const json::value* name = body.if_contains("deal_name")) {
        if (!name->is_string())
            errors.add("deal_name", "Not a valid string.");
        else if (std::string(name->get_string()).find_first_not_of(' ') == std::string::npos)
            errors.add("deal_name", "This field may not be blank.");
        else
            setText("deal_name", d.name);
    } else if (creating) {
        errors.add("deal_name", "This field is required.");
    }
    setText("pipeline", d.pipeline);
    setText("priority", d.priority);
    setText("referral_source", d.referralSource);
    setText("type", d.type);
    setText("deal_stage", d.stage);
    // Null clears the amount and an absent key leaves it. The upper limit needs no comparison:
    // Boost.JSON parses an integer as int64 when it fits and as uint64 when it does not, so
    // 9223372036854775808 arrives as uint64. A number with a fraction, such as 12.5, is neither
    // and reaches the last branch.
    if (const json::value* a = body.if_contains("deal_amount")) {
        if (a->is_null()) {
            if (d.amount)
                changed["deal_amount"] = nullptr;
            d.amount.reset();
        } else if (a->is_uint64() || (a->is_int64() && a->get_int64() < 0)) {
            // Past the column's range, or an amount below nothing.
            errors.add("deal_amount",
                a->is_uint64() ? "Ensure this value is less than or equal to 9223372036854775807."
                               : "Ensure this value is greater than or equal to 0.");
        } else if (a->is_int64()) {
            const long long v = a->get_int64();
            // An unset amount differs from every number, 0 included, so a first amount of 0 is
            // noted as a change.
            if (d.amount != v)
                changed["deal_amount"] = v;
            d.amount = v;
        } else {
            errors.add("deal_amount", "A valid integer is required.");
        }
    }
    // Null and "" both clear the date. Other texts are stored in the form isoTime() writes, so two
    // spellings of the same instant compare equal and are not noted as a change.
    if (const json::value* c = body.if_contains("closed_date")) {
        if (c->is_null() || (c->is_string() && c->get_string().empty())) {
            d.closedDate.reset();
        } else if (!c->is_string() || !parseIsoTime(std::string(c->get_string()))) {
            errors.add("closed_date", "Datetime has wrong format.");
        } else {
            const std::string at = isoTime(*parseIsoTime(std::string(c->get_string())));
            if (d.closedDate != at)
                changed["closed_date"] = at;
            d.closedDate = at;
        }
    }
    // The owner: a partner's name (the desktop forms) or id (the partner mode).
    for (const char* key : { "partners", "deal_owner" }) {
        // `deal_owner` is read after `partners`, so it wins when both name a known partner. A text
        // is kept in ownerName even when no partner of the business has that name; an id must
        // belong to one, or it is an error.
        const json::value* v = body.if_contains(key);
        if (!v || v->is_null())
            continue;
        if (v->is_string()) {
            d.ownerName = std::string(v->get_string());
            const Partner* p = partnerNamed(crm, me.business, d.ownerName);
            if (p && d.partnerId != p->id) {
                d.partnerId = p->id;
                changed["partner"] = p->name;
            }
        } else if (const auto id = jsonId(*v)) {
            const Partner* p = crm.partner(*id);
            if (!p || p->business != me.business)
                errors.add(key, "Invalid pk - object does not exist.");
            else
                d.partnerId = p->id;
        }
    }
    if (const json::value* v = body.if_contains("partner_id"); v && !v->is_null()) {
        // Read after the owner keys, so a partner_id in the same body has the last word.
        const auto id = jsonId(*v);
        const Partner* p = id ? crm.partner(*id) : nullptr;
        if (!p || p->business != me.business)
            errors.add("partner_id", "Invalid pk - object does not exist.");
        else
            d.partnerId = p->id;
    }
    // Null is passed over here and handled by updateDeal() after this call. The contact must be
    // visible to the user, not merely exist, and both failures give the same message.
    if (const json::value* v = body.if_contains("contact_id"); v && !v->is_null()) {
        const auto id = jsonId(*v);
        auto it = id ? data.contacts.find(*id) : data.contacts.end();
        if (it == data.contacts.end() || !canSee(data, me, it->second))
            errors.add("contact_id", "Invalid pk - object does not exist.");
        else
            d.contactId = it->second.id;
    }
    if (const json::value* v = body.if_contains("company"); v && v->is_string() && !v->get_string().empty()) {
        for (const Company& c : crm.companies)
            if (c.business == me.business && c.name == std::string(v->get_string()))
                d.companyId = c.id;
    }
    // The array replaces the stored names as a whole: an empty one clears them, and entries other
    // than strings are skipped.
    if (const json::value* v = body.if_contains("contacts"); v && v->is_array()) {
        d.contactNames.clear();
        for (const json::value& n : v->get_array())
            if (n.is_string())
                d.contactNames.emplace_back(n.get_string());
    }
    if (const json::value* v = body.if_contains("tags"); v && v->is_array()) {
        // The ids are gathered aside and replace the old list as a whole. An unknown tag, or one
        // of another business, stops the loop; the shortened list then reaches just the working
        // copy, which callers drop because of the error.
        std::vector<int> ids;
        for (const json::value& t : v->get_array()) {
            const auto id = jsonId(t);
            const Tag* tag = id ? crm.tag(*id) : nullptr;
            if (!tag || tag->business != me.business) {
                errors.add("tags", "Invalid pk - object does not exist.");
                break;
            }
            ids.push_back(tag->id);
        }
        d.tagIds = ids;
    }
    if (auto phone = textField(body, "phone", errors))
        d.phone = *phone;
    if (const json::value* v = body.if_contains("business_record_data"); v && !v->is_null()) {
        if (!v->is_object()) {
            errors.add("business_record_data", "Expected an object.");
            return;
        }
        const json::object& r = v->get_object();
        // An empty text removes the key and is noted as "", so the map holds no empty values; null
        // leaves the key alone. A number is turned into text, 94607 into "94607", because the map
        // holds strings.
        const auto put = [&](const std::string& key, const json::value& value) {
            if (value.is_null())
                return;
            if (!value.is_string() && !value.is_number()) {
                errors.add("business_record_data", key + ": not a valid string.");
                return;
            }
            std::string text = value.is_string() ? std::string(value.get_string()) : json::serialize(value);
            if (text.empty()) {
                if (d.record.erase(key))
                    changed[key] = "";
            } else if (recordField(d, key) != text) {
                changed[key] = text;
                d.record[key] = std::move(text);
            }
        };
        for (const char* key : kRecordKeys)
            if (const json::value* f = r.if_contains(key))
                put(key, *f);
        if (const json::value* u = r.if_contains("user"); u && u->is_object())
            for (const char* key : kRecordUserKeys)
                if (const json::value* f = u->get_object().if_contains(key))
                    put(std::string("user.") + key, *f);
        // `data` is const here, so the id is read without moving the counter on. createDeal() and
        // updateDeal() raise nextRecordId themselves after the error check; without that the next
        // record would get the same id. A deal gets its record id when the first field that is not
        // empty arrives.
        if (!d.recordId && !d.record.empty())
            d.recordId = data.findTable<DealArea>()->nextRecordId; // taken by the caller
    }
}

// ---- Routes -----------------------------------------------------------------

std::string queryText(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// Empty pieces are dropped: "a,,b" gives a and b, and an empty text gives an empty list, which
// listDeals() takes as no filter.
std::vector<std::string> splitComma(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ','))
        if (!piece.empty())
            out.push_back(piece);
    return out;
}

bool inList(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void listDeals(Exchange& ex)
{
    const User& me = ex.me();
    std::optional<int> partnerFilter;
    // A malformed partner_id is refused, as going on without the filter would list more deals than
    // were asked for.
    if (ex.req.has_param("partner_id")) {
        partnerFilter = textId(queryText(ex, "partner_id"));
        if (!partnerFilter) {
            sendJson(ex.res, 400, json::object { { "partner_id", json::array { "A valid integer is required." } } });
            return;
        }
    }
    const std::string search = queryText(ex, "search");
    const std::string tag = queryText(ex, "tags__tag_name");
    const std::string priority = queryText(ex, "priority");
    const auto stages = splitComma(queryText(ex, "deal_stage"));
    const auto sources = splitComma(queryText(ex, "referral_source"));
    const auto owners = splitComma(queryText(ex, "deal_owner"));
    const std::string type = queryText(ex, "type");
    const std::string pipeline = queryText(ex, "pipeline");
    const auto after
        = ex.req.has_param("closed_date_after") ? parseIsoTime(queryText(ex, "closed_date_after")) : std::nullopt;
    const auto before
        = ex.req.has_param("closed_date_before") ? parseIsoTime(queryText(ex, "closed_date_before")) : std::nullopt;
    const auto createdBy = textId(queryText(ex, "created_by"));
    const auto updatedBy = textId(queryText(ex, "updated_by"));
    const std::string minText = queryText(ex, "amount_min");
    const std::string maxText = queryText(ex, "amount_max");
    const bool oldestFirst = queryText(ex, "ordering") == "createdAt";
    // Set inside the read callback and answered after it. The callback returns rows, so it needs
    // this second channel to tell a refusal from an empty list.
    bool refused = false;
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const CrmData* crm = data.findTable<CrmData>();
        if (!crm)
            return out;
        // A partner asks for its own deals only.
        if (partnerFilter && isPartnerUser(data, me) && partnerFilter != partnerIdOf(me)) {
            refused = true;
            return out;
        }
        std::vector<const Deal*> found;
        for (const Deal& d : crm->deals) {
            if (!canSeeDeal(data, me, d))
                continue;
            // Partner users skip this test. A filter that got this far equals their own id, and
            // canSeeDeal() has already narrowed the deals for them.
            if (partnerFilter && !isPartnerUser(data, me) && d.partnerId != partnerFilter)
                continue;
            // The linked partner's current name goes before the name stored on the deal, so the
            // search and the deal_owner filter follow a renamed partner. ownerName serves deals
            // without a partner or whose partner is not found.
            const Partner* owner = d.partnerId ? crm->partner(*d.partnerId) : nullptr;
            const std::string ownerName = owner ? owner->name : d.ownerName;
            if (!search.empty() && !containsFolded(d.name, search) && !containsFolded(ownerName, search)
                && !containsFolded(d.pipeline, search))
                continue;
            if (!tag.empty() && std::none_of(d.tagIds.begin(), d.tagIds.end(), [&](int t) {
                    const Tag* tg = crm->tag(t);
                    return tg && lower(tg->name) == lower(tag);
                }))
                continue;
            if (!priority.empty() && d.priority != priority)
                continue;
            if (!stages.empty() && !inList(stages, d.stage))
                continue;
            if (!sources.empty() && !inList(sources, d.referralSource))
                continue;
            if (!owners.empty() && !inList(owners, ownerName))
                continue;
            if (!type.empty() && d.type != type)
                continue;
            if (!pipeline.empty() && d.pipeline != pipeline)
                continue;
            // Deals without a closing date drop out as soon as one bound is given. `before` is
            // taken as the start of the last day, so a day is added: with 2025-06-11T00:00Z a deal
            // closing that day at 18:30 passes, and one closing at midnight of 12 June does not.
            const auto closed = d.closedDate ? parseIsoTime(*d.closedDate) : std::nullopt;
            if (after && (!closed || *closed < *after))
                continue;
            if (before && (!closed || *closed >= *before + 86400000000LL))
                continue;
            if (createdBy && d.createdBy != *createdBy)
                continue;
            // An updatedBy of 0 means no update yet; such a deal counts as last touched by its
            // creator.
            if (updatedBy && (d.updatedBy ? d.updatedBy : d.createdBy) != *updatedBy)
                continue;
            // A deal without an amount drops out as soon as a bound is given, even a minimum of 0.
            // Both bounds are inclusive.
            if (!minText.empty() && (!d.amount || *d.amount < std::atoll(minText.c_str())))
                continue;
            if (!maxText.empty() && (!d.amount || *d.amount > std::atoll(maxText.c_str())))
                continue;
            found.push_back(&d);
        }
        // The id breaks ties between equal creation times, in the same direction, so the order is
        // total and an unchanged store gives the same pages on each request. Just the exact text
        // "createdAt" turns it to oldest first.
        std::sort(found.begin(), found.end(), [&](const Deal* a, const Deal* b) {
            if (a->createdOn != b->createdOn)
                return oldestFirst ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
            return oldestFirst ? a->id < b->id : a->id > b->id;
        });
        for (const Deal* d : found)
            out.push_back(dealJson(data, *d));
        return out;
    });
    if (refused) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return;
    }
    paged(ex, rows);
}

void oneDeal(Exchange& ex)
{
    std::optional<json::object> found = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        for (const Deal& d : data.findTable<CrmData>()->deals)
            if (d.id == ex.intParam("id") && canSeeDeal(data, ex.me(), d))
                return dealJson(data, d);
        return std::nullopt;
    });
    if (!found)
        sendDetail(ex.res, 404, "No DealsAndOpportunity matches the given query.");
    else
        sendJson(ex.res, 200, *found);
}

void createDeal(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const User& me = ex.me();
    ex.ctx.store.write([&](StoreData& data) {
        DealArea& area = data.table<DealArea>();
        Deal d;
        d.business = me.business;
        d.createdBy = me.id;
        d.createdOn = nowMicros();
        if (isPartnerUser(data, me))
            d.partnerId = partnerIdOf(me);
        BodyErrors errors;
        json::object changed;
        applyDealBody(data, me, *body, d, true, errors, changed);
        if (errors.any()) {
            sendJson(ex.res, 400, errors.fields);
            return;
        }
        // Numbers are used up after the validation, so a refused body takes none. The deal's id
        // must be set before the copy goes into the store and before the log entry, which refers
        // to the deal by it.
        if (d.recordId)
            ++area.nextRecordId;
        d.id = area.nextDealId++;
        data.table<CrmData>().deals.push_back(d);
        addDealLog(data, d, me.id, "Deal Created", json::object { { "deal_name", d.name } });
        sendJson(ex.res, 201, dealJson(data, d));
    });
}

void updateDeal(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const User& me = ex.me();
    ex.ctx.store.write([&](StoreData& data) {
        Deal* d = findDeal(data, me, ex.intParam("id"));
        if (!d) {
            sendDetail(ex.res, 404, "No DealsAndOpportunity matches the given query.");
            return;
        }
        // Changes go to a copy and reach the store in one assignment further down, so the early
        // returns in between leave the stored deal as it was.
        Deal next = *d;
        BodyErrors errors;
        json::object changed;
        applyDealBody(data, me, *body, next, false, errors, changed);
        if (errors.any()) {
            sendJson(ex.res, 400, errors.fields);
            return;
        }
        if (next.recordId && !d->recordId)
            ++data.table<DealArea>().nextRecordId;
        // applyDealBody() passes over null, so detaching a contact is done here. company_id is
        // likewise read in this handler; it comes after the `company` name and wins over it.
        if (const json::value* c = body->if_contains("contact_id"); c && c->is_null())
            next.contactId.reset();
        if (const json::value* c = body->if_contains("company_id"); c && !c->is_null()) {
            const auto id = jsonId(*c);
            const CrmData& crm = data.table<CrmData>();
            const Company* co = id ? crm.company(*id) : nullptr;
            if (!co || co->business != me.business) {
                sendJson(ex.res, 400,
                    json::object { { "company_id", json::array { "Invalid pk - object does not exist." } } });
                return;
            }
            next.companyId = co->id;
            changed["company"] = co->name;
        }
        next.updatedBy = me.id;
        next.updatedAt = nowMicros();
        *d = next;
        // This entry goes to the contact's log, after the assignment, so it carries the deal's new
        // name. It is written whenever the body has a contact_id other than null, also when that
        // contact was linked before.
        if (const json::value* c = body->if_contains("contact_id"); c && !c->is_null() && d->contactId) {
            auto it = data.contacts.find(*d->contactId);
            if (it != data.contacts.end())
                addLog(data, it->second, me.id, "Deal Associated", json::object { { "deal", d->name } });
        }
        // A request that leaves `changed` empty adds no log entry, though updatedBy and updatedAt
        // have been set by then.
        if (!changed.empty())
            addDealLog(data, *d, me.id, "Deal Updated", changed);
        sendJson(ex.res, 200, dealJson(data, *d));
    });
}

void deleteDeal(Exchange& ex)
{
    const User& me = ex.me();
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        auto& deals = data.table<CrmData>().deals;
        for (auto it = deals.begin(); it != deals.end(); ++it)
            if (it->id == ex.intParam("id") && canSeeDeal(data, me, *it)) {
                // Erasing may invalidate the iterator, so the loop is left at once. The deal's log
                // entries stay in DealArea, but dealLogs() no longer reaches them, since it looks
                // up the deal first.
                deals.erase(it);
                return true;
            }
        return false;
    });
    if (removed)
        sendNoContent(ex.res);
    else
        sendDetail(ex.res, 404, "No DealsAndOpportunity matches the given query.");
}

void dealLogs(Exchange& ex)
{
    const auto id = textId(queryText(ex, "deal_id"));
    std::optional<json::object> answer = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        const Deal* deal = nullptr;
        for (const Deal& d : data.findTable<CrmData>()->deals)
            if (id && d.id == *id && canSeeDeal(data, ex.me(), d))
                deal = &d;
        if (!deal)
            return std::nullopt;
        json::array logs;
        // Entries are appended as they happen, so reading from the back puts the latest first and
        // a deal's creation entry last.
        const DealArea* area = data.findTable<DealArea>();
        if (area)
            for (auto it = area->logs.rbegin(); it != area->logs.rend(); ++it) {
                if (it->dealId != deal->id)
                    continue;
                json::object e;
                e["action"] = it->action;
                e["timestamp"] = isoTime(it->at);
                e["extra_info"] = it->extra;
                json::object by;
                by["id"] = it->userId;
                // A user that is not in the store leaves the name empty and the email key out.
                std::string name;
                for (const User& u : data.users)
                    if (u.id == it->userId) {
                        name = u.fullName();
                        by["email"] = u.email;
                    }
                by["name"] = name;
                e["performed_by"] = std::move(by);
                e["deal_name"] = deal->name;
                e["object_id"] = deal->id;
                e["model_name"] = "dealsandopportunity";
                e["deal_id"] = deal->id;
                e["pipeline"] = deal->pipeline;
                logs.push_back(std::move(e));
            }
        json::object o;
        o["deal_id"] = deal->id;
        o["deal_name"] = deal->name;
        o["total_logs"] = static_cast<std::int64_t>(logs.size());
        o["logs"] = std::move(logs);
        return o;
    });
    if (!answer)
        sendDetail(ex.res, 404, "Deal not found.");
    else
        sendJson(ex.res, 200, *answer);
}

void customLog(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* idValue = body->if_contains("deal_id");
    const auto id = idValue && idValue->is_int64() ? std::optional<int>(int(idValue->get_int64())) : std::nullopt;
    const json::value* message = body->if_contains("message");
    if (!message || !message->is_string() || message->get_string().empty()) {
        sendDetail(ex.res, 400, "Message is required.");
        return;
    }
    const bool added = ex.ctx.store.write([&](StoreData& data) {
        Deal* d = findDeal(data, ex.me(), id);
        if (!d)
            return false;
        addDealLog(data, *d, ex.me().id, "Custom Log",
            json::object { { "custom_log_message", json::value(message->get_string()) } });
        return true;
    });
    if (added)
        sendJson(ex.res, 201, json::object { { "detail", "Log added." } });
    else
        sendDetail(ex.res, 404, "Deal not found.");
}

void bulkAssign(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const User& me = ex.me();
    ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, me)) {
            sendDetail(ex.res, 403, "You do not have permission to perform this action.");
            return;
        }
        const json::value* deals = body->if_contains("deal_ids");
        const json::value* partners = body->if_contains("partners_id");
        if (!deals || !deals->is_array() || !partners || !partners->is_array() || partners->get_array().empty()) {
            sendDetail(ex.res, 400, "deal_ids and partners_id are required.");
            return;
        }
        const CrmData& crm = data.table<CrmData>();
        // The first entry of partners_id is used and further ones are passed over, as a deal holds
        // one partner.
        const auto partnerId = jsonId(partners->get_array().front());
        const Partner* p = partnerId ? crm.partner(*partnerId) : nullptr;
        if (!p || p->business != me.business) {
            sendDetail(ex.res, 400, "Partner not found.");
            return;
        }
        // Two passes: the targets are looked up first, and one that is missing or not visible ends
        // the request with 404 before a deal is changed. A single loop would leave the deals ahead
        // of the bad one assigned.
        std::vector<Deal*> targets;
        for (const json::value& entry : deals->get_array()) {
            const json::value* id = entry.is_object() ? entry.get_object().if_contains("id") : nullptr;
            Deal* d = id ? findDeal(data, me, jsonId(*id)) : nullptr;
            if (!d) {
                sendDetail(ex.res, 404, "Deal not found.");
                return;
            }
            targets.push_back(d);
        }
        for (Deal* d : targets) {
            d->partnerId = p->id;
            addDealLog(data, *d, me.id, "Partner Assigned", json::object { { "partner", p->name } });
        }
        sendJson(ex.res, 200, json::object { { "detail", "Deals assigned successfully." } });
    });
}

void optionList(Exchange& ex, const std::string& list)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        // Rows that syncedOptionList() finds for this route and business replace the stored list;
        // the two are not merged. Below, a list or business without stored options gives an empty
        // array, not an error.
        if (const json::array* synced = syncedOptionList(data, ex.route, ex.me().business))
            return *synced;
        json::array out;
        const DealArea* area = data.findTable<DealArea>();
        if (!area)
            return out;
        auto byList = area->options.find(list);
        if (byList == area->options.end())
            return out;
        auto byBusiness = byList->second.find(ex.me().business);
        if (byBusiness == byList->second.end())
            return out;
        for (const DealOption& o : byBusiness->second) {
            json::object item;
            item["id"] = o.id;
            item["value"] = o.value;
            item["label"] = o.label;
            item["color"] = o.color;
            item["order"] = o.order;
            item["custom_field"] = list;
            item["business"] = ex.me().business;
            item["is_default"] = false;
            // The key is written when the flag has a value: ON_HOLD goes out with is_hidden true,
            // ARCHIVED without the key.
            if (o.hidden)
                item["is_hidden"] = *o.hidden;
            item["is_restricted"] = false;
            out.push_back(std::move(item));
        }
        return out;
    });
    sendJson(ex.res, 200, rows);
}

void bulkCreateTags(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* tags = body->if_contains("tags");
    if (!tags || !tags->is_array()) {
        sendJson(ex.res, 400, json::object { { "tags", json::array { "This field is required." } } });
        return;
    }
    ex.ctx.store.write([&](StoreData& data) {
        CrmData& crm = data.table<CrmData>();
        json::array created;
        for (const json::value& v : tags->get_array()) {
            if (!v.is_string() || v.get_string().empty())
                continue;
            const std::string name(v.get_string());
            // The comparison ignores case and includes tags added earlier in this loop, so "VIP"
            // and "vip" in one request create one tag. Known names are left out of the answer,
            // which may then be an empty array, still with 201.
            const bool known = std::any_of(crm.tags.begin(), crm.tags.end(),
                [&](const Tag& t) { return t.business == ex.me().business && lower(t.name) == lower(name); });
            if (known)
                continue;
            // One above the highest id in the whole table, whatever the business, because
            // crm.tag() is asked for an id alone: ids 3 and 7 give 8, an empty table gives 1.
            int next = 1;
            for (const Tag& t : crm.tags)
                next = std::max(next, t.id + 1);
            crm.tags.push_back({ next, ex.me().business, name });
            created.push_back(json::object { { "id", next }, { "tag_name", name }, { "tag_type", "Deal" } });
        }
        sendJson(ex.res, 201, created);
    });
}

void installDealRoutes(Router& router, Context&)
{
    router.get("/deals/", Access::Bearer, listDeals);
    router.post("/deals/", Access::Bearer, createDeal);
    router.get("/deals/get_deal_logs/", Access::Bearer, dealLogs);
    router.post("/deals/custom_log/", Access::Bearer, customLog);
    router.put("/deals/bulk_assign/", Access::Bearer, bulkAssign);
    for (const char* list : kListNames)
        router.get(std::string("/deals/") + list + "/", Access::Bearer,
            [name = std::string(list)](Exchange& ex) { optionList(ex, name); });
    router.get("/deals/{id:int}/", Access::Bearer, oneDeal);
    // PUT and PATCH share a handler that leaves absent keys alone, so a PUT does not clear the
    // fields it omits.
    router.put("/deals/{id:int}/", Access::Bearer, updateDeal);
    router.patch("/deals/{id:int}/", Access::Bearer, updateDeal);
    router.del("/deals/{id:int}/", Access::Bearer, deleteDeal);
    router.post("/tags/bulk-create/", Access::Bearer, bulkCreateTags);
}

// ---- Seed -------------------------------------------------------------------

// About 240 deals of business 1 and a few of business 2, most tied to a
// contact (and through it to its company and partner), holding option
// values; some without amount, owner or business record. Closing days are
// instants: most at UTC midnight, some at 18:30 UTC (the next day east of UTC).
void seedDealArea(StoreData& data, const SeedFiles&)
{
    CrmData& crm = data.table<CrmData>();
    DealArea& area = data.table<DealArea>();
    // One counter runs through the lists and businesses, so an option id is unique across them:
    // deal_stage takes 1 to 8 for business 1 and 9 to 16 for business 2, and pipeline starts at
    // 17.
    int optionId = 1;
    for (const char* list : kListNames)
        for (int business : { 1, 2 })
            for (const OptionSeed& s : seedsOf(list))
                area.options[list][business].push_back({ optionId++, s.value, s.label, s.color, s.order, s.hidden });
    crm.deals.clear();
    // The result depends on the order of the draws as well as on the start value. A draw added,
    // removed or moved changes what is generated after it, so new random fields shift the later
    // deals.
    DealRng rng { 20250611 };
    const auto pick
        = [&rng](const std::vector<std::string>& values) { return values[std::size_t(rng.below(int(values.size())))]; };
    const auto stages = visibleValues("deal_stage");
    const auto pipelines = visibleValues("pipeline");
    const auto priorities = visibleValues("priority");
    const auto types = visibleValues("type");
    const auto sources = visibleValues("referral_source");
    const Micros base = 1735689600000000LL; // 2025-01-01T00:00:00Z
    int id = 1;
    for (int business : { 1, 2 }) {
        std::vector<int> contacts;
        for (const auto& [cid, c] : data.contacts)
            if (c.business == business)
                contacts.push_back(cid);
        std::vector<int> tags;
        for (const Tag& t : crm.tags)
            if (t.business == business)
                tags.push_back(t.id);
        const int count = business == 1 ? 240 : 12;
        // A business without contacts gets no deals, which also keeps rng.below() from being
        // called with 0.
        for (int i = 0; i < count && !contacts.empty(); ++i) {
            Deal d;
            d.id = id++;
            d.business = business;
            const Contact& c = data.contacts.at(contacts[std::size_t(rng.below(int(contacts.size())))]);
            const Company* co = c.companyId ? crm.company(*c.companyId) : nullptr;
            d.name = (co ? co->name : std::string("Direct")) + " - " + kDealWords[std::size_t(rng.below(12))];
            d.stage = pick(stages);
            d.pipeline = pick(pipelines);
            d.priority = pick(priorities);
            d.type = pick(types);
            d.referralSource = pick(sources);
            // 500 times 2 to 401: amounts from 1,000 to 200,500 in steps of 500.
            d.amount = rng.chance(85) ? std::optional<long long>(500LL * (2 + rng.below(400))) : std::nullopt;
            d.createdBy = business == 1 ? 1 + rng.below(3) : 5;
            // One deal each 30 hours: the first at the start of 2025, the 240th 239 * 30 = 7170
            // hours later, on 2025-10-26 at 18:00 UTC.
            d.createdOn = base + Micros(i) * 3600000000LL * 30;
            d.updatedAt = d.createdOn;
            if (rng.chance(85)) {
                d.contactId = c.id;
                d.companyId = c.companyId;
                // Owned by a partner of its contact, when it has one.
                if (!c.partners.empty() && rng.chance(70))
                    d.partnerId = c.partners.front().partnerId;
            }
            if (d.partnerId)
                if (const Partner* p = crm.partner(*d.partnerId))
                    d.ownerName = p->name;
            if (rng.chance(90)) {
                // Closes 20 to 219 days after creation. Subtracting the remainder cuts the time of
                // day off: a deal made on 2 January at 06:00 with the shortest span gives 22
                // January 06:00, cut to 00:00. The 66,600 seconds added in 30 percent of the draws
                // make that 18:30.
                const Micros day = d.createdOn + Micros(20 + rng.below(200)) * 86400000000LL;
                const Micros midnight = day - day % 86400000000LL;
                d.closedDate = isoTime(rng.chance(30) ? midnight + 66600000000LL : midnight);
            }
            if (!tags.empty() && rng.chance(40))
                d.tagIds.push_back(tags[std::size_t(rng.below(int(tags.size())))]);
            if (rng.chance(70)) {
                d.recordId = area.nextRecordId++;
                d.record["business_name"] = co ? co->name : d.name;
                d.record["status"] = kRecordStatuses[std::size_t(rng.below(6))];
                d.record["city"] = c.get("city").value_or("");
                d.record["country"] = c.get("country").value_or("");
                if (co && !co->website.empty())
                    d.record["website_url"] = co->website;
                if (rng.chance(60))
                    d.record["zip_code"] = std::to_string(10000 + rng.below(89999));
                d.record["user.name"] = c.get("name").value_or("");
                if (const OptString email = c.get("email"); email && !email->empty())
                    d.record["user.email"] = *email;
                if (rng.chance(60))
                    d.record["user.contact"] = "+91" + std::to_string(9000000000LL + rng.below(99999999));
                // Drops the fields for which the contact had no value, keeping the rule of
                // applyDealBody() that the map holds no empty texts. erase() returns the next
                // iterator, so the loop header has no step of its own; advancing an erased
                // iterator is undefined.
                for (auto it = d.record.begin(); it != d.record.end();)
                    it = it->second.empty() ? d.record.erase(it) : std::next(it);
            }
            if (rng.chance(30))
                d.description = "Follow-up on " + d.name + ".";
            crm.deals.push_back(d);
            // Built by hand, since addDealLog() would stamp the present time; here the entry
            // carries the deal's creation time.
            DealLogEntry e;
            e.id = area.nextLogId++;
            e.dealId = d.id;
            e.userId = d.createdBy;
            e.action = "Deal Created";
            e.at = d.createdOn;
            e.extra = json::object { { "deal_name", d.name } };
            area.logs.push_back(std::move(e));
        }
    }
    // `id` is already one past the last deal, so the first deal created by a request continues the
    // numbering.
    area.nextDealId = id;
    // Saved deal lists: lists of deals of the list model of routes/list_routes.cpp.
    int listId = 0;
    // Lists may be stored already, so list ids go on after the highest one found, and member ids
    // continue the shared counter. It is written back after the loop; without that the same member
    // ids would be given out again.
    int memberId = crm.nextListMemberId;
    for (const SavedList& l : crm.lists)
        listId = std::max(listId, l.id);
    const std::array<const char*, 6> names = { "Q3 Renewals", "Top Opportunities", "Stalled Deals",
        "Enterprise Pipeline", "Won This Year", "Partner Deals" };
    for (std::size_t n = 0; n < names.size(); ++n) {
        SavedList l;
        l.id = ++listId;
        l.business = 1;
        l.sourceModel = "lead.DealsAndOpportunity";
        l.createdBy = 1;
        l.name = names[n];
        l.createdOn = base + Micros(n) * 86400000000LL * 9;
        l.updatedAt = l.createdOn;
        for (int k = 0; k < 5 + int(n) * 3; ++k) {
            ListMember m;
            m.id = memberId++;
            // The remainder keeps the ids within 1 to 240, the numbers business 1's deals get
            // because that business is seeded first. With n = 1 and k = 2 it is 1 + (37 + 22) =
            // 60. Steps of 11 meet no deal twice in a list, as 11 and 240 share no factor and the
            // longest list has 20 members.
            m.objectId = 1 + (int(n) * 37 + k * 11) % 240;
            m.addedAt = l.createdOn + Micros(k) * 3600000000LL;
            l.members.push_back(m);
        }
        crm.lists.push_back(l);
    }
    crm.nextListMemberId = memberId;
}

} // namespace deal_area

Feature dealFeature()
{
    // The kept table named here is DealArea, with the options, the logs and the counters. The
    // deals themselves live in CrmData, which this feature fills but does not register.
    return { "deals", &deal_area::seedDealArea, &deal_area::installDealRoutes, keptTable<deal_area::DealArea>() };
}

} // namespace devserver
