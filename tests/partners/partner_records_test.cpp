// The partner records: the tolerant list row with its alias chains, the
// page envelope, the strict profile detail and a saved list's members.

#include "models/associated/associated_records.h"
#include "models/lead/lead_model.h"
#include "models/partners/partner_model.h"

#include <gtest/gtest.h>

namespace {

// The text has to be a JSON object: value() is taken without a look at whether the parse worked.
// Input that does not parse, or parses to something else, therefore goes through the fromBytes
// readers further down.
json::Object partnerObject(const char* text)
{
    return json::parseObject(QByteArray(text)).value();
}

TEST(PartnerRecords, aRowReadsTheFirstCandidateThatGivesAValue)
{
    // The six texts are positional, in the order name, email, business, contact, country,
    // userType, and an empty one means that no candidate gave a value. userId is optional, so a
    // missing user stays apart from a user whose id is 0.
    struct Case {
        const char* json;
        qint64 id;
        std::optional<qint64> userId;
        QString name, email, business, contact, country, userType;
    };
    // Blank texts are passed over, so "user_name": "  " yields to name, and what is kept is
    // trimmed. Ids differ: a user_id of "x" is present but unreadable and ends the search, leaving
    // userId empty although user.id is 5, while a null user_id lets the search go on to "41", read
    // as 41. The row's own id falls to 0 when its text is no number, as with "twelve", and the row
    // still reads.
    const QList<Case> cases {
        { R"({"id": "12", "user_name": "  ", "name": "Mei Holm", "user": {"email": " mei@x.example "}})", 12,
            std::nullopt, "Mei Holm", "mei@x.example", "", "", "", "" },
        { R"({"id": "twelve", "user": {"id": 9, "full_name": "  Ana Osei ", "mobile": "+15550101", "role": "Admin"},
              "business": {"business_name": "Harbor", "company_country": "Peru"}})",
            0, 9, "Ana Osei", "", "Harbor", "+15550101", "Peru", "Admin" },
        // The nested user's contact comes first, then the row's phones, then the user's mobile.
        { R"({"id": 3, "contact": "", "phone": "4155550100", "user": {"mobile": "999", "contact": " "}})", 3,
            std::nullopt, "", "", "", "4155550100", "", "" },
        { R"({"id": 4, "contact": "1", "user": {"contact": "+442071234567"}})", 4, std::nullopt, "", "", "",
            "+442071234567", "", "" },
        { R"({"user_id": "x", "user": {"id": 5}, "user_email": "a@b.example", "company_name": "Co",
              "userType": "Partner"})",
            0, std::nullopt, "", "a@b.example", "Co", "", "", "Partner" },
        { R"({"user_id": null, "user": {"id": "41"}, "country": " ", "user_type": null, "role": "Sales"})", 0, 41, "",
            "", "", "", "", "Sales" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<Partner> row = Partner::fromJson(partnerObject(c.json));
        // An ASSERT returns from the whole test body, so a row that fails to read also ends the
        // cases after it. It has to come before the dereferences; the EXPECTs that follow let one
        // case report several wrong fields.
        ASSERT_TRUE(row);
        EXPECT_EQ(row->id, c.id);
        EXPECT_EQ(row->userId, c.userId);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->email, c.email);
        EXPECT_EQ(row->businessName, c.business);
        EXPECT_EQ(row->contact, c.contact);
        EXPECT_EQ(row->country, c.country);
        EXPECT_EQ(row->userType, c.userType);
    }
}

TEST(PartnerRecords, agreementFlagsReadBooleansNumbersAndWords)
{
    // Both flags are plain booleans in the record, so an absent flag and a refused one look the
    // same here: false.
    struct Case {
        const char* json;
        bool nda, agreement;
    };
    // The order is the row's snake_case key, then the nested user's, then the camelCase key, and
    // the first value that can be read as a yes or a no ends the search. "maybe" is neither, so
    // the user's true is taken; "no" is an answer, so the user's true and ndaSigned after it are
    // not reached. In the last case the user's "0" beats partnershipAgreement in the same way.
    // Words are read without regard to case or to spaces at their end.
    const QList<Case> cases {
        { R"({"nda_signed": 1})", true, false },
        { R"({"nda_signed": "TRUE  "})", true, false },
        { R"({"nda_signed": "yes", "partnership_agreement": "No"})", true, false },
        { R"({"nda_signed": 2})", false, false },
        { R"({"nda_signed": "maybe", "user": {"nda_signed": true}})", true, false },
        { R"({"nda_signed": "no", "user": {"nda_signed": true}, "ndaSigned": true})", false, false },
        { R"({"nda_signed": null, "ndaSigned": "1", "partnershipAgreement": true})", true, true },
        { R"({"user": {"partnership_agreement": "0"}, "partnershipAgreement": true})", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<Partner> row = Partner::fromJson(partnerObject(c.json));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->ndaSigned, c.nda);
        EXPECT_EQ(row->partnershipAgreement, c.agreement);
    }
}

TEST(PartnerRecords, countsAreIntegersOrNumericTexts)
{
    // "NOT_STARTED": "n/a" becomes an absent count, not a zero and not a failure, and sum() adds
    // up what is there: 3 plus nothing is 3. The website comes out of the nested publisher and is
    // trimmed, as is the type.
    const std::optional<Partner> row = Partner::fromJson(partnerObject(
        R"({"leads_count": "12", "status_counts": {"IN_PROGRESS": "3", "NOT_STARTED": "n/a"},
            "publisher": {"website_url": " https://north.example "}, "type": " Solution "})"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->leadsCount, 12);
    ASSERT_TRUE(row->statusCounts);
    EXPECT_EQ(row->statusCounts->inProgress, 3);
    EXPECT_EQ(row->statusCounts->notStarted, std::nullopt);
    EXPECT_EQ(row->statusCounts->sum(), 3);
    EXPECT_EQ(row->websiteUrl, "https://north.example");
    EXPECT_EQ(row->type, "Solution");

    // A count that is no number is left empty and the row still reads. A null status_counts leaves
    // the whole group absent, which a caller can tell from a group whose counts are both missing.
    const std::optional<Partner> bare
        = Partner::fromJson(partnerObject(R"({"leads_count": "x", "status_counts": null})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->leadsCount, std::nullopt);
    EXPECT_FALSE(bare->statusCounts);
}

// The tolerance for odd scalars ends at the shape of a nested record: a number, text or array
// where an object belongs refuses the row and gives a reason.
TEST(PartnerRecords, aNestedRecordOfAnotherKindFailsTheRowAndThePage)
{
    for (const char* text :
        { R"({"user": 5})", R"({"business": "Harbor"})", R"({"publisher": []})", R"({"status_counts": "3"})" }) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_FALSE(Partner::fromJson(partnerObject(text), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // One refused row refuses the page, even though the row before it reads. The message opens
    // with the place of the failing row, counted from zero: {"user": 5} is the second element,
    // hence results[1].
    QString error;
    EXPECT_FALSE(PartnersModel::fromJson(partnerObject(R"({"results": [{"id": 1}, {"user": 5}]})"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("results[1]"))) << error.toStdString();
    // A number among the rows and an object in place of the array both refuse the page. The
    // assigned leads page further down is laxer and lets both pass.
    EXPECT_FALSE(PartnersModel::fromJson(partnerObject(R"({"results": [3]})")));
    EXPECT_FALSE(PartnersModel::fromJson(partnerObject(R"({"results": {}})")));
}

TEST(PartnerRecords, aPartnerWithoutItsIdIsLeftOutAndAPageOfNoneIsNoPage)
{
    // Only a positive id keeps a row. A missing id, "x" and -2 each drop their row without failing
    // the page, so one of four stays, and totalData may be larger than the number of rows held.
    const auto page = PartnersModel::fromJson(partnerObject(
        R"({"totalData": 4, "results": [{"id": 7, "name": "Kept"}, {"name": "No id"}, {"id": "x"}, {"id": -2}]})"));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->results.size(), 1);
    EXPECT_EQ(page->results.first().id, 7);
    // When there are rows but none has a usable id, the page is refused with a reason. Otherwise
    // the caller would get a total of 20 beside an empty list, which looks like an ordinary
    // answer.
    QString error;
    EXPECT_FALSE(PartnersModel::fromJson(
        partnerObject(R"({"totalData": 20, "results": [{"name": "a"}, {"id": null}, {"id": {"x": 1}}]})"), &error));
    EXPECT_FALSE(error.isEmpty());
    // No rows at all is an empty page, not a failure.
    EXPECT_TRUE(PartnersModel::fromJson(partnerObject(R"({"totalData": 0, "results": []})")));
}

TEST(PartnerRecords, thePageKeepsTotalDataNotCount)
{
    // The total is read from totalData alone: a count of 40 leaves it at 0. Null is accepted for
    // both next and results, and null results give an empty list.
    const auto page = PartnersModel::fromJson(partnerObject(R"({"count": 40, "next": null, "results": null})"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->totalData, 0);
    EXPECT_FALSE(page->next);
    EXPECT_TRUE(page->results.isEmpty());
    const auto full = PartnersModel::fromJson(
        partnerObject(R"({"totalData": "41", "next": "http://x/?page=2", "results": [{"id": 1}]})"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->totalData, 41);
    EXPECT_EQ(full->next, QStringLiteral("http://x/?page=2"));
    EXPECT_EQ(full->results.size(), 1);
}

TEST(PartnerRecords, aRowWritesItsKeysInOrder)
{
    // Few keys are given on purpose, because the check is that the absent ones are written too.
    const std::optional<Partner> row = Partner::fromJson(partnerObject(
        R"({"id": 2, "name": "Ana", "status_counts": {"IN_PROGRESS": 1}, "nda_signed": true,
            "publisher": {"website_url": "https://a.example"}})"));
    ASSERT_TRUE(row);
    const json::Object out = row->toJson();
    QStringList keys;
    for (const auto& entry : out)
        keys << json::toQString(entry.key());
    // The comparison is of an ordered list, so moving a key fails as surely as dropping one. Keys
    // without a value, such as userId or createdOn, still appear. The two agreement flags keep
    // their snake_case names among camelCase ones, and the website read from the publisher has no
    // key of its own.
    EXPECT_EQ(keys,
        QStringList({ "id", "userId", "name", "email", "businessName", "country", "contact", "userType", "createdOn",
            "type", "leadsCount", "statusCounts", "nda_signed", "partnership_agreement" }));
    // A missing count is written as null, not left out and not turned into 0, so the difference
    // between unknown and none survives the writing.
    EXPECT_EQ(QString::fromUtf8(json::serialize(out.at("statusCounts"))),
        QStringLiteral(R"({"IN_PROGRESS":1,"NOT_STARTED":null})"));
}

TEST(PartnerRecords, theDetailIsStricterThanTheRow)
{
    struct Case {
        const char* json;
        bool reads;
    };
    // A flag given as "yes" is accepted by the list row but refused here, at the top level and
    // inside user alike. Lists must be arrays, a company must be an object, and the check goes
    // down into publisher.user. Strictness does not extend to numbers or null: the last case
    // passes with an id of "3", a count of "2" and a null flag.
    const QList<Case> cases {
        { R"({"id": 7, "nda_confirmed": "yes"})", false },
        { R"({"id": 7, "user": {"nda_signed": "yes"}})", false },
        { R"({"id": 7, "user": 3})", false },
        { R"({"id": 7, "publisher": "x"})", false },
        { R"({"id": 7, "publisher": {"user": 1}})", false },
        { R"({"id": 7, "deal_status_counts": []})", false },
        { R"({"id": 7, "contacts": {}})", false },
        { R"({"id": 7, "companies": [1]})", false },
        { R"({"id": 7, "nda_confirmed": null, "contacts": [{"id": "3"}], "deal_status_counts": {"NEGOTIATION": "2"}})",
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(PartnerDetails::read(partnerObject(c.json)).has_value(), c.reads);
    }
    // The user is a plain member, not an optional one. With no user key it holds its defaults, so
    // callers can read it without a check and recognise a missing user by the id 0.
    const auto bare = PartnerDetails::read(partnerObject(R"({"id": "9", "leads_count": "4"})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->id, 9);
    EXPECT_EQ(bare->leadsCount, 4);
    EXPECT_EQ(bare->user.id, 0);
    EXPECT_TRUE(bare->user.email.isEmpty());
    EXPECT_FALSE(bare->user.ndaSigned);
    EXPECT_FALSE(bare->user.partnershipAgreement);
}

TEST(PartnerRecords, aSavedListReadsItsMembers)
{
    // Members use other names than the record does: added_at fills createdOn, and inside
    // record_data partner_name fills name and phone fills contact. The second member shows that a
    // null object_id or record_data is allowed; its recordData is then absent rather than a blank
    // partner.
    const auto list = PartnerListDetail::fromJson(partnerObject(
        R"({"id": 3, "name": "Top", "record_count": 2, "list_records": [
              {"id": 1, "object_id": 7, "added_at": "2024-01-02", "record_data": {"partner_name": "Ana", "phone": "5"}},
              {"id": 2, "object_id": null, "record_data": null}]})"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->name, "Top");
    EXPECT_FALSE(list->description);
    ASSERT_EQ(list->records.size(), 2);
    EXPECT_EQ(list->records[0].objectId, 7);
    EXPECT_EQ(list->records[0].createdOn, QStringLiteral("2024-01-02"));
    ASSERT_TRUE(list->records[0].recordData);
    EXPECT_EQ(list->records[0].recordData->name, QStringLiteral("Ana"));
    EXPECT_EQ(list->records[0].recordData->contact, QStringLiteral("5"));
    EXPECT_FALSE(list->records[1].recordData);
    // Numbers are strict in a saved list. The text "3" is refused as the list's id, as a record
    // count and as a member's id, where the partner row and the detail would convert it, and 1.5
    // is not rounded to an object id.
    for (const char* bad : { R"({"id": "3"})", R"({"record_count": "2"})", R"({"list_records": [{"id": "1"}]})",
             R"({"list_records": [{"object_id": 1.5}]})", R"({"list_records": {}})" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(PartnerListDetail::fromJson(partnerObject(bad)));
    }
}

} // namespace

namespace {

// A member's assigned leads read from the bytes, as the records list
// answers them: the rows that read as leads, in order, and `count`.
TEST(AssignedLeadsPageRead, keepsTheRowsThatReadAsLeadsAndTheCountOrTheirNumber)
{
    // The ids are listed in row order and count is kept apart from them, because the two may
    // disagree: a count of 40 can stand beside two rows.
    struct Case {
        const char* json;
        QList<qint64> ids;
        qint64 count;
    };
    const QList<Case> cases {
        { R"({"count": 40, "results": [{"id": 1, "name": "Ana"}, {"id": 2, "email": "b@x.example"}]})", { 1, 2 }, 40 },
        // A row that is no object is left out; a name of another kind only
        // reads as missing, and its lead stays.
        { R"({"count": "7", "results": [{"id": 3}, 5, {"id": 4, "name": 12}, {"id": 6, "city": "Lima"}]})", { 3, 4, 6 },
            7 },
        // Without a count, the rows read.
        { R"({"results": [{"id": 8}, {"id": 9}, {"id": 10}]})", { 8, 9, 10 }, 3 },
        { R"({"count": 2, "results": {"id": 1}})", {}, 2 },
        { R"({"count": 0})", {}, 0 },
        // The document keeps the last of two rows keys.
        { R"({"results": [{"id": 1}], "count": 5, "results": [{"id": 2}, {"id": 3}]})", { 2, 3 }, 5 },
        // Nested values of a row read as they do from the parsed page.
        { R"({"results": [{"id": 11, "business_info": {"lead_stage": "Qualified", "remarks": "Call"},
              "partner_assignments": [{"id": 1, "partner_id": 7, "status": "active"}]}], "next": null})",
            { 11 }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        QString error;
        const std::optional<AssignedLeadsPage> page = AssignedLeadsPage::fromBytes(QByteArray(c.json), &error);
        ASSERT_TRUE(page) << error.toStdString();
        // The ids are gathered first because a mismatch between two short lists of numbers is easy
        // to read in the output, while the full comparison below only says that the leads differ.
        QList<qint64> ids;
        for (const Lead& l : page->leads)
            ids << l.id;
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(page->count, c.count);
        // Each lead is what the parsed row reads as.
        const json::Object whole = json::parseObject(QByteArray(c.json)).value();
        // The expected leads are built by the slower way, from the parsed document, with the same
        // rule for leaving rows out. Any field that the byte reader handles differently shows
        // here, even one no case names. The step is skipped when results is missing or no array,
        // where the checks above already cover the page.
        const json::Value* results = whole.if_contains("results");
        if (results && results->is_array()) {
            QList<Lead> expected;
            for (const json::Value& row : results->get_array())
                if (row.is_object())
                    if (std::optional<Lead> lead = Lead::fromJson(row.get_object()))
                        expected << *lead;
            EXPECT_TRUE(expected == page->leads);
        }
    }
    // Nothing at all, an array, a text cut short and a bare string: each is refused with a reason.
    // An object without rows is not among them, since {"count": 0} reads as an empty page.
    for (const char* bad : { "", "[1, 2]", "{\"results\": [", "\"text\"" }) {
        QString error;
        EXPECT_FALSE(AssignedLeadsPage::fromBytes(QByteArray(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

// The partners page read from its bytes is the page read from the parsed
// document, and refuses what that refuses.
TEST(PartnerRecords, thePageFromBytesIsThePageOfTheParsedDocument)
{
    // Two pages that read and two that are refused, so both outcomes are compared. The first
    // carries a number as next, where the two readers must agree on whatever they make of it.
    const char* const pages[] = {
        R"({"totalData": 3, "next": 2, "results": [{"id": 1, "user": {"id": 4, "name": " Mei "},
             "status_counts": {"IN_PROGRESS": "2"}, "nda_signed": "yes"}, {"id": "2", "business_name": "Harbor"}]})",
        R"({"totalData": 0, "results": null})",
        R"({"results": [{"id": 1, "user": "nobody"}]})",
        R"({"results": {"id": 1}})",
    };
    for (const char* text : pages) {
        SCOPED_TRACE(text);
        QString fromBytesError, fromJsonError;
        const auto fromBytes = PartnersModel::fromBytes(QByteArray(text), &fromBytesError);
        const auto fromJson = PartnersModel::fromJson(partnerObject(text), &fromJsonError);
        // Agreement on whether the page reads comes first, since fromJson is dereferenced below on
        // the strength of fromBytes alone. The reasons must match word for word too.
        ASSERT_EQ(fromBytes.has_value(), fromJson.has_value());
        EXPECT_EQ(fromBytesError, fromJsonError);
        if (fromBytes) {
            EXPECT_EQ(fromBytes->totalData, fromJson->totalData);
            EXPECT_EQ(fromBytes->next, fromJson->next);
            EXPECT_TRUE(fromBytes->results == fromJson->results);
        }
    }
    // A top-level array is tried on the byte reader only: partnerObject can hand fromJson nothing
    // but an object.
    QString error;
    EXPECT_FALSE(PartnersModel::fromBytes(QByteArray("[1]"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
