/*
 * Checks how an action key of the activity log becomes a title, a description and a pair of tag
 * colours. A table runs each key through all three lookups without metadata, and further tests
 * cover differently spelled keys and the values that metadata supplies. The lookups fall back
 * separately, so a key may have its own colour and still take its title from the key's words.
 * Nothing is shared between the tests but constants and one helper for the colours.
 */
#include "utils/activity_log.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kGreen = 0xFF2E7D32;
constexpr QRgb kPurple = 0xFF800080;
constexpr QRgb kRed = 0xFFDB0000;
constexpr QRgb kBlue = 0xFF2196F3;
constexpr QRgb kOrange = 0xFFE65100;
constexpr QRgb kAmber = 0xFFFF6F00;
// Not a colour to compare with: expectTag takes the value 0 as the sign to expect the fixed pair
// of the fallback tag.
constexpr QRgb kGrey = 0; // the fallback tag

// One row of the table: a key and what each of the three lookups must give for it when there is no
// metadata.
struct Entry {
    const char* key;
    const char* title;
    QRgb color;
    const char* description;
};

const QString kSubject = QStringLiteral("Acme Corp");
const QString kActor = QStringLiteral("Priya Shah");

// A known key has its text in the full colour and its background in the same colour, nearly
// transparent. The fallback tag has two different colours, so it is checked apart and returns
// early.
void expectTag(const QString& key, QRgb color)
{
    const LogTagColors tag = getLogTagColors(key);
    if (color == kGrey) {
        EXPECT_EQ(tag.text, QColor::fromRgba(0xFF677489)) << key.toStdString();
        // rgb() leaves the alpha out, so colour and alpha are compared one by one and a failure
        // tells which is wrong.
        EXPECT_EQ(tag.bg.rgb(), QColor::fromRgba(0xFFE2E8F0).rgb()) << key.toStdString();
        // Half of 255, 127.5, rounded up.
        EXPECT_EQ(tag.bg.alpha(), 128) << key.toStdString();
        return;
    }
    EXPECT_EQ(tag.text, QColor::fromRgba(color)) << key.toStdString();
    EXPECT_EQ(tag.bg.rgb(), QColor::fromRgba(color).rgb()) << key.toStdString();
    // 0.12 * 255 is 30.6, which rounds to 31.
    EXPECT_EQ(tag.bg.alpha(), 31) << key.toStdString(); // 12 %
}

} // namespace

TEST(ActivityLogTest, everyActionKeyReadsTheSameEverywhere)
{
    // Where a lookup does not know the key, the title is its words in capitals and the description
    // its words in small letters: "note_pinned" gives "NOTE PINNED" and "note pinned".
    // "deal_stage_updated" does so for both yet has its own red, and "contact_company_assign" has
    // a title but no sentence. An empty key gives empty texts.
    const Entry entries[] = {
        { "contact_created", "Created Contact", kGreen, "Created contact Acme Corp added by Priya Shah" },
        { "contact_updated", "Contact Updated", kPurple, "Contact details updated by Priya Shah" },
        { "contact_company_assign", "Contact Company Assign", kRed, "contact company assign" },
        { "company_created", "Created Company", kGreen, "Created company Acme Corp added by Priya Shah" },
        { "company_updated", "Company Updated", kPurple, "Company details updated by Priya Shah" },
        { "company_deleted", "Company Deleted", kRed, "Company deleted by Priya Shah" },
        { "company_contact_assign", "Contact Assigned", kRed, "Contact assigned to company by Priya Shah" },
        { "lead_created", "Lead Created", kGreen, "Lead Acme Corp created by Priya Shah" },
        { "lead_updated", "Lead Updated", kPurple, "Lead details updated by Priya Shah" },
        { "lead_deleted", "Lead Deleted", kRed, "Lead deleted by Priya Shah" },
        { "lead_partner_assign", "Partner Assigned", kBlue, "Partner assigned to lead by Priya Shah" },
        { "lead_partner_unassign", "Partner Unassigned", kOrange, "Partner unassigned from lead by Priya Shah" },
        { "deal_created", "Deal Created", kGreen, "Deal Acme Corp created by Priya Shah" },
        { "deal_updated", "Deal Updated", kPurple, "Deal details updated by Priya Shah" },
        { "deal_deleted", "Deal Deleted", kRed, "Deal deleted by Priya Shah" },
        { "deal_partner_assign", "Partner Assigned", kBlue, "Partner assigned to deal by Priya Shah" },
        { "deal_partner_unassign", "Partner Unassigned", kOrange, "Partner unassigned from deal by Priya Shah" },
        { "deal_stage_updated", "DEAL STAGE UPDATED", kRed, "deal stage updated" },
        { "custom_log", "Custom Log", kAmber, "custom log" },
        { "remark_added", "REMARK ADDED", kGrey, "Remark '' added by Priya Shah" },
        { "remark_edited", "REMARK EDITED", kGrey, "Remark updated from '' to '' by Priya Shah" },
        { "note_pinned", "NOTE PINNED", kGrey, "note pinned" },
        { "", "", kGrey, "" },
    };
    for (const auto& e : entries) {
        const QString key = QString::fromLatin1(e.key);
        EXPECT_EQ(getLogTitleByAction(key), QString::fromLatin1(e.title)) << e.key;
        // Without metadata the remark sentences keep their quotes with nothing between them, and
        // "custom_log" falls back to its words.
        EXPECT_EQ(buildLogDescription(key, kSubject, nullptr, kActor), QString::fromLatin1(e.description)) << e.key;
        expectTag(key, e.color);
    }
}

TEST(ActivityLogTest, keysAreNormalisedBeforeTheLookup)
{
    // Case, outer spaces and the kind of separator do not matter, and a run of separators counts
    // as one: "deal \t partner-assign" becomes "deal_partner_assign".
    for (const char* spelling :
        { "Deal Partner Assign", "  deal-partner-assign  ", "DEAL_PARTNER_ASSIGN", "deal \t partner-assign" }) {
        const QString key = QString::fromLatin1(spelling);
        EXPECT_EQ(getLogTitleByAction(key), QStringLiteral("Partner Assigned")) << spelling;
        EXPECT_EQ(buildLogDescription(key, kSubject, nullptr, kActor),
            QStringLiteral("Partner assigned to deal by Priya Shah"))
            << spelling;
        expectTag(key, kBlue);
    }
    // Unknown keys are normalised as well, so the two spaces in "Note  Pinned" come out as one.
    EXPECT_EQ(getLogTitleByAction(QStringLiteral("Note  Pinned")), QStringLiteral("NOTE PINNED"));
    EXPECT_EQ(
        buildLogDescription(QStringLiteral("Note-Pinned"), kSubject, nullptr, kActor), QStringLiteral("note pinned"));
}

TEST(ActivityLogTest, metadataFeedsCustomLogsAndRemarks)
{
    const auto metadata = json::parseObject(R"({"custom_log_message": "Called twice", "new_remark": "Hot lead",
                                                "previous_contact_remark": "Cold"})");
    ASSERT_TRUE(metadata);
    // The metadata goes in as a pointer into the optional, which has to outlive the call; nullptr
    // means there is none.
    EXPECT_EQ(buildLogDescription(QStringLiteral("custom_log"), kSubject, &*metadata, kActor),
        QStringLiteral("Called twice"));
    EXPECT_EQ(buildLogDescription(QStringLiteral("remark_added"), kSubject, &*metadata, kActor),
        QStringLiteral("Remark 'Hot lead' added by Priya Shah"));
    // The old text comes from "previous_contact_remark" and the new one from "new_remark".
    EXPECT_EQ(buildLogDescription(QStringLiteral("remark_edited"), kSubject, &*metadata, kActor),
        QStringLiteral("Remark updated from 'Cold' to 'Hot lead' by Priya Shah"));

    // A custom log without the message key falls through to the key's words.
    const auto other = json::parseObject(R"({"note": "x"})");
    EXPECT_EQ(
        buildLogDescription(QStringLiteral("custom_log"), kSubject, &*other, kActor), QStringLiteral("custom log"));
    // Present but null or a number: its text form.
    const auto odd = json::parseObject(R"({"custom_log_message": null, "new_remark": 42})");
    // A key that is present but null gives an empty description, while a missing key gives "custom
    // log". The fallback hangs on the key being there, not on its value.
    EXPECT_EQ(buildLogDescription(QStringLiteral("custom_log"), kSubject, &*odd, kActor), QString());
    EXPECT_EQ(buildLogDescription(QStringLiteral("remark_added"), kSubject, &*odd, kActor),
        QStringLiteral("Remark '42' added by Priya Shah"));
}
