// The WhatsApp records: messages read tolerantly (side, time, ids), the
// conversation answer, the send body, and the templates in every answer
// shape the template call may give.

#include "models/whatsapp/whatsapp_message.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>

namespace {

WhatsAppMessage readMessage(const char* text, const QDateTime& now = QDateTime::currentDateTime())
{
    const auto o = json::parseObject(QByteArray(text));
    EXPECT_TRUE(o.has_value()) << text;
    return WhatsAppMessage::fromJson(o.value_or(json::Object()), now);
}

QList<WhatsAppTemplate> readTemplates(const char* text)
{
    const auto v = json::parse(QByteArray(text));
    EXPECT_TRUE(v.has_value()) << text;
    return WhatsAppTemplatesResponse::fromJson(v.value_or(json::Value())).templates;
}

} // namespace

struct WhatsAppSideCase {
    const char* json;
    bool outgoing;
};

class WhatsAppMessageSide : public ::testing::TestWithParam<WhatsAppSideCase> { };

TEST_P(WhatsAppMessageSide, meOrOutboundInAnyCaseIsOutgoing)
{
    EXPECT_EQ(readMessage(GetParam().json).isOutgoing, GetParam().outgoing) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(Cases, WhatsAppMessageSide,
    ::testing::Values(WhatsAppSideCase { R"({"sender": "ME"})", true },
        WhatsAppSideCase { R"({"sender": "me"})", true }, WhatsAppSideCase { R"({"direction": "OutBound"})", true },
        WhatsAppSideCase { R"({"direction": "outbound"})", true },
        WhatsAppSideCase { R"({"sender": "contact", "direction": "outbound"})", true },
        WhatsAppSideCase { R"({"sender": "contact"})", false },
        WhatsAppSideCase { R"({"direction": "inbound"})", false }, WhatsAppSideCase { R"({"sender": " me "})", false },
        WhatsAppSideCase { R"({})", false }, WhatsAppSideCase { R"({"sender": null, "direction": 1})", false }));

struct WhatsAppIdCase {
    const char* json;
    std::optional<qint64> id;
    std::optional<qint64> contactId;
};

class WhatsAppMessageIds : public ::testing::TestWithParam<WhatsAppIdCase> { };

TEST_P(WhatsAppMessageIds, integersAndTheirTextAreIdsAnythingElseIsNone)
{
    const WhatsAppMessage m = readMessage(GetParam().json);
    EXPECT_EQ(m.id, GetParam().id) << GetParam().json;
    EXPECT_EQ(m.contactId, GetParam().contactId) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(Cases, WhatsAppMessageIds,
    ::testing::Values(WhatsAppIdCase { R"({"id": 5, "contact_id": 42})", 5, 42 },
        WhatsAppIdCase { R"({"id": "5", "contact_id": "42"})", 5, 42 },
        WhatsAppIdCase { R"({"id": "five", "contact_id": []})", std::nullopt, std::nullopt },
        WhatsAppIdCase { R"({"id": null})", std::nullopt, std::nullopt },
        WhatsAppIdCase { R"({})", std::nullopt, std::nullopt },
        WhatsAppIdCase { R"({"id": 1e300, "contact_id": 18446744073709551615})", std::nullopt, std::nullopt }));

TEST(WhatsAppMessageRecord, aUtcTimestampReadsAsLocalTimeAndAnUnreadableOneAsNow)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(8, 15));
    const WhatsAppMessage utc = readMessage(R"({"timestamp": "2026-01-12T09:00:00Z"})", now);
    EXPECT_EQ(utc.timestamp, QDateTime(QDate(2026, 1, 12), QTime(9, 0), QTimeZone::utc()));
    EXPECT_EQ(utc.timestamp.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(utc.timeLabel(), QLocale(QLocale::English).toString(utc.timestamp, QStringLiteral("h:mm AP")));
    EXPECT_EQ(readMessage(R"({"timestamp": "2026-01-12T09:00:00.250+02:00"})", now).timestamp.toUTC(),
        QDateTime(QDate(2026, 1, 12), QTime(7, 0, 0, 250), QTimeZone::utc()));
    for (const char* text : { R"({"timestamp": "yesterday"})", R"({"timestamp": ""})", R"({})", R"({"timestamp": 7})" })
        EXPECT_EQ(readMessage(text, now).timestamp, now) << text;
}

TEST(WhatsAppMessageRecord, textsAreTextFormsAndTheStatusIsLowerCased)
{
    const WhatsAppMessage m = readMessage(
        R"({"text": 12, "phone": "+1 555 0142", "status": "DELIVERED", "name": "Laura", "contact_name": "L"})");
    EXPECT_EQ(m.text, QStringLiteral("12"));
    EXPECT_EQ(m.phone, QStringLiteral("+1 555 0142"));
    EXPECT_EQ(m.status, QStringLiteral("delivered"));
    EXPECT_EQ(readMessage(R"({})").text, QString());
}

TEST(WhatsAppMessageRecord, theSendBodyNamesContactMessageAndPhoneInThisOrder)
{
    WhatsAppMessage m;
    m.contactId = 7;
    m.text = QStringLiteral("Hello");
    m.phone = QStringLiteral("+15550142");
    const json::Object body = m.toJsonForSend();
    std::string keys;
    for (const auto& kv : body)
        keys += std::string(kv.key()) + ",";
    EXPECT_EQ(keys, "contact_id,message,phone,");
    EXPECT_EQ(body.at("contact_id").as_int64(), 7);
    EXPECT_EQ(body.at("message").as_string(), "Hello");
}

TEST(WhatsAppMessagesAnswer, onlyObjectsOfAMessagesListAreReadInServerOrder)
{
    struct Case {
        const char* json;
        QStringList texts;
    };
    const QList<Case> cases {
        { R"({"messages": [{"text": "b"}, 3, "x", null, {"text": "a"}]})",
            { QStringLiteral("b"), QStringLiteral("a") } },
        { R"({"messages": {"text": "a"}})", {} },
        { R"({"messages": null})", {} },
        { R"({})", {} },
    };
    for (const Case& c : cases) {
        QStringList texts;
        for (const WhatsAppMessage& m :
            WhatsAppMessagesResponse::fromJson(*json::parseObject(QByteArray(c.json))).messages)
            texts.append(m.text);
        EXPECT_EQ(texts, c.texts) << c.json;
    }
}

TEST(WhatsAppTemplateRecord, theTitleAndBodyTakeTheFirstPresentKey)
{
    struct Case {
        const char* json;
        const char* title;
        const char* body;
    };
    const QList<Case> cases {
        { R"({"template_subject": "S", "template_name": "N", "title": "T", "name": "X"})", "S", "" },
        { R"({"template_subject": null, "template_name": "N", "title": "T"})", "N", "" },
        { R"({"title": "T", "name": "X"})", "T", "" },
        { R"({"name": 5})", "5", "" },
        { R"({"template_body": "B", "body": "b", "message": "m", "content": "c"})", "", "B" },
        { R"({"template_body": null, "body": "b"})", "", "b" },
        { R"({"message": "m", "content": "c"})", "", "m" },
        { R"({"content": "c"})", "", "c" },
        { R"({"template_body": ""})", "", "" },
    };
    for (const Case& c : cases) {
        const WhatsAppTemplate t = WhatsAppTemplate::fromJson(*json::parseObject(QByteArray(c.json)));
        EXPECT_EQ(t.title, QString::fromUtf8(c.title)) << c.json;
        EXPECT_EQ(t.body, QString::fromUtf8(c.body)) << c.json;
    }
    EXPECT_EQ(WhatsAppTemplate::fromJson(*json::parseObject(QByteArray(R"({"id": "12"})"))).id, 12);
    EXPECT_EQ(WhatsAppTemplate::fromJson(*json::parseObject(QByteArray(R"({"id": "x"})"))).id, std::nullopt);
}

TEST(WhatsAppTemplatesAnswer, aBareListOrResultsTemplatesOrDataFillsTheListAnythingElseNothing)
{
    struct Case {
        const char* json;
        int count;
    };
    const QList<Case> cases {
        { R"([{"id": 1}, {"id": 2}, 3, "x"])", 2 },
        { R"({"results": [{"id": 1}]})", 1 },
        { R"({"templates": [{"id": 1}, {"id": 2}]})", 2 },
        { R"({"data": [{"id": 1}, {"id": 2}, {"id": 3}]})", 3 },
        // The first present key decides, even when it is no list.
        { R"({"results": {"id": 1}, "templates": [{"id": 1}]})", 0 },
        { R"({"results": null, "data": [{"id": 1}]})", 1 },
        { R"({"count": 0})", 0 },
        { R"("templates")", 0 },
        { R"(7)", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(readTemplates(c.json).size(), c.count) << c.json;
}
