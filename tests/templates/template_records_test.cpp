// The template record, its page and the placeholder substitution.

#include "models/template/template_model.h"
#include "utils/template_variables.h"

#include <gtest/gtest.h>

namespace {

// Parses one record and reports the parser's error text if that fails. ASSERT_TRUE can't be used
// in a function that returns a value, so a failure is recorded and the caller goes on with a
// default Template; its later checks may then fail as well.
Template readTemplate(const char* jsonText)
{
    QString error;
    const auto t = Template::fromBytes(QByteArray(jsonText), &error);
    EXPECT_TRUE(t.has_value()) << error.toStdString();
    return t.value_or(Template());
}

// Joins the keys with commas in the order the object yields them, so comparing the result checks
// both which keys are present and their order. Values are not looked at.
std::string keysOf(const json::Object& o)
{
    std::string out;
    for (const auto& m : o)
        out += (out.empty() ? "" : ",") + std::string(m.key());
    return out;
}

} // namespace

struct IdCase {
    const char* json;
    qint64 id;
};

class TemplateIdReading : public ::testing::TestWithParam<IdCase> { };

TEST_P(TemplateIdReading, readsTheIdAsAnIntegerOrItsText)
{
    EXPECT_EQ(readTemplate(GetParam().json).id, GetParam().id) << GetParam().json;
}

// Digits in a string are accepted, but 17.0 is not taken as an integer and gives 0. Null, a
// missing key and unreadable text give 0 as well, so an id of 0 can't tell these cases apart.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateIdReading,
    ::testing::Values(IdCase { R"({"id": 17})", 17 }, IdCase { R"({"id": "17"})", 17 },
        IdCase { R"({"id": "seventeen"})", 0 }, IdCase { R"({"id": null})", 0 }, IdCase { R"({})", 0 },
        IdCase { R"({"id": 17.0})", 0 }));

struct FlagCase {
    const char* json;
    bool active;
    bool isDefault;
};

class TemplateFlagReading : public ::testing::TestWithParam<FlagCase> { };

TEST_P(TemplateFlagReading, onlyTheJsonTrueCounts)
{
    const Template t = readTemplate(GetParam().json);
    EXPECT_EQ(t.isActive, GetParam().active) << GetParam().json;
    EXPECT_EQ(t.isDefault, GetParam().isDefault) << GetParam().json;
}

// There is no conversion to bool: the string "true" and the number 1 both read as false, the same
// as a missing key.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateFlagReading,
    ::testing::Values(FlagCase { R"({"is_active": true, "is_default": true})", true, true },
        FlagCase { R"({"is_active": "true", "is_default": "true"})", false, false },
        FlagCase { R"({"is_active": 1, "is_default": 1})", false, false },
        FlagCase { R"({"is_active": false})", false, false }, FlagCase { R"({})", false, false }));

TEST(TemplateRecord, readsTextsInTheirTextFormAndAbsentOnesAsAbsent)
{
    // A number is kept as its text, so 5 becomes "5", and the timestamp stays the string that was
    // sent. A null body and a missing header both end up without a value, whereas a missing status
    // is an empty string.
    const Template t = readTemplate(R"({"id": 3, "template_name": 5, "template_type": "EMAIL",
        "template_subject": "Hi", "template_body": null, "created_on": "2024-03-05T10:00:00Z"})");
    EXPECT_EQ(t.templateName, QStringLiteral("5"));
    EXPECT_EQ(t.templateType, QStringLiteral("EMAIL"));
    EXPECT_EQ(t.templateSubject, QStringLiteral("Hi"));
    EXPECT_FALSE(t.templateBody.has_value());
    EXPECT_FALSE(t.templateHeader.has_value());
    EXPECT_EQ(t.createdOn, QStringLiteral("2024-03-05T10:00:00Z"));
    EXPECT_FALSE(t.updatedOn.has_value());
    EXPECT_TRUE(t.templateStatus.isEmpty());
}

TEST(TemplateRecord, takesTheCreatorFromCreatedByNameElseCreatedBy)
{
    EXPECT_EQ(readTemplate(R"({"created_by": "Marta"})").createdByName, QStringLiteral("Marta"));
    EXPECT_EQ(
        readTemplate(R"({"created_by": "Marta", "created_by_name": "Priya"})").createdByName, QStringLiteral("Priya"));
    // A null created_by_name counts as absent, so the value falls back to created_by, here the
    // number 4 as text.
    EXPECT_EQ(readTemplate(R"({"created_by": 4, "created_by_name": null})").createdByName, QStringLiteral("4"));
    EXPECT_FALSE(readTemplate(R"({})").createdByName.has_value());
}

TEST(TemplateRecord, aButtonsOrVariablesValueThatIsNoObjectFailsTheRecordAndItsPage)
{
    // Null or an empty object is accepted for these keys; an array or a string is an error, not an
    // empty value.
    EXPECT_FALSE(Template::fromBytes(R"({"template_buttons": []})").has_value());
    EXPECT_FALSE(Template::fromBytes(R"({"template_buttons": "BUTTONS"})").has_value());
    EXPECT_FALSE(Template::fromBytes(R"({"template_variables": ["name"]})").has_value());
    EXPECT_TRUE(Template::fromBytes(R"({"template_buttons": null, "template_variables": {}})").has_value());
    QString error;
    // One bad record rejects the whole page, although the first result is valid. The error must
    // name the offending key.
    EXPECT_FALSE(
        TemplatesModel::fromBytes(R"({"count": 2, "results": [{"id": 1}, {"id": 2, "template_buttons": [1]}]})", &error)
            .has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("template_buttons"))) << error.toStdString();
}

TEST(TemplateRecord, contentPreviewPutsTheBodyOnOneLine)
{
    Template t;
    // QString compares null and empty as equal, so this accepts either for a record without a
    // body.
    EXPECT_EQ(t.contentPreview(), QString());
    t.templateBody = QStringLiteral("Hi\r\n\r\n  there\t!");
    // Each stretch of whitespace shrinks to one space, so "\r\n\r\n" plus two blanks counts once.
    // Blanks at the ends are removed, and tags are left in as they are.
    EXPECT_EQ(t.contentPreview(), QStringLiteral("Hi there !"));
    t.templateBody = QStringLiteral(" <strong>a</strong>\r b ");
    EXPECT_EQ(t.contentPreview(), QStringLiteral("<strong>a</strong> b"));
}

TEST(TemplateRecord, variablesAndButtonsKeepTheirOrder)
{
    const Template t = readTemplate(R"({"template_variables": {"name": "", " date ": "", "email": ""},
        "template_buttons": {"type": "BUTTONS", "buttons": [{"text": "Yes"}, {"type": "QUICK_REPLY"}, {"text": 2}]}})");
    // Names come in the order of the JSON, not sorted, and keep their surrounding blanks. A button
    // without text still yields an empty label, so label positions match the buttons.
    EXPECT_EQ(t.variablesList(), (QStringList { "name", " date ", "email" }));
    EXPECT_EQ(t.buttonLabels(), (QStringList { "Yes", "", "2" }));
    EXPECT_TRUE(readTemplate("{}").variablesList().isEmpty());
}

TEST(TemplatesPage, readsTheCountTolerantlyAndIgnoresTheOtherEnvelopeKeys)
{
    // A count in a string is read as a number, and one that is no number becomes 0 without failing
    // the page. Null or missing results give an empty list, but a result that is not an object
    // fails the page.
    auto page = TemplatesModel::fromBytes(R"({"count": "42", "previous": 3, "totalData": 9})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->count, 42);
    EXPECT_TRUE(page->results.isEmpty());
    EXPECT_FALSE(page->hasNext());
    page = TemplatesModel::fromBytes(R"({"count": "many", "next": "http://x/?page=2", "results": null})");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->count, 0);
    EXPECT_TRUE(page->hasNext());
    EXPECT_FALSE(TemplatesModel::fromBytes(R"({"results": [1]})").has_value());
}

TEST(TemplateRecord, toJsonWritesTheKeysOfItsExactType)
{
    Template t;
    t.templateName = QStringLiteral("N");
    t.templateSubject = QStringLiteral("S");
    t.templateBody = QStringLiteral("B");
    t.templateHeader = QStringLiteral("H");
    t.templateVariables = json::Object { { "name", "" } };
    t.templateType = QStringLiteral("EMAIL");
    // The header is set but must not appear for EMAIL, which writes the subject instead. The same
    // record is reused below, so the subject is still set when WHATSAPP leaves it out.
    EXPECT_EQ(keysOf(t.toJson()),
        "template_name,template_type,is_default,is_active,template_subject,template_body,template_variables");
    t.templateType = QStringLiteral("WHATSAPP");
    t.templateFooter = QStringLiteral("F");
    EXPECT_EQ(keysOf(t.toJson()),
        "template_name,template_type,is_default,is_active,template_header,template_body,template_footer,"
        "template_variables");
    t.templateType = QStringLiteral("email");
    // The type is matched with case: "email" is neither known type, so even the body is left out
    // and only the common keys remain.
    EXPECT_EQ(keysOf(t.toJson()), "template_name,template_type,is_default,is_active,template_variables");
}

// The inputs stand in the order applyTemplateVariablesOn takes them: text, email, name, phone.
struct SubstitutionCase {
    const char* text;
    const char* email;
    const char* name;
    const char* phone;
    const char* expected;
};

class TemplateSubstitution : public ::testing::TestWithParam<SubstitutionCase> { };

TEST_P(TemplateSubstitution, fillsTheSixPlaceholdersInOrder)
{
    const SubstitutionCase& c = GetParam();
    // A fixed date keeps the expected text independent of the day the test runs.
    EXPECT_EQ(applyTemplateVariablesOn(QDate(2026, 1, 5), QString::fromUtf8(c.text), QString::fromUtf8(c.email),
                  QString::fromUtf8(c.name), QString::fromUtf8(c.phone)),
        QString::fromUtf8(c.expected));
}

// Placeholders are filled one after another, so inserted text can be filled in turn: a name
// holding {{date}} gets the date, but an email holding {{name}} keeps it, as names are done by
// then. Changing the order changes these results. Values go in literally, so "$1" and "\1" are not
// taken as capture references. Blanks inside the braces and letter case are ignored, empty values
// remove the placeholder, and an unknown one such as {{mobile}} stays.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateSubstitution,
    ::testing::Values(SubstitutionCase { "{{ Name }}|{{NAME}}|{{full_name}}", "", "Ann", "", "Ann|Ann|Ann" },
        SubstitutionCase { "Hi {{name }}!", "", "", "", "Hi !" },
        SubstitutionCase { "[{{senders_company}}][{{receiver_company_name}}]", "", "", "", "[][]" },
        SubstitutionCase { "{{date}}", "", "", "", "January 5, 2026" },
        SubstitutionCase { "{{name}}", "", "Bo {{date}}", "", "Bo January 5, 2026" },
        SubstitutionCase { "{{email}}", "{{name}}@x.example", "Ann", "", "{{name}}@x.example" },
        SubstitutionCase { "{{ phone}}{{mobile}}", "", "", "", "{{mobile}}" },
        SubstitutionCase { "{{name}} pays $1 \\1", "", "$1 \\1 & co", "", "$1 \\1 & co pays $1 \\1" },
        SubstitutionCase { "{{phone}}", "", "", "+44 20 7946 0000", "+44 20 7946 0000" },
        SubstitutionCase { "No placeholders here.", "a@b.example", "Ann", "1", "No placeholders here." }));

TEST(TemplateContactName, fillsOnlyNameAndCustomerName)
{
    // The name is trimmed before it goes in. {{full_name}} stays here, though
    // applyTemplateVariablesOn fills it.
    EXPECT_EQ(replaceTemplateContactName(
                  QStringLiteral("{{ Name }} {{NAME}} {{full_name}} {{customer_name}}"), QStringLiteral("  Ann  ")),
        QStringLiteral("Ann Ann {{full_name}} Ann"));
    // A name of blanks alone counts as empty, so the placeholder is removed and the space before
    // it stays.
    EXPECT_EQ(replaceTemplateContactName(QStringLiteral("Hi {{name }}"), QStringLiteral("  ")), QStringLiteral("Hi "));
}
