// The stand-in refuses what a server would (ids out of range or malformed,
// foreign records, oversized bulk requests, test controls where they do not
// belong), matches call-status filters by their option, and keeps its state
// for the local run.

#include "dev_server.h"

#include "core/timefmt.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace json = boost::json;
using devserver::DevServer;

namespace {

// The accounts the tests sign in as, each with its user id, role and business. The first gives the
// staff view of business 1, the second the partner's narrower view of the same records, the third
// a second business. Partner 7 is also the partner_id that the unassign cases send and the
// partner_assignments check looks for.
constexpr const char* kPriyaMail = "priya.raman@harborpine.example"; // 1, Master Admin, business 1
constexpr const char* kLuisMail = "luis.fernandez@bayfront-partners.example"; // 4, Partner 7, business 1
constexpr const char* kHannahMail = "hannah.lindqvist@meridiansolar.example"; // 5, Admin, business 2

// What one request came to. The status stays 0 when no answer arrived at all, a number no HTTP
// status has, so a dead server shows up as a plain status mismatch.
struct Answer {
    int status = 0;
    std::string body;

    // Parses the body anew on each call and throws when it is not JSON, so check the status first.
    // The result is a temporary: a range-for over `a.json().at("x").as_array()` would walk an
    // array already destroyed, which is why the loops below first keep the value in a local of its
    // own.
    json::value json() const { return json::parse(body); }
};

// One stand-in on 127.0.0.1 and small request helpers.
class StandIn {
public:
    explicit StandIn(devserver::Options options = {})
        : server(options)
    {
        port = server.start();
    }

    // Opens a new client for each call, so no connection or header of one request carries over to
    // the next; who is asking depends on the token argument alone.
    Answer send(const std::string& method, const std::string& path, const std::string& token = {},
        const std::string& body = {}) const
    {
        httplib::Client c("127.0.0.1", port);
        // 120 seconds and 0 microseconds, wide enough that a slow answer to one of the large
        // requests below is not taken for no answer.
        c.set_read_timeout(120, 0);
        httplib::Headers headers;
        // An empty token leaves the header out instead of sending an empty bearer. Signing in, the
        // /__dev/ controls and the opened connect page are asked this way.
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        // A lambda called on the spot lets the result be const although one of five calls makes
        // it.
        const httplib::Result r = [&] {
            if (method == "POST")
                return c.Post(path, headers, body, "application/json");
            if (method == "PUT")
                return c.Put(path, headers, body, "application/json");
            if (method == "PATCH")
                return c.Patch(path, headers, body, "application/json");
            if (method == "DELETE")
                return c.Delete(path, headers, body, "application/json");
            // Whatever is not one of the four methods above goes out as a GET, and its body is
            // dropped; a misspelt method would do the same.
            return c.Get(path, headers);
        }();
        // The result is false when the transport failed, for example on a refused connection or a
        // timeout. Reading r->status would then dereference nothing.
        if (!r)
            return {};
        return { r->status, r->body };
    }

    // Returns the access token of a seeded account, or an empty string when signing in failed. The
    // check is an EXPECT because gtest's ASSERT macros return without a value and cannot stand in
    // a function that returns one; a test goes on after a failure here and its requests carry no
    // token.
    std::string signIn(const std::string& email) const
    {
        const Answer a = send("POST", "/token/obtain/", {},
            json::serialize(json::object { { "email", email }, { "password", "kestrum-dev" } }));
        EXPECT_EQ(a.status, 200) << a.body;
        return a.status == 200 ? std::string(a.json().at("access").as_string()) : std::string();
    }

    // Every row of a paged list.
    std::vector<json::object> all(const std::string& path, const std::string& token) const
    {
        std::vector<json::object> rows;
        // The path may already hold a filter: "/contacts/" becomes
        // "/contacts/?page_size=100&page=1", while "/contacts/?call_status=x" becomes
        // "/contacts/?call_status=x&page_size=100&page=1".
        const char* glue = path.find('?') == std::string::npos ? "?" : "&";
        for (int page = 1;; ++page) {
            const Answer a = send("GET", path + glue + "page_size=100&page=" + std::to_string(page), token);
            EXPECT_EQ(a.status, 200) << path << ": " << a.body;
            // Without this return a failing page would be parsed as a list, or asked for without
            // end. The caller gets the rows read so far, and the test is already marked as failed.
            if (a.status != 200)
                return rows;
            // Kept as an object of its own so that the rows and `next` are read from one parse
            // that lives through the loop.
            const json::object o = a.json().as_object();
            for (const json::value& row : o.at("results").as_array())
                rows.push_back(row.as_object());
            // Only a null `next` ends the walk. With 250 rows the pages bring 100, 100 and 50, and
            // the third one stops it.
            if (o.at("next").is_null())
                return rows;
        }
    }

    // Public because some tests ask the server object itself, or need the port for a client of
    // their own. The server lives as long as this object, so the inner blocks in the restart tests
    // are what end one run before the next begins.
    DevServer server;
    int port = 0;
};

// For ids sent as JSON integers; as_int64 throws on any other kind, a string or a double included.
// A json::object passed here is first converted into a temporary value. Where an id may also come
// as text, idOf below is the one to use.
std::int64_t rowId(const json::value& row)
{
    return row.at("id").as_int64();
}

// The text of a JSON string, or an empty string for null, a number or any other kind, so a
// comparison fails instead of throwing. A missing key still throws, in the caller's at().
std::string jsonText(const json::value& v)
{
    return v.is_string() ? std::string(v.get_string()) : std::string();
}

// A folder of its own under the system's temporary folder, removed after the test.
struct KeptStateDir {
    KeptStateDir()
    {
        // The random number in the name keeps test processes that run side by side out of each
        // other's folders.
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("kestrum-devserver-" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~KeptStateDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

} // namespace

TEST(StandInCallStatus, theOptionValueFindsTheRecordsThatHoldItsLabel)
{
    const StandIn s;
    // Run once for each business, as either could have options or records of its own.
    for (const char* mail : { kPriyaMail, kHannahMail }) {
        SCOPED_TRACE(mail);
        const std::string token = s.signIn(mail);
        const Answer options = s.send("GET", "/contacts/call_status/", token);
        ASSERT_EQ(options.status, 200);
        // Both stay empty when no option is labelled "Connected"; the assertion after the loop
        // then stops the test before it filters by nothing.
        std::string value, label;
        const json::value optionList = options.json();
        for (const json::value& o : optionList.as_array())
            if (jsonText(o.at("label")) == "Connected") {
                value = jsonText(o.at("value"));
                label = jsonText(o.at("label"));
            }
        ASSERT_FALSE(value.empty());
        // If value and label were the same text, the two queries below would be one query and
        // their agreement would prove nothing.
        ASSERT_NE(value, label) << "the case the filter missed: value and label differ";

        const auto byValue = s.all("/contacts/?call_status=" + value, token);
        const auto byLabel = s.all("/contacts/?call_status=" + label, token);
        EXPECT_FALSE(byValue.empty());
        // The sizes must agree and each row found by value must hold the label: together they show
        // that the option's value is translated to what the records store.
        EXPECT_EQ(byValue.size(), byLabel.size());
        for (const json::object& row : byValue)
            EXPECT_EQ(jsonText(row.at("call_status")), label);
        // Two options in one filter find the records of either.
        const auto two = s.all("/contacts/?call_status=" + value + "%2Cno_answer", token);
        // %2C is an encoded comma. The count must be strictly larger, so this also needs at least
        // one seeded record with the second status in each business.
        EXPECT_GT(two.size(), byValue.size());
    }
    // A value no option has matches nothing but itself.
    EXPECT_TRUE(s.all("/contacts/?call_status=connected_not", s.signIn(kPriyaMail)).empty());
}

// The ids here are chosen so that a careless conversion would land on a real record. Each case
// expects a 400, and the snapshots taken beforehand show afterwards that no request changed its
// target on the way to being refused.
TEST(StandInIds, idsOutOfRangeOrMalformedAre400AndChangeNothing)
{
    StandIn s;
    const std::string priya = s.signIn(kPriyaMail);
    // The whole body is kept as text, so a change to any field that the detail shows will be
    // noticed.
    const std::string before = s.send("GET", "/contacts/1/", priya).body;
    ASSERT_FALSE(before.empty());
    const auto deals = s.all("/deals/", priya);
    ASSERT_FALSE(deals.empty());
    const std::string deal = "/deals/" + std::to_string(rowId(deals.front())) + "/";
    const std::string dealBefore = s.send("GET", deal, priya).body;
    // Cut to 32 bits these become small valid ids: 4294967297 - 4294967296 = 1, and likewise 9 and
    // 7. A server that narrows before it checks would act on contact 1, contact 9 or partner 7.
    const std::string wrapsTo1 = "4294967297"; // 2^32 + 1
    const std::string wrapsTo9 = "4294967305"; // 2^32 + 9: a contact of partner 7
    const std::string wrapsTo7 = "4294967303";

    struct Case {
        const char* label;
        std::string method, path, body;
    };
    // Beside the wrapping ids: 2147483648 is one more than a signed 32-bit integer holds, 1e300 is
    // a JSON number no 64-bit integer can hold, "1abc" would pass a parser that stops at the first
    // non-digit, and %2B1 arrives as "+1", which the usual number parsers accept.
    const Case cases[] = {
        { "company id", "PATCH", "/contacts/1/", R"({"associated_company_id":)" + wrapsTo1 + "}" },
        { "company id past 2^31", "PATCH", "/contacts/1/", R"({"associated_company_id":2147483648})" },
        { "tag id", "PATCH", "/contacts/1/", R"({"tags":[)" + wrapsTo1 + "]}" },
        { "deal's contact", "PATCH", deal, R"({"contact_id":)" + wrapsTo1 + "}" },
        { "deal's contact as a double", "PATCH", deal, R"({"contact_id":1e300})" },
        { "enrich id", "POST", "/api/profile/enrich-contact-sync",
            R"({"id":)" + wrapsTo1 + R"(,"person_linkedin_url":"https://www.linkedin.com/in/someone"})" },
        { "unassign contact ids", "PUT", "/records/unassign_partners_from_contact/",
            R"({"data":{"id__in":[)" + wrapsTo9 + R"(],"partner_id":7}})" },
        { "unassign partner id", "PUT", "/records/unassign_partners_from_contact/",
            R"({"data":{"id__in":[9],"partner_id":)" + wrapsTo7 + "}}" },
        { "bulk delete", "DELETE", "/contacts/bulk_delete/", R"({"id__in":[)" + wrapsTo1 + "]}" },
        { "logs of 1abc", "GET", "/contacts/get_contact_logs/?contact_id=1abc", "" },
        { "logs of 1 plus", "GET", "/contacts/get_contact_logs/?contact_id=%2B1", "" },
        { "logs of 2^32+1", "GET", "/contacts/get_contact_logs/?contact_id=" + wrapsTo1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Answer a = s.send(c.method, c.path, priya, c.body);
        EXPECT_EQ(a.status, 400) << a.body;
    }
    // This also covers the bulk delete: had its id wrapped to 1, the contact would be gone and the
    // body a different one.
    EXPECT_EQ(s.send("GET", "/contacts/1/", priya).body, before);
    EXPECT_EQ(s.send("GET", deal, priya).body, dealBefore);
    // The two unassign cases aim at contact 9 and partner 7, one by a wrapped contact id and one
    // by a wrapped partner id. The assignment must therefore still be there after both.
    const Answer nine = s.send("GET", "/contacts/9/", priya);
    ASSERT_EQ(nine.status, 200);
    bool stillAssigned = false;
    const json::value nineDetail = nine.json();
    for (const json::value& a : nineDetail.at("partner_assignments").as_array())
        stillAssigned = stillAssigned || a.at("partner_id") == 7;
    EXPECT_TRUE(stillAssigned);
    // The counterpart of the malformed ids: the same address with a plain 1 is answered, so the
    // refusals above come from the id and not from the path.
    EXPECT_EQ(s.send("GET", "/contacts/get_contact_logs/?contact_id=1", priya).status, 200);
}

TEST(StandInIds, theTokenControlMintsNoTokenForAWrappedUserId)
{
    devserver::Options options;
    options.testControls = true;
    const StandIn s(options);
    // Here -4294967295 + 4294967296 = 1, so a negative number can wrap to user 1 as well. In the
    // last body the user is valid and only the lifetime is out of range, which must be refused
    // too, not shortened to 1.
    for (const char* body : { R"({"user_id":4294967297})", R"({"user_id":-4294967295})", R"({"user_id":0})",
             R"({"user_id":1e300})", R"({"user_id":1,"lifetime":4294967297})" }) {
        SCOPED_TRACE(body);
        EXPECT_EQ(s.send("POST", "/__dev/token", {}, body).status, 400);
    }
    // Shows that the control is on and takes a proper id; otherwise the refusals above could have
    // another cause.
    EXPECT_EQ(s.send("POST", "/__dev/token", {}, R"({"user_id":1})").status, 200);
}

TEST(StandInPartnerScope, aPartnerReachesOnlyTheListsDealsAndCompaniesOfItsContacts)
{
    StandIn s;
    const std::string priya = s.signIn(kPriyaMail);
    const std::string luis = s.signIn(kLuisMail);
    // The contact ids the partner's own list shows. The rest of the test measures by this set:
    // list members, deals and companies count as the partner's only when they lead back to one of
    // these.
    std::set<std::int64_t> visible;
    for (const json::object& row : s.all("/contacts/", luis))
        visible.insert(row.at("id").as_int64());
    ASSERT_FALSE(visible.empty());

    // Saved lists: the members the partner may see, and no others.
    bool someHidden = false;
    for (const json::object& list : s.all("/lists/", priya)) {
        const std::string path = "/lists/" + std::to_string(rowId(list)) + "/";
        // The staff answer is the full list. What the partner should see is worked out from it and
        // not written down as a number, so the seed can change without breaking the test.
        const json::value staff = s.send("GET", path, priya).json();
        const Answer partner = s.send("GET", path, luis);
        ASSERT_EQ(partner.status, 200);
        std::size_t shown = 0;
        const json::value partnerList = partner.json();
        for (const json::value& r : partnerList.at("list_records").as_array()) {
            EXPECT_TRUE(visible.count(r.at("object_id").as_int64())) << path;
            ++shown;
        }
        // A set's count() is 0 or 1, so the sum is the number of members the partner may see. With
        // members 5, 9 and 12 and only 9 visible, it is 1.
        std::size_t expected = 0;
        for (const json::value& r : staff.at("list_records").as_array())
            expected += visible.count(r.at("object_id").as_int64());
        EXPECT_EQ(shown, expected) << path;
        // The stated count must be cut down along with the rows, or it would tell the partner how
        // many members are hidden.
        EXPECT_EQ(partner.json().at("record_count"), std::int64_t(expected)) << path;
        // Remembers whether at least one list really had something to hide; if none had, the
        // comparisons above would hold without any filtering.
        someHidden = someHidden || staff.at("list_records").as_array().size() > expected;
    }
    EXPECT_TRUE(someHidden) << "the seed must hold a list with members the partner cannot see";

    // Deals: only those tied to its contacts, to read and to change.
    const auto partnerDeals = s.all("/deals/", luis);
    for (const json::object& d : partnerDeals) {
        // A deal without a contact has a null here and belongs to no partner, so it must not be in
        // this list. The ASSERT also keeps as_int64 below from throwing.
        ASSERT_TRUE(d.at("contact_id").is_int64());
        EXPECT_TRUE(visible.count(d.at("contact_id").as_int64()));
    }
    std::optional<std::int64_t> foreignDeal, ownDeal;
    for (const json::object& d : s.all("/deals/", priya)) {
        // A deal with no contact counts as foreign. The assignment below picks the optional to
        // fill, and the last deal of each kind stays.
        const bool own = d.at("contact_id").is_int64() && visible.count(d.at("contact_id").as_int64());
        (own ? ownDeal : foreignDeal) = rowId(d);
    }
    ASSERT_TRUE(foreignDeal);
    const std::string foreign = "/deals/" + std::to_string(*foreignDeal) + "/";
    const std::string foreignBefore = s.send("GET", foreign, priya).body;
    // 404 and not 403: to the partner the deal does not exist. Staff read the same address just
    // before and after, so it is not simply a wrong id.
    EXPECT_EQ(s.send("GET", foreign, luis).status, 404);
    // A null contact would untie the deal. The staff's view afterwards must equal the earlier one
    // byte for byte, which shows that nothing was written before the refusal.
    EXPECT_EQ(s.send("PATCH", foreign, luis, R"({"contact_id":null})").status, 404);
    EXPECT_EQ(s.send("GET", foreign, priya).body, foreignBefore);
    ASSERT_TRUE(ownDeal) << "the seed must hold a deal of a partner's contact";
    EXPECT_EQ(s.send("GET", "/deals/" + std::to_string(*ownDeal) + "/", luis).status, 200);

    // Companies: only those of its contacts can be changed.
    std::set<std::int64_t> ownCompanies;
    // Reads each contact's detail as the partner and collects the linked companies; contacts
    // without a company are passed over.
    for (std::int64_t id : visible) {
        const json::value c = s.send("GET", "/contacts/" + std::to_string(id) + "/", luis).json();
        if (c.at("associated_company_id").is_int64())
            ownCompanies.insert(c.at("associated_company_id").as_int64());
    }
    std::optional<std::int64_t> foreignCompany;
    // Looks through the staff's contacts for a company none of the partner's contacts has. The
    // last one found is used, and it must exist, or the refusal below would have no target.
    for (const json::object& row : s.all("/contacts/", priya))
        if (row.at("associated_company_id").is_int64()
            && !ownCompanies.count(row.at("associated_company_id").as_int64()))
            foreignCompany = row.at("associated_company_id").as_int64();
    ASSERT_TRUE(foreignCompany);
    const std::string company = "/companies/" + std::to_string(*foreignCompany) + "/";
    EXPECT_EQ(s.send("PUT", company, luis, R"({"business_name":"Taken Over"})").status, 404);
    ASSERT_FALSE(ownCompanies.empty());
    EXPECT_EQ(s.send("PUT", "/companies/" + std::to_string(*ownCompanies.begin()) + "/", luis,
                   R"({"business_name":"Renamed By Partner"})")
                  .status,
        200);
    // The same company accepts a change from staff, so the partner's 404 came from who was asking
    // and not from a missing record.
    EXPECT_EQ(s.send("PUT", company, priya, R"({"business_name":"Renamed By Staff"})").status, 200);
}

TEST(StandInBulk, tooManyIdsAre400AndDuplicatesCostNothing)
{
    StandIn s;
    const std::string priya = s.signIn(kPriyaMail);
    // 20001 different ids, from 1000001 to 1020001, so that dropping duplicates cannot bring the
    // number down.
    json::array many;
    for (int i = 1; i <= 20001; ++i)
        many.push_back(1000000 + i);
    const Answer tooMany
        = s.send("DELETE", "/contacts/bulk_delete/", priya, json::serialize(json::object { { "id__in", many } }));
    EXPECT_EQ(tooMany.status, 400) << tooMany.body.substr(0, 200);

    // The same id many times over is one id.
    json::array same(10000, json::value(5));
    // The array holds 10000 copies of contact 5. Its round brackets matter: with braces it would
    // be an array of the two elements 10000 and 5.
    const Answer repeated
        = s.send("DELETE", "/contacts/bulk_delete/", priya, json::serialize(json::object { { "id__in", same } }));
    EXPECT_EQ(repeated.status, 200);
    // The number reported is of contacts deleted, not of ids sent.
    EXPECT_EQ(repeated.body, R"({"deleted":1})");
}

TEST(StandInTestControls, servedOnlyWhenAskedForAndOnALoopbackAddress)
{
    {
        // Default options: the controls are off, and their addresses answer 404 as if they did not
        // exist.
        const StandIn plain;
        EXPECT_FALSE(plain.server.servesTestControls());
        EXPECT_EQ(plain.send("GET", "/__dev/calls").status, 404);
        EXPECT_EQ(plain.send("POST", "/__dev/token", {}, R"({"user_id":1})").status, 404);
        EXPECT_EQ(plain.send("GET", "/__dev/last_code?email=priya.raman@harborpine.example").status, 404);
    }
    {
        devserver::Options options;
        options.testControls = true;
        const StandIn forTests(options);
        EXPECT_TRUE(forTests.server.servesTestControls());
        EXPECT_EQ(forTests.send("GET", "/__dev/calls").status, 200);
    }
    {
        devserver::Options options;
        options.testControls = true;
        options.host = "0.0.0.0"; // every address: never with the controls
        const StandIn open(options);
        // The option was set, yet the host overrules it. The server's own answer and its addresses
        // are both checked, so the two cannot drift apart.
        EXPECT_FALSE(open.server.servesTestControls());
        EXPECT_EQ(open.send("GET", "/__dev/calls").status, 404);
        EXPECT_EQ(open.send("POST", "/__dev/token", {}, R"({"user_id":1})").status, 404);
    }
}

TEST(StandInKeptState, theLocalRunKeepsItsKeyAndDataBetweenStarts)
{
    const KeptStateDir dir;
    devserver::Options options;
    options.stateDir = dir.path.string();
    std::string token;
    std::int64_t firstRunTask = 0;
    {
        // The block ends the first run before the second starts. Between them lies only what was
        // written to the folder.
        StandIn first(options);
        token = first.signIn(kPriyaMail);
        ASSERT_EQ(first.send("PATCH", "/contacts/1/", token, R"({"title":"Kept Across Starts"})").status, 200);
        const Answer created = first.send("POST", "/contacts/", token, R"({"name":"Newcomer","email":"n@x.example"})");
        ASSERT_EQ(created.status, 201) << created.body;
        ASSERT_EQ(first.send("DELETE", "/contacts/2/", token).status, 204);
        // An area's own tables are kept too.
        ASSERT_EQ(first.send("PATCH", "/tasks/1/", token, R"({"title":"Kept task"})").status, 200);
        ASSERT_EQ(first.send("DELETE", "/tasks/2/", token).status, 204);
        const Answer task = first.send("POST", "/tasks/", token, R"({"title":"Made in the first run"})");
        ASSERT_EQ(task.status, 201) << task.body;
        firstRunTask = rowId(task.json());
    }
    // `struct` is needed here because the function stat has the same name as the type.
    struct stat info { };
    ASSERT_EQ(::stat((dir.path / "signing-key").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions; 0600 lets the owner
    // read and write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the key is for this user only";

    {
        StandIn second(options);
        // The session of the first run still signs in.
        const Answer one = second.send("GET", "/contacts/1/", token);
        // No one signs in during the second run. The token was signed in the first, so a 200 means
        // the key was read back as well as the data.
        ASSERT_EQ(one.status, 200) << one.body;
        EXPECT_EQ(jsonText(one.json().at("title")), "Kept Across Starts");
        EXPECT_EQ(second.send("GET", "/contacts/2/", token).status, 404);
        const Answer found = second.send("GET", "/contacts/?search=Newcomer", token);
        EXPECT_EQ(found.json().at("count"), 1);
        // New ids go on after the kept ones.
        const Answer next = second.send("POST", "/contacts/", token, R"({"name":"Second"})");
        ASSERT_EQ(next.status, 201);
        // Had the counter started again from the seed, the new contact could take the id of the
        // one made in the first run.
        EXPECT_GT(rowId(next.json()), rowId(found.json().at("results").as_array().at(0)));
        const Answer kept = second.send("GET", "/tasks/?search=Kept%20task", token);
        ASSERT_EQ(kept.status, 200) << kept.body;
        ASSERT_EQ(kept.json().at("results").as_array().size(), 1u) << kept.body;
        EXPECT_EQ(rowId(kept.json().at("results").as_array().at(0)), 1);
        EXPECT_EQ(second.send("DELETE", "/tasks/2/", token).status, 404) << "deleted in the first run";
        // Its ids go on after the kept ones too.
        const Answer task = second.send("POST", "/tasks/", token, R"({"title":"Made in the second run"})");
        ASSERT_EQ(task.status, 201) << task.body;
        EXPECT_GT(rowId(task.json()), firstRunTask);
    }
    {
        // A server without kept state knows neither the key nor the data.
        const StandIn fresh;
        // 401 and not 404: the contact exists in the seed too, but this server has a key of its
        // own and does not accept the token.
        EXPECT_EQ(fresh.send("GET", "/contacts/1/", token).status, 401);
    }

    // Data it cannot read is set aside, and the seed is used.
    {
        // The text breaks off inside an open array, so it cannot be parsed. The inner block closes
        // the stream and so writes it out before the third run reads the file.
        std::ofstream broken(dir.path / "data.json", std::ios::trunc);
        broken << R"({"version":1,"contacts":[)";
    }
    {
        StandIn third(options);
        const Answer one = third.send("GET", "/contacts/1/", token);
        // The key lies in a file of its own, so damage to the data does not end the user's
        // session.
        ASSERT_EQ(one.status, 200) << "the key is kept even when the data is not";
        EXPECT_NE(jsonText(one.json().at("title")), "Kept Across Starts");
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path / "data.json.unreadable"));
}

TEST(StandInLeads, aLeadUpdateWithABlankFirstNameOrAnUnknownIdChangesNothing)
{
    StandIn s;
    const std::string priya = s.signIn(kPriyaMail);
    const auto leads = s.all("/records/", priya);
    ASSERT_FALSE(leads.empty());
    const std::string path = "/records/" + std::to_string(rowId(leads.front())) + "/";
    const std::string before = s.send("GET", path, priya).body;
    struct Case {
        const char* label;
        std::string path, body;
        int status;
    };
    // The bodies with a bad name also carry a valid city, and one with a valid name carries a bad
    // city. A server that stored field by field would keep the good half before it refused the
    // other.
    const Case cases[] = {
        { "blank name", path, R"({"name":"  ","city":"Pune"})", 400 },
        { "null name", path, R"({"name":null,"city":"Pune"})", 400 },
        { "not a text", path, R"({"name":"Mira","city":7})", 400 },
        { "not an object", path, R"(["name"])", 400 },
        { "unknown id", "/records/987654/", R"({"name":"Mira"})", 404 },
        { "malformed id", "/records/5x/", R"({"name":"Mira"})", 404 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Answer a = s.send("PUT", c.path, priya, c.body);
        EXPECT_EQ(a.status, c.status) << a.body;
    }
    EXPECT_EQ(s.send("GET", path, priya).body, before);
    // The same lead takes a proper body, so the unchanged text above is not due to a lead that can
    // never be changed.
    EXPECT_EQ(s.send("PUT", path, priya, R"({"name":"Mira","city":"Pune"})").status, 200);
}

namespace {

// A record's id, sent as a number or as its text.
std::int64_t idOf(const json::value& row)
{
    // std::stoll throws on text that does not begin with a number, and to_number throws when the
    // value does not fit, so an unexpected id ends the test instead of becoming 0.
    const json::value& id = row.at("id");
    return id.is_string() ? std::stoll(std::string(id.as_string())) : id.to_number<std::int64_t>();
}

} // namespace

// Every area keeps what the user changed across a restart on the same state
// folder: the LinkedIn leads, the brain's ICPs and knowledge, the workflows
// and the workflow chats (templates, campaigns and the rest were kept before).
TEST(StandInKeptState, everyAreaKeepsItsChangesAcrossARestart)
{
    const KeptStateDir dir;
    devserver::Options options;
    options.stateDir = dir.path.string();
    std::string token;
    std::int64_t lead = 0;
    std::int64_t icp = 0;
    std::int64_t flow = 0;
    std::int64_t chat = 0;
    std::size_t leadsBefore = 0;
    {
        StandIn first(options);
        token = first.signIn(kPriyaMail);
        // The page must hold all the leads for the count in the second run to mean anything. With
        // more than 500, the next lead would move up into the deleted one's place and the size
        // would not drop by one.
        const Answer leads = first.send("GET", "/ai-sdr/leads/?page_size=500", token);
        ASSERT_EQ(leads.status, 200) << leads.body;
        // `rows` refers into this value, so it has to stay alive as long as `rows` is used.
        const json::value page = leads.json();
        const json::array& rows = page.at("results").as_array();
        leadsBefore = rows.size();
        lead = idOf(rows.at(0));
        ASSERT_EQ(first.send("DELETE", "/ai-sdr/leads/" + std::to_string(lead) + "/", token).status, 204);
        const Answer made = first.send("POST", "/leads/user-icps/", token, R"({"name":"Kept ICP"})");
        ASSERT_EQ(made.status, 201) << made.body;
        icp = idOf(made.json());
        const Answer knowledge = first.send("PATCH", "/ai-sdr/agents/1/", token,
            R"({"knowledge_base":{"sections":{"kept":{"title":"Kept","body_md":"Across starts."}}}})");
        ASSERT_EQ(knowledge.status, 200) << knowledge.body;
        const Answer workflow = first.send("POST", "/workflows/", token, R"({"name":"Kept flow"})");
        ASSERT_EQ(workflow.status, 201) << workflow.body;
        flow = idOf(workflow.json());
        // Workflow 103 is one of the seed's own, not one made here. Its removal must be
        // remembered, or a restart would bring it back with the seed.
        ASSERT_EQ(first.send("DELETE", "/workflows/103/", token).status, 204);
        const Answer talk = first.send("POST", "/workflow-chats/", token, R"({"title":"Kept chat"})");
        ASSERT_EQ(talk.status, 201) << talk.body;
        chat = idOf(talk.json());
    }
    {
        StandIn second(options);
        const Answer leads = second.send("GET", "/ai-sdr/leads/?page_size=500", token);
        ASSERT_EQ(leads.status, 200) << leads.body;
        const json::value page = leads.json();
        // One fewer than before, and the loop below checks that the missing one is the deleted
        // lead and not some other.
        EXPECT_EQ(page.at("results").as_array().size(), leadsBefore - 1);
        for (const json::value& row : page.at("results").as_array())
            EXPECT_NE(idOf(row), lead) << "deleted in the first run";
        const Answer icps = second.send("GET", "/leads/user-icps/", token);
        ASSERT_EQ(icps.status, 200) << icps.body;
        bool kept = false;
        const json::value list = icps.json();
        // The answer may be a bare array or a paged object. Both branches refer into `list`, so
        // nothing is copied and the loop stays valid.
        for (const json::value& row : list.is_array() ? list.as_array() : list.at("results").as_array())
            kept = kept || (idOf(row) == icp && jsonText(row.at("name")) == "Kept ICP");
        EXPECT_TRUE(kept) << icps.body;
        const Answer agent = second.send("GET", "/ai-sdr/agents/1/", token);
        ASSERT_EQ(agent.status, 200) << agent.body;
        EXPECT_EQ(
            jsonText(agent.json().at("knowledge_base").at("sections").at("kept").at("body_md")), "Across starts.");
        EXPECT_EQ(second.send("GET", "/workflows/" + std::to_string(flow) + "/", token).status, 200);
        EXPECT_EQ(second.send("GET", "/workflows/103/", token).status, 404) << "deleted in the first run";
        const Answer talk = second.send("GET", "/workflow-chats/" + std::to_string(chat) + "/", token);
        ASSERT_EQ(talk.status, 200) << talk.body;
        EXPECT_EQ(jsonText(talk.json().at("title")), "Kept chat");
        // New ids go on after the kept ones.
        const Answer next = second.send("POST", "/workflows/", token, R"({"name":"After"})");
        ASSERT_EQ(next.status, 201) << next.body;
        EXPECT_GT(idOf(next.json()), flow);
    }
}

// The seed agrees with itself: a workflow's run count and rate in the list
// are its analysis's, whose newest runs are there to see.
TEST(StandInSeed, aWorkflowsListedRunsAreItsAnalysisRuns)
{
    const StandIn s;
    const std::string token = s.signIn(kPriyaMail);
    const std::vector<json::object> rows = s.all("/workflows/", token);
    // Keeps the loop from passing on an empty or nearly empty list: at least 31 workflows must be
    // compared.
    ASSERT_GT(rows.size(), 30u);
    for (const json::object& row : rows) {
        const std::string id = std::to_string(idOf(row));
        const Answer a = s.send("GET", "/workflows/" + id + "/analytics/", token);
        ASSERT_EQ(a.status, 200) << id << ": " << a.body;
        const json::value analysis = a.json();
        const json::object& top = analysis.at("top_stats").as_object();
        // Read as a double because a JSON count may be parsed as a signed, unsigned or floating
        // number, and these kinds need not match between the two answers. The values are then
        // compared exactly.
        const double listed = row.at("run_count").to_number<double>();
        EXPECT_EQ(listed, top.at("total_runs").to_number<double>()) << id;
        // The rate may be missing from a listed row, and then it is not compared; a row that has
        // one must show the analysis's figure.
        if (const json::value* rate = row.if_contains("success_rate"))
            EXPECT_EQ(rate->to_number<double>(), top.at("success_rate").to_number<double>()) << id;
        // A workflow that never ran may have an empty list of recent runs. One that did must have
        // at least one to show.
        if (listed > 0)
            EXPECT_FALSE(analysis.at("recent_runs").as_array().empty()) << id;
    }
}

namespace {

// Follows the keys down through nested error objects and returns the first message at the end. For
// {"data":{"description":["Too long"]}} and the path data, description it gives "Too long". A
// message at another depth, or a body of another shape, gives an empty string, which matches no
// expected text.
std::string fieldError(const json::value& errors, std::initializer_list<const char*> path)
{
    const json::value* v = &errors;
    for (const char* key : path) {
        // Checked before each step because as_object and at would throw, and the test would then
        // end without showing the answer it got.
        if (!v->is_object() || !v->as_object().contains(key))
            return {};
        v = &v->as_object().at(key);
    }
    return v->is_array() && !v->as_array().empty() ? jsonText(v->as_array().front()) : std::string();
}

} // namespace

TEST(StandInBounds, aJsonBodyOverOneMegabyteIs413BeforeItIsReadAndTheServerGoesOn)
{
    const StandIn s;
    const std::string token = s.signIn(kPriyaMail);
    // 10 << 20 is 10485760, so the body is ten times over the bound. The name "Huge" is there to
    // be searched for afterwards.
    const std::string huge = R"({"name":"Huge","description":")" + std::string(10 << 20, 'x') + R"("})";
    const Answer refused = s.send("POST", "/workflows/", token, huge);
    EXPECT_EQ(refused.status, 413) << refused.body.substr(0, 200);
    EXPECT_NE(refused.body.find("too large"), std::string::npos) << refused.body;
    // Nothing was made of it, and the next request is answered as usual.
    const Answer flows = s.send("GET", "/workflows/", token);
    ASSERT_EQ(flows.status, 200);
    EXPECT_EQ(flows.body.find("Huge"), std::string::npos);
    // A file upload has a bound of its own, above a JSON body's.
    httplib::Client c("127.0.0.1", s.port);
    // Sent with a client of its own, since send() can only post JSON. The file part is 2 << 20, or
    // 2097152 bytes, which is more than a JSON body may have.
    const httplib::MultipartFormDataItems parts { { "file", std::string(2 << 20, 'a'), "notes.txt", "text/plain" },
        { "agent_id", "1", "", "" } };
    const httplib::Result upload = c.Post("/api/rag/upload", { { "Authorization", "Bearer " + token } }, parts);
    ASSERT_TRUE(upload);
    // Only the size refusal is ruled out. Whatever else the upload answers is not this test's
    // concern.
    EXPECT_NE(upload->status, 413);
}

TEST(StandInBounds, aLongTextOverItsBoundIsRefusedWithTheFieldsErrorAtItsDepth)
{
    const StandIn s;
    const std::string token = s.signIn(kPriyaMail);
    // One character over the bound, and `fits` below exactly on it, so the pair pins down the
    // edge: 20000 is taken and 20001 is refused.
    const std::string tooLong(20001, 'w');
    const std::string fits(20000, 'w');
    const std::string bound = "Ensure this field has no more than 20000 characters.";

    const Answer flow = s.send(
        "POST", "/workflows/", token, json::serialize(json::object { { "name", "Long" }, { "description", tooLong } }));
    EXPECT_EQ(flow.status, 400) << flow.body.substr(0, 200);
    EXPECT_EQ(fieldError(flow.json(), { "description" }), bound) << flow.body.substr(0, 200);

    // The long text sits inside `data`, so the error must sit there too, where a form can match it
    // to its field.
    const Answer icp = s.send("POST", "/leads/user-icps/", token,
        json::serialize(json::object { { "name", "Long" }, { "data", json::object { { "description", tooLong } } } }));
    EXPECT_EQ(icp.status, 400) << icp.body.substr(0, 200);
    EXPECT_EQ(fieldError(icp.json(), { "data", "description" }), bound) << icp.body.substr(0, 200);

    const Answer chat = s.send("POST", "/workflow-chats/", token, R"({"title":"Bounds"})");
    ASSERT_EQ(chat.status, 201) << chat.body;
    // A message needs a chat to go to; with an unknown one the refusal could come from the id and
    // not from the length.
    const std::string sendPath = "/workflow-chats/" + std::to_string(idOf(chat.json())) + "/send/";
    const Answer said = s.send("POST", sendPath, token, json::serialize(json::object { { "message", tooLong } }));
    EXPECT_EQ(said.status, 400) << said.body.substr(0, 200);
    EXPECT_EQ(fieldError(said.json(), { "message" }), bound);

    // A text of the bound itself is taken.
    const Answer taken = s.send(
        "POST", "/workflows/", token, json::serialize(json::object { { "name", "Fits" }, { "description", fits } }));
    EXPECT_EQ(taken.status, 201) << taken.body.substr(0, 200);
}

TEST(StandInBounds, aPageHoldsAtMostAThousandRowsAndASizeThatIsNoPositiveNumberIsRefused)
{
    const StandIn s;
    const std::string token = s.signIn(kPriyaMail);
    const Answer big = s.send("GET", "/contacts/?page_size=100000000", token);
    ASSERT_EQ(big.status, 200) << big.body.substr(0, 200);
    const json::value page = big.json();
    // An oversized page request is cut to 1000 rows and not refused. The two checks below show
    // that the cut was real: there are more contacts than that, and `next` leads on to them.
    EXPECT_EQ(page.at("results").as_array().size(), 1000u);
    EXPECT_GT(page.at("count").as_int64(), 1000);
    EXPECT_FALSE(page.at("next").is_null());
    // A negative number, zero, a word, and a number too long for 64 bits. Unlike a size that is
    // merely too large, none of these is cut to fit.
    for (const char* size : { "-3", "0", "ten", "99999999999999999999999" }) {
        const Answer refused = s.send("GET", std::string("/contacts/?page_size=") + size, token);
        EXPECT_EQ(refused.status, 400) << size << ": " << refused.body.substr(0, 200);
    }
}

// Follows a lead from the search job to the agent's list, then adds profiles by address to the
// same list. The order matters: the job must be completed before its progress holds a lead, and
// that lead's id is what is sent into the pipeline.
TEST(StandInLinkedinPipeline, aFoundLeadSentIntoThePipelineAndAnImportedProfileJoinTheAgentsLeads)
{
    // A pipeline that takes no time: the search is done and the leads sent
    // are in the list by the next answer.
    devserver::Options instant;
    instant.pipelineMs = 0;
    const StandIn s(instant);
    const std::string token = s.signIn(kPriyaMail);
    const Answer job = s.send("POST", "/ai-sdr/jobs/", token,
        R"({"agent":1,"keywords":"hotel buyers","max_results":4,"source_type":"build_search"})");
    ASSERT_EQ(job.status, 201) << job.body;
    const std::string jobId = std::to_string(idOf(job.json()));
    ASSERT_EQ(s.send("POST", "/api/sdr/jobs/trigger/", token, R"({"job_id":)" + jobId + "}").status, 202);
    const Answer done = s.send("GET", "/ai-sdr/jobs/" + jobId + "/progress/", token);
    ASSERT_EQ(done.status, 200) << done.body;
    // The quotes are part of the search, so a longer word that merely begins with it, such as a
    // field name, does not count.
    ASSERT_NE(done.body.find("\"completed\""), std::string::npos) << done.body;
    const json::value progress = done.json();
    // A copy, because the id and the address are still needed long after this answer has been
    // read.
    const json::object found = progress.at("leads").as_array().at(0).as_object();
    const std::int64_t foundId = found.at("id").as_int64();
    const std::string foundUrl = jsonText(found.at("person_linkedin_url"));

    const Answer sent = s.send(
        "POST", "/api/sdr/leads/trigger-pipeline/", token, R"({"lead_ids":[)" + std::to_string(foundId) + "]}");
    ASSERT_EQ(sent.status, 200) << sent.body;
    // The same address is sent twice on purpose; further down it must have become one lead.
    const Answer imported = s.send("POST", "/api/sdr/leads/import-csv/", token,
        R"({"agent_id":1,"delay_seconds":90,"unipile_account_id":"unp_1",)"
        R"("urls":["https://www.linkedin.com/in/tomas-lindgren-77","https://www.linkedin.com/in/tomas-lindgren-77"]})");
    ASSERT_EQ(imported.status, 202) << imported.body;

    // Asks anew on each call, so the list can be compared before and after a later step.
    const auto leadsOfAgent = [&] { return s.send("GET", "/ai-sdr/leads/?agent=1&page_size=500", token); };
    // How often an address is among the leads answered.
    const auto countOf = [](const Answer& a, const std::string& url) {
        // Counts places in the raw text, not leads: one lead may show its address in more than one
        // field. That is why the counts are only compared with zero or with each other. A failed
        // answer counts as 0.
        std::size_t n = 0;
        if (a.status == 200)
            for (std::size_t at = a.body.find(url); at != std::string::npos; at = a.body.find(url, at + 1))
                ++n;
        return n;
    };
    const std::string importedUrl = "https://www.linkedin.com/in/tomas-lindgren-77";
    const Answer leads = leadsOfAgent();
    ASSERT_EQ(leads.status, 200);
    ASSERT_GT(countOf(leads, foundUrl), 0u) << "the lead sent into the pipeline";
    ASSERT_GT(countOf(leads, importedUrl), 0u) << "the imported profile";
    bool sawFound = false;
    bool sawImported = false;
    int importedCount = 0;
    const json::value answered = leads.json();
    // The raw count says that the addresses are somewhere in the answer; this walk checks that
    // they are on rows of their own, with the id, agent and name they should have.
    for (const json::value& row : answered.at("results").as_array()) {
        const std::string url = jsonText(row.at("person_linkedin_url"));
        if (url == foundUrl) {
            sawFound = true;
            EXPECT_EQ(idOf(row), foundId);
            EXPECT_EQ(row.at("agent").as_int64(), 1);
        }
        if (url == importedUrl) {
            sawImported = true;
            ++importedCount;
            EXPECT_EQ(jsonText(row.at("full_name")), "Tomas Lindgren");
        }
    }
    EXPECT_TRUE(sawFound) << "the lead sent into the pipeline";
    EXPECT_TRUE(sawImported) << "the imported profile";
    EXPECT_EQ(importedCount, 1) << "a repeated address is one lead";
    // A profile's name is the words of its address; a part with digits is no name.
    const struct {
        const char* url;
        const char* name;
    } named[] = { { "https://www.linkedin.com/in/walk6-anna-berg", "Anna Berg" },
        { "https://www.linkedin.com/in/greta-hoffmann-1a2b3c/", "Greta Hoffmann" },
        { "https://www.linkedin.com/in/jo_ann-lee-42", "Jo Ann Lee" } };
    // Builds the inside of a JSON array: each address in quotes, with a comma before all but the
    // first.
    std::string urls;
    for (const auto& k : named)
        urls += std::string(urls.empty() ? "" : ",") + "\"" + k.url + "\"";
    ASSERT_EQ(
        s.send("POST", "/api/sdr/leads/import-csv/", token, R"({"agent_id":1,"urls":[)" + urls + "]}").status, 202);
    const json::value again = leadsOfAgent().json();
    for (const auto& k : named) {
        SCOPED_TRACE(k.url);
        // Stands for a profile that never turned up, so the failure names that instead of an empty
        // name. The row's address must equal the one sent, a closing slash included.
        std::string shown = "(not listed)";
        for (const json::value& row : again.at("results").as_array())
            if (jsonText(row.at("person_linkedin_url")) == k.url)
                shown = jsonText(row.at("full_name"));
        EXPECT_EQ(shown, k.name);
    }
    // Sent again, the same lead is not added twice.
    ASSERT_EQ(
        s.send("POST", "/api/sdr/leads/trigger-pipeline/", token, R"({"lead_ids":[)" + std::to_string(foundId) + "]}")
            .status,
        200);
    // Compared with the count from the first listing and not with 1, since one lead may hold its
    // address more than once.
    EXPECT_EQ(countOf(leadsOfAgent(), foundUrl), countOf(leads, foundUrl));
}

TEST(StandInKeptState, aLinkedinConnectAddressHandedOutBeforeARestartStillOpens)
{
    const KeptStateDir dir;
    devserver::Options options;
    options.stateDir = dir.path.string();
    std::string address;
    {
        const StandIn first(options);
        const std::string token = first.signIn(kPriyaMail);
        const Answer connect = first.send("GET", "/api/mobile/linkedin/connect/", token);
        ASSERT_EQ(connect.status, 200) << connect.body;
        address = jsonText(connect.json().at("auth_url"));
        ASSERT_NE(address.find("session="), std::string::npos) << address;
    }
    const StandIn second(options);
    const std::string path = address.substr(address.find("/api/"));
    const Answer page = second.send("GET", path);
    EXPECT_EQ(page.status, 200) << page.body;
    // The page could answer 200 and still only say that the link has expired, so the status is not
    // enough.
    EXPECT_EQ(page.body.find("expired"), std::string::npos) << page.body;
}

namespace {

// Moves every queued worker task of the kept state `micros` earlier, as if
// the stand-in had been stopped that long.
void movePastTaskTimes(const std::filesystem::path& data, std::int64_t micros)
{
    std::string text;
    {
        std::ifstream in(data, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        text = std::move(read).str();
    }
    // A plain scan: the kept state is megabytes, which std::regex took
    // seconds over (the stand-in writes the key and its number without
    // spaces).
    static constexpr std::string_view kKey = "\"etaMicros\":";
    std::string shifted;
    shifted.reserve(text.size());
    std::size_t moved = 0;
    std::size_t from = 0;
    for (std::size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, from)) {
        // With micros = 3000, `"etaMicros":5000,` becomes `"etaMicros":2000,`. The text up to the
        // digits is copied as it is, the new number follows, and the scan goes on after the old
        // digits.
        std::size_t digits = at + kKey.size();
        // Steps over a minus sign, so a time already moved below zero is still read as one number.
        std::size_t end = digits + (digits < text.size() && text[digits] == '-' ? 1 : 0);
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        shifted.append(text, from, digits - from);
        shifted += std::to_string(std::stoll(text.substr(digits, end - digits)) - micros);
        from = end;
        ++moved;
    }
    shifted.append(text, from);
    // Fails when the key was not found even once; otherwise the tests that call this would pass
    // without any task having been moved. It leaves only this function, before the file is
    // written.
    ASSERT_GT(moved, 0u);
    std::ofstream(data, std::ios::trunc | std::ios::binary) << shifted;
}

} // namespace

// A LinkedIn lead's queued tasks whose time passed while the stand-in was
// stopped wait for the next day's window: the worker status never names a
// next run in the past, and every task comes with its label.
TEST(StandInKeptState, aWorkerTaskIsNeverDueInThePastAndEveryTaskHasItsLabel)
{
    const KeptStateDir dir;
    devserver::Options options;
    options.stateDir = dir.path.string();
    std::string token;
    {
        StandIn first(options);
        token = first.signIn(kPriyaMail);
        // The title is not looked at again in this test; the edit gives the run a change to keep,
        // and the shift below needs a written data.json with queued tasks in it.
        ASSERT_EQ(first.send("PATCH", "/contacts/1/", token, R"({"title":"Kept Across Starts"})").status, 200);
    }
    // Four hours on: every task of the queue is past its time.
    movePastTaskTimes(dir.path / "data.json", 4LL * 3600 * 1000000);

    StandIn second(options);
    // Taken before the request, so a slow answer cannot make a time that was still ahead look
    // past. It is in microseconds, the unit that parseIsoTime's result is compared in.
    const auto now
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    const Answer status = second.send("GET", "/api/sdr/leads/1001/worker-status", token);
    ASSERT_EQ(status.status, 200) << status.body;
    const json::object answer = status.json().as_object();
    ASSERT_TRUE(answer.at("next_task").is_object()) << status.body;
    const json::array& pending = answer.at("all_pending").as_array();
    ASSERT_EQ(pending.size(), 3u);
    // Starts with the next task, so tasks[0] is the one compared with the head of the pending list
    // at the end. That task is also in the list, so four entries are checked for three tasks.
    std::vector<json::object> tasks { answer.at("next_task").as_object() };
    for (const json::value& t : pending)
        tasks.push_back(t.as_object());
    for (const json::object& t : tasks) {
        const std::string at = jsonText(t.at("eta_utc"));
        // An empty optional means the text is no readable time; the assertion below stops there,
        // before it is dereferenced.
        const auto when = devserver::parseIsoTime(at);
        ASSERT_TRUE(when) << at;
        EXPECT_GT(*when, now) << at;
        EXPECT_FALSE(jsonText(t.at("label")).empty()) << json::serialize(t);
        EXPECT_FALSE(jsonText(t.at("task_name")).empty()) << json::serialize(t);
    }
    EXPECT_EQ(jsonText(tasks[0].at("task_id")), jsonText(pending[0].at("task_id"))) << "the next task is the soonest";
}

// The list's next event of a lead (`follow_up_at`) and the worker status
// read one schedule: the same next task at the same time, whichever is read
// first and however often, also once its time passed with the stand-in
// stopped (the first task came minutes after the seed, the next one twenty
// minutes later); and the next task is the lead's next step of its invite:
// the invite itself only while none was sent.
TEST(StandInKeptState, aLeadsNextEventIsTheWorkersNextTaskAcrossReadsAndRestarts)
{
    const KeptStateDir dir;
    devserver::Options options;
    options.stateDir = dir.path.string();
    {
        StandIn first(options);
        const std::string token = first.signIn(kPriyaMail);
        ASSERT_EQ(first.send("PATCH", "/contacts/1/", token, R"({"title":"Kept Across Starts"})").status, 200);
    }
    // The first pass reads the state as it was kept, the second moves it 15 minutes back. By the
    // times given above, that passes the first task but not the one twenty minutes after it.
    for (const std::int64_t minutes : { 0LL, 15LL }) {
        SCOPED_TRACE(minutes);
        if (minutes)
            movePastTaskTimes(dir.path / "data.json", minutes * 60 * 1000000);
        StandIn s(options);
        const std::string token = s.signIn(kPriyaMail);
        // Maps each lead's id, as JSON text, to its next event. A null becomes an empty text, so
        // leads without an event take part in the comparison too.
        const auto followUps = [&] {
            std::map<std::string, std::string> out;
            const Answer page = s.send("GET", "/ai-sdr/leads/?page_size=500", token);
            EXPECT_EQ(page.status, 200) << page.body;
            const json::value body = page.json();
            for (const json::value& row : body.at("results").as_array())
                out[json::serialize(row.at("id"))] = jsonText(row.at("follow_up_at"));
            return out;
        };
        // Read before the worker status is asked for, so the loop compares that status with times
        // the list had already given out.
        const std::map<std::string, std::string> before = followUps();
        const json::value page = s.send("GET", "/ai-sdr/leads/?page_size=500", token).json();
        int checked = 0;
        for (const json::value& row : page.at("results").as_array()) {
            const std::string id = json::serialize(row.at("id"));
            SCOPED_TRACE(id);
            const Answer status = s.send("GET", "/api/sdr/leads/" + id + "/worker-status", token);
            ASSERT_EQ(status.status, 200) << status.body;
            // A lead with no next task has something other than an object here and is skipped; the
            // count of checked leads below makes sure that not nearly all of them are.
            const json::value next = status.json().at("next_task");
            if (!next.is_object())
                continue;
            ++checked;
            EXPECT_EQ(jsonText(next.at("eta_utc")), before.at(id));
            // A connection counts as well as the invite's own time, since a lead that is connected
            // has no invite left to send.
            const bool sent = !row.at("invite_sent_at").is_null() || !row.at("connected_at").is_null();
            // Comparing the two truths checks both directions: a lead not yet invited must have
            // the invite as its next task, and one already invited must have some other.
            EXPECT_EQ(jsonText(next.at("task_name")) == "sdr.send_invite", !sent) << jsonText(next.at("task_name"));
        }
        EXPECT_GT(checked, 20);
        // The list is read once more after the worker status was asked for each lead. Equal maps
        // mean that these reads did not reschedule anything.
        EXPECT_EQ(followUps(), before) << "the worker status moved the list's next events";
    }
}
