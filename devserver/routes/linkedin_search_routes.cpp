// The LinkedIn lead searches of the agents: a job created on the main API
// (/ai-sdr/jobs/), started on the AI service (/api/sdr/jobs/trigger/) and
// followed through its progress, which advances with the time since the
// start (the percent rising as a fraction, the found leads arriving in two
// batches, then "completed"; a keyword holding "fail" ends "failed", one
// holding "twice" lists a person twice); a
// found lead sent into the pipeline (/api/sdr/leads/trigger-pipeline/); and
// the import queue of profile addresses (/api/sdr/leads/import-csv/).
//
// Every call is scoped to the bearer's agents and the jobs made for them.

#include "core/context.h"
#include "dev_server.h"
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
#include <cctype>

namespace json = boost::json;

namespace devserver {

namespace {

// The typed fields are what the handlers compute with; record is the JSON answered on creation.
// Progress is never written back into record, it is worked out from triggeredAt at each request.
struct SearchJob {
    int id = 0;
    int agent = 0;
    int userId = 0;
    json::object record;
    std::string keywords;
    int maxResults = 10;
    std::int64_t triggeredAt = 0; // 0: not started
    // Counted only for jobs whose keywords hold "reranked"; the other jobs go by the clock.
    int polls = 0; // progress answers given since the trigger
};

// Shared by all users, so each handler has to compare userId before it touches a job. Job numbers
// are part of the lead ids, so reusing a number would make two jobs give out the same leads.
struct SearchJobTable {
    std::vector<SearchJob> jobs;
    int nextJob = 301;
    // Ids of found leads already sent on, kept across requests so that a second send adds nothing.
    std::vector<int> pipelined;
    std::vector<json::object> imports;
};

// Looks without creating the table: when there is no CRM data, nobody owns any agent.
bool lsOwnsAgent(const StoreData& data, int agent, int userId)
{
    if (const CrmData* crm = data.findTable<CrmData>())
        for (const LinkedinAgent& a : crm->agents)
            if (a.id == agent && a.userId == userId)
                return true;
    return false;
}

// A missing key and a value that is not a string both read as empty text, so callers can't tell
// the two apart.
std::string lsText(const json::object& o, std::string_view key)
{
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

// As many names as a job finds leads at most: no two found people share one.
const std::array<const char*, 12> kFoundNames { "Greta Hoffmann", "Yusuf Demir", "Clara Jensen", "Mateus Araujo",
    "Ines Duarte", "Oskar Nilsson", "Hana Sato", "Pieter de Vries", "Amara Okafor", "Lukas Brenner", "Sofia Marino",
    "Tomasz Wrobel" };
const std::array<const char*, 4> kFoundTitles { "Procurement Lead", "Operations Director", "Purchasing Manager",
    "Facilities Coordinator" };

// Builds the i-th lead of a job from numbers alone. Nothing is stored, so the progress answers and
// the pipeline can each rebuild the same person from the job and the index; only created_at
// depends on the caller.
json::object foundLead(const SearchJob& job, int i, std::int64_t now)
{
    // Job 301 with i = 2 gives 50000 + 30100 + 2 = 80102. triggerPipeline undoes this sum, so i
    // must stay below 100 and both places must change together.
    const int id = 50000 + job.id * 100 + i;
    json::object o;
    o["id"] = id;
    o["agent"] = job.agent;
    o["source_job"] = job.id;
    o["source_type"] = lsText(job.record, "source_type");
    // The modulo keeps the lookup in range, since the index triggerPipeline takes from a lead id
    // can be as high as 99.
    const std::string name = kFoundNames[std::size_t(i % int(kFoundNames.size()))];
    std::string slug;
    for (char c : name)
        slug += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    o["person_linkedin_url"] = "https://www.linkedin.com/in/" + slug + "-" + std::to_string(id);
    // The fourth lead has no name, though its address still carries one, so clients meet a null
    // here.
    o["full_name"] = i == 3 ? json::value(nullptr) : json::value(name);
    o["title"] = kFoundTitles[std::size_t(i % int(kFoundTitles.size()))];
    o["company"] = i % 3 == 0 ? "Nordhaven Logistics" : "Blue Harbour Resorts";
    o["location"] = i % 2 ? "Hamburg, Germany" : "Lisbon, Portugal";
    // Stays within 20 to 99: i = 5 gives 85 % 80 = 5, so 25.
    o["hot_lead_score"] = 20 + (i * 17) % 80;
    o["sdr_status"] = "captured";
    o["agent_paused"] = false;
    o["created_at"] = isoTime(now);
    // Must come after person_linkedin_url is set, as it copies that value. The headline is null
    // for i = 1, 5 and 9 and otherwise holds markup and a non-ASCII dot, so clients get both
    // awkward forms.
    o["raw_unipile_data"] = json::object {
        { "headline",
            i % 4 == 1 ? json::value(nullptr)
                       : json::value(std::string(kFoundTitles[std::size_t(i % 4)]) + " · <b>hospitality</b>") },
        { "public_profile_url", o["person_linkedin_url"] }, { "profile_picture_url", nullptr },
        { "network_distance",
            i % 3 == 0       ? "DISTANCE_2"
                : i % 3 == 1 ? "DISTANCE_3"
                             : "OUT_OF_NETWORK" }
    };
    return o;
}

// Stores a pending job and answers its record with 201. Nothing runs until triggerJob stamps a
// start time.
void createJob(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* agent = body->if_contains("agent");
    if (!agent || !agent->is_int64()) {
        sendJson(ex.res, 400, json::object { { "agent", json::array { "A valid integer is required." } } });
        return;
    }
    const std::string source = lsText(*body, "source_type");
    // Only this source type needs an address. The address is checked here but not kept in the
    // record.
    if (source == "build_via_url" && lsText(*body, "url").empty()) {
        sendJson(ex.res, 400, json::object { { "url", json::array { "A search URL is required." } } });
        return;
    }
    const int me = ex.me().id;
    std::optional<json::object> made = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        // The ownership check and the insertion share one write call. It comes before the job
        // number is taken, so a refused request uses none up; an unknown agent and someone else's
        // agent both end as 403.
        if (!lsOwnsAgent(data, int(agent->get_int64()), me))
            return std::nullopt;
        SearchJobTable& t = data.table<SearchJobTable>();
        SearchJob job;
        job.id = t.nextJob++;
        job.agent = int(agent->get_int64());
        job.userId = me;
        job.keywords = lsText(*body, "keywords");
        const json::value* max = body->if_contains("max_results");
        // 0 becomes 1, 50 becomes 12, and a missing or non-integer value becomes 10. The upper
        // bound equals the number of names in kFoundNames, which keeps the people of one job
        // distinct.
        job.maxResults = max && max->is_int64() ? std::clamp(int(max->get_int64()), 1, 12) : 10;
        const std::string now = isoTime(nowMicros());
        json::object& r = job.record;
        r["id"] = job.id;
        r["name"] = "Search " + std::to_string(job.id);
        r["unipile_account_id"] = lsText(*body, "unipile_account_id");
        r["keywords"] = job.keywords;
        // An absent key is answered as null, while a key that is present but not a string becomes
        // empty text.
        for (const char* key : { "job_title", "company", "location", "industry", "network_distance" })
            r[key] = body->if_contains(key) ? json::value(lsText(*body, key)) : json::value(nullptr);
        r["max_results"] = job.maxResults;
        r["status"] = "pending";
        r["source_type"] = source;
        r["results_fetched"] = 0;
        r["error_message"] = nullptr;
        // Only a real JSON true switches this on; text such as "true" or the number 1 counts as
        // false.
        r["auto_pipeline"] = body->if_contains("auto_pipeline") && body->at("auto_pipeline").is_bool()
            && body->at("auto_pipeline").get_bool();
        r["created_at"] = now;
        r["updated_at"] = now;
        r["agent"] = job.agent;
        // r refers into job, so the answer has to be copied before job is moved into the table.
        json::object out = r;
        t.jobs.push_back(std::move(job));
        return out;
    });
    if (!made) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return;
    }
    sendJson(ex.res, 201, *made);
}

// Starts a job by storing the time; no work is queued, since jobProgress derives everything from
// that time. Another user's job gets the same 404 as an unknown one.
void triggerJob(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* id = body->if_contains("job_id");
    if (!id || !id->is_int64()) {
        sendJson(ex.res, 400, json::object { { "detail", "job_id is required." } });
        return;
    }
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        for (SearchJob& j : data.table<SearchJobTable>().jobs)
            if (j.id == id->get_int64() && j.userId == ex.me().id) {
                // Triggering again moves the start to now, so the timed progress begins anew.
                j.triggeredAt = nowMicros();
                j.record["status"] = "running";
                return true;
            }
        return false;
    });
    if (!found) {
        sendJson(ex.res, 404, json::object { { "detail", "Job not found." } });
        return;
    }
    sendJson(ex.res, 202, json::object { { "success", true }, { "job_id", id->get_int64() } });
}

// Answers the state of a job at this moment. The cases are tried in order: not started, "fail",
// "reranked", then the clock. It uses a write call because the reranked case counts its answers.
void jobProgress(Exchange& ex)
{
    const auto id = ex.intParam("id");
    std::optional<json::object> answer = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        if (!data.findTable<SearchJobTable>() || !id)
            return std::nullopt;
        for (SearchJob& j : data.table<SearchJobTable>().jobs) {
            if (j.id != *id || j.userId != ex.me().id)
                continue;
            const std::int64_t now = nowMicros();
            // The clock is in microseconds; this turns the difference into seconds.
            const double elapsed = j.triggeredAt ? double(now - j.triggeredAt) / 1e6 : 0.0;
            json::object o;
            o["job_id"] = j.id;
            if (!j.triggeredAt) {
                o["status"] = "pending";
                o["percent"] = 0;
                o["leads"] = json::array {};
                return o;
            }
            // A case-sensitive search anywhere in the keywords. It comes first, so keywords
            // holding both "fail" and "twice" fail. The answer has no leads key.
            if (j.keywords.find("fail") != std::string::npos) {
                o["status"] = "failed";
                o["percent"] = 12.5;
                o["error_message"] = "The provider refused the search.";
                return o;
            }
            // A provider that ranks again: the first answer lists the first
            // half, the next one (complete) all but the first lead it listed.
            if (j.keywords.find("reranked") != std::string::npos) {
                // Driven by the number of answers, not by time. With maxResults 10 the first
                // answer lists indexes 0 to 4 as running, and each later one lists 1 to 9 as
                // completed.
                const bool first = ++j.polls == 1;
                o["status"] = first ? "running" : "completed";
                o["percent"] = first ? 50 : 100;
                json::array leads;
                for (int i = first ? 0 : 1; i < (first ? (j.maxResults + 1) / 2 : j.maxResults); ++i)
                    leads.push_back(foundLead(j, i, j.triggeredAt));
                o["leads"] = std::move(leads);
                return o;
            }
            // pipelineMs is the length of a whole run. At zero or below the job is complete at
            // once, which also avoids dividing by zero.
            const double runs = ex.ctx.options.pipelineMs / 1000.0;
            const double share = runs > 0 ? std::min(1.0, elapsed / runs) : 1.0;
            const bool done = share >= 1.0;
            o["status"] = done ? "completed" : "running";
            // Half way through this gives 49.9. Taking off 0.1 yields a fraction and keeps a
            // running job below 100.
            o["percent"] = done ? json::value(100) : json::value(share * 100.0 - 0.1);
            // Half the leads a third of the way in, all of them two thirds in;
            // between the batches the list is sent empty.
            json::array leads;
            // With a 6 second run and maxResults 10: nothing before 2 s, 5 leads from 2 s to 3 s,
            // an empty list from 3 s to 4 s, then all 10. Rounding up means a job of one lead
            // shows it in the first batch.
            const int count = share >= 2.0 / 3.0 ? j.maxResults : share >= 1.0 / 3.0 ? (j.maxResults + 1) / 2 : 0;
            const bool batchShown = share >= 2.0 / 3.0 || (share >= 1.0 / 3.0 && share < 0.5);
            // The leads are built with the start time rather than the current time, so created_at
            // stays the same from one answer to the next.
            if (batchShown || done)
                for (int i = 0; i < count; ++i)
                    leads.push_back(foundLead(j, i, j.triggeredAt));
            // A provider that lists a person twice: the first lead again, and
            // the second one's profile once more under another id.
            if (j.keywords.find("twice") != std::string::npos && leads.size() >= 2) {
                // Both are copies, taken before the array grows, so the original entries stay as
                // they were.
                json::value again = leads[0];
                json::object other = leads[1].as_object();
                // 80101 becomes 80151: outside the indexes a job lists (0 to 11), yet below the
                // next hundred, so it still decodes to the same job.
                other["id"] = other["id"].as_int64() + 50;
                leads.push_back(std::move(again));
                leads.push_back(std::move(other));
            }
            if (!leads.empty() || !done)
                o["leads"] = std::move(leads);
            return o;
        }
        return std::nullopt;
    });
    if (!answer) {
        sendJson(ex.res, 404, json::object { { "detail", "Job not found." } });
        return;
    }
    sendJson(ex.res, 200, *answer);
}

// Works in two passes: every id is checked first, and only then is anything queued. One id that is
// not an integer or not from the caller's jobs refuses the whole list with 403.
void triggerPipeline(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* ids = body->if_contains("lead_ids");
    if (!ids || !ids->is_array() || ids->get_array().empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "lead_ids must be a non-empty list." } });
        return;
    }
    const int me = ex.me().id;
    const bool allowed = ex.ctx.store.write([&](StoreData& data) {
        SearchJobTable& t = data.table<SearchJobTable>();
        std::vector<int> wanted;
        for (const json::value& v : ids->get_array()) {
            if (!v.is_int64())
                return false;
            const int lead = int(v.get_int64());
            // A found lead belongs to the job its id was made from.
            const int jobId = (lead - 50000) / 100;
            const bool mine = std::any_of(
                t.jobs.begin(), t.jobs.end(), [&](const SearchJob& j) { return j.id == jobId && j.userId == me; });
            if (!mine)
                return false;
            wanted.push_back(lead);
        }
        // Each lead goes into its agent's list once, a moment later.
        const std::int64_t now = nowMicros();
        ArrivingLeads& arriving = data.table<ArrivingLeads>();
        for (const int lead : wanted) {
            // Catches an id repeated within this list as well as one sent in an earlier request.
            if (std::find(t.pipelined.begin(), t.pipelined.end(), lead) != t.pipelined.end())
                continue;
            t.pipelined.push_back(lead);
            const int jobId = (lead - 50000) / 100;
            for (const SearchJob& j : t.jobs)
                if (j.id == jobId) {
                    // Rebuilt from the id, with the present time as its creation time instead of
                    // the job's start.
                    json::object record = foundLead(j, lead - 50000 - jobId * 100, now);
                    // The id and agent travel beside the record in the arriving entry, so they are
                    // taken out of it.
                    record.erase("id");
                    record.erase("agent");
                    record.erase("source_job");
                    record["sdr_status"] = "new";
                    record["pipeline_mode"] = "auto";
                    record["updated_at"] = record["created_at"];
                    // The due time is in microseconds. The option is widened to 64 bits before the
                    // multiplication, as the product could overflow an int.
                    arriving.leads.push_back(
                        { lead, j.agent, now + std::int64_t(ex.ctx.options.pipelineMs) * 1000, std::move(record) });
                }
        }
        return true;
    });
    if (!allowed) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return;
    }
    // Counts the ids received, including those skipped as already sent.
    sendJson(ex.res, 200, json::object { { "success", true }, { "queued", ids->get_array().size() } });
}

// A lead made from a profile address: its name from the words of the
// address's last part, leaving out every word with a digit in it
// ("greta-hoffmann-12" and "walk6-greta-hoffmann" read "Greta Hoffmann").
json::object importedLead(const std::string& url, std::int64_t now)
{
    std::string slug = url;
    // Trailing slashes go first; otherwise the part after the last slash would be empty and no
    // name could be read.
    while (!slug.empty() && slug.back() == '/')
        slug.pop_back();
    // Without any slash the whole text is taken as the last part.
    slug = slug.substr(slug.find_last_of('/') == std::string::npos ? 0 : slug.find_last_of('/') + 1);
    std::string name;
    std::string word;
    // Closes the word collected so far. Empty words, as from a double dash, add nothing, and the
    // word is cleared even when it is dropped so its letters don't run into the next one.
    const auto endWord = [&] {
        const bool digits
            = std::any_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (!word.empty() && !digits) {
            word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
            name += (name.empty() ? "" : " ") + word;
        }
        word.clear();
    };
    for (char c : slug) {
        if (c == '-' || c == '_')
            endWord();
        else
            word += c;
    }
    // The last word has no separator after it, so it is closed here.
    endWord();
    json::object o;
    // An address whose last part is only "12345" leaves no words, so the name is null.
    o["full_name"] = name.empty() ? json::value(nullptr) : json::value(name);
    o["person_linkedin_url"] = url;
    o["title"] = nullptr;
    o["company"] = nullptr;
    o["location"] = nullptr;
    o["source_type"] = "invite_via_url";
    o["sdr_status"] = "new";
    o["pipeline_mode"] = "auto";
    o["agent_paused"] = false;
    o["hot_lead_score"] = nullptr;
    o["lead_score"] = nullptr;
    o["created_at"] = isoTime(now);
    o["updated_at"] = isoTime(now);
    return o;
}

void importProfiles(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* urls = body->if_contains("urls");
    if (!urls || !urls->is_array() || urls->get_array().empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "urls must be a non-empty list." } });
        return;
    }
    // Every entry is checked before the write, so a mixed list stores nothing and get_string below
    // can't meet another type.
    for (const json::value& u : urls->get_array())
        if (!u.is_string()) {
            sendJson(ex.res, 400, json::object { { "detail", "urls must hold texts." } });
            return;
        }
    const json::value* agent = body->if_contains("agent_id");
    const int me = ex.me().id;
    const bool allowed = ex.ctx.store.write([&](StoreData& data) {
        // A missing or non-integer agent_id is refused with 403 too, the same as an agent of
        // someone else.
        if (!agent || !agent->is_int64() || !lsOwnsAgent(data, int(agent->get_int64()), me))
            return false;
        data.table<SearchJobTable>().imports.push_back(*body);
        // One lead a profile address (a repeated address once), a moment later.
        const std::int64_t now = nowMicros();
        ArrivingLeads& arriving = data.table<ArrivingLeads>();
        // Compares exact text within this request only: the same address with and without a
        // trailing slash makes two leads, and so does importing it again later.
        std::vector<std::string> seen;
        for (const json::value& u : urls->get_array()) {
            const std::string url(u.get_string());
            if (url.empty() || std::find(seen.begin(), seen.end(), url) != seen.end())
                continue;
            seen.push_back(url);
            // Unlike a found lead, an imported one has no id of its own here, so 0 is passed.
            arriving.leads.push_back({ 0, int(agent->get_int64()), now + std::int64_t(ex.ctx.options.pipelineMs) * 1000,
                importedLead(url, now) });
        }
        return true;
    });
    if (!allowed) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return;
    }
    // The count of addresses received, with empty and repeated ones included, so it can exceed the
    // number of leads that arrive.
    sendJson(ex.res, 202, json::object { { "queued", urls->get_array().size() } });
}

// Replaces both tables with fresh ones, so job numbers start at 301 again and leads still waiting
// to arrive are dropped.
void seedSearchJobs(StoreData& data, const SeedFiles&)
{
    data.table<SearchJobTable>() = {};
    data.table<ArrivingLeads>() = {};
}

// Each route asks for a bearer, which the handlers count on when they scope by ex.me().
void installSearchRoutes(Router& router, Context&)
{
    router.post("/ai-sdr/jobs/", Access::Bearer, createJob);
    router.get("/ai-sdr/jobs/{id:int}/progress/", Access::Bearer, jobProgress);
    router.post("/api/sdr/jobs/trigger/", Access::Bearer, triggerJob);
    router.post("/api/sdr/leads/trigger-pipeline/", Access::Bearer, triggerPipeline);
    router.post("/api/sdr/leads/import-csv/", Access::Bearer, importProfiles);
}

} // namespace

// Only the arriving leads are handed to keptTable; the search jobs are not.
Feature linkedinSearchFeature()
{
    return { "linkedin_search", &seedSearchJobs, &installSearchRoutes, keptTable<ArrivingLeads>() };
}

} // namespace devserver
