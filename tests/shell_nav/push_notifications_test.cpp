/*
 * Delivers push messages by hand and checks what the notification service logs and which
 * notifications it raises, then checks its start-up steps and its GUID texts. A handler has to be
 * set before a message is delivered; the service then writes to the log and calls the
 * notifications plug-in, whose recorded arguments the tests read. The messaging object and the
 * plug-in registry are shared by the whole process, so the fixture replaces both before and after
 * each of its tests.
 */
#include "core/plugin_registry.h"
#include "service/push/notification_service.h"
#include "service/push/push_messaging.h"

#include "../support/test_support.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Stands in for the host's local-notifications plug-in and records its calls.
class RecordingNotifications : public PlatformPlugin {
public:
    explicit RecordingNotifications(QList<QVariantMap>* shown)
        : m_shown(shown)
    {
    }
    QString name() const override { return QStringLiteral("local_notifications"); }
    QCoro::Task<ChannelReply> invoke(QString method, QVariantMap arguments) override
    {
        // Other methods succeed without being recorded, so a list of size 1 means exactly one
        // notification was raised, whatever set-up calls came before it.
        if (method == QStringLiteral("show"))
            m_shown->append(arguments);
        co_return ChannelReply::success(true);
    }

private:
    // Not owned: the list has to outlive the plug-in. The fixture ensures this by clearing the
    // registry in TearDown, while its list still exists.
    QList<QVariantMap>* m_shown;
};

class PushTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests read log text, so debug output of these categories has to be on; a filtered
        // line would look like one never written.
        QLoggingCategory::setFilterRules(QStringLiteral("kestrum.*.debug=true"));
        resetAppState();
        PushMessaging::setInstance(makeLocalPushMessaging());
        // Cleared first, so that no plug-in registered earlier is left beside the recording one.
        PluginRegistry::instance().clear();
        PluginRegistry::instance().registerPlugin(std::make_unique<RecordingNotifications>(&shown));
    }
    void TearDown() override
    {
        PluginRegistry::instance().clear();
        // A new messaging object, so handlers set by one test do not receive the messages of the
        // next.
        PushMessaging::setInstance(makeLocalPushMessaging());
        resetAppState();
    }

    // The two flags are independent: the first fills title and body, the second marks Android
    // details. With true and false the message has a text but nothing to raise.
    static PushMessage message(bool notification, bool android)
    {
        PushMessage m;
        m.messageId = QStringLiteral("0:1700000000%2");
        m.data = { { QStringLiteral("lead_id"), QStringLiteral("301") },
            { QStringLiteral("auth_token"), QStringLiteral("s3cr3t") } };
        if (notification) {
            m.title = QStringLiteral("New connection");
            m.body = QStringLiteral("Amara Nwosu accepted your connection request");
        }
        m.hasAndroidNotification = android;
        return m;
    }

    QList<QVariantMap> shown;
};

} // namespace

TEST_F(PushTest, foregroundPushesAreLoggedAndOnlyAndroidNotificationsAreRaised)
{
    // Called twice on purpose: the count of exactly 1 below would be 2 if each call added a
    // handler.
    NotificationService::setupForegroundMessageHandler();
    NotificationService::setupForegroundMessageHandler(); // subscribes once
    auto& push = PushMessaging::instance();

    {
        LogCapture log;
        push.deliver(message(false, false));
        flushEvents();
        EXPECT_EQ(log.text().count(QStringLiteral("Got a message whilst in the foreground!")), 1);
        // The data is logged in the order of its keys, with the token's value masked and the
        // lead's id left readable.
        EXPECT_TRUE(log.text().contains(QStringLiteral("Message data: {auth_token: ***, lead_id: 301}")));
        EXPECT_FALSE(log.text().contains(QStringLiteral("Message also contained a notification")));
        EXPECT_FALSE(log.text().contains(QStringLiteral("s3cr3t")));
    }
    {
        // A capture of its own, so the lines of the first message cannot satisfy this check.
        LogCapture log;
        push.deliver(message(true, false)); // Apple details only: logged, not raised
        flushEvents();
        EXPECT_TRUE(log.text().contains(QStringLiteral("Message also contained a notification: ")));
    }
    EXPECT_TRUE(shown.isEmpty());

    push.deliver(message(true, true));
    // The plug-in is called from a coroutine, so the result is waited for instead of being read
    // right after the delivery.
    EXPECT_TRUE(spinUntil([this] { return shown.size() == 1; }));
    EXPECT_EQ(shown[0].value(QStringLiteral("title")).toString(), QStringLiteral("New connection"));
    EXPECT_EQ(shown[0].value(QStringLiteral("body")).toString(),
        QStringLiteral("Amara Nwosu accepted your connection request"));
    EXPECT_TRUE(shown[0].value(QStringLiteral("payload")).toString().contains(QStringLiteral("lead_id: 301")));
    EXPECT_GE(shown[0].value(QStringLiteral("id")).toInt(), 0);
}

TEST_F(PushTest, backgroundPushesGoThroughTheRegisteredHandler)
{
    auto& push = PushMessaging::instance();
    // The handler takes the message by value, which keeps it alive in the coroutine until the
    // awaited call ends.
    push.setBackgroundHandler(
        [](PushMessage m) -> QCoro::Task<> { co_await NotificationService::handleBackgroundMessage(std::move(m)); });
    LogCapture log;
    // The false delivers it as a background message; the last check confirms that the foreground
    // handler stayed out of it.
    push.deliver(message(true, true), false);
    EXPECT_TRUE(spinUntil([this] { return shown.size() == 1; }));
    EXPECT_TRUE(log.text().contains(QStringLiteral("Handling a background message: 0:1700000000%2")));
    EXPECT_TRUE(log.text().contains(QStringLiteral("Message also contained a notification: ")));
    EXPECT_FALSE(log.text().contains(QStringLiteral("Got a message whilst in the foreground!")));
}

TEST_F(PushTest, startUpStepsNeverFailAndTheTokenIsNotLogged)
{
    LogCapture log;
    await(NotificationService::requestPermission());
    await(NotificationService::initialize());
    const auto token = await(NotificationService::getFCMToken());
    // Has to stop the test when there is no token, as the lines below dereference it.
    ASSERT_TRUE(token);
    EXPECT_FALSE(token->isEmpty());
    EXPECT_TRUE(log.text().contains(QStringLiteral("User granted permission: authorized")));
    EXPECT_FALSE(log.text().contains(*token));

    // Without the plug-in the initialisation says so and goes on.
    PluginRegistry::instance().clear();
    // A second capture, so the expected line can only come from this second initialisation.
    LogCapture again;
    await(NotificationService::initialize());
    EXPECT_TRUE(again.text().contains(QStringLiteral("Local notifications init unavailable: ")));
}

TEST(NotificationGuid, theLastPieceOfTheIdentifierPaddedToThirtyTwo)
{
    // The piece after the last colon has 22 characters, so ten zeros are added at its end. The 32
    // are then split 8-4-4-4-12, which leaves "45" and the ten zeros as the last group.
    EXPECT_EQ(NotificationService::toGuid(QStringLiteral("1:234567890:web:0123456789abcdef012345")),
        QStringLiteral("01234567-89ab-cdef-0123-450000000000"));
    EXPECT_EQ(NotificationService::toGuid(QString()), QStringLiteral("00000000-0000-0000-0000-000000000000"));
    // Longer pieces keep their first 32 characters.
    EXPECT_EQ(NotificationService::toGuid(QStringLiteral("web:") + QString(40, u'f')),
        QStringLiteral("ffffffff-ffff-ffff-ffff-ffffffffffff"));
}
