// The WhatsApp chat controller against the stand-in: the route's arguments,
// the name filled in once the contact loads, the poll's merge rules, sends
// shown at once and a refused one marked, and the poll timer's end with the
// route. Polls are driven by the test (the interval is an hour) unless a
// test shortens it.

#include "templates_fixture.h"

#include "controller/contact_detail_controller.h"
#include "controller/whatsapp/whatsapp_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "routes/feature_routes.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

class WhatsAppControllerTest : public TemplatesTest {
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        WhatsAppController::setPollInterval(std::chrono::hours(1));
    }
    void TearDown() override
    {
        waitForAnswers();
        WhatsAppController::setPollInterval(WhatsAppController::kPollInterval);
        TemplatesTest::TearDown();
    }

    // A controller started on these arguments, its first load and polls answered.
    WhatsAppController* open(const QVariantMap& args)
    {
        auto c = std::make_unique<WhatsAppController>();
        c->useArguments(args);
        WhatsAppController* shown = core::ServiceLocator::instance().put(std::move(c));
        EXPECT_TRUE(spinUntil([shown] { return !shown->isLoading.peek(); }));
        EXPECT_TRUE(waitForAnswers());
        testing_support::flushEvents();
        EXPECT_TRUE(waitForAnswers());
        return shown;
    }
    static QStringList texts(const WhatsAppController* c)
    {
        QStringList out;
        for (const WhatsAppMessage& m : c->messages.peek())
            out.append(m.text);
        return out;
    }
    httplib::Result postAsPhone(int contactId, const std::string& text) const
    {
        httplib::Client client("127.0.0.1", server().port());
        const std::string body
            = R"({"contact_id": )" + std::to_string(contactId) + R"(, "message": ")" + text + R"(", "phone": ""})";
        return client.Post("/whatsapp/send/",
            httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } }, body, "application/json");
    }
};

TEST_F(WhatsAppControllerTest, aTextContactIdLoadsThatConversationAndATemplateIsFilledAndReadOnly)
{
    WhatsAppController* c = open({ { QStringLiteral("phoneNumber"), QStringLiteral("+15550142") },
        { QStringLiteral("contactName"), QStringLiteral("Laura Chen") },
        { QStringLiteral("contactId"), QStringLiteral("7") },
        { QStringLiteral("templateText"), QStringLiteral("Hi {{ Name }}, {{full_name}}") } });
    EXPECT_EQ(c->contactId.peek(), 7);
    EXPECT_EQ(c->phoneNumber.peek(), QStringLiteral("+15550142"));
    EXPECT_EQ(c->messages.peek().size(), 7);
    EXPECT_GE(calls("/whatsapp/messages/7/"), 1);
    EXPECT_EQ(c->messageController.text(), QStringLiteral("Hi Laura Chen, {{full_name}}"));
    EXPECT_TRUE(c->isTemplateSelected.peek());
    // The name was given: the contact is not fetched for it.
    EXPECT_EQ(calls("/contacts/7/"), 0);
}

TEST_F(WhatsAppControllerTest, argumentsOfOtherKindsLeaveTheIdAtZeroAndLoadNothing)
{
    WhatsAppController* c = open({ { QStringLiteral("contactName"), QStringLiteral("X") },
        { QStringLiteral("contactId"), QStringLiteral("seven") } });
    EXPECT_EQ(c->contactId.peek(), 0);
    EXPECT_TRUE(c->messages.peek().isEmpty());
    EXPECT_FALSE(c->isTemplateSelected.peek());
    EXPECT_EQ(c->messageController.text(), QString());
}

TEST_F(WhatsAppControllerTest, anEmptyNameIsFilledFromTheContactAndThenInTheTemplate)
{
    WhatsAppController* c = open({ { QStringLiteral("contactName"), QStringLiteral("  ") },
        { QStringLiteral("contactId"), 7 }, { QStringLiteral("templateText"), QStringLiteral("Hello {{ NAME }}!") } });
    ASSERT_TRUE(spinUntil([c] { return !c->contactName.peek().trimmed().isEmpty(); }));
    EXPECT_EQ(c->contactName.peek(), QStringLiteral("Laura"));
    EXPECT_EQ(c->messageController.text(), QStringLiteral("Hello Laura!"));
    EXPECT_TRUE(core::isRegistered<ContactDetailController>());
}

TEST_F(WhatsAppControllerTest, aPollOfTheSameLengthAndLastIdChangesNothingAndDoesNotScroll)
{
    WhatsAppController* c
        = open({ { QStringLiteral("contactId"), 7 }, { QStringLiteral("contactName"), QStringLiteral("L") } });
    QSignalSpy scrolls(c, &WhatsAppController::scrollToNewestRequested);
    QSignalSpy changed(c->messages.notifier(), &core::RxNotifier::changed);
    const int asked = calls("/whatsapp/messages/7/");
    await(c->refreshMessagesSilent());
    EXPECT_EQ(calls("/whatsapp/messages/7/"), asked + 1);
    EXPECT_EQ(scrolls.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(c->messages.peek().size(), 7);
}

TEST_F(WhatsAppControllerTest, aLongerPollAppendsTheNewMessagesAndScrolls)
{
    WhatsAppController* c
        = open({ { QStringLiteral("contactId"), 7 }, { QStringLiteral("contactName"), QStringLiteral("L") } });
    const WhatsAppMessage first = c->messages.peek().first();
    ASSERT_EQ(postAsPhone(7, "Sent from the phone")->status, 200);
    QSignalSpy scrolls(c, &WhatsAppController::scrollToNewestRequested);
    await(c->refreshMessagesSilent());
    ASSERT_EQ(c->messages.peek().size(), 8);
    EXPECT_EQ(c->messages.peek().last().text, QStringLiteral("Sent from the phone"));
    // What was shown stays as it was read.
    EXPECT_EQ(c->messages.peek().first(), first);
    EXPECT_EQ(scrolls.count(), 1);
}

TEST_F(WhatsAppControllerTest, aShorterPollReplacesTheListAndAnEmptyOneChangesNothing)
{
    WhatsAppController* c
        = open({ { QStringLiteral("contactId"), 7 }, { QStringLiteral("contactName"), QStringLiteral("L") } });
    // A stale, longer list (as another conversation left it).
    QList<WhatsAppMessage> stale;
    for (int i = 0; i < 9; ++i) {
        WhatsAppMessage m;
        m.id = 900 + i;
        m.text = QStringLiteral("old %1").arg(i);
        stale.append(m);
    }
    c->messages.assign(stale);
    await(c->refreshMessagesSilent());
    ASSERT_EQ(c->messages.peek().size(), 7);
    EXPECT_TRUE(c->messages.peek().first().text.startsWith(QStringLiteral("Hi Laura")));
    // A failed poll reads as no messages: the list stays.
    server().failNext("/whatsapp/messages/7/", 500);
    await(c->refreshMessagesSilent());
    EXPECT_EQ(c->messages.peek().size(), 7);
}

TEST_F(WhatsAppControllerTest, aSentMessageShowsAtOnceAndStaysUntilTheServerListsIt)
{
    WhatsAppController* c
        = open({ { QStringLiteral("contactId"), 7 }, { QStringLiteral("phoneNumber"), QStringLiteral("+1555") },
            { QStringLiteral("contactName"), QStringLiteral("L") } });
    c->useTemplateText(QStringLiteral("  See you at 10:30  "));
    server().delayNext("/whatsapp/send/", 1500);
    bool sent = false;
    QCoro::connect(c->sendMessage(), c, [&sent] { sent = true; });
    // At once: the bubble, an editable empty input.
    ASSERT_EQ(c->messages.peek().size(), 8);
    EXPECT_EQ(c->messages.peek().last().text, QStringLiteral("See you at 10:30"));
    EXPECT_EQ(c->messages.peek().last().status, QStringLiteral("sent"));
    EXPECT_EQ(c->messages.peek().last().id, std::nullopt);
    EXPECT_FALSE(c->isTemplateSelected.peek());
    EXPECT_EQ(c->messageController.text(), QString());
    // A poll while the send is on its way keeps it at the end.
    await(c->refreshMessagesSilent());
    EXPECT_EQ(texts(c).count(QStringLiteral("See you at 10:30")), 1);
    EXPECT_EQ(c->messages.peek().last().text, QStringLiteral("See you at 10:30"));
    ASSERT_TRUE(spinUntil([&sent] { return sent; }));
    // Once the server lists it, its copy takes the place of the local one.
    await(c->refreshMessagesSilent());
    ASSERT_EQ(c->messages.peek().size(), 8);
    EXPECT_EQ(texts(c).count(QStringLiteral("See you at 10:30")), 1);
    EXPECT_TRUE(c->messages.peek().last().id.has_value());
    const json::Object body = lastBody("/whatsapp/send/", "POST");
    EXPECT_EQ(body.at("contact_id").as_int64(), 7);
    EXPECT_EQ(body.at("phone").as_string(), "+1555");
}

TEST_F(WhatsAppControllerTest, aRefusedSendMarksThatBubbleAndAShorterPollDoesNotLoseTheMark)
{
    WhatsAppController* c
        = open({ { QStringLiteral("contactId"), 14 }, { QStringLiteral("contactName"), QStringLiteral("J") } });
    ASSERT_EQ(c->messages.peek().size(), 3);
    // An older outgoing message with the same text must keep its mark.
    QList<WhatsAppMessage> shown = c->messages.peek();
    WhatsAppMessage older;
    older.id = 777;
    older.isOutgoing = true;
    older.status = QStringLiteral("read");
    older.text = QStringLiteral("Are you there?");
    shown.append(older);
    shown.append(older);
    shown.last().id = 778;
    c->messages.assign(shown); // five: longer than the server's three
    server().delayNext("/whatsapp/send/", 1500);
    c->messageController.setText(QStringLiteral("Are you there?"));
    bool done = false;
    QCoro::connect(c->sendMessage(), c, [&done] { done = true; });
    // The server's shorter list replaces the shown one; the pending send stays last.
    await(c->refreshMessagesSilent());
    ASSERT_TRUE(spinUntil([&done] { return done; }));
    ASSERT_EQ(c->messages.peek().size(), 4);
    EXPECT_EQ(c->messages.peek().last().text, QStringLiteral("Are you there?"));
    EXPECT_EQ(c->messages.peek().last().status, QStringLiteral("failed"));
    EXPECT_FALSE(c->messages.peek().last().id.has_value());
    // Polls do not drop the failed bubble.
    await(c->refreshMessagesSilent());
    ASSERT_EQ(c->messages.peek().size(), 4);
    EXPECT_EQ(c->messages.peek().last().status, QStringLiteral("failed"));
}

TEST_F(WhatsAppControllerTest, blankInputSendsNothingAndTheLogNamesOnlyTheContact)
{
    WhatsAppController* c
        = open({ { QStringLiteral("contactId"), 7 }, { QStringLiteral("phoneNumber"), QStringLiteral("+15550142") },
            { QStringLiteral("contactName"), QStringLiteral("L") } });
    c->messageController.setText(QStringLiteral("   \n "));
    await(c->sendMessage());
    EXPECT_EQ(calls("/whatsapp/send/"), 0);
    EXPECT_EQ(c->messages.peek().size(), 7);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrum.whatsapp.debug=true"));
    testing_support::LogCapture log;
    c->messageController.setText(QStringLiteral("secret words"));
    await(c->sendMessage());
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(calls("/whatsapp/send/"), 1);
    EXPECT_TRUE(log.text().contains(QStringLiteral("contactId=7"))) << log.text().toStdString();
    EXPECT_FALSE(log.text().contains(QStringLiteral("secret words")));
    EXPECT_FALSE(log.text().contains(QStringLiteral("15550142")));
}

TEST_F(WhatsAppControllerTest, theTimerPollsUntilTheRouteClosesAndNeverAfter)
{
    WhatsAppController::setPollInterval(std::chrono::milliseconds(30));
    QStackedWidget host;
    auto& nav = core::Navigator::instance();
    nav.clear();
    nav.setRoutes(featureRoutes());
    nav.setHost(&host);
    ASSERT_TRUE(nav.to(QStringLiteral("/whatsapp-chat"),
        QVariantMap { { QStringLiteral("contactId"), 7 }, { QStringLiteral("contactName"), QStringLiteral("L") } }));
    QPointer<WhatsAppController> c(core::find<WhatsAppController>(WhatsAppController::routeTag()));
    ASSERT_TRUE(c);
    // The first load and at least five ticks.
    ASSERT_TRUE(spinUntil([] { return calls("/whatsapp/messages/7/") >= 6; }));
    QPointer<const QTimer> timer(c->pollTimer());
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    nav.clear();
    ASSERT_TRUE(spinUntil([&] { return !c && !timer; }));
    ASSERT_TRUE(waitForAnswers());
    const int asked = calls("/whatsapp/messages/7/");
    // Ten intervals later nothing more was asked.
    bool later = false;
    QTimer::singleShot(300, [&later] { later = true; });
    ASSERT_TRUE(spinUntil([&later] { return later; }));
    EXPECT_EQ(calls("/whatsapp/messages/7/"), asked);
    nav.setHost(nullptr);
}

TEST_F(WhatsAppControllerTest, eachOpeningOfTheRouteHasANewController)
{
    QStackedWidget host;
    auto& nav = core::Navigator::instance();
    nav.clear();
    nav.setRoutes(featureRoutes());
    nav.setHost(&host);
    nav.to(QStringLiteral("/whatsapp-chat"), QVariantMap { { QStringLiteral("contactId"), 7 } });
    QPointer<WhatsAppController> first(core::find<WhatsAppController>(WhatsAppController::routeTag()));
    nav.clear();
    ASSERT_TRUE(spinUntil([&] { return !first; }));
    nav.to(QStringLiteral("/whatsapp-chat"), QVariantMap { { QStringLiteral("contactId"), 14 } });
    WhatsAppController* second = core::find<WhatsAppController>(WhatsAppController::routeTag());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->contactId.peek(), 14);
    ASSERT_TRUE(waitForAnswers());
    nav.clear();
    nav.setHost(nullptr);
}

} // namespace
