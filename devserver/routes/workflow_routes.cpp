// Server-run workflows of the bearer's business: the definition
// (/workflows/{id}/ GET, PATCH, DELETE), its analytics, the runs of leads
// through it, pause, activate and duplicate, the e-mail logs of its e-mail
// nodes (/workflow/email-logs/) and the sidebar preference that lists the
// active ones. A workflow of another business is "Not found."; partners
// may not see workflows at all (403).
//
// The seed, for business 1: an active workflow with nodes of every type, a
// viewport holding only `x`, daily and hourly figures (an hour 25 and a
// tie), runs of every status with one the client cannot read, and 430
// e-mail logs; a paused one whose `send_window_active` is a text (the
// client cannot read that definition) and whose delete is refused; a
// draft without runs; 37 more over every status (with node and run counts,
// and a success rate where they ran), 40 in all. Business 2 has one
// workflow of its own, and its list answers as a bare array (an older
// server's shape; for business 1 one answer does after
// malformNext("/workflows/#bare-array")).
//
// The workflow chats (/workflow-chats/) of each user: the list, create,
// one chat with its messages, delete and send. A send answers after the AI
// has thought for a moment (its reply lands in the chat); a message that
// asks for an e-mail, a welcome, a reminder or a follow-up builds an active
// workflow and announces it. The chat "Offline builder" refuses every send
// (503).

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "routes/kept_table.h"
#include "core/timefmt.h"

#include "core/controls.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <thread>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

// Seeds and serves workflows and the chats that can build them, kept in two tables of the store.
// seedWorkflows() fills both tables, taking the figures, runs, lists and chats from shared numbers
// and times so that they agree. A handler typically refuses partners, validates the body, does its
// work inside one store call and sends a copied result afterwards. Workflows are matched by
// business and chats by user, and a row of somebody else is answered like a missing one. The
// content of a workflow is kept as JSON in `definition`, which the answers copy key by key.
struct WorkflowRow {
    int id = 0;
    int business = 0;
    json::object definition; // all but "id"
    json::object figures; // the analytics' statistics
    json::array runs;
    // While this is set deleteWorkflow() answers 403 and keeps the row. The seed sets it on
    // workflow 102; created, duplicated and chat-built rows start with false.
    bool deleteRefused = false;
    // How the list writes node_count: 0 an integer, 1 a text, 2 a real.
    int countForm = 0;
};

// Rows are found by walking the vector, and a reference to one lasts only until the vector grows
// or loses a row. Handlers therefore copy out what they answer with before the store call ends.
struct WorkflowTable {
    std::vector<WorkflowRow> workflows;
    // A log refers to its workflow by id alone. Deleting a workflow leaves its logs here, but
    // emailLogs() asks for a matching row first and then answers 404.
    std::vector<std::pair<int, json::object>> emailLogs; // workflow id, log
    // One past 140, the highest id that seedMoreWorkflows() gives. createWorkflow(), duplicate()
    // and the chat's builder take their ids from here, inside a store write.
    int nextId = 141;
};

// A chat belongs to one user, not to a business: withChat(), listChats() and deleteChat() compare
// `user` with the bearer's id, so a colleague of the same business does not find it.
struct ChatRow {
    int id = 0;
    int user = 0;
    std::string title;
    // Both times are in microseconds. An `updated` of 0 stands for none: the answers write null
    // for it, and listChats() then sorts by the creation time.
    std::int64_t created = 0;
    std::int64_t updated = 0;
    // Objects made by chatMessage(), oldest first. chatRowJson() and chatDetailJson() read them
    // with get_object() and at(), so an entry that is no object or lacks "content" must not be
    // stored here.
    json::array messages;
    // Tested before a send stores anything, so a refused send leaves the title, the messages and
    // the time as they were.
    bool sendRefused = false;
};

// Chats and messages are numbered apart, and one message counter serves all chats. The seed uses
// chat ids 1 to 6 and message ids 1 to 6, below both starting values.
struct ChatTable {
    std::vector<ChatRow> chats;
    int nextId = 10;
    int nextMessage = 1000;
};

// Boost.Describe makes only the members listed here visible to code that walks a struct. A field
// added to a struct has to be added to its list too, or such code will pass it by.
BOOST_DESCRIBE_STRUCT(WorkflowRow, (), (id, business, definition, figures, runs, deleteRefused, countForm))
BOOST_DESCRIBE_STRUCT(WorkflowTable, (), (workflows, emailLogs, nextId))
BOOST_DESCRIBE_STRUCT(ChatRow, (), (id, user, title, created, updated, messages, sendRefused))
BOOST_DESCRIBE_STRUCT(ChatTable, (), (chats, nextId, nextMessage))

constexpr std::int64_t kDay = 86'400'000'000LL;
// In microseconds, the unit of nowMicros(): 3,600 seconds times 1,000,000. Times are shifted by
// adding and subtracting these constants, so a value in seconds or milliseconds must not be mixed
// in.
constexpr std::int64_t kHour = 3'600'000'000LL;

// Starts from a full set of keys with neutral values and lets `extra` overwrite them, so each node
// carries all keys whatever its type. A "delay" node, for instance, passes only the three delay
// keys and keeps action_type null.
json::object node(const char* id, const char* type, const char* label, double x, double y, json::object extra = {})
{
    json::object n { { "id", id }, { "node_type", type }, { "label", label }, { "description", nullptr },
        { "pos_x", x }, { "pos_y", y }, { "trigger_model", nullptr }, { "trigger_event", nullptr },
        { "condition_logic", "AND" }, { "condition_filters", json::array {} }, { "delay_amount", nullptr },
        { "delay_unit", nullptr }, { "delay_type", "" }, { "action_type", nullptr },
        { "action_config", json::object {} }, { "webhook_url", nullptr }, { "webhook_method", "POST" } };
    for (const auto& m : extra)
        n[m.key()] = m.value();
    return n;
}

// `order` ranks the edges that leave the same node: the two ways out of condition n3 in
// fullEdges() have 0 for "true" and 1 for "false".
json::object edge(const char* id, const char* from, const char* to, const char* label, int order)
{
    return json::object { { "id", id }, { "source_id", from }, { "target_id", to }, { "label", label },
        { "edge_order", order } };
}

// These ids are referred to elsewhere as plain text: by fullEdges(), by the statistics of
// fullFigures() and, for n5, by the seeded e-mail logs. Renaming a node here means renaming it in
// those places as well.
json::array fullNodes()
{
    return json::array {
        node("n1", "trigger", "New lead created", 120, 80,
            { { "trigger_model", "lead.Contact" }, { "trigger_event", "create" } }),
        node("n2", "email_validator", "Check e-mail address", 120, 200),
        node("n3", "condition", "Stage is qualified", 120, 320,
            { { "condition_filters",
                json::array { json::object { { "field", "stage" }, { "operator", "eq" }, { "value", "qualified" } },
                    json::object { { "field", "source" }, { "operator", "in" }, { "value", "web,referral" } } } } }),
        node("n4", "delay", "Wait two days", 120, 440,
            { { "delay_amount", 2 }, { "delay_unit", "days" }, { "delay_type", "fixed" } }),
        node("n5", "email", "Welcome e-mail", 120, 560, { { "description", "Welcome series, first touch" } }),
        node("n6", "whatsapp", "WhatsApp reminder", 320, 560),
        node("n7", "send_invitation", "Send LinkedIn invitation", 520, 560),
        node("n8", "linkedin_message", "LinkedIn follow-up", 520, 680),
        node("n9", "action", "Mark as nurtured", 120, 680,
            { { "action_type", "update_field" },
                { "action_config", json::object { { "field", "status" }, { "value", "nurtured" } } } }),
        node("n10", "webhook", "Notify the CRM", 320, 680,
            { { "webhook_url", "https://hooks.harborpine.example/leads" } }),
        node("n11", "human_pause", "Sales review", 320, 800),
        node("n12", "end", "End", 120, 920),
    };
}

// One chain from n1 to n12 with a single branch: n3 goes on to n4 when its condition holds and
// straight to the end when it does not. This is the path that the FullFunnel numbers follow.
json::array fullEdges()
{
    return json::array { edge("e1", "n1", "n2", "", 0), edge("e2", "n2", "n3", "", 0),
        edge("e3", "n3", "n4", "true", 0), edge("e4", "n3", "n12", "false", 1), edge("e5", "n4", "n5", "", 0),
        edge("e6", "n5", "n6", "", 0), edge("e7", "n6", "n7", "", 0), edge("e8", "n7", "n8", "", 0),
        edge("e9", "n8", "n9", "", 0), edge("e10", "n9", "n10", "", 0), edge("e11", "n10", "n11", "", 0),
        edge("e12", "n11", "n12", "", 0) };
}

// Keeps the first ten characters of the ISO time, which are its date: "2026-01-12T09:00:00Z" gives
// "2026-01-12".
std::string day(std::int64_t micros)
{
    return isoTime(micros).substr(0, 10);
}

// avgMs is a JSON value so that callers can pass a number, null or even a text. Nothing here
// checks that the counts add up; the caller has to pass a total that equals its parts.
json::object nodeStat(const char* id, const char* label, const char* type, const char* action, int total, int success,
    int failed, json::value avgMs, int skipped = 0, int delayed = 0)
{
    return json::object { { "node_id", id }, { "label", label }, { "node_type", type }, { "action_type", action },
        { "total", total }, { "success", success }, { "failed", failed }, { "skipped", skipped },
        { "delayed", delayed }, { "running", 0 }, { "avg_ms", std::move(avgMs) } };
}

// The first workflow's runs, all through one funnel so that every figure
// follows from the others: each run starts at the trigger; the address
// check fails some; the condition ends the unqualified ones (the skipped
// runs); a few still wait at the delay (the running ones); the e-mail, the
// WhatsApp step and the LinkedIn invitation fail some more; the rest reach
// the end (completed).
struct FullFunnel {
    // Changing this moves the totals but not the fixed hourly counts in fullFigures(). The
    // remainder left for the two peak hours, kRuns - 1194, must stay positive and even, or the
    // hours no longer add up to the total.
    static constexpr int kRuns = 1842;
    static constexpr int kBadAddress = 124;
    static constexpr int kUnqualified = 108;
    static constexpr int kWaiting = 3;
    static constexpr int kMailFailed = 40;
    static constexpr int kWhatsappFailed = 24;
    static constexpr int kInviteFailed = 6;
    // Each stage is the one before less what dropped out there: 1842 - 124 = 1718 checked, - 108 =
    // 1610 qualified, - 3 = 1607 mailed, - 40 = 1567 reminded, - 24 = 1543 invited, - 6 = 1537
    // completed.
    static constexpr int kChecked = kRuns - kBadAddress;
    static constexpr int kQualified = kChecked - kUnqualified;
    static constexpr int kMailed = kQualified - kWaiting;
    static constexpr int kReminded = kMailed - kMailFailed;
    static constexpr int kInvited = kReminded - kWhatsappFailed;
    static constexpr int kCompleted = kInvited - kInviteFailed;
    // 124 + 40 + 24 + 6 = 194. Together with 1537 completed, 108 unqualified and 3 waiting this
    // gives the 1842 runs again, so each run has exactly one outcome.
    static constexpr int kFailed = kBadAddress + kMailFailed + kWhatsappFailed + kInviteFailed;
};

// The totals come from FullFunnel, while the figures by day and by hour are generated by small
// formulas and then summed. Some entries have a deliberately odd form, such as a number among the
// days or a count written as text.
json::object fullFigures(std::int64_t now)
{
    using F = FullFunnel;
    // The last thirty days, today last; the older runs make up the rest.
    json::array daily;
    // Indexed by days ago, with 0 for today, although `daily` is filled from the oldest day to the
    // newest. The weekly sums and the trigger's daily counts below read it by that index.
    std::vector<int> perDay(30);
    for (int i = 29; i >= 0; --i) {
        // The remainders give varied but repeatable counts. Five days ago has 20 + 35 = 55
        // completed, 15 % 9 = 6 failed and 5 % 4 = 1 skipped, 62 in all. Only today has running
        // ones, the 3 that wait at the delay.
        const int completed = 20 + (i * 7) % 45, failed = (i * 3) % 9, skipped = i % 4,
                  running = i == 0 ? F::kWaiting : 0;
        perDay[std::size_t(i)] = completed + failed + skipped + running;
        daily.push_back(json::object { { "date", day(now - i * kDay) }, { "completed", completed },
            { "failed", failed }, { "skipped", skipped }, { "running", running } });
    }
    daily.push_back(42); // not a day
    // Sums over the same per-day counts as the chart: days 0 to 6 give 317 and days 7 to 13 give
    // 301. At least 20 runs complete on each day, so weekBefore cannot be zero when it divides
    // below.
    int week = 0, weekBefore = 0, month = 0;
    for (int i = 0; i < 30; ++i) {
        week += i < 7 ? perDay[std::size_t(i)] : 0;
        weekBefore += i >= 7 && i < 14 ? perDay[std::size_t(i)] : 0;
        month += perDay[std::size_t(i)];
    }
    // Every run by the hour it started: none at night, a tie at the peak.
    json::array hourly;
    // A first pass adds up all hours but the night and the two peaks, so that the peaks can take
    // what remains. Its conditions and formula must match those of the loop below; the sum is
    // 1194.
    int placed = 0;
    for (int h = 0; h < 24; ++h)
        if ((h < 1 || h > 5) && h != 9 && h != 14)
            placed += 3 * ((h * 11) % 60);
    for (int h = 0; h < 24; ++h) {
        if (h >= 1 && h <= 5)
            continue; // no runs at night
        // Hours 9 and 14 share the remainder equally: (1842 - 1194) / 2 = 324 each. The largest
        // other count is 3 * 56 = 168 at hour 16, so these two are the tied peak. Hour 0 is
        // written with a count of 0, while hours 1 to 5 are left out.
        const int count = h == 9 || h == 14 ? (F::kRuns - placed) / 2 : 3 * ((h * 11) % 60);
        hourly.push_back(json::object { { "hour", h }, { "count", count } });
    }
    hourly.push_back(json::object { { "hour", 25 }, { "count", 0 } }); // not an hour
    // The newest fourteen days, oldest first, with the same counts per day as `daily`.
    json::array triggerDaily;
    for (int i = 13; i >= 0; --i)
        triggerDaily.push_back(json::object { { "date", day(now - i * kDay) }, { "count", perDay[std::size_t(i)] } });
    // Multiplying by 1000 before rounding and dividing by 10 after it keeps one decimal: 1537 of
    // 1842 gives 83.4. The same steps give a weekly change of 5.3 for 317 against 301.
    const double rate = std::round(1000.0 * F::kCompleted / F::kRuns) / 10.0;
    const double delta = std::round(1000.0 * (week - weekBefore) / weekBefore) / 10.0;
    // Each step's total equals its outcomes, and its successes are the next step's total: n5 has
    // 1607 = 1567 + 40, and n6 starts with 1567. top_failed_nodes repeats the failures of the same
    // four steps, largest first. A change to one number belongs in FullFunnel, not here.
    return json::object {
        { "top_stats",
            json::object { { "total_runs", F::kRuns }, { "completed_runs", F::kCompleted },
                { "failed_runs", F::kFailed }, { "skipped_runs", F::kUnqualified }, { "running_runs", F::kWaiting },
                { "success_rate", rate }, { "avg_duration_sec", 5412.0 },
                { "total_invitations", std::to_string(F::kCompleted) }, { "runs_7d", week },
                { "runs_delta", delta } } },
        { "trigger_stats",
            json::array { json::object { { "node_id", "n1" }, { "label", "New lead created" },
                { "trigger_model", "lead.Contact" }, { "trigger_event", "create" }, { "total_fires", F::kRuns },
                { "fires_7d", week }, { "fires_30d", month }, { "daily", std::move(triggerDaily) } } } },
        { "action_node_stats",
            json::array {
                nodeStat("n5", "Welcome e-mail", "email", "", F::kMailed, F::kReminded, F::kMailFailed, 1549.0),
                nodeStat(
                    "n6", "WhatsApp reminder", "whatsapp", "", F::kReminded, F::kInvited, F::kWhatsappFailed, 999.6),
                nodeStat("n7", "Send LinkedIn invitation", "send_invitation", "", F::kInvited, F::kCompleted,
                    F::kInviteFailed, nullptr),
                nodeStat("n9", "Mark as nurtured", "action", "update_field", F::kCompleted, F::kCompleted, 0, 120),
                nodeStat("n10", "Notify the CRM", "webhook", "", F::kCompleted, F::kCompleted, 0, "n/a") } },
        { "delay_stats",
            json::array { json::object { { "node_id", "n4" }, { "label", "Wait two days" }, { "delay_amount", 2 },
                { "delay_unit", "days" }, { "total", F::kQualified }, { "delayed", F::kWaiting },
                { "success", F::kMailed } } } },
        { "node_stats",
            json::array { nodeStat("n1", "New lead created", "trigger", "", F::kRuns, F::kRuns, 0, 12),
                nodeStat(
                    "n2", "Check e-mail address", "email_validator", "", F::kRuns, F::kChecked, F::kBadAddress, 340),
                nodeStat(
                    "n3", "Stage is qualified", "condition", "", F::kChecked, F::kQualified, 0, 8, F::kUnqualified),
                nodeStat("n4", "Wait two days", "delay", "", F::kQualified, F::kMailed, 0, nullptr, 0, F::kWaiting),
                nodeStat("n5", "Welcome e-mail", "email", "", F::kMailed, F::kReminded, F::kMailFailed, 1549.0),
                nodeStat(
                    "n6", "WhatsApp reminder", "whatsapp", "", F::kReminded, F::kInvited, F::kWhatsappFailed, 999.6),
                nodeStat("n7", "Send LinkedIn invitation", "send_invitation", "", F::kInvited, F::kCompleted,
                    F::kInviteFailed, nullptr),
                nodeStat("n9", "Mark as nurtured", "", "update_field", F::kCompleted, F::kCompleted, 0, 120),
                nodeStat("n11", "Sales review", "human_pause", "", 0, 0, 0, nullptr),
                nodeStat("n12", "End", "end", "", F::kCompleted, F::kCompleted, 0, 2),
                // Action nodes told apart by their action type, with every count.
                json::object { { "node_id", "7d1f3c2a-5b44-4e0f-9a61-0c2b8e9d4f11" },
                    { "label", "Connect on LinkedIn" }, { "node_type", "action" },
                    { "action_type", "send_linkedin_invite" }, { "total", 100 }, { "success", 49 }, { "failed", 30 },
                    { "skipped", 12 }, { "delayed", 6 }, { "running", 3 }, { "avg_ms", 250.4 } },
                json::object { { "node_id", "n14" }, { "label", "Nudge on WhatsApp" }, { "node_type", "action" },
                    { "action_type", "send_wapp_message" }, { "total", "3" }, { "success", 2 }, { "failed", 1 } },
                // A step no longer in the workflow, counted as an older server
                // did: more successes than runs, shown as sent.
                json::object { { "node_id", "n15" }, { "label", "" }, { "node_type", "Webhook" }, { "action_type", "" },
                    { "total", 4 }, { "success", 5 } } } },
        { "top_failed_nodes",
            json::array { json::object { { "node_id", "n2" }, { "label", "Check e-mail address" },
                              { "node_type", "email_validator" }, { "fail_count", F::kBadAddress },
                              { "last_error", "Mailbox does not exist: <b>tom@nowhere.example</b>" } },
                json::object { { "node_id", "n5" }, { "label", "Welcome e-mail" }, { "node_type", "email" },
                    { "fail_count", F::kMailFailed }, { "last_error", "SMTP 421: try again later" } },
                json::object { { "node_id", "n6" }, { "label", "WhatsApp reminder" }, { "node_type", "whatsapp" },
                    { "fail_count", F::kWhatsappFailed }, { "last_error", "The number is not on WhatsApp." } },
                json::object { { "node_id", "n7" }, { "label", "Send LinkedIn invitation" },
                    { "node_type", "send_invitation" }, { "fail_count", F::kInviteFailed },
                    { "last_error", "The invitation limit for the week is reached." } } } },
        { "daily_runs", std::move(daily) },
        { "hourly_heatmap", std::move(hourly) },
        { "recent_runs",
            json::array {
                json::object { { "id", "r-9001" }, { "status", "completed" }, { "trigger_event", "create" },
                    { "trigger_id", 17 }, { "started_at", isoTime(now - 2 * kHour) }, { "duration_sec", 5400 },
                    { "error", "" },
                    { "steps",
                        json::array { json::object { { "node__label", "New lead created" },
                                          { "node__node_type", "trigger" }, { "status", "success" } },
                            json::object { { "node__label", "Welcome e-mail" }, { "node__node_type", "email" },
                                { "status", "success" } } } } },
                json::object { { "id", "r-9002" }, { "status", "failed" }, { "trigger_event", "create" },
                    { "started_at", "yesterday" }, { "error", "The number is not on WhatsApp." },
                    { "steps",
                        json::array {
                            json::object { { "node__label", "WhatsApp reminder" }, { "node__node_type", "whatsapp" },
                                { "status", "failed" }, { "error", "The number is not on WhatsApp." } } } } },
            } },
        { "trigger_breakdown",
            json::array { json::object { { "trigger_event", "create" }, { "count", FullFunnel::kRuns } } } },
    };
}

// `company` is a JSON value because the runs pass a name, an empty text, null and a number for it.
// company_name is the same for every contact made here.
json::object contact(const char* name, const char* email, json::value company, const char* phone)
{
    return json::object { { "name", name }, { "email", email }, { "phone", phone }, { "mobile_phone", nullptr },
        { "company", std::move(company) }, { "company_name", "Harbor & Pine" }, { "profile_picture", nullptr } };
}

// The id is made from the label, so two steps with the same label get the same id. completed_at is
// two seconds after the start whatever the status, also for a step that is delayed or waiting.
json::object step(const char* label, const char* type, const char* status, std::int64_t at, json::value output)
{
    return json::object { { "id", std::string("s-") + label }, { "node_label", label }, { "node_type", type },
        { "status", status }, { "output", std::move(output) }, { "error", nullptr }, { "started_at", isoTime(at) },
        { "completed_at", isoTime(at + 2'000'000) }, { "resume_at", nullptr } };
}

// Builds the rows that getRuns() pages through. The step lists are made once and shared by several
// runs, whole or in part, and the last entry is a text instead of an object.
json::array fullRuns(std::int64_t now)
{
    // Run n started n hours ago, so the rows come newest first. The error depends on n alone: runs
    // 3, 6, 9 and 12 carry one, whatever their status. completed_at is 90 seconds after the start
    // and does not follow the duration passed in.
    const auto run = [&](int n, const char* status, json::value contactInfo, json::value steps, json::value duration) {
        return json::object { { "id", "run-" + std::to_string(n) }, { "workflow", "101" },
            { "workflow_name", "New lead nurture" }, { "status", status }, { "trigger_model", "lead.Contact" },
            { "trigger_event", "create" }, { "trigger_id", std::to_string(100 + n) },
            { "started_at", isoTime(now - n * kHour) }, { "completed_at", isoTime(now - n * kHour + 90'000'000) },
            { "error", n % 3 == 0 ? json::value("Mailbox full") : json::value(nullptr) },
            { "duration_sec", std::move(duration) }, { "step_logs", std::move(steps) },
            { "trigger_contact_info", std::move(contactInfo) } };
    };
    const std::int64_t t = now - kDay;
    // Run 2 takes the first four of these steps and so ends at the delayed one, while run 9 picks
    // steps 0 and 3. A step inserted at the front would shift what those runs show.
    const json::array longPath {
        step("New lead created", "trigger", "success", t, json::object {}),
        step("Check e-mail address", "email_validator", "success", t, json::object { { "email_valid", true } }),
        step("Stage is qualified", "condition", "success", t, json::object { { "condition_result", true } }),
        step("Wait two days", "delay", "delayed", t, nullptr),
        step("Welcome e-mail", "email", "success", t, json::object {}),
        step("WhatsApp reminder", "whatsapp", "waiting", t, nullptr),
        step("End", "end", "success", t, json::object { { "ended", true } }),
    };
    // The condition step itself succeeded; that the lead did not qualify shows only in its output,
    // where condition_result is false.
    const json::array condFailed {
        step("New lead created", "trigger", "success", t, json::object {}),
        step("Stage is qualified", "condition", "success", t, json::object { { "condition_result", false } }),
    };
    const json::array failedPath {
        step("New lead created", "trigger", "success", t, json::object {}),
        step("Check e-mail address", "email_validator", "FAILED", t, json::object { { "email_valid", false } }),
    };
    return json::array {
        run(1, "completed",
            contact("Anna de Vries", "anna@harborhouse.example", "Harbor House Hotels", "+31 20 555 0101"), longPath,
            5400),
        run(2, "running", contact("Ben Carter", "ben.carter@northwind.example", nullptr, "+1 415 555 0102"),
            json::array { longPath[0], longPath[1], longPath[2], longPath[3] }, nullptr),
        run(3, "passed", contact("Chloé Martin", "chloe@atelier-martin.example", 5, ""), longPath, 95.5),
        run(4, "cond_failed", contact("Dmitri Volkov", "dmitri@volkov.example", "Volkov Interiors", ""), condFailed,
            12),
        run(5, "condition_failed", contact("", "no.name@example.com", "", ""), condFailed, 0.85),
        run(6, "failed", contact("Emma Schulz", "emma.schulz@bauhaus.example", "Bauhaus Büro", ""), failedPath, 3780),
        run(7, "run_failed", contact("Farid Haddad", "farid@haddad.example", "Haddad & Sons", ""), failedPath, 125),
        run(8, "skipped", nullptr, nullptr, nullptr),
        run(9, "paused", contact("Grace <b>Lee</b>", "grace.lee@lee.example", "Lee Studio", ""),
            json::array { longPath[0], longPath[3] }, 61),
        run(10, "completed", contact("Hiro Tanaka", "hiro@tanaka.example", "Tanaka Design", ""), longPath, 7300),
        // Not readable by the client: a duration as text.
        run(11, "completed", contact("Ines Duarte", "ines@duarte.example", "Duarte Lda", ""), longPath, "12"),
        run(12, "SKIPPED", contact("Jonas Berg", "jonas@berg.example", "Berg AB", ""), json::array { longPath[0] }, 1),
        "not a run",
    };
}

// Fills in the values that the workflows share. run_count is 1842 for each of them and created_on
// lies 30 days before `updated`, so a caller with other facts has to overwrite these:
// agreeWithFigures() does it for seeded rows, and the handlers set 0 and the current time for new
// ones.
json::object definition(const char* name, const char* description, const char* status, json::value viewport,
    json::array nodes, json::array edges, json::value sendActive, std::int64_t updated)
{
    return json::object { { "name", name }, { "description", description }, { "status", status },
        { "viewport", std::move(viewport) }, { "nodes", std::move(nodes) }, { "edges", std::move(edges) },
        { "run_count", 1842 }, { "send_window_active", std::move(sendActive) }, { "send_window_start", "08:00" },
        { "send_window_end", "18:00" }, { "send_window_timezone", "Europe/Amsterdam" }, { "random_delay_min", 2 },
        { "random_delay_max", 10 }, { "created_on", isoTime(updated - 30 * kDay) }, { "created_by", 1 },
        { "created_by_name", "Priya Raman" }, { "updated_by", 1 }, { "updated_at", isoTime(updated) } };
}

// The analysis of a workflow that ran `runs` times at `rate` % success: its
// figures and its newest runs (at most five), so the list, the dashboard and
// the runs agree.
void ranFigures(WorkflowRow& row, int runs, double rate, std::int64_t now)
{
    // Rounds to whole runs, and the failures are then what is left. 40 runs at 77.5 % give 31
    // completed and 9 failed, so the two always add up to `runs`.
    const int completed = int(std::lround(runs * rate / 100.0));
    const std::string name(row.definition.at("name").as_string());
    json::array recent;
    // The row's runs are replaced, not extended, and so are its figures at the end. A caller that
    // wants to keep older figures has to save them first, as seedWorkflows() does for workflow
    // 102.
    row.runs.clear();
    for (int n = 0; n < std::min(runs, 5); ++n) {
        // If the workflow has failures at all, just the last of the listed runs, the oldest, is a
        // failed one. For 40 runs with 9 failures the index runs from 0 to 4 and only 4 is marked.
        const bool failed = n >= std::min(runs, 5) - (runs - completed > 0 ? 1 : 0);
        const char* status = failed ? "failed" : "completed";
        // The listed runs started 5, 10, 15 hours ago and so on. Both forms below use this time,
        // the same status and the same duration, so that the dashboard's recent runs match the
        // rows of getRuns().
        const std::int64_t at = now - (n + 1) * 5 * kHour;
        const json::value error = failed ? json::value("The step's service did not answer.") : json::value(nullptr);
        recent.push_back(
            json::object { { "id", "r-" + std::to_string(row.id) + "-" + std::to_string(n + 1) }, { "status", status },
                { "trigger_event", "create" }, { "started_at", isoTime(at) }, { "duration_sec", 60 + n * 15 },
                { "error", failed ? json::value("The step's service did not answer.") : json::value("") },
                { "steps", json::array {} } });
        row.runs.push_back(json::object { { "id", "run-" + std::to_string(row.id) + "-" + std::to_string(n + 1) },
            { "workflow", std::to_string(row.id) }, { "workflow_name", name }, { "status", status },
            { "trigger_model", "lead.Contact" }, { "trigger_event", "create" },
            { "trigger_id", std::to_string(300 + n) }, { "started_at", isoTime(at) },
            { "completed_at", isoTime(at + 90'000'000) }, { "error", error }, { "duration_sec", 60 + n * 15 },
            { "step_logs", json::array {} },
            { "trigger_contact_info",
                contact("Anna de Vries", "anna@harborhouse.example", "Harbor House Hotels", "") } });
    }
    // The trend and the failing node count the same runs as the totals: the
    // runs spread over the last days (at most fourteen), and every failure
    // at the first step after the trigger.
    const int failedRuns = runs - completed;
    // The lower bound of 1 keeps the divisions below valid even for a count of zero runs.
    const int days = std::max(1, std::min(runs, 14));
    json::array daily;
    for (int d = 0; d < days; ++d) {
        // The whole part goes to each day and the remainder, one by one, to the oldest days. 31
        // completed over 14 days is 2 a day with 3 left over, so the first three days get 3 and
        // the sum is still 31.
        const int done = completed / days + (d < completed % days ? 1 : 0);
        const int failedToday = failedRuns / days + (d < failedRuns % days ? 1 : 0);
        daily.push_back(json::object { { "date", day(now - (days - 1 - d) * kDay) }, { "completed", done },
            { "failed", failedToday }, { "skipped", 0 }, { "running", 0 } });
    }
    json::array failing;
    if (failedRuns > 0) {
        // `step` will point into the row's own definition, so the definition must not change
        // before the pointer was used.
        const json::array& nodes = row.definition.at("nodes").as_array();
        const json::object* step = nullptr;
        for (const json::value& n : nodes)
            if (n.is_object() && n.as_object().if_contains("node_type") && n.as_object().at("node_type") != "trigger") {
                step = &n.as_object();
                break;
            }
        // A workflow that has nothing but triggers blames its first node instead. With no nodes at
        // all `step` stays null and the list of failing nodes stays empty.
        if (!step && !nodes.empty() && nodes.front().is_object())
            step = &nodes.front().as_object();
        if (step)
            failing.push_back(json::object { { "node_id", step->at("id") }, { "label", step->at("label") },
                { "node_type", step->at("node_type") }, { "fail_count", failedRuns },
                { "last_error", "The step's service did not answer." } });
    }
    // The same runs by hour of day: spread over the working hours, 08 to 18.
    constexpr int kFirstHour = 8;
    constexpr int kHours = 11;
    json::array hourly;
    // Same split as for the days: 40 runs over 11 hours are 3 each with 7 left over, so hours 8 to
    // 14 get 4 and hours 15 to 18 get 3. With fewer than 11 runs the loop stops early, so that no
    // hour with a count of 0 is written.
    for (int h = 0; h < kHours && h < runs; ++h)
        hourly.push_back(
            json::object { { "hour", kFirstHour + h }, { "count", runs / kHours + (h < runs % kHours ? 1 : 0) } });
    // Assigned last and as a whole, from arrays that are moved in. Any statistic not named here,
    // such as node_stats, is gone from the row afterwards.
    row.figures = json::object { { "top_stats",
                                     json::object { { "total_runs", runs }, { "completed_runs", completed },
                                         { "failed_runs", failedRuns }, { "skipped_runs", 0 }, { "success_rate", rate },
                                         { "avg_duration_sec", 90.0 }, { "total_invitations", 0 } } },
        { "daily_runs", std::move(daily) }, { "hourly_heatmap", std::move(hourly) },
        { "top_failed_nodes", std::move(failing) }, { "recent_runs", std::move(recent) } };
}

// The list's run count and rate are the analysis's: none where it has none.
void agreeWithFigures(WorkflowRow& row)
{
    // Each lookup depends on the one before, so a missing top_stats, one that is no object, or one
    // without total_runs all end as a null `total`. Draft 103 has empty figures and takes that
    // way.
    const json::value* top = row.figures.if_contains("top_stats");
    const json::object* stats = top && top->is_object() ? &top->get_object() : nullptr;
    const json::value* total = stats ? stats->if_contains("total_runs") : nullptr;
    // Numbers of any JSON kind are accepted, but text is not. The success rate is erased rather
    // than set to 0, since a rate of 0 would claim that runs had failed.
    if (!total || !total->is_number() || total->to_number<double>() <= 0) {
        row.definition["run_count"] = 0;
        row.definition.erase("success_rate");
        return;
    }
    // Replaces the count that definition() put there. Workflow 102 goes from 1842 to 40 this way,
    // and 101 keeps its 1842 because its figures say the same.
    row.definition["run_count"] = *total;
    if (const json::value* rate = stats->if_contains("success_rate"))
        row.definition["success_rate"] = *rate;
}

// Thirty-seven more workflows of business 1 (ids 104 to 140), over every
// status the list meets: the three of the wire, one capitalised, one the
// client does not know and one empty; each a little older than the last.
void seedMoreWorkflows(WorkflowTable& t, std::int64_t now)
{
    static const char* const kNames[] = { "Welcome email drip", "Task reminder for new deals", "Closed won pipeline",
        "Notify owner on alert", "Reply to chat messages", "Lead to CRM contact", "Outreach follow-up sequence",
        "Quarterly newsletter", "Onboarding checklist", "Renewal reminder" };
    static const char* const kStatuses[] = { "active", "paused", "draft", "active", "Active", "archived", "" };
    for (int i = 0; i < 37; ++i) {
        const int id = 104 + i;
        const char* status = kStatuses[i % 7];
        // Between 2 and 7 nodes, so there is always room for both a trigger and an end.
        const int nodes = 2 + i % 6;
        json::array nodeList;
        for (int n = 0; n < nodes; ++n) {
            const std::string nid = "g" + std::to_string(id) + "_" + std::to_string(n);
            // The first node is the trigger, the last the end, and those between alternate by
            // their index. For i = 4 the six nodes are trigger, email, delay, email, delay and
            // end.
            const char* type = n == 0 ? "trigger" : n == nodes - 1 ? "end" : (n % 2 ? "email" : "delay");
            // This variable hides the function node(), so the nodes here carry only these five
            // keys and not its full set.
            json::object node { { "id", nid }, { "node_type", type }, { "label", type }, { "pos_x", 80 },
                { "pos_y", 80 + 120 * n } };
            nodeList.push_back(std::move(node));
        }
        // One has a long name, as users write some.
        const std::string name = i == 3
            ? std::string("Notify the account owner when a key customer opens a support escalation")
            : std::string(kNames[i % 10]) + " " + std::to_string(i / 10 + 1);
        // Figures and runs start out empty and are filled in below where the workflow has runs.
        // Each further workflow was updated seven hours before the previous one, beginning at 14
        // hours ago.
        WorkflowRow row { id, 1,
            definition(name.c_str(), i % 4 == 3 ? "" : "Keeps the team in step without a spreadsheet.", status,
                json::object { { "x", 0 }, { "y", 0 }, { "zoom", 1 } }, std::move(nodeList), json::array {}, true,
                now - (i + 2) * kHour * 7),
            json::object {}, json::array {}, false };
        // Every fifth workflow, starting with 104, has no runs and keeps empty figures. For i = 1
        // it is 14 runs at 60 + 7 + 0.5 = 67.5 %, which ranFigures() turns into 9 completed and 5
        // failed. The remainder keeps the rate below 100.
        const int runs = i % 5 == 0 ? 0 : 3 + i * 11;
        if (runs > 0)
            ranFigures(row, runs, 60.0 + (i * 7) % 40 + 0.5, now);
        // The list leaves some rates out, as servers do; the analysis has them.
        agreeWithFigures(row);
        if (i % 3 == 2)
            row.definition.erase("success_rate");
        // Counts in the other forms servers send: a text, and a real number.
        row.countForm = i == 5 ? 1 : i == 6 ? 2 : 0;
        // Replaces the date from definition(), which lies 30 days before the update. One day more
        // per workflow gives each its own creation time: two days ago for the first, 38 for the
        // last.
        row.definition["created_on"] = isoTime(now - (i + 2) * kDay);
        t.workflows.push_back(std::move(row));
    }
}

// Writes all six keys each time, with null for the workflow when the message announces none. The
// readers of a chat rely on that: they tell an announcement by a workflow_name that is not null.
json::object chatMessage(int id, const char* role, std::string content, std::int64_t at,
    json::value workflowId = nullptr, json::value workflowName = nullptr)
{
    return json::object { { "id", std::to_string(id) }, { "role", role }, { "content", std::move(content) },
        { "workflow_id", std::move(workflowId) }, { "workflow_name", std::move(workflowName) },
        { "created_on", isoTime(at) } };
}

// The two build times are passed in so that the announcing messages carry the same moment as
// created_on of the workflows 101 and 104, which seedWorkflows() sets from the same values.
void seedChats(StoreData& data, std::int64_t now, std::int64_t nurtureBuilt, std::int64_t wonBuilt)
{
    ChatTable& c = data.table<ChatTable>();
    // Resets the counters along with the chats, so a repeated seeding begins again at the same
    // ids.
    c = {};
    // The chat that built workflow 101.
    const std::int64_t askedAgain = nurtureBuilt + 20 * 60'000'000LL;
    // The question comes a minute before the build and the follow-up twenty minutes after it.
    // `updated` is the time of the last message, as sendChatMessage() would leave it to within a
    // microsecond.
    ChatRow built { 1, 1, "Welcome series for new leads", nurtureBuilt - 60'000'000, askedAgain + 30'000'000,
        json::array {
            chatMessage(1, "user", "Send a welcome email when a new lead comes in", nurtureBuilt - 60'000'000),
            chatMessage(
                2, "assistant", "Done. I built it and switched it on.", nurtureBuilt, "101", "New lead nurture"),
            chatMessage(3, "user", "Does it wait before the welcome e-mail?", askedAgain),
            chatMessage(4, "assistant", "Yes: the welcome e-mail goes out two days after the lead comes in.",
                askedAgain + 30'000'000) },
        false };
    // The workflow it built (104) is named, but its id came blank.
    ChatRow noId { 2, 1, "Deal won alert", wonBuilt - 40'000'000, 0,
        json::array { chatMessage(5, "user", "Notify me when a deal is won", wonBuilt - 40'000'000),
            chatMessage(6, "assistant", "I built \"Deal won alert\" and switched it on. It runs from now on.", wonBuilt,
                "   ", "Deal won alert") },
        false };
    // The final true is sendRefused, which makes sendChatMessage() answer 503 for this chat. It
    // has no messages, so the list shows null as its last one.
    ChatRow offline { 3, 1, "Offline builder", now - 9 * kDay, now - 9 * kDay, json::array {}, true };
    ChatRow fresh { 4, 1, "New Chat", now - kHour, now - kHour, json::array {}, false };
    ChatRow untitled { 5, 1, "", now - 12 * kDay, 0, json::array {}, false };
    ChatRow foreign { 6, 5, "Someone else's chat", now - kDay, now - kDay, json::array {}, false };
    // Stored in an order that is not the one listChats() answers with: there the chat about the
    // won deal comes before the much older one that built workflow 101. Chat 6 belongs to user 5
    // and stays out of the list of user 1.
    c.chats = { fresh, built, noId, offline, untitled, foreign };
}

// The order of the steps counts: rows are made, the figures of 102 are completed, the list values
// are taken from the figures, the generated rows are added, and only then are 101 and 104 given
// the dates their chats tell of.
void seedWorkflows(StoreData& data, const SeedFiles&)
{
    WorkflowTable& t = data.table<WorkflowTable>();
    t = {};
    // Read once and handed on, so that all relative times of the seed are measured from the same
    // moment.
    const std::int64_t now = nowMicros();
    WorkflowRow active { 101, 1,
        definition("New lead nurture", "Welcomes every new lead and hands qualified ones to sales.", "active",
            json::object { { "x", 120 } }, fullNodes(), fullEdges(), true, now - 3 * kDay),
        fullFigures(now), fullRuns(now), false };
    // The figures given here name node_stats and an average duration that ranFigures() would not
    // produce; they are saved and put back below. The last value, true, makes a delete be refused.
    WorkflowRow paused { 102, 1,
        definition("Re-engage cold deals", "Nudges deals that went quiet for a month.", "paused",
            json::object { { "x", 0 }, { "y", -40.5 }, { "zoom", 0.8 } },
            json::array { node("p1", "trigger", "Deal went quiet", 80, 80,
                              { { "trigger_model", "deal.Deal" }, { "trigger_event", "update" } }),
                node("p2", "email", "Check-in e-mail", 80, 200), node("p3", "end", "End", 80, 320) },
            json::array { edge("pe1", "p1", "p2", "", 0), edge("pe2", "p2", "p3", "", 0) }, "true", now - 12 * kDay),
        json::object { { "top_stats",
                           json::object { { "total_runs", 40 }, { "completed_runs", 31 }, { "failed_runs", 9 },
                               { "skipped_runs", 0 }, { "success_rate", 77.5 }, { "avg_duration_sec", 95 },
                               { "total_invitations", 0 } } },
            { "node_stats",
                json::array { nodeStat("p1", "Deal went quiet", "trigger", "", 40, 40, 0, 10),
                    nodeStat("p2", "Check-in e-mail", "email", "", 40, 31, 9, 1000) } },
            { "hourly_heatmap", json::array {} }, { "daily_runs", json::array {} } },
        json::array {}, true };
    WorkflowRow draft { 103, 1,
        definition("Webinar follow-up", "", "draft", nullptr,
            json::array { node("d1", "trigger", "Webinar registration", 0, 0) }, json::array {}, nullptr, now - kDay),
        json::object {}, json::array {}, false };
    // definition() fills the sending window and the random delay for everyone, so the draft has to
    // clear them. The keys stay present with null, which reads as "not set" and passes
    // optionalOfKind() when sent back.
    draft.definition["send_window_start"] = nullptr;
    draft.definition["send_window_end"] = nullptr;
    draft.definition["send_window_timezone"] = nullptr;
    draft.definition["random_delay_min"] = nullptr;
    draft.definition["random_delay_max"] = nullptr;
    WorkflowRow foreign { 201, 2,
        definition("Solar quote reminder", "", "active", json::object {}, json::array {}, json::array {}, false, now),
        json::object {}, json::array {}, false };
    // The paused one ran too: its newest runs as its figures count them.
    {
        // Both are copies, since ranFigures() replaces the whole figures object and a reference
        // into it would dangle. The counts passed in repeat those of the saved top_stats, 40 runs
        // at 77.5 %, so that the runs, days and hours agree with them.
        json::object stats = paused.figures.at("top_stats").as_object();
        const json::array nodes = paused.figures.at("node_stats").as_array();
        ranFigures(paused, 40, 77.5, now);
        paused.figures["top_stats"] = std::move(stats);
        paused.figures["node_stats"] = nodes;
    }
    // This assignment replaces the vector's content, so it has to come before seedMoreWorkflows(),
    // which appends. The local rows are copied, and changing them after this point would have no
    // effect on the table.
    t.workflows = { active, paused, draft, foreign };
    for (WorkflowRow& row : t.workflows)
        agreeWithFigures(row);
    seedMoreWorkflows(t, now);
    // Two the workflow chat built, each in a chat of one sitting (the chat
    // shows its messages' times without a date): the nurture a month ago,
    // 104 two days ago.
    const std::int64_t nurtureBuilt = localTimeOn(localToday() - 33, 10);
    // The extra 40 seconds are the time between question and answer: seedChats() puts the user's
    // message at wonBuilt - 40 seconds and the reply at wonBuilt.
    const std::int64_t wonBuilt = localTimeOn(localToday() - 2, 14) + 40'000'000;
    for (WorkflowRow& row : t.workflows) {
        if (row.id == 101)
            row.definition["created_on"] = isoTime(nurtureBuilt);
        // Row 104 comes from seedMoreWorkflows(), so this has to run after it. That row is an
        // active one without runs, so no run record still holds its former name.
        if (row.id == 104) {
            row.definition["name"] = "Deal won alert";
            row.definition["created_on"] = isoTime(wonBuilt);
        }
    }
    seedChats(data, now, nurtureBuilt, wonBuilt);

    static const char* const kStatuses[] = { "sent", "delivered", "failed", "bounced", "pending", "queued", "opened?" };
    static const char* const kPeople[] = { "anna@harborhouse.example", "ben.carter@northwind.example",
        "chloe@atelier-martin.example", "dmitri@volkov.example", "emma.schulz@bauhaus.example" };
    // The values vary by remainders with different divisors, so the odd cases fall on different
    // logs and combine. Changing a divisor changes which log shows which case.
    for (int i = 0; i < 430; ++i) {
        // One log per hour, oldest first: the first is 430 hours old and the last one hour. They
        // are stored in this order and emailLogs() keeps it.
        const std::int64_t at = now - (430 - i) * kHour;
        const char* status = kStatuses[i % 7];
        // Every fiftieth id is a text. sent_at follows the status picked from the list even where
        // the stored one is null: log 194 has a null status (194 = 2 * 97) and, with 194 % 7 = 5
        // for "queued", a null sent_at too.
        json::object log { { "id", i % 50 == 0 ? json::value(std::to_string(5000 + i)) : json::value(5000 + i) },
            { "to_email", kPeople[i % 5] }, { "from_email", "priya.raman@harborpine.example" },
            { "subject", i % 2 ? "Welcome to Harbor & Pine" : "Your catalogue, as promised" },
            { "status", i % 97 == 0 ? json::value(nullptr) : json::value(status) },
            { "sent_at",
                std::string(status) == "pending" || std::string(status) == "queued" ? json::value(nullptr)
                                                                                    : json::value(isoTime(at)) },
            { "scheduled_at", i % 61 == 0 ? json::value("soon") : json::value(isoTime(at - 600'000'000)) },
            // Only the value true is an opening; the text, 1 and null are not.
            { "is_opened",
                i % 3 == 0       ? json::value(true)
                    : i % 9 == 1 ? json::value("true")
                    : i % 9 == 4 ? json::value(1)
                    : i % 9 == 7 ? json::value(nullptr)
                                 : json::value(false) },
            { "opened_at", nullptr }, { "node_id", "n5" }, { "source_id", i },
            { "tracking_id", "trk-" + std::to_string(i) },
            { "node_description", i % 10 == 9 ? json::value(nullptr) : json::value("Welcome series, first touch") },
            { "created_on", isoTime(at - kHour) } };
        t.emailLogs.emplace_back(101, std::move(log));
    }
    // Filed under 201, the workflow of business 2, so a request for the logs of 101 does not pick
    // it up. It also has fewer keys than the others.
    json::object foreignLog { { "id", 1 }, { "to_email", "hannah@meridiansolar.example" }, { "subject", "Quote" },
        { "status", "sent" }, { "is_opened", false } };
    t.emailLogs.emplace_back(201, std::move(foreignLog));
}

// Group 4 marks a partner. When this returns true the 403 has already been sent, so the caller
// must return at once without writing another answer. Handlers call it before they read the body
// or look up a row, so a partner gets the same answer whether the workflow exists or not.
bool partnerRefused(Exchange& ex)
{
    if (std::find(ex.me().groups.begin(), ex.me().groups.end(), 4) != ex.me().groups.end()) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return true;
    }
    return false;
}

// The id is written first and the stored keys after it. As those would overwrite it, "id" must
// never be stored in a definition; neither definition() nor the keys a PATCH may write include it.
json::object definitionJson(const WorkflowRow& row)
{
    json::object o;
    o["id"] = std::to_string(row.id);
    for (const auto& m : row.definition)
        o[m.key()] = m.value();
    return o;
}

// A missing key and a value that is no array both count as 0, so callers need no test of their
// own.
std::size_t arraySize(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    return v && v->is_array() ? v->get_array().size() : 0;
}

// Every statistic is first written as zero or as an empty list and then replaced by what the row
// has. A workflow without figures, such as a fresh duplicate, thus still answers with the full set
// of keys.
json::object analyticsJson(const WorkflowRow& row)
{
    json::object o;
    o["workflow_id"] = std::to_string(row.id);
    o["workflow_name"] = row.definition.at("name");
    o["workflow_status"] = row.definition.at("status");
    o["node_count"] = arraySize(row.definition, "nodes");
    o["edge_count"] = arraySize(row.definition, "edges");
    o["top_stats"] = json::object { { "total_runs", 0 }, { "completed_runs", 0 }, { "failed_runs", 0 },
        { "skipped_runs", 0 }, { "success_rate", 0.0 }, { "avg_duration_sec", 0.0 }, { "total_invitations", 0 } };
    for (const char* key : { "trigger_stats", "action_node_stats", "delay_stats", "node_stats", "top_failed_nodes",
             "daily_runs", "hourly_heatmap", "recent_runs", "condition_stats", "trigger_breakdown" })
        o[key] = json::array {};
    // This must come after the defaults. It replaces whole values and merges nothing: a top_stats
    // from the row takes the place of the default one, including any key that only the default
    // had.
    for (const auto& m : row.figures)
        o[m.key()] = m.value();
    return o;
}

// The workflow `id` of the bearer's business, read under the lock.
template <class F> auto withWorkflow(Exchange& ex, F&& f) -> decltype(f(std::declval<WorkflowRow&>()))
{
    // `f` has to return a std::optional, because a workflow that is missing or belongs to another
    // business comes back as std::nullopt, which callers turn into a 404. The write form is used
    // for plain reads as well, since handlers like setStatus() change the row through it.
    const auto id = ex.intParam("id");
    return ex.ctx.store.write([&](StoreData& data) -> decltype(f(std::declval<WorkflowRow&>())) {
        // The reference handed to `f` is valid only during the call. What `f` returns must be a
        // copy and not a pointer or reference into the row.
        for (WorkflowRow& row : data.table<WorkflowTable>().workflows)
            if (id && row.id == *id && row.business == ex.me().business)
                return f(row);
        return std::nullopt;
    });
}

void notFound(Exchange& ex)
{
    sendDetail(ex.res, 404, "Not found.");
}

void getDefinition(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    // The explicit return type is needed: withWorkflow() also returns std::nullopt, and a plain
    // json::object could not hold that.
    const auto o = withWorkflow(ex, [](WorkflowRow& r) -> std::optional<json::object> { return definitionJson(r); });
    o ? sendJson(ex.res, 200, *o) : notFound(ex);
}

void getAnalytics(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const auto o = withWorkflow(ex, [](WorkflowRow& r) -> std::optional<json::object> { return analyticsJson(r); });
    o ? sendJson(ex.res, 200, *o) : notFound(ex);
}

void getRuns(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    // Returns a copy of all runs, so that paged() can cut out its page after the store call has
    // ended.
    const auto runs = withWorkflow(ex, [](WorkflowRow& r) -> std::optional<json::array> { return r.runs; });
    if (!runs) {
        notFound(ex);
        return;
    }
    paged(ex, *runs);
}

// True when the key is missing, null or of the given kind. Boost.JSON parses integers beyond the
// signed range as uint64, so these count as integers too; 2.0 is a real number and does not.
bool optionalOfKind(const json::object& body, const char* key, json::kind kind)
{
    const json::value* v = body.if_contains(key);
    return !v || v->is_null() || v->kind() == kind || (kind == json::kind::int64 && v->is_uint64());
}

// Checks the whole body before it touches the row, so a bad field leaves the workflow unchanged.
// Keys that are not in kWritable are ignored: a "status" in the body has no effect, and pause and
// activate are the way to change it.
void patchDefinition(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // Collects one message per key, so the client learns of all wrong fields in one answer. A
    // later check on the same key overwrites the earlier message.
    json::object errors;
    if (!optionalOfKind(*body, "send_window_active", json::kind::bool_))
        errors["send_window_active"] = json::array { "Must be a valid boolean." };
    for (const char* key : { "send_window_start", "send_window_end", "send_window_timezone", "name", "description" })
        if (!optionalOfKind(*body, key, json::kind::string))
            errors[key] = json::array { "Not a valid string." };
    // The sign is tested only for int64, as a uint64 value cannot be negative. Null passes and
    // later clears the delay.
    for (const char* key : { "random_delay_min", "random_delay_max" }) {
        if (!optionalOfKind(*body, key, json::kind::int64))
            errors[key] = json::array { "A valid integer is required." };
        else if (const json::value* v = body->if_contains(key); v && v->is_int64() && v->get_int64() < 0)
            errors[key] = json::array { "Ensure this value is greater than or equal to 0." };
    }
    // Null is refused for these two, unlike for the fields above, so a stored list of nodes or
    // edges stays a list.
    for (const char* key : { "nodes", "edges" })
        if (const json::value* v = body->if_contains(key); v && !v->is_array())
            errors[key] = json::array { "Expected a list of items." };
    for (const char* key : { "send_window_start", "send_window_end" })
        if (const json::value* v = body->if_contains(key); v && v->is_string() && !v->get_string().empty()) {
            // The tests run from left to right, and std::stoi is reached only once the digits are
            // known to be there, so it cannot throw. "23:59" passes, "24:00" fails on the hour and
            // "9:30" on its length. An empty text skips this check.
            const std::string s(v->get_string());
            const bool ok = s.size() == 5 && s[2] == ':' && std::isdigit(s[0]) && std::isdigit(s[1])
                && std::isdigit(s[3]) && std::isdigit(s[4]) && std::stoi(s.substr(0, 2)) < 24
                && std::stoi(s.substr(3)) < 60;
            if (!ok)
                errors[key] = json::array { "Time has wrong format. Use HH:MM." };
        }
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    // A key that is present replaces the stored value as a whole, null included, and a missing key
    // leaves it alone. Nodes and edges are not merged: the client has to send the complete lists.
    const auto o = withWorkflow(ex, [&](WorkflowRow& r) -> std::optional<json::object> {
        static const char* const kWritable[]
            = { "name", "description", "nodes", "edges", "viewport", "send_window_active", "send_window_start",
                  "send_window_end", "send_window_timezone", "random_delay_min", "random_delay_max" };
        for (const char* key : kWritable)
            if (const json::value* v = body->if_contains(key))
                r.definition[key] = *v;
        // Set on every accepted PATCH, also when the body named no writable key.
        r.definition["updated_at"] = isoTime(nowMicros());
        return definitionJson(r);
    });
    o ? sendJson(ex.res, 200, *o) : notFound(ex);
}

// Walks the vector itself, since withWorkflow() hands out a row but not the container needed to
// erase it. The outcome is returned as the HTTP status and answered after the write has ended.
void deleteWorkflow(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const auto id = ex.intParam("id");
    const int outcome = ex.ctx.store.write([&](StoreData& data) {
        auto& rows = data.table<WorkflowTable>().workflows;
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (id && it->id == *id && it->business == ex.me().business) {
                if (it->deleteRefused)
                    return 403;
                // Erasing invalidates the iterator, so the function returns at once instead of
                // continuing the loop.
                rows.erase(it);
                return 204;
            }
        return 404;
    });
    if (outcome == 403)
        sendDetail(ex.res, 403, "This workflow is used by an active campaign and cannot be deleted.");
    else if (outcome == 404)
        notFound(ex);
    else
        sendNoContent(ex.res);
}

// Serves both pause and activate, from whatever status the workflow had, so repeating a call gives
// the same answer. updated_at is left alone, and the answer holds only the id and the new status.
void setStatus(Exchange& ex, const char* status)
{
    if (partnerRefused(ex))
        return;
    const auto o = withWorkflow(ex, [&](WorkflowRow& r) -> std::optional<json::object> {
        r.definition["status"] = status;
        return json::object { { "id", std::to_string(r.id) }, { "status", status } };
    });
    o ? sendJson(ex.res, 200, *o) : notFound(ex);
}

// The copy takes over the definition but no figures, runs or logs, and begins as a draft. Run
// count and success rate are reset with them, because they would otherwise describe the runs of
// the original.
void duplicate(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const auto id = ex.intParam("id");
    const auto o = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        WorkflowTable& t = data.table<WorkflowTable>();
        for (const WorkflowRow& row : t.workflows)
            if (id && row.id == *id && row.business == ex.me().business) {
                // A separate object, completed before it is added: push_back may move the rows,
                // after which `row` would dangle. For the same reason the answer is made from
                // `copy` and the loop ends there. A delete that was refused for the original is
                // allowed for the copy.
                WorkflowRow copy { t.nextId++, row.business, row.definition, json::object {}, json::array {}, false };
                copy.definition["name"] = std::string(row.definition.at("name").as_string()) + " (copy)";
                copy.definition["status"] = "draft";
                copy.definition["run_count"] = 0;
                copy.definition["updated_at"] = isoTime(nowMicros());
                copy.definition["created_on"] = isoTime(nowMicros());
                copy.definition.erase("success_rate");
                t.workflows.push_back(copy);
                return definitionJson(copy);
            }
        return std::nullopt;
    });
    o ? sendJson(ex.res, 201, *o) : notFound(ex);
}

// Here the workflow comes from the query and not from the path, so a missing or unreadable id is
// answered with 400 rather than 404.
void emailLogs(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const std::string param = ex.req.get_param_value("workflow_id");
    const auto id = textId(param);
    if (!id) {
        sendJson(ex.res, 400, json::object { { "workflow_id", json::array { "A valid workflow id is required." } } });
        return;
    }
    const auto logs = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::array> {
        const WorkflowTable* t = data.findTable<WorkflowTable>();
        if (!t)
            return std::nullopt;
        // The logs hold no business of their own, so ownership is tested on the workflow before
        // any log is collected. An own workflow without logs gives an empty page, not a 404.
        const bool mine = std::any_of(t->workflows.begin(), t->workflows.end(),
            [&](const WorkflowRow& r) { return r.id == *id && r.business == ex.me().business; });
        if (!mine)
            return std::nullopt;
        json::array out;
        for (const auto& [workflow, log] : t->emailLogs)
            if (workflow == *id)
                out.push_back(log);
        return out;
    });
    if (!logs) {
        notFound(ex);
        return;
    }
    paged(ex, *logs);
}

// Any other page name is echoed with null filters instead of an error. For the sidebar the names
// are read from the workflows on each call, so a rename, pause or activation shows up at the next
// request.
void sidebarPreference(Exchange& ex)
{
    const std::string page = ex.req.get_param_value("page");
    if (page != "workflow_sidebar") {
        sendJson(ex.res, 200, json::object { { "page", page }, { "filters", nullptr } });
        return;
    }
    // The status is compared exactly, so the seeded rows with "Active" in capitalised form are not
    // listed here.
    const auto active = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const WorkflowTable* t = data.findTable<WorkflowTable>())
            for (const WorkflowRow& r : t->workflows)
                if (r.business == ex.me().business && r.definition.at("status") == "active")
                    out.push_back(json::object { { "id", std::to_string(r.id) }, { "name", r.definition.at("name") } });
        return out;
    });
    sendJson(ex.res, 200,
        json::object { { "page", "workflow_sidebar" }, { "filters", json::object { { "activeWorkflows", active } } } });
}

// ---- the list ----

json::object listRowJson(const WorkflowRow& row)
{
    // The count is taken from the stored nodes on each call, so a PATCH of the nodes is reflected
    // at once. countForm only decides how the number is written: 7 nodes become "7", 7.0 or 7.
    const auto nodes = std::int64_t(arraySize(row.definition, "nodes"));
    json::object o;
    o["id"] = std::to_string(row.id);
    for (const char* key : { "name", "description", "status", "created_by_name", "created_on", "updated_at" })
        if (const json::value* v = row.definition.if_contains(key))
            o[key] = *v;
    o["node_count"] = row.countForm == 1 ? json::value(std::to_string(nodes))
        : row.countForm == 2             ? json::value(double(nodes))
                                         : json::value(nodes);
    o["run_count"] = row.definition.contains("run_count") ? row.definition.at("run_count") : json::value(0);
    if (const json::value* rate = row.definition.if_contains("success_rate"))
        o["success_rate"] = *rate;
    return o;
}

// A leading "-" asks for descending order: "-name" becomes `name` with `descending` set. An
// unknown field clears the ordering, which leaves the rows in the order they are stored.
void listWorkflows(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    std::string ordering = ex.req.get_param_value("ordering");
    const bool descending = ordering.starts_with("-");
    if (descending)
        ordering.erase(0, 1);
    // Fields the list may be ordered by; any other is ignored, as the main API does.
    if (ordering != "created_on" && ordering != "updated_at" && ordering != "name")
        ordering.clear();
    // Whole rows are copied out so that sorting and paging can happen after the read has ended,
    // without touching the stored order.
    auto rows = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<WorkflowRow> out;
        if (const WorkflowTable* t = data.findTable<WorkflowTable>())
            for (const WorkflowRow& r : t->workflows)
                if (r.business == ex.me().business)
                    out.push_back(r);
        return out;
    });
    if (!ordering.empty())
        std::stable_sort(rows.begin(), rows.end(), [&](const WorkflowRow& a, const WorkflowRow& b) {
            const std::string x = jsonText(a.definition, ordering.c_str());
            const std::string y = jsonText(b.definition, ordering.c_str());
            return descending ? y < x : x < y;
        });
    // For business 2 the left side already decides and the control is not consulted. For others it
    // is asked on each request that gets this far.
    const bool bare = ex.me().business == 2 || ex.ctx.controls.takeMalformed("/workflows/#bare-array");
    if (!bare) {
        pagedOf(ex, rows, listRowJson);
        return;
    }
    // As with jsonObjectBody(), an empty result ends the handler without a further answer. The
    // bare array is cut to the same window but carries no count and no links to other pages.
    const auto w = pageWindow(ex, rows.size());
    if (!w)
        return;
    json::array out;
    for (std::size_t i = w->offset; i < w->offset + w->size; ++i)
        out.push_back(listRowJson(rows[i]));
    sendJson(ex.res, 200, out);
}

// The creation of a workflow (from a template): name, status and the three
// parts of the definition checked as the main API checks them.
void createWorkflow(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // Filled by the checks on single fields first. The cross-check of nodes and edges runs only if
    // these found nothing, because it calls get_array() without testing the kind again.
    json::object errors;
    const json::value* name = body->if_contains("name");
    if (!name || !name->is_string() || name->get_string().empty())
        errors["name"] = json::array { "This field is required." };
    if (!optionalOfKind(*body, "description", json::kind::string))
        errors["description"] = json::array { "Not a valid string." };
    // A status that is present must be one of the three, so an empty text is refused. An empty
    // `status` further down can therefore only mean that the key was missing, and the workflow
    // becomes a draft.
    const std::string status = jsonText(*body, "status");
    if (body->contains("status") && status != "draft" && status != "active" && status != "paused")
        errors["status"] = json::array { "\"" + status + "\" is not a valid choice." };
    if (const json::value* v = body->if_contains("viewport"); v && !v->is_object())
        errors["viewport"] = json::array { "Expected a dictionary of items." };
    for (const char* key : { "nodes", "edges" })
        if (const json::value* v = body->if_contains(key); v && !v->is_array())
            errors[key] = json::array { "Expected a list of items." };
    // Every edge joins two nodes of the body, by their frontend ids.
    if (errors.empty()) {
        // Holds the ids met so far, none of them empty, so an edge end that reads as empty text
        // matches nothing. Without nodes in the body any edge is an error.
        std::vector<std::string> ids;
        if (const json::value* nodes = body->if_contains("nodes"))
            for (const json::value& n : nodes->get_array()) {
                const std::string id = n.is_object() ? jsonText(n.get_object(), "frontend_id") : std::string();
                if (id.empty() || !n.is_object() || jsonText(n.get_object(), "node_type").empty()) {
                    errors["nodes"] = json::array { "Every node needs a frontend_id and a node_type." };
                    break;
                }
                ids.push_back(id);
            }
        if (const json::value* edges = body->if_contains("edges"))
            for (const json::value& e : edges->get_array()) {
                // Both ends are searched among the nodes of this body. The first bad edge ends the
                // loop, as one message stands for the whole list.
                const bool ok = e.is_object()
                    && std::find(ids.begin(), ids.end(), jsonText(e.get_object(), "source")) != ids.end()
                    && std::find(ids.begin(), ids.end(), jsonText(e.get_object(), "target")) != ids.end();
                if (!ok) {
                    errors["edges"] = json::array { "An edge names a node that is not in the workflow." };
                    break;
                }
            }
    }
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    // The body has been checked by now, which is what allows the unchecked get_array(),
    // get_object() and get_string() calls in here. The id is taken and the row added in the same
    // write, so two requests at once get different ids.
    const auto created = ex.ctx.store.write([&](StoreData& data) {
        WorkflowTable& t = data.table<WorkflowTable>();
        const std::int64_t now = nowMicros();
        json::array nodes;
        if (const json::value* v = body->if_contains("nodes"))
            for (const json::value& n : v->get_array()) {
                // A copy, as the body is const. The node keeps all keys it came with, frontend_id
                // included, and gains an "id" of the same value, which is what the stored edges
                // refer to.
                json::object stored = n.get_object();
                // Copied first: inserting "id" may move the entries.
                json::value frontendId = stored.at("frontend_id");
                stored["id"] = std::move(frontendId);
                nodes.push_back(std::move(stored));
            }
        // The body's `source` and `target` are stored as source_id and target_id, the names that
        // edge() uses as well. Ids and edge_order follow the position in the body: the first edge
        // is "e0" with order 0.
        json::array edges;
        int order = 0;
        if (const json::value* v = body->if_contains("edges"))
            for (const json::value& e : v->get_array()) {
                const json::object& in = e.get_object();
                edges.push_back(json::object { { "id", "e" + std::to_string(order) }, { "source_id", in.at("source") },
                    { "target_id", in.at("target") },
                    { "label", in.contains("label") ? in.at("label") : json::value("") }, { "edge_order", order } });
                ++order;
            }
        // A missing viewport is stored as an empty object, not as null.
        const json::value* viewport = body->if_contains("viewport");
        WorkflowRow row { t.nextId++, ex.me().business,
            definition(std::string(name->get_string()).c_str(), jsonText(*body, "description").c_str(),
                status.empty() ? "draft" : status.c_str(), viewport ? *viewport : json::value(json::object {}),
                std::move(nodes), std::move(edges), false, now),
            json::object {}, json::array {}, false };
        // Corrects two values of definition(): its run count, which is that of the large seeded
        // workflow, and its creation date 30 days before the update.
        row.definition["run_count"] = 0;
        row.definition["created_on"] = isoTime(now);
        t.workflows.push_back(row);
        return definitionJson(row);
    });
    sendJson(ex.res, 201, created);
}

// ---- the chats ----

json::object chatRowJson(const ChatRow& c)
{
    // One pass over the messages keeps the latest of each: the content of the last message, and
    // the last workflow name that is not null. The two may come from different messages, and both
    // stay null for an empty chat.
    json::value last = nullptr;
    json::value lastWorkflow = nullptr;
    for (const json::value& m : c.messages) {
        last = m.get_object().at("content");
        if (const json::value* w = m.get_object().if_contains("workflow_name"); w && !w->is_null())
            lastWorkflow = *w;
    }
    return json::object { { "id", std::to_string(c.id) }, { "title", c.title }, { "last_message", last },
        { "last_workflow_name", lastWorkflow }, { "message_count", c.messages.size() },
        { "created_on", isoTime(c.created) },
        { "updated_at", c.updated ? json::value(isoTime(c.updated)) : json::value(nullptr) } };
}

json::object chatDetailJson(const ChatRow& c)
{
    // Id and name are taken from the same message, chosen by its name. The seeded chat 2 therefore
    // answers with the name of its workflow and a blank id, and not with a null.
    json::value lastId = nullptr;
    json::value lastName = nullptr;
    for (const json::value& m : c.messages)
        if (const json::value* w = m.get_object().if_contains("workflow_name"); w && !w->is_null()) {
            lastId = m.get_object().at("workflow_id");
            lastName = *w;
        }
    return json::object { { "id", std::to_string(c.id) }, { "title", c.title }, { "created_by_name", "Priya Raman" },
        { "last_workflow_id", lastId }, { "last_workflow_name", lastName }, { "created_on", isoTime(c.created) },
        { "updated_at", c.updated ? json::value(isoTime(c.updated)) : json::value(nullptr) },
        { "messages", c.messages } };
}

// The chat `id` of the bearer, under the lock.
template <class F>
auto withChat(Exchange& ex, F&& f) -> decltype(f(std::declval<ChatRow&>(), std::declval<StoreData&>()))
{
    // `f` also gets the whole store data, so that a send can add a workflow in the same write. It
    // must return a std::optional, since a chat that is missing or another user's comes back as
    // std::nullopt.
    const auto id = ex.intParam("id");
    return ex.ctx.store.write([&](StoreData& data) -> decltype(f(std::declval<ChatRow&>(), data)) {
        for (ChatRow& row : data.table<ChatTable>().chats)
            if (id && row.id == *id && row.user == ex.me().id)
                return f(row, data);
        return std::nullopt;
    });
}

void listChats(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    // The pointers in `mine` lead into the stored rows and are valid only inside this read, which
    // is why the JSON is made here too. The larger of the two times is compared because a chat
    // without an update has 0 there.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<const ChatRow*> mine;
        if (const ChatTable* t = data.findTable<ChatTable>())
            for (const ChatRow& c : t->chats)
                if (c.user == ex.me().id)
                    mine.push_back(&c);
        // Newest activity first.
        std::stable_sort(mine.begin(), mine.end(), [](const ChatRow* a, const ChatRow* b) {
            return std::max(a->created, a->updated) > std::max(b->created, b->updated);
        });
        json::array out;
        for (const ChatRow* c : mine)
            out.push_back(chatRowJson(*c));
        return out;
    });
    // The shape of a paged answer, although all chats are always sent at once: the count is the
    // number of rows, and there is neither a next nor a previous page.
    sendJson(ex.res, 200,
        json::object { { "count", rows.size() }, { "next", nullptr }, { "previous", nullptr }, { "results", rows } });
}

void createChat(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* title = body->if_contains("title");
    // A missing title is fine and becomes "New Chat", but null is not a string and is refused. An
    // empty title is accepted; like "New Chat" it is replaced at the first message.
    if (title && !title->is_string()) {
        sendJson(ex.res, 400, json::object { { "title", json::array { "Not a valid string." } } });
        return;
    }
    const json::object created = ex.ctx.store.write([&](StoreData& data) {
        ChatTable& t = data.table<ChatTable>();
        const std::int64_t now = nowMicros();
        // Both times start equal, so a new chat sorts to the top of the list before it has any
        // message.
        ChatRow row { t.nextId++, ex.me().id, title ? std::string(title->get_string()) : "New Chat", now, now,
            json::array {}, false };
        t.chats.push_back(row);
        return chatDetailJson(row);
    });
    sendJson(ex.res, 201, created);
}

void getChat(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const auto o
        = withChat(ex, [](ChatRow& c, StoreData&) -> std::optional<json::object> { return chatDetailJson(c); });
    o ? sendJson(ex.res, 200, *o) : notFound(ex);
}

// Removes the chat with its messages. Workflows that were built in it are rows of their own and
// stay.
void deleteChat(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    const auto id = ex.intParam("id");
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        auto& rows = data.table<ChatTable>().chats;
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (id && it->id == *id && it->user == ex.me().id) {
                rows.erase(it);
                return true;
            }
        return false;
    });
    removed ? sendNoContent(ex.res) : notFound(ex);
}

// Searches the lowered text for parts of words, so "remind" covers "reminder" and "follow" covers
// "follow-up". "workflow" needs its own entry, as "follow" does not occur in it. "What can you
// do?" matches nothing and gets the question back.
bool asksForWorkflow(std::string text)
{
    text = lower(std::move(text));
    for (const char* word : { "email", "e-mail", "welcome", "remind", "follow", "notify", "workflow" })
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

// Works in two store calls with the pause between them, so that other requests are not held up
// while it waits. The first call only asks whether the chat exists, so that an unknown chat gives
// 404 even with a bad body; the second looks it up again, because it may have been deleted in the
// meantime.
void sendChatMessage(Exchange& ex)
{
    if (partnerRefused(ex))
        return;
    // The chat is looked up before its body.
    if (!withChat(ex, [](ChatRow&, StoreData&) { return std::optional<bool>(true); }))
        return notFound(ex);
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* message = body->if_contains("message");
    if (!message || !message->is_string() || message->get_string().empty()) {
        sendJson(ex.res, 400, json::object { { "message", json::array { "This field may not be blank." } } });
        return;
    }
    const std::string text(message->get_string());
    // The AI takes a moment over its answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    enum class Outcome { Sent, Refused, Missing };
    // Everything a send changes happens in this one write: both messages, the title, the time and
    // the new workflow. A reader sees either all of it or nothing.
    const auto outcome = withChat(ex, [&](ChatRow& c, StoreData& data) -> std::optional<Outcome> {
        if (c.sendRefused)
            return Outcome::Refused;
        // `c` refers to an element of this same table, so nothing in here may add or remove a chat
        // before the last use of `c`.
        ChatTable& chats = data.table<ChatTable>();
        const std::int64_t now = nowMicros();
        c.messages.push_back(chatMessage(chats.nextMessage++, "user", text, now));
        // Only a chat without a title of its own is named after the message, so later messages do
        // not rename it. At most the first 40 bytes are used.
        if (c.title.empty() || c.title == "New Chat")
            c.title = text.substr(0, 40);
        if (asksForWorkflow(text)) {
            // The workflow goes to the bearer's business, so all its members see it in their list,
            // while the chat that built it stays with the one user.
            WorkflowTable& t = data.table<WorkflowTable>();
            const int id = t.nextId++;
            const std::string name = "Chat: " + text.substr(0, 30);
            WorkflowRow row { id, ex.me().business,
                definition(name.c_str(), "Built in the workflow chat.", "active",
                    json::object { { "x", 0 }, { "y", 0 }, { "zoom", 1 } },
                    json::array { node("c1", "trigger", "New contact", 80, 80), node("c2", "email", "Welcome", 80, 200),
                        node("c3", "end", "End", 80, 320) },
                    json::array { edge("ce1", "c1", "c2", "", 0), edge("ce2", "c2", "c3", "", 1) }, true, now),
                json::object {}, json::array {}, false };
            // Resets what definition() presets, as createWorkflow() does: nothing has run yet, and
            // the workflow dates from now.
            row.definition["run_count"] = 0;
            row.definition["created_on"] = isoTime(now);
            t.workflows.push_back(row);
            // The reply is dated one microsecond after the question, which keeps the two in order
            // by time as well. It carries the id and name of the workflow, from which the chat's
            // last workflow is read.
            c.messages.push_back(chatMessage(chats.nextMessage++, "assistant",
                "I built \"" + name + "\" and switched it on. It runs from now on.", now + 1,
                json::value(std::to_string(id)), json::value(name)));
        } else {
            c.messages.push_back(chatMessage(chats.nextMessage++, "assistant",
                "Tell me what should start it and what should happen next, and I will build it.", now + 1));
        }
        // Moves the chat to the top of listChats(), whichever reply was given.
        c.updated = now;
        return Outcome::Sent;
    });
    // Answers only with a status; the client reads the new messages, and any workflow they name,
    // by fetching the chat again.
    if (!outcome)
        notFound(ex);
    else if (*outcome == Outcome::Refused)
        sendDetail(ex.res, 503, "The workflow assistant is not available right now.");
    else
        sendJson(ex.res, 200, json::object { { "status", "ok" } });
}

// The part {id:int} of a path is what the handlers read with ex.intParam("id"). The e-mail logs
// lie under /workflow/ in the singular and take their workflow from the query instead.
void installWorkflowRoutes(Router& router, Context&)
{
    router.get("/workflows/", Access::Bearer, listWorkflows);
    router.post("/workflows/", Access::Bearer, createWorkflow);
    router.get("/workflow-chats/", Access::Bearer, listChats);
    router.post("/workflow-chats/", Access::Bearer, createChat);
    router.get("/workflow-chats/{id:int}/", Access::Bearer, getChat);
    router.del("/workflow-chats/{id:int}/", Access::Bearer, deleteChat);
    router.post("/workflow-chats/{id:int}/send/", Access::Bearer, sendChatMessage);
    router.get("/workflows/{id:int}/", Access::Bearer, getDefinition);
    router.patch("/workflows/{id:int}/", Access::Bearer, patchDefinition);
    router.del("/workflows/{id:int}/", Access::Bearer, deleteWorkflow);
    router.get("/workflows/{id:int}/analytics/", Access::Bearer, getAnalytics);
    router.get("/workflows/{id:int}/runs/", Access::Bearer, getRuns);
    // Pause and activate share setStatus() and differ only in the word they store. A draft can be
    // activated or paused directly, as no earlier status is required.
    router.post("/workflows/{id:int}/pause/", Access::Bearer, [](Exchange& ex) { setStatus(ex, "paused"); });
    router.post("/workflows/{id:int}/activate/", Access::Bearer, [](Exchange& ex) { setStatus(ex, "active"); });
    router.post("/workflows/{id:int}/duplicate/", Access::Bearer, duplicate);
    router.get("/workflow/email-logs/", Access::Bearer, emailLogs);
    router.get("/user_preference/", Access::Bearer, sidebarPreference);
}

} // namespace

// Both tables are named for keeping, since workflows and chats refer to each other by id and one
// seeding function fills them both. A further table of this feature would have to be added to the
// list and be described as the ones above.
Feature workflowFeature()
{
    return { "workflows", &seedWorkflows, &installWorkflowRoutes, keptTables<WorkflowTable, ChatTable>() };
}

} // namespace devserver
