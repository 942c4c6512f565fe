// The lead records read from the wire: the row and its page, the detail,
// the activity log and the saved lists, by their edge cases.

#include "models/lead/lead_details.h"
#include "models/lead/lead_list.h"
#include "models/lead/lead_logs_response.h"
#include "models/lead/lead_model.h"
#include "utils/json.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Feeds small JSON texts to the lead models and checks what each field becomes, above all when
// keys are missing, null or of an unexpected kind. A plain value of the wrong kind mostly reads as
// missing or as a default, while a block of the wrong shape fails its record; a page drops such a
// row and counts it. Most tests are tables pairing a text with a check or an expected id, and this
// helper parses the texts. A text that is no object marks the test as failed but still yields an
// empty object, so the run goes on.
json::Object obj(const char* text)
{
    auto o = json::parseObject(QByteArray(text));
    EXPECT_TRUE(o) << text;
    return o.value_or(json::Object());
}

} // namespace

TEST(LeadRecords, rowEdgeCases)
{
    struct Case {
        const char* row;
        std::function<void(const Lead&)> check;
    };
    // Several fields have more than one source, and the cases fix which one wins.
    // `associated_company` 9 beats `company_name` "Acme" and turns into the text "9"; a null
    // `remarks` gives way to the one in `business_info`; an empty `assigned_status` beside a
    // `status` of "Assigned" still reads as none.
    const std::vector<Case> cases = {
        { R"({"partners":[{"user":{"name":"  Ana Ruiz "}},"Bo",{"id":3}]})",
            [](const Lead& l) {
                // Three entries give two names: the nested one is trimmed, the bare text is taken
                // as it stands, and the entry with just an id has no name to add.
                EXPECT_EQ(l.partnerNames, (QStringList { "Ana Ruiz", "Bo" }));
            } },
        { R"({"partners":[],"partner_assignments":[{"user_name":"Cy"}]})",
            [](const Lead& l) {
                // An empty `partners` list does not win: the names then come from the assignments.
                EXPECT_EQ(l.partnerNames, QStringList { "Cy" });
                ASSERT_EQ(l.partnerAssignments.size(), 1);
                EXPECT_EQ(l.partnerAssignments[0].userName, QStringLiteral("Cy"));
                // Keys the assignment lacks become empty text or 0 and do not fail the row.
                EXPECT_EQ(l.partnerAssignments[0].status, QString());
                EXPECT_EQ(l.partnerAssignments[0].id, 0);
                EXPECT_EQ(l.partnerAssignments[0].partnerId, 0);
            } },
        { R"({"business_info":{"lead_stage":"RESPONDED"}})",
            [](const Lead& l) { EXPECT_EQ(l.leadStage, QStringLiteral("RESPONDED")); } },
        { R"({"stage":4})", [](const Lead& l) { EXPECT_EQ(l.leadStage, QStringLiteral("4")); } },
        { R"({})", [](const Lead& l) { EXPECT_EQ(l.leadStage, QString()); } },
        { R"({"assigned_status":"","status":"Assigned"})", [](const Lead& l) { EXPECT_FALSE(l.assignedStatus); } },
        { R"({"business_info":{"status":"UnAssigned"}})",
            [](const Lead& l) { EXPECT_EQ(l.assignedStatus, QStringLiteral("UnAssigned")); } },
        { R"({"associated_contact_ids":[12,"15","x",null],"associated_contact":12})",
            [](const Lead& l) {
                // The text "15" is read as a number, "x" and null are dropped, and the single
                // `associated_contact` 12 is already in the list, so it is not added twice.
                EXPECT_EQ(l.associatedContactIds, (QList<qint64> { 12, 15 }));
            } },
        { R"({"associated_contact":"7"})",
            [](const Lead& l) { EXPECT_EQ(l.associatedContactIds, QList<qint64> { 7 }); } },
        { R"({"associated_company":9,"company_name":"Acme"})",
            [](const Lead& l) { EXPECT_EQ(l.associatedCompany, QStringLiteral("9")); } },
        { R"({"company_name":"Acme"})", [](const Lead& l) { EXPECT_EQ(l.associatedCompany, QStringLiteral("Acme")); } },
        { R"({"modifiedAt":1700})", [](const Lead& l) { EXPECT_EQ(l.updatedOn, QStringLiteral("1700")); } },
        { R"({"name":"A"})", [](const Lead& l) { EXPECT_FALSE(l.updatedOn); } },
        { R"({"business_info":{"id":"17"}})",
            [](const Lead& l) {
                ASSERT_TRUE(l.businessInfo);
                EXPECT_EQ(l.businessInfo->id, 17);
            } },
        { R"({"business_info":{"id":3.0}})",
            [](const Lead& l) {
                ASSERT_TRUE(l.businessInfo);
                // 3.0 is a floating number in JSON terms and is not taken as an id, although its
                // value is whole. The block itself is kept.
                EXPECT_EQ(l.businessInfo->id, 0);
            } },
        { R"({"business_info":{"id":"x"}})", [](const Lead& l) { EXPECT_EQ(l.businessInfo->id, 0); } },
        { R"({"remarks":null,"business_info":{"remarks":"call back"}})",
            [](const Lead& l) { EXPECT_EQ(l.remark, QStringLiteral("call back")); } },
    };
    for (const Case& c : cases) {
        QString error;
        const auto lead = Lead::fromJson(obj(c.row), &error);
        // Has to stop the test on failure, since the check on the next line dereferences the lead.
        ASSERT_TRUE(lead) << c.row << " " << error.toStdString();
        c.check(*lead);
    }
}

// A row of a page is opened by its id: one without a usable id is left out
// and counted, read from the document or from the bytes.
TEST(LeadRecords, aPageRowWithoutAUsableIdIsLeftOutAndCounted)
{
    struct Case {
        const char* what;
        const char* row;
        std::optional<qint64> id; // none: left out and counted
    };
    // In a page an id written as text counts, so "7" opens lead 7. `Lead::fromJson` on its own
    // reads the id "5" as 0, as the next test shows. Flags, fractions and 0 are unusable in both
    // number and meaning: none of them yields a row.
    const Case cases[] = {
        { "a whole id", R"({"id":7,"name":"Ann"})", 7 },
        { "an id in text", R"({"id":"7","name":"Ann"})", 7 },
        { "a null id", R"({"id":null,"name":"Ann"})", std::nullopt },
        { "no id", R"({"name":"Ann"})", std::nullopt },
        { "an id that is no number", R"({"id":"x","name":"Ann"})", std::nullopt },
        { "an id that is a flag", R"({"id":true,"name":"Ann"})", std::nullopt },
        { "an id with a fraction", R"({"id":7.5,"name":"Ann"})", std::nullopt },
        { "an id of 0", R"({"id":0,"name":"Ann"})", std::nullopt },
        { "every value null", R"({"id":null,"name":null,"email":null,"company":null})", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good row with id 1 comes first in each page. A usable id 7 then gives two rows and
        // `unreadable` 0; a null id gives one row and `unreadable` 1.
        const QByteArray body = QByteArray(R"({"totalData":2,"count":2,"results":[{"id":1},)") + c.row + "]}";
        QString error;
        const auto fromDocument = LeadsModel::fromJson(obj(body.constData()), &error);
        ASSERT_TRUE(fromDocument) << error.toStdString();
        const auto fromBytes = LeadsModel::fromBytes(body, &error);
        ASSERT_TRUE(fromBytes) << error.toStdString();
        // Both ways of reading a page, from the parsed document and from the bytes, must give the
        // same result, so a rule changed in one has to change in the other.
        for (const LeadsModel* page : { &*fromDocument, &*fromBytes }) {
            ASSERT_EQ(page->results.size(), c.id ? 2 : 1);
            EXPECT_EQ(page->results.front().id, 1) << "the row beside it stays";
            EXPECT_EQ(page->unreadable, c.id ? 0 : 1);
            if (c.id)
                EXPECT_EQ(page->results.back().id, *c.id);
        }
    }
}

TEST(LeadRecords, aWrongKindKeepsTheRowAWrongShapeFailsItAndTheEnvelopeThePage)
{
    struct Kept {
        const char* row;
        std::function<void(const Lead&)> check;
    };
    // The wrong kind costs the field and not the row: a number is no company name, and the text
    // "2" is no `partners_count` here, though the detail record does accept a count in text.
    const std::vector<Kept> kept = {
        { R"({"company":5})", [](const Lead& l) { EXPECT_EQ(l.company.value_or(QString()), QString()); } },
        { R"({"id":"5"})", [](const Lead& l) { EXPECT_EQ(l.id, 0); } },
        { R"({"partners_count":"2"})", [](const Lead& l) { EXPECT_EQ(l.partnersCount, 0); } },
        { R"({"business_info":{"no_show":"yes"}})",
            [](const Lead& l) {
                ASSERT_TRUE(l.businessInfo);
                EXPECT_FALSE(l.businessInfo->noShow);
            } },
    };
    for (const Kept& c : kept) {
        QString error;
        const auto lead = Lead::fromJson(obj(c.row), &error);
        ASSERT_TRUE(lead) << c.row << " " << error.toStdString();
        c.check(*lead);
    }
    // An array where an object belongs, a number inside a list of objects, and a text where a list
    // belongs.
    for (const char* row :
        { R"({"business_info":[]})", R"({"partner_assignments":[1]})", R"({"associated_contact_names":"Ann"})" }) {
        // Declared anew for each row, so a message left by an earlier failure cannot satisfy the
        // check that this one set its own.
        QString error;
        EXPECT_FALSE(Lead::fromJson(obj(row), &error)) << row;
        EXPECT_FALSE(error.isEmpty()) << row;
    }
    QString error;
    // Row 1 loses its company but stays, row 2 has a block of the wrong shape and is dropped, row
    // 3 is plain. The result is the ids 1 and 3 with `unreadable` 1.
    const auto mixed = LeadsModel::fromJson(
        obj(R"({"totalData":3,"count":3,"results":[{"id":1,"company":5},{"id":2,"business_info":[]},{"id":3}]})"),
        &error);
    ASSERT_TRUE(mixed) << error.toStdString();
    ASSERT_EQ(mixed->results.size(), 2) << "a row of the wrong shape is left out, not the page";
    EXPECT_EQ(mixed->results[0].company.value_or(QString()), QString()) << "no company, never \"5\"";
    EXPECT_EQ(mixed->results[1].id, 3);
    EXPECT_EQ(mixed->unreadable, 1);
    // The envelope is strict where rows are lenient: each of these three pages lacks one of
    // `totalData`, `results` or `count`, and the page fails as a whole.
    EXPECT_FALSE(LeadsModel::fromJson(obj(R"({"count":1,"next":null,"results":[]})"), &error));
    EXPECT_FALSE(LeadsModel::fromJson(obj(R"({"totalData":1,"results":[]})"), &error));
    EXPECT_FALSE(LeadsModel::fromJson(obj(R"({"totalData":1,"count":1})"), &error));
    const auto page
        = LeadsModel::fromJson(obj(R"({"totalData":9,"count":2,"next":"n","results":[{"id":1},{"id":2}]})"), &error);
    ASSERT_TRUE(page) << error.toStdString();
    // The total is the envelope's own number and is not derived from the rows: 9 in total with 2
    // on this page, and a `next` value means that more follow.
    EXPECT_EQ(page->totalData, 9);
    EXPECT_TRUE(page->hasNext());
    EXPECT_EQ(page->results.size(), 2);
}

TEST(LeadRecords, copyWithKeepsWhatIsNotGiven)
{
    auto lead = Lead::fromJson(obj(R"({"id":1,"remarks":"r","business_info":{"call_remark":"REFERRED"},
        "partner_assignments":[{"id":4}]})"));
    ASSERT_TRUE(lead);
    // Just the stage is named in the initializer; a field left out means keep, not clear.
    const Lead copy = lead->copyWith({ .leadStage = QStringLiteral("LOST") });
    EXPECT_EQ(copy.leadStage, QStringLiteral("LOST"));
    EXPECT_EQ(copy.businessInfo, lead->businessInfo);
    EXPECT_EQ(copy.remark, lead->remark);
    EXPECT_EQ(copy.partnerAssignments, lead->partnerAssignments);
    const json::Object written = copy.toJson();
    // The lead was read from four keys but is written with 31, so absent fields are written as
    // well. A key added to or removed from `toJson` changes this number.
    EXPECT_EQ(written.size(), 31u);
    EXPECT_EQ(json::displayText(written.at("lead_stage")), QStringLiteral("LOST"));
}

TEST(LeadRecords, detailEdgeCases)
{
    QString error;
    // `departments` wins over `department`, the count in text becomes 3, the number of employees
    // becomes text, and the array under `lists` is kept as compact JSON text.
    auto d = LeadDetails::fromJson(obj(R"({"id":3,"lead_stage":"LOST","departments":"Ops","department":"X",
        "partners_count":"3","employees":120,"lists":[{"id":1}]})"),
        &error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->stage, QStringLiteral("LOST"));
    // Read from `lead_stage` but written back as `stage`.
    EXPECT_EQ(json::displayText(d->toJson().at("stage")), QStringLiteral("LOST"));
    EXPECT_EQ(d->department, QStringLiteral("Ops"));
    // Absent optional fields differ from absent required ones: `lastName` has no value, while
    // `name` is an empty text.
    EXPECT_FALSE(d->lastName);
    EXPECT_EQ(d->name, QString());
    EXPECT_EQ(d->partnersCount, 3);
    EXPECT_EQ(d->employees, QStringLiteral("120"));
    EXPECT_EQ(d->lists, QStringLiteral(R"([{"id":1}])"));
    EXPECT_FALSE(d->businessInfo);
    // A count that is no number reads as none, and a null block counts as absent, not as a wrong
    // shape.
    d = LeadDetails::fromJson(obj(R"({"partners_count":"many","business_info":null})"));
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->partnersCount);
    // The key is still written, with null, when there is no count.
    EXPECT_TRUE(d->toJson().at("partners_count").is_null());
    d = LeadDetails::fromJson(obj(R"({"partners_count":3.0})"));
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->partnersCount);
    // A plain value of another kind only reads as missing; a wrong shape
    // fails the record.
    d = LeadDetails::fromJson(obj(R"({"id":"3","deleted":"no"})"));
    ASSERT_TRUE(d);
    // The text "3" is refused as an id although `partners_count` accepts it, so leniency is
    // decided field by field.
    EXPECT_EQ(d->id, 0);
    EXPECT_FALSE(d->deleted.value_or(false)) << "not deleted";
    for (const char* bad : { R"({"associated_company_info":[]})", R"({"partner_assignments":{}})" })
        EXPECT_FALSE(LeadDetails::fromJson(obj(bad))) << bad;
}

TEST(LeadRecords, logs)
{
    // A bare list skips an entry that is no object: three entries, two logs.
    const auto list = json::parse(QByteArray(R"([{"action":"created"},"noise",{"action":"updated"}])"));
    ASSERT_TRUE(list && list->is_array());
    const auto bare = LeadLogsResponse::fromList(list->get_array());
    ASSERT_TRUE(bare);
    ASSERT_EQ(bare->logs.size(), 2);
    // Without `performed_by` the log still has a performer, with id 0 and an empty name, so
    // callers need no null check.
    EXPECT_EQ(bare->logs[0].performedBy.id, 0);
    EXPECT_EQ(bare->logs[0].performedBy.name, QString());
    const auto wrapped = LeadLogsResponse::fromJson(obj(R"({"lead_id":2,"logs":null})"));
    ASSERT_TRUE(wrapped);
    EXPECT_TRUE(wrapped->logs.isEmpty());
    // A null `extra_info` can be queried like an empty object.
    const auto nullExtra = LeadLogsResponse::fromJson(obj(R"({"logs":[{"extra_info":null}]})"));
    ASSERT_TRUE(nullExtra);
    EXPECT_FALSE(nullExtra->logs[0].extraInfo.contains("custom_log_message"));
    // A plain value of another kind only reads as missing; a log that is no
    // object, or a block of the wrong shape, fails.
    for (const char* odd : { R"({"lead_id":"2"})", R"({"total_logs":1.5})" })
        EXPECT_TRUE(LeadLogsResponse::fromJson(obj(odd))) << odd;
    const auto textId = LeadLogsResponse::fromJson(obj(R"({"logs":[{"performed_by":{"id":"1","name":"Ann"}}]})"));
    ASSERT_TRUE(textId);
    ASSERT_EQ(textId->logs.size(), 1);
    EXPECT_EQ(textId->logs[0].performedBy.id, 0);
    EXPECT_EQ(textId->logs[0].performedBy.name, QStringLiteral("Ann"));
    // The wrapped form is stricter than the bare list: a stray 1 among its logs fails the whole
    // response instead of being skipped.
    for (const char* bad : { R"({"logs":[1]})", R"({"logs":[{"extra_info":"x"}]})" })
        EXPECT_FALSE(LeadLogsResponse::fromJson(obj(bad))) << bad;
}

TEST(LeadRecords, savedLists)
{
    struct Case {
        const char* row;
        std::function<void(const LeadList&)> check;
    };
    // An empty `list_name` is kept and hides `name`, whereas an empty `created_by_name` gives way
    // to the nested `full_name`. A null `record_count` falls through to `recordCount`; "12" is
    // read as 12 but 3.0 as 0; a `created_by` that is a bare number names nobody.
    const std::vector<Case> cases = {
        { R"({"name":"A"})", [](const LeadList& l) { EXPECT_EQ(l.name, QStringLiteral("A")); } },
        { R"({"list_name":"","name":"A"})", [](const LeadList& l) { EXPECT_EQ(l.name, QString()); } },
        { R"({"record_count":null,"recordCount":7})", [](const LeadList& l) { EXPECT_EQ(l.recordCount, 7); } },
        { R"({"record_count":"12"})", [](const LeadList& l) { EXPECT_EQ(l.recordCount, 12); } },
        { R"({"record_count":3.0})", [](const LeadList& l) { EXPECT_EQ(l.recordCount, 0); } },
        { R"({"created_by_name":"","created_by":{"full_name":"Dee"}})",
            [](const LeadList& l) { EXPECT_EQ(l.createdBy, QStringLiteral("Dee")); } },
        { R"({"created_by":4})", [](const LeadList& l) { EXPECT_FALSE(l.createdBy); } },
        { R"({"createdAt":"2026-01-01"})",
            [](const LeadList& l) { EXPECT_EQ(l.createdOn, QStringLiteral("2026-01-01")); } },
    };
    for (const Case& c : cases)
        c.check(LeadList::fromJson(obj(c.row)));
    // Leaving out `results` is accepted, but an object in its place fails the response.
    EXPECT_TRUE(LeadListResponse::fromJson(obj(R"({"count":0})")));
    EXPECT_FALSE(LeadListResponse::fromJson(obj(R"({"results":{}})")));
    const auto detail = LeadListDetail::fromJson(obj(
        R"({"list_records":[{"object_id":5,"record_data":null},{"record_data":{"phone":null,"corporate_phone":9}}]})"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->listName, QString());
    // A null `record_data` leaves the record in the list without data, and its `object_id` is
    // still read.
    EXPECT_FALSE(detail->listRecords[0].recordData);
    EXPECT_EQ(detail->listRecords[0].objectId, 5);
    // A null `phone` falls back to `corporate_phone`, and the number 9 becomes text.
    EXPECT_EQ(detail->listRecords[1].recordData->phone, QStringLiteral("9"));
    EXPECT_TRUE(LeadListDetail::fromJson(obj(R"({})"))->listRecords.isEmpty());
    // One record whose data has the wrong shape fails the whole detail, unlike a page of leads,
    // which drops the row.
    EXPECT_FALSE(LeadListDetail::fromJson(obj(R"({"list_records":[{"record_data":"x"}]})")));
}
