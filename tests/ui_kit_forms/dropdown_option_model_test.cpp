/*
 * Pins how DropdownOptionModel is read from JSON and written back, and how visibleOptions() turns
 * a response body into a filtered, ordered list. The parsing tests go through parse(), which feeds
 * literal text to the JSON parser and the resulting object to fromJson(); an empty optional then
 * means the model refused the object, with the reason in error. Whole models are compared as
 * serialized bytes, so a change in key order fails a test too.
 */
#include "common_model/dropdown_option_model.h"

#include <gtest/gtest.h>

namespace {

// text must hold a valid JSON object, as the parsed value is dereferenced whatever the EXPECT
// reports. Only a refusal by fromJson() comes back as nullopt.
std::optional<DropdownOptionModel> parse(const char* text, QString* error = nullptr)
{
    const auto object = json::parseObject(QByteArray(text));
    EXPECT_TRUE(object.has_value()) << text;
    return DropdownOptionModel::fromJson(*object, error);
}

} // namespace

TEST(DropdownOptionModelTest, anEmptyObjectTakesTheDefaults)
{
    const auto m = parse("{}");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, 0);
    EXPECT_TRUE(m->value.isEmpty());
    EXPECT_TRUE(m->label.isEmpty());
    EXPECT_EQ(m->colorHex, QStringLiteral("#9E9E9E"));
    EXPECT_EQ(m->order, 0);
    EXPECT_TRUE(m->customField.isEmpty());
    EXPECT_FALSE(m->business.has_value());
    EXPECT_FALSE(m->isDefault.value_or(false));
    EXPECT_FALSE(m->isHidden.value_or(false));
    EXPECT_FALSE(m->isRestricted.value_or(false));
    EXPECT_FALSE(m->showActions);
    EXPECT_EQ(json::serialize(m->toJson()),
        QByteArray(R"({"id":0,"value":"","label":"","color":"#9E9E9E","order":0,"custom_field":"",)"
                   R"("business":null,"is_default":false,"is_hidden":false,"is_restricted":false})"));
}

TEST(DropdownOptionModelTest, readsAFullItemAndWritesItBackInKeyOrder)
{
    // The keys are shuffled, extra is unknown and is_restricted is null. Written back, the keys
    // take their fixed order, extra is gone and the null flag becomes false.
    const char* text = R"({"is_hidden":true,"id":7,"value":"hot","label":"Hot","color":"#DB0000","order":2,)"
                       R"("custom_field":"x","business":"12","is_default":false,"is_restricted":null,"extra":1})";
    const auto m = parse(text);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, 7);
    EXPECT_EQ(m->label, QStringLiteral("Hot"));
    EXPECT_EQ(m->business, QStringLiteral("12"));
    EXPECT_EQ(m->isHidden, true);
    EXPECT_FALSE(m->isRestricted.has_value());
    EXPECT_EQ(m->color().rgba(), 0xFFDB0000u);
    EXPECT_EQ(json::serialize(m->toJson()),
        QByteArray(R"({"id":7,"value":"hot","label":"Hot","color":"#DB0000","order":2,"custom_field":"x",)"
                   R"("business":"12","is_default":false,"is_hidden":true,"is_restricted":false})"));
}

TEST(DropdownOptionModelTest, businessTakesAnyValuesTextForm)
{
    // A number keeps the form it was sent in: 12.0 stays "12.0" and is not shortened to 12.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        { R"({"business":12})", QStringLiteral("12") },
        { R"({"business":"acme"})", QStringLiteral("acme") },
        { R"({"business":null})", std::nullopt },
        { R"({"business":true})", QStringLiteral("true") },
        { R"({"business":12.0})", QStringLiteral("12.0") },
    };
    for (const auto& [text, business] : cases) {
        const auto m = parse(text);
        ASSERT_TRUE(m) << text;
        EXPECT_EQ(m->business, business) << text;
    }
}

// The list is saved back whole: `business` goes back as it came, of any
// kind, and a text is held once (as the text), not also as the value sent.
TEST(DropdownOptionModelTest, businessIsWrittenBackAsItCameAndATextIsHeldOnce)
{
    // The second member says whether business came as a text. If so, businessAsSent has to stay
    // null, because the text is already in business; for the other kinds it must not be null.
    const std::pair<const char*, bool> cases[] = {
        { R"({"business":"12"})", true },
        { R"({"business":"Caf\u00e9 \"Nord\""})", true },
        { R"({"business":""})", true },
        { R"({"business":12})", false },
        { R"({"business":12.0})", false },
        { R"({"business":-3})", false },
        { R"({"business":true})", false },
        { R"({"business":{"id":1,"name":"Harbor"}})", false },
        { R"({"business":[1,"a"]})", false },
    };
    for (const auto& [text, isText] : cases) {
        const auto m = parse(text);
        ASSERT_TRUE(m) << text;
        const auto sent = json::parseObject(QByteArray(text));
        ASSERT_TRUE(sent) << text;
        EXPECT_EQ(json::serialize(m->toJson().at("business")), json::serialize(sent->at("business"))) << text;
        EXPECT_EQ(m->businessAsSent.is_null(), isText) << text;
    }
}

TEST(DropdownOptionModelTest, membersOfAnotherTypeFailTheParse)
{
    for (const char* text : { R"({"id":"5"})", R"({"order":1.5})", R"({"label":3})", R"({"color":false})",
             R"({"is_default":"yes"})", R"({"custom_field":[]})" }) {
        QString error;
        EXPECT_FALSE(parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST(DropdownOptionModelTest, copyWithReplacesOnlyWhatIsGiven)
{
    auto m = parse(R"({"id":3,"value":"todo","label":"To Do","color":"#2196F3","order":1,"is_default":true})");
    ASSERT_TRUE(m);
    // Members not named in the braces keep their defaults, which copyWith() reads as "keep": id,
    // label and isDefault come from m.
    const DropdownOptionModel shown = m->copyWith({ .showActions = true });
    EXPECT_TRUE(shown.showActions);
    EXPECT_EQ(shown.id, 3);
    EXPECT_EQ(shown.label, QStringLiteral("To Do"));
    EXPECT_EQ(shown.isDefault, true);
    EXPECT_FALSE(shown.isHidden.has_value()); // an absent flag stays absent
    const DropdownOptionModel renamed = m->copyWith({ .label = QStringLiteral("Open"), .order = 4 });
    EXPECT_EQ(renamed.label, QStringLiteral("Open"));
    EXPECT_EQ(renamed.order, 4);
    EXPECT_EQ(renamed.value, QStringLiteral("todo"));
}

TEST(DropdownOptionModelTest, colourFallsBackToGreyForUnreadableTexts)
{
    DropdownOptionModel m;
    m.colorHex = QStringLiteral("#2196F3");
    EXPECT_EQ(m.color().rgba(), 0xFF2196F3u);
    // With eight digits the first pair is the alpha, here 0x80; the six-digit form above comes out
    // opaque.
    m.colorHex = QStringLiteral("#802196F3");
    EXPECT_EQ(m.color().rgba(), 0x802196F3u);
    // QColor itself knows this colour name, yet the model does not take it and gives the same grey
    // as its default colour.
    m.colorHex = QStringLiteral("teal");
    EXPECT_EQ(m.color().rgba(), 0xFF9E9E9Eu);
}

TEST(DropdownOptionModelTest, theFirstKeyOfAnotherKindIsNamedBeforeAnUnreadableFigure)
{
    // Texts and booleans of a wrong kind are named before bad integers, wherever they stand: order
    // comes first in the first case, but label is reported. Among themselves they follow the
    // model's key order, so label is named before color although color was sent first. With
    // nothing else wrong, id is named.
    const std::pair<const char*, const char*> cases[] = {
        { R"({"order":1.5,"label":3})", "label: expected a text" },
        { R"({"id":"5","is_hidden":1})", "is_hidden: expected a boolean" },
        { R"({"color":false,"label":[]})", "label: expected a text" },
        { R"({"is_default":"yes","custom_field":1})", "custom_field: expected a text" },
        { R"({"id":"5"})", "id: expected an integer" },
    };
    for (const auto& [text, reason] : cases) {
        QString error;
        EXPECT_FALSE(parse(text, &error).has_value()) << text;
        EXPECT_EQ(error, QString::fromLatin1(reason)) << text;
    }
}

TEST(DropdownOptionModelTest, aListShowsItsVisibleOptionsByOrderTheAnswersOrderOnATie)
{
    // Left out: hidden, without the flag, a flag of another kind, a label of
    // another kind, and what is no object. A missing order is 0.
    const QByteArray body = R"([{"id":1,"label":"C","order":2,"is_hidden":false},
        {"id":2,"label":"A","order":0,"is_hidden":false}, {"id":3,"label":"Hidden","order":0,"is_hidden":true},
        {"id":4,"label":"B1","order":1,"is_hidden":false}, {"id":5,"label":"No flag","order":0},
        {"id":6,"label":"B2","order":1,"is_hidden":false}, {"id":7,"label":9,"order":0,"is_hidden":false},
        {"id":8,"label":"Z","is_hidden":false}, "not an option",
        {"id":9,"label":"B3","order":1,"is_hidden":"false"}])";
    // Items 2 and 8 have order 0, items 4 and 6 order 1 and item 1 order 2. Equal orders keep
    // their place in the body, so the sort must be stable. Item 7's numeric label removes only
    // that item and does not fail the list.
    const auto options = dropdown_options::visibleOptions(body);
    ASSERT_TRUE(options);
    QList<qint64> ids;
    QStringList labels;
    for (const DropdownOptionModel& o : *options) {
        ids << o.id;
        labels << o.label;
    }
    EXPECT_EQ(ids, (QList<qint64> { 2, 8, 4, 6, 1 }));
    EXPECT_EQ(labels, (QStringList { "A", "Z", "B1", "B2", "C" }));
    // An array under results is not unwrapped. Both inputs give an empty optional with a reason,
    // which keeps a failure apart from a list without visible options.
    for (const char* notAList : { R"({"results":[]})", "not json" }) {
        QString error;
        EXPECT_FALSE(dropdown_options::visibleOptions(QByteArray(notAList), &error)) << notAList;
        EXPECT_FALSE(error.isEmpty()) << notAList;
    }
}
