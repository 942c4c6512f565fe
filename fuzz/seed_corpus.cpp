// Seeds the fuzz corpus from the stand-in's own answers: every JSON answer
// for the JSON and model readers and the log redaction, the tokens for the
// token reader, and the texts inside the answers (phone numbers, links,
// dates, names) for the readers of single values.
//
// Each area's answers go to its record target and, for lists, to the paged
// envelope; the template bodies to the template HTML and variables, the
// free-slots answers to the slot grid, the onboarding chat's event streams
// to the event-stream reader.
//
// usage: fuzz_seeds <corpus folder> [target...]   (writes <folder>/<target>/<n>;
// with targets named, only theirs)

#include "dev_server.h"

#include <boost/json.hpp>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>

namespace json = boost::json;

namespace {

// Keeps one numbered series of files per target and drops bytes a target already has. The record
// of what was written lives only in memory, so a second run on the same folder numbers from 1
// again and overwrites files of the same number, while higher numbers left from a longer run stay.
class CorpusWriter {
public:
    // An empty `only` means no restriction: every target is then written.
    CorpusWriter(std::filesystem::path root, std::set<std::string> only)
        : root_(std::move(root))
        , only_(std::move(only))
    {
    }

    // Duplicates are judged per target, so the same answer may be stored under several targets,
    // but once in each.
    void add(const std::string& target, const std::string& bytes)
    {
        // This test comes before `seen_` is touched, so a target that was not asked for gets
        // neither an entry nor a folder.
        if (!only_.empty() && !only_.count(target))
            return;
        // `seen_[target]` creates the set on first use, and `second` is false when the bytes were
        // already in it.
        if (!seen_[target].insert(bytes).second)
            return;
        const std::filesystem::path dir = root_ / target;
        // Does nothing when the folder is there already, and throws when it cannot be made, which
        // ends the run.
        std::filesystem::create_directories(dir);
        std::ofstream(dir / ("stand-in-" + std::to_string(seen_[target].size())), std::ios::binary) << bytes;
    }

    // The texts of an answer go to the readers of single values by their key.
    void addTexts(const json::value& v, const std::string& key = {})
    {
        // Inside an object each member's own key replaces the one passed in, so only the nearest
        // key decides where a text goes, not the path to it.
        if (v.is_object()) {
            for (const auto& kv : v.get_object())
                addTexts(kv.value(), std::string(kv.key()));
        } else if (v.is_array()) {
            // Array items have no key and inherit the array's: both texts of {"phones":["1","2"]}
            // are judged as "phones". Objects in an array go back to the keys of their own
            // members.
            for (const json::value& item : v.get_array())
                addTexts(item, key);
        } else if (v.is_string()) {
            // Only strings are sorted to targets; numbers, booleans and nulls fall through every
            // branch. The tests below are separate, not a chain, so one text can reach several
            // targets: "email_subject" feeds link_checks and both template targets.
            const std::string text(v.get_string());
            if (key.find("phone") != std::string::npos)
                add("phone_splitting", text);
            if (key.find("url") != std::string::npos || key.find("email") != std::string::npos
                || key.find("website") != std::string::npos)
                add("link_checks", text);
            // The tests are case-sensitive and match anywhere in the key, so "updated_at" fits
            // three of them, yet the text is added once because they share one condition.
            if (key.find("created") != std::string::npos || key.find("updated") != std::string::npos
                || key.find("_at") != std::string::npos || key.find("date") != std::string::npos
                || key.find("revenue") != std::string::npos)
                add("formatters", text);
            if (key.find("name") != std::string::npos || key == "search")
                add("query_codec", text);
            if (key.find("body") != std::string::npos || key == "content" || key.find("subject") != std::string::npos) {
                add("template_html", text);
                add("template_variables", text);
            }
        }
    }

private:
    std::filesystem::path root_;
    std::set<std::string> only_;
    // Holds the full bytes of everything written, not a hash, so two different texts can never be
    // taken for one another.
    std::map<std::string, std::set<std::string>> seen_;
};

} // namespace

// Returns 2 for a missing folder argument and 1 when sign-in fails. A single answer that is
// missing later is skipped, and the result is still 0.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: fuzz_seeds <corpus folder> [target...]\n";
        return 2;
    }
    // With only the folder given, argc is 2 and the range from argv + 2 to argv + argc is empty,
    // which the writer reads as all targets. A target named twice counts once.
    CorpusWriter corpus(argv[1], std::set<std::string>(argv + 2, argv + argc));
    devserver::DevServer server;
    // The server must be started before the client is made, since the port is known only from
    // start().
    const int port = server.start();
    httplib::Client client("127.0.0.1", port);

    const auto signIn = client.Post(
        "/token/obtain/", R"({"email":"priya.raman@harborpine.example","password":"kestrum-dev"})", "application/json");
    // The result is empty when no response arrived at all, so it has to be tested before its
    // status is read.
    if (!signIn || signIn->status != 200) {
        std::cerr << "fuzz_seeds: the stand-in did not sign in\n";
        return 1;
    }
    // These calls throw on a body that is not JSON, on a missing token or on a token that is not a
    // string: without both tokens there is nothing useful to go on with.
    const json::object tokens = json::parse(signIn->body).as_object();
    const std::string access(tokens.at("access").as_string());
    corpus.add("token_reader", access);
    corpus.add("token_reader", std::string(tokens.at("refresh").as_string()));

    // Sent with every request below, the chat's POST included.
    const httplib::Headers bearer { { "Authorization", "Bearer " + access } };
    int answers = 0;
    for (const char* path : { "/user/self_detail/", "/contacts/?page_size=5", "/contacts/1/", "/contacts/9/",
             "/contacts/get_contact_logs/?contact_id=1", "/contacts/call_status/", "/contacts/call_remark/",
             "/contacts/filter-dropdowns/", "/deals/?page_size=5", "/deals/1/", "/lists/?page_size=5", "/lists/1/",
             "/partners/?user_group=Partner&page_size=5", "/partners/get-all-partners/",
             "/tags/autocomplete/?search=", "/notification/?is_read=false&user=1&created_by=1",
             "/ai-sdr/notifications/?type=new_relation", "/mastercontacts/?page_size=3", "/countries/",
             "/api/linkedin/status/", "/contacts/999999/", "/contacts/?page=999" }) {
        const auto r = client.Get(path, bearer);
        // Only a missing response is skipped. The status is not looked at, so the bodies of
        // refusals become seeds as well, unlike in the loop over the areas.
        if (!r)
            continue;
        ++answers;
        // The raw body goes in before it is parsed, so one that is not valid JSON still reaches
        // these targets and only its single texts are left out.
        for (const char* target : { "json_reader", "model_readers", "log_redaction" })
            corpus.add(target, r->body);
        // With an error code the parser reports a bad body instead of throwing, and the loop
        // carries on.
        boost::system::error_code ec;
        const json::value v = json::parse(r->body, ec);
        if (!ec)
            corpus.addTexts(v);
    }
    // The record readers of each area, from its answers; a list's answer
    // feeds the envelope reader too.
    struct AreaAnswer {
        // A path may stand in several rows with different targets, and each row sends its own
        // request.
        const char* path;
        const char* target;
        bool list;
    };
    const AreaAnswer areas[] = {
        { "/companies/?page_size=3", "company_records", true },
        { "/companies/1/", "company_records", false },
        { "/companies/get_company_logs/?company_id=1", "company_records", false },
        { "/records/?page=1&page_size=3", "lead_records", true },
        { "/records/get_lead_logs/?lead_id=1", "lead_records", false },
        { "/deals/?page_size=3", "deal_records", true },
        { "/deals/1/", "deal_records", false },
        { "/deals/get_deal_logs/?deal_id=1", "deal_records", false },
        { "/tasks/?page_size=3", "task_records", true },
        { "/meetings/?page_size=3", "meeting_and_zones", true },
        { "/event-types/", "meeting_and_zones", false },
        { "/working-hours/", "meeting_and_zones", false },
        { "/google/calendar/slots/?date=2025-03-10&timezone=Asia/Kolkata", "meeting_and_zones", false },
        { "/partners/?user_group_exclude=Partner&page_size=3", "team_and_role_records", true },
        { "/group/", "team_and_role_records", false },
        { "/group/11/", "team_and_role_records", false },
        { "/permission/", "team_and_role_records", false },
        { "/business/", "team_and_role_records", false },
        { "/templates/?page_size=3", "template_records", true },
        { "/templates/2/", "template_records", false },
        { "/campaigns/?page_size=3", "campaign_records", true },
        { "/campaigns/1/", "campaign_records", false },
        { "/campaigns/1/recipients/?page_size=3", "campaign_records", true },
        { "/campaigns/1/recipients_summary/", "campaign_records", false },
        { "/hiring-outreach-results/funnel_stats/", "email_agent_records", false },
        { "/hiring-outreach-results/combined_contacts/?page_size=3", "email_agent_records", true },
        { "/hiring-outreach-results/combined_leads/?page_size=3", "email_agent_records", true },
        { "/email-ai-templates/", "email_agent_records", false },
        { "/hiring-outreach-results/automation/scheduler/config/", "email_agent_records", false },
        { "/hiring-outreach-settings/", "email_agent_records", false },
        { "/hiring-outreach-settings/integrations_status/", "email_agent_records", false },
        { "/outreach/config/", "outreach_agent_records", false },
        { "/outreach/senders/", "outreach_agent_records", false },
        { "/outreach/emails/?page_size=3", "outreach_agent_records", true },
        { "/outreach/discovered-peoples/?page_size=3", "outreach_agent_records", true },
        { "/outreach/discovered-companies/?page_size=3", "outreach_agent_records", true },
        { "/outreach/logs/?page_size=3", "outreach_agent_records", true },
        { "/outreach/logs/summary/", "outreach_agent_records", false },
        { "/outreach/logs/runs/", "outreach_agent_records", false },
        { "/ai-sdr/agents/", "linkedin_records", false },
        { "/api/linkedin/status/", "linkedin_records", false },
        { "/whatsapp/messages/7/", "whatsapp_records", false },
        { "/invoices/?page_size=3", "invoice_records", true },
        { "/invoices/stats/", "invoice_records", false },
        { "/currency/?all=true", "invoice_records", false },
        { "/products/", "invoice_records", true },
        { "/workflows/?page_size=3", "workflow_records", true },
        { "/workflows/101/", "workflow_records", false },
        { "/workflows/101/analytics/", "workflow_records", false },
        { "/workflows/101/runs/", "workflow_records", false },
        { "/workflow-chats/", "workflow_records", true },
        { "/workflow-chats/1/", "workflow_records", false },
        { "/dashboard/stats/", "dashboard_records", false },
        { "/dashboard/contact-sources/", "dashboard_records", false },
        { "/dashboard/team-performance/", "dashboard_records", false },
        { "/dashboard-analytics/", "dashboard_records", false },
        { "/dashboard-analytics/entity-analytics/", "dashboard_records", false },
        { "/partners/?user_group=Partner&page_size=3", "partner_and_business_records", true },
        { "/business/", "partner_and_business_records", true },
        { "/business/1/", "partner_and_business_records", false },
        { "/invitation/?page_size=3", "invitation_records", true },
        { "/lists/?page_size=3", "invitation_records", true },
        { "/academy_videos/", "academy_records", false },
        { "/meta-ads/analytics/?date_preset=last_30d", "meta_ads_records", false },
        { "/leads/user-icps/", "icp_records", false },
        { "/api/sdr/stage-prompts", "icp_records", false },
        { "/find-leads/runs/?page=1", "find_leads_records", true },
        { "/find-leads/runs/1/status/", "find_leads_records", false },
        { "/find-leads/runs/1/leads/", "find_leads_records", false },
        { "/find-leads/schedules/", "find_leads_records", false },
        { "/find-leads/settings/", "find_leads_records", false },
        { "/find-leads/analytics/", "find_leads_records", false },
        { "/ai-sdr/leads/?page_size=3", "linkedin_lead_records", true },
        { "/ai-sdr/dashboard/stats/", "linkedin_lead_records", false },
        { "/api/sdr/leads/1001/worker-status", "linkedin_lead_records", false },
        { "/api/sdr/chat/leads/1001/history", "linkedin_lead_records", false },
        { "/google-sheet-configs/", "import_and_integration_records", true },
        { "/unsubscribe-list/?page_size=3", "import_and_integration_records", true },
        { "/gmail/status/", "import_and_integration_records", false },
        { "/whatsapp/status/", "import_and_integration_records", false },
        { "/meta-ads/status/", "import_and_integration_records", false },
        { "/meta-ads/account/", "import_and_integration_records", false },
        // The lenient readers' records: contact details, logs and lists.
        { "/contacts/1/", "lenient_numbers", false },
        { "/contacts/get_contact_logs/?contact_id=1", "lenient_numbers", false },
        { "/records/?page=1&page_size=3", "lenient_numbers", false },
        { "/companies/get_company_logs/?company_id=1", "lenient_numbers", false },
    };
    for (const AreaAnswer& area : areas) {
        const auto r = client.Get(area.path, bearer);
        // Each area's readers are seeded with successful answers only. The path that failed is
        // named on the standard error and the run goes on, so a gap in the corpus shows there and
        // not in the exit code.
        if (!r || r->status != 200) {
            std::cerr << "fuzz_seeds: no answer to " << area.path << '\n';
            continue;
        }
        ++answers;
        corpus.add(area.target, r->body);
        if (area.list)
            corpus.add("paged_envelope", r->body);
        boost::system::error_code ec;
        const json::value v = json::parse(r->body, ec);
        // Texts met in an earlier answer come by again here, and add() drops them.
        if (!ec)
            corpus.addTexts(v);
        // The slot grid reads a day, a length and a zone from its first three bytes.
        if (std::string(area.path).rfind("/google/calendar/slots/", 0) == 0) {
            // None of the three bytes may be zero in this form: the string is built from a C
            // literal and would end at the first zero byte, which would shift the body forward.
            corpus.add("slot_grid", std::string("\x01\x01\x17") + r->body);
            // The same body under another prefix counts as different bytes, so one answer gives
            // two slot_grid seeds.
            corpus.add("slot_grid", std::string("\x03\x02\x40") + r->body);
        }
    }

    // The event streams of the onboarding chat, in each of its shapes.
    for (const char* ask : { "Who buys from us?", "crlf please", "bad utf", "twice", "no done" }) {
        // Serializes to {"messages":[{"role":"user","content":"..."}]}, a conversation of a single
        // user message.
        const json::object body { { "messages",
            json::array { json::object { { "role", "user" }, { "content", ask } } } } };
        const auto r = client.Post("/onboarding/chat", bearer, json::serialize(body), "application/json");
        if (!r || r->status != 200) {
            std::cerr << "fuzz_seeds: no event stream for \"" << ask << "\"\n";
            continue;
        }
        ++answers;
        // The stream is kept whole and unparsed, since its line ends and broken bytes are what the
        // event-stream reader has to cope with.
        corpus.add("event_stream", r->body);
    }

    // The sign-in answer is stored apart because it was fetched before the loops; it is not part
    // of the count.
    corpus.add("log_redaction", signIn->body);
    corpus.add("model_readers", signIn->body);
    // Comes after the last request, as every answer above is fetched from this server.
    server.stop();
    // Counts responses received, not files: repeats and targets that were not asked for are
    // included, because naming targets limits the writing and not the requests.
    std::cout << "fuzz_seeds: " << answers << " answers of the stand-in written to " << argv[1] << '\n';
    return 0;
}
