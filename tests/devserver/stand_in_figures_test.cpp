// The stand-in's filters and figures: every query parameter the program
// sends narrows what a route answers, and a figure agrees with the rows
// the stand-in holds (a member's leads, a campaign's schedule).

#include "json_stand_in.h"

#include "core/timefmt.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace json = boost::json;

namespace {

using FiguresAnswer = stand_in_tests::JsonAnswer;

// Asked as `user` (the master admin unless said).
class FiguresStandIn {
public:
    FiguresAnswer send(
        const std::string& method, const std::string& path, const std::string& body = {}, int user = 1) const
    {
        return standIn.send(method, path, standIn.token(user), body);
    }

    stand_in_tests::JsonStandIn standIn;
};

FiguresStandIn& figuresStandIn()
{
    static FiguresStandIn* s = new FiguresStandIn();
    return *s;
}

// A count sent as a number or as its text.
std::int64_t wholeCount(const json::value* v)
{
    if (!v)
        return -1;
    if (v->is_int64())
        return v->as_int64();
    if (v->is_uint64())
        return std::int64_t(v->as_uint64());
    if (v->is_string())
        return std::stoll(std::string(v->as_string()));
    return -1;
}

std::set<std::int64_t> seededLeadIds(const std::string& query)
{
    const FiguresAnswer a = figuresStandIn().send("GET", "/records/?" + query);
    EXPECT_EQ(a.status, 200) << query << ": " << json::serialize(a.body);
    std::set<std::int64_t> ids;
    if (a.status == 200)
        for (const json::value& row : a.body.at("results").as_array())
            ids.insert(row.at("id").as_int64());
    return ids;
}

} // namespace

// Each filter of the lead list against the rows it must answer: the same
// rows as the query that names them another way, or none. An assignee is
// the user who signs in as the partner or member the lead is allocated to.
TEST(StandInFilters, theLeadListNarrowsByEveryParameterItIsSent)
{
    const std::size_t all = seededLeadIds("ordering=-createdAt").size();
    ASSERT_EQ(all, 1200u);
    struct Case {
        const char* query;
        const char* sameAs; // nullptr: no rows
    };
    const Case cases[] = {
        { "assigned_to_user=4", "partner_id__in=7" }, // Luis signs in as partner 7
        { "assigned_to_user=4%2C99999", "partner_id__in=7" },
        { "assigned_to_user=2", "partner_id__in=2" },
        { "assigned_to_user=99999", nullptr },
    };
    for (const Case& c : cases) {
        const std::set<std::int64_t> got = seededLeadIds(c.query);
        EXPECT_LT(got.size(), all) << c.query;
        if (c.sameAs)
            EXPECT_EQ(got, seededLeadIds(c.sameAs)) << c.query << " against " << c.sameAs;
        else
            EXPECT_TRUE(got.empty()) << c.query;
    }
    EXPECT_FALSE(seededLeadIds("assigned_to_user=4").empty());
    const FiguresAnswer refused = figuresStandIn().send("GET", "/records/?assigned_to_user=two");
    EXPECT_EQ(refused.status, 400) << json::serialize(refused.body);
}

// The other filters the program sends that a route once let pass: the
// dashboard's range on the recent tasks, the task list's oldest-first
// order, and the campaign form's every contact list.
TEST(StandInFilters, theTasksAndTheListsNarrowAndOrderAsTheyAreAsked)
{
    const auto createdOf = [](const json::value& row) {
        return devserver::parseIsoTime(std::string(row.at("created_on").as_string())).value_or(-1);
    };
    const FiguresAnswer all = figuresStandIn().send("GET", "/tasks/?page=1&page_size=1000");
    ASSERT_EQ(all.status, 200) << json::serialize(all.body);
    const json::array& every = all.body.at("results").as_array();
    ASSERT_GT(every.size(), 20u);
    // One day of the seed's tasks: the day of the middle one.
    const std::string day = std::string(every[every.size() / 2].at("created_on").as_string()).substr(0, 10);
    const auto from = devserver::parseIsoTime(day + "T00:00:00Z");
    ASSERT_TRUE(from);
    struct Case {
        const char* what;
        std::string query;
        std::function<void(const json::array&)> check;
    };
    const Case cases[] = {
        { "the dashboard's range", "startDate=" + day + "&endDate=" + day + "&type=custom",
            [&](const json::array& rows) {
                EXPECT_FALSE(rows.empty());
                EXPECT_LT(rows.size(), every.size());
                for (const json::value& r : rows) {
                    EXPECT_GE(createdOf(r), *from);
                    EXPECT_LT(createdOf(r), *from + 86'400'000'000LL);
                }
            } },
        { "oldest first", "ordering=created_on",
            [&](const json::array& rows) {
                ASSERT_EQ(rows.size(), every.size());
                for (std::size_t i = 1; i < rows.size(); ++i)
                    EXPECT_LE(createdOf(rows[i - 1]), createdOf(rows[i])) << i;
            } },
        { "newest first", "ordering=-created_on",
            [&](const json::array& rows) {
                ASSERT_EQ(rows.size(), every.size());
                for (std::size_t i = 1; i < rows.size(); ++i)
                    EXPECT_GE(createdOf(rows[i - 1]), createdOf(rows[i])) << i;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FiguresAnswer a = figuresStandIn().send("GET", "/tasks/?page=1&page_size=1000&" + c.query);
        ASSERT_EQ(a.status, 200) << json::serialize(a.body);
        c.check(a.body.at("results").as_array());
    }
    EXPECT_EQ(figuresStandIn().send("GET", "/tasks/?startDate=31/12/2026").status, 400);

    // The campaign form's every contact list, in one answer.
    const FiguresAnswer paged = figuresStandIn().send("GET", "/lists/?page=1&page_size=1000&ordering=-createdAt");
    ASSERT_EQ(paged.status, 200);
    const std::size_t lists = paged.body.at("results").as_array().size();
    ASSERT_GT(lists, 20u);
    const FiguresAnswer whole = figuresStandIn().send("GET", "/lists/?ordering=-createdAt&all=true");
    ASSERT_EQ(whole.status, 200) << json::serialize(whole.body);
    EXPECT_EQ(whole.body.at("results").as_array().size(), lists);
    EXPECT_EQ(wholeCount(whole.body.as_object().if_contains("count")), std::int64_t(lists));
}

// The dashboard's leads of a member are the leads the Teams list counts for
// it and its profile lists: on the seed and after leads are allocated.
TEST(StandInFigures, theDashboardTheTeamsListAndTheProfilesAgreeOnEveryMembersLeads)
{
    const auto check = [](const char* when) {
        const FiguresAnswer board = figuresStandIn().send("GET", "/dashboard/team-performance/?page=1&page_size=100");
        ASSERT_EQ(board.status, 200) << json::serialize(board.body);
        std::map<std::int64_t, std::int64_t> dashboard;
        for (const json::value& m : board.body.at("data").at("team_performance").as_array())
            dashboard[m.at("id").as_int64()] = m.at("leads").as_int64();
        const FiguresAnswer teams = figuresStandIn().send("GET",
            "/partners/"
            "?user_group_exclude=Partner&from_source=teams&page=1&page_size=100");
        ASSERT_EQ(teams.status, 200) << json::serialize(teams.body);
        const json::array& rows = teams.body.at("results").as_array();
        ASSERT_EQ(rows.size(), dashboard.size()) << when;
        for (const json::value& row : rows) {
            const std::int64_t id = wholeCount(row.as_object().if_contains("id"));
            const std::int64_t listed = wholeCount(row.as_object().if_contains("leads_count"));
            ASSERT_TRUE(dashboard.count(id)) << when << ": member " << id;
            EXPECT_EQ(dashboard[id], listed) << when << ": member " << id;
            EXPECT_EQ(std::int64_t(seededLeadIds("partner_id__in=" + std::to_string(id)).size()), listed)
                << when << ": member " << id;
        }
    };
    check("on the seed");
    const FiguresAnswer assigned = figuresStandIn().send(
        "PUT", "/records/bulk_assign_partners/", R"({"lead_ids": [11, 12, 13], "partners_id": [2]})");
    ASSERT_LT(assigned.status, 300) << json::serialize(assigned.body);
    check("after three leads went to member 2");
    EXPECT_EQ(seededLeadIds("assigned_to_user=2").size(), 3u);
}

// A campaign started earlier today sends from now on: none of its messages
// still to go is scheduled in the past.
TEST(StandInFigures, aCampaignStartedEarlierTodaySchedulesItsSendsFromNowOn)
{
    const std::int64_t now = devserver::nowMicros();
    const std::string start = devserver::isoTime(now - 16LL * 3600 * 1000000);
    const std::string end = devserver::isoTime(now + 30LL * 24 * 3600 * 1000000);
    const std::string body = R"({"start_datetime_gmt": ")" + start + R"(", "start_datetime": ")" + start
        + R"(", "end_datetime_gmt": ")" + end + R"(", "end_datetime": ")" + end + R"("})";
    const FiguresAnswer patched = figuresStandIn().send("PATCH", "/campaigns/1/", body);
    ASSERT_EQ(patched.status, 200) << json::serialize(patched.body);
    const FiguresAnswer page = figuresStandIn().send("GET", "/campaigns/1/recipients/?page=1&page_size=100");
    ASSERT_EQ(page.status, 200) << json::serialize(page.body);
    int toGo = 0;
    for (const json::value& row : page.body.at("results").as_array()) {
        const std::string status(row.at("message_status").as_string());
        if (status != "PENDING" && status != "SCHEDULED")
            continue;
        ++toGo;
        const auto at = devserver::parseIsoTime(std::string(row.at("scheduled_time").as_string()));
        ASSERT_TRUE(at);
        EXPECT_GE(*at, now - 1000000) << status << " at " << row.at("scheduled_time").as_string();
    }
    EXPECT_GT(toGo, 0);
}

namespace {

// A figure sent as a number, a real or its text; -1 for anything else.
double figureOf(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    if (!v)
        return 0;
    if (v->is_number())
        return v->to_number<double>();
    if (v->is_string())
        return std::stod(std::string(v->as_string()));
    return -1;
}

} // namespace

// Each workflow's analysis adds up: its runs by status, by hour and (over
// the days it lists) by day, its failing steps, its week, and the run count
// of the list are the same runs.
TEST(StandInFigures, everyWorkflowsFiguresAgreeWithOneAnother)
{
    const FiguresAnswer list = figuresStandIn().send("GET", "/workflows/?page=1&page_size=100");
    ASSERT_EQ(list.status, 200) << json::serialize(list.body);
    const json::array& rows = list.body.at("results").as_array();
    ASSERT_GE(rows.size(), 40u);
    int ran = 0;
    for (const json::value& row : rows) {
        const json::object& w = row.as_object();
        const std::string id = w.at("id").is_string() ? std::string(w.at("id").as_string())
                                                      : std::to_string(w.at("id").to_number<std::int64_t>());
        SCOPED_TRACE("workflow " + id);
        const FiguresAnswer a = figuresStandIn().send("GET", "/workflows/" + id + "/analytics/");
        ASSERT_EQ(a.status, 200) << json::serialize(a.body);
        const json::object& top = a.body.at("top_stats").as_object();
        const double total = figureOf(top, "total_runs");
        EXPECT_EQ(figureOf(w, "run_count"), total);
        if (total <= 0)
            continue;
        ++ran;
        EXPECT_EQ(figureOf(top, "completed_runs") + figureOf(top, "failed_runs") + figureOf(top, "skipped_runs")
                + figureOf(top, "running_runs"),
            total);
        double byHour = 0;
        for (const json::value& h : a.body.at("hourly_heatmap").as_array())
            if (h.is_object() && figureOf(h.as_object(), "hour") >= 0 && figureOf(h.as_object(), "hour") < 24)
                byHour += figureOf(h.as_object(), "count");
        EXPECT_EQ(byHour, total) << "the hour map";
        double byDay = 0, lastWeek = 0;
        const json::array& daily = a.body.at("daily_runs").as_array();
        std::vector<double> days;
        for (const json::value& d : daily)
            if (d.is_object()) {
                const json::object& o = d.as_object();
                days.push_back(
                    figureOf(o, "completed") + figureOf(o, "failed") + figureOf(o, "skipped") + figureOf(o, "running"));
                byDay += days.back();
            }
        EXPECT_LE(byDay, total) << "the days listed";
        for (std::size_t i = days.size() >= 7 ? days.size() - 7 : 0; i < days.size(); ++i)
            lastWeek += days[i];
        if (top.if_contains("runs_7d"))
            EXPECT_EQ(figureOf(top, "runs_7d"), lastWeek);
        double failing = 0;
        for (const json::value& n : a.body.at("top_failed_nodes").as_array())
            failing += figureOf(n.as_object(), "fail_count");
        if (!a.body.at("top_failed_nodes").as_array().empty())
            EXPECT_EQ(failing, figureOf(top, "failed_runs")) << "the failing steps";
        for (const json::value& t : a.body.at("trigger_stats").as_array()) {
            EXPECT_EQ(figureOf(t.as_object(), "total_fires"), total);
            EXPECT_EQ(figureOf(t.as_object(), "fires_7d"), lastWeek);
        }
    }
    EXPECT_GT(ran, 20);
}

namespace {

// Every row of a paged list, page after page, as `user`.
std::vector<json::object> everyRow(std::string path, int user = 1)
{
    std::vector<json::object> rows;
    path += path.find('?') == std::string::npos ? "?" : "&";
    for (int page = 1;; ++page) {
        const FiguresAnswer a
            = figuresStandIn().send("GET", path + "page_size=500&page=" + std::to_string(page), {}, user);
        EXPECT_EQ(a.status, 200) << path << ": " << json::serialize(a.body);
        if (a.status != 200)
            return rows;
        for (const json::value& row : a.body.at("results").as_array())
            rows.push_back(row.as_object());
        if (a.body.at("next").is_null())
            return rows;
    }
}

std::set<std::int64_t> assigneeUserIds(const std::string& query)
{
    const FiguresAnswer a = figuresStandIn().send("GET", "/partners/get-all-partners/?" + query);
    EXPECT_EQ(a.status, 200) << query << ": " << json::serialize(a.body);
    std::set<std::int64_t> ids;
    if (a.status == 200)
        for (const json::value& row : a.body.as_array())
            ids.insert(row.at("user").at("id").as_int64());
    return ids;
}

} // namespace

// The assignee pickers name the groups they offer: the task and import
// pickers the sales staff and sub-administrators, the contact filter every
// colleague but partners.
TEST(StandInFilters, theAssigneeListKeepsToTheGroupsItIsAskedFor)
{
    struct Case {
        const char* query;
        std::set<std::int64_t> users;
    };
    const Case cases[] = {
        { "user_group=Sales,Sub-Admin&all=true", { 2, 3 } }, // Daniel is in Sales, Marta a sub-administrator
        { "user_group=Sub-Admin&all=true&page=1&page_size=20", { 3 } },
        { "user_group=sales", { 2 } },
        { "user_group=Nobody", {} },
        { "user_group_exclude=Partner&all=true", { 1, 2, 3 } },
        { "user_group_exclude=Partner,Sales&all=true", { 1, 3 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(assigneeUserIds(c.query), c.users) << c.query;
}

// A partner asking for its own leads sees its own allocation on each row,
// and every partner a lead is allocated to when it includes the others.
TEST(StandInFilters, aPartnersLeadRowsNameTheOtherPartnersOnlyWhenIncluded)
{
    const int luis = 4; // signs in as partner 7
    const auto partnersOf = [](const json::object& row) {
        std::set<std::int64_t> ids;
        for (const json::value& p : row.at("partners").as_array())
            ids.insert(p.at("id").as_int64());
        return ids;
    };
    const std::vector<json::object> own = everyRow("/records/?ordering=-createdAt&all=false&partner_id=7", luis);
    const std::vector<json::object> all
        = everyRow("/records/?ordering=-createdAt&all=false&partner_id=7&include_partners=true", luis);
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(own.size(), all.size()) << "the same leads either way";
    std::size_t shared = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(partnersOf(own[i]), std::set<std::int64_t> { 7 }) << json::serialize(own[i]);
        EXPECT_EQ(own[i].at("partners_count").as_int64(), 1);
        EXPECT_EQ(own[i].at("partner_assignments").as_array().size(), 1u);
        EXPECT_TRUE(partnersOf(all[i]).count(7));
        shared += partnersOf(all[i]).size() > 1;
    }
    EXPECT_GT(shared, 0u) << "some of partner 7's leads went to other partners too";
    const FiguresAnswer refused
        = figuresStandIn().send("GET", "/records/?page=1&partner_id=7&include_partners=yes", {}, luis);
    EXPECT_EQ(refused.status, 400) << json::serialize(refused.body);
}

// The filtered company list asks for the business's own records: the rows
// of the list, never the master pool; a flag that is not one is refused.
TEST(StandInFilters, theCompanyListReadsIsMasterAsAFlag)
{
    const auto ids = [](const std::string& query) {
        std::vector<std::int64_t> out;
        for (const json::object& row : everyRow("/companies/?" + query))
            out.push_back(row.at("id").as_int64());
        return out;
    };
    const std::vector<std::int64_t> listed = ids("ordering=-createdAt&all=false");
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(ids("ordering=-createdAt&all=false&is_master=true"), listed);
    const FiguresAnswer refused = figuresStandIn().send("GET", "/companies/?page=1&all=false&is_master=yes");
    EXPECT_EQ(refused.status, 400) << json::serialize(refused.body);
}

// A member's deals on the dashboard are the deals its user created (a
// member without a sign-in has none), won as their stage says, and the
// Teams list counts the same deals.
TEST(StandInFigures, theDashboardCountsEachMembersDealsFromTheDealsItHolds)
{
    const FiguresAnswer board = figuresStandIn().send("GET", "/dashboard/team-performance/?page=1&page_size=100");
    ASSERT_EQ(board.status, 200) << json::serialize(board.body);
    std::map<std::int64_t, std::int64_t> created, won;
    for (const json::value& m : board.body.at("data").at("team_performance").as_array()) {
        created[m.at("id").as_int64()] = m.at("dealsCreated").as_int64();
        won[m.at("id").as_int64()] = m.at("dealsWon").as_int64();
    }
    ASSERT_GT(created.size(), 3u);
    std::int64_t counted = 0;
    for (const auto& [member, deals] : created) {
        // The staff members are their users' ids; the others sign in nowhere.
        std::int64_t mine = 0, mineWon = 0;
        if (member <= 3)
            for (const json::object& d : everyRow("/deals/?created_by=" + std::to_string(member))) {
                ++mine;
                mineWon
                    += d.at("deal_stage").as_string() == "CLOSED_WON" || d.at("deal_stage").as_string() == "Closed Won";
            }
        EXPECT_EQ(deals, mine) << "member " << member;
        EXPECT_EQ(won[member], mineWon) << "member " << member;
        counted += deals;
    }
    EXPECT_GT(counted, 0);
    const FiguresAnswer teams
        = figuresStandIn().send("GET", "/partners/?user_group_exclude=Partner&from_source=teams&page=1&page_size=100");
    ASSERT_EQ(teams.status, 200) << json::serialize(teams.body);
    for (const json::value& row : teams.body.at("results").as_array()) {
        const std::int64_t id = wholeCount(row.as_object().if_contains("id"));
        const json::value* listed = row.as_object().if_contains("deals_count");
        if (listed && listed->is_string() && listed->as_string() == "n/a")
            continue; // a row of the shape that gives no count
        EXPECT_EQ(wholeCount(listed), created[id]) << "member " << id;
    }
}
