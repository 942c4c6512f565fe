// The stand-in's companies: the seeded counts, `all`, the filters and their
// refusals, foreign ids, the write keys, logs and allocation, the saved
// company lists and the master pool.

#include "json_stand_in.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <set>
#include <string>

namespace json = boost::json;

namespace {

using CompanyAnswer = stand_in_tests::JsonAnswer;
using CompanyStandIn = stand_in_tests::JsonStandIn;

const CompanyStandIn& standIn()
{
    static const CompanyStandIn* s = new CompanyStandIn();
    return *s;
}

// Does not look at the status. A body that is not an object, or that has no integer totalData,
// makes Boost.JSON throw, and the test fails by exception rather than by a wrong number.
std::int64_t totalOf(const CompanyAnswer& a)
{
    return a.body.as_object().at("totalData").as_int64();
}

} // namespace

TEST(StandInCompanies, seededCountsAndTheMeaningOfAll)
{
    const auto& s = standIn();
    const CompanyAnswer priya
        = s.send("GET", "/companies/?&page=1&page_size=20&ordering=-createdAt&all=false", s.token(1));
    ASSERT_EQ(priya.status, 200);
    // The total counts the matches and not the page: 540 under both keys, while the page holds 20
    // rows. With more rows to come, next must be a text and not null.
    EXPECT_EQ(totalOf(priya), 540);
    EXPECT_EQ(priya.body.at("count").as_int64(), 540);
    EXPECT_EQ(priya.body.at("results").as_array().size(), 20u);
    EXPECT_TRUE(priya.body.at("next").is_string());
    // The same route gives user 5 a total of 60, because the answer depends on the bearer's
    // business.
    EXPECT_EQ(totalOf(s.send("GET", "/companies/?page=1&all=false", s.token(5))), 60);

    // all=true: only what the bearer created.
    const CompanyAnswer own = s.send("GET", "/companies/?page=1&page_size=500&all=true", s.token(2));
    ASSERT_EQ(own.status, 200);
    // Both bounds matter. Zero rows would let the loop below pass without checking anything, and
    // 540 would mean that all=true had been ignored.
    EXPECT_GT(totalOf(own), 0);
    EXPECT_LT(totalOf(own), 540);
    for (const json::value& row : own.body.at("results").as_array())
        EXPECT_EQ(row.at("created_by").at("id").as_int64(), 2);

    // The rows' keys and kinds, as the strict row reader wants them.
    const json::object& row = priya.body.at("results").as_array().front().as_object();
    // Figures such as annual_revenue and employees must be texts too. A missing key makes at()
    // throw and ends the test; a wrong kind is only reported with its key, and the loop goes on.
    for (const char* key : { "company_name", "annual_revenue", "created_on", "website", "company_country", "industry",
             "employees", "technologies", "source" })
        EXPECT_TRUE(row.at(key).is_string()) << key;

    // The master pool: master administrators only.
    const CompanyAnswer master = s.send("GET", "/mastercompanies/?all=false&page=1&page_size=20", s.token(1));
    ASSERT_EQ(master.status, 200);
    EXPECT_EQ(totalOf(master), 300);
    // User 2 is refused by role on the list and on a single row alike, so the answer is 403 and
    // not an empty page or a 404.
    EXPECT_EQ(s.send("GET", "/mastercompanies/?page=1", s.token(2)).status, 403);
    EXPECT_EQ(s.send("GET", "/mastercompanies/5/", s.token(2)).status, 403);
}

// Each seeded company's numbers are whole, as a business lists its own:
// the dial code, then as many digits as its country's numbers hold.
TEST(StandInCompanies, seededCompanyPhonesAreWholeNumbers)
{
    const auto& s = standIn();
    // Each pair is the smallest and largest count of digits after the dial code, both inclusive. A
    // seeded number with a dial code not listed here fails the check, so new seed countries need
    // an entry.
    const std::map<std::string, std::pair<int, int>> digitsByDial
        = { { "+1", { 10, 10 } }, { "+44", { 10, 10 } }, { "+49", { 10, 11 } }, { "+91", { 10, 10 } },
              { "+971", { 8, 9 } }, { "+61", { 9, 9 } }, { "+31", { 9, 9 } }, { "+353", { 8, 9 } }, { "+65", { 8, 8 } },
              { "+46", { 8, 9 } }, { "+47", { 8, 8 } }, { "+358", { 8, 10 } }, { "+45", { 8, 8 } } };
    int seen = 0;
    // The ASSERT macros return from this lambda only, so one bad number does not stop the loops
    // that call it. For the same reason the lambda must return void.
    const auto check = [&](const json::value& row, const char* key) {
        const json::value* value = row.as_object().if_contains(key);
        ASSERT_NE(value, nullptr) << key;
        // The key has to be there, but a null or empty number is allowed. It is not counted in
        // seen.
        if (value->is_null() || value->as_string().empty())
            return;
        const std::string phone(value->as_string());
        ++seen;
        const std::size_t gap = phone.find(' ');
        // Without a space, gap would be npos and the substr(gap) below would throw, so this has to
        // stop the check first.
        ASSERT_TRUE(phone.starts_with('+') && gap != std::string::npos) << phone;
        const auto range = digitsByDial.find(phone.substr(0, gap));
        ASSERT_NE(range, digitsByDial.end()) << phone;
        int digits = 0;
        // Starts at the space, so the dial code's digits stay out, and adds 1 for a digit and 0
        // for anything else. "+44 20 7946 0958" has its gap at 3, looks up "+44" and counts 2 + 4
        // + 4 = 10, which fits { 10, 10 }.
        for (char c : phone.substr(gap))
            digits += c >= '0' && c <= '9';
        EXPECT_GE(digits, range->second.first) << row.at("company_name").as_string() << ": " << phone;
        EXPECT_LE(digits, range->second.second) << row.at("company_name").as_string() << ": " << phone;
    };
    // Every row's number; both numbers of the first of each list's page.
    struct List {
        // rows is the full list request, one is the prefix that takes an id and a slash, and user
        // is whose token is sent with both.
        const char* rows;
        const char* one;
        int user;
    };
    // The first two entries differ only in the user, since each sees the companies of their own
    // business. The page sizes are large enough for the seeded 540, 60 and 300 rows to fit on one
    // page.
    for (const List& list : { List { "/companies/?page=1&page_size=600&all=false", "/companies/", 1 },
             List { "/companies/?page=1&page_size=600&all=false", "/companies/", 5 },
             List { "/mastercompanies/?page=1&page_size=300", "/mastercompanies/", 1 } }) {
        const CompanyAnswer page = s.send("GET", list.rows, s.token(list.user));
        ASSERT_EQ(page.status, 200) << list.rows;
        int details = 0;
        for (const json::value& row : page.body.at("results").as_array()) {
            check(row, "contact_number");
            // The first 40 rows of a list, counted 0 to 39, also get a request of their own. Later
            // rows have only their contact_number checked, which keeps the test to 120 single
            // reads at most.
            if (details++ >= 40)
                continue;
            const CompanyAnswer one
                = s.send("GET", list.one + std::to_string(row.at("id").as_int64()) + "/", s.token(list.user));
            ASSERT_EQ(one.status, 200);
            check(one.body, "company_phone");
            check(one.body, "corporate_phone");
        }
    }
    // The lists can give at most 540 + 60 + 300 = 900 numbers, so passing this also needs numbers
    // from the single reads. It guards against seeds whose numbers are mostly empty.
    EXPECT_GT(seen, 900);
}

TEST(StandInCompanies, filtersNarrowTheTotalAndUnreadableValuesAreRefused)
{
    const auto& s = standIn();
    const std::string t = s.token(1);
    // The unfiltered total is the yardstick: a filter that was ignored would give this same number
    // and fail the comparisons below.
    const std::int64_t all = totalOf(s.send("GET", "/companies/?page=1&all=false", t));
    const CompanyAnswer retail = s.send("GET", "/companies/?industry=Retail,Energy&page=1&page_size=500", t);
    ASSERT_EQ(retail.status, 200);
    EXPECT_GT(totalOf(retail), 0);
    EXPECT_LT(totalOf(retail), all);
    for (const json::value& row : retail.body.at("results").as_array()) {
        const std::string industry(row.at("industry").as_string());
        EXPECT_TRUE(industry == "Retail" || industry == "Energy") << industry;
    }
    const CompanyAnswer dated
        = s.send("GET", "/companies/?created_on_after=2024-01-01&created_on_before=2024-06-30&page_size=500", t);
    ASSERT_EQ(dated.status, 200);
    for (const json::value& row : dated.body.at("results").as_array()) {
        // The first ten characters are year, month and day with leading zeros, so comparing them
        // as text orders them as dates. Both end days are inside the range.
        const std::string day = std::string(row.at("created_on").as_string()).substr(0, 10);
        EXPECT_GE(day, "2024-01-01");
        EXPECT_LE(day, "2024-06-30");
    }
    EXPECT_LT(totalOf(s.send("GET", "/companies/?employees=0-50&page=1", t)), all);
    EXPECT_LT(totalOf(s.send("GET", "/companies/?source=Apollo&page=1", t)), all);
    EXPECT_LT(totalOf(s.send("GET", "/companies/?created_by=3&page=1", t)), all);
    // Naming another business is not an error: the answer still carries totalData, with 0 in it.
    EXPECT_EQ(totalOf(s.send("GET", "/companies/?business_id=2&page=1", t)), 0) << "another business";

    // One unreadable value for each parameter, such as month 13 with day 40. The last is a real
    // row key, website, that is still refused as a distinct_field.
    for (const char* bad : { "/companies/?created_by=abc", "/companies/?created_on_after=2024-13-40",
             "/companies/?employees=ten", "/companies/?all=maybe", "/companies/?distinct_field=website" })
        EXPECT_EQ(s.send("GET", bad, t).status, 400) << bad;

    // Distinct industries: a bare list of texts.
    const CompanyAnswer industries = s.send("GET", "/companies/?distinct_field=industry", t);
    ASSERT_EQ(industries.status, 200);
    ASSERT_TRUE(industries.body.is_array());
    std::set<std::string> seen;
    // insert().second is false for a text already in the set, so a repeated industry fails here.
    for (const json::value& v : industries.body.as_array())
        EXPECT_TRUE(seen.insert(std::string(v.as_string())).second);
    EXPECT_EQ(s.send("GET", "/records/?ordering=-createdAt&distinct_field=industry", t).status, 200);
}

TEST(StandInCompanies, oneCompanyIsWrittenByItsKeysAndForeignIdsAreRefused)
{
    CompanyStandIn s; // writes: a server of its own
    const std::string priya = s.token(1);
    const std::string hannah = s.token(5);
    // Copied out by value, because the answer it comes from is a temporary that ends with this
    // statement.
    const json::value first = s.send("GET", "/companies/?page=1&page_size=1", priya).body.at("results").at(0);
    const std::string path = "/companies/" + std::to_string(first.at("id").as_int64()) + "/";

    // A foreign id gets the same 404 as a deleted one. These refusals run before the owner's own
    // writes, so the 200 for the PUT below also shows that the refused DELETE left the company in
    // place.
    EXPECT_EQ(s.send("GET", path, hannah).status, 404) << "another business's company";
    EXPECT_EQ(s.send("DELETE", path, hannah).status, 404);
    EXPECT_EQ(s.send("PUT", path, hannah, R"({"company_name":"Taken"})").status, 404);

    // The keys written are not the keys read back: phone returns as company_phone, linkedin as
    // company_linkedin_url and technology as technologies. Further down, business_name is a second
    // way to write company_name.
    const CompanyAnswer put = s.send("PUT", path, priya,
        R"({"company_name":"Renamed Co","phone":"+1 555 0100","linkedin":"https://www.linkedin.com/company/renamed","technology":"Go"})");
    ASSERT_EQ(put.status, 200);
    const CompanyAnswer read = s.send("GET", path, priya);
    EXPECT_EQ(read.body.at("company_name"), "Renamed Co");
    EXPECT_EQ(read.body.at("company_phone"), "+1 555 0100");
    EXPECT_EQ(read.body.at("company_linkedin_url"), "https://www.linkedin.com/company/renamed");
    EXPECT_EQ(read.body.at("technologies"), "Go");
    EXPECT_EQ(s.send("PUT", path, priya, R"({"business_name":"Drawer Name"})").body.at("company_name"), "Drawer Name");
    EXPECT_EQ(s.send("PUT", path, priya, R"({"employees":250})").status, 400);

    // The log, a custom entry and allocation.
    const std::string id = std::to_string(first.at("id").as_int64());
    EXPECT_EQ(
        s.send("POST", "/companies/custom_log/", priya, R"({"company_id":)" + id + R"(,"message":"Called"})").status,
        201);
    const CompanyAnswer logs = s.send("GET", "/companies/get_company_logs/?company_id=" + id, priya);
    ASSERT_EQ(logs.status, 200);
    // The entry just posted must come first, ahead of anything else the log holds.
    EXPECT_EQ(logs.body.at("logs").at(0).at("action"), "Custom Log");
    EXPECT_EQ(logs.body.at("total_logs").as_int64(), std::int64_t(logs.body.at("logs").as_array().size()));
    EXPECT_EQ(s.send("GET", "/companies/get_company_logs/?company_id=" + id, hannah).status, 404);
    const CompanyAnswer hannahs = s.send("GET", "/contacts/?page=1&page_size=1", hannah);
    const std::string foreignContact = std::to_string(hannahs.body.at("results").at(0).at("id").as_int64());
    // A foreign company in the path is a 404, but a foreign contact in the body is a 400.
    EXPECT_EQ(
        s.send("PATCH", path + "allocate_contacts/", priya, R"({"contact_id":[)" + foreignContact + "]}").status, 400);
    EXPECT_EQ(s.send("PATCH", path + "allocate_contacts/", priya, R"({"contact_id":[1]})").status, 200);
    bool allocated = false;
    const CompanyAnswer after = s.send("GET", path, priya);
    for (const json::value& c : after.body.at("associated_contacts").as_array())
        allocated = allocated || c.at("id").as_int64() == 1;
    EXPECT_TRUE(allocated);

    // Has to come after every step that uses the company, since its path answers 404 from here on.
    EXPECT_EQ(s.send("DELETE", path, priya).status, 204);
    EXPECT_EQ(s.send("GET", path, priya).status, 404);

    // Master rows are deleted in the pool, whatever company has their id.
    EXPECT_EQ(s.send("DELETE", "/mastercompanies/3/", s.token(2)).status, 403);
    EXPECT_EQ(s.send("DELETE", "/mastercompanies/3/", priya).status, 204);
    EXPECT_EQ(s.send("GET", "/mastercompanies/3/", priya).status, 404);
}

TEST(StandInCompanies, savedCompanyListsAreListsOfTheirModel)
{
    CompanyStandIn s;
    const std::string priya = s.token(1);
    const CompanyAnswer lists
        = s.send("GET", "/lists/?source_model=lead.Company&page=1&page_size=20&ordering=-created_on", priya);
    ASSERT_EQ(lists.status, 200);
    EXPECT_EQ(lists.body.at("count").as_int64(), 22);
    const std::int64_t contactLists = s.send("GET", "/lists/?page=1", priya).body.at("count").as_int64();
    // The 24 seeded contact lists and the old one of the agent's import.
    EXPECT_EQ(contactLists, 25) << "without a model: the contact lists, as before";
    // An unknown model is refused rather than answered with an empty page.
    EXPECT_EQ(s.send("GET", "/lists/?source_model=lead.Nothing", priya).status, 400);

    const std::string listId = std::to_string(lists.body.at("results").at(0).at("id").as_int64());
    const CompanyAnswer detail = s.send("GET", "/lists/" + listId + "/", priya);
    ASSERT_EQ(detail.status, 200);
    EXPECT_EQ(detail.body.at("source_model_display").at("display_name"), "Company");
    const json::value& member = detail.body.at("list_records").at(0).at("record_data");
    EXPECT_TRUE(member.at("company_name").is_string());

    const std::int64_t own = s.send("GET", "/companies/?page=1&page_size=1&ordering=createdAt", priya)
                                 .body.at("results")
                                 .at(0)
                                 .at("id")
                                 .as_int64();
    const std::int64_t foreign
        = s.send("GET", "/companies/?page=1&page_size=1", s.token(5)).body.at("results").at(0).at("id").as_int64();
    const std::string add = "/lists/" + listId + "/add_records/";
    // Both refusals, a foreign company's id and an id that is not a number, are tried before the
    // one valid add.
    EXPECT_EQ(s.send("POST", add, priya, R"({"record_ids":[)" + std::to_string(foreign) + "]}").status, 400);
    EXPECT_EQ(s.send("POST", add, priya, R"({"record_ids":["x"]})").status, 400);
    ASSERT_EQ(s.send("POST", add, priya, R"({"record_ids":[)" + std::to_string(own) + "]}").status, 200);
    bool found = false;
    const CompanyAnswer added = s.send("GET", "/lists/" + listId + "/", priya);
    // A list record names its company by object_id, so that is what is compared with the id sent
    // in record_ids.
    for (const json::value& r : added.body.at("list_records").as_array())
        found = found || r.at("object_id").as_int64() == own;
    EXPECT_TRUE(found);

    const CompanyAnswer made = s.send(
        "POST", "/lists/", priya, R"({"list_name":"Fresh","list_description":"","source_model_name":"lead.Company"})");
    ASSERT_EQ(made.status, 201);
    // 22 seeded lists and the one just made. Adding a record to an existing list does not change
    // this count.
    EXPECT_EQ(s.send("GET", "/lists/?source_model=lead.Company&page=1", priya).body.at("count").as_int64(), 23);
}
