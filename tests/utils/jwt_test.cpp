/*
 * Checks how an expiry is read from a token's payload and compared with a given time. A helper
 * wraps raw payload bytes as a three-part token, so a case states only its JSON, and the current
 * time is passed in, so no result depends on when the test runs.
 */
#include "utils/jwt.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {
QString token(const QByteArray& payload)
{
    const auto enc = [](const QByteArray& b) {
        return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    // The third part is a fixed text, not a signature over the first two, so these cases pass only
    // while reading an expiry does not verify it.
    return enc(R"({"alg":"HS256","typ":"JWT"})") + u'.' + enc(payload) + QStringLiteral(".c2ln");
}
} // namespace

TEST(Jwt, readsExpiryAndTreatsAnythingUnreadableAsExpired)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'000'000);
    EXPECT_EQ(jwt::expiry(token(R"({"exp":1000500})")), 1000500);
    EXPECT_FALSE(jwt::isExpired(token(R"({"exp":1000500})"), now));
    EXPECT_TRUE(jwt::isExpired(token(R"({"exp":999999})"), now));
    EXPECT_FALSE(jwt::isExpired(token(R"({"exp":1000000})"), now)); // expired only after exp

    const QString unreadable[] = {
        QStringLiteral("not-a-token"),
        QStringLiteral("a.b"),
        QStringLiteral("a.!!!.c"),
        token("[1,2]"),
        token(R"({"exp":"soon"})"),
        token(R"({"sub":1})"),
        // Past the range of a count of seconds: no expiry, not a wrapped one.
        token(R"({"exp":1e20})"),
        token(R"({"exp":-1e20})"),
        token(R"({"exp":1e300})"),
        QString(),
    };
    for (const auto& t : unreadable)
        EXPECT_TRUE(jwt::isExpired(t, now)) << t.toStdString();
    // isExpired answers true both for a past expiry and for none; nullopt tells the two apart.
    EXPECT_EQ(jwt::expiry(token(R"({"exp":1e20})")), std::nullopt);
}
