// The AI service's routes that the contact area calls: the LinkedIn
// connection status and the synchronous profile enrichment. Served by the
// same stand-in (AI_BASE_URL may point at it) with the same bearer tokens.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"

#include <regex>

namespace json = boost::json;

namespace devserver {

namespace {

void linkedinStatus(Exchange& ex)
{
    // The whole reply is built inside the read callback and returned by value, so nothing in it
    // refers to the store once the callback has ended.
    const json::object body = ex.ctx.store.read([&](const StoreData& data) {
        json::array agents;
        // findTable may give null; the list then stays empty and the reply is a normal 200 with
        // connected set to false.
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const LinkedinAgent& a : crm->agents)
                if (a.userId == ex.me().id) {
                    json::object o;
                    o["id"] = a.id;
                    o["name"] = a.name;
                    o["profile_url"] = a.profileUrl;
                    o["status"] = a.status;
                    agents.push_back(std::move(o));
                }
        json::object o;
        // Must come before the next line, which moves the array away and would leave nothing to
        // test.
        o["connected"] = !agents.empty();
        o["agents"] = std::move(agents);
        return o;
    });
    sendJson(ex.res, 200, body);
}

void answer(Exchange& ex, int status, json::object body)
{
    sendJson(ex.res, status, body);
}

// The profile a LinkedIn lookup would find, made up from what the contact holds.
json::object profileFor(const Contact& c, const std::string& url)
{
    const std::string title = c.get("title").value_or("Professional");
    const std::string city = c.get("city").value_or("");
    const std::string country = c.get("country").value_or("");
    // The address is hashed to get figures that look varied yet repeat for the same address within
    // one run. With h = 10 the follower count is 200 + 10 = 210, connections 150 + 1 = 151, recent
    // posts 0, and the job starts on 2017-02-01 (2015 + 10 % 8, month 1 + 10 % 9). The month stays
    // between 1 and 9, which is why a fixed 0 can stand before it.
    const std::size_t h = std::hash<std::string> {}(url);
    json::object p;
    p["headline"] = title + (c.get("departments") ? " | " + *c.get("departments") : std::string());
    // A comma is put in only where both parts exist: Utrecht and Netherlands give "Utrecht,
    // Netherlands", a lone city or country stands by itself, and neither gives an empty text.
    p["location"] = city.empty() ? country : city + (country.empty() ? "" : ", " + country);
    p["summary"] = "Experienced " + title + " focused on dependable suppliers and long-term partnerships.";
    p["follower_count"] = static_cast<std::int64_t>(200 + h % 4800);
    p["connections_count"] = static_cast<std::int64_t>(150 + (h / 7) % 350);
    p["recent_post_count"] = static_cast<std::int64_t>((h / 13) % 12);
    p["is_premium"] = h % 3 == 0;
    p["open_to_work"] = h % 11 == 0;
    json::object job;
    job["company_name"] = c.get("business_name") ? json::value(*c.get("business_name")) : json::value(nullptr);
    job["position"] = title;
    job["location"] = p["location"];
    // Whole dates, as LinkedIn gives them: a bare year-month is no date to the client.
    job["start_date"] = std::to_string(2015 + int(h % 8)) + "-0" + std::to_string(1 + int(h % 9)) + "-01";
    job["end_date"] = nullptr;
    json::object earlier;
    earlier["company"] = "Previous employer";
    earlier["title"] = "Associate";
    earlier["start"] = "2011-09-01";
    earlier["end"] = "2015-06-30";
    p["experience"] = json::array { job, earlier };
    json::object school;
    school["school"] = country == "United States" ? "State University" : "University of Applied Sciences";
    school["degree"] = "Bachelor's degree";
    school["field_of_study"] = "Business Administration";
    school["start_date"] = "2007-09-01";
    school["end_date"] = "2011-06-30";
    p["education"] = json::array { school };
    return p;
}

void enrich(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* id = body->if_contains("id");
    const json::value* url = body->if_contains("person_linkedin_url");
    // Errors are gathered and sent together, so a body with two bad fields gets both messages in
    // one 400.
    json::object errors;
    const auto contactId = id ? jsonId(*id) : std::nullopt;
    if (!contactId)
        errors["id"] = json::array { "A valid integer is required." };
    static const std::regex profile(R"(^https://(www\.)?linkedin\.com/in/[A-Za-z0-9\-_%]+/?$)");
    if (!url || !url->is_string() || !std::regex_match(std::string(url->get_string()), profile))
        errors["person_linkedin_url"] = json::array { "Enter a valid LinkedIn profile URL." };
    if (!errors.empty()) {
        json::object o;
        o["success"] = false;
        o["errors"] = std::move(errors);
        answer(ex, 400, std::move(o));
        return;
    }
    const std::string link(url->get_string());
    enum class Outcome { Enriched, Missing, NotConnected };
    json::object detail;
    // Check, change and reply copy happen in one write callback. It hands back just the outcome,
    // and the answer is sent after it has ended.
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        const CrmData& crm = data.table<CrmData>();
        const bool connected = std::any_of(
            crm.agents.begin(), crm.agents.end(), [&](const LinkedinAgent& a) { return a.userId == ex.me().id; });
        // Tested before the contact is looked up, so a user with no agent gets 400 even when the
        // contact does not exist either.
        if (!connected)
            return Outcome::NotConnected;
        auto it = data.contacts.find(*contactId);
        // A contact that canSee refuses is reported as missing, so the two cases look the same to
        // the caller.
        if (it == data.contacts.end() || !canSee(data, ex.me(), it->second))
            return Outcome::Missing;
        Contact& c = it->second;
        // Replaces the former profile as a whole; the new one is made from the contact's present
        // title, city, country, departments and business name.
        c.profile = profileFor(c, link);
        c.text["person_linkedin_url"] = link;
        c.updatedAt = nowMicros();
        c.updatedBy = ex.me().id;
        addLog(data, c, ex.me().id, "Profile Enriched");
        // Taken last, so that the reply is built from the contact with its new profile, stamps and
        // log entry.
        detail = contactDetail(data, c);
        return Outcome::Enriched;
    });
    json::object o;
    o["success"] = outcome == Outcome::Enriched;
    switch (outcome) {
    case Outcome::NotConnected:
        o["message"] = "No connected LinkedIn account.";
        answer(ex, 400, std::move(o));
        return;
    case Outcome::Missing:
        o["message"] = "Contact not found.";
        answer(ex, 404, std::move(o));
        return;
    case Outcome::Enriched:
        o["message"] = "Profile enriched successfully";
        o["data"] = std::move(detail);
        answer(ex, 200, std::move(o));
        return;
    }
}

void installAiRoutes(Router& router, Context&)
{
    router.get("/api/linkedin/status/", Access::Bearer, linkedinStatus);
    router.post("/api/profile/enrich-contact-sync", Access::Bearer, enrich);
}

} // namespace

Feature aiFeature()
{
    return { "ai", nullptr, &installAiRoutes };
}

} // namespace devserver
