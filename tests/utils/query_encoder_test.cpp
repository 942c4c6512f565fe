#include "utils/query_encoder.h"

#include <gtest/gtest.h>

TEST(QueryEncoder, formAndComponentEncodingsDifferWhereTheServerExpects)
{
    struct Case {
        QString in, form, component;
    };
    const Case cases[] = {
        { QStringLiteral("a b"), QStringLiteral("a+b"), QStringLiteral("a%20b") },
        { QStringLiteral("a+b"), QStringLiteral("a%2Bb"), QStringLiteral("a%2Bb") },
        { QStringLiteral("it's (ok)!*"), QStringLiteral("it%27s+%28ok%29%21%2A"), QStringLiteral("it's%20(ok)!*") },
        { QStringLiteral("a-b_c.d~e"), QStringLiteral("a-b_c.d~e"), QStringLiteral("a-b_c.d~e") },
        { QStringLiteral("x/y?z&w=1#"), QStringLiteral("x%2Fy%3Fz%26w%3D1%23"),
            QStringLiteral("x%2Fy%3Fz%26w%3D1%23") },
        { QStringLiteral("Zoë"), QStringLiteral("Zo%C3%AB"), QStringLiteral("Zo%C3%AB") },
        { QString(), QString(), QString() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(query::encodeQueryComponent(c.in), c.form) << c.in.toStdString();
        EXPECT_EQ(query::encodeComponent(c.in), c.component) << c.in.toStdString();
        EXPECT_EQ(query::decode(c.form, true), c.in);
        EXPECT_EQ(query::decode(c.component), c.in);
    }
}

TEST(QueryEncoder, buildKeepsOrderAndEncodesKeysAndValues)
{
    EXPECT_EQ(query::build({ { QStringLiteral("search"), QStringLiteral("acme & co") },
                  { QStringLiteral("page"), QStringLiteral("2") } }),
        QStringLiteral("search=acme+%26+co&page=2"));
    EXPECT_EQ(query::decode(QStringLiteral("%zz%4")), QStringLiteral("%zz%4"));
}

TEST(QueryEncoder, decodeTakesOnlyTwoHexDigitsAsAnEscape)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "%+1", "%+1" },
        { "% 1", "% 1" },
        { "%-1", "%-1" },
        { "%1", "%1" },
        { "%1g", "%1g" },
        { "a%41b", "aAb" },
        { "%4a%4A", "JJ" },
        { "%", "%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(query::decode(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(query::decode(QStringLiteral("%+1"), true), QStringLiteral("% 1"));
}
