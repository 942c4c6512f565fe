/*
 * Serves a made-up appcast from a local server and checks which answers make SelfUpdater offer a
 * release. Each case sets the status and body, runs checkNow, and compares both its result and the
 * updateAvailable signal with what is expected.
 */
#include "service/self_updater.h"

#include "../support/test_support.h"

#include <core/router.h>
#include <dev_server.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <mutex>

using namespace testing_support;

namespace {

// The version goes into the title, the link and the enclosure's sparkle:version alike, so the
// three cannot disagree.
std::string feedWith(const char* version)
{
    return std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel><title>Kestrum</title>
    <item><title>Version )")
        + version + R"(</title>
      <link>https://kestrum.example.test/releases/)"
        + version + R"(</link>
      <enclosure url="https://kestrum.example.test/dl/kestrum.tar.gz" sparkle:version=")"
        + version + R"("/>
    </item>
  </channel>
</rss>)";
}

class FeedHost {
public:
    FeedHost()
    {
        m_server.addRoutes([this](devserver::Router& router, devserver::Context&) {
            router.get("/appcast.xml", devserver::Access::Public, [this](devserver::Exchange& ex) {
                std::lock_guard lock(m_mutex);
                ex.res.status = m_status;
                ex.res.set_content(m_body, "application/xml");
            });
        });
        m_server.start();
    }
    void serve(int status, std::string body)
    {
        // Status and body change under one lock, so a request cannot get the status of one case
        // with the body of another.
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = std::move(body);
    }
    QUrl url() const { return QUrl(QString::fromStdString(m_server.baseUrl() + "/appcast.xml")); }

private:
    devserver::DevServer m_server;
    std::mutex m_mutex;
    int m_status = 200;
    std::string m_body;
};

} // namespace

TEST(Appcast, onlyANewerReleaseIsOfferedAndAnUnreadableFeedChangesNothing)
{
    FeedHost host;
    auto& updater = SelfUpdater::instance();
    // The updater is shared by the whole process, so its own version is kept here and put back at
    // the end.
    const QString ownVersion = updater.currentVersion();
    updater.setFeedUrl(host.url());
    updater.setCurrentVersion(QStringLiteral("2.4.0"));
    QSignalSpy offered(&updater, &SelfUpdater::updateAvailable);

    // As plain text "2.10.0" would sort before "2.4.0"; it must be offered because the parts
    // compare as numbers, 10 over 4. The 503 carries a newer version, so only its status can hold
    // the offer back.
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool offers;
    } cases[] = {
        { "equal", 200, feedWith("2.4.0"), false },
        { "older", 200, feedWith("2.3.9"), false },
        { "not a feed", 200, "<html><body>maintenance</body></html>", false },
        { "server error", 503, feedWith("9.0.0"), false },
        { "newer", 200, feedWith("2.10.0"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.serve(c.status, c.body);
        // The spy keeps counting across cases, so each one is judged by the difference.
        const int before = offered.count();
        const auto release = await(updater.checkNow());
        EXPECT_EQ(release.has_value(), c.offers);
        EXPECT_EQ(offered.count() - before, c.offers ? 1 : 0);
        EXPECT_EQ(updater.currentVersion(), QStringLiteral("2.4.0"));
    }
    updater.setCurrentVersion(ownVersion);
}
