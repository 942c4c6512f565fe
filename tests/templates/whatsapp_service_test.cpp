// The WhatsApp calls against the stand-in: a seeded conversation, a send
// stored under the contact's own number, a refused send, another
// business's contact, and the business's WhatsApp templates.

#include "templates_fixture.h"

#include "../support/grown_rows.h"
#include "../support/pool_watch.h"
#include "models/paged_read.h"
#include "service/whatsapp_service.h"

using testing_support::await;

namespace {

class WhatsAppServiceTest : public TemplatesTest {
protected:
    // Posts past WhatsAppService, for bodies the service would not build, such as a contact_id
    // given as text. The result is empty when no answer came, so callers assert it before they
    // read the status.
    httplib::Result rawPost(const std::string& path, const std::string& body) const
    {
        httplib::Client client("127.0.0.1", server().port());
        return client.Post(path, httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } }, body,
            "application/json");
    }
};

TEST_F(WhatsAppServiceTest, aStartedConversationListsOldestFirstWithBothKeySpellings)
{
    // A missing answer becomes an empty list here, so it fails on the size check below and not on
    // reading an empty optional.
    const QList<WhatsAppMessage> messages = await(WhatsAppService::fetchMessages(7)).value_or(QList<WhatsAppMessage>());
    ASSERT_EQ(messages.size(), 7);
    EXPECT_TRUE(messages.first().isOutgoing);
    EXPECT_FALSE(messages.at(1).isOutgoing);
    EXPECT_TRUE(messages.first().text.startsWith(QStringLiteral("Hi Laura,")));
    // Strictly rising: two messages with the same timestamp would fail as well.
    for (int i = 1; i < messages.size(); ++i)
        EXPECT_LT(messages.at(i - 1).timestamp, messages.at(i).timestamp);
    EXPECT_EQ(messages.last().status, QStringLiteral("sent"));
    EXPECT_EQ(messages.at(4).status, QStringLiteral("delivered"));
    EXPECT_EQ(messages.at(3).status, QStringLiteral("received"));
    EXPECT_EQ(messages.first().status, QStringLiteral("read"));
    // Both spellings of the side are served.
    const auto raw = rawGet("/whatsapp/messages/7/");
    ASSERT_TRUE(raw);
    EXPECT_NE(raw->body.find("\"sender\""), std::string::npos);
    EXPECT_NE(raw->body.find("\"direction\""), std::string::npos);
    // A contact without a conversation has none.
    const auto none = await(WhatsAppService::fetchMessages(1));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(WhatsAppServiceTest, aSendIsStoredUnderTheContactsOwnNumber)
{
    WhatsAppMessage m;
    m.contactId = 7;
    // Differs from the contact's number on purpose, to show below which of the two is stored.
    m.phone = QStringLiteral("+99 000");
    m.text = QStringLiteral("See you Saturday");
    EXPECT_TRUE(await(WhatsAppService::sendMessage(m)));
    const QList<WhatsAppMessage> messages = await(WhatsAppService::fetchMessages(7)).value_or(QList<WhatsAppMessage>());
    ASSERT_EQ(messages.size(), 8);
    EXPECT_EQ(messages.last().text, QStringLiteral("See you Saturday"));
    EXPECT_EQ(messages.last().phone, QStringLiteral("+1 555 0142"));
    EXPECT_TRUE(messages.last().isOutgoing);
    EXPECT_EQ(keysOf(lastBody("/whatsapp/send/", "POST")), "contact_id,message,phone");
}

TEST_F(WhatsAppServiceTest, refusedForeignAndMalformedSendsAreFalse)
{
    WhatsAppMessage m;
    m.text = QStringLiteral("Hello");
    m.contactId = 14; // the provider refuses this one
    EXPECT_FALSE(await(WhatsAppService::sendMessage(m)));
    // The refused message was not stored: only the three seeded ones are there.
    EXPECT_EQ(await(WhatsAppService::fetchMessages(14)).value_or(QList<WhatsAppMessage>()).size(), 3);
    m.contactId = 29; // of business 2
    EXPECT_FALSE(await(WhatsAppService::sendMessage(m)));
    EXPECT_TRUE(await(WhatsAppService::fetchMessages(29)).value_or(QList<WhatsAppMessage>()).isEmpty());
    m.contactId = 7;
    // An answer that cannot be read counts as a failed send too, whatever became of the message.
    server().malformNext("/whatsapp/send/");
    EXPECT_FALSE(await(WhatsAppService::sendMessage(m)));
    // A refused load is no answer, never an empty conversation.
    server().failNext("/whatsapp/messages/7/", 500);
    EXPECT_FALSE(await(WhatsAppService::fetchMessages(7)));
    // Nothing is put into a path for an id that names no record.
    const int asked = calls("/whatsapp/messages/0/");
    // The fallback holds one message, so a missing answer would fail isEmpty(). Id 0 must give a
    // present and empty list.
    EXPECT_TRUE(
        await(WhatsAppService::fetchMessages(0)).value_or(QList<WhatsAppMessage>() << WhatsAppMessage()).isEmpty());
    // The count has not moved: the empty list came without a request.
    EXPECT_EQ(calls("/whatsapp/messages/0/"), asked);
}

TEST_F(WhatsAppServiceTest, theStandInAnswersTheBearersBusinessOnly)
{
    const auto foreign = rawGet("/whatsapp/messages/35/");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 404);
    // An empty message to a known contact is a bad request, 400. The contact_id as the text "7"
    // below matches no contact and gives 404, so the id's JSON type matters.
    const auto empty = rawPost("/whatsapp/send/", R"({"contact_id": 7, "message": ""})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 400);
    const auto textId = rawPost("/whatsapp/send/", R"({"contact_id": "7", "message": "x"})");
    ASSERT_TRUE(textId);
    EXPECT_EQ(textId->status, 404);
}

TEST_F(WhatsAppServiceTest, theTemplatesAreTheBusinesssWhatsAppOnesWithTheSubjectAsTitle)
{
    const QList<WhatsAppTemplate> templates
        = await(WhatsAppService::fetchTemplates()).value.value_or(QList<WhatsAppTemplate>());
    ASSERT_EQ(templates.size(), 20); // the server's first page
    EXPECT_EQ(lastQuery("/templates/").queryItemValue(QStringLiteral("template_type")), QStringLiteral("WHATSAPP"));
    EXPECT_EQ(templates.first().id, 60);
    EXPECT_EQ(templates.first().title, QStringLiteral("Showroom evening"));
    EXPECT_EQ(templates.at(1).id, 59);
    // A template without a body stays in the list with an empty text; leaving such rows out is not
    // the service's part.
    EXPECT_EQ(templates.at(1).body, QString());
    EXPECT_EQ(templates.at(2).title, QStringLiteral("Feedback Poll 3"));
}

// A long list of templates is read on the reading pool: the window's
// thread keeps turning while it is parsed.
TEST_F(WhatsAppServiceTest, aLongTemplateListIsReadOffTheWindowsThread)
{
    // Filled in through the pointer when the answer is rewritten. The lambda holds it by
    // reference, so it must live until the request has been answered, which the await below sees
    // to.
    std::size_t bytes = 0;
    server().rewriteNext("/templates/", [&bytes](const std::string& body) {
        // The answer grows to 6000 rows and keeps its own in front, which is why the first id is
        // still 60 further down.
        return testing_support::grownRows(
            body, testing_support::GrownRows { .count = 6000, .firstId = 90000, .keepOwn = true, .bytes = &bytes });
    });
    testing_support::PoolWatch watch;
    const Result<QList<WhatsAppTemplate>> answer
        = testing_support::awaitWatchingPool(WhatsAppService::fetchTemplates(), &watch);
    // Only an answer of at least kOffThreadBytes is expected on the pool. Below that size the last
    // check would say nothing about long lists.
    ASSERT_GE(bytes, std::size_t(paged::kOffThreadBytes)) << "the grown answer is smaller than this test thinks";
    ASSERT_TRUE(answer.value) << answer.error.toStdString();
    ASSERT_EQ(answer.value->size(), 6000);
    EXPECT_EQ(answer.value->first().id, 60);
    // The rows alone would come out the same on either thread; this is the check that the pool was
    // used.
    EXPECT_TRUE(watch.pooled);
}

} // namespace
