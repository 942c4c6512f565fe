/*
 * Drives the plugin registry by name: invoke() takes a plugin, a method and optional arguments,
 * and the awaited reply carries ok with a value or an error. The registry is one instance shared
 * by the whole process, so the fixture empties and refills it before each test and empties it
 * again afterwards. The tests cover the registered names and their order, the refusal of unknown
 * or unavailable calls, and which links reach the opener that LinkLauncher holds.
 */
#include "core/plugin_registry.h"
#include "plugins/generated_plugins.h"
#include "utils/link_launcher.h"

#include "../support/test_support.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace testing_support;

class PluginsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PluginRegistry::instance().clear();
        RegisterGeneratedPlugins(PluginRegistry::instance());
    }
    void TearDown() override { PluginRegistry::instance().clear(); }
};

TEST_F(PluginsTest, twentyPluginsInTheirOrderAndNoDuplicates)
{
    const QStringList expected {
        QStringLiteral("self_update"),
        QStringLiteral("file_picker"),
        QStringLiteral("file_selector"),
        QStringLiteral("cloud_analytics"),
        QStringLiteral("cloud_auth"),
        QStringLiteral("cloud_core"),
        QStringLiteral("cloud_messaging"),
        QStringLiteral("device_contacts"),
        QStringLiteral("email_composer"),
        QStringLiteral("in_app_browser"),
        QStringLiteral("phone_numbers"),
        QStringLiteral("local_notifications"),
        QStringLiteral("secure_storage"),
        QStringLiteral("external_sign_in"),
        QStringLiteral("package_info"),
        QStringLiteral("share"),
        QStringLiteral("preferences"),
        QStringLiteral("sql_database"),
        QStringLiteral("url_launcher"),
        QStringLiteral("web_view"),
    };
    EXPECT_EQ(PluginRegistry::instance().names(), expected);
    // Registering again without a clear must add nothing: the count stays at 20 instead of
    // reaching 40.
    RegisterGeneratedPlugins(PluginRegistry::instance());
    EXPECT_EQ(PluginRegistry::instance().names().size(), expected.size());
}

TEST_F(PluginsTest, unavailableFacilitiesSaySoAndAvailableOnesAnswer)
{
    auto& r = PluginRegistry::instance();
    const auto contacts = await(r.invoke(QStringLiteral("device_contacts"), QStringLiteral("fetch")));
    EXPECT_FALSE(contacts.ok);
    EXPECT_EQ(contacts.error, QStringLiteral("device_contacts is not available on this platform"));

    const auto version = await(r.invoke(QStringLiteral("package_info"), QStringLiteral("version")));
    ASSERT_TRUE(version.ok);
    EXPECT_EQ(version.value.toString(), QStringLiteral(KESTRUM_VERSION));

    // An unknown method of a known plugin and an unknown plugin both come back as a reply with ok
    // false.
    EXPECT_FALSE(await(r.invoke(QStringLiteral("package_info"), QStringLiteral("nope"))).ok);
    EXPECT_FALSE(await(r.invoke(QStringLiteral("no_such_plugin"), QStringLiteral("x"))).ok);
}

TEST_F(PluginsTest, urlLauncherRefusesWhatIsNotAWebMailOrPhoneLink)
{
    auto& r = PluginRegistry::instance();
    for (const char* url : { "javascript:alert(1)", "file:///etc/passwd", "custom://x", "https://", "" }) {
        const auto reply = await(r.invoke(QStringLiteral("url_launcher"), QStringLiteral("launch"),
            { { QStringLiteral("url"), QString::fromLatin1(url) } }));
        EXPECT_FALSE(reply.ok) << url;
    }
}

TEST_F(PluginsTest, urlLauncherChecksAndOpensThroughTheApplicationsLauncher)
{
    QList<QUrl> opened;
    // setOpener() hands back the opener it replaces. The new one records the link and reports
    // success, so nothing is really opened.
    const auto previous = LinkLauncher::setOpener([&opened](const QUrl& url, LaunchMode) {
        opened << url;
        return true;
    });
    auto& r = PluginRegistry::instance();
    auto launch = [&r](const char* url) {
        return await(r.invoke(QStringLiteral("url_launcher"), QStringLiteral("launch"),
                         { { QStringLiteral("url"), QString::fromLatin1(url) } }))
            .ok;
    };
    EXPECT_TRUE(launch("https://example.com/a"));
    EXPECT_TRUE(launch("tel:+15550100"));
    // What the launcher refuses, the channel refuses: a phone link that is no number, a mail link with a fragment.
    EXPECT_FALSE(launch("tel:call-me-maybe"));
    EXPECT_FALSE(launch("mailto:a@example.com#x"));
    // Just the two accepted links got this far, in call order; a refused one must stop before the
    // opener.
    EXPECT_EQ(
        opened, (QList<QUrl> { QUrl(QStringLiteral("https://example.com/a")), QUrl(QStringLiteral("tel:+15550100")) }));
    // The lambda refers to the local list, so it must not outlive this test. The checks above are
    // EXPECT, which go on after a failure, so this line is still reached.
    LinkLauncher::setOpener(previous);
}

TEST_F(PluginsTest, preferencesChannelNeverHandsOutTheTokens)
{
    auto& r = PluginRegistry::instance();
    const auto reply = await(r.invoke(QStringLiteral("preferences"), QStringLiteral("getString"),
        { { QStringLiteral("key"), QStringLiteral("userAccessTokenKey") } }));
    EXPECT_FALSE(reply.ok);
}
