// The automated LinkedIn leads of the agents (/ai-sdr/leads/: the list with
// its query keys, PATCH of the pause flag, DELETE) and the AI service's
// calls on one lead: the worker status with its queue, the skip of the next
// task, the chat history and a sent message; the statistics of the
// dashboard (/ai-sdr/dashboard/stats/), computed from the same leads.
//
// Every call is scoped to the bearer's agents: a lead of another user's
// agent is not found. The seed gives user 1 about 120 leads over its seven
// agents with every stage and source form the server writes, text and
// fractional scores, missing names, posted and pending comments and one lead
// whose `latest_post` is a number (the oldest, of the unnamed agent).

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/kept_table.h"
#include "routes/linkedin_arrivals.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

// One queued step of the worker. `etaMicros` is an absolute time, not a delay, and liTaskJson
// turns it into remaining seconds when it answers.
struct WorkerTask {
    std::string id;
    std::string name;
    std::string label;
    std::int64_t etaMicros = 0;
    // Sent as text, as one worker version does.
    bool secondsAsText = false;
};

// One chat message in the form it is answered in: `textKey` is the JSON key that `text` is sent
// under, and `isMe` is a free JSON value because some messages carry the text "true" instead of a
// boolean.
struct LeadMessage {
    std::string id;
    std::string text;
    std::string textKey = "text";
    json::value isMe;
    std::int64_t atMicros = 0; // 0: sent without a time
};

// One lead as the table keeps it. What a client sees as the lead's fields lives in `record`; the
// members beside it steer the simulated worker, plan job and chat and reach a client through other
// calls, apart from the queue's first time, which liLeadJson writes as `follow_up_at`.
struct LinkedinLeadRow {
    int id = 0;
    int agent = 0;
    json::object record; // everything but "id" and "agent"
    // A plan the AI is still writing: it lands when the agent's lead list
    // has been read `regenerateReads` more times (the job runs meanwhile).
    std::optional<json::array> regeneratedPlan;
    // Counts down in listLeads and matters while `regeneratedPlan` holds a value; regeneratePlan
    // sets both together.
    int regenerateReads = 0;
    // Ordered by time, the next task in front. liQueueAt and liFollowUpFromQueue look at the front
    // alone to tell when the worker acts, so a task added out of order would give a wrong next
    // time.
    std::vector<WorkerTask> queue;
    std::vector<LeadMessage> chat;
    bool protectedLead = false; // a delete is refused (403)
};

// A lead's `follow_up_at` says when the worker acts next: its first queued
// task, else `idleSince` (a past time, or none when 0).
void liFollowUpFromQueue(LinkedinLeadRow& l, std::int64_t idleSince)
{
    // Writes the stored time as it is, even when it has passed; liLeadJson replaces it in the
    // answer with the shifted time from liQueueAt as long as something is queued.
    if (!l.queue.empty())
        l.record["follow_up_at"] = isoTime(l.queue.front().etaMicros);
    else
        l.record["follow_up_at"] = idleSince ? json::value(isoTime(idleSince)) : json::value(nullptr);
}

// All leads of all users in one list. Ownership is not stored on the row but worked out from the
// lead's agent by liOwnsAgent.
struct LinkedinLeadTable {
    std::vector<LinkedinLeadRow> leads;
    // One counter for the whole table, so the ids of sent messages differ across leads too.
    int nextMessage = 1;
};

// Boost.Describe sees just the members listed here. A field added to one of these structs has to
// be added to its list as well, or code that walks the described members passes over it.
BOOST_DESCRIBE_STRUCT(WorkerTask, (), (id, name, label, etaMicros, secondsAsText))
BOOST_DESCRIBE_STRUCT(LeadMessage, (), (id, text, textKey, isMe, atMicros))
BOOST_DESCRIBE_STRUCT(
    LinkedinLeadRow, (), (id, agent, record, regeneratedPlan, regenerateReads, queue, chat, protectedLead))
BOOST_DESCRIBE_STRUCT(LinkedinLeadTable, (), (leads, nextMessage))

constexpr std::int64_t kLiMinute = 60LL * 1000000;
// Times are in microseconds: an hour is 3,600,000,000, more than 32 bits hold, which is why the
// minute above starts from an LL literal and the type is 64 bits wide.
constexpr std::int64_t kLiHour = 60 * kLiMinute;
constexpr std::int64_t kLiDay = 24 * kLiHour;

// Decides whether a user may see an agent's leads by looking for an agent with both this id and
// this owner. Without a CrmData table nobody owns anything and the answer is false.
bool liOwnsAgent(const StoreData& data, int agent, int userId)
{
    if (const CrmData* crm = data.findTable<CrmData>())
        for (const LinkedinAgent& a : crm->agents)
            if (a.id == agent && a.userId == userId)
                return true;
    return false;
}

// The arriving leads whose time has come join the list (a lead already in
// it stays as it is). True when any came in.
bool takeInArrivals(StoreData& data, std::int64_t now)
{
    // The table may not exist yet, so it is looked up through findTable first; with nothing on its
    // way the call ends before it scans the leads.
    if (const ArrivingLeads* none = data.findTable<ArrivingLeads>(); !none || none->leads.empty())
        return false;
    ArrivingLeads* arriving = &data.table<ArrivingLeads>();
    LinkedinLeadTable& t = data.table<LinkedinLeadTable>();
    // New ids go above the highest one in the list; an empty list starts at 1.
    int next = 1;
    for (const LinkedinLeadRow& l : t.leads)
        next = std::max(next, l.id + 1);
    // Leads not yet due are collected here in their old order and become the new arriving list at
    // the end, so nothing is erased from the list while it is being walked.
    std::vector<ArrivingLead> waiting;
    for (ArrivingLead& a : arriving->leads) {
        if (a.dueMicros > now) {
            waiting.push_back(std::move(a));
            continue;
        }
        // Copied out as text before the record is moved into the row below. A missing or non-text
        // link becomes empty and then takes no part in the comparison.
        const std::string url
            = a.record.contains("person_linkedin_url") && a.record.at("person_linkedin_url").is_string()
            ? std::string(a.record.at("person_linkedin_url").get_string())
            : std::string();
        // A lead is known when the same agent already holds its id (if it has one) or its profile
        // link. The same person under another agent counts as a new lead. Rows added earlier in
        // this loop are compared too, so two due arrivals with one link give one lead.
        const bool known = std::any_of(t.leads.begin(), t.leads.end(), [&](const LinkedinLeadRow& l) {
            const json::value* u = l.record.if_contains("person_linkedin_url");
            return l.agent == a.agent
                && ((a.id && l.id == a.id) || (u && u->is_string() && !url.empty() && u->get_string() == url));
        });
        // A known arrival is dropped: it joins neither the list nor the waiting ones.
        if (known)
            continue;
        LinkedinLeadRow row;
        // A requested id is kept if it lies at or above the next free one, else the lead takes the
        // next free one. With 1304 as the highest id, a requested 1400 stays and the following
        // lead gets 1401, while a requested 1200 becomes 1305.
        row.id = a.id && a.id >= next ? a.id : next;
        next = std::max(next, row.id + 1);
        row.agent = a.agent;
        row.record = std::move(a.record);
        // An arrival has no queue, and 0 means no idle time either, so its `follow_up_at` becomes
        // null.
        liFollowUpFromQueue(row, 0);
        t.leads.push_back(std::move(row));
    }
    // Compared before the waiting leads replace the list. An arrival dropped as known shortens the
    // list as well, so this is true whenever the arriving list has changed.
    const bool came = waiting.size() != arriving->leads.size();
    arriving->leads = std::move(waiting);
    return came;
}

// The worker's queue of a lead as it stands at `now`: a next task whose time
// came while the lead was outside the action window waits, with the tasks
// behind it, for the window of the next day. The order stays (a comment
// never goes ahead of its invite) and no task is due in the past. The list's
// `follow_up_at` and the worker status both read the lead's schedule here,
// so they name the same next task at the same time, whichever is read first.
std::vector<WorkerTask> liQueueAt(const LinkedinLeadRow& l, std::int64_t now)
{
    // Works on a copy: the stored times stay as they are and the shift is worked out afresh for
    // each reader.
    std::vector<WorkerTask> queue = l.queue;
    if (!queue.empty() && queue.front().etaMicros <= now) {
        // Whole days passed plus one, which always lands after `now`. A task of Monday 10:00 read
        // on Wednesday 09:00 is 47 hours late: 47 / 24 gives 1, plus 1 makes 2 days, so it moves
        // to Wednesday 10:00. A task due exactly now moves by one day.
        const std::int64_t days = (now - queue.front().etaMicros) / kLiDay + 1;
        // Every task moves by the same amount, which keeps the gaps between them and their order.
        for (WorkerTask& t : queue)
            t.etaMicros += days * kLiDay;
    }
    return queue;
}

// Builds the lead as the client gets it: the id and agent, then the stored record, then the
// follow-up time.
json::object liLeadJson(const LinkedinLeadRow& l)
{
    json::object o;
    o["id"] = l.id;
    o["agent"] = l.agent;
    for (const auto& m : l.record)
        o[m.key()] = m.value();
    // Comes after the copy of the record, because it overwrites the stored `follow_up_at`. An idle
    // lead keeps the stored value, a past time or null.
    if (const std::vector<WorkerTask> queue = liQueueAt(l, nowMicros()); !queue.empty())
        o["follow_up_at"] = isoTime(queue.front().etaMicros);
    return o;
}

// Reads a field as text for filters and counts. A whole number is written out; a missing key,
// null, boolean, fraction or nested value gives empty text, so callers can treat all of those as
// "no value".
std::string liText(const json::object& o, std::string_view key)
{
    const json::value* v = o.if_contains(key);
    if (!v)
        return {};
    if (v->is_string())
        return std::string(v->get_string());
    if (v->is_int64())
        return std::to_string(v->get_int64());
    return {};
}

// A score as the server compares it: an integer, a whole text, a fraction's
// whole part.
std::optional<long long> liScoreOf(const json::object& o)
{
    const json::value* v = o.if_contains("hot_lead_score");
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // The cast cuts towards zero: 96.5 compares as 96.
    if (v->is_double())
        return (long long)v->get_double();
    if (v->is_string()) {
        // strtoll reads the leading number and ignores the rest, so "72" gives 72 and "45.9" gives
        // 45. If `end` has not moved there was no number at all, and the lead counts as not scored
        // instead of scoring 0.
        char* end = nullptr;
        const std::string s(v->get_string());
        const long long n = std::strtoll(s.c_str(), &end, 10);
        if (end != s.c_str())
            return n;
    }
    return std::nullopt;
}

// Spellings differ on purpose of the data: "cta sent" and "cta_sent" are two values, and the exact
// `sdr_status` filter of listLeads keeps them apart. seededLead walks the list with n % 28.
const std::array<const char*, 28> kLiLeadStatuses { "captured", "enriched", "warmed", "invite_sent", "invited",
    "connected", "chitchat_active", "chitchat active", "chitchat archived", "messaged", "messaged_1", " Replied ",
    "nurturing", "cta sent", "cta_sent", "meeting booked", "meeting_booked", "dormant", "disqualified", "deferred",
    "deferred_daily_cap", "paused", "queued", "ghosted", "linkedin_rate_limited", "opening_dm_failed", "invite_failed",
    "active" };
// "build_search" stands in the list twice and so comes up twice in every seven leads.
const std::array<const char*, 7> kLiLeadSources { "build_search", "build_via_url", "post_search", "invite_via_url",
    "grow_page", "manual_inbound", "build_search" };
const std::array<const char*, 20> kLiFirstNames { "Amelia", "Jonas", "Priyanka", "Tomás", "Sofia", "Kwame", "Lena",
    "Mateo", "Aiko", "Oliver", "Fatima", "Henrik", "Chloé", "Ravi", "Nadia", "Samuel", "Ingrid", "Diego", "Yara",
    "Marcus" };
const std::array<const char*, 12> kLiLastNames { "Schmidt", "Okoye", "Bergström", "Costa", "Nakamura", "Walsh",
    "Haddad", "Novak", "Rossi", "Lindqvist", "Moreau", "Adeyemi" };
const std::array<const char*, 10> kLiCompanies { "Nordhaven Logistics", "Brightline Hotels", "Castor & Vale Interiors",
    "Meridian Freight", "Oakridge Offices", "Blue Harbour Resorts", "Keel Supply Co.", "Atlas Fit-Out, Ltd.",
    "Pinecrest Hospitality", "Stonebridge Wholesale" };
const std::array<const char*, 8> kLiTitles { "Procurement Manager", "Head of Operations", "Purchasing Director",
    "Facilities Lead", "COO", "Interior Project Manager", "Supply Chain Analyst", "Hotel General Manager " };
const std::array<const char*, 8> kLiLocations { "Hamburg, Germany", "Lisbon, Portugal", "Rotterdam, Netherlands",
    "Manchester, UK", "Austin, Texas", "", "Copenhagen, Denmark", "Dubai, UAE" };
// Agent 2 is left out because it gets its leads separately at the end of the seed. The list is as
// long as kLiLeadSources, so n % 7 picks both at once: the leads seededLead makes for agent 3
// start out as "build_via_url".
const std::array<int, 7> kLiLeadAgents { 1, 3, 4, 5, 6, 7, 8 };

// Zero stands for "no time" and is sent as null.
json::value liIsoOrNull(std::int64_t micros)
{
    return micros ? json::value(isoTime(micros)) : json::value(nullptr);
}

// The person of a lead the CRM holds as a contact: that contact's name and
// firm.
struct LiPerson {
    // Goes out as the lead's `crm_record_id`, which is what dashboardStats counts as synced.
    int contactId = 0;
    std::string first, last, company;
};

// Builds lead number `n` from remainders of `n`, so apart from the clock and the CRM person the
// same number gives the same lead. Each edge case hangs on its own remainder; changing a divisor
// or the length of one of the lists above moves the cases to other leads.
LinkedinLeadRow seededLead(int n, std::int64_t now, const std::optional<LiPerson>& person = std::nullopt)
{
    LinkedinLeadRow l;
    // Ids follow from the number: n = 0 is lead 1001. Rows that need another id are given it
    // afterwards by the seed.
    l.id = 1001 + n;
    l.agent = kLiLeadAgents[std::size_t(n % int(kLiLeadAgents.size()))];
    json::object& o = l.record;
    const std::string first = person ? person->first : kLiFirstNames[std::size_t(n % 20)];
    // The last name changes every third lead while the first name changes with each, so n = 0 and
    // n = 20 share a first name but take the last names 0 and 6.
    const std::string last = person ? person->last : kLiLastNames[std::size_t((n / 3) % 12)];
    // Ends in the lead's id, which keeps the links of two people of the same name apart.
    // takeInArrivals relies on the link to recognise a person.
    const std::string slug = first + "-" + last + "-" + std::to_string(l.id);
    o["source_job"] = n % 4 == 0 ? json::value(nullptr) : json::value(200 + n % 9);
    o["source_type"] = kLiLeadSources[std::size_t(n % int(kLiLeadSources.size()))];
    // Some leads have an empty link instead of a missing one; the raw profile below still carries
    // the full address.
    o["person_linkedin_url"]
        = n % 17 == 3 ? json::value("") : json::value("https://www.linkedin.com/in/" + lower(slug));
    // A name is left out just for made-up people. n = 5 has none, while n = 51 also meets the
    // remainder but has its name kept if the CRM supplies a contact for it.
    o["full_name"] = n % 23 == 5 && !person ? json::value(nullptr) : json::value(first + " " + last);
    o["title"] = kLiTitles[std::size_t(n % 8)];
    const std::string company = person ? person->company : kLiCompanies[std::size_t(n % 10)];
    o["company"] = n % 19 == 7 && !person ? json::value(nullptr) : json::value(company);
    o["location"] = kLiLocations[std::size_t(n % 8)];
    o["timezone"] = "Europe/Berlin";
    // The post's text, link and social id hang on this one flag, so a lead has all three or none.
    const bool hasPost = n % 3 != 0;
    o["latest_post"] = hasPost ? json::value("Sharing our lessons from refitting 40 hotel rooms in six weeks.")
                               : json::value(nullptr);
    o["latest_post_url"]
        = hasPost ? json::value("https://www.linkedin.com/feed/update/urn:li:activity:" + slug) : json::value(nullptr);
    o["latest_post_social_id"]
        = hasPost ? json::value("urn:li:activity:" + std::to_string(7000 + n)) : json::value(nullptr);
    o["latest_comment"] = hasPost && n % 2 == 0
        ? json::value("Great write-up, " + first + " — six weeks is impressive for a refit of that size.")
        : json::value(nullptr);
    // The same fact is sent as a boolean for some leads and as the text "True" for others.
    o["latest_comment_posted"] = n % 4 == 0 ? json::value(true) : n % 8 == 2 ? json::value("True") : json::value(false);
    o["latest_comment_posted_at"] = n % 4 == 0 ? liIsoOrNull(now - n * kLiHour) : json::value(nullptr);
    // The profile as the outside provider would send it. It repeats name, headline and company and
    // stays filled in where the lead's own fields are null.
    json::object raw;
    raw["id"] = "ACoAA" + std::to_string(90000 + n);
    raw["name"] = first + " " + last;
    raw["headline"] = n % 5 == 1 ? json::value(nullptr)
                                 : json::value(std::string(kLiTitles[std::size_t(n % 8)]) + " at " + company);
    raw["public_profile_url"] = "https://www.linkedin.com/in/" + lower(slug);
    raw["profile_picture_url"]
        = n % 6 == 0 ? json::value("https://media.invalid/people/" + slug + ".jpg") : json::value(nullptr);
    raw["network_distance"] = n % 3 == 0 ? "DISTANCE_1" : "DISTANCE_2";
    raw["verified"] = n % 2 == 0;
    // Every fourth count is written as text, the others as a number.
    raw["followers_count"] = n % 4 == 0 ? json::value(std::to_string(100 + n * 7)) : json::value(100 + n * 7);
    raw["skills"] = json::array { json::object { { "name", "Procurement" }, { "endorsement_count", n % 12 } } };
    raw["experience"] = json::array {};
    raw["education"] = json::array {};
    raw["company"] = json::object { { "name", company }, { "website", "https://example.com" },
        { "logo_url",
            n % 7 == 0 ? json::value("https://media.invalid/logos/" + std::to_string(n % 10) + ".png")
                       : json::value(nullptr) },
        { "employee_count", 50 + n } };
    // For the leads left out here the key is absent altogether, not null.
    if (n % 29 != 11)
        o["raw_unipile_data"] = std::move(raw);
    // Scores in every form the server has sent: integers, whole texts, fractions.
    const int score = (n * 37) % 100;
    o["lead_score"] = n % 11 == 4 ? json::value(nullptr) : json::value(40 + n % 60);
    o["icp_score"] = n % 13 == 6 ? json::value(std::to_string(30 + n % 70)) : json::value(30 + n % 70);
    // The order of the tests settles overlaps: n = 39 meets both the first and the third condition
    // and gets null. n = 8 gets a fraction: 8 * 37 % 100 is 96, sent as 96.5.
    if (n % 10 == 9)
        o["hot_lead_score"] = nullptr;
    else if (n % 10 == 4)
        o["hot_lead_score"] = std::to_string(score);
    else if (n % 31 == 8)
        o["hot_lead_score"] = double(score) + 0.5;
    else
        o["hot_lead_score"] = score;
    // Above 60 is where dashboardStats begins its list of hot leads too (61 and up).
    o["hot_lead_reason"]
        = score > 60 ? json::value("Commented on a competitor's post this week.") : json::value(nullptr);
    o["hot_lead_signal"] = score > 60 ? json::value("engagement") : json::value(nullptr);
    o["sdr_status"] = kLiLeadStatuses[std::size_t(n % int(kLiLeadStatuses.size()))];
    // Last action: within a day, a week, a month, long ago, or never.
    const std::int64_t lastAction = n % 5 == 0 ? 0
        : n % 5 == 1                           ? now - (2 + n % 20) * kLiHour
        : n % 5 == 2                           ? now - (2 + n % 5) * kLiDay
        : n % 5 == 3                           ? now - (10 + n % 18) * kLiDay
                                               : now - (40 + n) * kLiDay;
    // Every fifth lead has a last action of 0, sent as null; the `connected_at` filter of
    // listLeads drops such leads.
    o["sdr_last_action_at"] = liIsoOrNull(lastAction);
    o["pipeline_mode"] = "auto";
    // The two remainders cannot meet: n % 27 == 5 implies n % 9 == 5. Whatever form the seed
    // wrote, a PATCH replaces it with a real boolean.
    o["agent_paused"] = n % 9 == 2 ? json::value(true) : n % 27 == 5 ? json::value("TRUE") : json::value(false);
    o["like_status"] = n % 2 ? "liked" : "none";
    o["comment_posted_at"] = nullptr;
    o["liked_post_at"] = nullptr;
    const bool invited = n % 4 != 0;
    // Independent of the invite: n = 4 is connected though no invite was sent. That is why the
    // choice of the first task below tests `connected` before `invited`.
    const bool connected = n % 3 == 1;
    o["invite_sent_at"] = invited ? liIsoOrNull(now - (3 + n % 20) * kLiDay) : json::value(nullptr);
    o["connected_at"] = connected ? liIsoOrNull(now - (1 + n % 40) * kLiDay) : json::value(nullptr);
    o["messaged_at"] = connected && n % 2 ? liIsoOrNull(now - (n % 10) * kLiDay - kLiHour) : json::value(nullptr);
    // n % 6 == 1 means an odd number that is also connected, so a lead with a reply has a
    // `messaged_at` as well.
    o["last_reply_at"]
        = connected && n % 6 == 1 ? liIsoOrNull(now - (n % 7) * kLiDay - 2 * kLiHour) : json::value(nullptr);
    // One post link of the app's own scheme, never a web page.
    if (n == 7)
        o["latest_post_url"] = "linkedin://feed/update/urn:li:activity:" + slug;
    o["message_phase"] = n % 4;
    o["crm_record_id"] = person ? json::value(person->contactId) : json::value(nullptr);
    // Leads lie nine hours apart, the lowest number being the newest. With n = 18 at 163 hours and
    // n = 19 at 172, the seven-day window of the dashboard (168 hours) ends between them.
    o["created_at"] = isoTime(now - (n * 9 + 1) * kLiHour);
    o["updated_at"] = isoTime(now - n * kLiHour);
    o["conversation_status"] = connected ? json::value("open") : json::value(nullptr);
    // Holds a number and a boolean among the texts, so a client meets plan steps that are not
    // text. Leads in conversation get a proper plan later in the seed.
    o["lead_plan"] = json::array { "Like the latest post", "Comment on the post", 1, true };

    // The worker's queue: a next task with more behind it, an idle lead, a
    // far task (more than an hour), seconds written as text; one lead due
    // tomorrow morning (09:30 UTC).
    const int kind = n % 4;
    // A quarter of the leads stay idle. Number 13 would be one of them (13 % 4 is 1) and is let in
    // for its task of the next morning.
    if (kind != 1 || n == 13) {
        // A delay from now, not a time. For n = 13 it is the start of the next UTC day plus 9:30
        // less `now`: at 15:00 that makes 18.5 hours. The near tasks take 90 seconds plus the
        // lead's number, such as 93 for n = 3.
        const std::int64_t first = n == 13 ? now - now % kLiDay + kLiDay + 9 * kLiHour + 30 * kLiMinute - now
            : kind == 2                    ? 2 * kLiHour
                                           : (90 + n % 600) * 1000000LL;
        // The next step of the lead's invite comes first: the invite while
        // none was sent, the first message once connected.
        const auto [task, label] = connected ? std::pair { "sdr.send_message", "Send the first message" }
            : invited                        ? std::pair { "sdr.check_invite", "Check whether the invite was accepted" }
                                             : std::pair { "sdr.send_invite", "Send connection invite" };
        // The last value sets `secondsAsText` for the leads with n % 4 == 3. The two tasks behind
        // it keep the default and send a number.
        l.queue.push_back({ "task-" + std::to_string(l.id) + "-1", task, label, now + first, kind == 3 });
        // Twenty minutes and then three hours after the first task, which keeps the queue in order
        // of time.
        l.queue.push_back({ "task-" + std::to_string(l.id) + "-2", "sdr.comment_post", "Comment on the latest post",
            now + first + 20 * kLiMinute });
        l.queue.push_back({ "task-" + std::to_string(l.id) + "-3", "sdr.send_followup", "Send a follow-up message",
            now + first + 3 * kLiHour });
    }
    // The follow-up is the worker's next task: an idle lead's last one is past.
    liFollowUpFromQueue(l, now - (n % 9 + 1) * kLiHour);
    // The conversation, in the key forms the AI service has used.
    if (connected) {
        // The four messages differ in the key of their text (text, message, content) and in the
        // form of `is_me` (boolean or text).
        l.chat.push_back({ "m" + std::to_string(l.id) + "a", "Hi " + first + ", thanks for connecting!", "text", true,
            now - 3 * kLiDay });
        l.chat.push_back({ "m" + std::to_string(l.id) + "b", "Happy to connect. What do you supply?", "message", false,
            now - 3 * kLiDay + 2 * kLiHour });
        l.chat.push_back({ "m" + std::to_string(l.id) + "c", "Certified hardwood furniture for hotels.", "content",
            "true", now - 2 * kLiDay });
        // Has no time, so chatHistory leaves `created_at` out of it.
        l.chat.push_back({ "m" + std::to_string(l.id) + "d", "Send me the catalogue, please.", "text", false, 0 });
    }
    return l;
}

// Fills the table from scratch. The contacts and the CRM table are read for the people of some
// leads, so they have to be seeded before; where a contact or its firm is not found, the lead gets
// a made-up person instead.
void seedLinkedinLeads(StoreData& data, const SeedFiles&)
{
    LinkedinLeadTable& t = data.table<LinkedinLeadTable>();
    // Empties the table and resets its counter, so seeding again does not add a second set of the
    // same ids.
    t = {};
    const std::int64_t now = nowMicros();
    // Every eighth lead is in the CRM: the contact made of the same person at
    // the same firm, each a different one of the hand-written contacts of the
    // agents' owner's business.
    const StoreData& seeded = data;
    const auto personOf = [&seeded](int n) -> std::optional<LiPerson> {
        if (n % 8 != 3)
            return std::nullopt;
        // n = 3 takes contact 1, n = 11 contact 2, and so on to n = 115 with contact 15. Below 118
        // the remainder by 28 never wraps, so no contact is used twice.
        const auto it = seeded.contacts.find(1 + (n / 8) % 28);
        if (it == seeded.contacts.end())
            return std::nullopt;
        const Contact& c = it->second;
        const CrmData* crm = seeded.findTable<CrmData>();
        const Company* firm = crm && c.companyId ? crm->company(*c.companyId) : nullptr;
        // A contact without a known firm is not used, since the lead has to show the firm's name.
        if (!firm)
            return std::nullopt;
        return LiPerson { it->first, c.get("name").value_or(""), c.get("last_name").value_or(""), firm->name };
    };
    for (int n = 0; n < 118; ++n)
        t.leads.push_back(seededLead(n, now, personOf(n)));
    // The delete the server refuses.
    t.leads[6].protectedLead = true;
    // The inbound leads the list never shows, and a manual-mode lead.
    for (int n = 118; n < 121; ++n) {
        // Numbers 118 to 120 get the ids 1119 to 1121. No person is passed, so they are not linked
        // to the CRM.
        LinkedinLeadRow l = seededLead(n, now);
        l.record["source_type"] = "inbound";
        t.leads.push_back(std::move(l));
    }
    // Changes the mode alone; a list that asks for `pipeline_mode=auto` leaves this lead out.
    LinkedinLeadRow manual = seededLead(121, now);
    manual.record["pipeline_mode"] = "manual";
    t.leads.push_back(std::move(manual));
    // The leads in conversation carry the plans the AI wrote: 3 to 7 steps.
    static const std::array<const char*, 7> kPlanSteps { "Thank them for connecting and mention their latest post.",
        "Ask how they source hardwood furniture today.", "Share the six-week delivery case study.",
        "Offer a 15-minute call with the booking link.", "Follow up with the catalogue if there is no reply.",
        "Check in after the trade fair.", "Hand over to sales with a summary." };
    // Covers the leads added so far. The rows added below set their own plans or keep the mixed
    // one of seededLead, so the position of this loop matters.
    for (LinkedinLeadRow& l : t.leads) {
        const std::string status = liText(l.record, "sdr_status");
        if (status != "connected" && status != "chitchat_active" && status != "replied")
            continue;
        json::array plan;
        // The remainder is at most 4, so at most the 7 steps that kPlanSteps has are read. Lead
        // 1006 gets 1006 % 5 + 3 = 4 of them.
        for (int i = 0; i < 3 + l.id % 5; ++i)
            plan.push_back(json::string(kPlanSteps[std::size_t(i)]));
        l.record["lead_plan"] = std::move(plan);
    }
    // Leads in conversation on the first agent: plans of 3 to 7 steps, one
    // without a plan yet, one whose phase is past its plan's end.
    static const std::array<const char*, 3> kTalking { "replied", "connected", "chitchat_active" };
    for (int n = 0; n < 5; ++n) {
        // Numbers from 200 on are used nowhere else in the seed, so the profile links are new
        // ones. The id and agent are replaced after the build; the links, task ids and message ids
        // still carry the first id, 1201 and up.
        LinkedinLeadRow l = seededLead(200 + n, now);
        l.id = 1300 + n;
        l.agent = 1;
        l.record["sdr_status"] = kTalking[std::size_t(n % 3)];
        // The first row has phase 7 with a plan of 3 steps, which makes it the one past its plan's
        // end.
        l.record["message_phase"] = n == 0 ? 7 : n;
        json::array plan;
        // The test on n stands in the loop condition, so row 1 gets an empty plan; the others get
        // 3, 5, 6 and 7 steps, the last one using up kPlanSteps.
        for (int i = 0; n != 1 && i < 3 + n; ++i)
            plan.push_back(json::string(kPlanSteps[std::size_t(i)]));
        l.record["lead_plan"] = std::move(plan);
        t.leads.push_back(std::move(l));
    }
    // The one lead of a broken record, the oldest: its post is a number.
    LinkedinLeadRow broken = seededLead(122, now);
    broken.agent = 5;
    broken.record["latest_post"] = 12345;
    // The other seeded leads are at most about 76 days old, so this one comes first when the list
    // is ordered by `created_at`.
    broken.record["created_at"] = isoTime(now - 400 * kLiDay);
    t.leads.push_back(std::move(broken));
    // Another user's leads, on agent 2.
    for (int n = 123; n < 126; ++n) {
        // Same make as the others, then handed to agent 2; these rows show whether the calls keep
        // to the bearer's agents.
        LinkedinLeadRow l = seededLead(n, now);
        l.agent = 2;
        t.leads.push_back(std::move(l));
    }
}

// The `agent` query key: none when absent; false, with the 400 sent, when
// it is no id.
bool liAgentParam(Exchange& ex, std::optional<int>& agent)
{
    if (!ex.req.has_param("agent"))
        return true;
    // The caller sees either a usable id or a false return with the answer already sent, so it can
    // return at once without sending anything.
    agent = textId(ex.req.get_param_value("agent"));
    if (!agent)
        sendJson(ex.res, 400, json::object { { "agent", json::array { "A valid integer is required." } } });
    return agent.has_value();
}

// Compares both sides in lower case. An empty needle is found in every text, so listLeads tests
// for an empty search itself.
bool liContainsFolded(const std::string& haystack, const std::string& needle)
{
    return lower(haystack).find(lower(needle)) != std::string::npos;
}

// Reads and checks the query keys first, so a refused request changes nothing. Then one write lets
// arrivals and finished plans in, and a read after it filters, sorts and copies the rows; in this
// order the answer already holds what the write brought in.
void listLeads(Exchange& ex)
{
    const auto param = [&](const char* key) { return ex.req.get_param_value(key); };
    std::optional<int> agent;
    if (!liAgentParam(ex, agent))
        return;
    std::optional<long long> scoreFloor;
    std::optional<long long> scoreExact;
    if (ex.req.has_param("hot_lead_score")) {
        const std::string s = param("hot_lead_score");
        // "+61" asks for 61 and more, "61" for exactly 61.
        const bool plus = !s.empty() && s[0] == '+';
        const std::string digits = plus ? s.substr(1) : s;
        // Refuses an empty value, a lone plus, a minus sign and a fraction, so the conversion
        // below gets digits and nothing else.
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            sendJson(ex.res, 400, json::object { { "hot_lead_score", json::array { "Enter a number or +number." } } });
            return;
        }
        (plus ? scoreFloor : scoreExact) = std::stoll(digits);
    }
    std::optional<std::int64_t> connectedSince; // of the last action, see below
    if (ex.req.has_param("connected_at")) {
        connectedSince = parseIsoTime(param("connected_at"));
        if (!connectedSince) {
            sendJson(ex.res, 400, json::object { { "connected_at", json::array { "Enter a valid date/time." } } });
            return;
        }
    }
    const std::string search = param("search");
    const std::string status = lower(param("status"));
    // sdr_status=a,b,c: any of the exact statuses.
    std::vector<std::string> sdrStatuses;
    if (ex.req.has_param("sdr_status")) {
        const std::string all = param("sdr_status");
        std::size_t start = 0;
        // After a trailing comma `start` equals the length, where substr still works and gives
        // empty text. Empty parts are skipped: "a,,b," asks for a and b, and a value of commas
        // alone sets no filter.
        while (start <= all.size()) {
            const std::size_t comma = all.find(',', start);
            const std::string one = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!one.empty())
                sdrStatuses.push_back(one);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    // A key that is absent gives empty text here, and the loop below skips a filter whose text is
    // empty.
    const std::string source = param("source_type");
    const std::string mode = param("pipeline_mode");
    const std::string exclude = param("exclude_source_type");
    // Any other value of `ordering`, or none, gives the newest leads first.
    const bool oldestFirst = param("ordering") == "created_at";
    const int me = ex.me().id;
    // The AI's plan jobs move on with every read of the agent's leads, and
    // the leads the pipeline has finished with come in.
    bool arrived = false;
    ex.ctx.store.write([&](StoreData& data) {
        arrived = takeInArrivals(data, nowMicros());
        // The countdown stands last in the condition, so a read counts for a plan only if the lead
        // is the bearer's and the requested agent matches. Listing agent 3 does not bring the
        // plans of agent 1 any nearer.
        for (LinkedinLeadRow& l : data.table<LinkedinLeadTable>().leads)
            if (l.regeneratedPlan && liOwnsAgent(data, l.agent, me) && (!agent || l.agent == *agent)
                && --l.regenerateReads <= 0) {
                l.record["lead_plan"] = std::move(*l.regeneratedPlan);
                // A moved-from optional still holds a value. Without the reset the next read would
                // count down again and overwrite the plan with what the move left behind.
                l.regeneratedPlan.reset();
            }
        return 0;
    });
    if (arrived)
        ex.ctx.store.markChanged();
    // The rows are copied as JSON inside the read, so nothing refers to the table once it has
    // ended.
    std::vector<json::object> found = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<std::pair<std::string, json::object>> rows;
        if (const LinkedinLeadTable* t = data.findTable<LinkedinLeadTable>()) {
            for (const LinkedinLeadRow& l : t->leads) {
                // The ownership test comes before all filters. Asking for another user's agent
                // gives an empty list here, not an error.
                if (!liOwnsAgent(data, l.agent, me) || (agent && l.agent != *agent))
                    continue;
                const json::object& o = l.record;
                if (!mode.empty() && liText(o, "pipeline_mode") != mode)
                    continue;
                if (!exclude.empty() && liText(o, "source_type") == exclude)
                    continue;
                if (!source.empty() && liText(o, "source_type") != source)
                    continue;
                // `status` ignores case, while the `sdr_status` list below has to match exactly.
                if (!status.empty() && lower(liText(o, "sdr_status")) != status)
                    continue;
                if (!sdrStatuses.empty()
                    && std::find(sdrStatuses.begin(), sdrStatuses.end(), liText(o, "sdr_status")) == sdrStatuses.end())
                    continue;
                // One match in the name, the company or the title is enough. A null field reads as
                // empty text and does not match.
                if (!search.empty() && !liContainsFolded(liText(o, "full_name"), search)
                    && !liContainsFolded(liText(o, "company"), search) && !liContainsFolded(liText(o, "title"), search))
                    continue;
                // A lead without a score fails both score filters, the floor as well as the exact
                // one. A score of 96.5 passes "+96" and also "96".
                const std::optional<long long> score = liScoreOf(o);
                if (scoreFloor && (!score || *score < *scoreFloor))
                    continue;
                if (scoreExact && (!score || *score != *scoreExact))
                    continue;
                // The list's "last contacted" window arrives under this key;
                // it bounds the lead's last action, the time the list shows.
                if (connectedSince) {
                    // A lead whose last action is missing or cannot be read as a time is dropped
                    // once this filter is set.
                    const auto at = parseIsoTime(liText(o, "sdr_last_action_at"));
                    if (!at || *at < *connectedSince)
                        continue;
                }
                rows.emplace_back(liText(o, "created_at"), liLeadJson(l));
            }
        }
        // The times are compared as ISO texts, whose order is the order of time as long as they
        // share one format. Leads of the same time stay in table order, so pages do not shuffle
        // them.
        std::stable_sort(rows.begin(), rows.end(),
            [&](const auto& a, const auto& b) { return oldestFirst ? a.first < b.first : a.first > b.first; });
        std::vector<json::object> out;
        for (auto& r : rows)
            out.push_back(std::move(r.second));
        return out;
    });
    // The rows are already in their final form, so the row function hands them back unchanged.
    pagedOf(ex, found, [](const json::object& o) { return o; });
}

// Runs `fn` on the bearer's own lead `id`; false when there is none.
template <class Fn> bool onOwnLead(Exchange& ex, Fn fn)
{
    const auto id = ex.intParam("id");
    // Runs as a write even for callers that just read, since `fn` gets the row open for change.
    // `fn` runs inside the write, so callers copy out what they need and send their answer
    // afterwards.
    return ex.ctx.store.write([&](StoreData& data) {
        LinkedinLeadTable& t = data.table<LinkedinLeadTable>();
        for (LinkedinLeadRow& l : t.leads)
            if (id && l.id == *id && liOwnsAgent(data, l.agent, ex.me().id)) {
                fn(l, t);
                return true;
            }
        // A lead of another user ends here just like an id that does not exist, so callers answer
        // both with the same 404.
        return false;
    });
}

// The lead is looked up before a body is read.
bool ownLeadFound(Exchange& ex)
{
    // The callback does nothing; the lookup itself is the result. Callers use it so that an
    // unknown lead gets its 404 even when the body is bad too.
    return onOwnLead(ex, [](LinkedinLeadRow&, LinkedinLeadTable&) {});
}

// Takes `agent_paused` and ignores the other keys of the body. The body is checked before the lead
// is looked up, so a bad value gives 400 even for an unknown id.
void patchLead(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* paused = body->if_contains("agent_paused");
    if (paused && !paused->is_bool()) {
        sendJson(ex.res, 400, json::object { { "agent_paused", json::array { "Must be a valid boolean." } } });
        return;
    }
    json::object answer;
    const bool found = onOwnLead(ex, [&](LinkedinLeadRow& l, LinkedinLeadTable&) {
        // A body without the flag is accepted too: it leaves the flag alone but still moves
        // `updated_at`.
        if (paused)
            l.record["agent_paused"] = paused->get_bool();
        l.record["updated_at"] = isoTime(nowMicros());
        // Built inside the callback, because the row may not be used after the write has ended.
        answer = liLeadJson(l);
    });
    if (!found) {
        sendDetail(ex.res, 404, "No LinkedinLead matches the given query.");
        return;
    }
    sendJson(ex.res, 200, answer);
}

void deleteLead(Exchange& ex)
{
    const auto id = ex.intParam("id");
    // The write returns which of three answers applies, and the answer is sent after it.
    enum class Outcome { Deleted, Refused, Missing };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        LinkedinLeadTable& t = data.table<LinkedinLeadTable>();
        for (auto it = t.leads.begin(); it != t.leads.end(); ++it) {
            if (!id || it->id != *id || !liOwnsAgent(data, it->agent, ex.me().id))
                continue;
            // Tested after ownership: another user gets 404 for a protected lead and does not
            // learn from a 403 that it exists.
            if (it->protectedLead)
                return Outcome::Refused;
            // Erasing invalidates the iterator, so the loop has to be left at once.
            t.leads.erase(it);
            return Outcome::Deleted;
        }
        return Outcome::Missing;
    });
    switch (outcome) {
    case Outcome::Deleted:
        sendNoContent(ex.res);
        return;
    case Outcome::Refused:
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return;
    case Outcome::Missing:
        sendDetail(ex.res, 404, "No LinkedinLead matches the given query.");
        return;
    }
}

// Queues the invite or the comment on the bearer's own lead: 202. A lead
// already connected has nothing to be invited to (400).
void scheduleOnLead(Exchange& ex, bool invite)
{
    bool connected = false;
    const bool found = onOwnLead(ex, [&](LinkedinLeadRow& l, LinkedinLeadTable&) {
        connected = !liText(l.record, "connected_at").empty();
        // A refused invite leaves the lead untouched, its `updated_at` included.
        if (!(invite && connected))
            l.record["updated_at"] = isoTime(nowMicros());
    });
    // Comes before the test on `connected`, which is filled in just when the lead was found.
    if (!found) {
        sendDetail(ex.res, 404, "No LinkedinLead matches the given query.");
        return;
    }
    if (invite && connected) {
        sendDetail(ex.res, 400, "This lead is already connected.");
        return;
    }
    sendJson(ex.res, 202, json::object { { "status", "scheduled" } });
}

json::object liTaskJson(const WorkerTask& task, std::int64_t now)
{
    // Cut to whole seconds and held at zero, so a task whose time has passed does not show a
    // negative wait.
    const std::int64_t seconds = std::max<std::int64_t>(0, (task.etaMicros - now) / 1000000);
    json::object o;
    o["task_id"] = task.id;
    o["task_name"] = task.name;
    o["label"] = task.label;
    o["eta_utc"] = isoTime(task.etaMicros);
    o["dispatched_at"] = isoTime(now - 5 * kLiMinute);
    // The same number goes out twice: here as text for some tasks, and as a plain number under
    // `countdown_sec`. Ten seconds after the seed the first task of lead 1004, set 93 seconds
    // ahead, gives "83" and 83.
    o["seconds_remaining"] = task.secondsAsText ? json::value(std::to_string(seconds)) : json::value(seconds);
    o["celery_state"] = "PENDING";
    o["countdown_sec"] = seconds;
    return o;
}

void workerStatus(Exchange& ex)
{
    json::object answer;
    const bool found = onOwnLead(ex, [&](LinkedinLeadRow& l, LinkedinLeadTable&) {
        // One reading of the clock serves the shift of the queue, `checked_at` and the remaining
        // seconds, so they agree with each other.
        const std::int64_t now = nowMicros();
        const std::vector<WorkerTask> queue = liQueueAt(l, now);
        answer["lead_id"] = std::to_string(l.id);
        answer["checked_at"] = isoTime(now);
        json::array pending;
        for (const WorkerTask& t : queue)
            pending.push_back(liTaskJson(t, now));
        // liQueueAt keeps the number of tasks, so an empty result means the lead has no queue at
        // all, not that its tasks are overdue.
        if (queue.empty()) {
            answer["ui_state"] = "idle";
            answer["status_message"] = "Nothing is queued for this lead.";
            answer["next_task"] = nullptr;
        } else {
            answer["ui_state"] = "scheduled";
            answer["status_message"] = "Waiting for the next action window.";
            // The same task as the first of `all_pending`, built from the same queue and the same
            // `now`.
            answer["next_task"] = liTaskJson(queue.front(), now);
        }
        answer["all_pending"] = std::move(pending);
    });
    if (!found) {
        sendJson(ex.res, 404, json::object { { "detail", "Lead not found." } });
        return;
    }
    sendJson(ex.res, 200, answer);
}

void skipNext(Exchange& ex)
{
    bool skipped = false;
    const bool found = onOwnLead(ex, [&](LinkedinLeadRow& l, LinkedinLeadTable&) {
        // Nothing to skip is no error: the answer is still 200 with `success` true, and `skipped`
        // false tells the difference.
        if (!l.queue.empty()) {
            l.queue.erase(l.queue.begin());
            skipped = true;
            // Has to follow the erase, as it reads the new front task. With the last task gone, 0
            // makes the follow-up time null.
            liFollowUpFromQueue(l, 0);
        }
    });
    if (!found) {
        sendJson(ex.res, 404, json::object { { "detail", "Lead not found." } });
        return;
    }
    sendJson(ex.res, 200, json::object { { "success", true }, { "skipped", skipped } });
}

void chatHistory(Exchange& ex)
{
    std::size_t limit = 20;
    if (ex.req.has_param("limit")) {
        const auto n = textId(ex.req.get_param_value("limit"));
        if (!n) {
            sendJson(ex.res, 400, json::object { { "detail", "limit must be a positive integer." } });
            return;
        }
        limit = std::size_t(*n);
    }
    json::array messages;
    const bool found = onOwnLead(ex, [&](LinkedinLeadRow& l, LinkedinLeadTable&) {
        // The last `limit` messages, still oldest first. Of four messages a limit of 3 starts at
        // index 1; a limit above the count starts at 0 and avoids an unsigned underflow.
        const std::size_t from = l.chat.size() > limit ? l.chat.size() - limit : 0;
        for (std::size_t i = from; i < l.chat.size(); ++i) {
            const LeadMessage& m = l.chat[i];
            json::object o;
            o["id"] = m.id;
            // The key itself varies from message to message, so a client has to look for the text
            // under several names.
            o[m.textKey] = m.text;
            o["is_me"] = m.isMe;
            if (m.atMicros)
                o["created_at"] = isoTime(m.atMicros);
            o["status"] = "delivered";
            messages.push_back(std::move(o));
        }
    });
    if (!found) {
        sendJson(ex.res, 404, json::object { { "detail", "Lead not found." } });
        return;
    }
    sendJson(ex.res, 200, json::object { { "lead_id", ex.intParam("id").value_or(0) }, { "messages", messages } });
}

// Looks the lead up, then checks the body, then looks it up again to append. The order decides
// which error an unknown lead with a bad body gets: the 404.
void sendChat(Exchange& ex)
{
    if (!ownLeadFound(ex))
        return sendJson(ex.res, 404, json::object { { "detail", "Lead not found." } });
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* t = body->if_contains("text");
    // A missing key, another type and an empty text get the same 400.
    if (!t || !t->is_string() || t->get_string().empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "text is required." } });
        return;
    }
    std::string id;
    // The lead is found a second time because the first lookup kept no hold on it; it could have
    // been deleted in between, hence the second 404 below.
    const bool found = onOwnLead(ex, [&](LinkedinLeadRow& l, LinkedinLeadTable& table) {
        // Gives "sent-1", "sent-2" and so on. Seeded messages have ids such as "m1002a", so the
        // two kinds cannot meet.
        id = "sent-" + std::to_string(table.nextMessage++);
        l.chat.push_back({ id, std::string(t->get_string()), "text", true, nowMicros() });
    });
    if (!found) {
        sendJson(ex.res, 404, json::object { { "detail", "Lead not found." } });
        return;
    }
    sendJson(ex.res, 200, json::object { { "success", true }, { "message_id", id } });
}

// A date of the stats query: yyyy-MM-dd.
bool liIsDate(const std::string& s)
{
    // Checks the shape, not the calendar: 2025-02-31 passes. That is enough for dashboardStats,
    // which compares days as text.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != 4 && i != 7 && (s[i] < '0' || s[i] > '9'))
            return false;
    return true;
}

// Tells whether a moment is set at all; the text is not parsed. Null, a missing key and other
// types count as not set.
bool liHasTime(const json::object& o, std::string_view key)
{
    const json::value* v = o.if_contains(key);
    return v && v->is_string() && !v->get_string().empty();
}

// A percentage: 1 of 4 gives 25. With no leads it gives 0 instead of dividing by zero.
double liRate(long long part, long long whole)
{
    return whole ? double(part) * 100.0 / double(whole) : 0.0;
}

// The statistics of the bearer's agents (one agent's with `agent`), over the
// leads created between `date_from` and `date_to` (UTC days, both ends
// included). Some counts and rates are written as texts or fractions, as
// the server's serializer does for annotated values.
void dashboardStats(Exchange& ex)
{
    const auto param = [&](const char* key) { return ex.req.get_param_value(key); };
    std::optional<int> agent;
    if (!liAgentParam(ex, agent))
        return;
    const std::string from = param("date_from");
    const std::string to = param("date_to");
    // A key that is present but empty is refused, while an absent key leaves that end of the range
    // open.
    if ((ex.req.has_param("date_from") && !liIsDate(from)) || (ex.req.has_param("date_to") && !liIsDate(to))) {
        sendJson(ex.res, 400, json::object { { "detail", "Dates must be written as YYYY-MM-DD." } });
        return;
    }
    // Lets due arrivals in before counting, as the list does, so a lead shows up in both whichever
    // is read first. It does not count as a read for a plan being rewritten.
    if (ex.ctx.store.write([&](StoreData& data) { return takeInArrivals(data, nowMicros()); }))
        ex.ctx.store.markChanged();
    const int me = ex.me().id;
    const std::int64_t now = nowMicros();
    const std::optional<json::object> answer
        = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
              // Another user's agent gives no value and so the 403 below, unlike the lead list,
              // which comes back empty.
              if (agent && !liOwnsAgent(data, *agent, me))
                  return std::nullopt;
              long long total = 0, commented = 0, invited = 0, connected = 0, messaged = 0, replied = 0, meetings = 0,
                        synced = 0;
              long long notScored = 0, low = 0, medium = 0, high = 0, hot = 0, scoreSum = 0, scored = 0;
              long long new7 = 0, new30 = 0, connected7 = 0, replied7 = 0, meetings7 = 0;
              // Both maps keep their keys sorted; the days are yyyy-MM-dd texts, so their order is
              // that of the calendar and the trend can walk them backwards.
              std::map<std::string, long long> sources;
              std::map<std::string, long long> days;
              std::vector<std::pair<long long, json::object>> hotLeads;
              const LinkedinLeadTable* t = data.findTable<LinkedinLeadTable>();
              // The two sides of the choice differ in kind, so the result is a temporary vector
              // that lives until the loop ends. `l` refers to that copy, and what is needed later
              // has to be copied out.
              for (const LinkedinLeadRow& l : t ? t->leads : std::vector<LinkedinLeadRow> {}) {
                  if (!liOwnsAgent(data, l.agent, me) || (agent && l.agent != *agent))
                      continue;
                  const json::object& o = l.record;
                  const std::string created = liText(o, "created_at");
                  // The first ten characters of the ISO time are the day, so the range test is a
                  // plain text comparison and takes in both ends.
                  const std::string day = created.substr(0, 10);
                  if ((!from.empty() && day < from) || (!to.empty() && day > to))
                      continue;
                  ++total;
                  const bool posted = !liText(o, "latest_comment").empty();
                  commented += posted;
                  invited += liHasTime(o, "invite_sent_at");
                  connected += liHasTime(o, "connected_at");
                  messaged += liHasTime(o, "messaged_at");
                  replied += liHasTime(o, "last_reply_at");
                  const std::string status = lower(liText(o, "sdr_status"));
                  // A search for the word catches "meeting booked" and "meeting_booked" alike.
                  const bool meeting = status.find("meeting") != std::string::npos;
                  meetings += meeting;
                  synced += o.if_contains("crm_record_id") && !o.at("crm_record_id").is_null();
                  const std::optional<long long> score = liScoreOf(o);
                  // A lead without a score is counted apart and stays out of the average. The
                  // others fall into bands: up to 30 low, 31 to 60 medium, 61 to 85 high, 86 and
                  // more hot.
                  if (!score)
                      ++notScored;
                  else {
                      // Adds the score after liScoreOf has cut it: 96.5 adds 96.
                      scoreSum += *score;
                      ++scored;
                      (*score >= 86 ? hot : *score >= 61 ? high : *score >= 31 ? medium : low) += 1;
                      // The list takes in both the high and the hot band.
                      if (*score >= 61)
                          hotLeads.emplace_back(*score, liLeadJson(l));
                  }
                  sources[liText(o, "source_type")] += 1;
                  const auto at = parseIsoTime(created);
                  // The seven-day figures go by the day the lead was created: a connection or
                  // reply is counted if its lead is that new, whatever its own date.
                  if (at && *at >= now - 7 * kLiDay) {
                      ++new7;
                      connected7 += liHasTime(o, "connected_at");
                      replied7 += liHasTime(o, "last_reply_at");
                      meetings7 += meeting;
                  }
                  if (at && *at >= now - 30 * kLiDay)
                      ++new30;
                  if (at && *at >= now - 14 * kLiDay)
                      days[day] += 1;
              }
              json::object o;
              o["total_leads"] = total;
              // The counts come as number, text and fraction, and one entry is null, so a client
              // has to check each stage before reading it.
              o["funnel"] = json::array { json::object { { "stage", "enrolled" }, { "count", total } },
                  json::object { { "stage", "invited" }, { "count", std::to_string(invited) } },
                  json::object { { "stage", "connected" }, { "count", double(connected) } }, nullptr,
                  json::object { { "stage", "replied" }, { "count", replied } } };
              json::object c;
              c["total_leads"] = total;
              c["commented"] = commented;
              c["commented_rate"] = liRate(commented, total);
              c["invited"] = invited;
              c["invited_rate"] = liRate(invited, total);
              c["connected"] = double(connected);
              c["connected_rate"] = liRate(connected, total);
              c["messaged"] = std::to_string(messaged);
              c["messaged_rate"] = liRate(messaged, total);
              c["replied"] = replied;
              char rate[32];
              // Two decimals as text: 1 reply among 3 leads gives "33.33". The JSON value keeps
              // its own copy, so the buffer can be used again for the average below.
              std::snprintf(rate, sizeof rate, "%.2f", liRate(replied, total));
              c["replied_rate"] = rate;
              c["meeting_booked"] = meetings;
              c["meeting_booked_rate"] = liRate(meetings, total);
              c["crm_synced"] = synced;
              c["crm_synced_rate"] = liRate(synced, total);
              o["conversion"] = std::move(c);
              // Divides by the scored leads, not by all of them: scores of 96 and 45 next to an
              // unscored lead give "70.5". With none scored it is "0.0".
              std::snprintf(rate, sizeof rate, "%.1f", scored ? double(scoreSum) / double(scored) : 0.0);
              o["score_distribution"] = json::object { { "buckets",
                                                           json::object { { "not_scored", notScored }, { "low", low },
                                                               { "medium", std::to_string(medium) }, { "high", high },
                                                               { "hot", double(hot) } } },
                  { "average", rate } };
              json::object breakdown;
              // Just the sources that occur in the range are listed; one of them has its count
              // written as text.
              for (const auto& [source, n] : sources)
                  breakdown[source] = source == "build_via_url" ? json::value(std::to_string(n)) : json::value(n);
              o["source_breakdown"] = std::move(breakdown);
              o["recent_activity"]
                  = json::object { { "new_leads_7d", new7 }, { "new_leads_30d", new30 }, { "connected_7d", connected7 },
                        { "replied_7d", std::to_string(replied7) }, { "meetings_7d", meetings7 } };
              // Newest day first, and only the days that had leads.
              json::array trend;
              for (auto it = days.rbegin(); it != days.rend(); ++it)
                  trend.push_back(json::object { { "date", it->first }, { "count", it->second } });
              o["daily_leads_trend"] = std::move(trend);
              std::stable_sort(
                  hotLeads.begin(), hotLeads.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
              json::array hotRows;
              // At most the 30 highest scores; the stable sort above leaves leads of equal score
              // in table order.
              for (std::size_t i = 0; i < hotLeads.size() && i < 30; ++i)
                  hotRows.push_back(std::move(hotLeads[i].second));
              o["hot_leads"] = std::move(hotRows);
              json::array agents;
              // Lists the bearer's agents whether or not they have leads in the range; without a
              // CRM table the array stays empty.
              if (const CrmData* crm = data.findTable<CrmData>())
                  for (const LinkedinAgent& a : crm->agents)
                      if (a.userId == me && (!agent || a.id == *agent)) {
                          json::object row { { "id", a.id }, { "agent_name", a.name } };
                          for (const char* key : { "linkedin_username", "unipile_account_id", "agent_avatar_url" }) {
                              const json::value* v = a.record.if_contains(key);
                              // All three keys are present in every row; a value that is missing
                              // or not text is sent as null.
                              row[key] = v && v->is_string() ? *v : json::value(nullptr);
                          }
                          agents.push_back(std::move(row));
                      }
              o["agents"] = std::move(agents);
              return o;
          });
    if (!answer) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return;
    }
    sendJson(ex.res, 200, *answer);
}

// The AI service drafts the plan again in the background: the new plan lands
// after one more read of the agent's leads, or two for the leads of a long
// conversation (an odd id), as a slow job would.
void regeneratePlan(Exchange& ex)
{
    if (!ownLeadFound(ex))
        return sendJson(ex.res, 404, json::object { { "detail", "Lead not found." } });
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* agentId = body->if_contains("agent_id");
    // The id has to be sent although the path names the lead: it is compared with the lead's own
    // agent below.
    if (!agentId || !jsonId(*agentId)) {
        sendJson(ex.res, 400, json::object { { "agent_id", json::array { "A valid integer is required." } } });
        return;
    }
    const json::value* force = body->if_contains("force");
    if (force && !force->is_bool()) {
        sendJson(ex.res, 400, json::object { { "force", json::array { "Must be a valid boolean." } } });
        return;
    }
    // onOwnLead reports the lead as found even when the callback stops early, so the mismatch
    // needs a flag of its own.
    bool wrongAgent = false;
    const bool found = onOwnLead(ex, [&](LinkedinLeadRow& l, LinkedinLeadTable&) {
        if (l.agent != *jsonId(*agentId)) {
            wrongAgent = true;
            return;
        }
        const std::string name = liText(l.record, "full_name");
        // The lead keeps its old `lead_plan` until listLeads moves this one in. Asking again
        // before that replaces the waiting plan and starts the count anew.
        l.regeneratedPlan
            = json::array { json::string("Open with a note on " + (name.empty() ? "their" : name) + "'s recent post."),
                  "Ask which supplier they use for hotel fit-outs.", "Offer the six-week delivery guarantee.",
                  "Propose a call with the booking link." };
        // listLeads counts down before it builds its answer. With 1, as for lead 1006, the very
        // next list shows the new plan; with 2, as for lead 1007, the next list still shows the
        // old one.
        l.regenerateReads = l.id % 2 ? 2 : 1;
    });
    if (!found) {
        sendJson(ex.res, 404, json::object { { "detail", "Lead not found." } });
        return;
    }
    if (wrongAgent) {
        sendJson(ex.res, 400, json::object { { "detail", "The lead belongs to another agent." } });
        return;
    }
    sendJson(ex.res, 200, json::object { { "success", true }, { "status", "queued" } });
}

// Every route asks for a bearer, which the handlers depend on: they take the user from ex.me() and
// check the ownership of agents against it.
void installLinkedinLeadRoutes(Router& router, Context&)
{
    router.get("/ai-sdr/dashboard/stats/", Access::Bearer, dashboardStats);
    router.post("/api/sdr/leads/{id:int}/regenerate-plan", Access::Bearer, regeneratePlan);
    router.get("/ai-sdr/leads/", Access::Bearer, listLeads);
    router.patch("/ai-sdr/leads/{id:int}/", Access::Bearer, patchLead);
    router.del("/ai-sdr/leads/{id:int}/", Access::Bearer, deleteLead);
    // Invite and comment share one handler; the flag passed here is the whole difference between
    // them.
    router.post(
        "/ai-sdr/leads/{id:int}/schedule_invite/", Access::Bearer, [](Exchange& ex) { scheduleOnLead(ex, true); });
    router.post(
        "/ai-sdr/leads/{id:int}/schedule_comment/", Access::Bearer, [](Exchange& ex) { scheduleOnLead(ex, false); });
    router.get("/api/sdr/leads/{id:int}/worker-status", Access::Bearer, workerStatus);
    router.post("/api/sdr/leads/{id:int}/skip-next", Access::Bearer, skipNext);
    router.get("/api/sdr/chat/leads/{id:int}/history", Access::Bearer, chatHistory);
    router.post("/api/sdr/chat/leads/{id:int}/send", Access::Bearer, sendChat);
}

} // namespace

// Ties the seed, the routes and the lead table together under one name for the server to pick up.
// The functions themselves stay private to this unit.
Feature linkedinLeadFeature()
{
    return { "linkedin_leads", &seedLinkedinLeads, &installLinkedinLeadRoutes, keptTable<LinkedinLeadTable>() };
}

} // namespace devserver
