/*
 * Tests the update check from version comparison and feed parsing up to a full request against a
 * local server. The updater and the service are shared by the whole process, so tests that change
 * their settings put back the version or the environment afterwards. Coroutine results are awaited
 * in place, which keeps each test in a simple order.
 */
#include "service/auto_update_service.h"
#include "service/self_updater.h"
#include "utils/env.h"

#include "../support/test_support.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The older item comes first and 0.10.1 sorts before 0.9.0 as plain text, so neither position nor
// text order would find the newest. The two items also name their page in different elements.
const QByteArray kFeed = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Kestrum</title>
    <item>
      <title>Version 0.9.0</title>
      <sparkle:releaseNotesLink>https://kestrum.example.test/releases/0.9.0</sparkle:releaseNotesLink>
      <enclosure url="https://kestrum.example.test/dl/kestrum-0.9.0.tar.gz" sparkle:version="0.9.0"
                 sparkle:shortVersionString="0.9" length="1" type="application/octet-stream"/>
    </item>
    <item>
      <title>Version 0.10.1</title>
      <link>https://kestrum.example.test/releases/0.10.1</link>
      <enclosure url="https://kestrum.example.test/dl/kestrum-0.10.1.tar.gz" sparkle:version="0.10.1"/>
    </item>
  </channel>
</rss>)";

// A one-shot HTTP server on loopback that answers every request with `body`.
class FeedServer : public QTcpServer {
public:
    explicit FeedServer(QByteArray body)
        : m_body(std::move(body))
    {
        // No port is given, so the system picks a free one and url() reads it back.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (auto* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\nContent-Length: "
                        + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    // The socket closes after the queued bytes have been written, so the reply is
                    // not cut off.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(serverPort()); }

private:
    QByteArray m_body;
};

} // namespace

// Parts are compared as numbers, so 10 beats 9. Missing parts count as zero, a leading "v" and a
// suffix such as "-beta" are ignored, and an empty version is below 0.0.1.
TEST(SelfUpdate, versionsCompareAsDottedNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = { { "1.10", "1.9", 1 }, { "1.0", "1", 0 }, { "0.1.0", "0.1.1", -1 }, { "v2.0", "1.9.9", 1 },
        { "1.2.3-beta", "1.2.3", 0 }, { "", "0.0.1", -1 } };
    for (const auto& c : cases) {
        const int r = compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Reduces the result to -1, 0 or 1, since only its sign matters.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

// Also checks that a feed without items and text that is not XML give an empty result.
TEST(SelfUpdate, theNewestItemOfTheFeedWins)
{
    const auto release = parseAppcast(kFeed);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->version, QStringLiteral("0.10.1"));
    EXPECT_EQ(release->pageUrl, QUrl(QStringLiteral("https://kestrum.example.test/releases/0.10.1")));
    EXPECT_FALSE(parseAppcast("<rss><channel></channel></rss>"));
    EXPECT_FALSE(parseAppcast("not xml at all"));
}

// Plain http passes for the loopback address, which the local test server relies on, but not for
// another host. A file URL is refused.
TEST(SelfUpdate, onlySecureOrLocalFeedsAreRead)
{
    EXPECT_TRUE(isAcceptableFeedUrl(QUrl(QStringLiteral("https://updates.example.test/appcast.xml"))));
    EXPECT_TRUE(isAcceptableFeedUrl(QUrl(QStringLiteral("http://127.0.0.1:8765/appcast.xml"))));
    EXPECT_FALSE(isAcceptableFeedUrl(QUrl(QStringLiteral("http://updates.example.test/appcast.xml"))));
    EXPECT_FALSE(isAcceptableFeedUrl(QUrl(QStringLiteral("file:///tmp/appcast.xml"))));
}

// The current version 0.9.5 lies between the two items of the feed, so just the newer one
// qualifies.
TEST(SelfUpdate, aNewerReleaseIsOfferedOnceAndAnOlderOneNot)
{
    FeedServer feed(kFeed);
    auto& updater = SelfUpdater::instance();
    QSignalSpy offered(&updater, &SelfUpdater::updateAvailable);
    updater.setFeedUrl(QUrl(feed.url()));
    updater.setCurrentVersion(QStringLiteral("0.9.5"));
    const auto newer = await(updater.checkNow());
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->version, QStringLiteral("0.10.1"));
    EXPECT_EQ(offered.count(), 1);
    // The signal count must stay at 1 although the same release is found again.
    await(updater.checkNow());
    EXPECT_EQ(offered.count(), 1); // the same version is offered once per run

    // 0.11 is above 0.10.1, because 11 is greater than 10, so nothing is offered.
    updater.setCurrentVersion(QStringLiteral("0.11"));
    EXPECT_FALSE(await(updater.checkNow()));
    // The updater outlives this test, so it gets the built-in version back.
    updater.setCurrentVersion(QStringLiteral(KESTRUM_VERSION));
}

// The settings are loaded, the addresses captured and the service initialized, in that order. A
// value of blanks counts as not set and leaves the service uninitialized.
TEST(SelfUpdate, aBlankFeedSettingDisablesTheUpdater)
{
    AutoUpdateService::resetForTests();
    env::resetForTests();
    env::loadText(QStringLiteral("APPCAST_URL=   \n"));
    env::captureServerAddresses();
    await(AutoUpdateService::initialize());
    EXPECT_FALSE(AutoUpdateService::isInitialized());

    // The earlier attempt does not block a later one. The blanks around this address are trimmed
    // before it is used.
    env::loadText(QStringLiteral("APPCAST_URL= https://updates.example.test/appcast.xml \n"));
    env::captureServerAddresses();
    await(AutoUpdateService::initialize());
    EXPECT_TRUE(AutoUpdateService::isInitialized());
    EXPECT_EQ(SelfUpdater::instance().checkInterval(), 21600);
    await(AutoUpdateService::initialize()); // a second call does nothing
    // Clears the settings and captures again, so later tests do not see this feed address.
    env::resetForTests();
    env::captureServerAddresses();
}
