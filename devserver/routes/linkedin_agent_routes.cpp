// The LinkedIn agents (/ai-sdr/agents/: list, detail, PATCH, DELETE) and the
// AI service's LinkedIn calls: the sign-in address, the provider's hosted
// page with its end addresses, the registration of the account it created,
// the connection status, the disconnect and the profile sync.
//
// Agents live in CrmData::agents, the store the enrichment route reads. The
// list is a bare JSON list for user 1 and a paged envelope for everyone
// else, as the two server versions in use answer.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/kept_table.h"

#include <algorithm>
#include <array>

namespace json = boost::json;

namespace devserver {

namespace {

// A pending sign-in on the hosted page: the account the provider will
// create for this user.
struct LinkedinSession {
    // Query value that names the session on the hosted page. hostedPage and hostedComplete look a
    // session up by it alone, as those two routes take no bearer sign-in.
    std::string token;
    // The user who asked for the link. It decides who may register the account and whose status
    // call sees the session.
    int userId = 0;
    // Chosen when the link is made, before an agent exists. It becomes the new agent's
    // unipile_account_id, and registerAccount finds the session by it.
    std::string accountId;
    bool completed = false; // ended through the page's own success marker
    // Set once an agent has been made for this session. registerAccount and connectionStatus both
    // test it before adding one, so a repeated or second call makes no duplicate.
    bool registered = false;
};

// A field added to either session struct must also go into its describe list below, because
// Boost.Describe knows only the members named there.
struct LinkedinSessionTable {
    std::vector<LinkedinSession> sessions;
    // Number of the next session, counted up inside a store write so that two sessions do not
    // share one. It goes into both the token and the account id.
    int next = 1;
};

// Kept with the data: a sign-in link handed out before a restart still opens.
BOOST_DESCRIBE_STRUCT(LinkedinSession, (), (token, userId, accountId, completed, registered))
BOOST_DESCRIBE_STRUCT(LinkedinSessionTable, (), (sessions, next))

enum class AgentKind { Integer, Flag, Text, TextList, Object, ObjectList, NullableInteger, NullableObject };

// One row of the PATCH table. The array's size is written out: a row too many fails to compile,
// while a size larger than the rows would leave a null key that the string comparisons in
// patchAgent would then read. Raise the number together with the rows.
struct AgentKey {
    const char* key;
    AgentKind kind;
};

// Every key PATCH takes, with its type; the others are the server's own.
constexpr std::array<AgentKey, 57> kAgentKeys { {
    { "business_record", AgentKind::Integer },
    { "partner", AgentKind::NullableInteger },
    { "agent_name", AgentKind::Text },
    { "unipile_account_id", AgentKind::Text },
    { "linkedin_username", AgentKind::Text },
    { "linkedin_provider_id", AgentKind::Text },
    { "agent_avatar_url", AgentKind::Text },
    { "comment_tone", AgentKind::Text },
    { "icp_titles", AgentKind::TextList },
    { "icp_industries", AgentKind::TextList },
    { "monitored_pages", AgentKind::TextList },
    { "daily_invite_limit", AgentKind::Integer },
    { "daily_comment_limit", AgentKind::Integer },
    { "daily_message_limit", AgentKind::Integer },
    { "daily_lead_cap", AgentKind::Integer },
    { "comment_max_post_age_days", AgentKind::Integer },
    { "invite_withdraw_after_days", AgentKind::Integer },
    { "auto_generate_enabled", AgentKind::Flag },
    { "auto_invite_enabled", AgentKind::Flag },
    { "autopilot_search_config", AgentKind::NullableObject },
    { "auto_posting_config", AgentKind::Object },
    { "auto_comment_enabled", AgentKind::Flag },
    { "auto_reply_enabled", AgentKind::Flag },
    { "messaging_mode", AgentKind::Text },
    { "opening_mode", AgentKind::Text },
    { "opening_template_text", AgentKind::Text },
    { "send_invite_with_note", AgentKind::Flag },
    { "like_before_invite", AgentKind::Flag },
    { "handle_new_invitations", AgentKind::Flag },
    { "handle_non_lead_messages", AgentKind::Flag },
    { "auto_cleanup_stale_invites", AgentKind::Flag },
    { "sleep_time_enabled", AgentKind::Flag },
    { "sleep_start_hour", AgentKind::Integer },
    { "sleep_end_hour", AgentKind::Integer },
    { "sleep_timezone", AgentKind::Text },
    { "allowed_languages", AgentKind::TextList },
    { "is_active", AgentKind::Flag },
    { "persona_text", AgentKind::Text },
    { "custom_directions", AgentKind::Text },
    { "agent_purpose", AgentKind::Text },
    { "conversion_events", AgentKind::ObjectList },
    { "stop_after_keywords", AgentKind::TextList },
    { "inclusion_keywords", AgentKind::TextList },
    { "exclusion_keywords", AgentKind::TextList },
    { "web_links", AgentKind::ObjectList },
    { "company_name", AgentKind::Text },
    { "product_description", AgentKind::Text },
    { "meeting_link", AgentKind::Text },
    { "value_proposition", AgentKind::Text },
    { "target_audience", AgentKind::Text },
    { "company_website", AgentKind::Text },
    { "knowledge_base", AgentKind::Object },
    { "icps", AgentKind::ObjectList },
    { "stage_prompts", AgentKind::Object },
    { "daily_email_report_enabled", AgentKind::Flag },
    { "daily_email_report_recipients", AgentKind::TextList },
    { "daily_email_report_frequency", AgentKind::Text },
} };

// Returns null when the value fits the kind, otherwise the message for the client. Only the JSON
// type is tested, not the range or the content: a sleep_start_hour of 99 passes, and so does any
// text for messaging_mode. The messages are string literals, so the pointer stays valid.
const char* linkedinTypeError(AgentKind kind, const json::value& v)
{
    // Call this only after is_array has succeeded, since get_array does not check the type; the &&
    // in the list cases gives that order. An empty list passes, as all_of is true for no items.
    const auto allOf = [&](auto pred) {
        const json::array& a = v.get_array();
        return std::all_of(a.begin(), a.end(), pred);
    };
    // No number is converted: 20 fits Integer, but 20.0 is parsed as a double and "20" is a
    // string, so both are refused. Null passes only for the two Nullable kinds.
    switch (kind) {
    case AgentKind::Integer:
        return v.is_int64() || v.is_uint64() ? nullptr : "A valid integer is required.";
    case AgentKind::NullableInteger:
        return v.is_null() || v.is_int64() ? nullptr : "A valid integer is required.";
    case AgentKind::Flag:
        return v.is_bool() ? nullptr : "Must be a valid boolean.";
    case AgentKind::Text:
        return v.is_string() ? nullptr : "Not a valid string.";
    case AgentKind::TextList:
        return v.is_array() && allOf([](const json::value& i) { return i.is_string(); }) ? nullptr
                                                                                         : "Expected a list of items.";
    case AgentKind::Object:
        return v.is_object() ? nullptr : "Expected a dictionary of items.";
    case AgentKind::NullableObject:
        return v.is_null() || v.is_object() ? nullptr : "Expected a dictionary of items.";
    case AgentKind::ObjectList:
        return v.is_array() && allOf([](const json::value& i) { return i.is_object(); })
            ? nullptr
            : "Expected a list of objects.";
    }
    // Reached only for a value outside the enum, as each case above returns.
    return nullptr;
}

// Builds the client's view of an agent: the id first, then the record's keys in their stored
// order. The struct's other members, such as the owning user and the status, are not sent, so what
// a client should see must be in the record.
json::object agentJson(const LinkedinAgent& a)
{
    json::object o;
    o["id"] = a.id;
    for (const auto& m : a.record)
        o[m.key()] = m.value();
    return o;
}

// Finds an agent by id and owner together, so another user's agent looks the same as a missing one
// and the callers answer 404 for both. The pointer leads into the agents vector: use it only
// inside the store callback, and not after agents are added or erased.
LinkedinAgent* ownAgent(CrmData& crm, int id, int userId)
{
    for (LinkedinAgent& a : crm.agents)
        if (a.id == id && a.userId == userId)
            return &a;
    return nullptr;
}

std::string hostOf(const Exchange& ex)
{
    std::string host = ex.req.get_header_value("Host");
    if (host.empty())
        host = ex.req.local_addr + ':' + std::to_string(ex.req.local_port);
    return host;
}

// The full record of a new or seeded agent; `extra` overrides the defaults.
json::object agentRecord(const std::string& name, const std::string& username, json::object extra)
{
    // Read once, so that created_at and updated_at of a new record are exactly equal.
    const std::string now = isoTime(nowMicros());
    json::object o;
    o["business_record"] = 1;
    o["business_name"] = "Harbor & Pine Trading Co.";
    o["partner"] = nullptr;
    o["partner_name"] = "";
    o["agent_name"] = name;
    // The account id and the provider id follow from the username: "harbor-sales-desk" gives
    // "unp_harbor-sales-desk". Callers with a real session account, or with none, override the
    // first through extra.
    o["unipile_account_id"] = "unp_" + username;
    o["linkedin_username"] = username;
    o["linkedin_provider_id"] = "ACoAA" + username;
    o["agent_avatar_url"] = "";
    o["comment_tone"] = "professional";
    o["icp_titles"] = json::array { "Procurement Manager", "Head of Operations" };
    o["icp_industries"] = json::array { "Logistics", "Wholesale" };
    o["allowed_languages"] = json::array { "English" };
    o["monitored_pages"] = json::array {};
    o["daily_invite_limit"] = 20;
    o["daily_comment_limit"] = 10;
    o["daily_message_limit"] = 30;
    o["daily_lead_cap"] = 50;
    o["comment_max_post_age_days"] = 7;
    o["invite_withdraw_after_days"] = 14;
    o["auto_generate_enabled"] = true;
    o["auto_invite_enabled"] = true;
    o["auto_comment_enabled"] = false;
    o["auto_reply_enabled"] = true;
    o["send_invite_with_note"] = false;
    o["like_before_invite"] = true;
    o["handle_new_invitations"] = true;
    o["handle_non_lead_messages"] = false;
    o["auto_cleanup_stale_invites"] = true;
    o["sleep_time_enabled"] = true;
    o["sleep_start_hour"] = 22;
    o["sleep_end_hour"] = 7;
    o["sleep_timezone"] = "Europe/Berlin";
    o["is_active"] = true;
    o["company_name"] = "Harbor & Pine Trading Co.";
    o["product_description"] = "Imported teak and oak furniture for hotels and offices.";
    o["meeting_link"] = "https://cal.example/harborpine/intro";
    o["value_proposition"] = "Certified hardwood, delivered in six weeks.";
    o["target_audience"] = "Hotel groups and office fit-out firms";
    o["company_website"] = "https://harborpine.example";
    o["opening_mode"] = "ai";
    o["opening_template_text"] = "";
    o["messaging_mode"] = "opening_only";
    o["persona_text"] = "";
    o["custom_directions"] = "Keep messages under 300 characters.";
    o["agent_purpose"] = "lead_generation";
    o["stop_after_keywords"] = json::array { "not interested", "unsubscribe" };
    o["inclusion_keywords"] = json::array { "procurement" };
    o["exclusion_keywords"] = json::array { "recruiter" };
    o["knowledge_base"] = json::object {};
    o["icps"] = json::array {};
    o["stage_prompts"] = json::object {};
    o["created_at"] = now;
    o["updated_at"] = now;
    o["autopilot_search_config"] = nullptr;
    o["auto_posting_config"] = json::object {};
    o["conversion_events"]
        = json::array { json::object { { "name", "meeting_booked" }, { "label", "Meeting booked" } } };
    o["web_links"] = json::array { json::object { { "url", "https://harborpine.example/catalogue" } } };
    o["lead_counts"] = json::object { { "queued", 14 }, { "enriched", 9 }, { "warmed", 6 }, { "invited", 11 },
        { "connected", 5 }, { "replied", 2 } };
    o["daily_email_report_enabled"] = false;
    o["daily_email_report_recipients"] = json::array {};
    o["daily_email_report_frequency"] = "daily";
    o["daily_email_report_last_sent_at"] = "";
    // Overrides replace a whole value and are not merged into it: passing an empty lead_counts
    // drops all six default counts. Keys without a default are added at the end. This has to run
    // after the defaults, or they would win.
    for (const auto& m : extra)
        o[m.key()] = m.value();
    return o;
}

// Starts again from no sessions and no agents, then adds the fixed set. The push order is the
// order in which the list route returns the agents, and other data may refer to the ids, so keep
// both steady.
void seedLinkedinAgents(StoreData& data, const SeedFiles&)
{
    data.table<LinkedinSessionTable>() = {};
    CrmData& crm = data.table<CrmData>();
    crm.agents.clear();
    // Fills the struct's name, address and status from the record, so the two cannot disagree at
    // the start. as_string and as_bool throw on a missing key or a wrong type, so the record has
    // to come from agentRecord, with those keys overridden only by values of the same type.
    const auto add = [&](int id, int user, json::object record) {
        const std::string name(record["agent_name"].as_string());
        const std::string username(record["linkedin_username"].as_string());
        // The record is moved in the last place of the braces. Braced values are evaluated from
        // left to right, so is_active is read before the move; putting the record earlier would
        // leave nothing to read it from.
        crm.agents.push_back({ id, user, name, "https://www.linkedin.com/in/" + username,
            record["is_active"].as_bool() ? "active" : "paused", std::move(record) });
    };
    // The brain's knowledge base: sections in their order, as the onboarding wrote them.
    const json::object knowledge {
        { "sections",
            json::object {
                { "overview",
                    json::object { { "title", "Company Overview" },
                        { "body_md",
                            "Harbor & Pine imports certified teak and oak furniture for hotels and offices." } } },
                { "customers",
                    json::object { { "title", "Customers" },
                        { "body_md", "- Boutique hotel groups\n- Office fit-out firms\n- Serviced apartments" } } },
                { "competitors", json::object { { "title", "Competitors" }, { "body_md", "" } } },
                { "pricing", json::object { { "body_md", "Quotes per project; volume discounts from 200 pieces." } } },
            } },
        { "section_order", json::array { "overview", "customers", "pricing", "missing", "competitors" } },
        { "company_name", "Harbor & Pine Trading Co." },
        { "company_domain", "harborpine.example" },
    };
    // The fullest agent, with odd values among the good ones: the knowledge order names a section
    // "missing" that is not in the map, "pricing" has no title, "competitors" has an empty body,
    // one web link has a number as its label and the template holds an unknown variable. Its lead
    // cap is 250 in place of the default 50.
    add(1, 1,
        agentRecord("Priya's LinkedIn", "priya-raman-hpt",
            { { "knowledge_base", knowledge }, { "opening_mode", "template" },
                // Embedded ICPs: the first carries the id of user ICP 1, the other one no user ICP has.
                { "icps",
                    json::array {
                        json::object { { "id", "1" }, { "name", "Boutique hotel groups" },
                            { "description", "Hotel groups refurbishing often." },
                            { "headcount_range", json::array { 50, 200 } },
                            { "revenue_range_usd_m", json::array { 10, 50 } }, { "additional_requirements", "" },
                            { "buying_committee",
                                json::array { json::object { { "role", "Head of Procurement" },
                                    { "tags", json::array { "procurement" } }, { "description", "Buys furniture." },
                                    { "value_proposition", "On-time openings." } } } } },
                        json::object { { "id", "icp-legacy" }, { "name", "Legacy hotels" } } } },
                { "opening_template_text", "Hi {{first_name}}, I saw {{company}} is growing. {{unknown_var}}" },
                { "web_links",
                    json::array {
                        json::object { { "url", "https://harborpine.example/catalogue" }, { "label", "Catalogue" } },
                        json::object { { "url", "https://harborpine.example/2024" }, { "label", 2024 } } } },
                { "daily_lead_cap", 250 }, { "sleep_start_hour", 0 }, { "sleep_end_hour", 6 },
                { "messaging_mode", "full_chitchat" },
                { "monitored_pages", json::array { "https://www.linkedin.com/company/harbor-pine" } },
                { "daily_email_report_enabled", true },
                { "daily_email_report_recipients", json::array { "priya.raman@harborpine.example" } },
                // A saved people search whose keywords are the search page it ran.
                { "autopilot_search_config",
                    json::object { { "source_type", "build_search" },
                        { "keywords",
                            "https://www.linkedin.com/search/results/people/?keywords=hotel%20procurement%2050%25" },
                        { "job_title", "Procurement Manager" }, { "location", "Hamburg" }, { "company", nullptr },
                        { "network_distance", "2nd" }, { "max_results", 25 }, { "auto_pipeline", true } } } }));
    // A paused agent: is_active is false, so add stores the status "paused". The invite limit is
    // zero, the comment tone has spaces around it, and auto_pipeline is the text "false" and not a
    // boolean. PATCH would let such a search config through too, as it looks no deeper than the
    // outer object.
    add(3, 1,
        agentRecord("Harbor Sales Desk", "harbor-sales-desk",
            { { "is_active", false }, { "daily_invite_limit", 0 }, { "messaging_mode", "no_messages" },
                { "comment_tone", " casual " },
                // A post search with a degree the form does not offer and no limit.
                { "autopilot_search_config",
                    json::object { { "source_type", "build_via_post_search" }, { "keywords", "hotel furniture" },
                        { "network_distance", "4th" }, { "max_results", 0 }, { "auto_pipeline", "false" } } } }));
    // Not connected yet, and named at length, as some are.
    add(4, 1,
        agentRecord("New LinkedIn outreach for office fit-out firms in Hamburg and Berlin", "pending-account",
            { { "unipile_account_id", "" }, { "is_active", false }, { "lead_counts", json::object {} } }));
    // Empty agent name and company name, while the username is still set, so the profile address
    // remains complete.
    add(5, 1, agentRecord("", "unnamed-agent", { { "company_name", "" } }));
    add(6, 1,
        agentRecord("Marta Kowalczyk", "marta-kowalczyk-hpt",
            { { "agent_avatar_url", "https://media.invalid/avatars/missing.png" },
                { "autopilot_search_config",
                    json::object {
                        { "source_type", "build_via_url" }, { "max_results", "15" }, { "auto_pipeline", false } } },
                // Sections without an order list: shown in the map's own order.
                { "knowledge_base",
                    json::object {
                        { "sections",
                            json::object {
                                { "team",
                                    json::object { { "title", "Team" }, { "body_md", "Six people in Hamburg." } } },
                                { "history",
                                    json::object { { "title", "History" }, { "body_md", "Founded 2009." } } } } },
                        { "section_order", json::array {} } } } }));
    // Lead counts in mixed forms: numeric text, a whole number held as a double and a fraction.
    // lead_counts is not in the PATCH table, so a client cannot change these.
    add(7, 1,
        agentRecord("Daniel Okafor", "daniel-okafor-hpt",
            { { "lead_counts",
                json::object { { "queued", "12" }, { "invited", 3.0 }, { "connected", "4" }, { "replied", 1.5 } } } }));
    // An agent with a partner, where the default record has null and an empty partner name. It is
    // paused as well.
    add(8, 1,
        agentRecord("Luis Fernandez", "luis-fernandez-bfp",
            { { "partner", 7 }, { "partner_name", "Luis Fernandez" }, { "is_active", false } }));
    // The one seeded agent that does not belong to user 1. It is missing from that user's list,
    // and asking for id 2 as user 1 gives 404; user 5 gets it in the paged envelope.
    add(2, 5,
        agentRecord("Meridian Outreach", "hannah-lindqvist-msi",
            { { "business_record", 2 }, { "business_name", "Meridian Solar Installations" },
                { "company_name", "Meridian Solar Installations" },
                { "icp_titles", json::array { "Facility Manager" } },
                { "company_website", "https://meridiansolar.example" } }));
    data.table<LinkedinSessionTable>() = {};
}

void listAgents(Exchange& ex)
{
    // The rows are copied out under the store's read access and sent afterwards, so no reference
    // into the agents outlives the callback. If the table does not exist, the result is an empty
    // list and not an error.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const LinkedinAgent& a : crm->agents)
                if (a.userId == ex.me().id)
                    out.push_back(agentJson(a));
        return out;
    });
    if (ex.me().id == 1) {
        sendJson(ex.res, 200, rows);
        return;
    }
    json::object o;
    // Everything is on one page: count equals the length of results, and next and previous stay
    // null. A user without agents gets a count of 0 and an empty list.
    o["count"] = rows.size();
    o["next"] = nullptr;
    o["previous"] = nullptr;
    o["results"] = rows;
    sendJson(ex.res, 200, o);
}

void agentDetail(Exchange& ex)
{
    const auto id = ex.intParam("id");
    // Nothing is changed here; write is used because ownAgent needs a table it may modify. An id
    // that could not be read takes the same path as an unknown one and ends in 404.
    const auto found = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        LinkedinAgent* a = id ? ownAgent(data.table<CrmData>(), *id, ex.me().id) : nullptr;
        return a ? std::optional(agentJson(*a)) : std::nullopt;
    });
    if (!found) {
        sendDetail(ex.res, 404, "No LinkedinAgent matches the given query.");
        return;
    }
    sendJson(ex.res, 200, *found);
}

// Checks the whole body before it touches the agent, so one bad value means that no key is stored.
// With a good daily_lead_cap and a text for is_active, the answer is 400 naming is_active, and the
// cap stays as it was.
void patchAgent(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    json::object errors;
    // Errors are gathered for all keys instead of stopping at the first, each as a list with one
    // message under its key.
    for (const auto& m : *body) {
        const auto it
            = std::find_if(kAgentKeys.begin(), kAgentKeys.end(), [&](const AgentKey& k) { return m.key() == k.key; });
        if (it == kAgentKeys.end())
            continue; // read-only and unknown keys are ignored, as the main API does
        if (const char* error = linkedinTypeError(it->kind, m.value()))
            errors[m.key()] = json::array { error };
    }
    // Three results come out of this callback: no value means no such agent, an empty object means
    // the agent exists but the body was bad, and a full object is the updated agent. The first is
    // tested first below, so a bad body for a foreign or missing agent gives 404 and not 400.
    const auto done = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        LinkedinAgent* a = id ? ownAgent(data.table<CrmData>(), *id, ex.me().id) : nullptr;
        if (!a || !errors.empty())
            return a ? std::optional(json::object()) : std::nullopt;
        // Applies the same key filter as the check above, since ignored keys are still in the
        // body. Each value replaces the stored one as a whole: a new knowledge_base is not merged
        // with the old one.
        for (const auto& m : *body)
            if (std::any_of(kAgentKeys.begin(), kAgentKeys.end(), [&](const AgentKey& k) { return m.key() == k.key; }))
                a->record[m.key()] = m.value();
        // Written even if the body held no key that counts, so an empty PATCH still moves the
        // time.
        a->record["updated_at"] = isoTime(nowMicros());
        // name and status repeat what the record says and must be renewed with it, or code that
        // reads the struct would see old values. as_string and as_bool throw on another type; the
        // table's Text and Flag kinds for these two keys prevent that.
        a->name = std::string(a->record["agent_name"].as_string());
        a->status = a->record["is_active"].as_bool() ? "active" : "paused";
        return agentJson(*a);
    });
    if (!done) {
        sendDetail(ex.res, 404, "No LinkedinAgent matches the given query.");
        return;
    }
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    sendJson(ex.res, 200, *done);
}

void deleteAgent(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        CrmData& crm = data.table<CrmData>();
        const auto before = crm.agents.size();
        // The test of id comes first, because reading an empty optional is undefined. Without a
        // usable id nothing matches, the size stays the same and the answer is 404.
        std::erase_if(crm.agents, [&](const LinkedinAgent& a) { return id && a.id == *id && a.userId == ex.me().id; });
        return crm.agents.size() != before;
    });
    if (!removed) {
        sendDetail(ex.res, 404, "No LinkedinAgent matches the given query.");
        return;
    }
    sendNoContent(ex.res);
}

// First step of a sign-in: stores a pending session for the caller and returns the address of the
// hosted page. No agent is made yet; that happens in registerAccount or connectionStatus,
// depending on how the page is left.
void connectAddress(Exchange& ex)
{
    const std::string token = ex.ctx.store.write([&](StoreData& data) {
        LinkedinSessionTable& t = data.table<LinkedinSessionTable>();
        const int n = t.next++;
        LinkedinSession s;
        // Session 3 of user 1, made when the clock's last five digits are 00042, gets the token
        // "s3u1x42" and the account "unp_new_1_3". The token holds only letters and digits, so it
        // can stand in an address without escaping.
        s.token
            = "s" + std::to_string(n) + "u" + std::to_string(ex.me().id) + "x" + std::to_string(nowMicros() % 100000);
        s.userId = ex.me().id;
        s.accountId = "unp_new_" + std::to_string(ex.me().id) + "_" + std::to_string(n);
        t.sessions.push_back(s);
        return s.token;
    });
    ex.ctx.store.markChanged();
    json::object o;
    o["auth_url"] = "http://" + hostOf(ex) + "/api/mobile/linkedin/hosted/?session=" + token;
    sendJson(ex.res, 200, o);
}

// The provider's page: a sign-in form that posts nowhere, and one link per
// way the provider's flow can end.
void hostedPage(Exchange& ex)
{
    const std::string token = ex.req.get_param_value("session");
    // Copies the account id out of the store, since a pointer to the session would not be valid to
    // use after the callback.
    const auto account = ex.ctx.store.read([&](const StoreData& data) -> std::optional<std::string> {
        if (const auto* t = data.findTable<LinkedinSessionTable>())
            for (const LinkedinSession& s : t->sessions)
                if (s.token == token)
                    return s.accountId;
        return std::nullopt;
    });
    if (!account) {
        ex.res.status = 404;
        ex.res.set_content("<html><body>This sign-in link has expired.</body></html>", "text/html; charset=utf-8");
        return;
    }
    const std::string host = "http://" + hostOf(ex);
    std::string html = "<!doctype html><html><head><meta charset=\"utf-8\"><title>Sign in to LinkedIn</title></head>"
                       "<body><h1>Connect your LinkedIn account</h1>"
                       "<form onsubmit=\"return false\"><input id=\"email\" name=\"email\" type=\"email\">"
                       "<input id=\"password\" name=\"password\" type=\"password\"></form>";
    // This way out hands over the account id, and the client then has to post it to the register
    // route. The page it leads to stores nothing.
    html += "<a id=\"done\" href=\"" + host + "/api/mobile/linkedin/done/?status=success&account_id=" + *account
        + "\">Allow</a> ";
    // This way out carries only the session. hostedComplete marks it as completed, and the client
    // learns the account id from the status route.
    html += "<a id=\"done-no-id\" href=\"" + host + "/api/mobile/linkedin/hosted/complete/?session=" + token
        + "\">Allow (checkpoint)</a> ";
    html += "<a id=\"cancel\" href=\"" + host + "/api/mobile/linkedin/done/?status=cancelled\">Cancel</a> ";
    html += "<a id=\"error\" href=\"" + host + "/?linkedin_error=true\">Fail</a> ";
    html += "</body></html>";
    ex.res.set_content(html, "text/html; charset=utf-8");
}

// The page's checkpoint path: the provider creates the account itself and
// tells the AI service, then ends on the success marker without an id.
void hostedComplete(Exchange& ex)
{
    // An unknown token marks nothing and still gets the redirect.
    const std::string token = ex.req.get_param_value("session");
    ex.ctx.store.write([&](StoreData& data) {
        for (LinkedinSession& s : data.table<LinkedinSessionTable>().sessions)
            if (s.token == token)
                s.completed = true;
        return 0;
    });
    ex.res.status = 302;
    ex.res.set_header("Location", "http://" + hostOf(ex) + "/?linkedin_success=true");
}

// Shown for both success and cancelled. It does not read the query; the result is in the address
// itself, where the client has to pick it up.
void endPage(Exchange& ex)
{
    ex.res.set_content("<html><body>You can close this window.</body></html>", "text/html; charset=utf-8");
}

// Builds the agent but does not add it. Call it inside the same store write that pushes the
// result, or two new agents could get the same id.
LinkedinAgent newAgent(CrmData& crm, int userId, const std::string& accountId)
{
    int id = 1;
    // One above the highest id of any user, or 1 when there are no agents. With the seeded ids 1
    // to 8 the new agent is 9 and its username "new-account-9". If 9 is then deleted, the next one
    // is 9 again, so an id is not unique over time.
    for (const LinkedinAgent& a : crm.agents)
        id = std::max(id, a.id + 1);
    const std::string username = "new-account-" + std::to_string(id);
    // The session's account id must replace the one agentRecord derives from the username, as the
    // disconnect route finds the agent by it. The counts are emptied because a new agent has no
    // leads yet.
    json::object record = agentRecord(
        "New LinkedIn Account", username, { { "unipile_account_id", accountId }, { "lead_counts", json::object {} } });
    return { id, userId, "New LinkedIn Account", "https://www.linkedin.com/in/" + username, "active", record };
}

// Turns an account id from the hosted page into an agent. Repeating the call is harmless: it
// answers 201 again without adding a second agent.
void registerAccount(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* id = body->if_contains("account_id");
    if (!id || !id->is_string() || id->get_string().empty()) {
        sendJson(ex.res, 400, json::object { { "success", false }, { "error", "account_id is required" } });
        return;
    }
    const std::string account(id->get_string());
    enum class Outcome { Registered, Foreign, Unknown };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        for (LinkedinSession& s : data.table<LinkedinSessionTable>().sessions) {
            if (s.accountId != account)
                continue;
            // Tested before anything is added, so a user who sends another user's account id gets
            // 403 and the session stays open for its owner.
            if (s.userId != ex.me().id)
                return Outcome::Foreign;
            if (!s.registered) {
                CrmData& crm = data.table<CrmData>();
                crm.agents.push_back(newAgent(crm, s.userId, account));
                s.registered = true;
            }
            return Outcome::Registered;
        }
        // Only ids handed out by connectAddress are known here. The account of a seeded agent has
        // no session and so gives 404.
        return Outcome::Unknown;
    });
    switch (outcome) {
    case Outcome::Registered:
        sendJson(ex.res, 201, json::object { { "success", true }, { "account_id", account } });
        return;
    case Outcome::Foreign:
        sendJson(
            ex.res, 403, json::object { { "success", false }, { "error", "This account belongs to another user." } });
        return;
    case Outcome::Unknown:
        sendJson(ex.res, 404, json::object { { "success", false }, { "error", "Unknown account." } });
        return;
    }
}

// Reports the account of the caller's first completed session. This GET may also add the agent,
// which is why it uses write: on the checkpoint path the client has no id to register with, so the
// first status call does that work.
void connectionStatus(Exchange& ex)
{
    const auto account = ex.ctx.store.write([&](StoreData& data) -> std::optional<std::string> {
        for (LinkedinSession& s : data.table<LinkedinSessionTable>().sessions)
            if (s.userId == ex.me().id && s.completed) {
                if (!s.registered) {
                    CrmData& crm = data.table<CrmData>();
                    crm.agents.push_back(newAgent(crm, s.userId, s.accountId));
                    s.registered = true;
                }
                return s.accountId;
            }
        return std::nullopt;
    });
    // Both keys are in every answer; without a completed session account_id is null and connected
    // is false.
    json::object o;
    o["connected"] = account.has_value();
    o["account_id"] = account ? json::value(*account) : json::value(nullptr);
    sendJson(ex.res, 200, o);
}

void disconnectAccount(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* id = body->if_contains("account_id");
    // A missing account_id and one that is not a string both become empty text and end in the 404
    // below.
    const std::string account = id && id->is_string() ? std::string(id->get_string()) : std::string();
    // The test for empty text must come before the search: an agent that is not connected has an
    // empty unipile_account_id, as seeded agent 4 does, and an empty request would otherwise
    // delete it.
    const bool done = !account.empty() && ex.ctx.store.write([&](StoreData& data) {
        CrmData& crm = data.table<CrmData>();
        const auto before = crm.agents.size();
        // Compares with the record's value, which PATCH can change, and not with the session.
        // Every agent of the caller that has this account goes, so there may be more than one.
        std::erase_if(crm.agents, [&](const LinkedinAgent& a) {
            const json::value* u = a.record.if_contains("unipile_account_id");
            return a.userId == ex.me().id && u && u->is_string() && u->get_string() == account;
        });
        return crm.agents.size() != before;
    });
    if (!done) {
        sendJson(ex.res, 404, json::object { { "success", false }, { "error", "No such LinkedIn account." } });
        return;
    }
    sendJson(ex.res, 200, json::object { { "success", true } });
}

// No profile is fetched: the sync only moves updated_at, and name, avatar and the rest stay as
// they are. The answer does not hold the agent, so a client has to read it again to see the new
// time.
void syncProfile(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const bool done = ex.ctx.store.write([&](StoreData& data) {
        LinkedinAgent* a = id ? ownAgent(data.table<CrmData>(), *id, ex.me().id) : nullptr;
        if (!a)
            return false;
        a->record["updated_at"] = isoTime(nowMicros());
        return true;
    });
    if (!done) {
        sendJson(ex.res, 404, json::object { { "success", false }, { "error", "Agent not found." } });
        return;
    }
    sendJson(ex.res, 200, json::object { { "success", true } });
}

// The hosted pages and the end page are public because a browser opens them through plain links,
// without a bearer header. The other handlers call ex.me() and need the signed-in user. The paths
// differ in their last slash: sync-profile is registered without one.
void installLinkedinAgentRoutes(Router& router, Context&)
{
    router.get("/ai-sdr/agents/", Access::Bearer, listAgents);
    router.get("/ai-sdr/agents/{id:int}/", Access::Bearer, agentDetail);
    router.patch("/ai-sdr/agents/{id:int}/", Access::Bearer, patchAgent);
    router.del("/ai-sdr/agents/{id:int}/", Access::Bearer, deleteAgent);
    router.get("/api/mobile/linkedin/connect/", Access::Bearer, connectAddress);
    router.post("/api/mobile/linkedin/register/", Access::Bearer, registerAccount);
    router.get("/api/mobile/linkedin/status/", Access::Bearer, connectionStatus);
    router.get("/api/mobile/linkedin/hosted/", Access::Public, hostedPage);
    router.get("/api/mobile/linkedin/hosted/complete/", Access::Public, hostedComplete);
    router.get("/api/mobile/linkedin/done/", Access::Public, endPage);
    router.post("/api/linkedin/disconnect/", Access::Bearer, disconnectAccount);
    router.post("/api/sdr/agents/{id:int}/sync-profile", Access::Bearer, syncProfile);
}

} // namespace

// Hands over the seeding, the routes and the session table to be kept. The agents are in CrmData,
// which is not named here although these routes change it.
Feature linkedinAgentFeature()
{
    return { "linkedin", &seedLinkedinAgents, &installLinkedinAgentRoutes, keptTable<LinkedinSessionTable>() };
}

} // namespace devserver
