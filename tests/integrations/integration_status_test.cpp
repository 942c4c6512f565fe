// How the connection records read the answers servers give: flags true only
// for the literal true, a mistyped text rejecting the whole answer, lenient
// aliases, connection times and account figures.

#include "models/integration/integration_status.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Feeds short JSON texts straight to the fromJson readers of the four connection records, with no
// server or controller involved. The helper turns a text into an object and gives an empty object
// when it cannot, so a misspelt body would behave like {}. Each reader returns an optional, and
// the tests assert that it is filled before they look at the fields. The WhatsApp reader takes any
// JSON value, the other three an object.
json::Object object(const char* text)
{
    return json::parseObject(QByteArray(text)).value_or(json::Object());
}

} // namespace

struct FlagCase {
    const char* body;
    bool connected;
};

class ConnectedFlags : public ::testing::TestWithParam<FlagCase> { };

// One body is run through three records, so that they cannot drift apart in what they count as
// connected.
TEST_P(ConnectedFlags, AreTrueOnlyForTheLiteralTrue)
{
    const json::Object o = object(GetParam().body);
    const auto gmail = GmailStatus::fromJson(o);
    ASSERT_TRUE(gmail);
    EXPECT_EQ(gmail->connected, GetParam().connected);
    const auto whatsapp = WhatsappStatus::fromJson(json::Value(o));
    ASSERT_TRUE(whatsapp);
    EXPECT_EQ(whatsapp->connected, GetParam().connected);
    // The Meta Ads state names its flag is_connected.
    json::Object meta;
    // The value is copied with its kind unchanged, so the text "true" stays a text. When the key
    // is missing the object stays empty, which tests a missing is_connected as well.
    if (const json::Value* v = o.if_contains("connected"))
        meta["is_connected"] = *v;
    const auto status = MetaAdsStatus::fromJson(meta);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->isConnected, GetParam().connected);
}

// Nothing is converted: the text "true" and the number 1 both read as false, just like null or a
// missing key.
INSTANTIATE_TEST_SUITE_P(Values, ConnectedFlags,
    ::testing::Values(FlagCase { R"({"connected": true})", true }, FlagCase { R"({"connected": false})", false },
        FlagCase { R"({"connected": "true"})", false }, FlagCase { R"({"connected": 1})", false },
        FlagCase { R"({"connected": null})", false }, FlagCase { R"({})", false }));

TEST(IntegrationStatus, ATextFieldOfAnotherKindReadsAsNoneAndTheStateStays)
{
    for (const char* body :
        { R"({"connected": true, "email": 12})", R"({"connected": true, "email": ["a@b.example"]})" }) {
        SCOPED_TRACE(body);
        const auto gmail = GmailStatus::fromJson(object(body));
        ASSERT_TRUE(gmail);
        EXPECT_TRUE(gmail->connected);
        EXPECT_EQ(gmail->email, std::nullopt) << "never the number or the list as an address";
    }
    // Only the mistyped field is lost: the number 919845 gives no phone number, while the business
    // name beside it is kept.
    const auto whatsapp = WhatsappStatus::fromJson(
        json::Value(object(R"({"connected": true, "phone_number": 919845, "business_name": "Acme"})")));
    ASSERT_TRUE(whatsapp);
    EXPECT_TRUE(whatsapp->connected);
    EXPECT_EQ(whatsapp->phoneNumber, std::nullopt);
    EXPECT_EQ(whatsapp->businessName, QStringLiteral("Acme"));
    const auto meta = MetaAdsStatus::fromJson(object(R"({"is_connected": true, "currency": 356})"));
    ASSERT_TRUE(meta);
    EXPECT_TRUE(meta->isConnected);
    EXPECT_EQ(meta->currency, std::nullopt);
    const auto account = MetaAdsAccount::fromJson(object(R"({"name": {"first": "Ads"}, "currency": "INR"})"));
    ASSERT_TRUE(account);
    EXPECT_EQ(account->name, std::nullopt);
    EXPECT_EQ(account->currency, QStringLiteral("INR"));
    // Null stands for none, not for a wrong kind.
    const auto gmail = GmailStatus::fromJson(object(R"({"connected": true, "email": null})"));
    ASSERT_TRUE(gmail);
    EXPECT_EQ(gmail->email, std::nullopt);
}

TEST(IntegrationStatus, TextsAreTrimmedAndAliasesAreReadLeniently)
{
    auto s = GmailStatus::fromJson(
        object(R"({"email": "  priya@harborpine.example ", "aliases": ["a@x.example", 42, true]})"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->email, QStringLiteral("priya@harborpine.example"));
    // List entries are treated differently from single fields: 42 becomes the text "42" here,
    // whereas a number as email reads as none.
    EXPECT_EQ(s->aliases, QStringList({ QStringLiteral("a@x.example"), QStringLiteral("42"), QStringLiteral("true") }));
    // Missing, a text and an object are all not a list. Each gives no aliases, and the record is
    // still returned.
    for (const char* body : { R"({})", R"({"aliases": "a@x.example"})", R"({"aliases": {"0": "a"}})" }) {
        s = GmailStatus::fromJson(object(body));
        ASSERT_TRUE(s) << body;
        EXPECT_TRUE(s->aliases.isEmpty()) << body;
    }
}

TEST(IntegrationStatus, ConnectionTimesAreReadOnlyFromIsoTexts)
{
    // An offset is taken into account: 14:30 at +05:30 is 09:00 UTC. A time without an offset is
    // read as local, so its expected value is built without a zone. An empty text, a word or a
    // bare number gives none.
    const struct {
        const char* body;
        std::optional<QDateTime> at;
    } cases[] = {
        { R"({"connected_at": "2026-11-02T09:14:05Z"})",
            QDateTime(QDate(2026, 11, 2), QTime(9, 14, 5), QTimeZone::utc()) },
        { R"({"connected_at": "2026-10-18T14:30:00+05:30"})",
            QDateTime(QDate(2026, 10, 18), QTime(9, 0), QTimeZone::utc()) },
        { R"({"connected_at": "2026-12-01T08:00:00"})", QDateTime(QDate(2026, 12, 1), QTime(8, 0)) }, // local time
        { R"({"connected_at": ""})", std::nullopt },
        { R"({"connected_at": "yesterday"})", std::nullopt },
        { R"({"connected_at": 1764579600})", std::nullopt },
        { R"({"connected_at": null})", std::nullopt },
        { R"({})", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto gmail = GmailStatus::fromJson(object(c.body));
        const auto whatsapp = WhatsappStatus::fromJson(json::Value(object(c.body)));
        const auto meta = MetaAdsStatus::fromJson(object(c.body));
        ASSERT_TRUE(gmail && whatsapp && meta);
        for (const std::optional<QDateTime>& read : { gmail->connectedAt, whatsapp->connectedAt, meta->connectedAt }) {
            // Asserted first, so that c.at certainly holds a value when the next lines dereference
            // it.
            ASSERT_EQ(read.has_value(), c.at.has_value());
            if (read)
                EXPECT_EQ(read->toUTC(), c.at->toUTC());
        }
    }
}

TEST(IntegrationStatus, AWhatsappBodyThatIsNoObjectReadsAsNotConnected)
{
    for (const char* body : { R"([{"connected": true}])", R"("connected")", "true", "null" }) {
        // The parse result is dereferenced unchecked, so each body in the list must be valid JSON.
        // That includes null, which parses to a value that is present.
        const auto s = WhatsappStatus::fromJson(*json::parse(QByteArray(body)));
        ASSERT_TRUE(s) << body;
        EXPECT_FALSE(s->connected) << body;
        EXPECT_EQ(s->businessName, std::nullopt) << body;
    }
}

TEST(IntegrationStatus, TheAccountStatusIsADecimalIntegerAndTheMoneyAnyValuesText)
{
    // A number and a text of digits are both accepted, so 1 and "2" read as 1 and 2. The word
    // "active" gives no status but does not reject the account.
    const struct {
        const char* body;
        std::optional<qint64> status;
    } statuses[] = {
        { R"({"account_status": 1})", 1 },
        { R"({"account_status": "2"})", 2 },
        { R"({"account_status": "101"})", 101 },
        { R"({"account_status": "active"})", std::nullopt },
        { R"({"account_status": null})", std::nullopt },
        { R"({})", std::nullopt },
    };
    for (const auto& c : statuses) {
        const auto a = MetaAdsAccount::fromJson(object(c.body));
        ASSERT_TRUE(a) << c.body;
        EXPECT_EQ(a->accountStatus, c.status) << c.body;
    }
    const auto a = MetaAdsAccount::fromJson(object(
        R"({"id": "act_1", "name": " Harbor Pine ", "currency": "", "balance": 12.5, "amount_spent": "100.00"})"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, QStringLiteral("Harbor Pine"));
    // Present but empty differs from missing: QString() equals an empty text but not an empty
    // optional, which is what the absent timezone name gives below.
    EXPECT_EQ(a->currency, QString());
    // The number 12.5 becomes text, and an amount sent as text keeps its form, so "100.00" does
    // not shrink to "100".
    EXPECT_EQ(a->balance, QStringLiteral("12.5"));
    EXPECT_EQ(a->amountSpent, QStringLiteral("100.00"));
    EXPECT_EQ(a->timezoneName, std::nullopt);
}
