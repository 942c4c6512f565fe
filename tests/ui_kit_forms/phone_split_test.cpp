// Stored numbers split at their calling code, and the form-bound phone field
// showing the code the form holds.

#include "ui_fixture.h"

#include "core/text_editing_controller.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "core/observable.h"
#include "utils/phone_numbers.h"

#include <QLabel>

using namespace testing_support;

// Calling codes are one to three digits long and have no separator in "+971501234567", so the
// split has to come from known codes. Spaces, brackets, hyphens and dots are dropped from the
// national part; a letter makes the whole number unreadable. Without a leading plus there is no
// split.
TEST(PhoneSplit, internationalNumbersSplitAtTheirCallingCode)
{
    struct Case {
        const char* input;
        std::optional<phone::SplitNumber> out;
    };
    const Case cases[] = {
        { "+971501234567", phone::SplitNumber { QStringLiteral("971"), QStringLiteral("501234567") } },
        { "+91 98765 43210", phone::SplitNumber { QStringLiteral("91"), QStringLiteral("9876543210") } },
        { "+1 (202) 555-0143", phone::SplitNumber { QStringLiteral("1"), QStringLiteral("2025550143") } },
        { "+44 20 7946 0951", phone::SplitNumber { QStringLiteral("44"), QStringLiteral("2079460951") } },
        { "+46 70 555 000", phone::SplitNumber { QStringLiteral("46"), QStringLiteral("70555000") } },
        { "+358.70.555.074", phone::SplitNumber { QStringLiteral("358"), QStringLiteral("70555074") } },
        { "+80012345678", phone::SplitNumber { QStringLiteral("800"), QStringLiteral("12345678") } },
        { "+0123456789", std::nullopt }, // no code begins with 0
        { "+971", std::nullopt }, // a code alone
        { "+97x1501234", std::nullopt },
        { "9876543210", std::nullopt },
        { "", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(phone::splitInternational(QString::fromUtf8(c.input)), c.out) << c.input;
}

// Display never loses data: a text that isn't a valid international number comes back as it was
// stored. "+1 555" has a calling code but is too short to be valid, so it isn't laid out anew.
TEST(PhoneSplit, storedNumbersShowInTheLibrarysInternationalLayout)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        { "+12025550143", "+1 202-555-0143" },
        { " +44 20 7946 0958 ", "+44 20 7946 0958" },
        { "+919876543210", "+91 98765 43210" },
        { "+4930123456", "+49 30 123456" },
        { "+1 555", "+1 555" }, // no valid number: as stored
        { "9876543210", "9876543210" }, // no calling code
        { "call me", "call me" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(phone::displayed(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
}

// The extra parentheses around ParsedPhone keep the commas in its braces from being read as macro
// arguments.
TEST(PhoneSplit, theFormsSplitterSplitsLikeTheLibrary)
{
    EXPECT_EQ(CountryCodePickerField::parsePhoneNumber(QStringLiteral("+971501234567")),
        (ParsedPhone { QStringLiteral("971"), QStringLiteral("501234567") }));
    EXPECT_EQ(CountryCodePickerField::parsePhoneNumber(QStringLiteral("+91 98765 43210")),
        (ParsedPhone { QStringLiteral("91"), QStringLiteral("9876543210") }));
}

// Holds the two values a form would own and binds a field to them by pointer.
class PhoneBindingTest : public ::testing::Test {
protected:
    // The root widget becomes the field's parent and deletes it. Set the code before calling this
    // to test a prefilled form; set it afterwards to test a later change.
    CountryCodePickerField* makeField()
    {
        CountryCodePickerField::Binding b;
        b.controller = &number;
        b.countryCode = &code;
        auto* f = new CountryCodePickerField(b, ui.root.get());
        f->setGeometry(40, 40, 420, 80);
        f->show();
        flushEvents();
        return f;
    }

    UiRoot ui;
    TextEditingController number;
    core::Rx<std::optional<QString>> code;
};

// The label is read right after each assignment, with no event processing in between, so the field
// must react to the change synchronously.
TEST_F(PhoneBindingTest, theBoxShowsTheCodeTheFormHoldsAndFollowsItsChanges)
{
    code = std::optional<QString>(QStringLiteral("971"));
    CountryCodePickerField* field = makeField();
    EXPECT_EQ(field->codeLabel()->text(), QStringLiteral("+971"));
    EXPECT_EQ(field->dialCode(), QStringLiteral("+971"));

    code = std::optional<QString>(QStringLiteral("44")); // a later prefill or the detected country
    EXPECT_EQ(field->codeLabel()->text(), QStringLiteral("+44"));

    code = std::optional<QString>(QStringLiteral("97")); // no country has it: shown as held, not as +91
    EXPECT_EQ(field->codeLabel()->text(), QStringLiteral("+97"));
    EXPECT_EQ(field->dialCode(), QStringLiteral("+97"));
    // peek() reads the held value itself, which shows that an unknown code was neither replaced
    // nor cleared by the field.
    EXPECT_EQ(code.peek(), std::optional<QString>(QStringLiteral("97"))) << "showing a code writes nothing back";
}
