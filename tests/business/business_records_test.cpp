// The business records as the server sends them, the form body, the drawer
// bodies, the table cells and the export's file name.

#include "controller/business_controller.h"
#include "pages/business/business_screen_desktop.h"
#include "pages/business/business_table_model.h"
#include "pages/business/widgets/business_edit_drawers.h"

#include <QAbstractItemModelTester>
#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// The text has to be a well-formed JSON object, because the parse result is dereferenced without a
// check.
Business businessFrom(const char* text)
{
    return Business::fromJson(*json::parseObject(QByteArray(text)));
}

// Keys come out in the object's own iteration order, so comparing the list with an expected one
// checks the order of a body as well as its contents.
QStringList businessKeys(const json::Object& o)
{
    QStringList keys;
    for (const auto& kv : o)
        keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return keys;
}

TEST(BusinessRecordTest, theActiveFlagFollowsTheStatusValue)
{
    // The status keeps its letter case but loses outer blanks, so "  Active " is stored as
    // "Active". A boolean or a number is stored as its text, and "true" and "1" count as active
    // just as the word does.
    const struct {
        const char* json;
        bool active;
        const char* status;
    } cases[] = {
        { R"({"status":"active"})", true, "active" },
        { R"({"status":"  Active "})", true, "Active" },
        { R"({"status":true})", true, "true" },
        { R"({"status":1})", true, "1" },
        { R"({"status":"1"})", true, "1" },
        { R"({"status":"Inactive"})", false, "Inactive" },
        { R"({"status":0})", false, "0" },
        { R"({"status":null})", false, "" },
        { R"({})", false, "" },
        { R"({"status":"Existing Business"})", false, "Existing Business" },
    };
    for (const auto& c : cases) {
        // The expectations below don't stop the loop, so the trace tells which JSON text a failure
        // belongs to.
        SCOPED_TRACE(c.json);
        const Business b = businessFrom(c.json);
        EXPECT_EQ(b.isActive, c.active);
        // A null status and a missing one both end as empty text, and QString compares null and
        // empty strings as equal.
        EXPECT_EQ(b.status, QString::fromLatin1(c.status));
    }
}

TEST(BusinessRecordTest, looseValuesReadAsTheirDefaultsAndBadShapesAreRefused)
{
    // The blank "created_on" doesn't win over "createdOn": the value is taken from the second key
    // when the first holds just a space.
    const Business b = businessFrom(R"({"id":"17","created_on":" ","createdOn":"2024-03-05T10:15:00Z",
        "zip_code":400001,"user":null,"website_url":null})");
    EXPECT_EQ(b.id, 17);
    EXPECT_EQ(b.createdOn, QStringLiteral("2024-03-05T10:15:00Z"));
    EXPECT_EQ(b.zipCode, std::optional<QString>(QStringLiteral("400001")));
    EXPECT_EQ(b.user.id, 0);
    EXPECT_FALSE(b.websiteUrl);
    // The number 400001 was read into a text field, so it goes back as a string. A null zip code
    // goes back as null, with its key still there.
    EXPECT_TRUE(b.toJson().at("zip_code").is_string());
    EXPECT_TRUE(businessFrom(R"({"zip_code":null})").toJson().at("zip_code").is_null());
    // Text is accepted as an id when it is a number: "17" above gives 17, while "x" falls back to
    // 0.
    EXPECT_EQ(businessFrom(R"({"id":"x"})").id, 0);
    // The agreement flag takes the word "true" in any case, but not "yes". The number 1 doesn't
    // set ndaSigned, although the same number makes a status active.
    EXPECT_TRUE(businessFrom(R"({"user":{"partnership_agreement":"TRUE"}})").user.partnershipAgreement);
    EXPECT_FALSE(businessFrom(R"({"user":{"partnership_agreement":"yes"}})").user.partnershipAgreement);
    EXPECT_FALSE(businessFrom(R"({"user":{"nda_signed":1}})").user.ndaSigned);
    // The input named five fields and the output has 18 keys, so fields that were missing are
    // written too.
    EXPECT_EQ(businessKeys(b.toJson()).size(), 18);

    QString error;
    // A null user was read as an empty one above, but a user of another kind refuses the whole
    // record and fills the error.
    EXPECT_FALSE(Business::read(*json::parseObject(QByteArray(R"({"user":5})")), &error));
    EXPECT_FALSE(error.isEmpty());
    // A field of the user of another kind reads as missing: the business stays.
    EXPECT_TRUE(Business::read(*json::parseObject(QByteArray(R"({"user":{"contact":12}})"))));
    // A list with an object inside is the deepest wrong shape tried for a contact: it reads as
    // empty text and the record is still returned.
    const auto listed = Business::read(*json::parseObject(QByteArray(R"({"id":3,"user":{"contact":[1,{"a":2}]}})")));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->user.contact, QString());
    EXPECT_TRUE(Business::read(*json::parseObject(QByteArray(R"({"user":{"contact":null}})"))));

    // The two counts differ on purpose of the check: the total comes from "totalData", here sent
    // as text, and without that key it is 0 rather than the 3 in "count".
    const auto page = BusinessModel::fromBytes(R"({"totalData":"42","count":3,"results":[]})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->totalData, 42);
    EXPECT_TRUE(page->results.isEmpty());
    EXPECT_EQ(BusinessModel::fromBytes(R"({"count":3})")->totalData, 0);
    // Results that aren't a list refuse the whole page, unlike a single bad row, which is skipped.
    EXPECT_FALSE(BusinessModel::fromBytes(R"({"results":{}})"));
    // A row that is no business is left out and counted; the others stay.
    const auto some = BusinessModel::fromBytes(R"({"results":[1,{"id":2,"user":{"contact":5}},{"id":3,"user":"x"}]})");
    ASSERT_TRUE(some);
    ASSERT_EQ(some->results.size(), 1);
    EXPECT_EQ(some->results.first().id, 2);
    // The bare 1 and the row whose user is "x" make two. Row 2 isn't counted, since its odd
    // contact merely reads as missing.
    EXPECT_EQ(some->unreadable, 2);
}

TEST(BusinessFormTest, theBodyKeepsItsKeyOrderAndSendsAPasswordOnlyWhenTyped)
{
    BusinessController c;
    // This is the order in the body as well as the set of keys. A typed password goes in before
    // the status, which is why the first case splits the list after three entries.
    const QStringList required { "business_name", "contact_person", "email", "status" };
    const struct {
        const char* what;
        QString password;
        QString website;
        std::optional<QString> dial;
        QString phone;
        QStringList keys;
        // Left empty, the phone number isn't compared; the key list alone then tells whether one
        // was sent.
        QString phoneNumber;
    } cases[] = {
        { "the required fields with a typed password", QStringLiteral("secret1"), QString(), std::nullopt, QString(),
            required.mid(0, 3) + QStringList { "password", "status" }, QString() },
        { "no password typed: none sent, so the login stays", QStringLiteral("   "), QStringLiteral("   "),
            std::nullopt, QString(), required, QString() },
        { "every optional field, in order", QStringLiteral("secret1"), QStringLiteral(" https://nova.example "),
            QStringLiteral("91"), QStringLiteral(" 9876543210 "),
            QStringList { "business_name", "contact_person", "email", "password", "status", "website_url",
                "linkedin_url", "facebook_url", "twitter_url", "phone_number", "country", "state", "city", "address",
                "zip_code" },
            QStringLiteral("+919876543210") },
        { "a phone without a dial code goes as typed", QString(), QString(), std::nullopt, QStringLiteral("555 0101"),
            QStringList { "business_name", "contact_person", "email", "status", "phone_number" },
            QStringLiteral("555 0101") },
        { "a dial code without a phone sends no phone", QString(), QString(), QStringLiteral("44"), QString(), required,
            QString() },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // One controller serves all the cases, so this keeps them apart. The third case fills
        // eight fields that the others don't set, and without the reset they would turn up in the
        // fourth body.
        c.resetBusinessForm();
        c.businessNameController.setText(QStringLiteral(" Nova Foods "));
        c.contactPersonController.setText(QStringLiteral("Asha Iyer"));
        c.emailController.setText(QStringLiteral("asha@nova.example"));
        c.websiteController.setText(k.website);
        c.selectedDialCode = k.dial;
        c.phoneController.setText(k.phone);
        // Fifteen keys mark the case with every optional field: five keys with the password, the
        // website and phone from the table, and the eight filled here.
        if (k.keys.size() == 15)
            for (TextEditingController* f :
                { &c.linkedinController, &c.facebookController, &c.twitterController, &c.countryTextController,
                    &c.stateController, &c.cityController, &c.addressController, &c.zipCodeController })
                f->setText(QStringLiteral("x"));
        const json::Object body = c.buildBusinessBody(k.password);
        EXPECT_EQ(businessKeys(body), k.keys);
        EXPECT_EQ(json::toQString(body.at("business_name").get_string()), QStringLiteral("Nova Foods"));
        // No case sets a status, so this is the value that the reset left in the form.
        EXPECT_EQ(json::toQString(body.at("status").get_string()), QStringLiteral("Active"));
        if (!k.phoneNumber.isEmpty())
            EXPECT_EQ(json::toQString(body.at("phone_number").get_string()), k.phoneNumber);
    }

    // An edited record's number stored without "+" goes back as stored.
    Business stored;
    // The stored number has no "+", and prefilling remembers it as the record's own. The dial code
    // is set after the prefill, so a plain join would give "+919876543210" here.
    stored.user.contact = QStringLiteral("9876543210");
    stored.country = QString();
    c.prefillFromBusiness(stored);
    c.selectedDialCode = std::optional<QString>(QStringLiteral("91"));
    EXPECT_EQ(json::toQString(c.buildBusinessBody({}).at("phone_number").get_string()), QStringLiteral("9876543210"));
    // An empty country in the record leaves nothing selected.
    EXPECT_FALSE(c.selectedCountry.peek());
    // One changed digit makes it a newly typed number, so the dial code that is still selected now
    // goes in front.
    c.phoneController.setText(QStringLiteral("9876543211"));
    EXPECT_EQ(
        json::toQString(c.buildBusinessBody({}).at("phone_number").get_string()), QStringLiteral("+919876543211"));

    // The reset empties every field, the hidden address and zip code too.
    c.addressController.setText(QStringLiteral("1 Road"));
    c.zipCodeController.setText(QStringLiteral("400001"));
    // The status is moved off its default first, so that the reset's return to "Active" can be
    // seen.
    c.formStatus = QStringLiteral("Inactive");
    c.resetBusinessForm();
    EXPECT_EQ(businessKeys(c.buildBusinessBody({})), required);
    EXPECT_EQ(c.formStatus.peek(), QStringLiteral("Active"));
}

TEST(BusinessFormTest, theDrawerBodiesCarryTheIdentityAndNeverAPassword)
{
    Business b;
    b.id = 5;
    b.businessName = QStringLiteral("Nova");
    b.user.name = QStringLiteral("Asha");
    b.user.email = QStringLiteral("asha@nova.example");
    // The record gets the flag but no status text, and the details body still sends "Inactive".
    b.isActive = false;
    const json::Object details = business_drawers::detailsBody(
        b, QStringLiteral("Nova Foods"), QString(), QStringLiteral("Pune"), QString(), std::nullopt, QString());
    // All nine keys are sent although address, state and zip code are empty here. The create form,
    // by contrast, leaves an empty optional field out.
    EXPECT_EQ(businessKeys(details),
        (QStringList {
            "business_name", "contact_person", "email", "status", "address", "city", "state", "country", "zip_code" }));
    EXPECT_EQ(json::toQString(details.at("business_name").get_string()), QStringLiteral("Nova Foods"));
    EXPECT_EQ(json::toQString(details.at("status").get_string()), QStringLiteral("Inactive"));
    // No country chosen: none is sent in its name.
    EXPECT_TRUE(details.at("country").get_string().empty());
    EXPECT_FALSE(details.contains("password"));
    const json::Object social = business_drawers::socialBody(b, QStringLiteral("HTTPS://nova.example"),
        QStringLiteral("  "), QStringLiteral("http://fb.example"), QString());
    EXPECT_EQ(json::toQString(social.at("website_url").get_string()), QStringLiteral("https://HTTPS://nova.example"));
    // A blank link is sent as empty text under its key, not left out.
    EXPECT_TRUE(social.at("linkedin_url").get_string().empty());
    EXPECT_EQ(json::toQString(social.at("facebook_url").get_string()), QStringLiteral("http://fb.example"));
    EXPECT_FALSE(social.contains("x_twitter_url"));
    EXPECT_TRUE(social.contains("twitter_url"));
    EXPECT_FALSE(business_drawers::contactBody(b, b.user.name, b.user.email, QString()).contains("password"));
}

TEST(BusinessTableTest, cellsChipsAndSortFollowTheRecords)
{
    BusinessTableModel model;
    // The tester has to watch the model before the rows are set, so that it sees the change
    // signals too. In fatal mode a broken model rule ends the run at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Business a = businessFrom(R"({"id":1,"business_name":"Nova","status":"Active","follow_up_status":"in_progress",
        "email_open_status":"Not opened","assigned_leads_count":3,"website_url":"nova.example",
        "user":{"contact":" +91 (98) 765-43 "}})");
    Business b = businessFrom(R"({"id":2,"business_name":"atlas","status":"","linkedin_url":"http://li.example",
        "created_on":"not a date"})");
    // The rows keep the order given: row 0 is the well-filled Nova, row 1 the sparse atlas that
    // shows the fallbacks.
    model.setRows({ a, b });
    EXPECT_EQ(model.columnCount(), 18);
    EXPECT_EQ(model.index(0, BusinessTableModel::Status).data().toString(), QStringLiteral("Active"));
    EXPECT_EQ(model.index(1, BusinessTableModel::Status).data().toString(), QStringLiteral("Inactive"));
    EXPECT_EQ(model.index(0, BusinessTableModel::FollowUp).data().toString(), QStringLiteral("In Progress"));
    EXPECT_EQ(model.index(1, BusinessTableModel::FollowUp).data().toString(), QStringLiteral("Pending"));
    EXPECT_EQ(model.index(1, BusinessTableModel::EmailOpens).data().toString(), QStringLiteral("N/A"));
    // Outer blanks go, while the brackets, the dash and the inner spaces stay as received.
    EXPECT_EQ(model.index(0, BusinessTableModel::Phone).data().toString(), QStringLiteral("+91 (98) 765-43"));
    EXPECT_EQ(model.index(1, BusinessTableModel::TotalLeads).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(model.index(1, BusinessTableModel::CreatedAt).data().toString(), QStringLiteral("not a date"));
    EXPECT_EQ(model.index(0, BusinessTableModel::Website).data().toString(), QStringLiteral("Website"));
    EXPECT_EQ(model.linkAt(0, BusinessTableModel::Website), QStringLiteral("https://nova.example"));
    EXPECT_EQ(model.linkAt(1, BusinessTableModel::Linkedin), QStringLiteral("http://li.example"));
    EXPECT_EQ(model.index(1, BusinessTableModel::Website).data().toString(), QStringLiteral("—"));
    EXPECT_TRUE(model.linkAt(1, BusinessTableModel::Website).isEmpty());

    // Each row pairs a word with another that must get the same fill from the same function, so
    // the table holds no colour values and a new palette wouldn't break it.
    const struct {
        const char* text;
        DtPillColors (*kind)(const QString&);
        const char* like;
    } chips[] = {
        { "Inactive", &BusinessTableModel::followUpColors, "in progress" },
        { "Incomplete", &BusinessTableModel::followUpColors, "done" },
        { "", &BusinessTableModel::followUpColors, "pending" },
        { "Not Opened", &BusinessTableModel::emailOpensColors, "n/a" },
        { "Bounced", &BusinessTableModel::emailOpensColors, "failed" },
        { "Delivered", &BusinessTableModel::emailOpensColors, "opened" },
    };
    for (const auto& c : chips) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.kind(QString::fromLatin1(c.text)).fill, c.kind(QString::fromLatin1(c.like)).fill);
    }
    // Without this, a function that returned one colour for everything would pass the follow-up
    // rows above.
    EXPECT_NE(BusinessTableModel::followUpColors(QStringLiteral("done")).fill,
        BusinessTableModel::followUpColors(QStringLiteral("pending")).fill);
    // Underscores and dashes become spaces and each word gets one capital. Text made of blanks
    // comes back unchanged.
    EXPECT_EQ(BusinessTableModel::humanise(QStringLiteral("FOLLOW_UP-done")), QStringLiteral("Follow Up Done"));
    EXPECT_EQ(BusinessTableModel::humanise(QStringLiteral("   ")), QStringLiteral("   "));

    // The third argument means ascending. The sort doesn't go by the shown words: atlas has a
    // blank status and comes first, though its cell reads "Inactive", which would sort after
    // "Active".
    EXPECT_EQ(BusinessTableModel::sorted({ a, b }, QStringLiteral("status"), true).first().id, 2);
    EXPECT_EQ(BusinessTableModel::sorted({ a, b }, QStringLiteral("leads"), false).first().id, 1);
    // Letter case doesn't decide the order: by character code "Nova" would come before "atlas".
    EXPECT_EQ(BusinessTableModel::sorted({ a, b }, QStringLiteral("name"), true).first().id, 2);
}

TEST(BusinessExportTest, theFileNameNamesThePageTheSizeAndTheTime)
{
    // The moment is passed in, so the clock plays no part. Single digits are padded: 14:05:09 on 3
    // March becomes 20260303_140509.
    const QDateTime at(QDate(2026, 3, 3), QTime(14, 5, 9));
    EXPECT_EQ(businessExportFileName(2, 50, at), QStringLiteral("business_p2_s50_20260303_140509.xlsx"));
    // The time in the name goes down to the second, so exports of one page a second apart get
    // different names.
    EXPECT_NE(businessExportFileName(2, 50, at), businessExportFileName(2, 50, at.addSecs(1)));
}

} // namespace
