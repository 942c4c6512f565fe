// The team member records (tolerant) and the role records (strict).

#include "models/associated/associated_records.h"
#include "models/teams/role_model.h"
#include "models/teams/teams_model.h"

#include <gtest/gtest.h>

namespace {

// Parses a JSON literal for the tests below. The value() call throws on malformed text, so a typo
// in a literal stops the test there and can't pass as a record that the reader refused.
json::Object teamObject(const char* text)
{
    return json::parseObject(QByteArray(text)).value();
}

// For each field the reader goes through several keys, some of them inside "user" or "business",
// and takes the first that isn't blank. In the first case "user_name" holds only spaces, so "name"
// supplies "Mei Holm", and the email is trimmed.
TEST(TeamRecords, aRowReadsTheFirstCandidateThatIsNotBlank)
{
    struct Case {
        const char* json;
        QString name, email, business, contact, userType;
        // Optional, because a missing or null id must stay distinct from an unreadable one: null
        // gives nullopt, while the text "x" gives 0.
        std::optional<qint64> userId;
    };
    // In the third case the phone arrives as the number 4155550100 and reads as its digits, and
    // the empty "user_type" gives way to "role", so userType is "Sales".
    const QList<Case> cases {
        { R"({"user_name": "  ", "name": "Mei Holm", "user": {"email": "  mei@x.example "}})", "Mei Holm",
            "mei@x.example", "", "", "", std::nullopt },
        { R"({"user": {"id": 9, "name": " ", "full_name": "Ana Osei", "mobile": "+15550101", "role": "Admin"},
              "business": {"business_name": "Harbor"}})",
            "Ana Osei", "", "Harbor", "+15550101", "Admin", 9 },
        { R"({"user_id": "x", "user_email": "a@b.example", "company_name": "Co", "phone": 4155550100,
              "user_type": "", "role": "Sales"})",
            "", "a@b.example", "Co", "4155550100", "Sales", 0 },
        { R"({"user_id": null, "user": {"id": null}})", "", "", "", "", "", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto row = Team::fromJson(teamObject(c.json));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->email, c.email);
        EXPECT_EQ(row->businessName, c.business);
        EXPECT_EQ(row->contact, c.contact);
        EXPECT_EQ(row->userType, c.userType);
        EXPECT_EQ(row->userId, c.userId);
    }
}

// A count never makes a row unreadable here: "12" reads as 12, "n/a" and "x" as 0, and a null or
// absent "status_counts" leaves its counters at 0.
TEST(TeamRecords, countsAreTolerantIntegers)
{
    struct Case {
        const char* json;
        qint64 leads, deals, notStarted, willing;
    };
    const QList<Case> cases {
        { R"({"leads_count": "12", "deals_count": "n/a", "status_counts": {"NOT_STARTED": "3"}})", 12, 0, 3, 0 },
        { R"({"leads_count": 4, "status_counts": null})", 4, 0, 0, 0 },
        { R"({})", 0, 0, 0, 0 },
        { R"({"deals_count": 7, "status_counts": {"WILLING_TO_MEET": 2, "NOT_STARTED": "x"}})", 0, 7, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto row = Team::fromJson(teamObject(c.json));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->leads_count, c.leads);
        EXPECT_EQ(row->deals_count, c.deals);
        EXPECT_EQ(row->status_counts.notStarted, c.notStarted);
        EXPECT_EQ(row->status_counts.willingToMeet, c.willing);
    }
}

// One bad row refuses the whole page: in the first input row 1 is sound, yet "user": 5 in row 2
// fails everything. A null "status_counts" is accepted in the test above, but the text "none" is
// not.
TEST(TeamRecords, aNestedValueOfAnotherKindFailsThePage)
{
    for (const char* bad :
        { R"({"results": [{"id": 1}, {"id": 2, "user": 5}]})", R"({"results": [{"id": 1, "status_counts": "none"}]})",
            R"({"results": [{"business": []}]})", R"({"results": [3]})", R"({"results": {"id": 1}})" }) {
        SCOPED_TRACE(bad);
        QString error;
        EXPECT_FALSE(TeamsModel::fromJson(teamObject(bad), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// "count" is 3 and "totalData" is "40", and the total must be 40. The row id "5" also reads as a
// number.
TEST(TeamRecords, thePageTotalComesFromTotalData)
{
    const auto page = TeamsModel::fromJson(teamObject(R"({"count": 3, "totalData": "40", "results": [{"id": "5"}]})"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->totalData, 40);
    EXPECT_FALSE(page->next);
    ASSERT_EQ(page->results.size(), 1);
    EXPECT_EQ(page->results[0].id, 5);
    // Null results make an empty page and no error, although an object in the same place is
    // refused above.
    const auto empty = TeamsModel::fromJson(teamObject(R"({"next": "http://x/?page=2", "results": null})"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->next, QStringLiteral("http://x/?page=2"));
    EXPECT_TRUE(empty->results.isEmpty());
}

// The comparison is byte for byte, so moving or renaming a key breaks it. The absent user id is
// written as null, the other unset fields as "" or 0.
TEST(TeamRecords, theSerialisedRowKeepsItsKeyOrder)
{
    const auto row = Team::fromJson(teamObject(R"({"id": 3, "user_name": "A"})"));
    ASSERT_TRUE(row);
    const QByteArray text = json::serialize(row->toJson());
    EXPECT_EQ(text,
        QByteArray(R"({"id":3,"userId":null,"name":"A","email":"","businessName":"","country":"","contact":"",)"
                   R"("userType":"","createdOn":"","leads_count":0,"deals_count":0,)"
                   R"("status_counts":{"WILLING_TO_MEET":0,"NOT_STARTED":0,"IN_PROGRESS":0}})"));
}

// Tolerance differs by field: the id "4" reads as 4 and an unreadable "leads_count" as missing,
// but the group "7" fails the record. An absent "user" is accepted and leaves id 0 with its flags
// off.
TEST(TeamRecords, theProfileIsStrictOnFlagsAndTheRole)
{
    const auto ok = TeamDetails::read(teamObject(R"({"id": "4", "group": 7, "leads_count": "x"})"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->id, 4);
    EXPECT_EQ(ok->group, 7);
    EXPECT_FALSE(ok->leadsCount);
    EXPECT_EQ(ok->user.id, 0);
    EXPECT_FALSE(ok->user.ndaSigned);
    EXPECT_FALSE(ok->user.partnershipAgreement);
    // Flags take no conversion: the number 1 and the texts "yes" and "true" are all refused.
    for (const char* bad : { R"({"group": "7"})", R"({"nda_confirmed": "yes"})", R"({"user": {"nda_signed": 1}})",
             R"({"user": {"partnership_agreement": "true"}})", R"({"user": 3})" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TeamDetails::read(teamObject(bad)));
    }
}

// Ids are stricter here than in the team rows: "5" isn't converted and leaves 0. Only a wrong
// shape, such as a number inside "permissions" or an object for "widgets", refuses the role.
TEST(RoleRecords, aValueOfTheWrongKindReadsAsMissingAndAWrongShapeMakesTheReplyUnreadable)
{
    const auto role = RoleModel::fromJson(teamObject(R"({"id": 5, "name": "Sales"})"));
    ASSERT_TRUE(role);
    EXPECT_TRUE(role->permissions.isEmpty());
    EXPECT_EQ(json::serialize(role->toJson()), QByteArray(R"({"id":5,"name":"Sales","permissions":[],"widgets":[]})"));
    const auto odd = RoleModel::fromJson(teamObject(R"({"id": "5", "name": 3, "permissions": [{"id": "2"}]})"));
    ASSERT_TRUE(odd) << "a plain value of another kind only reads as missing";
    EXPECT_EQ(odd->id, 0);
    EXPECT_EQ(odd->name, QString());
    ASSERT_EQ(odd->permissions.size(), 1);
    for (const char* bad : { R"({"permissions": [1]})", R"({"widgets": {}})" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RoleModel::fromJson(teamObject(bad)));
    }
    // An absent count stays unset, so the page doesn't report 0. A null "previous" passes, while
    // the number 2 refuses the page.
    const auto page = RoleListModel::fromJson(teamObject(R"({"results": [{"id": 1}], "previous": null})"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->count);
    EXPECT_FALSE(RoleListModel::fromJson(teamObject(R"({"results": [], "previous": 2})")));
}

// The catalogue must be a bare array, so an object with "results" is refused. An entry whose
// "content_type" is null stays in the list with an empty model, but a numeric "app_label" fails
// the whole list.
TEST(RoleRecords, theCatalogueIsAListAndAnEntryWithoutATypeHasNoModel)
{
    const auto list = AvailablePermission::listFromJson(json::parse(
        QByteArray(
            R"([{"id": 1, "codename": "add_task", "content_type": {"id": 3, "app_label": "lead", "model": "task"}},
            {"id": 2, "codename": "access_admin_site", "content_type": null}])"))
                                                            .value());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0).content_type.model, QStringLiteral("task"));
    EXPECT_TRUE(list->at(1).content_type.model.isEmpty());
    EXPECT_FALSE(AvailablePermission::listFromJson(json::parse(QByteArray(R"({"results": []})")).value()));
    EXPECT_FALSE(AvailablePermission::listFromJson(
        json::parse(QByteArray(R"([{"id": 1, "content_type": {"app_label": 4}}])")).value()));
}

} // namespace
