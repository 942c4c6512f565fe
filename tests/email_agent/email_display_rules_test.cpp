// What the agent's screens compute from the records: the dashboard's
// percentages and bars, the sender line, the template variables.

#include "common_widgets/avatar_stack/avatar_stack.h"
#include "common_widgets/stat_cards/stat_cards.h"
#include "pages/email/compact/email_leads_tab.h"
#include "pages/email/compact/email_main_screen.h"
#include "pages/email/compact/email_templates_tab.h"

#include <gtest/gtest.h>

// One row: `value` and `total` go in, `text` is the wording expected back and `bar` the fraction
// that wording gives. An empty optional stands for a missing figure.
struct PercentCase {
    std::optional<qint64> value;
    std::optional<qint64> total;
    const char* text;
    double bar;
};

class DashboardPercent : public ::testing::TestWithParam<PercentCase> { };

TEST_P(DashboardPercent, oneDecimalOfTheTotalAndTheBarItGives)
{
    const QString text = emailDashboardPercent(GetParam().value, GetParam().total);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text));
    // The bar is read from the returned text, not from the two counts, so it carries the text's
    // rounding: 1 of 3 is "33.3%" and 0.333. A readable percentage is held between 0.05 and 1.0,
    // hence 0.05 for "0.1%" and 1.0 for "200.0%".
    EXPECT_DOUBLE_EQ(CommonStatCard::barFraction(text), GetParam().bar) << GetParam().text;
}

// A total of zero gives "0%" without a decimal, while 0 of 40 gives "0.0%"; both still get the
// smallest bar.
INSTANTIATE_TEST_SUITE_P(Cases, DashboardPercent,
    ::testing::Values(PercentCase { 12, 40, "30.0%", 0.3 }, PercentCase { 1, 3, "33.3%", 0.333 },
        PercentCase { 2, 3, "66.7%", 0.667 }, PercentCase { 0, 40, "0.0%", 0.05 }, PercentCase { 5, 0, "0%", 0.05 },
        PercentCase { 0, 0, "0%", 0.05 }, PercentCase { 80, 40, "200.0%", 1.0 }, PercentCase { 1, 1000, "0.1%", 0.05 },
        // No figure, or one no count can be: no share either, and no bar.
        PercentCase { std::nullopt, 40, "\u2014", 0 }, PercentCase { 5, std::nullopt, "\u2014", 0 },
        PercentCase { -3, 40, "\u2014", 0 }, PercentCase { 3, -40, "\u2014", 0 }));

TEST(DashboardFigure, aFigureNotSentOrBelowZeroIsADash)
{
    const struct {
        std::optional<qint64> value;
        const char* text;
    } cases[] = { { 0, "0" }, { 42, "42" }, { std::nullopt, "\u2014" }, { -3, "\u2014" } };
    for (const auto& c : cases)
        EXPECT_EQ(emailDashboardFigure(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(StatCard, unreadablePercentagesDrawNoBar)
{
    // Text with no number gets 0, not the 0.05 of a readable 0%. The percent sign is optional.
    EXPECT_DOUBLE_EQ(CommonStatCard::barFraction(QStringLiteral("n/a")), 0);
    EXPECT_DOUBLE_EQ(CommonStatCard::barFraction(QStringLiteral("45")), 0.45);
}

struct SenderLineCase {
    QStringList names;
    const char* line;
};

class SenderLine : public ::testing::TestWithParam<SenderLineCase> { };

TEST_P(SenderLine, firstNameAndHowManyMore)
{
    EXPECT_EQ(emailSenderText(GetParam().names), QString::fromLatin1(GetParam().line));
}

// The figure after the plus is the list's size less one, so a single name has none and an empty
// list gives an empty line.
INSTANTIATE_TEST_SUITE_P(Cases, SenderLine,
    ::testing::Values(SenderLineCase { {}, "" }, SenderLineCase { { QStringLiteral("Sales") }, "Sent via Sales" },
        SenderLineCase { { QStringLiteral("Sales"), QStringLiteral("Growth") }, "Sent via Sales +1" },
        SenderLineCase { { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }, "Sent via A +2" }));

struct VariablesCase {
    const char* text;
    QStringList tokens;
};

class ExtractVariables : public ::testing::TestWithParam<VariablesCase> { };

TEST_P(ExtractVariables, asciiWordNamesOnceInOrder)
{
    EXPECT_EQ(emailExtractVariables(QString::fromUtf8(GetParam().text)), GetParam().tokens) << GetParam().text;
}

// Names are ASCII letters, digits and underscores: a space, a hyphen, an é or nothing between the
// braces yields no token. Case tells names apart, and three braces still yield the inner pair.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractVariables,
    ::testing::Values(VariablesCase { "Hi {{first_name}}, {{first_name}} at {{your_company}}",
                          { QStringLiteral("{{first_name}}"), QStringLiteral("{{your_company}}") } },
        VariablesCase { "{{ first_name }} {{job-title}} {{}}", {} },
        VariablesCase { "{{Company}} {{company}}", { QStringLiteral("{{Company}}"), QStringLiteral("{{company}}") } },
        VariablesCase { "{{café}} {{x1_2}}", { QStringLiteral("{{x1_2}}") } },
        VariablesCase { "{{{a}}}", { QStringLiteral("{{a}}") } }));

TEST(AvatarStackSlots, atMostTheMaximumDrawnThenTheRest)
{
    // Five entries against a maximum of 3 leave 5 - 3 = 2 for the overflow text. Only two names
    // are given, so the third slot has no initial.
    const QStringList five { {}, {}, {}, {}, {} };
    AvatarStack stack(five, { QStringLiteral("ines"), QStringLiteral("Zoë") }, 3);
    EXPECT_EQ(stack.drawnCount(), 3);
    EXPECT_EQ(stack.overflowText(), QStringLiteral("+2"));
    EXPECT_EQ(stack.initialAt(0), QStringLiteral("I"));
    EXPECT_EQ(stack.initialAt(1), QStringLiteral("Z"));
    EXPECT_EQ(stack.initialAt(2), QString());
    // One entry is under the maximum, so nothing is left over.
    AvatarStack one({ QString() }, {}, 3);
    EXPECT_EQ(one.overflowText(), QString());
    EXPECT_EQ(one.sizeHint(), QSize(32, 32));
}
