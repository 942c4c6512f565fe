// The contact readers: the strict row reader, the lenient detail, log and
// saved-list readers, and the dashboard's contact sources.

#include "models/contact/contact_details.h"
#include "models/contact/contact_list_detail.h"
#include "models/contact/contact_list_response.h"
#include "models/contact/contact_logs_response.h"
#include "models/contact/contact_model.h"
#include "models/dashboard/contact_sources_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Feeds small JSON texts to the contact readers and pins how each treats input that is missing, of
// another kind or of another shape. Depending on the reader and the key, a value is converted,
// read as missing, left out with its row, or refused together with the whole reply. obj turns the
// text into the object that fromJson takes, whereas fromBytes parses a page itself, so its tests
// compare it with fromJson on the same text. The last tests look at ownership: what a row keeps
// once the page and its bytes are gone, and what its copies share.
json::Object obj(const char* text)
{
    auto o = json::parseObject(QByteArrayView(text, qsizetype(std::strlen(text))));
    // A text that does not parse is reported here, but the test goes on with an empty object,
    // because a function that returns a value cannot use ASSERT.
    EXPECT_TRUE(o) << text;
    return o.value_or(json::Object());
}

} // namespace

TEST(ContactRowReader, aWrongKindKeepsItsRowAWrongShapeLeavesItOutAndOnlyTheEnvelopeFailsThePage)
{
    struct Case {
        const char* label;
        const char* page;
        // False for a wrong envelope. On a page that reads, rows and unreadable add up to the
        // elements in results: an object beside a bare "x" gives 1 and 1.
        bool reads;
        int rows = 0; // read
        int unreadable = 0; // left out
    };
    // A plain value of the wrong kind, such as a name of 7 or an id of "1", costs only that value.
    // A wrong shape under created_by, tags or country_object costs the row, while null there is
    // fine. A wrong count, totalData, next or results costs the page. A boolean
    // is_conversation_started keeps its row, although the key otherwise holds an object.
    const Case cases[] = {
        { "valid page", R"({"count":2,"next":null,"results":[{"id":1,"name":"Ada"},{"id":2,"name":"Bo"}]})", true, 2 },
        { "name as a number", R"({"count":2,"results":[{"id":1,"name":"Ada"},{"id":2,"name":7}]})", true, 2 },
        { "id as text", R"({"count":1,"results":[{"id":"1"}]})", true, 1 },
        { "id as a fraction", R"({"count":1,"results":[{"id":1.0}]})", true, 1 },
        { "totalData as text", R"({"totalData":"5","count":1,"results":[]})", false },
        { "count as text", R"({"count":"5","results":[]})", false },
        { "next as a number", R"({"next":3,"results":[]})", false },
        { "a row that is not an object", R"({"results":[{"id":1},"x"]})", true, 1, 1 },
        { "results as an object", R"({"results":{"id":1}})", false },
        { "created_by as a bare number", R"({"results":[{"id":1,"created_by":5}]})", true, 0, 1 },
        { "created_by null", R"({"results":[{"id":1,"created_by":null}]})", true, 1 },
        { "verified as text", R"({"results":[{"id":1,"verified":"true"}]})", true, 1 },
        { "tags as an object", R"({"results":[{"id":1,"tags":{}}]})", true, 0, 1 },
        { "country_object as text", R"({"results":[{"id":1,"country_object":"US"}]})", true, 0, 1 },
        { "associated_company_id as text", R"({"results":[{"id":1,"associated_company_id":"4"}]})", true, 1 },
        { "is_conversation_started as a boolean", R"({"results":[{"id":1,"is_conversation_started":true}]})", true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString error;
        const auto page = ContactModel::fromJson(obj(c.page), &error);
        // Stops the test on a mismatch, because the lines below read through page and are valid
        // only when it holds a value.
        ASSERT_EQ(page.has_value(), c.reads) << error.toStdString();
        if (!c.reads) {
            // A refused page must also say why, so an error text has to come with it.
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(page->results.size(), c.rows);
        EXPECT_EQ(page->unreadable, c.unreadable);
    }
}

TEST(ContactRowReader, missingAndNullKeysGiveTheDefaults)
{
    // Leaving the keys out and sending null must come to the same result.
    for (const char* page : { R"({})", R"({"count":null,"results":null,"next":null,"previous":null})" }) {
        SCOPED_TRACE(page);
        const auto m = ContactModel::fromJson(obj(page));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->count, 0);
        EXPECT_TRUE(m->results.isEmpty());
    }
    const auto row = ContactData::fromJson(obj(R"({"id":null,"name":null,"tertiary_email":null,"verified":null})"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, 0);
    // Absence takes two forms here. A required text such as the name becomes empty, while an
    // optional one such as the third email becomes nullopt, so code that reads a row has to know
    // which form a field has.
    EXPECT_EQ(row->name, QString());
    EXPECT_EQ(row->tertiaryEmail, std::nullopt);
    EXPECT_FALSE(row->verified);
    EXPECT_FALSE(row->isConversationStarted);
    EXPECT_FALSE(row->createdBy);
    EXPECT_TRUE(row->tags.empty());
    EXPECT_TRUE(row->partnerAssignments.empty());
    // The country object is a JSON value and not an optional, so a missing key is held as JSON
    // null.
    EXPECT_TRUE(row->countryObject->is_null());
    EXPECT_EQ(row->associatedCompanyId, std::nullopt);
}

TEST(ContactRowReader, countryCodePrefersTheCountryObject)
{
    struct Case {
        const char* row;
        const char* expected;
    };
    // The object's code wins over the plain one. A null object and an object whose code is null
    // both fall through to country_code, and with neither the result is empty.
    const Case cases[] = {
        { R"({"country_object":{"code":"IN"},"country_code":"US"})", "IN" },
        { R"({"country_object":null,"country_code":"US"})", "US" },
        { R"({"country_object":{"code":null},"country_code":"US"})", "US" },
        { R"({})", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const auto row = ContactData::fromJson(obj(c.row));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->countryCode, QString::fromLatin1(c.expected));
    }
    // The whole object is kept and not just the code, so the country's name is still there to
    // show.
    const auto kept = ContactData::fromJson(obj(R"({"country_object":{"code":"IN","name":"India"}})"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(json::serialize(kept->countryObject.get()), QByteArray(R"({"code":"IN","name":"India"})"));
}

TEST(ContactRowReader, whatsappFlagRules)
{
    struct Case {
        const char* value;
        bool expected;
    };
    // Numbers are true unless zero, so 0.5 counts. Texts are trimmed and compared without case: "
    // Yes ", "T" and "1" are true and "no" is false. Null, arrays and objects are false and not
    // errors.
    const Case cases[] = {
        { "true", true },
        { "false", false },
        { "2", true },
        { "0", false },
        { "0.5", true },
        { R"(" Yes ")", true },
        { R"("no")", false },
        { R"("T")", true },
        { R"("1")", true },
        { "null", false },
        { "[]", false },
        { "{}", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is spliced in as raw JSON, which is why the text cases carry their own quotes.
        const QByteArray text = QByteArray(R"({"whatsapp":)") + c.value + "}";
        const auto o = json::parseObject(text);
        ASSERT_TRUE(o);
        EXPECT_EQ(IsConversationStarted::fromJson(*o).whatsapp, c.expected);
    }
    // A missing key reads as false, like null.
    EXPECT_FALSE(IsConversationStarted::fromJson(json::Object()).whatsapp);
}

TEST(ContactRowReader, copyWithChangesOnlyTheGivenCallFields)
{
    const auto row = ContactData::fromJson(obj(
        R"({"id":4,"name":"Ada","call_status":"Connected","call_remark":"Left voicemail","remarks":"Old","tags":[{"id":1}]})"));
    ASSERT_TRUE(row);
    // A field not named in the argument stays unset, and unset means keep the row's own value.
    const ContactData status = row->copyWith({ .callStatus = QStringLiteral("Busy") });
    EXPECT_EQ(status.callStatus, QStringLiteral("Busy"));
    // Putting the one changed field back must give the original row, so a change to any other
    // compared field would show without listing them all.
    ContactData back = status;
    back.callStatus = row->callStatus;
    EXPECT_EQ(back, *row);
    EXPECT_EQ(row->copyWith({}), *row);
    // Without names the order counts: call remark, call status, then remarks.
    const ContactData all = row->copyWith({ QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("M") });
    EXPECT_EQ(all.callRemark, QStringLiteral("R"));
    EXPECT_EQ(all.callStatus, QStringLiteral("S"));
    EXPECT_EQ(all.remarks, QStringLiteral("M"));
}

TEST(ContactDetailReader, convertsTextsAndParsesNumbersFromText)
{
    struct Case {
        const char* label;
        const char* json;
        std::function<void(const ContactDetails&)> check;
    };
    // The numbers follow different rules. business_id takes the text "12" but no real number, so
    // 3.0 is none just like 12.5. follower_count takes a real number and cuts it, 1234.9 to 1234,
    // but refuses a text with a comma. Texts go the other way: a number or boolean is turned into
    // its text, so a name of 5 reads as "5".
    const Case cases[] = {
        { "business_id as text", R"({"business_id":"12"})",
            [](const ContactDetails& d) { EXPECT_EQ(d.businessId, 12); } },
        { "business_id as a fraction", R"({"business_id":12.5})",
            [](const ContactDetails& d) { EXPECT_EQ(d.businessId, std::nullopt); } },
        { "business_id as 3.0", R"({"business_id":3.0})",
            [](const ContactDetails& d) { EXPECT_EQ(d.businessId, std::nullopt); } },
        { "partners_count as text", R"({"partners_count":" 3 "})",
            [](const ContactDetails& d) { EXPECT_EQ(d.partnersCount, 3); } },
        { "follower_count truncated", R"({"follower_count":1234.9})",
            [](const ContactDetails& d) { EXPECT_EQ(d.followerCount, 1234); } },
        { "follower_count with a comma", R"({"follower_count":"1,234"})",
            [](const ContactDetails& d) { EXPECT_EQ(d.followerCount, std::nullopt); } },
        { "connections_count as text", R"({"connections_count":"500"})",
            [](const ContactDetails& d) { EXPECT_EQ(d.connectionsCount, 500); } },
        { "name as a number", R"({"name":5})",
            [](const ContactDetails& d) { EXPECT_EQ(d.name, QStringLiteral("5")); } },
        { "title as a boolean", R"({"title":true})",
            [](const ContactDetails& d) { EXPECT_EQ(d.title, QStringLiteral("true")); } },
        { "website from the company",
            R"({"website_url":null,"associated_company_info":{"website":"https://a.example"}})",
            [](const ContactDetails& d) { EXPECT_EQ(d.website, QStringLiteral("https://a.example")); } },
        { "own website wins",
            R"({"website_url":"https://own.example","associated_company_info":{"website":"https://a.example"}})",
            [](const ContactDetails& d) { EXPECT_EQ(d.website, QStringLiteral("https://own.example")); } },
        { "deal amount as text", R"({"associated_deals":[{"id":"3","deal_amount":"1500.50"}]})",
            [](const ContactDetails& d) {
                // Asserted first, because the lines below index the list, which must not be empty
                // then.
                ASSERT_EQ(d.associatedDeals.size(), 1);
                EXPECT_EQ(d.associatedDeals[0].id, 3);
                // 1500.5 has an exact binary form, so the exact comparison of doubles holds.
                EXPECT_EQ(d.associatedDeals[0].dealAmount, 1500.5);
            } },
        { "deal amount not a number", R"({"associated_deals":[{"deal_amount":"n/a"}]})",
            [](const ContactDetails& d) { EXPECT_EQ(d.associatedDeals.value(0).dealAmount, std::nullopt); } },
        { "experience skips what is not an object", R"({"experience":[{"company_name":"A","company":"B"},"x",4]})",
            [](const ContactDetails& d) {
                // Of the three elements only the object is kept; the text and the number are
                // skipped without failing the record.
                ASSERT_EQ(d.experience.size(), 1);
                // company_name comes before company, which serves only when the first is null, as
                // the next case shows.
                EXPECT_EQ(d.experience[0].company, QStringLiteral("A"));
            } },
        { "experience falls back to company", R"({"experience":[{"company_name":null,"company":"B","title":"Lead"}]})",
            [](const ContactDetails& d) {
                // value(0) gives a default entry when the list is empty, so a lost entry shows as
                // a mismatch and not as an access out of range.
                EXPECT_EQ(d.experience.value(0).company, QStringLiteral("B"));
                EXPECT_EQ(d.experience.value(0).position, QStringLiteral("Lead"));
            } },
        { "education keys", R"({"education":[{"institution":"Uni","field":"Art","logo_url":"l"}]})",
            [](const ContactDetails& d) {
                // The keys differ from the fields: institution fills the school, field the field
                // of study and logo_url the picture.
                EXPECT_EQ(d.education.value(0).school, QStringLiteral("Uni"));
                EXPECT_EQ(d.education.value(0).fieldOfStudy, QStringLiteral("Art"));
                EXPECT_EQ(d.education.value(0).schoolPicture, QStringLiteral("l"));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString error;
        const auto d = ContactDetails::fromJson(obj(c.json), &error);
        ASSERT_TRUE(d) << error.toStdString();
        c.check(*d);
    }
}

TEST(ContactDetailReader, wronglyTypedStructureFailsTheRecord)
{
    // A plain value of another kind only reads as missing.
    for (const char* json : { R"({"id":"4"})", R"({"verified":"yes"})" }) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(ContactDetails::fromJson(obj(json)));
    }
    // The container decides. A stray element inside experience is skipped, yet experience sent as
    // an object fails the record. associated_deals is stricter still: one element that is no
    // object is enough to fail.
    for (const char* json : { R"({"experience":{}})", R"({"associated_company_info":[]})",
             R"({"associated_deals":[1]})", R"({"associated_deals":[{"contact_data":"Ada"}]})", R"({"created_by":3})",
             R"({"partner_assignments":{}})" }) {
        SCOPED_TRACE(json);
        QString error;
        EXPECT_FALSE(ContactDetails::fromJson(obj(json), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ContactDetailReader, missingAndNullKeysGiveTheDefaults)
{
    // The conversation value is a text where an object belongs; it reads as absent and does not
    // fail the record.
    const auto d = ContactDetails::fromJson(obj(R"({"last_name":null,"city":null,"is_conversation_started":"x"})"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, 0);
    EXPECT_EQ(d->name, QString());
    EXPECT_EQ(d->lastName, std::nullopt);
    // last_name and city are both null in the input, yet only last_name can be absent: city
    // becomes an empty text.
    EXPECT_EQ(d->city, QString());
    EXPECT_EQ(d->verified, std::nullopt);
    EXPECT_FALSE(d->isConversationStarted);
    EXPECT_TRUE(d->associatedDeals.isEmpty());
    EXPECT_TRUE(d->experience.isEmpty());
    const ContactDetails copy = d->copyWith({ .callRemark = QStringLiteral("Call after 3 pm") });
    EXPECT_EQ(copy.callRemark, QStringLiteral("Call after 3 pm"));
    // With the original remark put back the copy equals the first record, so copyWith lost nothing
    // else on the way.
    EXPECT_EQ(copy.copyWith({ .callRemark = d->callRemark }), *d);
}

TEST(ContactLogsReader, entriesAlwaysHaveAnActorAndExtraInfo)
{
    const auto logs = ContactLogsResponse::fromJson(obj(
        R"({"contact_id":4,"total_logs":2,"logs":[{"action":"Custom Log","timestamp":"2024-01-01T00:00:00Z",
            "extra_info":{"message":"<p>Hi</p>"},"performed_by":{"id":2,"name":"Daniel","groups":["Admin",3]}},
           {"action":5}]})"));
    ASSERT_TRUE(logs);
    ASSERT_EQ(logs->logs.size(), 2);
    // The 3 beside "Admin" in groups is tolerated. Only groups that is no list at all fails the
    // reply, as the last of the bad texts below does.
    EXPECT_EQ(logs->logs[0].performedBy, (PerformedBy { 2, QStringLiteral("Daniel") }));
    EXPECT_EQ(json::serialize(logs->logs[0].extraInfo), QByteArray(R"({"message":"<p>Hi</p>"})"));
    EXPECT_EQ(logs->logs[1].action, QStringLiteral("5"));
    // The second entry names no actor and no extra info. Both are still present with default
    // values, so a reader of the log needs no check for null.
    EXPECT_EQ(logs->logs[1].performedBy, PerformedBy {});
    EXPECT_TRUE(logs->logs[1].extraInfo.empty());

    // A plain value of another kind only reads as missing; a wrong shape fails.
    EXPECT_TRUE(ContactLogsResponse::fromJson(obj(R"({"contact_id":"4"})")));
    EXPECT_TRUE(ContactLogsResponse::fromJson(obj(R"({"logs":[{"object_id":"x"}]})")));
    for (const char* bad : { R"({"logs":[1]})", R"({"logs":[{"performed_by":"me"}]})",
             R"({"logs":[{"performed_by":{"groups":"Admin"}}]})" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ContactLogsResponse::fromJson(obj(bad)));
    }
    // A null list reads as no entries, unlike a list with a wrong element.
    EXPECT_TRUE(ContactLogsResponse::fromJson(obj(R"({"logs":null})"))->logs.isEmpty());
}

TEST(SavedListReaders, leniently)
{
    const auto page = ContactListResponse::fromJson(obj(
        R"({"count":"3","results":[{"id":"7","name":"Fair","record_count":"12"},
            {"id":8,"list_name":"Spring","created_by":{"full_name":"Priya Raman"},"record_count":"many"},
            {"id":9,"created_by":5,"created_by_name":"Daniel"},{"created_by":4}]})"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->count, 3);
    ASSERT_EQ(page->results.size(), 4);
    EXPECT_EQ(page->results[0].id, 7);
    // This row has no list_name, so its name is used instead. The detail reader has no such
    // fallback: further down, a detail with only a name has an empty listName.
    EXPECT_EQ(page->results[0].listName, QStringLiteral("Fair"));
    EXPECT_EQ(page->results[0].recordCount, 12);
    EXPECT_EQ(page->results[1].createdByName, QStringLiteral("Priya Raman"));
    // "many" is no number and becomes 0, while the "12" of the first row is converted.
    EXPECT_EQ(page->results[1].recordCount, 0);
    // A created_by that is a bare number holds no name, so created_by_name fills in. The fourth
    // row has neither and stays without a creator.
    EXPECT_EQ(page->results[2].createdByName, QStringLiteral("Daniel"));
    EXPECT_EQ(page->results[3].createdByName, std::nullopt);
    EXPECT_EQ(page->results[3].listName, QString());
    const auto some = ContactListResponse::fromJson(obj(R"({"results":[1]})"));
    ASSERT_TRUE(some) << "a row that is no list is left out, not the page";
    EXPECT_TRUE(some->results.isEmpty());
    EXPECT_EQ(some->unreadable, 1);

    const auto detail = ContactListDetail::fromJson(obj(
        R"({"id":"5","list_name":"Fair","list_records":[{"id":"11","object_id":3.0,"record_data":{"id":"4","name":"Ada","phone":5551234}}]})"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->id, 5);
    ASSERT_EQ(detail->listRecords.size(), 1);
    EXPECT_EQ(detail->listRecords[0].id, 11);
    EXPECT_EQ(detail->listRecords[0].objectId, 0) << "a real number is not an integer text";
    EXPECT_EQ(detail->listRecords[0].recordData->id, 4);
    // The phone is sent as a number and kept as text, so it can be searched and shown like the
    // others.
    EXPECT_EQ(detail->listRecords[0].recordData->phone, QStringLiteral("5551234"));
    EXPECT_TRUE(ContactListDetail::fromJson(obj(R"({"name":"x"})"))->listRecords.isEmpty());
    EXPECT_EQ(ContactListDetail::fromJson(obj(R"({"name":"x"})"))->listName, QString());
    // Wrong shapes fail the whole detail even when they sit deep inside one member. This differs
    // from the page reader above, which drops the row and counts it.
    for (const char* bad :
        { R"({"list_records":[{"record_data":"x"}]})", R"({"list_records":[{"content_type_display":[]}]})",
            R"({"source_model_display":1})", R"({"list_records":{}})" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ContactListDetail::fromJson(obj(bad)));
    }
}

TEST(ContactSourcesReader, strictAndInServerOrder)
{
    const auto m = ContactSourcesModel::fromJson(obj(
        R"({"success":true,"data":{"sources":[{"source":"Web","count":3},{"source":null,"count":4}],"total_contacts":9}})"));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->data.sources.size(), 2);
    // A source without a name is kept with an empty text, so its 4 contacts are not lost from the
    // chart's data.
    EXPECT_EQ(m->data.sources[1], (ContactSource { QString(), 4 }));
    // The two counts add up to 7, so the 9 can only have come from the reply.
    EXPECT_EQ(m->data.totalContacts, 9) << "the server's total, not the sum";
    const auto empty = ContactSourcesModel::fromJson(obj("{}"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->data.sources.isEmpty());
    EXPECT_EQ(empty->data.totalContacts, std::nullopt) << "no total named: none, never 0";
    // The total is a figure: missing or null is none, another kind fails the reply.
    const struct {
        // Raw JSON spliced into the reply below, so "9" with quotes is a text and 9 without them
        // is a number.
        const char* total;
        bool reads;
        std::optional<qint64> shown;
    } totals[] = {
        { "9", true, 9 },
        { "0", true, 0 },
        { "null", true, std::nullopt },
        { R"("9")", false, std::nullopt },
        { "true", false, std::nullopt },
        { "[9]", false, std::nullopt },
        { "9.5", false, std::nullopt },
    };
    for (const auto& [total, reads, shown] : totals) {
        SCOPED_TRACE(total);
        // The joined text is a temporary that lives until the end of this full expression, long
        // enough for obj to parse from its pointer.
        const auto read = ContactSourcesModel::fromJson(
            obj((QByteArray(R"({"data":{"sources":[{"source":"Web","count":3}],"total_contacts":)") + total + "}}")
                    .constData()));
        // The conversion to bool is needed because read is an optional and reads a plain flag.
        ASSERT_EQ(bool(read), reads);
        if (read)
            EXPECT_EQ(read->data.totalContacts, shown);
    }
    // A plain value of another kind reads as missing; a source without its
    // whole count is left out, never drawn as 0; a wrong shape fails.
    EXPECT_TRUE(ContactSourcesModel::fromJson(obj(R"({"success":"yes"})")));
    // The first source has its count as text and the second is a bare number, so of three elements
    // only Web remains.
    const auto odd
        = ContactSourcesModel::fromJson(obj(R"({"data":{"sources":[{"count":"4"},7,{"source":"Web","count":2}]}})"));
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->data.sources.size(), 1);
    EXPECT_EQ(odd->data.sources[0], (ContactSource { QStringLiteral("Web"), 2 }));
    EXPECT_FALSE(ContactSourcesModel::fromJson(obj(R"({"data":{"sources":{}}})")));
}

// A page is parsed into an arena that goes with the call; the rows keep
// their lists and country object in a store they hold, which outlives the
// page's bytes and the reading, and read as the same rows as from an
// ordinarily parsed object.
TEST(ContactRowReader, pageFromBytesKeepsNothingOfTheParsingArena)
{
    const char* text = R"({"count": 1, "next": null, "previous": null, "results": [{"id": 4, "name": "Ann",
        "country_object": {"code": "NG", "name": "Nigeria"}, "partner_assignments": [{"partner": 2}],
        "tags": ["vip", "q3"], "created_by": {"id": 1, "name": "Priya", "email": "p@example.com"}}]})";
    // Held on the heap so that the reset two lines down really frees the bytes. A row that still
    // pointed into them would then be reading freed memory.
    auto body = std::make_unique<QByteArray>(text);
    auto fromBytes = ContactModel::fromBytes(*body);
    body.reset();
    ASSERT_TRUE(fromBytes);
    const auto fromObject = ContactModel::fromJson(obj(text));
    ASSERT_TRUE(fromObject);
    ASSERT_EQ(fromBytes->results.size(), 1);
    // One row is copied out before the page is dropped, so everything checked below must be held
    // by the row itself.
    const ContactData row = fromBytes->results.front();
    fromBytes.reset(); // the row's copy holds what it keeps
    EXPECT_EQ(row, fromObject->results.front());
    EXPECT_EQ(row.countryCode, QStringLiteral("NG"));
    EXPECT_EQ(row.countryObject->as_object().at("name").as_string(), "Nigeria");
    EXPECT_EQ(json::serialize(row.tags.copy()), QByteArray(R"(["vip","q3"])"));
    // A default storage_ptr stands for Boost.JSON's default memory resource. The array that copy()
    // returns must use it, so the copy does not depend on the row's own store.
    const boost::json::storage_ptr plain;
    EXPECT_EQ(row.partnerAssignments.copy().storage().get(), plain.get());
}

// What a row keeps as sent is only read: a copy of the row (a list model's,
// a selection's) holds the same lists and country object, not copies of
// them, however the row was read; and each row holds its own.
TEST(ContactRowReader, aRowsCopiesShareWhatItKeepsAsSent)
{
    const QByteArray body = R"({"count": 2, "next": null, "results": [
        {"id": 4, "country_object": {"code": "NG", "name": "Nigeria"}, "partner_assignments": [{"partner": 2}],
         "tags": [{"id": 1, "tag_name": "vip"}]},
        {"id": 5, "country_object": {"code": "SE", "name": "Sweden"}, "partner_assignments": [],
         "tags": [{"id": 2, "tag_name": "q3"}, {"id": 3, "tag_name": "renewal"}]}]})";
    const auto fromBytes = ContactModel::fromBytes(body);
    ASSERT_TRUE(fromBytes);
    // The same text read the other way, because sharing must hold whether a row came from bytes or
    // from a parsed object.
    const auto fromObject = ContactModel::fromJson(obj(body.constData()));
    ASSERT_TRUE(fromObject);
    for (const auto* page : { &*fromBytes, &*fromObject }) {
        ASSERT_EQ(page->results.size(), 2);
        for (const ContactData& row : page->results) {
            SCOPED_TRACE(row.id);
            const ContactData copy = row;
            EXPECT_EQ(copy, row);
            // Addresses are compared, not contents: equal contents would also pass if copying the
            // row had copied its lists.
            EXPECT_EQ(&copy.tags.get(), &row.tags.get());
            EXPECT_EQ(&copy.partnerAssignments.get(), &row.partnerAssignments.get());
            EXPECT_EQ(&copy.countryObject.get(), &row.countryObject.get());
        }
        const ContactData& first = page->results.at(0);
        const ContactData& second = page->results.at(1);
        // The two rows carry different countries, tags and assignments, so rows that wrongly held
        // one common value would show here.
        EXPECT_EQ(json::serialize(first.countryObject.get()), QByteArray(R"({"code":"NG","name":"Nigeria"})"));
        EXPECT_EQ(json::serialize(second.countryObject.get()), QByteArray(R"({"code":"SE","name":"Sweden"})"));
        EXPECT_EQ(json::serialize(first.partnerAssignments.copy()), QByteArray(R"([{"partner":2}])"));
        // The second row's list is empty although the first row's is not, so nothing has spilled
        // over from one row to the next.
        EXPECT_EQ(second.partnerAssignments.size(), 0u);
        EXPECT_EQ(json::serialize(second.tags.copy()),
            QByteArray(R"([{"id":2,"tag_name":"q3"},{"id":3,"tag_name":"renewal"}])"));
    }
}

TEST(ContactRowReader, aPageReadsEachRowsUsersAsSent)
{
    // The same user id with other texts, the same texts under another id,
    // an id of another kind, a key beside them, a missing text.
    const QByteArray page = R"({"count":4,"results":[
        {"id":1,"created_by":{"id":2,"name":"Ada","email":"ada@x.example"},
         "updated_by":{"id":2,"name":"Ada","email":"ada@x.example"}},
        {"id":2,"created_by":{"id":2,"name":"Ada Lovelace","email":"ada@x.example"},
         "updated_by":{"id":3,"name":"Ada","email":"ada@x.example"}},
        {"id":3,"created_by":{"id":2,"name":"Ada","email":"ada@y.example"},
         "updated_by":{"id":"2","name":"Ada","email":"ada@x.example"}},
        {"id":4,"created_by":{"id":2,"name":"Ada","email":"ada@x.example","role":"admin"},
         "updated_by":{"id":2,"name":null,"email":"ada@x.example"}}]})";
    const auto user = [](qint64 id, const char* name, const char* email) {
        return ContactUser { id, QString::fromUtf8(name), QString::fromUtf8(email) };
    };
    // The expected creators, row by row. A reader that reused a user by id alone would give the
    // second row Ada in place of Ada Lovelace, and the third row the wrong email. The extra role
    // in the fourth row changes nothing.
    const QList<ContactUser> made { user(2, "Ada", "ada@x.example"), user(2, "Ada Lovelace", "ada@x.example"),
        user(2, "Ada", "ada@y.example"), user(2, "Ada", "ada@x.example") };
    // The expected updaters. The id "2" sent as text reads as 0 and must not be matched with the
    // user whose id is the number 2, and the null name becomes an empty text.
    const QList<ContactUser> changed { user(2, "Ada", "ada@x.example"), user(3, "Ada", "ada@x.example"),
        user(0, "Ada", "ada@x.example"), user(2, "", "ada@x.example") };
    const auto fromBytes = ContactModel::fromBytes(page);
    const auto fromJson = ContactModel::fromJson(obj(page.constData()));
    // Both ways of reading have to give the same users, so the same expectations run over each.
    for (const auto* read : { &fromBytes, &fromJson }) {
        ASSERT_TRUE(*read);
        ASSERT_EQ((*read)->results.size(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ((*read)->results.at(i).createdBy, made.at(i));
            EXPECT_EQ((*read)->results.at(i).updatedBy, changed.at(i));
        }
    }
}
