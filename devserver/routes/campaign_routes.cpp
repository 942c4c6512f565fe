// Bulk e-mail and WhatsApp campaigns of the bearer's business (/campaigns/):
// the paged list with search and filters, one campaign, create, replace,
// partial update, delete, the recipients and their summary. A campaign of
// another business is "Not found.".
//
// The seed: 45 campaigns of business 1 and 3 of business 2, both channels,
// statuses in the wordings the server has used over time (PENDING,
// IN_PROGRESS, in_progress, PAUSED, Done, COMPLETED, empty), some without a
// template or without counters, campaign 3 with 25 recipients. Campaign 1
// runs template 7 and, running, cannot be deleted.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/template_lookup.h"
#include "routes/kept_table.h"

#include <boost/describe.hpp>
#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

// A copy of the contact's name and addresses, taken when the recipient list is built, so later
// edits of the contact do not show here. `scheduled` is filled by spaceRecipients, `sentAt` by
// advanceRecipients.
struct StoredRecipient {
    int id = 0;
    int contactId = 0;
    std::string name, email, phone;
    std::string status; // PENDING, SCHEDULED, SENT, DELIVERED, FAILED
    Micros scheduled = 0;
    std::optional<Micros> sentAt;
};

// An empty optional reaches the client as null, never as a missing key. `listName` is a copy taken
// when the list was chosen, while the template is kept by id only and looked up again for every
// answer.
struct StoredCampaign {
    int id = 0;
    int business = 0;
    std::string name;
    std::string type; // BULK_EMAIL or BULK_WHATSAPP
    std::string status;
    std::optional<std::string> description;
    std::optional<int> listId;
    std::optional<std::string> listName;
    std::optional<int> templateId;
    std::optional<Micros> start, end;
    // Kept as the object the client sent and returned unchanged; no time here is computed from it,
    // since start and end are stored as UTC instants.
    std::optional<json::object> timeZone;
    std::optional<std::string> spanType;
    std::optional<int> spanStart, spanEnd;
    std::optional<int> executions;
    std::optional<Micros> lastExecuted;
    // When false, recipient_stats is null although the recipients exist; only the seed clears it.
    bool hasStats = true;
    // Not part of any answer; only the `partner` filter of the list reads it.
    std::optional<int> partnerId;
    std::vector<StoredRecipient> recipients;
    Micros createdOn = 0, updatedAt = 0;
};

// Both counters only grow, so the id of a deleted campaign is not given out again. Recipient ids
// run across all campaigns, not per campaign.
struct CampaignTable {
    std::vector<StoredCampaign> rows;
    int nextId = 1;
    int nextRecipientId = 1;
};

// Code that walks these structs by reflection sees only the members named here, so a field added
// to a struct has to be added to its list as well.
BOOST_DESCRIBE_STRUCT(StoredRecipient, (), (id, contactId, name, email, phone, status, scheduled, sentAt))
BOOST_DESCRIBE_STRUCT(StoredCampaign, (),
    (id, business, name, type, status, description, listId, listName, templateId, start, end, timeZone, spanType,
        spanStart, spanEnd, executions, lastExecuted, hasStats, partnerId, recipients, createdOn, updatedAt))
BOOST_DESCRIBE_STRUCT(CampaignTable, (), (rows, nextId, nextRecipientId))

constexpr Micros kCampaignDay = 86400LL * 1000000;

json::value campaignOptTime(const std::optional<Micros>& t)
{
    return t ? json::value(isoTime(*t)) : json::value(nullptr);
}

template <class T> json::value campaignOpt(const std::optional<T>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

// Folds SENT into delivered, so the result has four keys, unlike recipientCounts, which keeps sent
// apart. A status without a key of its own is not counted.
json::object recipientStatsOf(const StoredCampaign& c)
{
    json::object s { { "pending", 0 }, { "scheduled", 0 }, { "delivered", 0 }, { "failed", 0 } };
    for (const StoredRecipient& r : c.recipients) {
        std::string key = lower(r.status);
        if (key == "sent")
            key = "delivered";
        if (json::value* v = s.if_contains(key))
            *v = v->as_int64() + 1;
    }
    return s;
}

// `detail` adds description, time_zone and list_id; the list asks without them. `data` is needed
// because the template's summary is fetched from the store at this moment, so the answer shows the
// template as it is now.
json::object campaignJson(const StoreData& data, const StoredCampaign& c, bool detail)
{
    json::object o;
    o["id"] = c.id;
    o["campaign_name"] = c.name;
    o["campaign_type"] = c.type;
    o["campaign_status"] = c.status;
    o["source_model_name"] = "Contact";
    o["list_name"] = campaignOpt(c.listName);
    // The plain and the _gmt key carry the same UTC instant; time_zone is not applied to either.
    o["start_datetime"] = campaignOptTime(c.start);
    o["start_datetime_gmt"] = campaignOptTime(c.start);
    o["end_datetime"] = campaignOptTime(c.end);
    o["end_datetime_gmt"] = campaignOptTime(c.end);
    o["time_span_start_range"] = campaignOpt(c.spanStart);
    o["time_span_end_range"] = campaignOpt(c.spanEnd);
    o["time_span_type"] = campaignOpt(c.spanType);
    o["execution_count"] = campaignOpt(c.executions);
    o["last_executed_at"] = campaignOptTime(c.lastExecuted);
    // Counted from the recipients themselves, so it is right even when recipient_stats is null.
    o["total_recipients"] = int(c.recipients.size());
    // Looked up within the campaign's own business. No template id and an id that is not found
    // both end as null.
    std::optional<TemplateSummary> t;
    if (c.templateId)
        t = templateSummaryOf(data, c.business, *c.templateId);
    o["message_template_info"] = t ? json::value(t->info) : json::value(nullptr);
    o["recipient_stats"] = c.hasStats ? json::value(recipientStatsOf(c)) : json::value(nullptr);
    o["created_on"] = isoTime(c.createdOn);
    o["updated_at"] = isoTime(c.updatedAt);
    if (detail) {
        o["description"] = campaignOpt(c.description);
        o["time_zone"] = c.timeZone ? json::value(*c.timeZone) : json::value(nullptr);
        o["list_id"] = campaignOpt(c.listId);
    }
    return o;
}

json::object campaignTimeZone(
    const char* value, const char* label, double offset, const char* abbrev, const char* altName)
{
    return { { "value", value }, { "label", label }, { "offset", offset }, { "abbrev", abbrev },
        { "altName", altName } };
}

// The gap before the `i`-th message: a whole number of the time span's unit
// from its start to its end range, spread over the range as a sender picks
// them; one or two seconds without a time span.
Micros recipientGap(const StoredCampaign& c, std::size_t i)
{
    // The maximum keeps the range at least one value wide, so the modulo below never divides by
    // zero. Without an end the range is the start and the number after it.
    const int low = c.spanStart.value_or(1);
    const int high = std::max(low, c.spanEnd.value_or(low + 1));
    const std::string unit = c.spanType.value_or("SECONDS");
    const Micros second = 1000000;
    const Micros step = unit == "HOURS" ? 3600 * second : unit == "MINUTES" ? 60 * second : second;
    // The result depends only on the position, so scheduling again gives the same gaps. For 2 to 5
    // MINUTES the range has 4 values: i = 0, 1, 2, 3 give 2 + 0, 2 + 3, 2 + 2 and 2 + 1, that is
    // 2, 5, 4 and 3 minutes.
    return Micros(low + int(i * 7 % std::size_t(high - low + 1))) * step;
}

// Schedules the messages not sent yet one gap after another, from the
// campaign's start (a campaign without one, not yet made, from now); while
// its window is open, never before `notBefore`: a start earlier today sends
// from now on. A window that has closed keeps its schedule.
void spaceRecipients(StoredCampaign& c, Micros notBefore)
{
    Micros at = c.start ? *c.start : c.createdOn > 0 ? c.createdOn : nowMicros();
    // No end counts as an open window. With a start at 08:00, an end tomorrow and `notBefore`
    // 10:00, sending begins from 10:00; had the window ended yesterday, the times would still run
    // from 08:00.
    if (!c.end || notBefore < *c.end)
        at = std::max(at, notBefore);
    for (std::size_t i = 0; i < c.recipients.size(); ++i) {
        StoredRecipient& r = c.recipients[i];
        // Added before the first message too, and for messages already sent, so position i always
        // uses its own gap. From 09:00 with gaps of 2, 5 and 4 minutes the times are 09:02, 09:07
        // and 09:11.
        at += recipientGap(c, i);
        // Only unsent messages are moved. One already sent or failed keeps its time and pushes the
        // clock up to it, so those after it are not scheduled earlier.
        if (r.status == "PENDING" || r.status == "SCHEDULED")
            r.scheduled = at;
        else
            at = std::max(at, r.scheduled);
    }
}

// Rebuilds the list from nothing: old recipients go, and each new one gets a fresh id and the
// status PENDING. The campaign's start, end and time span must be set before the call, because the
// schedule is computed from them at the end. An id given twice makes two recipients.
void fillRecipients(CampaignTable& table, const StoreData& data, StoredCampaign& c, const std::vector<int>& contactIds,
    Micros notBefore)
{
    c.recipients.clear();
    for (std::size_t i = 0; i < contactIds.size(); ++i) {
        auto it = data.contacts.find(contactIds[i]);
        // A list may still name a contact that is gone; it is left out, so the campaign can have
        // fewer recipients than ids passed in.
        if (it == data.contacts.end())
            continue;
        const Contact& contact = it->second;
        StoredRecipient r;
        r.id = table.nextRecipientId++;
        r.contactId = contact.id;
        r.name = contact.get("name").value_or("") + " " + contact.get("last_name").value_or("");
        r.email = contact.get("email").value_or("");
        r.phone = contact.get("mobile_phone").value_or("");
        r.status = "PENDING";
        c.recipients.push_back(std::move(r));
    }
    spaceRecipients(c, notBefore);
}

// Recipients move on as a running or finished campaign would have moved them.
void advanceRecipients(StoredCampaign& c)
{
    // Lower case first, because the seed holds both IN_PROGRESS and in_progress. A pending or
    // empty status matches neither flag and leaves all recipients PENDING.
    const std::string s = lower(c.status);
    const bool done = s == "completed" || s == "done";
    const bool running = s == "in_progress" || s == "paused";
    for (std::size_t i = 0; i < c.recipients.size(); ++i) {
        StoredRecipient& r = c.recipients[i];
        // With 10 recipients and a running campaign, positions 0 to 4 are processed (10 / 2 = 5),
        // 5 and 6 become SCHEDULED (10 * 3 / 4 = 7) and 7 to 9 stay PENDING. Position 4 is FAILED,
        // as 4 % 9 == 4; in a finished campaign so is position 13, and so on.
        if (done || (running && i < c.recipients.size() / 2)) {
            r.status = i % 9 == 4 ? "FAILED" : "DELIVERED";
            // Failed messages get a time as well: it is when the attempt was made.
            r.sentAt = r.scheduled;
        } else if (running && i < c.recipients.size() * 3 / 4) {
            r.status = "SCHEDULED";
        }
    }
}

// Derives everything from the index `i` by remainders with different divisors, so the combinations
// vary yet each run over the same contacts, lists and partners builds the same rows. Contacts and
// the CRM table have to be filled before it runs, or campaigns come out without recipients, lists
// or partners.
void seedCampaigns(StoreData& data, const SeedFiles&)
{
    CampaignTable& table = data.table<CampaignTable>();
    // Starts from an empty table with both counters back at 1. The special cases below test ids 1,
    // 2 and 3 and rely on this.
    table = CampaignTable();
    // May be null; the campaigns are then made without a list or partner.
    const CrmData* crm = data.findTable<CrmData>();
    static constexpr std::array<const char*, 15> names { "Spring Catalogue Launch", "Trade Fair Invitations",
        "Invoice Reminders", "Welcome Series", "Win-back Offer", "Holiday Hours Notice", "Partner Newsletter",
        "Stock Alert", "Feedback Survey", "Delivery Updates", "Price List 2025", "Showroom Open Day", "Loyalty Rewards",
        "Webinar Follow-up", "New Range Preview" };
    static constexpr std::array<const char*, 7> statuses { "PENDING", "IN_PROGRESS", "COMPLETED", "in_progress",
        "PAUSED", "Done", "" };
    static constexpr std::array<const char*, 3> units { "SECONDS", "MINUTES", "HOURS" };
    // A fixed day, not the current time, so seeded dates are the same whenever the seed runs.
    const Micros base = parseIsoTime("2025-01-06T09:00:00Z").value_or(0);
    for (int business : { 1, 2 }) {
        std::vector<int> contactIds;
        for (const auto& [cid, c] : data.contacts)
            if (c.business == business)
                contactIds.push_back(cid);
        std::vector<const SavedList*> lists;
        std::vector<int> partners;
        // The pointers gathered in `lists` point into the CRM table, which is not changed while
        // the seed runs.
        if (crm) {
            for (const SavedList& l : crm->lists)
                if (l.business == business && l.sourceModel == "contact" && !l.keepsDeletedMembers)
                    lists.push_back(&l);
            for (const Partner& p : crm->partners)
                if (p.business == business)
                    partners.push_back(p.id);
        }
        // Template ids of the seed: 1..60 of business 1 (three e-mails in five), 61..64 of business 2.
        const int count = business == 1 ? 45 : 3;
        // For business 1 the id is `i` + 1; business 2 continues with ids 46 to 48.
        for (int i = 0; i < count; ++i) {
            StoredCampaign c;
            c.id = table.nextId++;
            c.business = business;
            const bool whatsapp = i % 3 == 2;
            c.type = whatsapp ? "BULK_WHATSAPP" : "BULK_EMAIL";
            // Tells repeated names apart: i = 15 starts the names again as "Spring Catalogue
            // Launch 2", i = 30 as "Spring Catalogue Launch 3". For business 2 the round stays 0
            // and the number comes from `i`.
            const int round = i / int(names.size());
            c.name = std::string(business == 1 ? names[std::size_t(i) % names.size()] : "Solar Roof Outreach")
                + (round ? " " + std::to_string(round + 1)
                         : std::string(business == 2 && i ? " " + std::to_string(i + 1) : ""));
            // The newest has a long name, as users write some.
            if (business == 1 && i == count - 1)
                c.name = "Quarterly reorder reminder for wholesale customers in the Pacific Northwest";
            // The first entry of the cycle is PENDING, so campaign 1 is set by hand to be the
            // running one that refuses deletion.
            c.status = c.id == 1 ? "IN_PROGRESS" : statuses[std::size_t(i) % statuses.size()];
            if (i % 4 != 3)
                c.description = "Reach the " + c.name + " audience by " + (whatsapp ? "WhatsApp." : "e-mail.");
            if (business == 1) {
                if (c.id == 1) {
                    c.templateId = 7;
                } else if (i % 11 != 5) {
                    // The n-th template of the channel: e-mails at positions 0-2 of each five, WhatsApp at 3-4.
                    const int n = i % 20;
                    // i = 4 is an e-mail: 1 + (4 / 3) * 5 + 4 % 3 = 7. i = 8 is WhatsApp: 1 + (8 /
                    // 2) * 5 + 3 + 8 % 2 = 24. With n below 20 the highest id reached is 50,
                    // inside the 60 templates of business 1. A template of the wrong channel would
                    // break the pairing that applyCampaignBody enforces.
                    c.templateId = whatsapp ? 1 + (n / 2) * 5 + 3 + n % 2 : 1 + (n / 3) * 5 + n % 3;
                }
            } else {
                c.templateId = whatsapp ? 62 : 61;
            }
            if (!lists.empty()) {
                const SavedList* l = lists[std::size_t(i) % lists.size()];
                c.listId = l->id;
                c.listName = l->name;
                // An older campaign keeps the name of its list (the newest one) as it was typed then.
                if (c.id == 2) {
                    // Dereferencing the result is allowed because `lists` is known not to be empty
                    // here.
                    const SavedList* newest = *std::max_element(lists.begin(), lists.end(),
                        [](const SavedList* a, const SavedList* b) { return a->createdOn < b->createdOn; });
                    c.listId = newest->id;
                    c.listName = lower(newest->name);
                }
            }
            // One day apart plus up to four hours, so creation times rise strictly with `i`. i = 7
            // gives 7 days and 2 hours after the base: 2025-01-13T11:00:00Z.
            c.createdOn = base + Micros(i) * kCampaignDay + Micros(i % 5) * 3600LL * 1000000;
            c.updatedAt = c.createdOn + Micros(i % 3) * kCampaignDay;
            // Start and end are set together or not at all. i = 6, 19 and 32 have neither, so
            // their messages are scheduled from the creation time and day filters skip them.
            if (i % 13 != 6) {
                c.start = c.createdOn + Micros(2 + i % 4) * kCampaignDay;
                // For i = 7 the start is 2 + 3 = 5 days after creation and the end 7 + 7 = 14 days
                // and 9 hours after the start.
                c.end = *c.start + Micros(7 + i % 24) * kCampaignDay + Micros(i % 2) * 9 * 3600LL * 1000000;
            }
            c.timeZone = i % 2
                ? campaignTimeZone(
                    "Asia/Kolkata", "(GMT+5:30) Chennai, Kolkata, Mumbai, New Delhi", 5.5, "IST", "India Standard Time")
                : campaignTimeZone("Europe/London", "(GMT+0:00) Edinburgh, London", 0.0, "GMT", "Greenwich Mean Time");
            // i = 4, 10, 16 and so on have no time span and use the defaults of recipientGap.
            if (i % 6 != 4) {
                c.spanType = units[std::size_t(i) % units.size()];
                c.spanStart = 1 + i % 5;
                // Always at least one above the start, as the checks on a request body require of
                // a range: i = 9 gives 5 to 5 + 1 + 2 = 8.
                c.spanEnd = *c.spanStart + 1 + i % 7;
            }
            c.hasStats = i % 7 != 3;
            if (!partners.empty() && i % 3 == 1)
                c.partnerId = partners[std::size_t(i) % partners.size()];
            std::vector<int> chosen;
            const int recipients = c.id == 3 ? 25 : (i % 8 == 7 ? 0 : 3 + i % 16);
            // Takes every third contact, going round when the end is reached. With 10 contacts,
            // campaign 3 (i = 2) picks index 4 for k = 0 and again for k = 10.
            for (int k = 0; k < recipients && !contactIds.empty(); ++k)
                chosen.push_back(contactIds[std::size_t(i * 7 + k * 3) % contactIds.size()]);
            // Sorted first, since std::unique drops only equal neighbours. The number of
            // recipients may therefore be below the number asked for.
            std::sort(chosen.begin(), chosen.end());
            chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
            // The seed's campaigns keep their history, sent or not.
            fillRecipients(table, data, c, chosen, 0);
            // Has to follow fillRecipients, because the sent times are copied from the schedule
            // made there.
            advanceRecipients(c);
            const std::string s = lower(c.status);
            // A campaign that has run gets 1 to 6 executions; one that has not gets 0 for odd `i`
            // and none at all for even `i`, so clients meet both 0 and null.
            if (s != "pending" && !s.empty()) {
                c.executions = 1 + i % 6;
                c.lastExecuted = c.start.value_or(c.createdOn) + Micros(1 + i % 5) * kCampaignDay;
            } else if (i % 2) {
                c.executions = 0;
            }
            table.rows.push_back(std::move(c));
        }
    }
}

bool ownCampaign(const Exchange& ex, const StoredCampaign& c)
{
    return c.business == ex.me().business;
}

std::string campaignQuery(const Exchange& ex, const char* key)
{
    // An absent key and an empty value look the same to the caller: no filter.
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// Every value of a key, repeated or comma-separated, lower case, blanks as "_".
std::vector<std::string> campaignChoices(const Exchange& ex, const char* key)
{
    std::vector<std::string> out;
    const std::size_t n = ex.req.get_param_value_count(key);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string all = ex.req.get_param_value(key, i);
        std::size_t from = 0;
        // The comma search is capped at the text's length, so the last piece is taken too and
        // `from` then passes the end and stops the loop. "PENDING,,In Progress" gives "pending"
        // and "in_progress"; the empty piece is dropped.
        while (from <= all.size()) {
            const std::size_t comma = std::min(all.find(',', from), all.size());
            std::string one = lower(all.substr(from, comma - from));
            std::replace(one.begin(), one.end(), ' ', '_');
            if (!one.empty())
                out.push_back(one);
            from = comma + 1;
        }
    }
    return out;
}

// Brings the different wordings to one form: "IN_PROGRESS" and "In Progress" become "in_progress",
// "Done" and "COMPLETED" become "completed". Compare statuses through this, not as stored.
std::string normalStatus(std::string s)
{
    s = lower(s);
    std::replace(s.begin(), s.end(), ' ', '_');
    if (s == "done")
        return "completed";
    return s;
}

// Ignores case, and an empty needle matches everything, so an unset filter lets every row through.
bool campaignContains(const std::string& hay, const std::string& needle)
{
    return needle.empty() || lower(hay).find(lower(needle)) != std::string::npos;
}

// The pattern admits a bare date only, so a text that already has a time is refused rather than
// getting a second one appended. The result is the start of that day in UTC.
std::optional<Micros> campaignDay(const std::string& text)
{
    static const std::regex day(R"(^\d{4}-\d{2}-\d{2}$)");
    if (!std::regex_match(text, day))
        return std::nullopt;
    return parseIsoTime(text + "T00:00:00Z");
}

void listCampaigns(Exchange& ex)
{
    const std::string search = campaignQuery(ex, "search");
    const std::string name = campaignQuery(ex, "campaign_name");
    const std::string businessName = campaignQuery(ex, "business");
    const std::string partnerName = campaignQuery(ex, "partner");
    const std::vector<std::string> types = campaignChoices(ex, "campaign_type");
    const std::vector<std::string> wantedStatuses = campaignChoices(ex, "campaign_status");
    const std::string after = campaignQuery(ex, "closed_date_after");
    const std::string before = campaignQuery(ex, "closed_date_before");
    std::optional<Micros> afterDay, beforeDay;
    // The assignment inside the condition both parses and tests: an empty text means no filter, a
    // text that does not parse ends the request with 400 before the store is read.
    if (!after.empty() && !(afterDay = campaignDay(after))) {
        sendJson(ex.res, 400, json::object { { "closed_date_after", json::array { "Enter a valid date." } } });
        return;
    }
    if (!before.empty() && !(beforeDay = campaignDay(before))) {
        sendJson(ex.res, 400, json::object { { "closed_date_before", json::array { "Enter a valid date." } } });
        return;
    }
    // Any other value, or none, lists the newest first.
    const bool oldestFirst = campaignQuery(ex, "ordering") == "created_on";
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const CampaignTable* table = data.findTable<CampaignTable>();
        if (!table)
            return out;
        const CrmData* crm = data.findTable<CrmData>();
        const Business* own = data.business(ex.me().business);
        // Pointers into the table, valid only inside this read; the rows are therefore turned into
        // JSON before it ends.
        std::vector<const StoredCampaign*> found;
        for (const StoredCampaign& c : table->rows) {
            if (!ownCampaign(ex, c))
                continue;
            // Matches the campaign's name or the list name stored with it, which may differ from
            // the list's present name.
            if (!search.empty() && !campaignContains(c.name, search)
                && !campaignContains(c.listName.value_or(""), search))
                continue;
            if (!campaignContains(c.name, name))
                continue;
            // All remaining rows belong to the same business, so this filter keeps either all of
            // them or none.
            if (!businessName.empty() && !(own && campaignContains(own->name, businessName)))
                continue;
            if (!partnerName.empty()) {
                // With a partner filter, a campaign that has no partner, or whose partner is not
                // found, is left out.
                const Partner* p = crm && c.partnerId ? crm->partner(*c.partnerId) : nullptr;
                if (!p || !campaignContains(p->name, partnerName))
                    continue;
            }
            if (!types.empty() && std::find(types.begin(), types.end(), lower(c.type)) == types.end())
                continue;
            if (!wantedStatuses.empty()) {
                bool any = false;
                // Both sides are normalised, so asking for "done" also finds COMPLETED. A campaign
                // with an empty status matches no choice, as empty choices are never collected.
                for (const std::string& s : wantedStatuses)
                    any |= normalStatus(s) == normalStatus(c.status);
                if (!any)
                    continue;
            }
            // A campaign without an end cannot fall on either side of a day; leaving it out here
            // also makes it valid to read `c.end` in the next two tests.
            if ((afterDay || beforeDay) && !c.end)
                continue;
            if (afterDay && *c.end < *afterDay)
                continue;
            // The whole closing day is included: for 2025-03-10 an end at 23:59 that day passes
            // and one at 2025-03-11T00:00:00Z does not.
            if (beforeDay && *c.end >= *beforeDay + kCampaignDay)
                continue;
            found.push_back(&c);
        }
        std::stable_sort(found.begin(), found.end(), [&](const StoredCampaign* a, const StoredCampaign* b) {
            if (a->createdOn != b->createdOn)
                return oldestFirst ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
            // The id settles equal creation times, so the order is the same for each request and a
            // row does not move between pages.
            return oldestFirst ? a->id < b->id : a->id > b->id;
        });
        for (const StoredCampaign* c : found)
            out.push_back(campaignJson(data, *c, false));
        return out;
    });
    paged(ex, rows);
}

void sendCampaignMessage(httplib::Response& res, int status, const std::string& message)
{
    sendJson(res, status, json::object { { "message", message } });
}

// A missing key, a value that is not text and a text that does not parse all give nothing; the
// caller answers them alike.
std::optional<Micros> bodyTime(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return parseIsoTime(std::string(v->get_string()));
}

// The bounds make the conversion to int exact. 0 is let through, so callers that need a positive
// number test for it; "5" as text and 5.0 are refused.
std::optional<int> bodyInt(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (v && v->is_int64() && v->get_int64() >= 0 && v->get_int64() < (1LL << 31))
        return int(v->get_int64());
    return std::nullopt;
}

bool validZone(const json::value* v)
{
    // "UTC", "Asia/Kolkata" and "America/Argentina/Buenos_Aires" match; a bare "GMT" does not,
    // because other names need at least one slash.
    static const std::regex zone(R"(^(UTC|[A-Z][A-Za-z_]+(/[A-Za-z][A-Za-z0-9_+\-]*){1,2})$)");
    if (!v || !v->is_object())
        return false;
    const json::object& o = v->get_object();
    const json::value* value = o.if_contains("value");
    const json::value* offset = o.if_contains("offset");
    // The offset is in hours, fractions allowed, up to 14 either way. Label, abbreviation and
    // alternative name are stored without a check.
    return value && value->is_string() && std::regex_match(std::string(value->get_string()), zone) && offset
        && offset->is_number() && std::abs(offset->to_number<double>()) <= 14;
}

// Applies the keys a body carries; all of them when `whole` (create and
// replace). False, with the 400 sent, when the body cannot be used.
bool applyCampaignBody(Exchange& ex, StoreData& data, const json::object& body, StoredCampaign& c, bool whole)
{
    // Fields are written into `c` as they are checked, so after a false return `c` may be half
    // changed: pass a working copy, never the stored row. `c.business` must be set already, since
    // templates and lists are looked up in it.
    auto has = [&](const char* key) { return body.contains(key); };
    if (whole || has("campaign_name")) {
        const json::value* v = body.if_contains("campaign_name");
        // A name made only of blanks counts as missing; an accepted name is stored as sent, not
        // trimmed.
        if (!v || !v->is_string() || std::string(v->get_string()).find_first_not_of(" \t\r\n") == std::string::npos) {
            sendCampaignMessage(ex.res, 400, "Campaign name is required.");
            return false;
        }
        c.name = std::string(v->get_string());
    }
    if (whole || has("campaign_type")) {
        const json::value* v = body.if_contains("campaign_type");
        const std::string type = v && v->is_string() ? std::string(v->get_string()) : std::string();
        if (type != "BULK_EMAIL" && type != "BULK_WHATSAPP") {
            sendCampaignMessage(ex.res, 400, "Campaign type must be BULK_EMAIL or BULK_WHATSAPP.");
            return false;
        }
        c.type = type;
    }
    // Optional even for create and replace: a missing key leaves the description as it was, null
    // clears it.
    if (has("description")) {
        const json::value& v = body.at("description");
        if (v.is_null())
            c.description.reset();
        else if (v.is_string())
            c.description = std::string(v.get_string());
        else {
            sendCampaignMessage(ex.res, 400, "Description must be text.");
            return false;
        }
    }
    if (whole || has("message_template")) {
        const auto id = bodyInt(body, "message_template");
        const auto t = id ? templateSummaryOf(data, c.business, *id) : std::nullopt;
        // Needs the type handled above, so a body that changes type and template together is
        // checked against the new type.
        const std::string wanted = c.type == "BULK_WHATSAPP" ? "WHATSAPP" : "EMAIL";
        if (!t || t->type != wanted) {
            sendCampaignMessage(ex.res, 400, "Message template not found.");
            return false;
        }
        c.templateId = *id;
    }
    // The list's members, scheduled once the campaign's start is read.
    std::optional<std::vector<int>> members;
    if (whole || has("list_id")) {
        const auto id = bodyInt(body, "list_id");
        const SavedList* found = nullptr;
        // Without a CRM table or a usable id nothing is found, and the answer is the same 400 as
        // for another business's list.
        if (const CrmData* crm = data.findTable<CrmData>(); crm && id)
            for (const SavedList& l : crm->lists)
                if (l.id == *id && l.business == c.business && l.sourceModel == "contact")
                    found = &l;
        if (!found) {
            sendCampaignMessage(ex.res, 400, "Contact list not found.");
            return false;
        }
        c.listId = found->id;
        c.listName = found->name;
        // Set even when the list has no members, so that choosing an empty list still clears the
        // former recipients.
        members.emplace();
        for (const ListMember& m : found->members)
            members->push_back(m.objectId);
    }
    if (whole || has("time_zone")) {
        // Tested before the lookup below, which would throw on a missing key or a value that is
        // not an object.
        if (!validZone(body.if_contains("time_zone"))) {
            sendCampaignMessage(ex.res, 400, "Invalid time zone.");
            return false;
        }
        c.timeZone = body.at("time_zone").get_object();
    }
    // The UTC copies carry the instant; the zoned texts must name the same one.
    for (const auto& [gmtKey, zonedKey, field] : { std::tuple("start_datetime_gmt", "start_datetime", &c.start),
             std::tuple("end_datetime_gmt", "end_datetime", &c.end) }) {
        // In a partial update a date left out altogether stays as it is, but sending one key of a
        // pair makes the other required. The value stored is the one from the _gmt key.
        if (!whole && !has(gmtKey) && !has(zonedKey))
            continue;
        const auto gmt = bodyTime(body, gmtKey);
        const json::value* zoned = body.if_contains(zonedKey);
        if (!gmt || !zoned || !zoned->is_string()) {
            sendCampaignMessage(ex.res, 400, std::string(gmtKey) + " and " + zonedKey + " are required.");
            return false;
        }
        *field = *gmt;
    }
    // Runs after both dates are taken over, so a new start sent alone is compared with the stored
    // end. Equal times are refused.
    if (c.start && c.end && *c.end <= *c.start) {
        sendCampaignMessage(ex.res, 400, "End date must be after the start date.");
        return false;
    }
    if (whole || has("time_span_type")) {
        const json::value* v = body.if_contains("time_span_type");
        const std::string unit = v && v->is_string() ? std::string(v->get_string()) : std::string();
        if (unit != "SECONDS" && unit != "MINUTES" && unit != "HOURS") {
            sendCampaignMessage(ex.res, 400, "Time span type must be SECONDS, MINUTES or HOURS.");
            return false;
        }
        c.spanType = unit;
    }
    for (const auto& [key, field] :
        { std::pair("time_span_start_range", &c.spanStart), std::pair("time_span_end_range", &c.spanEnd) }) {
        if (!whole && !has(key))
            continue;
        const auto n = bodyInt(body, key);
        if (!n || *n < 1) {
            sendCampaignMessage(ex.res, 400, std::string(key) + " must be a positive whole number.");
            return false;
        }
        *field = *n;
    }
    // Also compares merged values. Start and end may be equal: 3 to 3 gives a constant gap of 3
    // units.
    if (c.spanStart && c.spanEnd && *c.spanEnd < *c.spanStart) {
        sendCampaignMessage(ex.res, 400, "The time span must not end before it starts.");
        return false;
    }
    // Kept for last because scheduling reads the start, end and time span set above, and because
    // no recipient ids are used up by a body that is refused. A new list starts all recipients
    // afresh; a changed span or start only moves the unsent ones; a change of name or end leaves
    // the schedule alone.
    if (members)
        fillRecipients(data.table<CampaignTable>(), data, c, *members, nowMicros());
    else if (has("time_span_type") || has("time_span_start_range") || has("time_span_end_range")
        || has("start_datetime"))
        spaceRecipients(c, nowMicros());
    return true;
}

template <class F> void withOwnCampaign(Exchange& ex, F&& f)
{
    // Runs `f` inside the store's write, so `c` is the stored row itself and must not be kept
    // after `f` returns. `f` sends its own answer, errors included; only a campaign that is absent
    // or of another business gets the 404 here, the same for both.
    const auto id = ex.intParam("id");
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        for (StoredCampaign& c : data.table<CampaignTable>().rows)
            if (id && c.id == *id && ownCampaign(ex, c)) {
                f(data, c);
                return true;
            }
        return false;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

void createCampaign(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    ex.ctx.store.write([&](StoreData& data) {
        StoredCampaign c;
        // Set before the body is applied, because the template and list lookups depend on it.
        c.business = ex.me().business;
        c.status = "PENDING";
        if (!applyCampaignBody(ex, data, *body, c, true))
            return false;
        CampaignTable& table = data.table<CampaignTable>();
        // The id is taken only once the body is accepted, so a refused request leaves no hole in
        // the numbering.
        c.id = table.nextId++;
        c.createdOn = c.updatedAt = nowMicros();
        // Zero, not empty: the campaign exists but has not run, and latest_execution is therefore
        // null.
        c.executions = 0;
        table.rows.push_back(c);
        sendJson(ex.res, 201, campaignJson(data, c, true));
        return true;
    });
}

void changeCampaign(Exchange& ex, bool whole)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    withOwnCampaign(ex, [&](StoreData& data, StoredCampaign& c) {
        // All changes go to a copy that replaces the row only when the whole body is accepted; a
        // 400 halfway leaves the stored campaign untouched.
        StoredCampaign changed = c;
        if (!applyCampaignBody(ex, data, *body, changed, whole))
            return;
        changed.updatedAt = nowMicros();
        c = std::move(changed);
        sendJson(ex.res, 200, campaignJson(data, c, true));
    });
}

void deleteCampaign(Exchange& ex)
{
    const auto id = ex.intParam("id");
    enum class Outcome { NotFound, Running, Deleted };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        auto& rows = data.table<CampaignTable>().rows;
        auto it = std::find_if(
            rows.begin(), rows.end(), [&](const StoredCampaign& c) { return id && c.id == *id && ownCampaign(ex, c); });
        if (it == rows.end())
            return Outcome::NotFound;
        // Through normalStatus, so both spellings of the running status are caught. A paused
        // campaign can be deleted.
        if (normalStatus(it->status) == "in_progress")
            return Outcome::Running;
        rows.erase(it);
        return Outcome::Deleted;
    });
    if (outcome == Outcome::NotFound)
        sendDetail(ex.res, 404, "Not found.");
    else if (outcome == Outcome::Running)
        sendCampaignMessage(ex.res, 400, "A running campaign cannot be deleted.");
    else
        sendNoContent(ex.res);
}

json::object recipientJson(const StoredCampaign& c, const StoredRecipient& r, std::size_t position)
{
    json::object o;
    o["id"] = r.id;
    o["campaign"] = c.id;
    // Built from campaign and run number: campaign 3 after its 3rd run gives 3 * 100 + 3 = 303.
    // recipientsSummary uses the same formula for latest_execution, so the two must change
    // together. No run yet gives null.
    o["campaign_execution"] = c.executions && *c.executions ? json::value(c.id * 100 + *c.executions) : nullptr;
    o["content_type"] = 12;
    o["object_id"] = r.contactId;
    o["model_name"] = "Contact";
    o["model_id"] = r.contactId;
    o["contact_id"] = r.contactId;
    o["recipient_name"] = r.name;
    // An empty address is null here, while recipient_details keeps it as an empty text.
    o["recipient_email"] = r.email.empty() ? json::value(nullptr) : json::value(r.email);
    o["recipient_phone"] = r.phone.empty() ? json::value(nullptr) : json::value(r.phone);
    o["recipient_details"] = json::object { { "model_type", "Contact" }, { "model_id", r.contactId },
        { "name", r.name }, { "email", r.email }, { "mobile_phone", r.phone }, { "corporate_phone", nullptr } };
    o["source_object_display"] = r.name;
    o["message_status"] = r.status;
    o["scheduled_time"] = isoTime(r.scheduled);
    o["sent_at"] = campaignOptTime(r.sentAt);
    o["delivered_at"] = r.status == "DELIVERED" ? campaignOptTime(r.sentAt) : json::value(nullptr);
    o["error_message"] = r.status == "FAILED" ? json::value("Recipient address rejected") : json::value(nullptr);
    o["retry_count"] = r.status == "FAILED" ? 2 : 0;
    // `position` is the index in the full recipient list, not on the page, and is shown from 1.
    // Messages already sent count too: an unsent one at index 5 shows 6.
    o["position_in_queue"] = r.status == "PENDING" || r.status == "SCHEDULED" ? json::value(position + 1) : nullptr;
    o["is_removed"] = false;
    // Recipients have no times of their own for this, so the campaign's are shown.
    o["created_on"] = isoTime(c.createdOn);
    o["updated_at"] = isoTime(c.updatedAt);
    return o;
}

// The keys must be the statuses in lower case, as that is how they are found. No code here gives a
// recipient the status SENDING or REMOVED, so those two stay 0.
json::object recipientCounts(const StoredCampaign& c)
{
    json::object s { { "total", int(c.recipients.size()) }, { "pending", 0 }, { "scheduled", 0 }, { "sending", 0 },
        { "sent", 0 }, { "delivered", 0 }, { "failed", 0 }, { "removed", 0 } };
    for (const StoredRecipient& r : c.recipients)
        if (json::value* v = s.if_contains(lower(r.status)))
            *v = v->as_int64() + 1;
    return s;
}

void listRecipients(Exchange& ex)
{
    withOwnCampaign(ex, [&](StoreData&, StoredCampaign& c) {
        const auto w = pageWindow(ex, c.recipients.size());
        if (!w)
            return;
        json::array rows;
        // Takes `size` as the number of rows really on this page, so that the last index stays
        // inside the list.
        for (std::size_t i = w->offset; i < w->offset + w->size; ++i)
            rows.push_back(recipientJson(c, c.recipients[i], i));
        json::object o = pageEnvelope(ex, *w, c.recipients.size(), std::move(rows));
        // Counted over all recipients, so the stats are the same on every page.
        const json::object counts = recipientCounts(c);
        o["stats"] = counts;
        o["model_breakdown"]
            = json::array { json::object { { "model_name", "Contact" }, { "count", counts.at("total") } } };
        sendJson(ex.res, 200, o);
    });
}

void recipientsSummary(Exchange& ex)
{
    withOwnCampaign(ex, [&](StoreData&, StoredCampaign& c) {
        const json::object counts = recipientCounts(c);
        json::object o;
        o["campaign_id"] = c.id;
        o["campaign_name"] = c.name;
        o["campaign_status"] = c.status;
        o["source_model"] = "Contact";
        // Chosen key by key: sent and removed are counted but not part of this answer.
        o["recipient_stats"] = json::object { { "total", counts.at("total") }, { "pending", counts.at("pending") },
            { "scheduled", counts.at("scheduled") }, { "sending", counts.at("sending") },
            { "delivered", counts.at("delivered") }, { "failed", counts.at("failed") } };
        o["model_breakdown"]
            = json::array { json::object { { "model_name", "Contact" }, { "total", counts.at("total") },
                { "delivered", counts.at("delivered") }, { "failed", counts.at("failed") } } };
        if (c.executions && *c.executions) {
            const double total = double(c.recipients.size());
            // Failed messages count as done, since they will not be waited for. With 10
            // recipients, 4 delivered and 1 failed, progress is 5 * 100 / 10 = 50; without
            // recipients it is 0 instead of a division by zero.
            const double done = double(counts.at("delivered").as_int64() + counts.at("failed").as_int64());
            o["latest_execution"] = json::object { { "id", c.id * 100 + *c.executions },
                { "status", normalStatus(c.status) == "completed" ? "COMPLETED" : "RUNNING" },
                { "started_at", campaignOptTime(c.lastExecuted) },
                { "progress", total > 0 ? done * 100 / total : 0.0 } };
        } else {
            o["latest_execution"] = nullptr;
        }
        sendJson(ex.res, 200, o);
    });
}

// Each route asks for a bearer, and the handlers count on that: they read the caller's business
// from `ex.me()` without a test of their own.
void installCampaignRoutes(Router& router, Context&)
{
    router.get("/campaigns/", Access::Bearer, listCampaigns);
    router.post("/campaigns/", Access::Bearer, createCampaign);
    router.get("/campaigns/{id:int}/", Access::Bearer, [](Exchange& ex) {
        withOwnCampaign(
            ex, [&](StoreData& data, StoredCampaign& c) { sendJson(ex.res, 200, campaignJson(data, c, true)); });
    });
    router.put("/campaigns/{id:int}/", Access::Bearer, [](Exchange& ex) { changeCampaign(ex, true); });
    router.patch("/campaigns/{id:int}/", Access::Bearer, [](Exchange& ex) { changeCampaign(ex, false); });
    router.del("/campaigns/{id:int}/", Access::Bearer, deleteCampaign);
    router.get("/campaigns/{id:int}/recipients/", Access::Bearer, listRecipients);
    router.get("/campaigns/{id:int}/recipients_summary/", Access::Bearer, recipientsSummary);
}

} // namespace

// The only function outside the unnamed namespace; the seed, the routes and the table type are
// handed to the server through this value.
Feature campaignFeature()
{
    return { "campaigns", &seedCampaigns, &installCampaignRoutes, keptTable<CampaignTable>() };
}

} // namespace devserver
