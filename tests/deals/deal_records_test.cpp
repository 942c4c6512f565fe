// The deal records: a field of the wrong kind reads as missing and keeps its
// row, a block of the wrong shape or a row without its id leaves the row out
// (counted), and an envelope of the wrong kind fails the whole answer; the
// amount is read in any whole form and is left out when it is none; rows and
// details differ in what a missing key gives.

#include "models/deal/deal_model.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::optional<DealResponse> page(const char* rowJson)
{
    const QByteArray body = QByteArray(R"({"count":1,"next":null,"results":[)") + rowJson + "]}";
    return DealResponse::fromBytes(body);
}

struct StrictCase {
    const char* label;
    const char* row;
    bool kept; // the row is read (else left out and counted)
    std::function<void(const DealModel&)> check = {};
};

} // namespace

TEST(DealRecords, aWrongKindKeepsTheRowAWrongShapeLeavesItOutAndTheRowDefaultsHold)
{
    const StrictCase cases[] = {
        { "whole amount", R"({"id":1,"deal_amount":1500})", true,
            [](const DealModel& d) { EXPECT_EQ(d.dealAmount, 1500); } },
        // An amount is read in any whole form; one that is no whole number
        // leaves the amount out, never the row or the page.
        { "whole amount with a fraction part", R"({"id":1,"deal_amount":1500.0})", true,
            [](const DealModel& d) { EXPECT_EQ(d.dealAmount, 1500); } },
        { "amount in text", R"({"id":1,"deal_amount":" 1500 "})", true,
            [](const DealModel& d) { EXPECT_EQ(d.dealAmount, 1500); } },
        { "amount in text with a fraction part", R"({"id":1,"deal_amount":"1500.00"})", true,
            [](const DealModel& d) { EXPECT_EQ(d.dealAmount, 1500); } },
        { "fractional amount", R"({"id":1,"deal_amount":1500.5})", true,
            [](const DealModel& d) { EXPECT_FALSE(d.dealAmount); } },
        { "amount a word", R"({"id":1,"deal_amount":"lots","deal_name":"Kept"})", true,
            [](const DealModel& d) {
                EXPECT_FALSE(d.dealAmount);
                EXPECT_EQ(d.dealName, QStringLiteral("Kept"));
            } },
        { "amount an object", R"({"id":1,"deal_amount":{"value":3}})", true,
            [](const DealModel& d) { EXPECT_FALSE(d.dealAmount); } },
        { "id in text", R"({"id":"7"})", true, [](const DealModel& d) { EXPECT_EQ(d.id, 7); } },
        { "no id", R"({"deal_name":"Lost"})", false },
        { "id a word", R"({"id":"x","deal_name":"Lost"})", false },
        { "name a number", R"({"id":1,"deal_name":12})", true,
            [](const DealModel& d) { EXPECT_EQ(d.dealName, QString()); } },
        { "partner block a text", R"({"id":1,"partners_data":"Luis"})", false },
        { "a field of a record block of the wrong kind", R"({"id":1,"business_record_data":{"id":"x"}})", true },
        { "null and missing blocks", R"({"id":1,"partners_data":null,"contact_data":null})", true,
            [](const DealModel& d) {
                EXPECT_FALSE(d.partnersData);
                EXPECT_FALSE(d.contactData);
                EXPECT_FALSE(d.leadData);
                EXPECT_FALSE(d.companyData);
            } },
        { "no record: no status", R"({"id":1})", true,
            [](const DealModel& d) { EXPECT_FALSE(d.businessRecordStatus); } },
        { "record with a null status", R"({"id":1,"business_record_data":{"status":null}})", true,
            [](const DealModel& d) { EXPECT_FALSE(d.businessRecordStatus); } },
        { "record with a status", R"({"id":1,"business_record_data":{"status":"Active","zip_code":560001}})", true,
            [](const DealModel& d) { EXPECT_EQ(d.businessRecordStatus, QStringLiteral("Active")); } },
        { "missing dates read empty", R"({"id":1})", true,
            [](const DealModel& d) {
                EXPECT_EQ(d.closedDate, QString());
                EXPECT_EQ(d.createdOn, QString());
                EXPECT_FALSE(d.dealAmount);
            } },
        { "partner name from the user", R"({"id":1,"partners_data":{"id":7,"user":{"name":"Luis"}}})", true,
            [](const DealModel& d) { EXPECT_EQ(d.partnersData->userName, QStringLiteral("Luis")); } },
        { "row lead e-mail defaults to empty", R"({"id":1,"lead_data":{"id":3}})", true,
            [](const DealModel& d) { EXPECT_EQ(d.leadData->email, QString()); } },
        { "accepted key of the wrong kind", R"({"id":1,"deal_note":5})", true },
    };
    for (const StrictCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto p = page(c.row);
        ASSERT_TRUE(p.has_value());
        ASSERT_EQ(p->results.size(), c.kept ? 1 : 0);
        EXPECT_EQ(p->unreadable, c.kept ? 0 : 1);
        if (c.kept && c.check)
            c.check(p->results.first());
    }
    EXPECT_FALSE(DealResponse::fromBytes(R"({"count":"3","results":[]})")) << "count in text";
    EXPECT_FALSE(DealResponse::fromBytes(R"({"count":3,"totalData":2.5,"results":[]})"));
    const auto envelope = DealResponse::fromBytes(R"({"count":3,"next":"http://x/?page=2","results":[]})");
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(envelope->hasNext());
}

TEST(DealRecords, aDetailLeavesMissingDatesAbsentAndKeepsTheWholeRecord)
{
    const auto bare = DealDetailModel::fromBytes(R"({"id":4,"lead_data":{"id":2}})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->closedDate);
    EXPECT_FALSE(bare->createdOn);
    EXPECT_FALSE(bare->leadData->email) << "a detail's missing lead e-mail is absent";

    const auto full = DealDetailModel::fromBytes(R"({"id":4,"deal_amount":25000,
        "business_record_data":{"id":9,"business_name":"Acme","zip_code":560001,
            "user":{"name":"Ada","email":"ada@acme.example","contact":"+919876543210"}},
        "partners_data":{"id":7,"business_name":"Luis Co","user":{"name":"Luis","email":"l@x.example"}}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->businessRecordData->zipCode, QStringLiteral("560001"));
    EXPECT_EQ(full->businessRecordData->contact, QStringLiteral("+919876543210"));
    EXPECT_EQ(full->partnersData->email, QStringLiteral("l@x.example"));
    const auto odd = DealDetailModel::fromBytes(R"({"id":4,"deal_amount":25000.5,"deal_name":"Odd"})");
    ASSERT_TRUE(odd) << "an amount that is no whole number costs the amount only";
    EXPECT_FALSE(odd->dealAmount);
    EXPECT_EQ(odd->dealName, QStringLiteral("Odd"));
    const auto textual = DealDetailModel::fromBytes(R"({"id":4,"deal_amount":"25000"})");
    ASSERT_TRUE(textual);
    EXPECT_EQ(textual->dealAmount, 25000);
}

TEST(DealRecords, logsAndTheFunnel)
{
    const auto logs = DealLogsResponse::fromBytes(R"({"deal_id":4,"logs":[{"action":"Deal Created"}]})");
    ASSERT_TRUE(logs);
    EXPECT_EQ(logs->logs.first().performedBy.id, 0);
    EXPECT_EQ(logs->logs.first().performedBy.name, QString());
    // A log of the wrong kind reads as missing; a log that is no object fails.
    EXPECT_TRUE(DealLogsResponse::fromBytes(R"({"logs":[{"action":3}]})"));
    EXPECT_FALSE(DealLogsResponse::fromBytes(R"({"logs":[1]})"));

    const auto funnel = DealPipelineModel::fromJson(
        *json::parseObject(R"({"success":true,"data":{"funnel":[{"stage_group":"Won","count":3,"percentage":40}]}})"));
    ASSERT_TRUE(funnel);
    EXPECT_DOUBLE_EQ(funnel->funnel.first().percentage, 40.0);

    // A step without its stage is left out and counted; one without a
    // count keeps its stage and shows no count. No funnel list: no answer.
    const auto odd = DealPipelineModel::fromJson(*json::parseObject(
        R"({"data":{"funnel":[{"stage_group":null,"count":2},7,{"stage_group":"Won","count":null}]}})"));
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->funnel.size(), 1);
    EXPECT_EQ(odd->funnel.first().stageGroup, QStringLiteral("Won"));
    EXPECT_EQ(odd->funnel.first().count, -1);
    EXPECT_EQ(odd->unreadable, 2);
    for (const char* other : { R"({"data":null})", R"({"data":{"funnel":{}}})", R"({"data":[]})", R"({})" }) {
        QString error;
        EXPECT_FALSE(DealPipelineModel::fromJson(*json::parseObject(other), &error)) << other;
        EXPECT_FALSE(error.isEmpty()) << other;
    }
}
