// The stand-in's seed agrees with itself on whatever day it is started: an
// invoice is due on or after its issue day and bills its lines, a lead links
// to the contact of the same person at the same firm, a schedule's last run
// is its newest run, a chat's messages come in order on one day and name
// workflows as they are. Started at the turn of a year, of a month and on a
// month's last day, in zones either side of UTC.

#include "json_stand_in.h"

#include "core/timefmt.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

namespace json = boost::json;

namespace {

// TZ set while the guard lives, the previous one back after.
class SeedZone {
public:
    // The order matters: the old value is copied out first, because setenv may overwrite the
    // storage getenv points into. One guard per test is expected, living longer than everything
    // that reads local time.
    explicit SeedZone(const char* zone)
    {
        if (const char* was = std::getenv("TZ"))
            previous = was;
        setenv("TZ", zone, 1);
        // The C library need not look at TZ again by itself in localtime_r, so tzset makes the
        // change take effect for every conversion that follows.
        tzset();
    }
    ~SeedZone()
    {
        // An unset TZ and an empty one mean different zones, so a variable that was absent is
        // removed again rather than set to an empty text.
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    SeedZone(const SeedZone&) = delete;
    SeedZone& operator=(const SeedZone&) = delete;

private:
    std::optional<std::string> previous;
};

// Microseconds since the epoch for a wall-clock time in the zone TZ names at the call, so a
// SeedZone must already be in place. In Pacific/Kiritimati (UTC+14), 2027-01-31 00:05 gives the
// instant of 2027-01-30 10:05 UTC.
std::int64_t localInstant(int year, int month, int day, int hour, int minute)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // -1 lets mktime work out whether summer time applies. The zero left by the initialiser would
    // claim standard time and move a summer instant by an hour.
    t.tm_isdst = -1;
    return std::int64_t(std::mktime(&t)) * 1000000;
}

// "yyyy-MM-dd" of an instant, in the local zone.
std::string localDate(std::int64_t micros)
{
    const std::time_t s = std::time_t(micros / 1000000);
    std::tm t {};
    localtime_r(&s, &t);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &t);
    return buf;
}

// "HH:MM" and the weekday's name of an instant, in the local zone.
std::string localClock(std::int64_t micros)
{
    const std::time_t s = std::time_t(micros / 1000000);
    std::tm t {};
    localtime_r(&s, &t);
    char buf[8];
    std::strftime(buf, sizeof buf, "%H:%M", &t);
    return buf;
}

std::string localWeekday(std::int64_t micros)
{
    // A fixed English table, indexed by tm_wday with Sunday as 0, keeps the names independent of
    // the process locale. 2027-01-01 has tm_wday 5 and gives "Friday".
    static const char* const kDays[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
    const std::time_t s = std::time_t(micros / 1000000);
    std::tm t {};
    localtime_r(&s, &t);
    return kDays[t.tm_wday];
}

// An absent key, a null and a value of another type all read as an empty text, so callers test for
// emptiness alone. The value itself must be an object, or as_object throws.
std::string stringAt(const json::value& o, const char* key)
{
    const json::value* v = o.as_object().if_contains(key);
    return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

json::value field(const json::value& o, const char* key)
{
    const json::value* v = o.as_object().if_contains(key);
    return v ? *v : json::value();
}

// Takes an amount sent either as a JSON number or as decimal text. Null or text that is no number
// throws, which ends the test instead of counting as zero.
double number(const json::value& v)
{
    if (v.is_string())
        return std::stod(std::string(v.get_string()));
    return v.to_number<double>();
}

// A missing or unreadable time is reported here with its whole record, then read as 0 so that the
// caller can go on to its other records.
std::int64_t instant(const json::value& o, const char* key)
{
    const auto at = devserver::parseIsoTime(stringAt(o, key));
    EXPECT_TRUE(at) << key << " of " << json::serialize(o);
    return at.value_or(0);
}

// A text of spaces alone ends up empty: the first erase removes everything, and the second gets
// npos + 1, which wraps to 0. Tabs and line ends are kept.
std::string trimmed(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

struct SeedStart {
    const char* zone;
    int year, month, day, hour, minute;
};

class SeedAgreement : public testing::TestWithParam<SeedStart> {
protected:
    // Accepts both shapes of list answer, a bare array or an object with "results". It reads one
    // page only, which is why callers of paged routes ask for page_size=1000. After a failed
    // request the empty array lets loops pass over it.
    json::array rows(const std::string& path, int user = 1)
    {
        const stand_in_tests::JsonAnswer a = standIn->send("GET", path, standIn->token(user));
        EXPECT_EQ(a.status, 200) << path << ": " << json::serialize(a.body);
        if (a.status != 200)
            return {};
        if (a.body.is_array())
            return a.body.as_array();
        return a.body.at("results").as_array();
    }

    json::value one(const std::string& path, int user = 1)
    {
        const stand_in_tests::JsonAnswer a = standIn->send("GET", path, standIn->token(user));
        EXPECT_EQ(a.status, 200) << path;
        return a.status == 200 ? a.body : json::value(json::object {});
    }

    void startAt(const std::string& stateDir = {})
    {
        const SeedStart& s = GetParam();
        devserver::Options options;
        options.startAt = localInstant(s.year, s.month, s.day, s.hour, s.minute);
        options.stateDir = stateDir;
        now = *options.startAt;
        standIn.reset();
        standIn.emplace(options);
    }

    void expectInvoicesAgree();
    void expectLeadLinksAgree();
    void expectSchedulesAgree();
    void expectChatsAgree();

    SeedZone zone { GetParam().zone };
    std::optional<stand_in_tests::JsonStandIn> standIn;
    std::int64_t now = 0;
};

// Due on or after the issue day, made on it, and the amount the lines'.
void SeedAgreement::expectInvoicesAgree()
{
    // Counts what the loops visited, so that empty lists cannot pass unnoticed. An invoice both
    // users can see counts twice.
    int seen = 0;
    for (int user : { 1, 5 })
        for (const json::value& i : rows("/invoices/?page_size=1000", user)) {
            ++seen;
            const std::string id = stringAt(i, "invoice_id");
            // Dates written yyyy-MM-dd sort as text in calendar order, so strings are compared
            // directly: "2027-01-31" is less than "2027-02-01".
            EXPECT_GE(stringAt(i, "due_date"), stringAt(i, "invoice_date")) << id;
            EXPECT_EQ(localDate(instant(i, "created_on")), stringAt(i, "invoice_date")) << id << " is made on its day";
            EXPECT_LE(instant(i, "created_on"), now) << id;
            const json::array& lines = i.at("invoice_products").as_array();
            double total = 0;
            for (const json::value& l : lines)
                total += number(l.at("quantity")) * number(l.at("unit_price"));
            const double amount = number(i.at("amount"));
            if (amount > 0)
                EXPECT_FALSE(lines.empty()) << id << " bills " << amount << " over no lines";
            // The sum is made in doubles, where 3 x 19.99 need not equal 59.97 exactly, so a
            // difference of up to half a cent passes.
            EXPECT_NEAR(amount, total, 0.005) << id;
            // The status comes in two spellings. The comparison is strict: with a start on
            // 2027-03-01, an invoice due 2027-02-28 may be overdue, one due that same day may not.
            if (stringAt(i, "status") == "Overdue" || stringAt(i, "status") == "OVERDUE")
                EXPECT_LT(stringAt(i, "due_date"), localDate(now)) << id;
        }
    EXPECT_GT(seen, 90);
}

// A lead's contact is the same person at the same firm.
void SeedAgreement::expectLeadLinksAgree()
{
    // Contacts already fetched in this call, shared by both loops below, so many leads with one
    // contact cost one request. Map nodes stay put on insertion, which keeps the returned
    // references valid.
    std::map<std::int64_t, json::value> contacts;
    const auto contact = [&](std::int64_t id, int user) -> const json::value& {
        auto it = contacts.find(id);
        if (it == contacts.end())
            it = contacts.emplace(id, one("/contacts/" + std::to_string(id) + "/", user)).first;
        return it->second;
    };
    const auto fullName
        = [](const json::value& c) { return trimmed(stringAt(c, "name") + " " + stringAt(c, "last_name")); };

    int linked = 0;
    for (const json::value& l : rows("/ai-sdr/leads/?page_size=1000")) {
        const json::value* crm = l.as_object().if_contains("crm_record_id");
        if (!crm || crm->is_null())
            continue;
        ++linked;
        const json::value& c = contact(crm->as_int64(), 1);
        EXPECT_EQ(stringAt(l, "full_name"), fullName(c)) << "LinkedIn lead " << l.at("id").as_int64();
        EXPECT_EQ(stringAt(l, "company"), stringAt(c, "business_name")) << "LinkedIn lead " << l.at("id").as_int64();
    }
    EXPECT_GT(linked, 5);

    linked = 0;
    for (int user : { 1, 5 })
        for (const json::value& l : rows("/records/", user)) {
            const json::value& id = l.at("associated_contact");
            if (id.is_null())
                continue;
            const std::string lead = "lead " + std::to_string(l.at("id").as_int64());
            // The one lead whose contact is gone (its look-up answers 404).
            if (l.at("id").as_int64() == 3) {
                // Asked directly and not through contact(), whose look-up expects a 200 and would
                // fail the test here.
                EXPECT_EQ(
                    standIn->send("GET", "/contacts/" + std::to_string(id.as_int64()) + "/", standIn->token(1)).status,
                    404);
                continue;
            }
            ++linked;
            const json::value& c = contact(id.as_int64(), user);
            EXPECT_EQ(fullName(l), fullName(c)) << lead;
            EXPECT_EQ(stringAt(l, "email"), stringAt(c, "email")) << lead;
            EXPECT_EQ(stringAt(l, "company"), stringAt(c, "business_name")) << lead;
            EXPECT_EQ(
                json::serialize(field(l, "associated_company")), json::serialize(field(c, "associated_company_id")))
                << lead;
        }
    EXPECT_GT(linked, 100);
}

// A schedule's last run is its newest run, with what that run found.
void SeedAgreement::expectSchedulesAgree()
{
    int ran = 0;
    for (int user : { 1, 5 }) {
        // Held in a named array for the whole schedule loop, because `newest` points into it.
        const json::array runs = rows("/find-leads/runs/?page_size=1000", user);
        for (const json::value& s : rows("/find-leads/schedules/", user)) {
            const std::string name = stringAt(s, "name");
            const json::value* newest = nullptr;
            for (const json::value& r : runs)
                if (r.at("schedule") == s.at("id")) {
                    EXPECT_EQ(stringAt(r, "schedule_name"), name);
                    EXPECT_EQ(localClock(instant(r, "created_on")), stringAt(s, "run_time")) << name;
                    if (stringAt(s, "frequency") == "Weekly")
                        EXPECT_EQ(localWeekday(instant(r, "created_on")), stringAt(s, "day")) << name;
                    // Runs may come in any order, so the newest is found by comparing instants.
                    // The strict comparison keeps the first of two runs made at the same instant.
                    if (!newest || instant(r, "created_on") > instant(*newest, "created_on"))
                        newest = &r;
                }
            if (!newest) {
                EXPECT_TRUE(s.at("last_run_at").is_null()) << name << " never ran";
                continue;
            }
            ++ran;
            EXPECT_EQ(stringAt(s, "last_run_at"), stringAt(*newest, "created_on")) << name;
            EXPECT_EQ(s.at("last_found").as_int64(), newest->at("leads_count").to_number<std::int64_t>()) << name;
        }
    }
    EXPECT_GE(ran, 2);
}

// A chat's messages in order, on one local day (the chat shows their times
// alone); a workflow a message names is there, active as its card says.
void SeedAgreement::expectChatsAgree()
{
    std::map<std::string, json::value> workflows; // by name
    for (const json::value& w : rows("/workflows/?page_size=1000"))
        workflows[trimmed(stringAt(w, "name"))] = w;
    int named = 0;
    for (const json::value& row : rows("/workflow-chats/")) {
        const json::value chat = one("/workflow-chats/" + stringAt(row, "id") + "/");
        const std::string title = stringAt(chat, "title");
        const json::array& messages = chat.at("messages").as_array();
        // Starts at the second message to compare neighbours, so a chat with none or one has
        // nothing to check here. Equal times fail too, as the order must be strict.
        for (std::size_t k = 1; k < messages.size(); ++k) {
            EXPECT_LT(instant(messages[k - 1], "created_on"), instant(messages[k], "created_on")) << title;
            EXPECT_EQ(localDate(instant(messages[k - 1], "created_on")), localDate(instant(messages[k], "created_on")))
                << title;
        }
        for (const json::value& m : messages) {
            EXPECT_LE(instant(m, "created_on"), now) << title;
            const std::string name = trimmed(stringAt(m, "workflow_name"));
            if (name.empty())
                continue;
            ++named;
            // Stops this helper before the subscript below would insert a null workflow under the
            // missing name, on which stringAt would throw.
            ASSERT_TRUE(workflows.contains(name)) << title << " names " << name;
            const json::value& w = workflows[name];
            EXPECT_EQ(stringAt(w, "status"), "active") << name << ": the card reads \"Active\"";
            EXPECT_EQ(stringAt(m, "content").find("approval"), std::string::npos) << name;
            if (const std::string id = trimmed(stringAt(m, "workflow_id")); !id.empty())
                EXPECT_EQ(stringAt(w, "id"), id) << name;
            EXPECT_EQ(stringAt(w, "created_on"), stringAt(m, "created_on")) << name << " was built by that answer";
        }
    }
    EXPECT_GE(named, 2);
}

} // namespace

TEST_P(SeedAgreement, everySeededRecordAgreesWithTheRecordsItNames)
{
    startAt();
    {
        SCOPED_TRACE("invoices");
        expectInvoicesAgree();
    }
    {
        SCOPED_TRACE("lead links");
        expectLeadLinksAgree();
    }
    {
        SCOPED_TRACE("schedules");
        expectSchedulesAgree();
    }
    {
        SCOPED_TRACE("chats");
        expectChatsAgree();
    }
}

// Kept through a restart: the data a change wrote is read back at the next
// start, and still agrees with itself.
TEST_P(SeedAgreement, keptDataStillAgreesAfterARestart)
{
    // The process id and the zone keep the directories of parallel test processes and of the
    // parameters apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("kestrum-seed-agreement-" + std::to_string(::getpid()) + "-" + GetParam().zone);
    // Clears what an earlier process with the same id may have left, so the first start finds no
    // kept state.
    std::filesystem::remove_all(dir);
    startAt(dir.string());
    ASSERT_EQ(standIn->send("POST", "/workflow-chats/", standIn->token(1), R"({"title": "Kept"})").status, 201);
    startAt(dir.string());
    bool kept = false;
    for (const json::value& c : rows("/workflow-chats/"))
        kept = kept || stringAt(c, "title") == "Kept";
    EXPECT_TRUE(kept);
    expectLeadLinksAgree();
    expectChatsAgree();
    standIn.reset();
    std::filesystem::remove_all(dir);
}

// Local and UTC dates differ in three of the four starts: 00:05 on 1 March in Berlin is 23:05 UTC
// on 28 February, and 23:55 on 31 March in Honolulu is 09:55 UTC on 1 April.
INSTANTIATE_TEST_SUITE_P(StartedOn, SeedAgreement,
    testing::Values(SeedStart { "UTC", 2027, 1, 1, 0, 5 }, SeedStart { "Europe/Berlin", 2027, 3, 1, 0, 5 },
        SeedStart { "Pacific/Kiritimati", 2027, 1, 31, 0, 5 }, SeedStart { "Pacific/Honolulu", 2027, 3, 31, 23, 55 }),
    [](const testing::TestParamInfo<SeedStart>& p) {
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "Europe/Berlin" becomes "Europe_Berlin_2027_3_1". Names must also be unique, which zone
        // and date together ensure here.
        std::string zone = p.param.zone;
        for (char& ch : zone)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return zone + "_" + std::to_string(p.param.year) + "_" + std::to_string(p.param.month) + "_"
            + std::to_string(p.param.day);
    });
