// The home dashboard's figures: the record counters, the deal funnel, the
// contact sources and the team's performance. Every figure is counted from
// the stored records the bearer may see, over the records made inside the
// range `startDate` .. `endDate` (yyyy-MM-dd, both days included) when the
// request names one, so a narrower range gives smaller figures.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/lead_data.h"
#include "routes/team_data.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace json = boost::json;

namespace devserver {

namespace {

constexpr Micros kRangeDay = 86'400'000'000LL;
constexpr Micros kRangeWeek = 7 * kRangeDay;

struct Range {
    std::optional<Micros> from, to; // to: the first instant after the range
    bool holds(Micros at) const { return (!from || at >= *from) && (!to || at < *to); }
};

// The range of the query; false after answering 400 for a malformed date.
bool readRange(Exchange& ex, Range& range)
{
    for (auto [key, slot, end] :
        { std::tuple { "startDate", &range.from, false }, std::tuple { "endDate", &range.to, true } }) {
        if (!ex.req.has_param(key))
            continue;
        const std::string text = ex.req.get_param_value(key);
        const auto at = text.size() == 10 ? parseIsoTime(text + "T00:00:00Z") : std::nullopt;
        if (!at) {
            sendDetail(ex.res, 400, std::string("Enter a valid date: ") + key);
            return false;
        }
        *slot = end ? *at + kRangeDay : *at;
    }
    return true;
}

// Deals hold their stage as the option value ("CLOSED_WON"); older seed
// rows and imports may hold the label ("Closed Won").
bool isStage(const std::string& stage, const char* value, const char* label)
{
    return stage == value || stage == label;
}

bool isClosedStage(const std::string& stage)
{
    return isStage(stage, "CLOSED_WON", "Closed Won") || isStage(stage, "CLOSED_LOST", "Closed Lost");
}

void stats(Exchange& ex)
{
    Range range;
    if (!readRange(ex, range))
        return;
    const Micros weekAgo = nowMicros() - kRangeWeek;
    json::object data = ex.ctx.store.read([&](const StoreData& store) {
        const CrmData* crm = store.findTable<CrmData>();
        const LeadData* leads = store.findTable<LeadData>();
        long long contacts = 0, contactsNew = 0;
        for (const auto& [id, c] : store.contacts)
            if (canSee(store, ex.me(), c) && range.holds(c.createdOn)) {
                ++contacts;
                contactsNew += c.createdOn >= weekAgo;
            }
        long long active = 0, hot = 0, leadsNew = 0;
        if (leads)
            for (const auto& [id, l] : leads->leads)
                if (!l.master && canSeeLead(store, ex.me(), l) && range.holds(l.createdOn)) {
                    ++active;
                    hot += l.id % 4 == 0;
                    leadsNew += l.createdOn >= weekAgo;
                }
        double pipelineValue = 0;
        long long pipelineCount = 0, closed = 0, dealsNew = 0, companies = 0, companiesNew = 0;
        if (crm) {
            for (const Deal& d : crm->deals)
                if (canSeeDeal(store, ex.me(), d) && range.holds(d.createdOn)) {
                    dealsNew += d.createdOn >= weekAgo;
                    if (isClosedStage(d.stage)) {
                        ++closed;
                        continue;
                    }
                    ++pipelineCount;
                    pipelineValue += double(d.amount.value_or(0));
                }
            for (const Company& co : crm->companies)
                if (co.business != 0 && canSeeCompany(store, ex.me(), co) && range.holds(co.createdOn)) {
                    ++companies;
                    companiesNew += co.createdOn >= weekAgo;
                }
        }
        json::object o;
        o["contacts"] = json::object { { "total", contacts }, { "new_this_week", contactsNew } };
        o["leads"] = json::object { { "active", active }, { "hot", hot }, { "new_this_week", leadsNew } };
        o["deals"] = json::object { { "pipeline_value", pipelineValue }, { "pipeline_count", pipelineCount },
            { "closed_count", closed }, { "new_this_week", dealsNew } };
        o["companies"] = json::object { { "total", companies }, { "new_this_week", companiesNew } };
        return o;
    });
    sendJson(ex.res, 200, json::object { { "success", true }, { "data", std::move(data) } });
}

// The funnel's stage group of a deal's stage.
std::string stageGroup(const std::string& stage)
{
    if (isStage(stage, "QUALIFICATION", "Qualification"))
        return "New Deals";
    if (isStage(stage, "NEEDS_ANALYSIS", "Needs Analysis"))
        return "Qualified";
    if (isStage(stage, "PROPOSAL", "Proposal"))
        return "Proposal";
    if (isStage(stage, "NEGOTIATION", "Negotiation"))
        return "Negotiation";
    if (isClosedStage(stage))
        return "Closed Deals";
    return stage; // a stage of a business's own
}

void pipelineFunnel(Exchange& ex)
{
    Range range;
    if (!readRange(ex, range))
        return;
    json::array funnel = ex.ctx.store.read([&](const StoreData& store) {
        std::vector<std::pair<std::string, long long>> groups { { "New Deals", 0 }, { "Qualified", 0 },
            { "Proposal", 0 }, { "Negotiation", 0 }, { "Closed Deals", 0 } };
        long long total = 0;
        if (const CrmData* crm = store.findTable<CrmData>())
            for (const Deal& d : crm->deals)
                if (canSeeDeal(store, ex.me(), d) && range.holds(d.createdOn)) {
                    const std::string g = stageGroup(d.stage);
                    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == g; });
                    if (it == groups.end())
                        it = groups.insert(groups.end(), { g, 0 });
                    ++it->second;
                    ++total;
                }
        json::array out;
        for (const auto& [group, count] : groups)
            out.push_back(json::object { { "stage_group", group }, { "count", count },
                { "percentage", total ? std::round(1000.0 * double(count) / double(total)) / 10.0 : 0.0 } });
        return out;
    });
    sendJson(ex.res, 200,
        json::object { { "success", true }, { "data", json::object { { "funnel", std::move(funnel) } } } });
}

// The main API counts contacts by the way they entered the CRM ("bulk
// upload", "manual", "form", "mobile", "gmail", "others"). The seed keeps no
// such channel, so it follows from the contact's lead source.
std::string entryChannel(const std::string& leadSource)
{
    static const std::map<std::string, std::string> channels { { "Website", "form" }, { "Email Campaign", "gmail" },
        { "Cold Call", "manual" }, { "Referral", "manual" }, { "Trade Show", "bulk upload" },
        { "Partner", "bulk upload" }, { "LinkedIn", "mobile" } };
    const auto it = channels.find(leadSource);
    return it == channels.end() ? std::string("others") : it->second;
}

void contactSources(Exchange& ex)
{
    Range range;
    if (!readRange(ex, range))
        return;
    json::object data = ex.ctx.store.read([&](const StoreData& store) {
        std::map<std::string, long long> bySource;
        long long total = 0;
        for (const auto& [id, c] : store.contacts)
            if (canSee(store, ex.me(), c) && range.holds(c.createdOn)) {
                ++bySource[entryChannel(c.get("source").value_or(""))];
                ++total;
            }
        std::vector<std::pair<std::string, long long>> rows(bySource.begin(), bySource.end());
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        json::array sources;
        for (const auto& [source, count] : rows)
            sources.push_back(json::object { { "source", source }, { "count", count } });
        return json::object { { "sources", std::move(sources) }, { "total_contacts", total } };
    });
    sendJson(ex.res, 200, json::object { { "success", true }, { "data", std::move(data) } });
}

// Each lead and deal of the range counts for one member of the business, in
// turn by the record's id, so the figures follow the range.
void teamPerformance(Exchange& ex)
{
    Range range;
    if (!readRange(ex, range))
        return;
    std::optional<json::object> answer = ex.ctx.store.read([&](const StoreData& store) -> std::optional<json::object> {
        std::vector<const TeamMember*> members;
        if (const TeamArea* area = store.findTable<TeamArea>())
            for (const TeamMember& m : area->members)
                if (m.business == ex.me().business)
                    members.push_back(&m);
        std::sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->id < b->id; });
        struct Figures {
            long long leads = 0, deals = 0, won = 0;
        };
        std::vector<Figures> figures(members.size());
        if (!members.empty()) {
            if (const LeadData* leads = store.findTable<LeadData>())
                for (const auto& [id, l] : leads->leads)
                    if (!l.master && l.business == ex.me().business && range.holds(l.createdOn))
                        ++figures[std::size_t(l.id * 7) % members.size()].leads;
            if (const CrmData* crm = store.findTable<CrmData>())
                for (const Deal& d : crm->deals)
                    if (d.business == ex.me().business && range.holds(d.createdOn)) {
                        Figures& f = figures[std::size_t(d.id * 3) % members.size()];
                        ++f.deals;
                        f.won += isStage(d.stage, "CLOSED_WON", "Closed Won");
                    }
        }
        // A page past the last one is empty, as the main API answers it here.
        const auto page = ex.req.has_param("page") ? textId(ex.req.get_param_value("page")) : std::optional<int>(1);
        const auto size
            = ex.req.has_param("page_size") ? textId(ex.req.get_param_value("page_size")) : std::optional<int>(20);
        if (!page || !size) {
            sendDetail(ex.res, 404, "Invalid page.");
            return std::nullopt;
        }
        const std::size_t from = std::size_t(*page - 1) * std::size_t(std::min(*size, 1000));
        const std::size_t to = std::min(members.size(), from + std::size_t(std::min(*size, 1000)));
        json::array rows;
        for (std::size_t i = from; i < to; ++i) {
            const TeamMember& m = *members[i];
            const Figures& f = figures[i];
            rows.push_back(json::object { { "id", m.id }, { "name", m.name }, { "email", m.email },
                { "leads", f.leads }, { "dealsCreated", f.deals }, { "dealsWon", f.won },
                { "winRate", f.deals ? std::round(1000.0 * double(f.won) / double(f.deals)) / 10.0 : 0.0 } });
        }
        return json::object { { "team_performance", std::move(rows) }, { "total_team_members", members.size() } };
    });
    if (!answer)
        return; // answered
    sendJson(ex.res, 200, json::object { { "success", true }, { "data", std::move(*answer) } });
}

void installDashboardRoutes(Router& router, Context&)
{
    router.get("/dashboard/stats/", Access::Bearer, stats);
    router.get("/dashboard-deal-pipeline/pipeline-funnel/", Access::Bearer, pipelineFunnel);
    router.get("/dashboard/contact-sources/", Access::Bearer, contactSources);
    router.get("/dashboard/team-performance/", Access::Bearer, teamPerformance);
}

} // namespace

Feature dashboardFeature()
{
    return { "dashboard", nullptr, &installDashboardRoutes };
}

} // namespace devserver
