// The Meta Ads analytics of the bearer's ad account
// (/meta-ads/analytics/?date_preset=...): the lifetime key figures, one entry
// per day, the campaigns, the placement platforms and the newest lead-form
// submissions, in the account's currency (`currency`, an ISO code).
//
// Only the presets the advertising platform knows are answered; any other is
// a 400. The figures are made up once per preset from fixed numbers, so every
// run sees the same page: 45 days over two months (a few without leads, so
// without a cost per lead), five campaigns (running, paused, one written in
// lower case, one without any lead) and four platforms whose figures add up
// to the key figures.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>

namespace json = boost::json;

namespace devserver {

namespace {

// Rounds to two decimals, halves away from zero. The first campaign's cost per lead, 48250.40 /
// 214 = 225.469..., comes out as 225.47.
double money(double value)
{
    return std::round(value * 100.0) / 100.0;
}

json::object analyticsPayload()
{
    struct Campaign {
        const char* id;
        const char* name;
        double spend;
        long impressions;
        long clicks;
        long leads;
        const char* status;
    };
    // The key figures, the platform split and the daily series are derived from these rows, so
    // editing one row moves the whole page. Impressions must stay above zero in each row because
    // the click rate divides by them.
    static const Campaign campaigns[] = {
        { "120210000000000101", "Spring Sale - Lead Form", 48250.40, 612400, 9180, 214, "ACTIVE" },
        { "120210000000000102", "Retargeting - Website Visitors", 21430.75, 288150, 5210, 96, "ACTIVE" },
        { "120210000000000103", "Webinar Sign-ups Q1", 15880.10, 201300, 2950, 71, "PAUSED" },
        { "120210000000000104", "Brand Awareness", 9120.00, 390050, 1420, 0, "active" },
        { "120210000000000105", "Lookalike 2% - India", 6310.55, 84200, 1105, 23, "ARCHIVED" },
    };
    // Running totals of the raw values. With the rows above they end at 100991.80 spend, 1576100
    // impressions, 19865 clicks and 404 leads.
    double spend = 0;
    long impressions = 0, clicks = 0, leads = 0;
    json::array campaignRows;
    int active = 0;
    for (const Campaign& c : campaigns) {
        json::object o;
        o["id"] = c.id;
        o["name"] = c.name;
        o["spend"] = c.spend;
        o["impressions"] = c.impressions;
        o["clicks"] = c.clicks;
        // A percentage, not a fraction: 9180 clicks on 612400 impressions give 1.5.
        o["ctr"] = money(100.0 * double(c.clicks) / double(c.impressions));
        o["leads"] = c.leads;
        // A campaign without leads has no cost per lead. It sends an explicit null, so the key is
        // present in every row and nothing is divided by zero.
        if (c.leads > 0)
            o["cpl"] = money(c.spend / double(c.leads));
        else
            o["cpl"] = nullptr;
        o["status"] = c.status;
        campaignRows.push_back(std::move(o));
        spend += c.spend;
        impressions += c.impressions;
        clicks += c.clicks;
        leads += c.leads;
        // Both spellings count as running, which makes three of the five rows. The row itself
        // still carries the status exactly as written in the table.
        if (std::string(c.status) == "ACTIVE" || std::string(c.status) == "active")
            ++active;
    }
    // Integer arithmetic that multiplies before dividing, so only the final fraction is lost:
    // 15761000 / 27 gives 583740. The frequency computed from it below is then 2.7.
    const long reach = impressions * 10 / 27;

    json::object kpis;
    kpis["spend"] = money(spend);
    kpis["impressions"] = impressions;
    kpis["clicks"] = clicks;
    kpis["ctr"] = money(100.0 * double(clicks) / double(impressions));
    kpis["reach"] = reach;
    kpis["frequency"] = money(double(impressions) / double(reach));
    kpis["leads"] = leads;
    // Divides without the zero check used per campaign, so at least one campaign must have leads.
    // Here 100991.80 / 404 gives 249.98.
    kpis["cpl"] = money(spend / double(leads));

    // Shares of the whole by platform: facebook, instagram, messenger, audience network.
    static const char* const platforms[] = { "facebook", "instagram", "messenger", "audience_network" };
    // Index i means the same platform in the name list and in the three share tables, so they must
    // be reordered together. Clicks are split by the impression shares as well.
    static const double impressionShare[] = { 0.52, 0.33, 0.05, 0.10 };
    static const double spendShare[] = { 0.48, 0.38, 0.06, 0.08 };
    static const double leadShare[] = { 0.55, 0.36, 0.07, 0.02 };
    json::array platformRows;
    // What is still to be handed out. Each platform subtracts its part, and the last one takes the
    // remainder instead of its own share, so the parts add up to the totals despite rounding.
    long impressionsLeft = impressions, clicksLeft = clicks, leadsLeft = leads;
    double spendLeft = spend;
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const long imp = last ? impressionsLeft : long(double(impressions) * impressionShare[i]);
        const long clk = last ? clicksLeft : long(double(clicks) * impressionShare[i]);
        // Cutting off fractions gives 222, 145 and 28 leads; the last platform gets the remaining
        // 9, where its share of 0.02 alone would give 8.
        const long lds = last ? leadsLeft : long(double(leads) * leadShare[i]);
        // Spend is rounded to cents rather than cut off. The first three take 48476.06, 38376.88
        // and 6059.51, which leaves 8079.35 for the last.
        const double spd = last ? money(spendLeft) : money(spend * spendShare[i]);
        impressionsLeft -= imp;
        clicksLeft -= clk;
        leadsLeft -= lds;
        spendLeft -= spd;
        json::object o;
        o["platform"] = platforms[i];
        o["impressions"] = imp;
        o["clicks"] = clk;
        o["spend"] = spd;
        o["leads"] = lds;
        platformRows.push_back(std::move(o));
    }

    // 45 days from 2026-01-20: a weekly swell, a quiet day every 9th.
    json::array days;
    long dayLeads = 0;
    for (int d = 0; d < 45; ++d) {
        // Turns the day index into a calendar date without a date library: 0 to 11 are January 20
        // to 31, 12 to 39 are February 1 to 28, and 40 to 44 are March 1 to 5. Another start date
        // or length needs new limits here.
        const int month = d < 12 ? 1 : (d < 40 ? 2 : 3);
        const int day = d < 12 ? 20 + d : (d < 40 ? d - 11 : d - 39);
        // Ten characters for the date plus the terminating zero.
        char date[11];
        std::snprintf(date, sizeof date, "2026-%02d-%02d", month, day);
        // Swings between 0.65 and 1.35 and repeats about every seven days. Spend, impressions and
        // clicks all scale with it, so they rise and fall together.
        const double wave = 1.0 + 0.35 * std::sin(double(d) * 0.9);
        const double daySpend = money(spend / 45.0 * wave);
        const long dayImpressions = long(double(impressions) / 45.0 * wave);
        const long dayClicks = long(double(clicks) / 45.0 * wave);
        // Days 4, 13, 22, 31 and 40 have no leads. The damped wave keeps the other days between 8
        // and 11, so the null cost per lead below appears on those five days only. Day 0 has wave
        // 1 and gets 10 leads.
        const long lds = d % 9 == 4 ? 0 : long(std::lround(double(leads) / 41.0 * (0.6 + 0.4 * wave)));
        dayLeads += lds;
        json::object o;
        o["date"] = date;
        o["spend"] = daySpend;
        o["impressions"] = dayImpressions;
        o["clicks"] = dayClicks;
        o["leads"] = lds;
        if (lds > 0)
            o["cpl"] = money(daySpend / double(lds));
        else
            o["cpl"] = nullptr;
        days.push_back(std::move(o));
    }
    (void)dayLeads;

    static const char* const names[] = { "Priya Raman", "Arjun Mehta", "Sara Lindqvist", "Tomás Ortega", "Mei Chen",
        "Rohit Verma", "Aisha Khan", "Daniel Okafor" };
    static const char* const forms[] = { "Spring Sale - Lead Form", "Webinar Registration", nullptr };
    json::array recent;
    // Newest first: the hour drops by one per entry, from 18:00 down to 11:59, on the last day of
    // the daily series.
    for (int i = 0; i < 8; ++i) {
        json::object o;
        o["name"] = names[i];
        // The third and sixth entries meet the null form. Their form_name key is left out
        // altogether, unlike the cost per lead, which is sent as null.
        if (const char* form = forms[i % 3])
            o["form_name"] = form;
        char at[32];
        std::snprintf(at, sizeof at, "2026-03-05T%02d:%02d:00+0000", 18 - i, (i * 17) % 60);
        o["created_time"] = at;
        recent.push_back(std::move(o));
    }

    json::object o;
    o["success"] = true;
    o["currency"] = "INR";
    o["kpis"] = std::move(kpis);
    o["active_campaigns"] = active;
    o["total_campaigns"] = std::size(campaigns);
    o["daily_series"] = std::move(days);
    o["campaigns"] = std::move(campaignRows);
    o["platform_breakdown"] = std::move(platformRows);
    o["recent_leads"] = std::move(recent);
    return o;
}

void metaAdsAnalytics(Exchange& ex)
{
    static const std::set<std::string> presets { "today", "yesterday", "last_7d", "last_14d", "last_30d", "last_90d",
        "this_month", "last_month", "this_year", "maximum" };
    const std::string preset = ex.req.has_param("date_preset") ? ex.req.get_param_value("date_preset") : "";
    // The match is exact and case-sensitive. An accepted preset is not passed on, since
    // analyticsPayload() takes no argument: each one gets the same figures.
    if (!presets.count(preset)) {
        json::object o;
        o["success"] = false;
        o["message"] = "date_preset must be one of the advertising platform's presets";
        return sendJson(ex.res, 400, o);
    }
    sendJson(ex.res, 200, analyticsPayload());
}

void installMetaAdsRoutes(Router& router, Context&)
{
    router.get("/meta-ads/analytics/", Access::Bearer, metaAdsAnalytics);
}

// Fills the seed slot of the Feature below; these routes read nothing from the store.
void seedNothing(StoreData&, const SeedFiles&)
{
}

} // namespace

Feature metaAdsFeature()
{
    return { "meta-ads", &seedNothing, &installMetaAdsRoutes };
}

} // namespace devserver
