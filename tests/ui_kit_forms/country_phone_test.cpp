/*
 * Checks the country catalogue, its filterable list model, the drawer that picks a country and the
 * phone number field that opens this drawer, going from plain data to clicks on shown widgets. The
 * helpers at the top look up the drawer's widgets by object name, so they need an open drawer.
 * Choices arrive through callbacks that write into locals or fixture members; the tests spin the
 * event loop until a flag or the layer count changes before they read them. Records hold dialling
 * codes without a plus, while the field shows and reports them with one.
 */
#include "ui_fixture.h"

#include "common_widgets/app_text_field/input_decorations.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "core/text_editing_controller.h"
#include "common_widgets/country_picker/country_picker_drawer.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/side_drawer/side_drawer.h"
#include "core/app_form.h"
#include "utils/country_catalogue.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

using namespace testing_support;

namespace {

QStringList names(const CountryListModel& m)
{
    QStringList out;
    for (const CountryRecord& c : m.rows())
        out << c.name;
    return out;
}

QListView* drawerList(UiRoot& ui)
{
    return ui.find<QListView>(QStringLiteral("pickerDrawerList"));
}

QLineEdit* drawerSearch(UiRoot& ui)
{
    return ui.find<QLineEdit>(QStringLiteral("pickerDrawerSearch"));
}

// Clicks the row of the open drawer whose country has `code`.
void clickCountry(UiRoot& ui, const QString& code)
{
    // The query alone cannot single out a row, since typing India also leaves British Indian Ocean
    // Territory, so the loop picks by code. An ASSERT or FAIL in here leaves only this helper;
    // callers therefore check the effect of the click afterwards.
    QListView* list = drawerList(ui);
    ASSERT_NE(list, nullptr);
    auto* model = qobject_cast<CountryListModel*>(list->model());
    ASSERT_NE(model, nullptr);
    // The code must be one the catalogue knows, because the optional is dereferenced directly.
    QTest::keyClicks(drawerSearch(ui), CountryCatalogue::byCode(code)->name);
    flushEvents();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->record(row).code == code) {
            const QModelIndex index = model->index(row);
            // visualRect() is in viewport coordinates, so the row has to be scrolled into view
            // before its centre can be clicked.
            list->scrollTo(index);
            click(list->viewport(), list->visualRect(index).center());
            return;
        }
    }
    FAIL() << "no row for " << code.toStdString();
}

} // namespace

TEST(CountryCatalogueTest, theGeneratedAssetHoldsNamesCodesAndDiallingCodesWithoutPlus)
{
    const auto& all = CountryCatalogue::all();
    ASSERT_GT(all.size(), 200);
    for (const CountryRecord& c : all) {
        EXPECT_EQ(c.code.size(), 2) << c.name.toStdString();
        EXPECT_FALSE(c.dialCode.startsWith(u'+')) << c.name.toStdString();
        EXPECT_FALSE(c.name.isEmpty());
    }
    const struct {
        const char* code;
        const char* name;
        const char* dial;
    } known[] = { { "IN", "India", "91" }, { "US", "United States", "1" }, { "GB", "United Kingdom", "44" },
        { "DE", "Germany", "49" }, { "AE", "United Arab Emirates", "971" }, { "ID", "Indonesia", "62" } };
    for (const auto& k : known) {
        const auto c = CountryCatalogue::byCode(QString::fromLatin1(k.code));
        ASSERT_TRUE(c) << k.code;
        EXPECT_EQ(c->name, QString::fromLatin1(k.name));
        EXPECT_EQ(c->dialCode, QString::fromLatin1(k.dial));
    }
    EXPECT_EQ(CountryCatalogue::flag(QStringLiteral("IN")), QString::fromUtf8("\U0001F1EE\U0001F1F3"));
    const QStringList assetNames = CountryCatalogue::countryNames();
    EXPECT_EQ(assetNames.size(), all.size());
    EXPECT_TRUE(assetNames.contains(QStringLiteral("India")));
}

TEST(CountryListModelTest, filtersByNameInAnyCaseOrByDiallingCodeAsTyped)
{
    CountryListModel model(CountryCatalogue::sortedByName());
    // Stays attached to the model for the whole test, so each setQuery() below is also checked for
    // consistent model signals; Fatal ends the run at the first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int all = model.rowCount();

    // A name matched whole or by its start comes first, then one with a
    // word that starts so, then one holding it; each group by name.
    const struct {
        const char* query;
        QStringList shown;
    } cases[] = {
        { "India", { QStringLiteral("India"), QStringLiteral("British Indian Ocean Territory") } },
        { "ind",
            { QStringLiteral("India"), QStringLiteral("Indonesia"),
                QStringLiteral("British Indian Ocean Territory") } },
        { "GUINEA",
            { QStringLiteral("Guinea"), QStringLiteral("Guinea-Bissau"), QStringLiteral("Equatorial Guinea"),
                QStringLiteral("Papua New Guinea") } },
    };
    // For "ind", India and Indonesia start with the query, while British Indian Ocean Territory
    // comes last despite its B because only its second word does.
    for (const auto& c : cases) {
        model.setQuery(QString::fromLatin1(c.query));
        EXPECT_EQ(names(model), c.shown) << c.query;
    }

    model.setQuery(QStringLiteral("44"));
    // An empty result would let the loop below pass without checking a single row.
    ASSERT_FALSE(model.rows().isEmpty());
    bool uk = false;
    for (const CountryRecord& c : model.rows()) {
        EXPECT_TRUE(c.dialCode.contains(QStringLiteral("44")) || c.name.contains(QStringLiteral("44")));
        uk = uk || c.code == QLatin1String("GB");
    }
    EXPECT_TRUE(uk);

    model.setQuery(QStringLiteral("+44"));
    EXPECT_EQ(model.rowCount(), 0); // a plus never matches a dialling code
    model.setQuery(QStringLiteral(" germany"));
    EXPECT_EQ(model.rowCount(), 0); // the query is not trimmed
    model.setQuery(QString());
    EXPECT_EQ(model.rowCount(), all);
}

class CountryDrawerTest : public ::testing::Test {
protected:
    UiRoot ui;
};

TEST_F(CountryDrawerTest, opensSortedFromTheRightAndReturnsTheClickedCountry)
{
    std::optional<CountryRecord> chosen;
    bool done = false;
    // The root is the context object, so the callback is tied to its lifetime. It writes to locals
    // by reference, and chosen means nothing until done is true.
    QCoro::connect(showCountryPickerDrawerAsync(), ui.root.get(), [&](const std::optional<CountryRecord>& c) {
        chosen = c;
        done = true;
    });
    flushEvents();
    auto* drawer = qobject_cast<SideDrawer*>(ui.topContent());
    ASSERT_NE(drawer, nullptr);
    // Waits until the drawer is in place. QRect::right() is x + width - 1, so a drawer flush with
    // the root's right edge ends at width() - 1; its left edge must also lie left of 1280 - 360 =
    // 920.
    ASSERT_TRUE(
        spinUntil([&] { return drawer->geometry().right() == ui.root->width() - 1 && drawer->x() < 1280 - 360; }));
    auto* model = qobject_cast<CountryListModel*>(drawerList(ui)->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rows(), CountryCatalogue::sortedByName());
    EXPECT_EQ(drawerList(ui)->visualRect(model->index(0)).height(), 52);
    auto* title = ui.find<QLabel>(QStringLiteral("pickerDrawerTitle"));
    EXPECT_EQ(title->text(), QStringLiteral("Select Country"));
    EXPECT_EQ(drawerSearch(ui)->placeholderText(), QStringLiteral("Search country or dial code..."));
    saveScreenshot(ui.root.get(), QStringLiteral("country_drawer"));
    clickCountry(ui, QStringLiteral("DE"));
    ASSERT_TRUE(spinUntil([&] { return done; }));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->dialCode, QStringLiteral("49"));
}

TEST_F(CountryDrawerTest, aBarrierClickCompletesWithNothingAndNeverCallsOnSelected)
{
    bool selected = false;
    showCountryPickerDrawer([&](const CountryRecord&) { selected = true; });
    flushEvents();
    ASSERT_EQ(ui.layerCount(), 1);
    // The point lies near the left edge, clear of the drawer on the right, so the click reaches
    // the barrier.
    QTest::mouseClick(ui.host->topLayer(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    ASSERT_TRUE(spinUntil([&] { return ui.layerCount() == 0; }));
    EXPECT_FALSE(selected);

    // Starts with a value, so the final check can pass only if the callback really delivered
    // nullopt.
    std::optional<CountryRecord> chosen = CountryRecord {};
    bool done = false;
    QCoro::connect(showCountryPickerDrawerAsync(), ui.root.get(), [&](const std::optional<CountryRecord>& c) {
        chosen = c;
        done = true;
    });
    flushEvents();
    QTest::mouseClick(ui.host->topLayer(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_FALSE(chosen.has_value());
}

TEST(PhoneNumberFieldTest, resolvesTheStartingCodeOrFallsBackToIndia)
{
    const std::pair<const char*, const char*> cases[] = {
        { "+91", "91" },
        { " 44 ", "44" },
        { "44", "44" },
        { "+", "91" },
        { "", "91" },
        { "+999", "91" },
        { "+1", "1" },
        { "+49", "49" },
    };
    // Spaces around the code and a missing plus are accepted, so " 44 " gives 44. Inputs without
    // digits, and +999, which no country has, give India's 91. Only the dialling code is compared,
    // because one such as +1 is shared by several countries.
    for (const auto& [input, dial] : cases)
        EXPECT_EQ(PhoneNumberField::resolve(QString::fromLatin1(input)).dialCode, QString::fromLatin1(dial)) << input;
    EXPECT_EQ(PhoneNumberField::resolve(QString()).code, QStringLiteral("IN"));
}

class PhoneFieldScreenTest : public ::testing::Test {
protected:
    // The field receives pointers to the fixture's number and form, so a test can preset the text
    // before calling this and read the user's edits from number afterwards. The flush lets layout
    // settle before sizes or clicks are used.
    PhoneNumberField* makeField(const QString& dial, Validator validator = {})
    {
        PhoneNumberField::Options o;
        o.controller = &number;
        o.dialCode = dial;
        o.hintText = QStringLiteral("Phone Number");
        o.onCountryChanged = [this](const QString& code) { reported << code; };
        o.validator = std::move(validator);
        o.form = &form;
        auto* f = new PhoneNumberField(std::move(o), ui.root.get());
        f->setGeometry(40, 40, 420, 80);
        f->show();
        flushEvents();
        return f;
    }

    UiRoot ui;
    TextEditingController number;
    AppForm form;
    QStringList reported;
};

TEST_F(PhoneFieldScreenTest, choosingACountrySetsTheCodeAndReportsItOnce)
{
    number.setText(QStringLiteral("1512345678"));
    PhoneNumberField* field = makeField(QStringLiteral("+91"));
    EXPECT_EQ(field->codeLabel()->text(), QStringLiteral("+91"));
    EXPECT_TRUE(reported.isEmpty()); // nothing is reported before a choice
    click(field->codeBox());
    ASSERT_EQ(ui.layerCount(), 1);
    clickCountry(ui, QStringLiteral("DE"));
    ASSERT_TRUE(spinUntil([&] { return ui.layerCount() == 0; }));
    EXPECT_EQ(field->codeLabel()->text(), QStringLiteral("+49"));
    EXPECT_EQ(field->dialCode(), QStringLiteral("+49"));
    // Comparing the whole list proves a single report. The record's 49 is reported with a plus, in
    // the same form as dialCode().
    EXPECT_EQ(reported, QStringList { QStringLiteral("+49") });
    EXPECT_EQ(number.text(), QStringLiteral("1512345678")); // the number is untouched
}

TEST_F(PhoneFieldScreenTest, aCodeNoCountryHasShowsIndiaWhileTheCallersValueStays)
{
    PhoneNumberField* field = makeField(QStringLiteral("+999"));
    EXPECT_EQ(field->codeLabel()->text(), QStringLiteral("+91"));
    EXPECT_EQ(field->country().code, QStringLiteral("IN"));
    // The fallback is display only: as no callback runs, a caller that stored +999 keeps it.
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PhoneFieldScreenTest, onlyDigitsStayTypedOrPasted)
{
    PhoneNumberField* field = makeField(QStringLiteral("+44"));
    field->numberInput()->setFocus();
    QTest::keyClicks(field->numberInput(), QStringLiteral("12a-3"));
    EXPECT_EQ(field->number(), QStringLiteral("123"));
    field->numberInput()->clear();
    QApplication::clipboard()->setText(QStringLiteral("+44 7911-123 456"));
    // Pasting with the shortcut takes the user's input path instead of setting the text from code.
    // Of "+44 7911-123 456" the plus, spaces and hyphen go, and 44, 7911, 123 and 456 remain as
    // one number.
    QTest::keyClick(field->numberInput(), Qt::Key_V, Qt::ControlModifier);
    flushEvents();
    const QString digits = field->number();
    EXPECT_FALSE(digits.isEmpty());
    for (QChar c : digits)
        EXPECT_TRUE(c.isDigit()) << digits.toStdString();
    EXPECT_EQ(digits, QStringLiteral("447911123456")); // the dialling code's digits included
    EXPECT_EQ(number.text(), digits);
}

TEST_F(PhoneFieldScreenTest, aFailedValidationTurnsBothOutlinesRedAndShowsTheMessage)
{
    PhoneNumberField* field = makeField(QStringLiteral("+91"), [](const QString& t) -> std::optional<QString> {
        if (t.size() < 10)
            return QStringLiteral("Enter at least 10 digits");
        return std::nullopt;
    });
    field->numberInput()->setFocus();
    // Nine digits, one short of the validator's limit; the 0 typed later makes ten, and 10 < 10 is
    // false, so the second validate() passes.
    QTest::keyClicks(field->numberInput(), QStringLiteral("987654321"));
    EXPECT_FALSE(form.validate());
    flushEvents();
    // codeBox() is cast to read its border, so it has to stay an OutlineFrame. rgba() packs alpha
    // first, so the leading FF is full opacity.
    EXPECT_EQ(static_cast<OutlineFrame*>(field->codeBox())->border().color.rgba(), 0xFFEF4444u);
    EXPECT_EQ(field->numberBox()->box()->border().color.rgba(), 0xFFEF4444u);
    auto* error = field->findChild<QLabel*>(QStringLiteral("phoneError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Enter at least 10 digits"));
    saveScreenshot(ui.root.get(), QStringLiteral("phone_field_error"));
    QTest::keyClicks(field->numberInput(), QStringLiteral("0"));
    EXPECT_TRUE(form.validate());
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(static_cast<OutlineFrame*>(field->codeBox())->border().color.rgba(), 0xFFDFDFDFu);
}
