// What the stand-in lets each kind of user do: the permissions of the
// bearer's role on every record area, a partner kept to the records assigned
// to it, and short texts over 255 characters refused on every area's writes.

#include "dev_server.h"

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

        ids["template"] = 2; // an e-mail template of business 1, in no campaign
        ids["meeting"] = 1; // organised by Priya
        ids["hisContact"] = 9; // every ninth contact of business 1 is Luis's
        ids["otherContact"] = 10;
        ids["chatContact"] = 7; // has a WhatsApp conversation, not Luis's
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
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(120, 0);
        const httplib::Headers headers { { "Authorization", "Bearer " + token } };
        const httplib::Result r = method == "POST" ? c.Post(path, headers, body, "application/json")
            : method == "PUT"                      ? c.Put(path, headers, body, "application/json")
            : method == "PATCH"                    ? c.Patch(path, headers, body, "application/json")
            : method == "DELETE"                   ? c.Delete(path, headers, body, "application/json")
                                                   : c.Get(path, headers);
        return r ? Answer { r->status, r->body } : Answer {};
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
    const std::string admin = s.token(Who::Admin);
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

    // A ten-megabyte name is refused and the company keeps its own.
    const std::string company = s.resolve("/companies/<company>/");
    const std::string before = s.send("GET", company, admin).body;
    const json::object huge { { "company_name", std::string(10 * 1024 * 1024, 'n') } };
    EXPECT_EQ(s.send("PATCH", company, admin, json::serialize(huge)).status, 400);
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

} // namespace access_rules_test
