// The company records read from the server's answers: the list row and its
// page (a field of another kind reads as missing, a row of the wrong shape
// is left out and counted, an envelope of another kind fails the page), the
// tolerant detail record, the log and the saved lists.

#include "models/company/company_details.h"
#include "models/company/company_info.h"
#include "models/company/company_list.h"
#include "models/company/company_logs_response.h"
#include "models/company/company_model.h"
#include "models/company/industry_model.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// For literals that hold a valid JSON object: the result is unwrapped at once, so broken text ends
// the test here and not in a later check.
json::Object companyObject(const char* text)
{
    return json::parseObject(QByteArray(text)).value();
}

// Wraps the row text in a fixed envelope and reads the whole page, so a row goes through the same
// path as a server answer. The totals in the envelope are constants and do not follow the rows
// given.
std::optional<CompanyResponse> companyPage(const QString& row)
{
    return CompanyResponse::fromBytes(
        (QStringLiteral(R"({"totalData":3,"count":1,"next":null,"results":[)") + row + QStringLiteral("]}")).toUtf8());
}

} // namespace

// Each case is read next to a good row with id 9, which shows that a bad row affects neither its
// neighbour nor the page.
TEST(CompanyRecords, aWrongKindKeepsTheRowAWrongShapeOrDateLeavesItOut)
{
    struct Case {
        const char* what;
        const char* row;
        // Decides both expected numbers: a kept row gives 2 results and 0 unreadable, a dropped
        // one gives 1 result and 1 unreadable.
        bool kept; // the row is read (else left out and counted)
        // Optional: a case without a check leaves this empty, and the loop tests it before
        // calling, since calling an empty std::function throws.
        std::function<void(const CompanyData&)> check = {};
    };
    // The cases separate two outcomes. A plain field of the wrong kind, such as a number for a
    // name, reads as empty and the row stays. An unusable id, a creator that is no object or a
    // date text that cannot be parsed drops the row.
    const Case cases[] = {
        { "employees as text", R"({"id":1,"employees":"250"})", true,
            [](const CompanyData& c) { EXPECT_EQ(c.employees, QStringLiteral("250")); } },
        { "employees as a number", R"({"id":1,"employees":250})", true,
            [](const CompanyData& c) { EXPECT_EQ(c.employees, QString()); } },
        { "annual revenue as a number", R"({"id":1,"annual_revenue":5000000})", true,
            [](const CompanyData& c) { EXPECT_EQ(c.annualRevenue, QString()); } },
        // A row is opened by its id: one without a usable id is left out.
        { "an id in text", R"({"id":"1"})", true, [](const CompanyData& c) { EXPECT_EQ(c.id, 1); } },
        { "an id that is no number", R"({"id":"x","company_name":"Acme"})", false },
        { "an id that is a flag", R"({"id":true,"company_name":"Acme"})", false },
        { "an id with a fraction", R"({"id":1.5,"company_name":"Acme"})", false },
        { "an id of 0", R"({"id":0,"company_name":"Acme"})", false },
        { "no id", R"({"company_name":"Acme"})", false },
        { "a name that is a number", R"({"id":1,"company_name":7})", true,
            [](const CompanyData& c) { EXPECT_EQ(c.companyName, QString()); } },
        { "a creator that is not a map", R"({"id":1,"created_by":3})", false },
        { "a creator whose id is text", R"({"id":1,"created_by":{"id":"x","name":"A"}})", true,
            [](const CompanyData& c) {
                // The assertion guards the dereferences below. In a lambda it leaves just the
                // lambda, so the loop goes on with the next case.
                ASSERT_TRUE(c.createdBy);
                // A creator's unusable id falls back to 0 and the row is kept, whereas the same
                // fault in the row's own id would drop the row.
                EXPECT_EQ(c.createdBy->id, 0);
                EXPECT_EQ(c.createdBy->name, QStringLiteral("A"));
            } },
        { "a date that is no date", R"({"id":1,"created_on":"yesterday"})", false },
        { "a date that is a number", R"({"id":1,"created_on":20240101})", true,
            [](const CompanyData& c) {
                // A number is not read as a date, so 20240101 counts as missing and the current
                // time is used. The 5 seconds allow for the time between parsing and this check.
                EXPECT_LE(qAbs(c.createdOn.secsTo(QDateTime::currentDateTime())), 5) << "a missing date is now";
            } },
        { "nulls everywhere", R"({"id":null,"company_name":null,"company_email":null,"created_by":null})", false },
        { "nulls but the id", R"({"id":1,"company_name":null,"company_email":null,"created_by":null})", true },
    };
    for (const Case& c : cases) {
        // Names the case in each failure message, as the assertions are shared by all of them.
        SCOPED_TRACE(c.what);
        QString error;
        // The good row goes first and the case's row second, which is why front() is checked for
        // id 9 and back() is handed to the case's check.
        const auto page = CompanyResponse::fromBytes((QStringLiteral(R"({"totalData":2,"results":[{"id":9},)")
                                                         + QString::fromLatin1(c.row) + QStringLiteral("]}"))
                                                         .toUtf8(),
            &error);
        ASSERT_TRUE(page) << error.toStdString();
        ASSERT_EQ(page->results.size(), c.kept ? 2 : 1);
        EXPECT_EQ(page->results.front().id, 9) << "the row beside it stays";
        EXPECT_EQ(page->unreadable, c.kept ? 0 : 1);
        if (c.kept && c.check)
            c.check(page->results.back());
    }
    const auto kept = companyPage(QStringLiteral(R"({"id":1,"employees":"250"})"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->results.front().employees, QStringLiteral("250"));
}

TEST(CompanyRecords, datesNullsAndTheEnvelope)
{
    // Taken before parsing, so the time filled in for a missing date must lie between this moment
    // and the one read after it.
    const QDateTime before = QDateTime::currentDateTime();
    const auto page = CompanyResponse::fromBytes(R"({"totalData":57,"count":20,"next":"http://x/?page=2","results":[
        {"id":1},
        {"id":2,"created_on":"2024-03-05"},
        {"id":3,"created_on":"2024-03-05T10:15:30Z"},
        {"id":4,"created_on":"2024-03-05 10:15:30.250"},
        {"id":5,"created_on":"2024-03-05T10:15:30+05:30","company_email":null,"website":null,"contact_number":"+1 5"}]})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->totalData, 57);
    EXPECT_EQ(page->count, 20);
    EXPECT_TRUE(page->hasNext());
    const QList<CompanyData>& rows = page->results;
    EXPECT_GE(rows[0].createdOn, before) << "a missing date is now";
    EXPECT_LE(rows[0].createdOn, QDateTime::currentDateTime());
    EXPECT_EQ(rows[1].createdOn, QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "a date alone: local midnight";
    // QDateTime equality compares moments and ignores how they are expressed, so the time spec
    // needs a check of its own.
    EXPECT_EQ(rows[1].createdOn.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(rows[2].createdOn, QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30), Qt::UTC));
    EXPECT_EQ(rows[2].createdOn.timeSpec(), Qt::UTC);
    EXPECT_EQ(rows[3].createdOn, QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30, 250))) << "no zone: local";
    // The offset is taken off to reach UTC: 10:15:30 minus 5:30 is 04:45:30.
    EXPECT_EQ(rows[4].createdOn, QDateTime(QDate(2024, 3, 5), QTime(4, 45, 30), Qt::UTC));
    // The e-mail is optional and can tell none from empty; the website is a plain string, so null
    // and empty end up the same.
    EXPECT_FALSE(rows[4].companyEmail.has_value()) << "a null e-mail stays none";
    EXPECT_EQ(rows[4].website, QString()) << "a null website is empty";
    EXPECT_TRUE(rows[4].website.isEmpty());
    EXPECT_EQ(rows[4].contactNumber, QStringLiteral("+1 5"));

    // Only the results are given here: missing totals read as 0 and a missing next means there is
    // no further page.
    const auto empty = CompanyResponse::fromBytes(R"({"results":[]})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->totalData, 0);
    EXPECT_EQ(empty->count, 0);
    EXPECT_FALSE(empty->hasNext());
    EXPECT_TRUE(empty->results.isEmpty());
    const auto lastPage = CompanyResponse::fromBytes(R"({"next":"","results":[]})");
    ASSERT_TRUE(lastPage);
    EXPECT_FALSE(lastPage->hasNext()) << "an empty next is the last page";
    // The envelope is stricter than a row. A total sent as the text "3" fails the whole page,
    // while a wrong kind in a row's plain field is just read as empty.
    for (const char* bad :
        { R"({"totalData":"3"})", R"({"count":"3"})", R"({"next":5})", R"({"previous":[]})", R"({"results":{}})" })
        EXPECT_FALSE(CompanyResponse::fromBytes(QByteArray(bad))) << bad;
    const auto noObject = CompanyResponse::fromBytes(R"({"totalData":2,"results":[7,{"id":8}]})");
    ASSERT_TRUE(noObject) << "a row that is no object is left out, not the page";
    ASSERT_EQ(noObject->results.size(), 1);
    EXPECT_EQ(noObject->results.front().id, 8);
    // The bare 7 is counted here, so callers can tell that a row was left out even though the page
    // itself was read.
    EXPECT_EQ(noObject->unreadable, 1);

    // The row writes back its fourteen keys in order.
    const json::Object back = rows[2].toJson();
    QStringList keys;
    for (const auto& member : back)
        keys << json::toQString(member.key());
    // The lists are compared in order, so moving a key in toJson fails this check as much as
    // dropping one.
    EXPECT_EQ(keys,
        QStringList(
            { "id", "company_name", "contact_person", "annual_revenue", "created_on", "website", "company_country",
                "industry", "employees", "technologies", "company_email", "contact_number", "source", "created_by" }));
    // Writing and reading back must give the same moment, so the written date has to keep its UTC
    // zone; without one it would be read as local time.
    EXPECT_EQ(CompanyData::fromJson(back)->createdOn, rows[2].createdOn);
}

TEST(CompanyRecords, companyInfoAndIndustryNames)
{
    const CompanyInfo info = CompanyInfo::fromJson(companyObject(
        R"({"id":4,"company_name":"Harbor","website":"https://h.example","company_email":"a@h.example","contact_number":"+1"})"));
    // The braces fill the fields by position: id, name, website, e-mail, number. Reordering the
    // struct's members would change what this compares.
    EXPECT_EQ(info, (CompanyInfo { 4, "Harbor", "https://h.example", "a@h.example", "+1" }));

    const json::Value mixed
        = *json::parse(R"({"results":[{"industry":"  Retail "},{"industry":"Retail"},"Banking",7,{}]})");
    // Names are trimmed before duplicates are removed, so "  Retail " and "Retail" become one. A
    // bare string counts as a name too, while 7 and the empty object are skipped.
    EXPECT_EQ(IndustryModel::parseNames(mixed), QStringList({ "Retail", "Banking" }));
    // Names that are blank after trimming are dropped. The next check shows that a lone string is
    // not taken as a list of one.
    EXPECT_TRUE(IndustryModel::parseNames(*json::parse(R"(["", "  "])")).isEmpty());
    EXPECT_TRUE(IndustryModel::parseNames(*json::parse(R"("Retail")")).isEmpty());
}

// Follows other rules than the list row: several values that read as empty there, or would drop
// the row, are converted or set to none here.
TEST(CompanyRecords, theDetailRecordIsTolerant)
{
    const auto d = CompanyDetailsModel::fromJson(companyObject(R"({
        "id": 7,
        "associated_contacts": [12, "13", null,
            {"contact_data": {"name": "Ana", "mobile_phone": "+1 1", "id": 44}},
            {"corporate_phone": "+1 2", "contact_data": {"mobile_phone": "+1 3"}, "contact_name": "Bo", "role": "CTO"}],
        "employees": 250, "annual_revenue": 12.5, "industry": null,
        "total_funding": null, "latest_funding": 5000000, "business": {"id": 1},
        "deleted_on": "not a date", "created_on": "2024-01-02T03:04:05Z",
        "emails": ["a@x.example"], "partners": [{"id": 1}]
    })"));
    ASSERT_TRUE(d);
    // All five entries are kept, even the null one, which becomes an entry with id 0 and no
    // details. A bare number or a numeric text is taken as the id alone.
    ASSERT_EQ(d->associatedContacts.size(), 5);
    EXPECT_EQ(d->associatedContacts[0], (AssociatedContact { 12, {} }));
    EXPECT_EQ(d->associatedContacts[1], (AssociatedContact { 13, {} }));
    EXPECT_EQ(d->associatedContacts[2], (AssociatedContact { 0, {} }));
    // The entry has no id of its own, so the one inside contact_data is used, along with the name
    // and mobile phone found there.
    EXPECT_EQ(d->associatedContacts[3].id, 44);
    EXPECT_EQ(d->associatedContacts[3].name, QStringLiteral("Ana"));
    EXPECT_EQ(d->associatedContacts[3].phone, QStringLiteral("+1 1"));
    EXPECT_EQ(d->associatedContacts[4].phone, QStringLiteral("+1 2")) << "the top-level number first";
    EXPECT_EQ(d->associatedContacts[4].name, QStringLiteral("Bo"));
    EXPECT_EQ(d->associatedContacts[4].title, QStringLiteral("CTO"));
    // Numbers are turned into text here: 250 becomes "250" and 12.5 becomes "12.5". In the list
    // row the same numeric employees value reads as empty.
    EXPECT_EQ(d->employees, QStringLiteral("250"));
    EXPECT_EQ(d->annualRevenue, QStringLiteral("12.5"));
    EXPECT_EQ(d->industry, QString());
    // The funding fields keep the JSON value as sent, so 5000000 stays a number. A null one
    // becomes an empty string instead of staying null.
    EXPECT_EQ(d->totalFunding, json::Value(""));
    EXPECT_EQ(d->latestFunding, json::Value(5000000));
    EXPECT_TRUE(d->business.is_object());
    // Date text that cannot be parsed gives no date and the record survives; in a list row,
    // unreadable text in created_on drops the row.
    EXPECT_FALSE(d->deletedOn);
    EXPECT_EQ(d->createdOn, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_TRUE(d->associatedDeals.isEmpty());
    // The input names 12 keys but 41 are written, so fields the server did not send are written as
    // well. Adding a field to the output means changing this number.
    EXPECT_EQ(d->toJson().size(), 41u);

    // A plain value of another kind only reads as missing; a wrong shape
    // fails the record.
    const auto odd = CompanyDetailsModel::fromJson(companyObject(R"({"id":"7","company_name":3,"deleted":"no"})"));
    ASSERT_TRUE(odd);
    // The record's own id must be a number: the text "7" reads as 0, although the text "13" is
    // accepted as a contact's id above.
    EXPECT_EQ(odd->id, 0);
    EXPECT_EQ(odd->companyName, QString());
    EXPECT_FALSE(odd->deleted);
    // Deals do not share the tolerance of contacts: a bare number in the list fails the record,
    // while a bare 12 among the contacts is taken as an id.
    for (const char* bad : { R"({"created_by":5})", R"({"associated_contacts":{}})", R"({"associated_deals":[1]})" })
        EXPECT_FALSE(CompanyDetailsModel::fromJson(companyObject(bad))) << bad;
}

TEST(CompanyRecords, logsAndSavedListsByTheirRules)
{
    const auto logs = CompanyLogsResponse::fromJson(companyObject(
        R"({"company_id":5,"company_name":7,"total_logs":2,"logs":[{"action":"Created","object_id":5},{"action":3,"performed_by":{"id":2,"name":"Dan"}}]})"));
    ASSERT_TRUE(logs);
    // A number in a text field is turned into text here, so the name 7 becomes "7" and the action
    // 3 becomes "3".
    EXPECT_EQ(logs->companyName, QStringLiteral("7"));
    EXPECT_EQ(logs->logs[0].performedBy, (PerformedBy { 0, {} })) << "no performer: id 0 and no name";
    EXPECT_EQ(logs->logs[1].action, QStringLiteral("3"));
    EXPECT_EQ(logs->logs[1].performedBy.name, QStringLiteral("Dan"));
    // Ids and totals must be whole numbers, not text or fractions. One bad log entry fails the
    // whole response, unlike the company page, where a bad row is left out and counted.
    for (const char* bad : { R"({"company_id":"5"})", R"({"total_logs":1.5})", R"({"logs":{}})",
             R"({"logs":[{"object_id":"x"}]})", R"({"logs":[{"extra_info":[]}]})", R"({"logs":[{"performed_by":1}]})",
             R"({"logs":[{"performed_by":{"id":"2"}}]})" })
        EXPECT_FALSE(CompanyLogsResponse::fromJson(companyObject(bad))) << bad;

    // Holds the input and the three derived values whose sources or conversions vary: the name,
    // the count and the creator.
    struct Row {
        const char* json;
        QString name;
        qint64 count;
        std::optional<QString> createdBy;
    };
    // A null list_name falls back to name. The count accepts the text "12" but turns 12.5 into 0.
    // For the creator, a non-empty created_by_name wins over the created_by object, an empty one
    // gives way to its full_name, and a created_by that is no object gives none.
    const Row rows[] = {
        { R"({"list_name":null,"name":"Fallback"})", "Fallback", 0, std::nullopt },
        { R"({})", "", 0, std::nullopt },
        { R"({"list_name":"A","record_count":"12"})", "A", 12, std::nullopt },
        { R"({"list_name":"A","record_count":12.5})", "A", 0, std::nullopt },
        { R"({"list_name":"A","created_by_name":"","created_by":{"full_name":"Full"}})", "A", 0, "Full" },
        { R"({"list_name":"A","created_by":7})", "A", 0, std::nullopt },
        { R"({"list_name":"A","created_by_name":"Named","created_by":{"name":"Other"}})", "A", 0, "Named" },
    };
    for (const Row& r : rows) {
        const CompanyList l = CompanyList::fromJson(companyObject(r.json));
        EXPECT_EQ(l.name, r.name) << r.json;
        EXPECT_EQ(l.recordCount, r.count) << r.json;
        EXPECT_EQ(l.createdBy, r.createdBy) << r.json;
    }

    const auto detail = CompanyListDetail::fromJson(companyObject(R"({"id":"3","list_name":"L","source_model":21,
        "source_model_display":{"id":21,"name":"Company"},
        "list_records":[{"id":1,"object_id":"9","record_data":{"name":"Only Name"}},
                        {"id":2,"object_id":10,"record_data":{"name":"N","company_name":"Company Name","email":"e@x"}},
                        {"id":3,"object_id":11}]})"));
    ASSERT_TRUE(detail);
    // Ids sent as text are accepted here: "3" reads as 3, and the object_id "9" below reads as 9.
    EXPECT_EQ(detail->id, 3);
    // The display object carries just a name, which then serves as the display name.
    EXPECT_EQ(detail->sourceModelDisplay->displayName, QStringLiteral("Company"));
    EXPECT_EQ(detail->listRecords[0].objectId, 9);
    EXPECT_EQ(detail->listRecords[0].recordData->name, QStringLiteral("Only Name"));
    // When both keys are present company_name wins over name; the record above has name alone and
    // uses that.
    EXPECT_EQ(detail->listRecords[1].recordData->name, QStringLiteral("Company Name"));
    EXPECT_EQ(detail->listRecords[1].recordData->email, QStringLiteral("e@x"));
    // Missing record_data stays none, so code that reads a record's name has to check for it
    // first.
    EXPECT_FALSE(detail->listRecords[2].recordData);
    // A wrong shape inside a single record fails the whole detail, so no partly read list is
    // returned.
    for (const char* bad : { R"({"source_model_display":1})", R"({"list_records":{}})",
             R"({"list_records":[{"record_data":"x"}]})", R"({"list_records":[{"content_type_display":2}]})" })
        EXPECT_FALSE(CompanyListDetail::fromJson(companyObject(bad))) << bad;
    EXPECT_FALSE(CompanyListResponse::fromJson(companyObject(R"({"results":{}})")));
    // A null results is accepted where an object is refused, and the count may be text: "4" reads
    // as 4, though the company page fails on a count sent that way.
    EXPECT_EQ(CompanyListResponse::fromJson(companyObject(R"({"count":"4","results":null})"))->count, 4);
}
