// The home dashboard's figures: the record counters, the deal funnel, the
// contact sources and the team's performance. Every figure is counted from
// the stored records the bearer may see, over the records made inside the
// range `startDate` .. `endDate` (yyyy-MM-dd, both days included) when the
// request names one, so a narrower range gives smaller figures. The `type`
// sent beside the dates ("week", "month", "year", "custom") only names the
// period: no answer here is a series by period, so it changes no figure.
// The analytics page's summary and leaderboard are here too.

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
#include <cctype>
#include <cmath>
#include <map>

namespace json = boost::json;

namespace devserver {

namespace {

// 24 * 60 * 60 * 1,000,000 microseconds. The days measured with it are UTC days, since readRange()
// appends T00:00:00Z to the dates.
constexpr Micros kRangeDay = 86'400'000'000LL;
constexpr Micros kRangeWeek = 7 * kRangeDay;

// A half-open span: `from` is inside, `to` is outside. An unset bound does not limit its side, so
// a default Range holds every instant and the handlers need no separate path for a request without
// dates. When `from` is later than `to`, holds() is false for every instant and no record is
// counted.
struct Range {
    std::optional<Micros> from, to; // to: the first instant after the range
    bool holds(Micros at) const { return (!from || at >= *from) && (!to || at < *to); }
};

// The range of the query; false after answering 400 for a malformed date.
bool readRange(Exchange& ex, Range& range)
{
    // The end date is stored as the midnight after the named day: endDate=2025-06-30 becomes
    // 2025-07-01T00:00Z, so a record made on 30 June at 23:59 still passes `at < *to`. Storing the
    // midnight of the day itself would drop that whole day.
    for (auto [key, slot, end] :
        { std::tuple { "startDate", &range.from, false }, std::tuple { "endDate", &range.to, true } }) {
        if (!ex.req.has_param(key))
            continue;
        const std::string text = ex.req.get_param_value(key);
        const auto at = text.size() == 10 ? parseIsoTime(text + "T00:00:00Z") : std::nullopt;
        if (!at) {
            // The answer is sent here, so a caller that gets false must return without sending
            // another. startDate is read first; when both dates are malformed, the answer names
            // startDate alone.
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

// Won and lost both count as closed: stats() takes such deals out of the open pipeline and
// stageGroup() puts them in one group. The win rate needs won deals apart from lost ones, so
// teamPerformance() asks isStage() directly.
bool isClosedStage(const std::string& stage)
{
    return isStage(stage, "CLOSED_WON", "Closed Won") || isStage(stage, "CLOSED_LOST", "Closed Lost");
}

// Makes one pass over each record collection inside a single store.read. A record must be visible
// to the bearer and lie in the range before it touches a counter; a table that does not exist
// leaves its counters at zero instead of failing the request.
void stats(Exchange& ex)
{
    Range range;
    if (!readRange(ex, range))
        return;
    // Seven days back from now, not the calendar week. The new_this_week counters are raised after
    // the range test, so they show the overlap of both: a range that ended ten days ago gives 0
    // there, whatever its totals are.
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
                    // The figure follows from the id alone: leads 4, 8 and 12 count as hot, 5 to 7
                    // do not, so the same leads count on each request.
                    hot += l.id % 4 == 0;
                    leadsNew += l.createdOn >= weekAgo;
                }
        double pipelineValue = 0;
        long long pipelineCount = 0, closed = 0, dealsNew = 0, companies = 0, companiesNew = 0;
        if (crm) {
            for (const Deal& d : crm->deals)
                if (canSeeDeal(store, ex.me(), d) && range.holds(d.createdOn)) {
                    // Counted before the closed test, so a deal won this week is still new this
                    // week. The `continue` below keeps closed deals out of both pipeline figures:
                    // an open deal of 1000 and a won one of 5000 give pipeline_value 1000,
                    // pipeline_count 1 and closed_count 1.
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
    // The names are shifted by a step: the stage Qualification is the group New Deals, while the
    // group Qualified holds Needs Analysis. The returned texts must match the names
    // pipelineFunnel() starts with, letter for letter; a differing text would open a further group
    // and leave the prepared one at zero.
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
        // The five groups are laid down first with zero counts, so they are in the answer, in this
        // order, even when no deal falls in them. A map sorted by name would lose that order.
        std::vector<std::pair<std::string, long long>> groups { { "New Deals", 0 }, { "Qualified", 0 },
            { "Proposal", 0 }, { "Negotiation", 0 }, { "Closed Deals", 0 } };
        long long total = 0;
        if (const CrmData* crm = store.findTable<CrmData>())
            for (const Deal& d : crm->deals)
                if (canSeeDeal(store, ex.me(), d) && range.holds(d.createdOn)) {
                    const std::string g = stageGroup(d.stage);
                    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == g; });
                    // A stage outside the known ones opens a group of its own behind the five, in
                    // the order in which such stages are first met. The insertion may move the
                    // elements, so the iterator is taken from its result before the count is
                    // raised.
                    if (it == groups.end())
                        it = groups.insert(groups.end(), { g, 0 });
                    ++it->second;
                    ++total;
                }
        // Shares are rounded to one decimal by scaling: 1 of 3 deals gives 1000 / 3 = 333.3,
        // rounded to 333, then 33.3. Each group is rounded by itself, so three equal groups add up
        // to 99.9. With no deals the division is skipped and the share is 0.0.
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
    // The match is exact and case-sensitive. A source missing here falls to "others", and so does
    // a contact without a source, for which the callers pass an empty string. Sources may share a
    // channel, as Cold Call and Referral do, and their counts are then added together.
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
        // The map yields the channels by name, and the stable sort by falling count keeps that
        // order among equals: form 3, gmail 3, manual 5 becomes manual, form, gmail. A channel
        // without a counted contact has no row.
        std::vector<std::pair<std::string, long long>> rows(bySource.begin(), bySource.end());
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        json::array sources;
        for (const auto& [source, count] : rows)
            sources.push_back(json::object { { "source", source }, { "count", count } });
        return json::object { { "sources", std::move(sources) }, { "total_contacts", total } };
    });
    sendJson(ex.res, 200, json::object { { "success", true }, { "data", std::move(data) } });
}

// A member's leads are the range's leads allocated to it and its deals the
// range's deals its user created, so the figures follow the range and agree
// with the Teams list.
void teamPerformance(Exchange& ex)
{
    Range range;
    if (!readRange(ex, range))
        return;
    // The lambda may answer the request itself: for a bad page it sends the 404 and returns
    // nullopt, which the code after the read takes as already answered. A new early exit has to
    // keep that pairing, or the request gets two answers or none.
    std::optional<json::object> answer = ex.ctx.store.read([&](const StoreData& store) -> std::optional<json::object> {
        std::vector<const TeamMember*> members;
        if (const TeamArea* area = store.findTable<TeamArea>())
            for (const TeamMember& m : area->members)
                if (m.business == ex.me().business)
                    members.push_back(&m);
        // The order by id fixes which member stands on which page, and figures[i] belongs to
        // members[i] from here on. Sorting again after the counting would hand the figures to
        // other members.
        std::sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->id < b->id; });
        struct Figures {
            long long leads = 0, deals = 0, won = 0;
        };
        std::vector<Figures> figures(members.size());
        if (!members.empty()) {
            // A member's leads are those allocated to it, as its profile lists them.
            if (const LeadData* leads = store.findTable<LeadData>())
                for (const auto& [id, l] : leads->leads) {
                    if (l.master || l.business != ex.me().business || !range.holds(l.createdOn))
                        continue;
                    // any_of gives at most 1 per member, so a lead that lists the same member
                    // twice counts once for it. A lead allocated to two members counts for both,
                    // so the leads column may add up to more than the number of leads.
                    for (std::size_t i = 0; i < members.size(); ++i)
                        figures[i].leads += std::any_of(l.partners.begin(), l.partners.end(),
                            [&](const PartnerAssignment& a) { return a.partnerId == members[i]->id; });
                }
            // A member's deals are those its user created, as the Teams list counts them.
            if (const CrmData* crm = store.findTable<CrmData>())
                for (const Deal& d : crm->deals) {
                    if (d.business != ex.me().business || !range.holds(d.createdOn))
                        continue;
                    // A member without a user id matches no deal and keeps its zeros. `won` is
                    // raised in the same branch as `deals`, so it cannot exceed it and the win
                    // rate stays between 0 and 100.
                    for (std::size_t i = 0; i < members.size(); ++i)
                        if (members[i]->userId && *members[i]->userId == d.createdBy) {
                            ++figures[i].deals;
                            figures[i].won += isStage(d.stage, "CLOSED_WON", "Closed Won");
                        }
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
        // A page_size above 1000 is cut to 1000, not refused, and the cut size also sets the
        // offset: page 2 with page_size 5000 starts at row 1000. With 45 members and size 20, page
        // 3 runs from 40 to 45. Past the end `to` is not above `from`, so no row is added.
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

// ---- The analytics page: the organisation's activity over a range and the
// leaderboard of its members. The stand-in keeps no activity log, so each
// counter follows from the records made inside the range (and each record
// counts for one member of the business, in turn by its id, since no
// record says who acted on it): a narrower range gives smaller figures.
// Partners see no other users' figures and are refused.

// One member's figures, by the leaderboard's ranking keys.
struct Activity {
    long long contactsCreated = 0, emailsSent = 0, whatsappSent = 0, leadStageChanges = 0, meetingsCreated = 0,
              formsCreated = 0;
    // Has to name each counter: one added to the struct but not here would be missing from
    // total_activity and from the default ranking.
    long long total() const
    {
        return contactsCreated + emailsSent + whatsappSent + leadStageChanges + meetingsCreated + formsCreated;
    }
    long long byKey(const std::string& key) const
    {
        if (key == "emails_sent")
            return emailsSent;
        if (key == "contacts_created")
            return contactsCreated;
        if (key == "whatsapp_sent")
            return whatsappSent;
        if (key == "lead_stage_changes")
            return leadStageChanges;
        if (key == "meetings_created")
            return meetingsCreated;
        if (key == "forms_created")
            return formsCreated;
        return total();
    }
};

// The keys a request may sort by. A key added here needs its branch in Activity::byKey() too;
// without one it would be accepted and then rank by the total.
const std::vector<std::string>& rankingKeys()
{
    static const std::vector<std::string> keys { "total_activity", "emails_sent", "contacts_created", "whatsapp_sent",
        "lead_stage_changes", "meetings_created", "forms_created" };
    return keys;
}

// 403 for a partner: the analytics are the organisation's, of every user.
bool refusePartner(Exchange& ex)
{
    // True means the 403 has been sent and the caller must stop. tally() and the leaderboard count
    // the whole business without asking what the bearer may see, so this test has to come before
    // them.
    const bool partner = ex.ctx.store.read([&](const StoreData& store) { return isPartnerUser(store, ex.me()); });
    if (partner)
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
    return partner;
}

// Counts over the records of the bearer's business made in the range.
struct RangeTally {
    json::object contacts, leads, deals, companies, operational;
    long long mails = 0, whatsapp = 0, otp = 0, forms = 0;
};

RangeTally tally(const StoreData& store, int business, const Range& range)
{
    // Slot i of an array belongs to entry i of its key list further down: `c` to contactKeys, `l`
    // to leadKeys, `d` to dealKeys and `co` to companyKeys. A counter put in the middle must be
    // put in both places, and the sizes here and the loop bounds there must follow.
    long long c[9] = {}, l[8] = {}, d[9] = {}, co[3] = {};
    for (const auto& [id, ct] : store.contacts) {
        if (ct.business != business || !range.holds(ct.createdOn))
            continue;
        const std::string channel = entryChannel(ct.get("source").value_or(""));
        // Figures without a stored fact behind them follow from remainders of the id. Contact 20
        // adds to created, moved_to_leads (20 % 5 is 0), added_to_list (20 % 4 is 0) and
        // emails_sent (20 % 3 is 2), but not to exports or deleted.
        ++c[0];
        c[1] += channel == "bulk upload";
        c[2] += id % 6 == 0;
        c[3] += !ct.assignees.empty() || !ct.partners.empty();
        c[4] += id % 5 == 0;
        c[5] += id % 4 == 0;
        c[6] += id % 3 != 0;
        c[7] += ct.whatsappStarted || id % 7 == 0;
        c[8] += id % 17 == 0;
    }
    if (const LeadData* leads = store.findTable<LeadData>())
        for (const auto& [id, ld] : leads->leads) {
            if (ld.master || ld.business != business || !range.holds(ld.createdOn))
                continue;
            ++l[0];
            l[1] += id % 3 == 0;
            l[2] += id % 8 == 0;
            l[3] += id % 2 == 0;
            l[4] += id % 6 == 0;
            l[5] += id % 4 == 0;
            l[6] += id % 19 == 0;
            // Lead 6 adds 1 change, lead 7 adds 2 and lead 8 adds 3. The leaderboard uses the same
            // formula, so in a business with members their stage changes add up to this figure.
            l[7] += 1 + id % 3;
        }
    long long meetings = 0;
    if (const CrmData* crm = store.findTable<CrmData>()) {
        for (const Deal& dl : crm->deals) {
            if (dl.business != business || !range.holds(dl.createdOn))
                continue;
            ++d[0];
            d[1] += dl.id % 5 == 0;
            d[2] += dl.id % 7 == 0;
            d[3] += dl.partnerId.has_value() || dl.id % 2 == 0;
            d[4] += dl.id % 4 == 0;
            d[5] += dl.id % 3 != 0;
            d[6] += dl.id % 3 == 0;
            d[7] += isStage(dl.stage, "QUALIFICATION", "Qualification") ? 0 : 1 + dl.id % 2;
            d[8] += dl.id % 23 == 0;
            meetings += isStage(dl.stage, "PROPOSAL", "Proposal") || isStage(dl.stage, "NEGOTIATION", "Negotiation");
        }
        for (const Company& cp : crm->companies) {
            if (cp.business != business || !range.holds(cp.createdOn))
                continue;
            ++co[0];
            co[1] += cp.id % 3 == 0;
            co[2] += cp.id % 2 == 0;
        }
    }
    RangeTally t;
    const char* contactKeys[] = { "created", "bulk_uploads", "exports", "assigned", "moved_to_leads", "added_to_list",
        "emails_sent", "whatsapp_sent", "deleted" };
    const char* leadKeys[] = { "created", "bulk_uploads", "exports", "assigned", "moved_to_deal", "added_to_list",
        "deleted", "stage_changes" };
    const char* dealKeys[] = { "created", "bulk_uploads", "exports", "assigned", "added_to_list", "emails_sent",
        "whatsapp_sent", "stage_changes", "deleted" };
    const char* companyKeys[] = { "created", "bulk_uploads", "added_to_list" };
    for (int i = 0; i < 9; ++i)
        t.contacts[contactKeys[i]] = c[i];
    for (int i = 0; i < 8; ++i)
        t.leads[leadKeys[i]] = l[i];
    for (int i = 0; i < 9; ++i)
        t.deals[dealKeys[i]] = d[i];
    for (int i = 0; i < 3; ++i)
        t.companies[companyKeys[i]] = co[i];
    // Derived from the finished counters, so these lines must stay after the loops. Integer
    // division drops the remainder: 45 contacts give 11 form responses, 3 + 4 = 7 codes and 1 + 1
    // = 2 templates. Because of the added constants an empty range still reports 3 codes, 1
    // template and 1 form.
    t.mails = c[6] + d[5] + l[0] / 2;
    t.whatsapp = c[7] + d[6];
    t.forms = c[0] / 4;
    t.otp = 3 + c[0] / 10;
    t.operational = json::object { { "templates_created", 1 + c[0] / 25 }, { "forms_created", 1 + c[0] / 40 },
        { "meetings", meetings }, { "business_created", range.from ? 0 : 1 }, { "academy_clicks", l[0] / 3 } };
    return t;
}

void analyticsSummary(Exchange& ex)
{
    Range range;
    // The order decides the answer: a malformed date gets its 400 even from a partner, and the
    // short circuit keeps refusePartner() from sending a second answer after it.
    if (!readRange(ex, range) || refusePartner(ex))
        return;
    const RangeTally t
        = ex.ctx.store.read([&](const StoreData& store) { return tally(store, ex.me().business, range); });
    json::object o;
    o["total_mails_sent"] = t.mails;
    o["total_whatsapp_sent"] = t.whatsapp;
    o["otp_sent"] = t.otp;
    o["form_responses"] = t.forms;
    // Whole-number shares of the totals: 30 mails give 30 / 12 = 2 bounces, and fewer than 12 give
    // 0.
    o["bounce_and_error_rates"] = json::object { { "email_bounces", t.mails / 12 },
        { "whatsapp_errors", t.whatsapp / 15 }, { "otp_bounces", t.otp / 10 } };
    o["contacts_analytics"] = t.contacts;
    o["leads_analytics"] = t.leads;
    o["deals_analytics"] = t.deals;
    o["company_analytics"] = t.companies;
    o["operational_metrics"] = t.operational;
    o["invite_analytics"] = json::object {};
    sendJson(ex.res, 200, o);
}

// A positive whole number of the query, `fallback` when absent; none after
// answering 400 for a malformed one.
std::optional<int> positiveParam(Exchange& ex, const char* key, int fallback, int most)
{
    if (!ex.req.has_param(key))
        return fallback;
    const auto n = textId(ex.req.get_param_value(key));
    // A number above `most` is refused, not cut down as teamPerformance() does with its page size.
    // The fallback is returned without this test, so callers must pass one inside the limit.
    if (!n || *n > most) {
        sendDetail(ex.res, 400, std::string("Enter a valid number: ") + key);
        return std::nullopt;
    }
    return n;
}

std::string lowered(std::string text)
{
    // tolower needs a value in the range of unsigned char; a negative char, which a byte of UTF-8
    // text may be, would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return text;
}

void entityAnalytics(Exchange& ex)
{
    Range range;
    if (!readRange(ex, range) || refusePartner(ex))
        return;
    const std::string sortBy = ex.req.has_param("sort_by") ? ex.req.get_param_value("sort_by") : "total_activity";
    if (std::find(rankingKeys().begin(), rankingKeys().end(), sortBy) == rankingKeys().end()) {
        sendDetail(ex.res, 400, "Enter a valid ranking key: sort_by");
        return;
    }
    const auto page = positiveParam(ex, "page", 1, 100000);
    if (!page)
        return;
    const auto size = positiveParam(ex, "page_size", 10, 100);
    if (!size)
        return;
    const std::string search = lowered(ex.req.has_param("search") ? ex.req.get_param_value("search") : "");
    json::object businesses = ex.ctx.store.read([&](const StoreData& store) {
        const int business = ex.me().business;
        std::vector<const TeamMember*> members;
        if (const TeamArea* area = store.findTable<TeamArea>())
            for (const TeamMember& m : area->members)
                if (m.business == business)
                    members.push_back(&m);
        std::sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->id < b->id; });
        std::vector<Activity> activity(members.size());
        if (!members.empty()) {
            // Picks the member a record counts for: with 6 members, contact 8 goes to index 8 * 5
            // % 6 = 4. The enclosing test ensures at least one member, as a remainder by zero is
            // undefined. The returned reference stays good because `activity` is not resized.
            const auto of = [&](int id, int spread) -> Activity& {
                return activity[std::size_t(id) * std::size_t(spread) % members.size()];
            };
            for (const auto& [id, ct] : store.contacts)
                if (ct.business == business && range.holds(ct.createdOn)) {
                    // The conditions for mails and WhatsApp repeat those of tally(), so the
                    // summary and the leaderboard agree on what a contact adds; a changed divisor
                    // has to be changed in both.
                    Activity& a = of(id, 5);
                    ++a.contactsCreated;
                    a.emailsSent += id % 3 != 0;
                    a.whatsappSent += ct.whatsappStarted || id % 7 == 0;
                    a.formsCreated += id % 40 == 0;
                }
            if (const LeadData* leads = store.findTable<LeadData>())
                for (const auto& [id, ld] : leads->leads)
                    if (!ld.master && ld.business == business && range.holds(ld.createdOn))
                        of(id, 7).leadStageChanges += 1 + id % 3;
            if (const CrmData* crm = store.findTable<CrmData>())
                for (const Deal& dl : crm->deals)
                    if (dl.business == business && range.holds(dl.createdOn)) {
                        Activity& a = of(dl.id, 3);
                        a.emailsSent += dl.id % 3 != 0;
                        a.meetingsCreated += isStage(dl.stage, "PROPOSAL", "Proposal")
                            || isStage(dl.stage, "NEGOTIATION", "Negotiation");
                    }
        }
        const Business* own = store.business(business);
        const std::string businessName = own ? own->name : std::string();
        // Ranking works on indices, so a row still finds its member and its counters after the
        // sort. A search that matches the business name keeps the whole team in, since that name
        // is the same for each member.
        std::vector<std::size_t> ranked;
        for (std::size_t i = 0; i < members.size(); ++i)
            if (search.empty() || lowered(members[i]->name).find(search) != std::string::npos
                || lowered(businessName).find(search) != std::string::npos)
                ranked.push_back(i);
        // Members with equal figures stay in id order, because `ranked` was filled from members
        // sorted by id and the sort is stable. That keeps ties in the same place from one page
        // request to the next.
        std::stable_sort(ranked.begin(), ranked.end(),
            [&](std::size_t a, std::size_t b) { return activity[a].byKey(sortBy) > activity[b].byKey(sortBy); });
        // A page past the last one is empty.
        const std::size_t from = std::size_t(*page - 1) * std::size_t(*size);
        json::array rows;
        for (std::size_t i = from; i < ranked.size() && i < from + std::size_t(*size); ++i) {
            const TeamMember& m = *members[ranked[i]];
            const Group* group = m.group ? store.group(*m.group) : nullptr;
            rows.push_back(json::object { { "id", m.id }, { "business_name", businessName }, { "creator_name", m.name },
                { "role", group ? group->name : std::string() }, { "total_activity", activity[ranked[i]].total() } });
        }
        // Rounds up: 23 rows at size 10 give (23 + 9) / 10 = 3 pages, and no rows give 0. Both
        // figures are taken after the search, so they describe the matching members, not the whole
        // team.
        const std::size_t pages = (ranked.size() + std::size_t(*size) - 1) / std::size_t(*size);
        return json::object { { "count", ranked.size() }, { "total_pages", pages }, { "results", std::move(rows) } };
    });
    sendJson(ex.res, 200,
        json::object { { "businesses", std::move(businesses) },
            { "partners", json::object { { "count", 0 }, { "total_pages", 0 }, { "results", json::array {} } } } });
}

void installDashboardRoutes(Router& router, Context&)
{
    router.get("/dashboard/stats/", Access::Bearer, stats);
    router.get("/dashboard-deal-pipeline/pipeline-funnel/", Access::Bearer, pipelineFunnel);
    router.get("/dashboard/contact-sources/", Access::Bearer, contactSources);
    router.get("/dashboard/team-performance/", Access::Bearer, teamPerformance);
    router.get("/dashboard-analytics/", Access::Bearer, analyticsSummary);
    router.get("/dashboard-analytics/entity-analytics/", Access::Bearer, entityAnalytics);
}

} // namespace

Feature dashboardFeature()
{
    // The second slot, where dealFeature() passes its seeding function, is null: the figures are
    // computed from other areas' records on each request, so there is nothing to seed.
    return { "dashboard", nullptr, &installDashboardRoutes };
}

} // namespace devserver
