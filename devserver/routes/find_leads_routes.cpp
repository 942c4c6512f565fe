// Lead finding runs: a search started on /find-leads/find/ becomes a run of
// the bearer's that goes from "queued" through "running" (its counts
// growing) to "completed" with its leads, or to "failed", as time passes;
// the run history by page, a run's status, leads, outreach, enrichment and
// PDF; the recurring schedules; the account's find-leads settings with the
// e-mail sequences they may name; the analytics; and add-to-contacts, which
// creates each person as a contact once.
//
// Runs and schedules of another user answer 404, as the main API's querysets
// are the bearer's own. A search whose prompt mentions "fail" fails. Outreach
// (and enrichment that asks for it) checks the account's outreach password
// when one is set.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/brain_data.h"
#include "routes/crm_data.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace json = boost::json;

namespace devserver {

namespace {

// Both limits are ages in microseconds counted from the run's creation, not lengths of the two
// phases. A run is queued until 0.3 s and running until 2.5 s, so the running phase lasts 2.2 s.
// Keep the first below the second, or advance never reports "running".
constexpr Micros kQueuedFor = 300'000;
constexpr Micros kRunningFor = 2'500'000;

// Built by position in fillLeads as id and then record, so the field order matters. The id stays
// outside the record and runLeads puts it first when it sends the lead.
struct FoundLead {
    int id = 0;
    json::object record; // all but "id"
};

// The default status and step describe a finished run, so seeded runs need no extra setup.
// findLeads overrides both and sets live, and advance then takes the run through its states.
struct FindRun {
    int id = 0;
    int userId = 0;
    std::string trigger; // manual, ai_search, scheduled
    std::string query;
    std::optional<int> icp;
    std::string icpName;
    std::optional<int> schedule;
    std::string scheduleName;
    Micros createdOn = 0;
    // Once this is false, advance leaves the run alone. That keeps the leads, and the outreach
    // marks and e-mails later written into them, from being filled in afresh on the next request.
    bool live = false; // still moving through its steps
    bool fails = false;
    std::string status = "completed";
    std::string step = "done";
    // While a run is live these two counts are progress figures set by advance. fillLeads replaces
    // them with real totals on completion, so people can be 2 while leads is still empty.
    int companies = 0;
    int people = 0;
    int emailsEnriched = 0;
    std::string error;
    std::vector<FoundLead> leads;
};

// Values of this type are built by position, both when seeding and in createSchedule. Moving a
// field, above all one of the neighbouring Micros fields, would shift values without a compile
// error.
struct FindSchedule {
    int id = 0;
    int userId = 0;
    json::object record; // the editor's ten keys
    // Stays empty for a schedule without runs, which scheduleJson sends as null.
    std::optional<Micros> lastRunAt;
    int lastFound = 0;
    Micros createdOn = 0;
    Micros updatedAt = 0;
};

// The password is kept apart from values because settingsJson copies all of values into the
// answer.
struct FindSettings {
    json::object values;
    std::string password; // empty: none set
};

// The three counters hand out ids that are not reused, even after a schedule is deleted. Reseeding
// replaces the whole table and so starts them at 1 again.
struct FindLeadsTable {
    std::vector<FindRun> runs;
    std::vector<FindSchedule> schedules;
    std::map<int, FindSettings> settings;
    int nextRun = 1;
    int nextSchedule = 1;
    int nextLead = 1;
};

// An empty name marks an unused slot, which fillLeads skips. An empty email also makes the lead's
// source "linkedin" instead of "apollo".
struct SeedPerson {
    const char* name;
    const char* title;
    const char* email; // empty: enrichment finds one
    const char* linkedin;
};

struct SeedCompany {
    const char* name;
    const char* website;
    const char* industry;
    const char* city;
    const char* country;
    const char* description;
    std::array<SeedPerson, 2> people;
};

// Order and length matter: fillLeads picks entries by index modulo the length, so adding or moving
// one changes the leads of seeded and new runs alike. The last entry has no company data and a
// single person, which exercises the empty-company cases in enrichment and analytics.
const SeedCompany kCompanies[] = {
    { "Nordlicht Hotels", "https://nordlicht-hotels.de", "Hospitality", "Hamburg", "Germany",
        "Family-run group of 14 boutique hotels on the North Sea coast.",
        { { { "Lena Brandt", "Head of Procurement", "lena.brandt@nordlicht-hotels.de",
                "https://www.linkedin.com/in/lena-brandt-procurement" },
            { "Jonas Wirth", "CFO", "", "https://www.linkedin.com/in/jonaswirth" } } } },
    { "Grachtenhuis Stays", "https://grachtenhuis.nl", "Hospitality", "Amsterdam", "Netherlands",
        "Canal-house apartments and two design hotels in Amsterdam.",
        { { { "Sanne de Vries", "Operations Director", "sanne@grachtenhuis.nl",
                "https://www.linkedin.com/in/sannedevries" },
            { "Pieter Bakker", "Purchasing Manager", "p.bakker@grachtenhuis.nl", "" } } } },
    { "Workhive Spaces", "https://workhive.eu", "Commercial Real Estate", "Berlin", "Germany",
        "Flexible offices in nine European cities, three more opening this year.",
        { { { "Mara Okafor", "VP Expansion", "mara.okafor@workhive.eu", "https://www.linkedin.com/in/maraokafor" },
            { "Tobias Klein", "Head of Fit-out", "", "https://www.linkedin.com/in/tobias-klein-fitout" } } } },
    { "Alpenrose Resorts", "https://alpenrose-resorts.at", "Leisure, Travel & Tourism", "Innsbruck", "Austria",
        "Four mountain resorts refurbishing one wing each winter.",
        { { { "Eva Huber", "General Manager", "eva.huber@alpenrose-resorts.at", "" },
            { "Markus Steiner", "Procurement Lead", "m.steiner@alpenrose-resorts.at",
                "https://www.linkedin.com/in/markussteiner" } } } },
    { "", "", "", "", "", "",
        { { { "Chris Morgan", "Independent Interior Consultant", "chris@morgan-interiors.co.uk",
                "https://www.linkedin.com/in/chrismorgan-interiors" },
            { "", "", "", "" } } } },
};

// Creates the full set of keys that later code relies on. analytics reads several of them with
// at(), which throws on a missing key, and expects the two outreached marks to be booleans. Text
// keys hold empty strings rather than null, apart from the company link and description, which
// start as null.
json::object leadRecord(const SeedCompany& c, const SeedPerson& p, const char* source, Micros at)
{
    json::object o { { "name", p.name }, { "job_title", p.title }, { "email", p.email }, { "linkedin_url", p.linkedin },
        { "company_name", c.name }, { "website", c.website }, { "company_industry", c.industry },
        { "company_city", c.city }, { "company_country", c.country }, { "company_linkedin_url", nullptr },
        { "company_description", nullptr }, { "source", source }, { "email_outreached", false },
        { "linkedin_outreached", false }, { "outreach_error", nullptr }, { "created_on", isoTime(at) } };
    if (*c.name)
        o["company_linkedin_url"] = std::string("https://www.linkedin.com/company/") + lower(c.name).substr(0, 9);
    if (*c.description)
        o["company_description"] = c.description;
    return o;
}

// The leads a run finds: `companies` companies from `first` on, their people.
void fillLeads(FindLeadsTable& t, FindRun& run, std::size_t first, int companies)
{
    run.leads.clear();
    run.companies = 0;
    for (int i = 0; i < companies; ++i) {
        const SeedCompany& c = kCompanies[(first + std::size_t(i)) % std::size(kCompanies)];
        ++run.companies;
        for (const SeedPerson& p : c.people)
            if (*p.name)
                run.leads.push_back(
                    { t.nextLead++, leadRecord(c, p, *p.email ? "apollo" : "linkedin", run.createdOn) });
    }
    run.people = int(run.leads.size());
}

// Moves a live run on to where its age puts it.
void advance(FindLeadsTable& t, FindRun& run, Micros now)
{
    if (!run.live)
        return;
    const Micros age = now - run.createdOn;
    if (age < kQueuedFor) {
        run.status = "queued";
        run.step = "Waiting for a worker";
        return;
    }
    if (age < kRunningFor) {
        run.status = "running";
        // The running phase is split at the mean of the two limits, 1.4 s. A run aged 1 s shows 1
        // company and no people, and one aged 2 s shows 3 companies and 2 people.
        const bool people = age > (kQueuedFor + kRunningFor) / 2;
        run.step = people ? "Finding people" : "Searching companies";
        run.companies = people ? 3 : 1;
        run.people = people ? 2 : 0;
        return;
    }
    // From here the outcome is final, so live is cleared before the branch and both the failed and
    // the completed path end the run.
    run.live = false;
    if (run.fails) {
        run.status = "failed";
        run.step = "Searching companies";
        run.error = "The company search provider did not answer. Try again in a few minutes.";
        // Drops the progress counts shown while running, so that a failed run reports nothing
        // found.
        run.companies = run.people = 0;
        return;
    }
    run.status = "completed";
    run.step = "done";
    // The run's id serves as the starting index, so runs started one after another begin at
    // different companies and the result for a given id is repeatable.
    fillLeads(t, run, std::size_t(run.id), 4);
}

// Checks presence, type and emptiness, so a null or missing value counts as no e-mail. It is
// tested afresh on the record each time, which lets an address added by runEnrich count at once in
// runJson, runOutreach and analytics.
bool hasEmail(const FoundLead& l)
{
    const json::value* e = l.record.if_contains("email");
    return e && e->is_string() && !e->get_string().empty();
}

bool hasLinkedin(const FoundLead& l)
{
    const json::value* e = l.record.if_contains("linkedin_url");
    return e && e->is_string() && !e->get_string().empty();
}

// The list form of a run. The has_ flags are worked out from the leads on each call, so they are
// false until the run completes, and credits_used is derived rather than stored: 7 people plus 2
// enriched e-mails give 9.
json::object runJson(const FindRun& r)
{
    const bool anyEmail = std::any_of(r.leads.begin(), r.leads.end(), hasEmail);
    const bool anyLinkedin = std::any_of(r.leads.begin(), r.leads.end(), hasLinkedin);
    json::object o { { "id", r.id }, { "schedule", nullptr }, { "schedule_name", r.scheduleName },
        { "user_icp", nullptr }, { "user_icp_name", r.icpName }, { "trigger", r.trigger }, { "search_query", r.query },
        { "current_step", r.step }, { "task_id", "fl-" + std::to_string(r.id * 7919) },
        { "companies_found", r.companies }, { "people_found", r.people }, { "leads_count", r.leads.size() },
        { "emails_enriched", r.emailsEnriched }, { "credits_used", r.people + r.emailsEnriched },
        { "has_emails", anyEmail }, { "has_linkedin", anyLinkedin }, { "status", r.status },
        { "error", r.error.empty() ? json::value(nullptr) : json::value(r.error) },
        { "created_on", isoTime(r.createdOn) } };
    // The ids were set to null above and are replaced when the run has them, so both keys are
    // present in the answer either way.
    if (r.schedule)
        o["schedule"] = *r.schedule;
    if (r.icp)
        o["user_icp"] = *r.icp;
    return o;
}

// Copies the stored record first and adds the derived keys after it, so a key of the same name in
// the record would be overwritten by the values below.
json::object scheduleJson(const FindSchedule& s)
{
    json::object o { { "id", s.id } };
    for (const auto& m : s.record)
        o[m.key()] = m.value();
    o["assignee"] = nullptr;
    o["last_run_at"] = s.lastRunAt ? json::value(isoTime(*s.lastRunAt)) : json::value(nullptr);
    o["last_found"] = s.lastFound;
    o["created_on"] = isoTime(s.createdOn);
    o["updated_at"] = isoTime(s.updatedAt);
    return o;
}

// One fixed list shared by all users. It is both sent with the settings and used by patchSettings
// to check default_sequence, so what is offered and what is accepted stay in step.
const json::array& sequences()
{
    static const json::array all {
        json::object { { "id", "sq1" }, { "name", "Hotel refurbishment intro" }, { "steps", 3 } },
        json::object { { "id", "sq2" }, { "name", "Coworking fit-out follow-up" }, { "steps", 4 } },
        json::object { { "id", "sq3" }, { "name", "Quarterly check-in" }, { "steps", 2 } },
    };
    return all;
}

// The starting values for a user without settings. default_sequence has to be one of the ids in
// sequences(), and the numbers should lie within the ranges that patchSettings enforces, or a
// client could not send its own settings back.
json::object defaultSettings()
{
    return json::object { { "email_notify", true }, { "recipients", "sales@kestrum.test, anna@kestrum.test" },
        { "threshold", 3 }, { "slack_alerts", false }, { "ask_before_outreach", true }, { "default_sequence", "sq1" },
        { "push_to_deals", false }, { "default_owner", nullptr }, { "apollo_people_per_company", 2 },
        { "leads_per_run", 10 }, { "linkedin_people_per_company", 3 }, { "email_enrich_enabled", true },
        { "email_enrich_limit", 25 } };
}

// The id sent is the user's, as there is one set of settings per user. The password and sequence
// keys are written after the stored values, so they win over anything of the same name there.
json::object settingsJson(int userId, const FindSettings& s)
{
    json::object o { { "id", userId } };
    for (const auto& m : s.values)
        o[m.key()] = m.value();
    // The password itself never leaves the server.
    o["outreach_password"] = nullptr;
    o["has_outreach_password"] = !s.password.empty();
    o["sequences"] = sequences();
    return o;
}

// Creates the user's settings on first use, so callers need write access even to read them. The
// reference stays valid when other users are added, because a std::map does not move its elements.
FindSettings& settingsOf(FindLeadsTable& t, int userId)
{
    auto it = t.settings.find(userId);
    if (it == t.settings.end())
        it = t.settings.emplace(userId, FindSettings { defaultSettings(), {} }).first;
    return it->second;
}

// The newest local `hour`:`minute` at or before `now` on the weekday
// `weekday` (1 Monday to 7 Sunday; 0 any day): when a schedule last ran.
Micros lastScheduledAt(Micros now, int weekday, int hour, int minute)
{
    for (int day = localToday();; --day)
        if (const Micros at = localTimeOn(day, hour, minute); at <= now && (weekday == 0 || weekdayOf(day) == weekday))
            return at;
}

// Runs are added before schedules, since a schedule takes its last run and count from the runs
// already in the table. The runs name schedules 1 and 3 by number, so the three schedule calls at
// the end must keep their order.
void seedFindLeads(StoreData& data, const SeedFiles&)
{
    FindLeadsTable& t = data.table<FindLeadsTable>();
    t = {};
    const Micros now = nowMicros();
    constexpr Micros kHour = 3'600'000'000LL;
    const char* prompts[] = { "Boutique hotel groups in Germany refurbishing this year",
        "Coworking operators expanding in the Benelux", "Serviced apartment operators in Amsterdam",
        "Alpine resorts planning winter refits", "Restaurant chains opening new sites in Austria" };
    // Twenty-four runs of user 1, newest first once sorted: two pages; the
    // scheduled ones on their schedule's days and time.
    for (int i = 0; i < 24; ++i) {
        FindRun r;
        r.id = t.nextRun++;
        r.userId = 1;
        // Spaces the runs nine hours apart: the first lies 216 hours, or 9 days, back and the last
        // 9 hours. The scheduled case below replaces this time.
        r.createdOn = now - Micros(24 - i) * 9 * kHour;
        switch (i % 3) {
        case 0:
            r.trigger = "manual";
            r.icp = 1;
            r.icpName = "Boutique hotel groups";
            r.query = "ICP: Boutique hotel groups";
            break;
        case 1:
            r.trigger = "ai_search";
            // Here i is 1, 4, 7 and so on, and taking it modulo 5 still reaches all five prompts.
            r.query = prompts[std::size_t(i) % std::size(prompts)];
            break;
        default:
            // On the schedule's Mondays at 09:00, one a week.
            r.createdOn = lastScheduledAt(now, 1, 9, 0) - Micros(23 - i) / 3 * 7 * 24 * kHour + Micros(i) * 1'000'000;
            r.trigger = "scheduled";
            r.schedule = 1;
            r.scheduleName = "Weekly hotel prospecting";
            r.icp = 1;
            r.icpName = "Boutique hotel groups";
            r.query = "ICP: Boutique hotel groups";
            break;
        }
        // One seeded failure, which falls on an ai_search run with id 11. It skips fillLeads, so
        // its counts stay 0 and its lead list empty.
        if (i == 10) {
            r.status = "failed";
            r.step = "Searching companies";
            r.error = "The company search provider did not answer. Try again in a few minutes.";
        } else {
            // Manual runs get 2 companies, ai_search runs 3 and scheduled runs 4. The start index
            // moves with i, so neighbouring runs differ.
            fillLeads(t, r, std::size_t(i), 2 + i % 3);
        }
        t.runs.push_back(std::move(r));
    }
    // One of user 5's own.
    FindRun other;
    other.id = t.nextRun++;
    other.userId = 5;
    other.trigger = "manual";
    other.query = "Solar installers in Bavaria";
    other.createdOn = now - 2 * kHour;
    fillLeads(t, other, 2, 2);
    t.runs.push_back(std::move(other));
    // And the latest of their daily schedule's.
    FindRun daily;
    daily.id = t.nextRun++;
    daily.userId = 5;
    daily.trigger = "scheduled";
    daily.schedule = 3;
    daily.scheduleName = "Solar daily";
    daily.icp = 9;
    daily.icpName = "Solar installers";
    daily.query = "ICP: Solar installers";
    daily.createdOn = lastScheduledAt(now, 0, 6, 0) + 4'000'000;
    fillLeads(t, daily, 4, 2);
    t.runs.push_back(std::move(daily));

    // A schedule's last run is its newest run, and what that run found.
    const auto schedule = [&](int user, json::object record) {
        const int id = t.nextSchedule++;
        std::optional<Micros> last;
        int found = 0;
        for (const FindRun& r : t.runs)
            if (r.schedule == id && (!last || r.createdOn > *last)) {
                last = r.createdOn;
                found = int(r.leads.size());
            }
        t.schedules.push_back({ id, user, std::move(record), last, found, now - 30 * 24 * kHour, now - 3 * kHour });
    };
    schedule(1,
        json::object { { "name", "Weekly hotel prospecting" }, { "prompt", "" }, { "user_icp", 1 },
            { "user_icp_name", "Boutique hotel groups" }, { "frequency", "Weekly" }, { "day", "Monday" },
            { "run_time", "09:00" }, { "cap", 50 }, { "destination", "sequence" }, { "notify", true },
            { "active", true } });
    schedule(1,
        json::object { { "name", "Coworking expansion watch" }, { "prompt", "" }, { "user_icp", 5 },
            { "user_icp_name", "Coworking operators" }, { "frequency", "Monthly" }, { "day", "15" },
            { "run_time", "07:30" }, { "cap", 120 }, { "destination", "contacts" }, { "notify", false },
            { "active", false } });
    schedule(5,
        json::object { { "name", "Solar daily" }, { "prompt", "" }, { "user_icp", 9 },
            { "user_icp_name", "Solar installers" }, { "frequency", "Daily" }, { "day", "" }, { "run_time", "06:00" },
            { "cap", 20 }, { "destination", "contacts" }, { "notify", true }, { "active", true } });
}

// The bearer's run `id` moved on to now, handed to `f`; 404 when it is not theirs.
template <class F> void withRun(Exchange& ex, F&& f)
{
    const auto id = ex.intParam("id");
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        FindLeadsTable& t = data.table<FindLeadsTable>();
        for (FindRun& r : t.runs)
            if (id && r.id == *id && r.userId == ex.me().id) {
                advance(t, r, nowMicros());
                f(data, t, r);
                return true;
            }
        return false;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

// What is wrong with a search's company filters, if anything: an object of
// text lists under the form's keys, sizes from the form's options and
// revenue bounds as whole non-negative amounts, the minimum not above the
// maximum.
std::optional<std::string> companyFiltersError(const json::value& v)
{
    static const std::set<std::string> lists { "include_industries", "exclude_industries", "include_keywords",
        "exclude_keywords", "include_countries", "exclude_countries", "include_regions", "exclude_regions",
        "include_cities", "exclude_cities", "include_states", "exclude_states", "company_urls", "languages",
        "education", "company_sizes" };
    static const std::set<std::string> sizes { "1-10", "11-50", "51-200", "201-500", "501-1000", "1001-5000",
        "5001-10000", "10001+" };
    if (!v.is_object())
        return "Expected a dictionary of items.";
    // Held as 64-bit values because revenue bounds can exceed an int. They are compared after the
    // loop, since the two keys may come in either order and one may be missing.
    std::optional<std::int64_t> min;
    std::optional<std::int64_t> max;
    for (const auto& [key, value] : v.get_object()) {
        const std::string k(key);
        if (k == "revenue_min" || k == "revenue_max") {
            // Stricter than it may seem: 5.0, a number in quotes and null are all refused, because
            // the parser must have produced a signed integer.
            if (!value.is_int64() || value.get_int64() < 0)
                return k + ": A valid non-negative integer is required.";
            (k == "revenue_min" ? min : max) = value.get_int64();
            continue;
        }
        if (!lists.count(k))
            return "Unknown filter \"" + k + "\".";
        if (!value.is_array())
            return k + ": Expected a list of items.";
        for (const json::value& item : value.get_array()) {
            if (!item.is_string() || item.get_string().empty())
                return k + ": Each item must be a non-empty text.";
            if (k == "company_sizes" && !sizes.count(std::string(item.get_string())))
                return k + ": \"" + std::string(item.get_string()) + "\" is not a valid choice.";
        }
    }
    // Equal bounds are allowed. A minimum of 5000000 with a maximum of 1000000 is refused.
    if (min && max && *min > *max)
        return "revenue_min must not be above revenue_max.";
    return std::nullopt;
}

// Field errors are gathered and sent together, so a form can mark them all at once. Whether the
// ICP exists needs the store and is checked last, with an answer of its own. The run is only
// recorded here; its progress comes from later requests through advance.
void findLeads(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    json::object errors;
    const json::value* source = body->if_contains("source");
    const std::string src = source && source->is_string() ? std::string(source->get_string()) : "";
    if (src != "manual" && src != "ai_search")
        errors["source"] = json::array { "\"" + src + "\" is not a valid choice." };
    std::optional<int> icp;
    if (const json::value* v = body->if_contains("user_icp_id"); v && !v->is_null()) {
        icp = jsonId(*v);
        if (!icp)
            errors["user_icp_id"] = json::array { "A valid integer is required." };
    }
    std::string prompt;
    if (const json::value* v = body->if_contains("prompt"); v && v->is_string())
        prompt = std::string(v->get_string());
    // The errors check keeps this from replacing the "valid integer" message when an id was sent
    // but could not be read. An ai_search may name an ICP but does not have to.
    if (src == "manual" && !icp && !errors.contains("user_icp_id"))
        errors["user_icp_id"] = json::array { "This field is required." };
    if (src == "ai_search" && prompt.find_first_not_of(" \t\r\n") == std::string::npos)
        errors["prompt"] = json::array { "This field may not be blank." };
    if (const json::value* v = body->if_contains("include_past_results"); v && !v->is_bool())
        errors["include_past_results"] = json::array { "Must be a valid boolean." };
    if (const json::value* v = body->if_contains("company_filters"); v && !v->is_null()) {
        if (const std::optional<std::string> why = companyFiltersError(*v))
            errors["company_filters"] = json::array { *why };
    }
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    // An empty object stands for an ICP that was not found, as a successful answer has keys. That
    // test comes before an id is drawn, so a refused search leaves no trace in the table.
    const json::object out = ex.ctx.store.write([&](StoreData& data) -> json::object {
        std::optional<std::string> icpName;
        if (icp) {
            icpName = icpNameOf(data, ex.me().id, *icp);
            if (!icpName)
                return {};
        }
        FindLeadsTable& t = data.table<FindLeadsTable>();
        FindRun r;
        r.id = t.nextRun++;
        r.userId = ex.me().id;
        r.trigger = src;
        r.icp = icp;
        r.icpName = icpName.value_or("");
        // A manual run is listed under its ICP's name even if a prompt was sent along. The prompt
        // still counts for the failure test below.
        r.query = src == "manual" ? "ICP: " + r.icpName : prompt;
        r.createdOn = nowMicros();
        r.live = true;
        // Matches anywhere in the prompt and in any case, so "Failing hotels" fails as well. The
        // result is decided now but stays hidden until the run is old enough.
        r.fails = lower(prompt).find("fail") != std::string::npos;
        r.status = "queued";
        r.step = "Waiting for a worker";
        t.runs.push_back(r);
        return json::object { { "run_id", r.id }, { "status", "queued" },
            { "task_id", "fl-" + std::to_string(r.id * 7919) } };
    });
    if (out.empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "The chosen ICP does not exist." } });
        return;
    }
    sendJson(ex.res, 202, out);
}

// All of the user's runs are moved on and turned into rows before paged cuts out a page. The
// pointers in mine hold because nothing is added to the run list inside this call.
void listRuns(Exchange& ex)
{
    const json::array rows = ex.ctx.store.write([&](StoreData& data) {
        FindLeadsTable& t = data.table<FindLeadsTable>();
        std::vector<FindRun*> mine;
        for (FindRun& r : t.runs)
            if (r.userId == ex.me().id) {
                advance(t, r, nowMicros());
                mine.push_back(&r);
            }
        // Sorted by id and not by creation time. Seeded scheduled runs carry times of their own,
        // so created_on need not fall steadily down the list.
        std::sort(mine.begin(), mine.end(), [](const FindRun* a, const FindRun* b) { return a->id > b->id; });
        json::array out;
        for (const FindRun* r : mine)
            out.push_back(runJson(*r));
        return out;
    });
    paged(ex, rows);
}

// The light answer for polling. Unlike runJson it sends error as an empty string, not null, when
// there is none.
void runStatus(Exchange& ex)
{
    withRun(ex, [&](StoreData&, FindLeadsTable&, FindRun& r) {
        sendJson(ex.res, 200,
            json::object { { "run_id", r.id }, { "status", r.status }, { "current_step", r.step },
                { "companies_found", r.companies }, { "people_found", r.people }, { "leads_count", r.leads.size() },
                { "error", r.error } });
    });
}

// Does not ask for a finished run: a queued, running or failed run answers 200 with an empty list,
// because leads are filled in on completion.
void runLeads(Exchange& ex)
{
    withRun(ex, [&](StoreData&, FindLeadsTable&, FindRun& r) {
        json::array out;
        for (const FoundLead& l : r.leads) {
            json::object o { { "id", l.id } };
            for (const auto& m : l.record)
                o[m.key()] = m.value();
            out.push_back(std::move(o));
        }
        sendJson(ex.res, 200, out);
    });
}

// The account's outreach password, when one is set, must be the one sent.
bool passwordAccepted(FindLeadsTable& t, int userId, const json::object& body)
{
    const FindSettings& s = settingsOf(t, userId);
    if (s.password.empty())
        return true;
    const json::value* p = body.if_contains("password");
    return p && p->is_string() && std::string_view(p->get_string()) == s.password;
}

// The order of answers is 404 for the run, then errors of the body, then 403 for the password,
// then 400 for an unfinished run. The run is looked up a second time for the work itself, since
// the reference from the first lookup ends with that call.
void runOutreach(Exchange& ex)
{
    // The run is looked up before its body (not found answers 404).
    bool runFound = false;
    withRun(ex, [&](StoreData&, FindLeadsTable&, FindRun&) { runFound = true; });
    if (!runFound)
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* type = body->if_contains("outreach_type");
    const std::string kind = type && type->is_string() ? std::string(type->get_string()) : "";
    if (kind != "email" && kind != "linkedin" && kind != "both") {
        sendJson(ex.res, 400, json::object { { "outreach_type", json::array { "Choose email, linkedin or both." } } });
        return;
    }
    withRun(ex, [&](StoreData&, FindLeadsTable& t, FindRun& r) {
        if (!passwordAccepted(t, ex.me().id, *body)) {
            sendDetail(ex.res, 403, "Invalid outreach password.");
            return;
        }
        if (r.status != "completed") {
            sendDetail(ex.res, 400, "The run has not finished yet.");
            return;
        }
        // Counts messages, not people: with "both", a lead that has an e-mail and a profile link
        // adds 2. Leads lacking the chosen channel are passed over without an error.
        int queued = 0;
        for (FoundLead& l : r.leads) {
            if ((kind == "email" || kind == "both") && hasEmail(l)) {
                l.record["email_outreached"] = true;
                ++queued;
            }
            if ((kind == "linkedin" || kind == "both") && hasLinkedin(l)) {
                l.record["linkedin_outreached"] = true;
                ++queued;
            }
        }
        sendJson(ex.res, 202, json::object { { "detail", "Outreach started" }, { "queued", queued } });
    });
}

// Here the body is read before the run is looked up, so a bad body is answered first even for an
// unknown run. The work is done at once, although the answer speaks of it as started.
void runEnrich(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* require = body->if_contains("require_password");
    // The password is checked when the body asks for it with a true boolean; any other value, or
    // none, skips the check.
    const bool asks = require && require->is_bool() && require->get_bool();
    withRun(ex, [&](StoreData&, FindLeadsTable& t, FindRun& r) {
        if (asks && !passwordAccepted(t, ex.me().id, *body)) {
            sendDetail(ex.res, 403, "The outreach password is required to enrich this run.");
            return;
        }
        if (r.status != "completed") {
            sendDetail(ex.res, 400, "The run has not finished yet.");
            return;
        }
        int found = 0;
        for (FoundLead& l : r.leads) {
            // Leads with an address are left as they are, so a second call on the same run finds
            // nothing to do and reports 0. For run 27 the first call fills 2 of the 7 leads.
            if (hasEmail(l))
                continue;
            const json::value* website = l.record.if_contains("website");
            const json::value* name = l.record.if_contains("name");
            if (!website || !website->is_string() || website->get_string().empty() || !name || !name->is_string())
                continue;
            std::string domain(website->get_string());
            // Drops the scheme if there is one. A two-word name such as "Jane Doe" becomes
            // jane.doe, joined to what follows the two slashes of the website.
            domain = domain.substr(domain.find("//") == std::string::npos ? 0 : domain.find("//") + 2);
            std::string local = lower(std::string(name->get_string()));
            std::replace(local.begin(), local.end(), ' ', '.');
            l.record["email"] = local + "@" + domain;
            ++found;
        }
        // Adds to the total instead of setting it, so a later call that finds nothing does not
        // wipe the count that runJson adds to the credits.
        r.emailsEnriched += found;
        sendJson(ex.res, 202, json::object { { "detail", "Enrichment started" }, { "enriching", found } });
    });
}

// A one-page PDF naming the run, with a correct cross-reference table.
std::string runPdf(const FindRun& r)
{
    std::string title;
    // Keeps letters, digits and a few marks. Parentheses and backslashes must go, because the
    // title is placed in a PDF string that parentheses delimit. The cast is needed because isalnum
    // is undefined for negative char values.
    for (char c : "Kestrum lead run " + std::to_string(r.id) + ": " + r.query)
        if (std::isalnum(static_cast<unsigned char>(c)) || std::string_view(" .,:-").find(c) != std::string_view::npos)
            title += c;
    const std::string text = "BT /F1 14 Tf 50 780 Td (" + title + ") Tj 0 -24 Td (" + std::to_string(r.leads.size())
        + " leads at " + std::to_string(r.companies) + " companies) Tj ET";
    // Objects are numbered by position from 1, and the references in the texts rely on it: the
    // catalog is 1, the pages 2, the page 3, its content 4 and the font 5. Inserting one means
    // renumbering them. Length covers the text alone, without the line break before endstream.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
        ">>",
        "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken just before the object is appended, so it is the byte position where that object
        // begins, which is what the cross-reference table must hold.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects, as entry 0 is the head of the free
    // list: five objects give a size of 6 here and in the trailer.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : offsets) {
        char line[24];
        // A table entry must be exactly 20 bytes: ten digits, a space, five digits, a space, n, a
        // space and a line break. Dropping the blank before the line break would put readers out
        // of step.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

void runDownload(Exchange& ex)
{
    withRun(ex, [&](StoreData&, FindLeadsTable&, FindRun& r) {
        if (r.status != "completed") {
            sendDetail(ex.res, 400, "The run has not finished yet.");
            return;
        }
        ex.res.status = 200;
        ex.res.set_header("Content-Disposition", "attachment; filename=\"lead-run-" + std::to_string(r.id) + ".pdf\"");
        ex.res.set_content(runPdf(r), "application/pdf");
    });
}

const std::set<std::string, std::less<>> kFrequencies { "Daily", "Weekly", "Monthly" };
const std::set<std::string, std::less<>> kDestinations { "contacts", "deals", "assign", "sequence" };

// Expects a frequency already checked against kFrequencies, as anything other than Daily and
// Weekly is treated as Monthly. Daily needs an empty day, and Weekly takes working days only.
bool validDay(std::string_view frequency, std::string_view day)
{
    if (frequency == "Daily")
        return day.empty();
    if (frequency == "Weekly")
        return day == "Monday" || day == "Tuesday" || day == "Wednesday" || day == "Thursday" || day == "Friday";
    return day == "1" || day == "15" || day == "last";
}

bool validTime(std::string_view t)
{
    // Length, colon and digits are settled first so that stoi gets two digits each time and cannot
    // throw. "23:59" passes, while "9:00" and "24:00" do not.
    if (t.size() != 5 || t[2] != ':')
        return false;
    for (std::size_t i : { 0, 1, 3, 4 })
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
    return std::stoi(std::string(t.substr(0, 2))) < 24 && std::stoi(std::string(t.substr(3, 2))) < 60;
}

// The schedule's fields as `body` changes them; the errors of a bad one.
json::object applySchedule(
    const StoreData& data, int userId, json::object& record, const json::object& body, bool partial)
{
    json::object errors;
    const auto text = [&](const char* key, bool required) {
        const json::value* v = body.if_contains(key);
        if (!v) {
            if (required && !partial)
                errors[key] = json::array { "This field is required." };
            return;
        }
        if (!v->is_string()) {
            errors[key] = json::array { "Not a valid string." };
            return;
        }
        record[key] = *v;
    };
    const auto flag = [&](const char* key) {
        if (const json::value* v = body.if_contains(key)) {
            if (v->is_bool())
                record[key] = *v;
            else
                errors[key] = json::array { "Must be a valid boolean." };
        }
    };
    text("name", true);
    text("prompt", false);
    text("frequency", true);
    text("day", false);
    text("run_time", true);
    text("destination", true);
    flag("notify");
    flag("active");
    if (const json::value* v = body.if_contains("user_icp")) {
        const auto icp = jsonId(*v);
        const auto name = icp ? icpNameOf(data, userId, *icp) : std::nullopt;
        if (!name)
            errors["user_icp"] = json::array { "Invalid pk - object does not exist." };
        else {
            record["user_icp"] = *icp;
            // The name is a copy taken when user_icp is sent, and it stays as it is until that key
            // is sent again.
            record["user_icp_name"] = *name;
        }
    } else if (!partial) {
        errors["user_icp"] = json::array { "This field is required." };
    }
    if (const json::value* v = body.if_contains("cap")) {
        const auto cap = jsonInt(*v);
        if (!cap || *cap < 1 || *cap > 500)
            errors["cap"] = json::array { "Ensure this value is between 1 and 500." };
        else
            record["cap"] = *cap;
    }
    const auto str = [&](const char* key) {
        const json::value* v = record.if_contains(key);
        return v && v->is_string() ? std::string(v->get_string()) : std::string();
    };
    // These checks look at the merged record, not at the body, so a change of one field is judged
    // with the stored others. Turning a Monday schedule to Daily must also send an empty day. They
    // wait until the types are right, so a field has one error at most.
    if (errors.empty()) {
        if (str("name").find_first_not_of(" \t") == std::string::npos)
            errors["name"] = json::array { "This field may not be blank." };
        if (!kFrequencies.contains(str("frequency")))
            errors["frequency"] = json::array { "\"" + str("frequency") + "\" is not a valid choice." };
        else if (!validDay(str("frequency"), str("day")))
            errors["day"] = json::array { "Not a day of this frequency." };
        if (!validTime(str("run_time")))
            errors["run_time"] = json::array { "Time has wrong format. Use HH:MM." };
        if (!kDestinations.contains(str("destination")))
            errors["destination"] = json::array { "\"" + str("destination") + "\" is not a valid choice." };
    }
    return errors;
}

// Reading is enough, since schedules do not change with time as runs do. The table may not exist
// yet, which gives an empty list.
void listSchedules(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const FindLeadsTable* t = data.findTable<FindLeadsTable>())
            for (const FindSchedule& s : t->schedules)
                if (s.userId == ex.me().id)
                    out.push_back(scheduleJson(s));
        return out;
    });
    paged(ex, rows);
}

void createSchedule(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    json::object errors;
    const json::object out = ex.ctx.store.write([&](StoreData& data) -> json::object {
        // Defaults for the optional fields go in first, and the body then overrides them. Without
        // the day default, a Daily schedule sent without a day would be stored lacking that key.
        json::object record { { "prompt", "" }, { "day", "" }, { "cap", 50 }, { "notify", true }, { "active", true } };
        errors = applySchedule(data, ex.me().id, record, *body, false);
        if (!errors.empty())
            return {};
        FindLeadsTable& t = data.table<FindLeadsTable>();
        const Micros now = nowMicros();
        // Reached after the checks, so a refused schedule uses up no id. The record is moved away
        // here, which is why the answer is built from the stored schedule.
        t.schedules.push_back({ t.nextSchedule++, ex.me().id, std::move(record), std::nullopt, 0, now, now });
        return scheduleJson(t.schedules.back());
    });
    if (!errors.empty())
        sendJson(ex.res, 400, errors);
    else
        sendJson(ex.res, 201, out);
}

void updateSchedule(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = ex.intParam("id");
    json::object errors;
    // Two results must be told apart: no value means the schedule was not found, and an empty
    // object means it was found but the change was refused, with the reasons in errors.
    const std::optional<json::object> out = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        FindLeadsTable& t = data.table<FindLeadsTable>();
        for (FindSchedule& s : t.schedules)
            if (id && s.id == *id && s.userId == ex.me().id) {
                // Changes are tried on a copy, so a refused request leaves the schedule and its
                // update time as they were.
                json::object record = s.record;
                errors = applySchedule(data, ex.me().id, record, *body, true);
                if (!errors.empty())
                    return json::object {};
                s.record = std::move(record);
                s.updatedAt = nowMicros();
                return scheduleJson(s);
            }
        return std::nullopt;
    });
    if (!out)
        sendDetail(ex.res, 404, "Not found.");
    else if (!errors.empty())
        sendJson(ex.res, 400, errors);
    else
        sendJson(ex.res, 200, *out);
}

// Runs made by the schedule remain and keep its id and name, so the history still shows where they
// came from. Deleting the same id again answers 404.
void deleteSchedule(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        auto& all = data.table<FindLeadsTable>().schedules;
        const auto it = std::find_if(
            all.begin(), all.end(), [&](const FindSchedule& s) { return id && s.id == *id && s.userId == ex.me().id; });
        if (it == all.end())
            return false;
        all.erase(it);
        return true;
    });
    if (removed)
        sendNoContent(ex.res);
    else
        sendDetail(ex.res, 404, "Not found.");
}

void getSettings(Exchange& ex)
{
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        return settingsJson(ex.me().id, settingsOf(data.table<FindLeadsTable>(), ex.me().id));
    });
    sendJson(ex.res, 200, out);
}

// All or nothing: changes are collected first and stored if no key has an error. Keys not handled
// below are passed over without an error.
void patchSettings(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // Both ends are allowed: a threshold of 1 or 50 is stored, 0 or 51 is refused with the range
    // in the message.
    struct Range {
        const char* key;
        int min;
        int max;
    };
    static const Range kRanges[] = { { "threshold", 1, 50 }, { "apollo_people_per_company", 1, 5 },
        { "leads_per_run", 1, 25 }, { "linkedin_people_per_company", 1, 10 } };
    static const char* const kFlags[]
        = { "email_notify", "slack_alerts", "ask_before_outreach", "push_to_deals", "email_enrich_enabled" };
    json::object errors;
    json::object changes;
    for (const auto& m : *body) {
        const std::string key(m.key());
        const json::value& v = m.value();
        if (std::any_of(std::begin(kFlags), std::end(kFlags), [&](const char* k) { return key == k; })) {
            if (!v.is_bool())
                errors[key] = json::array { "Must be a valid boolean." };
            else
                changes[key] = v;
        } else if (const auto r
                   = std::find_if(std::begin(kRanges), std::end(kRanges), [&](const Range& x) { return key == x.key; });
                   r != std::end(kRanges)) {
            const auto n = jsonInt(v);
            if (!n || *n < r->min || *n > r->max)
                errors[key] = json::array { "Ensure this value is between " + std::to_string(r->min) + " and "
                    + std::to_string(r->max) + "." };
            else
                changes[key] = *n;
        } else if (key == "email_enrich_limit") {
            const auto n = v.is_null() ? std::optional<int>(0) : jsonInt(v);
            if (!n || *n < 0 || *n > 1000)
                errors[key] = json::array { "Ensure this value is between 1 and 1000." };
            else
                changes[key] = v;
        } else if (key == "recipients" || key == "outreach_password") {
            if (!v.is_string())
                errors[key] = json::array { "Not a valid string." };
            else
                changes[key] = v;
        } else if (key == "default_sequence") {
            // An empty string is accepted besides the listed ids and means that no sequence is
            // chosen. Null is refused.
            const bool known = v.is_string()
                && (v.get_string().empty()
                    || std::any_of(sequences().begin(), sequences().end(),
                        [&](const json::value& s) { return s.get_object().at("id") == v; }));
            if (!known)
                errors[key] = json::array { "Not a sequence of this account." };
            else
                changes[key] = v;
        }
    }
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        FindSettings& s = settingsOf(data.table<FindLeadsTable>(), ex.me().id);
        for (const auto& m : changes) {
            // Goes to its own field instead of values. An empty text removes the password, after
            // which passwordAccepted no longer asks for one.
            if (m.key() == "outreach_password")
                s.password = std::string(m.value().get_string());
            else
                s.values[m.key()] = m.value();
        }
        return settingsJson(ex.me().id, s);
    });
    sendJson(ex.res, 200, out);
}

// Works from the leads at the time of the request and stores no totals. Runs are moved on before
// they are counted, so one that has just come of age already adds its leads.
void analytics(Exchange& ex)
{
    const std::string range = ex.req.has_param("range") ? ex.req.get_param_value("range") : "30";
    const auto days = textId(range);
    if (!days || *days > 365) {
        sendJson(ex.res, 400, json::object { { "range", json::array { "A number of days from 1 to 365." } } });
        return;
    }
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        FindLeadsTable& t = data.table<FindLeadsTable>();
        const Micros now = nowMicros();
        const Micros from = now - Micros(*days) * 86'400'000'000LL;
        std::map<std::string, int> industries, countries, sources, companies;
        int people = 0, withEmail = 0, withLinkedin = 0, emailed = 0, linked = 0, both = 0, none = 0;
        int prevPeople = 0, prevCompanies = 0;
        std::set<std::string> companyNames;
        for (FindRun& r : t.runs) {
            if (r.userId != ex.me().id)
                continue;
            advance(t, r, now);
            if (r.createdOn < from) {
                // The comparison period has the same length and ends where the chosen one begins.
                // With a range of 7, a run from 9 days ago falls between 7 and 14 days back and
                // counts as previous; one from 15 days ago is left out.
                if (r.createdOn >= from - (now - from)) {
                    prevPeople += int(r.leads.size());
                    prevCompanies += r.companies;
                }
                continue;
            }
            for (const FoundLead& l : r.leads) {
                ++people;
                withEmail += hasEmail(l);
                withLinkedin += hasLinkedin(l);
                const bool e = l.record.at("email_outreached").as_bool();
                const bool li = l.record.at("linkedin_outreached").as_bool();
                (e && li ? both : e ? emailed : li ? linked : none)++;
                const auto str = [&](const char* k) { return std::string(l.record.at(k).as_string()); };
                ++industries[str("company_industry").empty() ? "Unknown" : str("company_industry")];
                ++countries[str("company_country").empty() ? "Unknown" : str("company_country")];
                ++sources[str("source")];
                // People without a company still count in the totals and as "Unknown" industry and
                // country, but must not create a company with an empty name. The set counts a
                // company once, however many runs or people it appears in.
                if (!str("company_name").empty()) {
                    ++companies[str("company_name")];
                    companyNames.insert(str("company_name"));
                }
            }
        }
        const auto breakdown = [](const std::map<std::string, int>& m) {
            json::array a;
            for (const auto& [label, value] : m)
                a.push_back(json::object { { "label", label }, { "value", value } });
            return a;
        };
        return json::object { { "companies", companyNames.size() }, { "people", people }, { "total", people },
            { "with_email", withEmail }, { "with_linkedin", withLinkedin }, { "contacted", emailed + linked + both },
            { "by_industry", breakdown(industries) }, { "by_country", breakdown(countries) },
            { "by_source", breakdown(sources) }, { "top_companies", breakdown(companies) },
            { "outreach",
                json::object { { "none", none }, { "emailed", emailed }, { "linkedin", linked }, { "both", both } } },
            { "prev",
                json::object { { "companies", prevCompanies }, { "people", prevPeople }, { "total", prevPeople },
                    { "contacted", 0 } } },
            { "buckets", json::array {} } };
    });
    sendJson(ex.res, 200, out);
}

void addToContacts(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* people = body->if_contains("people");
    if (!people || !people->is_array()) {
        sendJson(ex.res, 400, json::object { { "people", json::array { "Expected a list of items." } } });
        return;
    }
    // The whole list is checked before anything is stored, so one person without a name refuses
    // the request and no contacts are left half added. The loop further down relies on it when it
    // takes each item as an object.
    for (const json::value& p : people->get_array())
        if (!p.is_object() || jsonText(p.get_object(), "name").empty()) {
            sendJson(ex.res, 400, json::object { { "people", json::array { "Every person needs a name." } } });
            return;
        }
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        int created = 0;
        int skipped = 0;
        for (const json::value& v : people->get_array()) {
            const json::object& p = v.get_object();
            const std::string email = lower(jsonText(p, "email"));
            const std::string linkedin = jsonText(p, "linkedin_url");
            // Contacts created earlier in this loop are searched too, so a person listed twice in
            // one request is added once. The match is within the user's business, by e-mail
            // regardless of case or by an identical profile link. Someone with neither is always
            // created.
            const bool known = std::any_of(data.contacts.begin(), data.contacts.end(), [&](const auto& entry) {
                const Contact& c = entry.second;
                if (c.business != ex.me().business)
                    return false;
                return (!email.empty() && lower(c.get("email").value_or("")) == email)
                    || (!linkedin.empty() && c.get("person_linkedin_url").value_or("") == linkedin);
            });
            if (known) {
                ++skipped;
                continue;
            }
            Contact c;
            c.business = ex.me().business;
            const std::string name = jsonText(p, "name");
            // Splits at the last space: "Jane Q Doe" gives the name "Jane Q" and the last name
            // "Doe". A single word is the name alone, and no last_name is set.
            const auto space = name.rfind(' ');
            c.text["name"] = space == std::string::npos ? name : name.substr(0, space);
            if (space != std::string::npos)
                c.text["last_name"] = name.substr(space + 1);
            c.text["title"] = jsonText(p, "job_title");
            // Stored as it was sent; the lower-case form above serves for comparing.
            c.text["email"] = jsonText(p, "email");
            c.text["person_linkedin_url"] = linkedin;
            c.text["business_name"] = jsonText(p, "company");
            c.text["website_url"] = jsonText(p, "company_website");
            c.text["source"] = jsonText(p, "source").empty() ? "Find leads" : jsonText(p, "source");
            c.createdOn = c.updatedAt = nowMicros();
            c.createdBy = c.updatedBy = ex.me().id;
            c.id = data.nextContactId++;
            // The map holds its own copy of c, so the log entry is made on the stored contact and
            // not on the local one.
            auto& stored = data.contacts.emplace(c.id, c).first->second;
            addLog(data, stored, ex.me().id, "Contact Created");
            ++created;
        }
        return json::object { { "created", created }, { "skipped", skipped },
            { "detail", std::to_string(created) + " contacts added" } };
    });
    sendJson(ex.res, 201, out);
}

// The handlers use ex.me() without a check of their own and so depend on the Bearer access given
// here. The {id:int} parts supply the "id" that they read with intParam.
void installFindLeadsRoutes(Router& router, Context&)
{
    router.post("/find-leads/find/", Access::Bearer, findLeads);
    router.get("/find-leads/runs/", Access::Bearer, listRuns);
    router.get("/find-leads/runs/{id:int}/status/", Access::Bearer, runStatus);
    router.get("/find-leads/runs/{id:int}/leads/", Access::Bearer, runLeads);
    router.post("/find-leads/runs/{id:int}/outreach/", Access::Bearer, runOutreach);
    router.post("/find-leads/runs/{id:int}/enrich/", Access::Bearer, runEnrich);
    router.get("/find-leads/runs/{id:int}/download/", Access::Bearer, runDownload);
    router.get("/find-leads/schedules/", Access::Bearer, listSchedules);
    router.post("/find-leads/schedules/", Access::Bearer, createSchedule);
    router.patch("/find-leads/schedules/{id:int}/", Access::Bearer, updateSchedule);
    router.del("/find-leads/schedules/{id:int}/", Access::Bearer, deleteSchedule);
    router.get("/find-leads/settings/", Access::Bearer, getSettings);
    router.patch("/find-leads/settings/", Access::Bearer, patchSettings);
    router.get("/find-leads/analytics/", Access::Bearer, analytics);
    router.post("/leads/add-to-contacts/", Access::Bearer, addToContacts);
}

} // namespace

// The one function here visible outside the unnamed namespace, through which the seeding and the
// routes are reached.
Feature findLeadsFeature()
{
    return { "find-leads", &seedFindLeads, &installFindLeadsRoutes };
}

} // namespace devserver
