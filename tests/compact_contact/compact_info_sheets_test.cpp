// The basic-information and "Edit Contact" sheets of the single-column profile.

#include "../contacts/window_fixture.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/contact_detail_controller.h"
#include "controller/country_controller.h"
#include "core/service_locator.h"
#include "pages/shared/profile/contact_edit_sheets.h"
#include "pages/contacts/compact/contact_profile_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

using testing_support::spinUntil;

namespace {

// Opens the basic-information and overview sheets in a narrow window and reads what they send to
// the server. A test either goes through a profile with open(), or shows the sheet directly on the
// record from bare(); after that come sheetShown(), the typing, save() and sentPut(), in that
// order.
class CompactInfoSheetsTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        window->resize(420, 800);
        testing_support::flushEvents();
        // The country list and the guess are settled before a sheet opens.
        CountryController* c = countries();
        EXPECT_TRUE(spinUntil([c] { return !c->isCountriesLoading.peek() && !c->countryNames.peek().isEmpty(); }));
    }

    // Reuses the registered controller and makes one only when there is none, so a test that sets
    // the detected country changes the same object the sheet looks at.
    static CountryController* countries()
    {
        if (auto* c = core::find<CountryController>())
            return c;
        return core::put<CountryController>();
    }

    // Waits for the profile and then for its logs, since content arriving later could move the
    // card whose button is about to be clicked.
    ContactProfileScreen* open(qint64 id)
    {
        auto* screen = place(new ContactProfileScreen(id, false));
        EXPECT_TRUE(spinUntil([screen] { return screen->bodyState() == QLatin1String("profile"); }));
        EXPECT_TRUE(spinUntil([screen] { return !screen->controller()->isLoadingLogs.peek(); }));
        testing_support::flushEvents();
        return screen;
    }

    // The cards share one object name, so the title property tells them apart. Null is returned if
    // no card has the title.
    static QPushButton* editOfCard(QWidget* screen, const QString& title)
    {
        for (QWidget* card : screen->findChildren<QWidget*>(QStringLiteral("compactCard")))
            if (card->property("cardTitle").toString() == title)
                return card->findChild<QPushButton*>(QStringLiteral("cardEdit"));
        return nullptr;
    }

    // The topmost sheet.
    BottomSheetFrame* sheet() const
    {
        // findChildren() lists siblings in child order, so the last visible frame is taken as the
        // top one; a closed sheet that is merely hidden is passed over. The result is null when
        // none is open.
        const auto all = host->findChildren<BottomSheetFrame*>();
        BottomSheetFrame* top = nullptr;
        for (BottomSheetFrame* s : all)
            if (s->isVisible())
                top = s;
        return top;
    }
    // Matches the name of the sheet's content, not of the frame, and finds a sheet even when
    // another one covers it.
    BottomSheetFrame* sheetNamed(const char* name) const
    {
        for (BottomSheetFrame* s : host->findChildren<BottomSheetFrame*>())
            if (s->isVisible() && s->content()->objectName() == QLatin1String(name))
                return s;
        return nullptr;
    }
    bool sheetShown(const char* name) const
    {
        return spinUntil([this, name] { return sheetNamed(name) != nullptr; }) && testing_support::waitUntilStill(host);
    }

    // Keys go to the focus widget, because a click on a composite field may hand the focus to an
    // input inside it. With replace, Ctrl+A and Delete empty the field first; otherwise the text
    // is added to what is there.
    void typeInto(QWidget* field, const QString& text, bool replace = false)
    {
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        click(field);
        if (replace) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        }
        testing_support::typeIntoFocus(text);
    }

    QLineEdit* phoneInput() const
    {
        auto* field = sheet()->findChild<CountryCodePickerField*>(QStringLiteral("corporatePhoneField"));
        return field ? field->numberInput() : nullptr;
    }

    void save()
    {
        server().resetControls();
        click(sheet()->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    }

    // Waits for the request and then for its answer, so a late reply does not run into the next
    // step. Without a PUT the body is empty, and a comparison with the expected text fails.
    static std::string sentPut(const char* path)
    {
        EXPECT_TRUE(spinUntil([path] { return server().lastRequest(path, "PUT").has_value(); }));
        EXPECT_TRUE(testing_support::waitForAnswers());
        const auto seen = server().lastRequest(path, "PUT");
        return seen ? seen->body : std::string();
    }

    // A record without a country or a phone, as the sheet is given it.
    static ContactDetails bare()
    {
        ContactDetails d;
        d.id = 3;
        d.name = QStringLiteral("Emily");
        d.lastName = QStringLiteral("Nakamura");
        d.email = QStringLiteral("emily@harborpine.example");
        return d;
    }
};

TEST_F(CompactInfoSheetsTest, theBodyKeepsItsOrderJoinsTheDialCodeAndSplitsTheName)
{
    ContactProfileScreen* screen = open(1);
    click(editOfCard(screen, QStringLiteral("Basic Information")));
    ASSERT_TRUE(sheetShown("basicInfoSheet"));
    // The name is split at its first space: "Aisha  Bello Okafor" with two spaces gives "Aisha"
    // and " Bello Okafor", the second space kept. The job title, by contrast, is trimmed.
    typeInto(
        sheet()->findChild<QLineEdit*>(QStringLiteral("basicNameField")), QStringLiteral("Aisha  Bello Okafor"), true);
    typeInto(sheet()->findChild<QLineEdit*>(QStringLiteral("jobTitleField")), QStringLiteral(" Head of Ops "), true);
    // No number was stored: the code is the contact's country's.
    auto* field = sheet()->findChild<CountryCodePickerField*>(QStringLiteral("corporatePhoneField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->dialCode(), QStringLiteral("+1"));
    // Digits typed one by one stay as typed, also when they begin with the code.
    typeInto(phoneInput(), QStringLiteral("9198765432"));
    EXPECT_EQ(phoneInput()->text(), QStringLiteral("9198765432"));
    save();
    // The body holds the whole sheet, not just what changed, so the untouched seniority, e-mail
    // and place are sent too. The phone is +1 and 9198765432 joined.
    EXPECT_EQ(sentPut("/contacts/1/"),
        R"({"name":"Aisha","last_name":" Bello Okafor","title":"Head of Ops","seniority":"Manager",)"
        R"("email":"aisha.bello@coastlinefreight.example","corporate_phone":"+19198765432","other_phone":"",)"
        R"("country":"United States","state":"California","city":"Oakland"})");
}

TEST_F(CompactInfoSheetsTest, withoutACountryTheDetectedOneAndItsDialCodeAreUsed)
{
    // The local variable hides the method of the same name even in its own initialiser, so the
    // call needs this->.
    CountryController* countries = this->countries();
    // Set before show(), since the sheet takes the guess when it opens.
    countries->detectedCountryName = QStringLiteral("India");
    ContactBasicInfoBottomSheet::show(bare(), {});
    ASSERT_TRUE(sheetShown("basicInfoSheet"));
    auto* field = sheet()->findChild<CountryCodePickerField*>(QStringLiteral("corporatePhoneField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->dialCode(), QStringLiteral("+91"));
    typeInto(phoneInput(), QStringLiteral("9876543210"));
    save();
    const json::Object sent = json::parse(QByteArray::fromStdString(sentPut("/contacts/3/")))->as_object();
    EXPECT_EQ(json::Reader(sent).string("corporate_phone"), QStringLiteral("+919876543210"));
    EXPECT_EQ(json::Reader(sent).string("country"), QStringLiteral("India"));
    EXPECT_EQ(json::Reader(sent).string("last_name"), QStringLiteral("Nakamura"));

    // Another detected country brings its own code, not India's.
    countries->detectedCountryName = QStringLiteral("Canada");
    ContactBasicInfoBottomSheet::show(bare(), {});
    // The first sheet may still be there or already gone while the new one comes up, so the lookup
    // is repeated and allows for null.
    ASSERT_TRUE(spinUntil([this] {
        auto* f
            = sheet() ? sheet()->findChild<CountryCodePickerField*>(QStringLiteral("corporatePhoneField")) : nullptr;
        return f && f->dialCode() == QStringLiteral("+1");
    }));
}

TEST_F(CompactInfoSheetsTest, aPastedInternationalNumberLosesItsCodeATypedOneDoesNot)
{
    countries()->detectedCountryName = QStringLiteral("India");
    ContactBasicInfoBottomSheet::show(bare(), {});
    ASSERT_TRUE(sheetShown("basicInfoSheet"));
    // Twelve digits once the plus and the spaces are gone: 91 and the ten that are left after the
    // paste.
    QApplication::clipboard()->setText(QStringLiteral("+91 98765 43210"));
    click(phoneInput());
    QTest::keyClick(phoneInput(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(spinUntil([this] { return phoneInput()->text() == QStringLiteral("9876543210"); }))
        << phoneInput()->text().toStdString();
    // The arguments are the text before, the text after and the code's digits. Here twelve digits
    // appear in an empty field at once, and taking off 91 leaves ten.
    EXPECT_EQ(
        ContactBasicInfoBottomSheet::strippedPaste(QString(), QStringLiteral("919876543210"), QStringLiteral("91")),
        std::optional<QString>(QStringLiteral("9876543210")));
    // One digit more than before is typing, not a paste, so nothing is taken off.
    EXPECT_EQ(ContactBasicInfoBottomSheet::strippedPaste(
                  QStringLiteral("919876543"), QStringLiteral("9198765432"), QStringLiteral("91")),
        std::nullopt);
    // Ten digits that happen to begin with 91 are a full number already; without the 91 only eight
    // would be left.
    EXPECT_EQ(ContactBasicInfoBottomSheet::strippedPaste(QString(), QStringLiteral("9198765432"), QStringLiteral("91")),
        std::nullopt);
}

TEST_F(CompactInfoSheetsTest, anUntouchedNumberIsSentBackAsStored)
{
    ContactProfileScreen* screen = open(10);
    click(editOfCard(screen, QStringLiteral("Basic Information")));
    ASSERT_TRUE(sheetShown("basicInfoSheet"));
    EXPECT_EQ(phoneInput()->text(), QStringLiteral("501234567"));
    // Nothing was typed, so the stored text goes back with its spaces, not rebuilt as
    // +971501234567 from the code and the digits shown.
    save();
    const json::Object sent = json::parse(QByteArray::fromStdString(sentPut("/contacts/10/")))->as_object();
    EXPECT_EQ(json::Reader(sent).string("corporate_phone"), QStringLiteral("+971 50 123 4567"));
    EXPECT_EQ(json::Reader(sent).string("name"), QStringLiteral("Ravi"));
    EXPECT_EQ(json::Reader(sent).string("last_name"), QStringLiteral("Subramanian"));
}

// A stored number without its code (as an import leaves it) and shorter
// than ten digits, left alone, holds back no save and goes back as it came.
TEST_F(CompactInfoSheetsTest, anUntouchedNumberWithoutItsCodeBlocksNothing)
{
    testing_support::ToastCapture toasts;
    ContactDetails d = bare();
    d.country = QStringLiteral("United States");
    // Seven digits would break the ten-digit rule if typed, as the nine in
    // requiredFieldsAndPhoneRulesStopTheSave do.
    d.corporatePhone = QStringLiteral("5550143");
    ContactBasicInfoBottomSheet::show(d, {});
    ASSERT_TRUE(sheetShown("basicInfoSheet"));
    EXPECT_EQ(phoneInput()->text(), QStringLiteral("5550143"));
    typeInto(sheet()->findChild<QLineEdit*>(QStringLiteral("jobTitleField")), QStringLiteral("Owner"), true);
    save();
    const std::optional<json::Object> sent = json::parseObject(QByteArray::fromStdString(sentPut("/contacts/3/")));
    ASSERT_TRUE(sent) << toasts.failures().join(u'|').toStdString();
    EXPECT_EQ(json::Reader(*sent).string("corporate_phone"), QStringLiteral("5550143"));
    EXPECT_EQ(json::Reader(*sent).string("title"), QStringLiteral("Owner"));
    EXPECT_FALSE(toasts.failures().contains(QStringLiteral("Please fill all required fields")));
}

TEST_F(CompactInfoSheetsTest, requiredFieldsAndPhoneRulesStopTheSave)
{
    testing_support::ToastCapture toasts;
    ContactBasicInfoBottomSheet::show(bare(), {});
    ASSERT_TRUE(sheetShown("basicInfoSheet"));
    typeInto(sheet()->findChild<QLineEdit*>(QStringLiteral("basicEmailField")), QStringLiteral("not-an-address"), true);
    typeInto(phoneInput(), QStringLiteral("987654321"));
    save();
    EXPECT_TRUE(toasts.failures().contains(QStringLiteral("Please fill all required fields")));
    auto* emailError = sheet()->findChild<QLabel*>(QStringLiteral("basicEmailFieldError"));
    ASSERT_NE(emailError, nullptr);
    EXPECT_EQ(emailError->text(), QStringLiteral("Please enter a valid email"));
    auto* field = sheet()->findChild<CountryCodePickerField*>(QStringLiteral("corporatePhoneField"));
    EXPECT_EQ(field->errorText(), std::optional<QString>(QStringLiteral("Please enter a valid 10-digit phone number")));
    // Waiting first gives a request sent by mistake the time to arrive, so its absence means
    // something.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_FALSE(server().lastRequest("/contacts/3/", "PUT"));
}

TEST_F(CompactInfoSheetsTest, theOverviewSheetOpensOneSectionAtATimeAndLeadsToTheEditSheets)
{
    ContactProfileScreen* screen = open(1);
    auto* more = screen->findChild<CommonPopMenu*>(QStringLiteral("profileMoreMenu"));
    ASSERT_NE(more, nullptr);
    click(more);
    DtMenu* menu = more->menu();
    ASSERT_NE(menu, nullptr);
    // The entry is found by its text, so its place in the menu may change; -1 is left when it is
    // missing.
    int at = -1;
    for (int i = 0; i < menu->items().size(); ++i)
        if (menu->items().at(i).text == QStringLiteral("Edit contact"))
            at = i;
    ASSERT_GE(at, 0);
    click(menu->list(), menu->itemRect(at).center());
    ASSERT_TRUE(sheetShown("editContactOverviewSheet"));
    // Kept in a variable because the edit sheet is opened on top later, and sheet() looks for the
    // topmost one.
    BottomSheetFrame* overview = sheet();
    const auto section = [overview](const char* key) -> QWidget* {
        for (QWidget* s : overview->findChildren<QWidget*>(QStringLiteral("overviewSection")))
            if (s->property("sectionKey").toString() == QLatin1String(key))
                return s;
        return nullptr;
    };
    // A section counts as open when its card is visible. The lambda hides the fixture's open() for
    // the rest of the test.
    const auto open = [&](const char* key) {
        return section(key)->findChild<QWidget*>(QStringLiteral("overviewSectionCard"))->isVisible();
    };
    EXPECT_TRUE(open("basic"));
    EXPECT_FALSE(open("social"));
    // Closing the open section opens no other, so it is possible to have none open.
    click(section("basic")->findChild<QPushButton*>(QStringLiteral("sectionToggle")));
    EXPECT_FALSE(open("basic"));
    EXPECT_FALSE(open("social"));
    EXPECT_FALSE(open("business"));
    click(section("social")->findChild<QPushButton*>(QStringLiteral("sectionToggle")));
    EXPECT_TRUE(open("social"));
    EXPECT_FALSE(open("basic"));
    auto* businessEdit = section("business")->findChild<QPushButton*>(QStringLiteral("sectionEdit"));
    EXPECT_FALSE(businessEdit->isEnabled());
    EXPECT_TRUE(businessEdit->text().isEmpty());
    // The basic section is closed by now, yet its edit button can still be used.
    click(section("basic")->findChild<QPushButton*>(QStringLiteral("sectionEdit")));
    ASSERT_TRUE(sheetShown("basicInfoSheet"));
    // The overview stays behind it.
    EXPECT_TRUE(sheetNamed("editContactOverviewSheet"));
}

} // namespace
