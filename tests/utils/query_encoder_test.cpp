/*
 * Pins down percent-encoding in its two flavours, the decoding that reverses them, and the URL
 * builder for list requests that rests on the same rules. The encoders are checked in both
 * directions, so a change to one side shows up as a failed round trip. The builder cases compare
 * whole URLs, which fixes the separators and the parameter order as well as the escaping.
 */
#include "utils/query_encoder.h"

#include <gtest/gtest.h>

TEST(QueryEncoder, formAndComponentEncodingsDifferWhereTheServerExpects)
{
    struct Case {
        QString in, form, component;
    };
    // The two encodings part ways on the space and on ' ( ) ! *. Form encoding writes the space as
    // + and escapes the others; component encoding writes %20 and leaves them bare. Both escape a
    // literal +, so it cannot be mistaken for a space when form text is decoded.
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
        // The true flag makes decode read + as a space. The component form below is decoded
        // without it, where a + would stay a +.
        EXPECT_EQ(query::decode(c.form, true), c.in);
        EXPECT_EQ(query::decode(c.component), c.in);
    }
}

TEST(QueryEncoder, buildKeepsOrderAndEncodesKeysAndValues)
{
    EXPECT_EQ(query::build({ { QStringLiteral("search"), QStringLiteral("acme & co") },
                  { QStringLiteral("page"), QStringLiteral("2") } }),
        QStringLiteral("search=acme+%26+co&page=2"));
    // Malformed escapes pass through unchanged: zz is not hex, and %4 ends before its second
    // digit.
    EXPECT_EQ(query::decode(QStringLiteral("%zz%4")), QStringLiteral("%zz%4"));
}

TEST(QueryEncoder, decodeTakesOnlyTwoHexDigitsAsAnEscape)
{
    // Number parsers commonly accept a sign or a leading space, so "+1", " 1" or "-1" could pass
    // for a two-character hex value. These rows require both characters to be hex digits, in
    // either case: %4a and %4A both give J.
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
    // In form mode the + still turns into a space, though the % before it starts no escape and is
    // kept.
    EXPECT_EQ(query::decode(QStringLiteral("%+1"), true), QStringLiteral("% 1"));
}

TEST(ListUrl, joinsTheCatalogPathAndKeepsTheParametersInTheirOrder)
{
    const QString base = QStringLiteral("https://h");
    struct Case {
        const char* label;
        QString built;
        QString expected;
    };
    // The base path decides the first separator: "/deals/" gets a ?, "/lists/?" gets nothing, and
    // a path that already has a query gets &. search and param use component encoding, so "a b&c"
    // becomes a%20b%26c, while formParam writes the space as +. A suffix given to encoded is not
    // escaped again, and an empty one adds nothing.
    const Case cases[] = {
        { "a path ending in a slash gets the question mark",
            query::ListUrl(base + QStringLiteral("/deals/")).page(2).pageSize(20).toString(),
            base + QStringLiteral("/deals/?page=2&page_size=20") },
        { "a path ending in ? takes the parameters at once",
            query::ListUrl(base + QStringLiteral("/lists/?")).page(1).search(QStringLiteral("a b&c")).toString(),
            base + QStringLiteral("/lists/?page=1&search=a%20b%26c") },
        { "a path with a query of its own is joined with &",
            query::ListUrl(base + QStringLiteral("/partners/?user_group=Partner"))
                .param(QStringLiteral("all"), QStringLiteral("false"))
                .page(3)
                .toString(),
            base + QStringLiteral("/partners/?user_group=Partner&all=false&page=3") },
        { "an empty search is left out",
            query::ListUrl(base + QStringLiteral("/deals/")).page(1).search(QString()).toString(),
            base + QStringLiteral("/deals/?page=1") },
        { "form encoding where the endpoint reads it",
            query::ListUrl(base + QStringLiteral("/contacts/"))
                .formParam(QStringLiteral("search"), QStringLiteral("Aisha Bello+1"))
                .toString(),
            base + QStringLiteral("/contacts/?search=Aisha+Bello%2B1") },
        { "an encoded filter suffix follows as it is",
            query::ListUrl(base + QStringLiteral("/contacts/?"))
                .page(1)
                .encoded(QStringLiteral("&country__in=Sweden&stage=New"))
                .encoded(QString())
                .toString(),
            base + QStringLiteral("/contacts/?page=1&country__in=Sweden&stage=New") },
        { "a value cannot add a parameter",
            query::ListUrl(base + QStringLiteral("/tags/"))
                .param(QStringLiteral("tag_type"), QStringLiteral("x&page=9"))
                .toString(),
            base + QStringLiteral("/tags/?tag_type=x%26page%3D9") },
        { "no parameters: the path alone", query::ListUrl(base + QStringLiteral("/tasks/")).toString(),
            base + QStringLiteral("/tasks/") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.label;
}
