/*
 * Feeds bodies and URLs holding known secrets to the redaction functions and searches the result
 * for what must be gone and what must stay.
 */
#include "utils/log.h"

#include <gtest/gtest.h>

TEST(LogRedaction, secretValuesAreMaskedWhereverTheyAppear)
{
    const QByteArray body = R"({"access":"eyJhbGciOi.eyJleHAiOjF9.sig","refresh":"r-123","user":{"password":"hunter2",
        "name":"Ada","otp":"123456","api_key":"k"},"items":[{"token":"t"}],"note":"Bearer abc.def"})";
    const QString out = applog::redactBody(body);
    // The one-letter values are searched with their quotes, since a bare k or t also occurs in key
    // names such as "token".
    for (const char* secret : { "eyJhbGciOi", "r-123", "hunter2", "123456", "\"k\"", "\"t\"", "abc.def" })
        EXPECT_FALSE(out.contains(QLatin1String(secret))) << secret << " in " << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Ada")));
}

TEST(LogRedaction, nonJsonBodiesAndUrlsLoseTokensToo)
{
    // The dotted token becomes one marker and the words around it stay, though the body is not
    // JSON.
    EXPECT_EQ(applog::redactBody("oops eyJa.eyJb.c trailing"), QStringLiteral("oops *** trailing"));
    const QString url = applog::redactUrl(QStringLiteral("https://h/x/?page=2&token=abc&access_token=def"));
    EXPECT_TRUE(url.contains(QStringLiteral("page=2")));
    EXPECT_FALSE(url.contains(QStringLiteral("abc")));
    EXPECT_FALSE(url.contains(QStringLiteral("def")));
    EXPECT_FALSE(applog::isSecretKey(u"country_code"));
    EXPECT_TRUE(applog::isSecretKey(u"new_password"));
}

TEST(LogRedaction, aTokenUsedAsAKeyIsMaskedToo)
{
    const QByteArray body = R"({"sessions":{"eyJhbGciOi.eyJleHAiOjF9.sig":{"user":"Ada"}},)"
                            R"("Bearer s3cr3t":true,"name":"Ada"})";
    const QString out = applog::redactBody(body);
    // The token's first two parts are searched separately, so masking only one of them fails.
    for (const char* secret : { "eyJhbGciOi", "eyJleHAiOjF9", "s3cr3t" })
        EXPECT_FALSE(out.contains(QLatin1String(secret))) << secret << " in " << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("\"name\":\"Ada\""))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("sessions"))) << out.toStdString();
}
