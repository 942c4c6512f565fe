// What the stand-in lets each kind of user do: the permissions of the
// bearer's role on every record area, the roles of the areas the catalogue
// has no model for, a partner kept to the records assigned to it, record ids
// looked up within the bearer's business, and short texts over 255
// characters, absurd numbers and counts refused on every area's writes.

#include "dev_server.h"
#include "json_stand_in.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace json = boost::json;

// Named: the suite's files are compiled in one batch.
namespace access_rules_test {

struct Answer {
    int status = 0;
    std::string body;
};

enum class Who {
    SalesManager, // role 11: views, adds and changes some kinds, deletes none
    SupportAgent, // role 12: sees contacts and tasks only
    Partner, // Luis, user 4, partner 7
    Admin, // Daniel, user 2
    MasterAdmin, // Priya, user 1
    SubAdmin, // Marta, user 3
    OtherAdmin, // Hannah, user 5, of business 2
};

const char* nameOf(Who who)
{
    switch (who) {
    case Who::SalesManager:
        return "sales manager";
    case Who::SupportAgent:
        return "support agent";
    case Who::Partner:
        return "partner";
    case Who::Admin:
        return "admin";
    case Who::MasterAdmin:
        return "master admin";
    case Who::SubAdmin:
        return "sub-admin";
    case Who::OtherAdmin:
        return "other business's admin";
    }
    return "";
}

// One stand-in, two members who sign in with the custom roles, and the ids
// the cases name ("<deal>" in a path): records of business 1, some assigned
// to the partner ("his…") and some not ("other…").
class AccessStandIn {
public:
    AccessStandIn()
    {
        port = server.start();
        users[Who::SalesManager] = createMember("sales.rep@harborpine.example", 11);
        users[Who::SupportAgent] = createMember("support.rep@harborpine.example", 12);
        users[Who::Partner] = 4;
        users[Who::Admin] = 2;
        users[Who::MasterAdmin] = 1;
        users[Who::SubAdmin] = 3;
        users[Who::OtherAdmin] = 5;

        ids["template"] = 2; // an e-mail template of business 1, in no campaign
        ids["meeting"] = 1; // organised by Priya
        ids["hisContact"] = 9; // every ninth contact of business 1 is Luis's
        ids["otherContact"] = 10;
        ids["chatContact"] = 7; // has a WhatsApp conversation, not Luis's
        ids["sheetImport"] = 1; // saved by Priya
        ids["clientAccount"] = 1001; // a client account business 1 keeps
        for (const auto& [key, listPath] : { std::pair { "Company", "/companies/?page_size=600" },
                 std::pair { "Deal", "/deals/?page_size=600" }, std::pair { "Task", "/tasks/?page_size=600" },
                 std::pair { "Lead", "/records/?page=1&page_size=2000" } }) {
            const std::vector<std::int64_t> all = rowIds(listPath, token(Who::Admin));
            const std::vector<std::int64_t> his = rowIds(listPath, token(Who::Partner));
            EXPECT_FALSE(his.empty()) << listPath;
            EXPECT_GT(all.size(), his.size()) << listPath;
            const std::set<std::int64_t> hisSet(his.begin(), his.end());
            std::string lowered(key);
            lowered[0] = char(lowered[0] - 'A' + 'a');
            ids[lowered] = all.empty() ? 0 : all.back();
            ids["his" + std::string(key)] = his.empty() ? 0 : his.front();
            for (std::int64_t id : all)
                if (!hisSet.count(id))
                    ids["other" + std::string(key)] = id;
        }
        // The record the admin deletes is one no other case uses.
        EXPECT_NE(ids["company"], ids["hisCompany"]);
        EXPECT_NE(ids["deal"], ids["hisDeal"]);
    }

    Answer send(const std::string& method, const std::string& path, const std::string& token,
        const std::string& body = {}) const
    {
        const stand_in_tests::TextAnswer r = stand_in_tests::sendTo(port, method, path, token, body);
        return { r.status, r.body };
    }

    std::string token(Who who) const { return server.issueAccessToken(users.at(who), 900); }

    // The text with each "<name>" replaced by its id.
    std::string resolve(std::string path) const
    {
        for (std::size_t open = path.find('<'); open != std::string::npos; open = path.find('<')) {
            const std::size_t close = path.find('>', open);
            const std::string name = path.substr(open + 1, close - open - 1);
            EXPECT_TRUE(ids.count(name)) << name;
            path.replace(open, close - open + 1, std::to_string(ids.count(name) ? ids.at(name) : 0));
        }
        return path;
    }

    devserver::DevServer server;
    int port = 0;
    std::map<Who, int> users;
    std::map<std::string, std::int64_t> ids;

private:
    int createMember(const std::string& email, int role)
    {
        const json::object body { { "contactPerson", "Role Tester" }, { "email", email },
            { "password", "role-tester-1" }, { "role", role } };
        const Answer a = send("POST", "/partners/", server.issueAccessToken(1, 900), json::serialize(body));
        EXPECT_EQ(a.status, 201) << a.body;
        return a.status == 201 ? int(json::parse(a.body).at("user_id").as_int64()) : 0;
    }

    std::vector<std::int64_t> rowIds(const std::string& path, const std::string& token) const
    {
        const Answer a = send("GET", path, token);
        EXPECT_EQ(a.status, 200) << path << ": " << a.body;
        std::vector<std::int64_t> out;
        if (a.status != 200)
            return out;
        const json::value page = json::parse(a.body);
        for (const json::value& row : page.at("results").as_array())
            out.push_back(row.at("id").as_int64());
        return out;
    }
};

struct AccessCase {
    Who who;
    const char* method;
    const char* path;
    const char* body;
    int status;
};

// In order: the admin's deletes come last, after every case that reads the
// same records.
const AccessCase kAccessCases[] = {
    // A role without any delete right deletes nothing, whatever it may see.
    { Who::SalesManager, "DELETE", "/companies/<company>/", "", 403 },
    { Who::SalesManager, "DELETE", "/deals/<deal>/", "", 403 },
    { Who::SalesManager, "DELETE", "/tasks/<task>/", "", 403 },
    { Who::SalesManager, "DELETE", "/templates/<template>/", "", 403 },
    { Who::SalesManager, "DELETE", "/records/<lead>/", "", 403 },
    { Who::SalesManager, "DELETE", "/contacts/<otherContact>/", "", 403 },
    { Who::SalesManager, "DELETE", "/contacts/bulk_delete/", R"({"id__in": [<otherContact>]})", 403 },
    { Who::SalesManager, "GET", "/companies/<company>/", "", 200 },
    { Who::SalesManager, "GET", "/deals/<deal>/", "", 200 },
    { Who::SalesManager, "PATCH", "/deals/<deal>/", R"({"deal_name": "Renamed by the manager"})", 200 },
    { Who::SalesManager, "POST", "/deals/", R"({"deal_name": "Not his to add"})", 403 },
    { Who::SalesManager, "POST", "/tasks/", R"({"title": "Call the buyer back"})", 201 },
    { Who::SalesManager, "PATCH", "/tasks/<task>/", R"({"title": "Not his to change"})", 403 },
    { Who::SalesManager, "PATCH", "/companies/<company>/", R"({"industry": "Retail"})", 403 },
    { Who::SalesManager, "GET", "/deals/deal_stage/", "", 200 }, // option lists ask nothing
    // A role without a view right lists nothing of that kind.
    { Who::SupportAgent, "GET", "/deals/", "", 403 },
    { Who::SupportAgent, "GET", "/deals/<deal>/", "", 403 },
    { Who::SupportAgent, "GET", "/companies/", "", 403 },
    { Who::SupportAgent, "GET", "/records/?page=1", "", 403 },
    { Who::SupportAgent, "GET", "/templates/", "", 403 },
    { Who::SupportAgent, "GET", "/lists/", "", 403 },
    { Who::SupportAgent, "GET", "/campaigns/", "", 403 },
    { Who::SupportAgent, "GET", "/whatsapp/messages/<chatContact>/", "", 403 },
    { Who::SupportAgent, "GET", "/tasks/", "", 200 },
    // Lead finding works on leads.
    { Who::SupportAgent, "GET", "/find-leads/runs/?page=1", "", 403 },
    { Who::SupportAgent, "POST", "/find-leads/find/", R"({"prompt": "Hotels", "source": "ai_search"})", 403 },
    { Who::SalesManager, "DELETE", "/find-leads/schedules/1/", "", 403 },
    { Who::SupportAgent, "PATCH", "/tasks/<task>/", R"({"title": "Changed by support"})", 200 },
    { Who::SupportAgent, "GET", "/contacts/?page=1", "", 200 },
    { Who::SupportAgent, "GET", "/tasks/status/", "", 200 },
    { Who::SupportAgent, "GET", "/user/self_detail/", "", 200 }, // the bearer's own, outside every area
    // A partner reads the business's templates but changes none, changes only
    // the meetings it organises, and sees only what is assigned to it.
    { Who::Partner, "GET", "/templates/", "", 200 },
    { Who::Partner, "DELETE", "/templates/<template>/", "", 403 },
    { Who::Partner, "PUT", "/templates/<template>/", R"({"template_name": "Mine now"})", 403 },
    { Who::Partner, "GET", "/meetings/", "", 200 },
    { Who::Partner, "PUT", "/meetings/<meeting>/", R"({"event_title": "Moved by the partner"})", 403 },
    { Who::Partner, "DELETE", "/meetings/bulk_delete/", R"({"id__in": [<meeting>]})", 403 },
    { Who::Partner, "GET", "/contacts/<hisContact>/", "", 200 },
    { Who::Partner, "GET", "/contacts/<otherContact>/", "", 404 },
    { Who::Partner, "GET", "/companies/<hisCompany>/", "", 200 },
    { Who::Partner, "GET", "/companies/<otherCompany>/", "", 404 },
    { Who::Partner, "PATCH", "/companies/<otherCompany>/", R"({"industry": "Retail"})", 404 },
    { Who::Partner, "DELETE", "/companies/<hisCompany>/", "", 403 }, // not one he created
    { Who::Partner, "GET", "/deals/<hisDeal>/", "", 200 },
    { Who::Partner, "GET", "/deals/<otherDeal>/", "", 404 },
    { Who::Partner, "PATCH", "/deals/<hisDeal>/", R"({"deal_name": "Renamed by the partner"})", 200 },
    { Who::Partner, "PATCH", "/deals/<otherDeal>/", R"({"deal_name": "Not his"})", 404 },
    { Who::Partner, "DELETE", "/deals/<otherDeal>/", "", 404 },
    { Who::Partner, "PATCH", "/tasks/<hisTask>/", R"({"title": "Changed by the partner"})", 200 },
    { Who::Partner, "PATCH", "/tasks/<otherTask>/", R"({"title": "Not his"})", 404 },
    { Who::Partner, "DELETE", "/tasks/<otherTask>/", "", 404 },
    { Who::Partner, "GET", "/records/<hisLead>/", "", 200 },
    { Who::Partner, "GET", "/records/<otherLead>/", "", 404 },
    { Who::Partner, "DELETE", "/records/<hisLead>/", "", 403 },
    { Who::Partner, "POST", "/records/", R"({"name": "Not his to add"})", 403 },
    { Who::Partner, "GET", "/whatsapp/messages/<chatContact>/", "", 404 },
    { Who::Partner, "GET", "/campaigns/", "", 403 },
    { Who::Partner, "GET", "/group/", "", 403 },
    // Administrators keep every right.
    { Who::Admin, "GET", "/deals/", "", 200 },
    { Who::Admin, "GET", "/whatsapp/messages/<chatContact>/", "", 200 },
    { Who::Admin, "PUT", "/meetings/<meeting>/", R"({"event_title": "Moved by the admin"})", 200 },
    { Who::Admin, "DELETE", "/companies/<company>/", "", 204 },
    { Who::Admin, "DELETE", "/deals/<deal>/", "", 204 },
    { Who::Admin, "DELETE", "/tasks/<task>/", "", 204 },
    { Who::Admin, "DELETE", "/templates/<template>/", "", 204 },
    { Who::Admin, "DELETE", "/records/<lead>/", "", 204 },
};

TEST(StandInAccess, eachRoleGetsWhatItsPermissionsAndScopeAllow)
{
    const AccessStandIn s;
    for (const AccessCase& c : kAccessCases) {
        const std::string path = s.resolve(c.path);
        SCOPED_TRACE(std::string(nameOf(c.who)) + " " + c.method + " " + path);
        const Answer a = s.send(c.method, path, s.token(c.who), s.resolve(c.body));
        EXPECT_EQ(a.status, c.status) << a.body;
        if (c.status == 403 && a.status == 403)
            EXPECT_TRUE(json::parse(a.body).as_object().at("detail").is_string()) << a.body;
    }
    // What was refused was left as it was.
    const Answer template2 = s.send("GET", s.resolve("/templates/<template>/"), s.token(Who::Admin));
    EXPECT_EQ(template2.status, 404) << "deleted by the admin, not before";
    const Answer meeting = s.send("GET", "/meetings/?page_size=100", s.token(Who::Admin));
    ASSERT_EQ(meeting.status, 200);
    const json::value meetings = json::parse(meeting.body);
    for (const json::value& row : meetings.at("results").as_array())
        if (row.at("id").as_int64() == s.ids.at("meeting"))
            EXPECT_EQ(row.at("event_title").as_string(), "Moved by the admin");
}

struct LengthCase {
    const char* method;
    const char* path;
    const char* field;
    const char* otherFields; // the rest of a body the route would take, as JSON members
};

// Each area's create and update, with one short text of 256 characters.
const LengthCase kTooLong[] = {
    { "POST", "/contacts/", "title", R"("name": "Ada")" },
    { "PATCH", "/contacts/<otherContact>/", "city", "" },
    { "POST", "/companies/", "company_name", "" },
    { "PATCH", "/companies/<company>/", "website", "" },
    { "POST", "/deals/", "deal_name", "" },
    { "PATCH", "/deals/<deal>/", "pipeline", "" },
    { "POST", "/tasks/", "title", "" },
    { "PUT", "/tasks/<task>/", "title", "" },
    { "POST", "/templates/", "template_name", R"("template_type": "EMAIL")" },
    { "PUT", "/templates/<template>/", "template_subject", R"("template_name": "Renamed")" },
    { "POST", "/lists/", "list_name", R"("source_model_name": "contact")" },
    { "POST", "/campaigns/", "campaign_name", "" },
    { "POST", "/meetings/", "event_title", R"("attendees": ["ada@quill.example"])" },
    { "PUT", "/meetings/<meeting>/", "location", "" },
    { "POST", "/event-types/", "name", "" },
    { "POST", "/partners/", "contactPerson", R"("email": "long.name@harborpine.example", "password": "pw-123456")" },
    { "PUT", "/partners/1/", "city", "" },
    { "POST", "/business/", "business_name",
        R"("contact_person": "Ada", "email": "ada.b@quill.example", "password": "pw-123456", "status": "Active")" },
    { "PUT", "/business/<clientAccount>/", "city", "" },
    { "POST", "/invoices/", "invoice_id", "" },
    { "POST", "/workflows/", "name", "" },
    { "PATCH", "/workflows/101/", "name", "" },
    { "POST", "/workflow-chats/", "title", "" },
    { "POST", "/leads/user-icps/", "name", "" },
    { "POST", "/find-leads/schedules/", "name", R"("prompt": "Hotels", "frequency": "Daily")" },
};

std::string bodyWith(const LengthCase& c, const std::string& value)
{
    std::string body = "{";
    if (*c.otherFields)
        body += std::string(c.otherFields) + ", ";
    return body + "\"" + c.field + "\": " + json::serialize(json::value(value)) + "}";
}

TEST(StandInAccess, aShortTextOver255CharactersIsRefusedOnEveryAreasWrites)
{
    const AccessStandIn s;
    const std::string admin = s.token(Who::MasterAdmin);
    for (const LengthCase& c : kTooLong) {
        const std::string path = s.resolve(c.path);
        SCOPED_TRACE(std::string(c.method) + " " + path + " " + c.field);
        const Answer a = s.send(c.method, path, admin, bodyWith(c, std::string(256, 'x')));
        ASSERT_EQ(a.status, 400) << a.body;
        const json::object errors = json::parse(a.body).as_object();
        ASSERT_TRUE(errors.contains(c.field)) << a.body;
        EXPECT_EQ(
            errors.at(c.field).as_array().at(0).as_string(), "Ensure this field has no more than 255 characters.");
    }

    // A ten-megabyte name is refused on every newer area's create as a body
    // over the bound of any JSON body, and nothing is stored.
    const std::string tenMegabytes(10 * 1024 * 1024, 'n');
    for (const char* list :
        { "/business/?all=true", "/invoices/?page_size=100", "/workflows/", "/workflow-chats/", "/leads/user-icps/" }) {
        SCOPED_TRACE(list);
        const std::string before = s.send("GET", list, admin).body;
        for (const LengthCase& c : kTooLong)
            if (std::string(c.method) == "POST" && std::string(list).rfind(c.path, 0) == 0)
                EXPECT_EQ(s.send("POST", c.path, admin, bodyWith(c, tenMegabytes)).status, 413);
        EXPECT_EQ(s.send("GET", list, admin).body, before);
    }

    // A ten-megabyte name is refused and the company keeps its own.
    const std::string company = s.resolve("/companies/<company>/");
    const std::string before = s.send("GET", company, admin).body;
    const json::object huge { { "company_name", std::string(10 * 1024 * 1024, 'n') } };
    EXPECT_EQ(s.send("PATCH", company, admin, json::serialize(huge)).status, 413);
    EXPECT_EQ(
        json::parse(s.send("GET", company, admin).body).at("company_name"), json::parse(before).at("company_name"));

    // Characters count, not bytes; the surrounding blanks are stripped first;
    // the long texts have room.
    const struct {
        const char* field;
        std::string value;
    } fitting[] = {
        { "company_name", std::string(255, 'y') },
        { "company_name",
            [] {
                std::string s;
                for (int i = 0; i < 255; ++i)
                    s += "\xC3\xA9"; // é
                return s;
            }() },
        { "company_name", "  " + std::string(255, 'z') + "\n" },
        { "seo_description", std::string(4000, 'd') },
    };
    for (const auto& f : fitting) {
        SCOPED_TRACE(std::string(f.field) + " of " + std::to_string(f.value.size()) + " bytes");
        const json::object body { { f.field, f.value } };
        const Answer a = s.send("PATCH", company, admin, json::serialize(body));
        EXPECT_EQ(a.status, 200) << a.body.substr(0, 200);
    }

    // The lead records' long texts fail in the database instead: its error page.
    const json::object longCity { { "city", std::string(256, 'c') } };
    const Answer lead = s.send("PUT", s.resolve("/records/<lead>/"), admin, json::serialize(longCity));
    EXPECT_EQ(lead.status, 500);
    EXPECT_NE(lead.body.find("Server Error (500)"), std::string::npos);
}

// The areas the catalogue has a model for ask its permission; the others
// keep to the roles the client shows them to. In order: what is deleted
// comes after every case that reads it.
const AccessCase kNewerAreaCases[] = {
    // Invoices and products: administrators only, never a sub-admin, a
    // partner or a custom role.
    { Who::SubAdmin, "GET", "/invoices/", "", 403 },
    { Who::SubAdmin, "DELETE", "/invoices/INV-0003/", "", 403 },
    { Who::Partner, "GET", "/invoices/stats/", "", 403 },
    { Who::SalesManager, "DELETE", "/invoices/INV-0003/", "", 403 },
    { Who::SalesManager, "GET", "/products/", "", 403 },
    { Who::SupportAgent, "POST", "/invoices/", R"({"invoice_id": "INV-9001"})", 403 },
    { Who::Admin, "GET", "/invoices/?page_size=3", "", 200 },
    { Who::MasterAdmin, "GET", "/products/", "", 200 },
    { Who::SalesManager, "GET", "/currency/", "", 200 }, // an option list
    // Business records: the catalogue's `businessrecord`.
    { Who::SalesManager, "GET", "/business/", "", 403 },
    { Who::SupportAgent, "GET", "/business/1/", "", 403 },
    { Who::Partner, "GET", "/business/export/?page=1&page_size=5", "", 403 },
    { Who::Admin, "GET", "/business/1/", "", 200 },
    // Invitations: master admins, admins and partners; no sub-admin.
    { Who::SubAdmin, "GET", "/invitation/", "", 403 },
    { Who::SubAdmin, "POST", "/invitation/", R"({"emails": ["ada@quill.example"]})", 403 },
    { Who::SubAdmin, "POST", "/invitation/bulk_delete/", R"({"ids": [1]})", 403 },
    { Who::Partner, "GET", "/invitation/", "", 200 },
    { Who::Admin, "POST", "/invitation/", R"({"emails": ["ada@quill.example"]})", 201 },
    // Sheet imports bring in contacts; a partner keeps to its own imports.
    { Who::SupportAgent, "POST", "/google-sheet-configs/<sheetImport>/sync/", "{}", 403 },
    { Who::SupportAgent, "DELETE", "/google-sheet-configs/<sheetImport>/", "", 403 },
    { Who::Partner, "POST", "/google-sheet-configs/<sheetImport>/sync/", "{}", 404 },
    { Who::Partner, "DELETE", "/google-sheet-configs/<sheetImport>/", "", 404 },
    { Who::SupportAgent, "GET", "/google-sheet-configs/", "", 200 },
    { Who::MasterAdmin, "POST", "/google-sheet-configs/<sheetImport>/sync/", "{}", 200 },
    // Workflows, their chats and logs: master admins only.
    { Who::Admin, "GET", "/workflows/", "", 403 },
    { Who::Admin, "GET", "/workflows/101/", "", 403 },
    { Who::SubAdmin, "POST", "/workflows/101/pause/", "", 403 },
    { Who::SubAdmin, "POST", "/workflows/101/activate/", "", 403 },
    { Who::Partner, "POST", "/workflows/", R"({"name": "Not his"})", 403 },
    { Who::SalesManager, "DELETE", "/workflows/101/", "", 403 },
    { Who::Admin, "GET", "/workflow-chats/", "", 403 },
    { Who::Admin, "POST", "/workflow-chats/", R"({"title": "Not hers"})", 403 },
    { Who::Admin, "GET", "/workflow/email-logs/", "", 403 },
    { Who::MasterAdmin, "GET", "/workflows/", "", 200 },
    { Who::MasterAdmin, "GET", "/workflow-chats/", "", 200 },
    // The dashboard: every role but a partner's.
    { Who::Partner, "GET", "/dashboard/team-performance/", "", 403 },
    { Who::Partner, "GET", "/dashboard/stats/", "", 403 },
    { Who::Partner, "GET", "/dashboard-analytics/", "", 403 },
    { Who::Partner, "GET", "/dashboard-deal-pipeline/pipeline-funnel/", "", 403 },
    { Who::SalesManager, "GET", "/dashboard/team-performance/", "", 403 },
    { Who::SubAdmin, "GET", "/dashboard/stats/", "", 200 },
    { Who::Admin, "GET", "/dashboard/team-performance/", "", 200 },
    // Brain and LinkedIn show to every role: the bearer's own records.
    { Who::Partner, "GET", "/leads/user-icps/", "", 200 },
    { Who::SupportAgent, "GET", "/ai-sdr/leads/", "", 200 },
    // Deletes last.
    { Who::Admin, "DELETE", "/invoices/INV-0003/", "", 204 },
    { Who::MasterAdmin, "DELETE", "/google-sheet-configs/<sheetImport>/", "", 204 },
};

TEST(StandInAccess, theNewerAreasRefuseByPermissionOrByTheRolesTheClientShowsThemTo)
{
    const AccessStandIn s;
    for (const AccessCase& c : kNewerAreaCases) {
        const std::string path = s.resolve(c.path);
        SCOPED_TRACE(std::string(nameOf(c.who)) + " " + c.method + " " + path);
        const Answer a = s.send(c.method, path, s.token(c.who), s.resolve(c.body));
        EXPECT_EQ(a.status, c.status) << a.body.substr(0, 300);
        if (c.status == 403 && a.status == 403)
            EXPECT_TRUE(json::parse(a.body).as_object().at("detail").is_string()) << a.body;
    }
    // What a refused role asked to delete is still there.
    const Answer invoices = s.send("GET", "/invoices/?search=INV-0004", s.token(Who::Admin));
    ASSERT_EQ(invoices.status, 200);
    EXPECT_EQ(json::parse(invoices.body).at("count").as_int64(), 1);
    // A partner lists only the sheet imports it saved: none of Priya's.
    const Answer imports = s.send("GET", "/google-sheet-configs/", s.token(Who::Partner));
    ASSERT_EQ(imports.status, 200);
    EXPECT_TRUE(json::parse(imports.body).at("results").as_array().empty()) << imports.body.substr(0, 300);
}

// Business records are a business's own: a master administrator manages
// those of their business, and another business's (its own record, or a
// client account it keeps) is not found, even to read.
TEST(StandInAccess, aBusinessRecordIsReadAndChangedOnlyWithinTheBusinessThatKeepsIt)
{
    const AccessStandIn s;
    const std::string renamed = R"({"business_name": "Renamed elsewhere"})";
    const AccessCase cases[] = {
        { Who::MasterAdmin, "GET", "/business/2/", "", 404 },
        { Who::MasterAdmin, "PUT", "/business/2/", renamed.c_str(), 404 },
        { Who::MasterAdmin, "DELETE", "/business/3/", "", 404 },
        { Who::MasterAdmin, "GET", "/business/<clientAccount>/", "", 200 },
        { Who::MasterAdmin, "GET", "/business/1/", "", 200 },
        { Who::OtherAdmin, "GET", "/business/<clientAccount>/", "", 404 },
        { Who::OtherAdmin, "GET", "/business/1/", "", 404 },
        { Who::OtherAdmin, "GET", "/business/2/", "", 200 },
        { Who::Admin, "GET", "/business/<clientAccount>/", "", 404 },
    };
    for (const AccessCase& c : cases) {
        const std::string path = s.resolve(c.path);
        SCOPED_TRACE(std::string(nameOf(c.who)) + " " + c.method + " " + path);
        EXPECT_EQ(s.send(c.method, path, s.token(c.who), c.body).status, c.status);
    }
    // Business 2's record keeps its name; the master admin's list holds no
    // other business's record.
    const Answer other = s.send("GET", "/business/2/", s.token(Who::OtherAdmin));
    ASSERT_EQ(other.status, 200);
    EXPECT_EQ(json::parse(other.body).at("business_name").as_string(), "Meridian Solar Installations");
    const Answer all = s.send("GET", "/business/?all=true", s.token(Who::MasterAdmin));
    ASSERT_EQ(all.status, 200);
    std::set<std::int64_t> seen;
    const json::value rows = json::parse(all.body);
    for (const json::value& row : rows.as_array())
        seen.insert(row.at("id").as_int64());
    EXPECT_TRUE(seen.count(1) && seen.count(1001)) << all.body.substr(0, 300);
    EXPECT_FALSE(seen.count(2) || seen.count(3));
    // A partner is not assigned to another business's record.
    const Answer assign = s.send("PUT", "/partners/bulk_assign_business/", s.token(Who::MasterAdmin),
        R"({"partner_ids": [7], "business_ids": [2]})");
    EXPECT_EQ(assign.status, 400) << assign.body;
}

// An invoice's client is looked up among the bearer's business's records:
// another business's contact, lead or deal is refused like one that does
// not exist, and none of its name or e-mail reaches the answer or the PDF.
TEST(StandInAccess, anInvoiceForAnotherBusinesssRecordIsRefusedAndCopiesNothingOfIt)
{
    const AccessStandIn s;
    const std::string admin = s.token(Who::Admin);
    const std::string otherAdmin = s.token(Who::OtherAdmin);
    // Records of business 2, as its own admin sees them.
    std::map<std::string, std::int64_t> foreign;
    for (const auto& [type, path] : { std::pair { "contact", "/contacts/?page_size=1" },
             std::pair { "lead", "/records/?page=1&page_size=1" }, std::pair { "deal", "/deals/?page_size=1" } }) {
        const Answer a = s.send("GET", path, otherAdmin);
        ASSERT_EQ(a.status, 200) << path;
        const json::value page = json::parse(a.body);
        const json::array& rows = page.at("results").as_array();
        ASSERT_FALSE(rows.empty()) << path;
        foreign[type] = rows.at(0).at("id").as_int64();
    }
    const Answer otherContact = s.send("GET", "/contacts/" + std::to_string(foreign["contact"]) + "/", otherAdmin);
    ASSERT_EQ(otherContact.status, 200);
    const std::string otherEmail(json::parse(otherContact.body).at("email").as_string());
    int n = 0;
    for (const auto& [type, id] : foreign) {
        SCOPED_TRACE(type);
        const std::string number = "INV-X" + std::to_string(++n);
        const json::object body { { "client_id", id }, { "client_type", type }, { "invoice_id", number },
            { "due_date", "2026-05-01" }, { "invoice_date", "2026-04-01" }, { "amount", 100 },
            { "invoice_products",
                json::array {
                    json::object { { "product", 1 }, { "quantity", 1 }, { "tax", 0 }, { "discount", 0 } } } } };
        const Answer a = s.send("POST", "/invoices/", admin, json::serialize(body));
        ASSERT_EQ(a.status, 400) << a.body.substr(0, 300);
        EXPECT_EQ(
            json::parse(a.body).at("client_id").as_array().at(0).as_string(), "Invalid pk - object does not exist.");
        EXPECT_EQ(a.body.find(otherEmail), std::string::npos);
        EXPECT_EQ(s.send("GET", "/invoices/" + number + "/download-pdf/", admin).status, 404);
    }
    // The business's own contact is billed with its name.
    const json::object own { { "client_id", s.ids.at("otherContact") }, { "client_type", "contact" },
        { "invoice_id", "INV-OWN" }, { "due_date", "2026-05-01" }, { "invoice_date", "2026-04-01" }, { "amount", 100 },
        { "invoice_products",
            json::array { json::object { { "product", 1 }, { "quantity", 1 }, { "tax", 0 }, { "discount", 0 } } } } };
    const Answer created = s.send("POST", "/invoices/", admin, json::serialize(own));
    ASSERT_EQ(created.status, 201) << created.body.substr(0, 300);
    EXPECT_FALSE(json::parse(created.body).at("client_details").at("name").as_string().empty());
}

// A body with a number or a count no real server holds is refused with the
// field's error, and nothing is stored.
TEST(StandInAccess, absurdNumbersCountsAndAddressesAreRefusedWithTheFieldsError)
{
    const AccessStandIn s;
    const std::string admin = s.token(Who::MasterAdmin);
    const auto invoice
        = [](const std::string& number, const char* amount, const char* quantity, const char* due, std::size_t lines) {
              std::string body = R"({"client_id": 10, "client_type": "contact", "invoice_id": ")" + number
                  + R"(", "invoice_date": "2026-04-01", "due_date": ")" + due + R"(", "amount": )" + amount
                  + R"(, "invoice_products": [)";
              for (std::size_t i = 0; i < lines; ++i)
                  body += std::string(i ? "," : "") + R"({"product": 1, "quantity": )" + quantity
                      + R"(, "tax": 0, "discount": 0})";
              return body + "]}";
          };
    std::string manyEmails = R"({"emails": [)";
    for (int i = 0; i < 20000; ++i)
        manyEmails += std::string(i ? "," : "") + "\"guest" + std::to_string(i) + "@quill.example\"";
    manyEmails += "]}";
    const std::string longLocal = std::string(65, 'a') + "@quill.example";
    const struct {
        const char* what;
        const char* method;
        std::string path;
        std::string body;
        const char* field;
    } cases[] = {
        { "an amount of 1e308", "POST", "/invoices/", invoice("INV-A1", "1e308", "1", "2026-05-01", 1), "amount" },
        { "a quantity of 2^62", "POST", "/invoices/", invoice("INV-A2", "100", "4611686018427387904", "2026-05-01", 1),
            "quantity" },
        { "a due date before the issue date", "POST", "/invoices/", invoice("INV-A3", "100", "1", "2026-03-01", 1),
            "due_date" },
        { "101 lines", "POST", "/invoices/", invoice("INV-A4", "100", "1", "2026-05-01", 101), "invoice_products" },
        { "20,000 invitations", "POST", "/invitation/", manyEmails, "emails" },
        { "a local part of 65 characters", "POST", "/invitation/", R"({"emails": [")" + longLocal + R"("]})",
            "emails" },
        { "a contact person's address with a local part of 65 characters", "PUT",
            s.resolve("/business/<clientAccount>/"), R"({"email": ")" + longLocal + R"("})", "email" },
        { "a deal amount below 0", "PATCH", s.resolve("/deals/<deal>/"), R"({"deal_amount": -500})", "deal_amount" },
        { "a deal amount past the column", "PATCH", s.resolve("/deals/<deal>/"),
            R"({"deal_amount": 18446744073709551615})", "deal_amount" },
        { "a new deal of a negative amount", "POST", "/deals/", R"({"deal_name": "Owed", "deal_amount": -1})",
            "deal_amount" },
    };
    const std::string dealBefore = s.send("GET", s.resolve("/deals/<deal>/"), admin).body;
    const std::string invoicesBefore = s.send("GET", "/invoices/?page_size=1", admin).body;
    const std::string invitesBefore = s.send("GET", "/invitation/?page_size=1", admin).body;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer a = s.send(c.method, c.path, admin, c.body);
        ASSERT_EQ(a.status, 400) << a.body.substr(0, 300);
        const json::object errors = json::parse(a.body).as_object();
        ASSERT_TRUE(errors.contains(c.field)) << a.body.substr(0, 300);
        EXPECT_FALSE(errors.at(c.field).as_array().at(0).as_string().empty());
    }
    EXPECT_EQ(json::parse(s.send("GET", "/invoices/?page_size=1", admin).body).at("count"),
        json::parse(invoicesBefore).at("count"));
    EXPECT_EQ(json::parse(s.send("GET", "/invitation/?page_size=1", admin).body).at("count"),
        json::parse(invitesBefore).at("count"));
    EXPECT_EQ(json::parse(s.send("GET", s.resolve("/deals/<deal>/"), admin).body).at("deal_amount"),
        json::parse(dealBefore).at("deal_amount"));

    // The bounds themselves are taken.
    const Answer fitting
        = s.send("POST", "/invoices/", admin, invoice("INV-A5", "9999999999.99", "2147483647", "2026-04-01", 100));
    EXPECT_EQ(fitting.status, 201) << fitting.body.substr(0, 300);
    const Answer local64
        = s.send("POST", "/invitation/", admin, R"({"emails": [")" + std::string(64, 'a') + R"(@quill.example"]})");
    EXPECT_EQ(local64.status, 201) << local64.body;
}

// A role is decided by what it is and what it holds, never by a word of its
// name, and no one gives a role above their own: an administrator or a
// sub-administrator cannot make a master administrator, and a custom role
// named "Master Interns" with one permission gets none of the master areas.
TEST(StandInAccess, aRoleIsItsIdentityAndPermissionsAndNoOneGivesOneAboveTheirOwn)
{
    const AccessStandIn s;
    const auto member = [&](Who who, const std::string& email, int role) {
        const json::object body { { "contactPerson", "Role Climber" }, { "email", email },
            { "password", "role-climber-1" }, { "role", role } };
        return s.send("POST", "/partners/", s.token(who), json::serialize(body));
    };
    constexpr int kMaster = 1, kAdmin = 2, kSub = 3, kSupportAgent = 12;
    const struct {
        Who who;
        int role;
        int status;
    } grants[] = {
        { Who::Admin, kMaster, 403 },
        { Who::SubAdmin, kMaster, 403 },
        { Who::SubAdmin, kAdmin, 403 },
        { Who::SalesManager, kSub, 403 }, // a custom role with the right to add members
        { Who::SalesManager, kSupportAgent, 403 }, // it may change tasks; he may not
        { Who::SubAdmin, kSub, 201 },
        { Who::Admin, kAdmin, 201 },
        { Who::MasterAdmin, kMaster, 201 },
    };
    int n = 0;
    for (const auto& g : grants) {
        SCOPED_TRACE(std::string(nameOf(g.who)) + " gives role " + std::to_string(g.role));
        const Answer a = member(g.who, "climber" + std::to_string(++n) + "@harborpine.example", g.role);
        EXPECT_EQ(a.status, g.status) << a.body.substr(0, 300);
    }
    // Nor is a master administrator's role taken away by one below it.
    EXPECT_EQ(s.send("PUT", "/partners/1/", s.token(Who::SubAdmin), R"({"role": 3})").status, 403);

    // A custom role whose name says "master", holding only view_contact.
    const Answer catalogue = s.send("GET", "/permission/?all=true", s.token(Who::MasterAdmin));
    ASSERT_EQ(catalogue.status, 200);
    std::map<std::string, std::int64_t> permission;
    const json::value permissions = json::parse(catalogue.body);
    for (const json::value& p : permissions.as_array())
        permission[std::string(p.at("codename").as_string())] = p.at("id").as_int64();
    ASSERT_TRUE(permission.count("view_contact") && permission.count("add_group"));
    const json::object role { { "name", "Master Interns" },
        { "permissions", json::array { permission["view_contact"] } } };
    const Answer made = s.send("POST", "/group/", s.token(Who::MasterAdmin), json::serialize(role));
    ASSERT_EQ(made.status, 201) << made.body;
    const int internRole = int(json::parse(made.body).at("id").as_int64());
    const Answer intern = member(Who::MasterAdmin, "intern@harborpine.example", internRole);
    ASSERT_EQ(intern.status, 201) << intern.body;
    const std::string internToken
        = s.server.issueAccessToken(int(json::parse(intern.body).at("user_id").as_int64()), 900);
    for (const char* path : { "/mastercontacts/", "/mastercompanies/", "/workflows/", "/unsubscribe-list/",
             "/invoices/", "/dashboard/stats/" }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(s.send("GET", path, internToken).status, 403);
    }
    EXPECT_EQ(s.send("GET", "/contacts/?page=1", internToken).status, 200);

    // A role is given no permission its maker does not hold.
    const json::object makerRole { { "name", "Role Maker" },
        { "permissions", json::array { permission["add_group"], permission["view_contact"] } } };
    const Answer maker = s.send("POST", "/group/", s.token(Who::MasterAdmin), json::serialize(makerRole));
    ASSERT_EQ(maker.status, 201) << maker.body;
    const Answer makerMember
        = member(Who::MasterAdmin, "maker@harborpine.example", int(json::parse(maker.body).at("id").as_int64()));
    ASSERT_EQ(makerMember.status, 201) << makerMember.body;
    const std::string makerToken
        = s.server.issueAccessToken(int(json::parse(makerMember.body).at("user_id").as_int64()), 900);
    const json::object wider { { "name", "Wider" }, { "permissions", json::array { permission["delete_contact"] } } };
    EXPECT_EQ(s.send("POST", "/group/", makerToken, json::serialize(wider)).status, 403);
    const json::object narrower { { "name", "Narrower" },
        { "permissions", json::array { permission["view_contact"] } } };
    EXPECT_EQ(s.send("POST", "/group/", makerToken, json::serialize(narrower)).status, 201);
}

} // namespace access_rules_test
