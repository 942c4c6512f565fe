// What the connection decides without the server: the end addresses, which
// hosts may end it, and the age of the cached sign-in address.

#include "controller/linkedin/linkedin_connect_rules.h"

#include <QUrl>

#include <gtest/gtest.h>

using ConnectResult = linkedin_connect::Result;

// resultOf has three outcomes. No value means the address does not end the flow, while a Result
// with false ends it as a failure. The account id is itself optional, so a done address without
// account_id yields a present but empty id, whereas the success marker yields no id, and the
// comparison tells the two apart.
TEST(LinkedinConnectRulesTest, endAddressesAreReadDonePathFirstAndExactly)
{
    // On the done path any status other than the exact "success" is a failure, so "Success" gives
    // false, not no value. Path and marker value are case sensitive as well: "Done" and "TRUE" end
    // nothing. With both markers present, success wins.
    const struct {
        const char* address;
        std::optional<ConnectResult> expected;
    } cases[] = {
        { "https://ai.example/api/mobile/linkedin/done/?status=success&account_id=acc1",
            ConnectResult { true, "acc1" } },
        { "https://ai.example/api/mobile/linkedin/done/?status=success", ConnectResult { true, QString() } },
        { "https://ai.example/api/mobile/linkedin/done/?status=Success&account_id=a", ConnectResult { false, {} } },
        { "https://ai.example/api/mobile/linkedin/done/?status=cancelled", ConnectResult { false, {} } },
        // The done path wins over the markers.
        { "https://ai.example/api/mobile/linkedin/done/?status=failed&linkedin_success=true",
            ConnectResult { false, {} } },
        { "https://ai.example/anything?linkedin_success=true", ConnectResult { true, {} } },
        { "https://ai.example/?linkedin_error=true", ConnectResult { false, {} } },
        { "https://ai.example/?linkedin_success=true&linkedin_error=true", ConnectResult { true, {} } },
        { "https://ai.example/?linkedin_success=TRUE", std::nullopt },
        { "https://ai.example/api/mobile/linkedin/Done/?status=success", std::nullopt },
        { "https://provider.example/hosted/step2", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(linkedin_connect::resultOf(QUrl(QString::fromUtf8(c.address))), c.expected);
    }
}

// mayEndFlow takes the candidate address, the page that was opened and the AI service address.
// Scheme and host both count, so the AI service's own host over http is turned down.
TEST(LinkedinConnectRulesTest, onlyThePageHostOrTheAiServiceMayEndTheFlow)
{
    const QUrl page(QStringLiteral("https://account.provider.example/hosted?x=1"));
    const QUrl ai(QStringLiteral("https://ai.kestrum.example"));
    // The whole host has to match: "ai.kestrum.example.evil.example" begins with the AI host and
    // would pass a prefix test. The upper-case ACCOUNT row passes because QUrl lowers the host
    // when it parses.
    const struct {
        const char* address;
        bool mayEnd;
    } cases[] = {
        { "https://ai.kestrum.example/api/mobile/linkedin/done/?status=success", true },
        { "https://ACCOUNT.provider.example/?linkedin_success=true", true },
        { "https://evil.example/api/mobile/linkedin/done/?status=success&account_id=x", false },
        { "https://ai.kestrum.example.evil.example/?linkedin_success=true", false },
        { "http://ai.kestrum.example/?linkedin_success=true", false },
        { "http://127.0.0.1:8000/?linkedin_success=true", false },
        { "file:///api/mobile/linkedin/done/?status=success", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(linkedin_connect::mayEndFlow(QUrl(QString::fromUtf8(c.address)), page, ai), c.mayEnd);
    }
    // Plain http only when both the page and the AI service are the loopback stand-in.
    const QUrl local(QStringLiteral("http://127.0.0.1:8123/api/mobile/linkedin/hosted/?session=s"));
    const QUrl localAi(QStringLiteral("http://127.0.0.1:8123"));
    EXPECT_TRUE(linkedin_connect::mayEndFlow(
        QUrl(QStringLiteral("http://127.0.0.1:8123/?linkedin_success=true")), local, localAi));
    // The same address and page as in the accepted case, with the https service in place of the
    // loopback one, so the refusal comes from the service address alone.
    EXPECT_FALSE(
        linkedin_connect::mayEndFlow(QUrl(QStringLiteral("http://127.0.0.1:8123/?linkedin_success=true")), local, ai));
    EXPECT_FALSE(linkedin_connect::mayNavigate(QUrl(QStringLiteral("http://127.0.0.1:8123/x")), local, ai));
    EXPECT_TRUE(linkedin_connect::mayNavigate(QUrl(QStringLiteral("http://127.0.0.1:8123/x")), local, localAi));
    // mayNavigate is wider than mayEndFlow: this host is neither the page's nor the AI service's,
    // yet it may be visited over https. The next line shows that http to the same host is not
    // enough.
    EXPECT_TRUE(linkedin_connect::mayNavigate(QUrl(QStringLiteral("https://www.linkedin.com/login")), page, ai));
    EXPECT_FALSE(linkedin_connect::mayNavigate(QUrl(QStringLiteral("http://www.linkedin.com/login")), page, ai));
    EXPECT_FALSE(linkedin_connect::mayNavigate(QUrl(QStringLiteral("file:///etc/passwd")), page, ai));
    EXPECT_FALSE(linkedin_connect::mayNavigate(QUrl(QStringLiteral("javascript:alert(1)")), page, ai));
}

// cacheIsFresh is handed the current time instead of reading it, which lets the limit be tested to
// the millisecond.
TEST(LinkedinConnectRulesTest, theCachedAddressIsFreshForLessThanAnHourUnderAPinnedClock)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0, 0));
    const QString address = QStringLiteral("https://account.provider.example/hosted");
    // The limit itself is stale: an age of 3599999 ms is fresh, 3600000 ms is not. The stamp has
    // to keep its milliseconds for this, since 11:00:00.001 cut to 11:00:00 would already be a
    // full hour old. A future stamp has a negative age and so counts as fresh.
    const struct {
        const char* what;
        QString stamp;
        bool fresh;
    } cases[] = {
        { "59 minutes", linkedin_connect::stampOf(now.addSecs(-59 * 60)), true },
        { "59:59.999", linkedin_connect::stampOf(now.addMSecs(-linkedin_connect::kCacheAgeMs + 1)), true },
        { "60 minutes", linkedin_connect::stampOf(now.addSecs(-60 * 60)), false },
        { "two days", linkedin_connect::stampOf(now.addDays(-2)), false },
        { "in the future", linkedin_connect::stampOf(now.addSecs(3 * 3600)), true },
        { "empty", QString(), false },
        { "not a date", QStringLiteral("yesterday"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linkedin_connect::cacheIsFresh(address, c.stamp, now), c.fresh);
    }
    // A stamp of age zero does not help when there is no address to reuse.
    EXPECT_FALSE(linkedin_connect::cacheIsFresh(QString(), linkedin_connect::stampOf(now), now));
    // The stamp is local time without a zone.
    EXPECT_EQ(linkedin_connect::stampOf(now), QStringLiteral("2026-03-01T12:00:00.000"));
}
