// Who may use every route behind the token, as five users of the seed see
// it: the master administrator, an administrator and a sub-administrator
// of business 1, its partner, and an administrator of business 2. The
// cases are made from the stand-in's own route list, so a route added
// without a rule in the access table, or one this table does not name,
// fails here. Each route is asked with an id no record has and an empty
// body: a refusal (403) must come before any look at the body or the
// record, and a role that may use the route is never refused.

#include "dev_server.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace json = boost::json;

// Named: the suite's files are compiled in one batch.
namespace route_access_test {

enum Who : unsigned { MasterAdmin = 1, Admin = 2, SubAdmin = 4, Partner = 8, OtherAdmin = 16 };
constexpr unsigned kEveryone = MasterAdmin | Admin | SubAdmin | Partner | OtherAdmin;
constexpr unsigned kStaff = kEveryone & ~Partner;
constexpr unsigned kAdmins = MasterAdmin | Admin | OtherAdmin;

struct User {
    Who who;
    int id;
    const char* name;
};

const User kUsers[] = {
    { MasterAdmin, 1, "master admin" },
    { Admin, 2, "admin" },
    { SubAdmin, 3, "sub-admin" },
    { Partner, 4, "partner" },
    { OtherAdmin, 5, "other business's admin" },
};

// Who may use a family of routes: the rule with the longest prefix of the
// route's pattern, one naming the method before one for every method.
struct Rule {
    std::string_view method; // empty: every method
    std::string_view prefix;
    unsigned who;
};

// A partner works the records assigned to it: contacts (no delete), deals,
// tasks and companies, leads (view and change), and reads the templates and
// lists; the rest of the record areas are the staff's.
const Rule kRules[] = {
    { "", "/contacts/", kEveryone },
    { "DELETE", "/contacts/", kStaff },
    { "", "/companies/", kEveryone },
    { "", "/records/", kEveryone },
    { "POST", "/records/", kStaff },
    { "DELETE", "/records/", kStaff },
    { "POST", "/records/custom_log/", kEveryone },
    { "POST", "/records/{id:int}/update_business_stage/", kEveryone },
    { "DELETE", "/records/unassign_partners_from_lead/", kEveryone },
    { "", "/deals/", kEveryone },
    { "", "/tasks/", kEveryone },
    { "", "/tags/", kEveryone },
    { "", "/templates/", kStaff },
    { "GET", "/templates/", kEveryone },
    { "", "/lists/", kEveryone },
    { "DELETE", "/lists/", kStaff },
    { "", "/whatsapp/", kEveryone },
    { "PUT", "/whatsapp/", kStaff },
    { "PATCH", "/whatsapp/", kStaff },
    { "DELETE", "/whatsapp/", kStaff },
    { "", "/campaigns/", kStaff },
    { "", "/academy_videos/", kStaff },
    { "GET", "/academy_videos/", kEveryone },
    { "", "/business/", kStaff },
    { "POST", "/business/", MasterAdmin },
    { "PUT", "/business/", MasterAdmin },
    { "DELETE", "/business/", MasterAdmin },
    { "GET", "/business/export/", MasterAdmin },
    { "PUT", "/deals/bulk_assign/", kStaff },
    { "", "/group/", kStaff },
    { "", "/permission/", kStaff },
    // The option lists every form reads; the administrators write them.
    { "PUT", "/contacts/call_remark/bulk-sync/", kAdmins },
    { "PUT", "/contacts/call_status/bulk-sync/", kAdmins },
    { "PUT", "/contacts/contact_import_mapping/bulk-sync/", kAdmins },
    { "", "/leads/call_remark/", kEveryone },
    { "", "/leads/lead_stage/", kEveryone },
    { "", "/leads/lead_import_mapping/", kEveryone },
    { "PUT", "/leads/call_remark/bulk-sync/", kAdmins },
    { "PUT", "/leads/lead_stage/bulk-sync/", kAdmins },
    { "PUT", "/leads/lead_import_mapping/bulk-sync/", kAdmins },
    { "PUT", "/deals/deal_stage/bulk-sync/", kAdmins },
    { "PUT", "/deals/referral_source/bulk-sync/", kAdmins },
    { "PUT", "/deals/type/bulk-sync/", kAdmins },
    { "PUT", "/deals/pipeline/bulk-sync/", kAdmins },
    { "PUT", "/deals/priority/bulk-sync/", kAdmins },
    { "PUT", "/tasks/task_type/bulk-sync/", kAdmins },
    { "PUT", "/tasks/priority/bulk-sync/", kAdmins },
    { "PUT", "/tasks/status/bulk-sync/", kAdmins },
    { "", "/currency/", kEveryone },
    // Meetings and event types: every user books them.
    { "", "/meetings/", kEveryone },
    { "", "/event-types/", kEveryone },
    // Team members are the staff's; partners are managed by the administrators.
    { "", "/partners/", kStaff },
    { "GET", "/partners/{id:int}/", kEveryone },
    { "GET", "/partners/get-all-partners/", kEveryone },
    { "", "/invitation/", kAdmins | Partner },
    { "", "/invoices/", MasterAdmin | Admin | OtherAdmin },
    { "", "/products/", MasterAdmin | Admin | OtherAdmin },
    // Lead finding works on leads; what it adds to the contacts needs their right.
    { "", "/find-leads/", kEveryone },
    { "POST", "/find-leads/", kStaff },
    { "PUT", "/find-leads/", kEveryone },
    { "PATCH", "/find-leads/", kEveryone },
    { "DELETE", "/find-leads/", kStaff },
    { "", "/leads/add-to-contacts/", kEveryone },
    { "", "/google-sheet-configs/", kEveryone },
    // The areas the client shows by role.
    { "", "/workflows/", MasterAdmin },
    { "", "/workflow-chats/", MasterAdmin },
    { "", "/workflow/", MasterAdmin },
    { "", "/dashboard/", kStaff },
    { "", "/dashboard-analytics/", kStaff },
    { "", "/dashboard-deal-pipeline/", kStaff },
    { "", "/mastercontacts/", MasterAdmin },
    { "", "/mastercompanies/", MasterAdmin },
    { "", "/unsubscribe-list/", MasterAdmin },
    // The e-mail agent is the staff's.
    { "", "/hiring-outreach-results/", kStaff },
    { "", "/hiring-outreach-settings/", kStaff },
    { "", "/outreach/", kStaff },
    { "", "/email-ai-templates/", kStaff },
    // Brain and LinkedIn: every user's own ICPs, agents, documents and leads.
    { "", "/leads/user-icps/", kEveryone },
    { "", "/ai-sdr/", kEveryone },
    { "", "/api/sdr/", kEveryone },
    { "", "/api/rag/", kEveryone },
    { "", "/api/linkedin/", kEveryone },
    { "", "/api/mobile/linkedin/", kEveryone },
    { "", "/api/profile/", kEveryone },
    // Every user's own settings, notices, integrations and first-run chat.
    { "", "/user/", kEveryone },
    { "", "/user_preference/", kEveryone },
    { "", "/working-hours/", kEveryone },
    { "", "/reset_old_password/", kEveryone },
    { "", "/notification/", kEveryone },
    { "", "/onboarding/", kEveryone },
    { "", "/gmail/", kEveryone },
    { "", "/google/", kEveryone },
    { "", "/meta-ads/", kEveryone },
};

const Rule* ruleOf(std::string_view method, std::string_view pattern)
{
    const Rule* found = nullptr;
    for (const Rule& r : kRules) {
        if (!pattern.starts_with(r.prefix) || (!r.method.empty() && r.method != method))
            continue;
        if (!found || r.prefix.size() > found->prefix.size()
            || (r.prefix.size() == found->prefix.size() && !r.method.empty()))
            found = &r;
    }
    return found;
}

// The pattern as a path: every placeholder a value no record has.
std::string pathOf(const std::string& pattern)
{
    std::string path;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            path += pattern[i];
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        const std::string name = pattern.substr(i + 1, close - i - 1);
        path += name.ends_with(":int") ? "987654" : "no-such-item";
        i = close;
    }
    return path;
}

struct Asked {
    std::string method;
    std::string pattern;
};

int send(int port, const std::string& token, const Asked& a, const std::string& body = "{}")
{
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(60, 0);
    const httplib::Headers headers { { "Authorization", "Bearer " + token } };
    const std::string path = pathOf(a.pattern);
    const httplib::Result r = a.method == "POST" ? c.Post(path, headers, body, "application/json")
        : a.method == "PUT"                      ? c.Put(path, headers, body, "application/json")
        : a.method == "PATCH"                    ? c.Patch(path, headers, body, "application/json")
        : a.method == "DELETE"                   ? c.Delete(path, headers)
                                                 : c.Get(path, headers);
    return r ? r->status : 0;
}

// Every route behind the token, the account's own removal last (it ends
// the bearer's session).
std::vector<Asked> bearerRoutes(const devserver::DevServer& server)
{
    std::vector<Asked> out;
    for (const devserver::DevServer::RouteRule& r : server.routeTable())
        if (r.bearer)
            out.push_back({ r.method, r.pattern });
    std::stable_partition(out.begin(), out.end(), [](const Asked& a) { return a.pattern != "/user/delete_account/"; });
    return out;
}

TEST(RouteAccessTest, everyRouteBehindTheTokenHasARuleInTheAccessTableAndHere)
{
    devserver::DevServer server;
    server.start();
    int bearer = 0;
    for (const devserver::DevServer::RouteRule& r : server.routeTable()) {
        if (!r.bearer)
            continue;
        ++bearer;
        EXPECT_TRUE(r.ruled) << r.method << ' ' << r.pattern << " is left to its handler";
        EXPECT_NE(ruleOf(r.method, r.pattern), nullptr) << r.method << ' ' << r.pattern << " has no rule in this test";
    }
    EXPECT_GT(bearer, 250);
}

// A write to a record no one has (another business's reads the same) is not
// found before its body is looked at: an empty body is not what answers it.
TEST(RouteAccessTest, aWriteToARecordNotFoundIsNotFoundBeforeItsBodyIsChecked)
{
    devserver::DevServer server;
    const int port = server.start();
    const std::string token = server.issueAccessToken(1, 3600);
    int asked = 0;
    for (const Asked& a : bearerRoutes(server)) {
        if (a.method == "GET" || a.method == "DELETE" || a.pattern.find("{id:int}") == std::string::npos)
            continue;
        ++asked;
        EXPECT_EQ(send(port, token, a), 404) << a.method << ' ' << a.pattern;
    }
    EXPECT_GT(asked, 40);
}

class RouteAccessByRole : public testing::TestWithParam<User> { };

TEST_P(RouteAccessByRole, isRefusedExactlyWhereTheRoleMayNotGo)
{
    const User user = GetParam();
    devserver::DevServer server;
    const int port = server.start();
    const std::string token = server.issueAccessToken(user.id, 3600);
    for (const Asked& a : bearerRoutes(server)) {
        const Rule* rule = ruleOf(a.method, a.pattern);
        if (!rule)
            continue; // the test above names it
        const bool may = (rule->who & user.who) != 0;
        const int status = send(port, token, a);
        ASSERT_NE(status, 0) << a.method << ' ' << a.pattern << ": no answer";
        if (may)
            EXPECT_NE(status, 403) << user.name << ": " << a.method << ' ' << a.pattern;
        else
            EXPECT_EQ(status, 403) << user.name << ": " << a.method << ' ' << a.pattern;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FiveUsers, RouteAccessByRole, testing::ValuesIn(kUsers), [](const testing::TestParamInfo<User>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

} // namespace route_access_test
