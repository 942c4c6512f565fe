/*
 * Checks the conversions of phone numbers, colours, web addresses, names, text runs and whole
 * numbers, mostly with tables of input and expected result. Nearly all of them depend on their
 * arguments alone. The favicon address also reads a setting loaded through env, so the website
 * tests share a fixture that resets the application state around each one. Where a result is
 * optional, the tests check that it holds a value before reading it in a loop.
 */
#include "utils/conversions.h"
#include "utils/env.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Shared by the text tables below; tables with another result type use a pair or a local struct.
struct Case {
    const char* input;
    const char* expected;
};

} // namespace

TEST(PhoneExtensionTest, sanitizeAutoAppliesTheFirstMatchingCountryRule)
{
    // The order of the rules matters: a number of ten digits from 0 must meet the +971 rule before
    // the one for other ten-digit numbers. The leading 0 is dropped when a prefix goes on, so
    // 07911123456 becomes +44 and 7911123456. A plus found between digits moves to the front and
    // still switches the rules off.
    const Case cases[] = {
        { "98765 43210", "+919876543210" }, // ten digits from 9, two groups of five
        { "0501234567", "+971501234567" }, // ten digits from 0: +971, never +1
        { "050123456", "+97150123456" }, // nine digits from 0
        { "2025550123", "+12025550123" }, // other ten digits
        { "07911123456", "+447911123456" }, // eleven digits from 0
        { "5551234", "5551234" }, // seven digits stay
        { "+1 (202) 555-0123", "+12025550123" }, // a plus keeps all digits, no rule
        { "91+98765", "+9198765" }, // a plus between digits
        { "abc-12.x3", "123" }, // letters and punctuation vanish
        { "  6123456789  ", "+916123456789" },
        { "", "" },
        { "call me", "" },
        { "+", "+" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhoneExtension::sanitizeAuto(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(PhoneExtensionTest, isValidPhoneCountsNineToFifteenDigits)
{
    // The digits are counted after sanitizeAuto has done its work, so a prefix it adds counts as
    // well: 9876543210 has ten digits but is judged as +919876543210. The plus itself is not
    // counted.
    const std::pair<const char*, bool> cases[] = {
        { "5551234", false }, // seven digits
        { "9876543210", true }, // twelve after +91
        { "+1234567890123456", false }, // sixteen digits
        { "+123456789012345", true }, // fifteen
        { "123456789", true }, // nine, no rule
        { "12345678", false },
        { "", false },
        { "+", false },
    };
    for (const auto& [input, valid] : cases)
        EXPECT_EQ(PhoneExtension::isValidPhone(QString::fromLatin1(input)), valid) << input;
}

TEST(HexColorTest, fromHexReadsSixDigitsOpaqueAndEightWithAlpha)
{
    // QRgb is laid out as AARRGGBB. Eight digits therefore start with the alpha, 80 in 802196F3,
    // and six digits get FF put in front.
    const std::pair<const char*, QRgb> cases[] = {
        { "#2196F3", 0xFF2196F3 },
        { "2196F3", 0xFF2196F3 },
        { "#802196F3", 0x802196F3 },
        { "802196F3", 0x802196F3 },
        { "#FFF", 0x00000FFF }, // other lengths are read as they are: transparent
        { "#9e9e9e", 0xFF9E9E9E },
    };
    for (const auto& [input, argb] : cases) {
        const auto c = HexColorX::fromHEX(QString::fromLatin1(input));
        // ASSERT ends the test here, because the next line dereferences the optional and that is
        // undefined when it is empty.
        ASSERT_TRUE(c.has_value()) << input;
        EXPECT_EQ(c->rgba(), argb) << input;
    }
}

TEST(HexColorTest, unreadableTextsAreAFormatErrorTheCallerReplaces)
{
    // A text of the right length is not enough: "#12 456" has six places after the sign, but one
    // of them is a space.
    for (const char* input : { "", "#", "#GG0000", "blue", "#12 456" })
        EXPECT_FALSE(HexColorX::fromHEX(QString::fromLatin1(input)).has_value()) << input;
    // The fallback is an opaque grey, so a caller of fromHEXOr gets a visible colour even for an
    // unreadable text.
    EXPECT_EQ(HexColorX::fromHEXOr(QStringLiteral("nope")).rgba(), 0xFF9E9E9Eu);
}

TEST(HexColorTest, toHexFromNormalizedWritesRgbInUpperCaseWithoutAlpha)
{
    EXPECT_EQ(NormalizedColorExtension::toHexFromNormalized(QColor(33, 150, 243)), QStringLiteral("#2196F3"));
    // Alpha 128 leaves no trace in the text, so reading it back gives an opaque colour. Only
    // opaque colours survive the round trip below.
    EXPECT_EQ(NormalizedColorExtension::toHexFromNormalized(QColor(33, 150, 243, 128)), QStringLiteral("#2196F3"));
    // Each channel takes two digits; without the padding 10 would be a single A and the text too
    // short to read back as a colour.
    EXPECT_EQ(NormalizedColorExtension::toHexFromNormalized(QColor(0, 0, 10)), QStringLiteral("#00000A"));
    // A round trip keeps the colour.
    EXPECT_EQ(HexColorX::fromHEX(NormalizedColorExtension::toHexFromNormalized(QColor::fromRgba(0xFFDB0000)))->rgba(),
        0xFFDB0000u);
}

// env::loadText sets values that outlive the call, as faviconUrl finds them without being handed
// them. Resetting before and after keeps a setting from leaking in from an earlier test or out to
// a later one.
class WebsiteUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::resetAppState(); }
    void TearDown() override { testing_support::resetAppState(); }
};

TEST_F(WebsiteUtilsTest, domainKeepsTheHostWithoutItsFirstWww)
{
    const Case cases[] = {
        { "https://www.example.com", "example.com" },
        { "www.example.com/about/team?x=1", "example.com" },
        { "http://shop.example.co.uk/path", "shop.example.co.uk" },
        { "", "" },
        { "   ", "" },
        { "HTTPS://example.com", "https" }, // "http" is tested case-sensitively: https:// goes in front
        { "example.com", "example.com" },
        { "https://www.www.example.com", "www.example.com" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebsiteUtils::domain(QString::fromLatin1(c.input)), QString::fromLatin1(c.expected)) << c.input;
}

// An address of megabytes: the host is read from what a label shows of it.
TEST_F(WebsiteUtilsTest, domainOfAnAddressOfMegabytesIsItsHost)
{
    // Four mebibytes of path after the host; the answer must be the same as for a short address,
    // with and without a scheme.
    const QString path = QString(4 * 1024 * 1024, u'p');
    EXPECT_EQ(WebsiteUtils::domain(QStringLiteral("https://www.example.com/") + path), QStringLiteral("example.com"));
    EXPECT_EQ(WebsiteUtils::domain(QStringLiteral("shop.example.com/") + path), QStringLiteral("shop.example.com"));
    // Words with spaces are no address, however long.
    EXPECT_EQ(WebsiteUtils::domain(QString(2 * 1024 * 1024, u' ') + QStringLiteral("x y")), QString());
}

TEST_F(WebsiteUtilsTest, faviconUrlUsesTheServiceSettingAndIsOffWhenItIsEmpty)
{
    env::loadText(QStringLiteral("FAVICON_BASE_URL=https://icons.test"));
    EXPECT_EQ(WebsiteUtils::faviconUrl(QStringLiteral("www.example.com")),
        QStringLiteral("https://icons.test/s2/favicons?domain=example.com&sz=128"));
    EXPECT_EQ(WebsiteUtils::faviconUrl(QStringLiteral("  ")), QString());
    // Loading again replaces the earlier value, so the checks that need the service have to stand
    // above this line.
    env::loadText(QStringLiteral("FAVICON_BASE_URL="));
    EXPECT_EQ(WebsiteUtils::faviconUrl(QStringLiteral("www.example.com")), QString());
}

TEST(StringCasingExtensionTest, capitalizeWordsSplitsAtSingleSpacesOnly)
{
    // Runs of spaces shrink to one and those at the ends vanish. The rest of each word is lowered,
    // and a hyphen, an apostrophe or a tab doesn't start a new word. Letters outside ASCII change
    // case too.
    const Case cases[] = {
        { "hello   WORLD", "Hello World" },
        { "  mary-ann o'neil ", "Mary-ann O'neil" },
        { "", "" },
        { "   ", "" },
        { "tab\tinside", "Tab\tinside" },
        { "ÉLAN vital", "Élan Vital" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringCasingExtension::capitalizeWords(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
            << c.input;
}

TEST(StringInitialExtensionTest, onlyAsciiLettersMakeAnInitial)
{
    // The first character alone decides and nothing is trimmed, so " alice" has no initial.
    const Case cases[] = {
        { "alice", "A" },
        { "Bob", "B" },
        { "9 lives", "" },
        { "Émile", "" },
        { "", "" },
        { "😀 smile", "" },
        { " alice", "" },
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf8(c.input);
        EXPECT_EQ(StringInitialExtension::safeInitial(in), QString::fromUtf8(c.expected)) << c.input;
        // isValidInitial has to agree with safeInitial: it is true exactly where an initial is
        // expected.
        EXPECT_EQ(StringInitialExtension::isValidInitial(in), !QString::fromUtf8(c.expected).isEmpty()) << c.input;
    }
}

TEST(ListExtensionsTest, toCombineHoldsTheRunsInOrderWithoutTextOrStyle)
{
    TextRun bold { QStringLiteral("Status"), TextStyle { 14, 700, Qt::black, {} }, {} };
    TextRun plain { QStringLiteral(" : <Done>"), std::nullopt, {} };
    // The combined run is a bare wrapper. Text and style stay with the children, and plainText()
    // and toHtml() gather them in order.
    const TextRun combined = ListExtensions::toCombine({ bold, plain });
    EXPECT_TRUE(combined.text.isEmpty());
    EXPECT_FALSE(combined.style.has_value());
    ASSERT_EQ(combined.children.size(), 2);
    EXPECT_EQ(combined.plainText(), QStringLiteral("Status : <Done>"));
    EXPECT_TRUE(combined.toHtml().contains(QStringLiteral("font-weight:700")));
    EXPECT_TRUE(combined.toHtml().contains(QStringLiteral("&lt;Done&gt;"))); // text is escaped
}

TEST(WholeNumberTest, aDoubleIsWholeOnlyWhereItHoldsTheIntegerExactly)
{
    // The limit is 2^53 - 1 = 9007199254740991. At 2^53 the next integer up rounds to the same
    // double, so the value no longer stands for one integer and is refused. Such values print with
    // fifteen significant digits, infinity and NaN as a dash.
    const struct {
        double n;
        std::optional<qint64> whole;
        const char* text;
    } cases[] = {
        { 2.0, 2, "2" },
        { -7.0, -7, "-7" },
        { 0.0, 0, "0" },
        { 1.5, std::nullopt, "1.5" },
        { 9007199254740991.0, 9007199254740991, "9007199254740991" },
        { 9007199254740992.0, std::nullopt, "9.00719925474099e+15" },
        // Beyond a 64-bit integer: the cast would be undefined.
        { 1e33, std::nullopt, "1e+33" },
        { -1e300, std::nullopt, "-1e+300" },
        { std::numeric_limits<double>::infinity(), std::nullopt, "—" },
        { std::numeric_limits<double>::quiet_NaN(), std::nullopt, "—" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeNumberX::exact(c.n), c.whole) << c.text;
        EXPECT_EQ(WholeNumberX::plainText(c.n), QString::fromUtf8(c.text));
    }
}
