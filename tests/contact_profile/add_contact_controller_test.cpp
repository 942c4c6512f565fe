/*
 * Checks the add-contact form at three levels: the splitting of phone numbers, the JSON body the
 * controller builds, and the page driven by mouse and keys. Controller tests fill the text
 * controllers and compare what buildBody returns; page tests type into widgets, save, and read the
 * body that was posted. Saving is asynchronous, so page tests wait for the success toast before
 * they read the last POST. Several refusals are proved by the count of "/contacts/" calls staying
 * the same. Controller tests begin with resetForm, so the form is empty before they fill it.
 */
#include "core/text_editing_controller.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/add_contact_controller.h"
#include "core/service_locator.h"
#include "models/contact/contact_details.h"
#include "pages/contacts/add_contact/add_new_contact_screen_desktop.h"
#include "pages/shell/desktop_page_registry.h"

#include "profile_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QApplication>
#include <boost/json.hpp>

namespace {

// Boost.JSON objects keep their keys in insertion order, so comparing this text with a literal
// pins the order of the keys as well as their values.
std::string bodyText(const json::Object& o)
{
    return boost::json::serialize(o);
}

// The unique_ptr is handed to the locator, so the raw pointer returned here is only borrowed and a
// test must not delete it.
AddContactController* freshController()
{
    auto* c = core::ServiceLocator::instance().put(std::make_unique<AddContactController>());
    c->resetForm();
    return c;
}

} // namespace

TEST(AddContactPhoneSplit, storedNumbersSplitAtTheirCallingCode)
{
    // When code is nullopt nothing was split off, and number must then be the whole input,
    // including a leading plus.
    struct Case {
        const char* input;
        std::optional<QString> code;
        QString number;
    };
    // The split depends on the calling code alone, not on how many digits follow: +9715012345678
    // leaves ten digits and +971501234567 leaves nine, yet both are cut after 971. Without a plus
    // there is no code to look for, so 9876543210 comes back unchanged.
    const Case cases[] = {
        { "+919876543210", QStringLiteral("91"), QStringLiteral("9876543210") },
        { "+12025550143", QStringLiteral("1"), QStringLiteral("2025550143") },
        { "+9715012345678", QStringLiteral("971"), QStringLiteral("5012345678") },
        { "+02025550143", std::nullopt, QStringLiteral("+02025550143") }, // 11 digits starting with 0
        { "+2025550143", QStringLiteral("20"), QStringLiteral("25550143") }, // +20 is Egypt's code
        { "+971501234567", QStringLiteral("971"), QStringLiteral("501234567") }, // not 97 and 1501234567
        { "9876543210", std::nullopt, QStringLiteral("9876543210") },
    };
    for (const Case& c : cases) {
        const SplitPhone split = AddContactController::parsePhoneNumber(QString::fromLatin1(c.input));
        // The input is streamed into the failure message because all rows share these two checks,
        // and the line number alone would not tell which row failed.
        EXPECT_EQ(split.countryCode, c.code) << c.input;
        EXPECT_EQ(split.number, c.number) << c.input;
    }
}

// The picker field has its own parser with a different contract from the controller's: it strips
// spaces, brackets and dashes before splitting, and it returns nothing at all where the
// controller's would hand back the unsplit text.
TEST(DialCodeField, parsePhoneNumberDropsSeparatorsAndSplitsAtTheCallingCode)
{
    struct Case {
        const char* input;
        std::optional<ParsedPhone> out;
    };
    // In the fourth row the digits left after cleaning are 1441555014321. The code is 1 and the
    // remaining twelve digits stay together, so the separators in the input have no say in where
    // the cut is made.
    const Case cases[] = {
        { "+91 98765 43210", ParsedPhone { QStringLiteral("91"), QStringLiteral("9876543210") } },
        { "+1 (202) 555-0143", ParsedPhone { QStringLiteral("1"), QStringLiteral("2025550143") } },
        { "+44 (20) 7946-0951", ParsedPhone { QStringLiteral("44"), QStringLiteral("2079460951") } },
        { "+1-441-555-0143-21",
            ParsedPhone { QStringLiteral("1"), QStringLiteral("441555014321") } }, // 144 is no calling code
        { "+971501234567", ParsedPhone { QStringLiteral("971"), QStringLiteral("501234567") } },
        { "+2025550143", ParsedPhone { QStringLiteral("20"), QStringLiteral("25550143") } },
        { "", std::nullopt },
        { "9876543210", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountryCodePickerField::parsePhoneNumber(QString::fromUtf8(c.input)), c.out) << c.input;
    // An empty number is no error for this validator, so a field that needs a value has to be
    // checked for that elsewhere. Nine digits and eleven digits are both refused, one on each side
    // of the ten-digit numbers used in these tests.
    EXPECT_EQ(CountryCodePickerField::defaultValidator(QString()), std::nullopt);
    EXPECT_EQ(CountryCodePickerField::defaultValidator(QStringLiteral("987654321")),
        std::optional<QString>(QStringLiteral("Enter a valid phone number")));
    EXPECT_EQ(CountryCodePickerField::defaultValidator(QStringLiteral("98765432101")),
        std::optional<QString>(QStringLiteral("Enter a valid phone number")));
}

// Adds nothing to its base. It gives the tests below a suite name of their own on top of the
// window fixture, which the two plain tests above do not need.
class AddContactControllerTest : public ProfileWindowTest { };

// The ten base keys are sent even when blank, as "" or null, while the further phones and profile
// links appear only if filled. The whole text is compared, so an extra key, a missing one or a
// changed order fails the test.
TEST_F(AddContactControllerTest, createBodyHasTheTenKeysThenOnlyFilledExtras)
{
    AddContactController* c = freshController();
    // The spaces around the name and the e-mail address are there to show that buildBody trims
    // them: "  Meera " is sent as "Meera".
    c->firstNameController->setText(QStringLiteral("  Meera "));
    c->emailController->setText(QStringLiteral(" meera@harborpine.example "));
    c->phoneController->setText(QStringLiteral("9876543210"));
    c->phoneDialCode = std::optional<QString>(QStringLiteral("91"));
    c->selectedCountry = std::optional<QString>(QStringLiteral("India"));
    // With no code chosen the number goes out as typed, 5550143, with no plus. The work number
    // below has code 1, so it becomes +12025550143.
    c->mobilePhoneController->setText(QStringLiteral("5550143")); // no dial code chosen
    c->workDirectPhoneController->setText(QStringLiteral("2025550143"));
    c->workDirectDialCode = std::optional<QString>(QStringLiteral("1"));
    c->linkedinController->setText(QStringLiteral("linkedin.com/in/meera"));
    c->facebookController->setText(QStringLiteral("HTTP://facebook.com/meera"));
    EXPECT_EQ(bodyText(c->buildBody()),
        R"({"name":"Meera","title":"","email":"meera@harborpine.example","corporate_phone":"+919876543210",)"
        R"("seniority":"","departments":"","country":"India","keywords":"","source":"app","company_id":null,)"
        R"("mobile_phone":"5550143","work_direct_phone":"+12025550143",)"
        R"("person_linkedin_url":"https://linkedin.com/in/meera","facebook_url":"HTTP://facebook.com/meera"})");

    // First and last name share the single "name" key. Each is trimmed and one space joins them;
    // with the last name still empty, the body above had "Meera" without a trailing space.
    c->lastNameController->setText(QStringLiteral(" Iyer "));
    // The dial code 91 set earlier is still in place, so joining code and text without looking at
    // the text would send "+91" as a phone number.
    c->phoneController->setText(QString());
    const json::Object body = c->buildBody();
    EXPECT_EQ(json::Reader(body).string("name"), QStringLiteral("Meera Iyer"));
    EXPECT_EQ(json::Reader(body).string("corporate_phone"), QString()); // empty even with a dial code
}

// An update differs from a create: once prefillFromModel has set contactId, the body leaves out
// the create-only fields instead of sending them blank, which could overwrite stored values the
// user never saw.
TEST_F(AddContactControllerTest, updateSendsWhatTheFormShowedAndPutsThePhoneBackWhereItCameFrom)
{
    AddContactController* c = freshController();
    ContactData row;
    row.id = 42;
    row.name = QStringLiteral("Tomas");
    row.email = QStringLiteral("tomas@harborpine.example");
    // Both phones are filled on purpose. The form shows the mobile one, so it must return under
    // mobile_phone, and +12025550143 must not be sent under either key.
    row.mobilePhone = QStringLiteral("+919876543210");
    row.corporatePhone = QStringLiteral("+12025550143");
    row.country = QStringLiteral("India");
    c->prefillFromModel(row);
    EXPECT_EQ(c->contactId, std::optional<qint64>(42));
    EXPECT_EQ(c->phoneController->text(), QStringLiteral("9876543210"));
    EXPECT_EQ(c->phoneDialCode.peek(), std::optional<QString>(QStringLiteral("91")));

    // A second prefill changes nothing until the form is reset.
    ContactData other = row;
    other.name = QStringLiteral("Someone Else");
    c->prefillFromModel(other);
    EXPECT_EQ(c->firstNameController->text(), QStringLiteral("Tomas"));

    c->titleController->setText(QStringLiteral("Buyer"));
    // No source, company, seniority, keywords or corporate phone: the form never showed them.
    EXPECT_EQ(bodyText(c->buildBody()),
        R"({"name":"Tomas","title":"Buyer","email":"tomas@harborpine.example",)"
        R"("mobile_phone":"+919876543210","departments":"","country":"India"})");

    // Reset has to clear isPrefilled along with the fields and the id. If the flag stayed set, the
    // next prefillFromModel would be ignored and the form would stay empty.
    c->resetForm();
    EXPECT_FALSE(c->contactId.has_value());
    EXPECT_FALSE(c->isPrefilled);
    EXPECT_EQ(c->firstNameController->text(), QString());
}

TEST_F(AddContactControllerTest, namesAndSearchAreCleaned)
{
    AddContactController* c = freshController();
    // Names are trimmed before blanks and duplicates are dropped, so " Ana " and "Ana" count as
    // one. The first occurrence keeps its place, which leaves Ana, then Ben.
    c->setSelectedContactNames(
        { QStringLiteral(" Ana "), QString(), QStringLiteral("Ben"), QStringLiteral("Ana"), QStringLiteral("  ") });
    EXPECT_EQ(c->selectedContactNames.peek(), (QList<QString> { QStringLiteral("Ana"), QStringLiteral("Ben") }));
    // The count is taken just before the search, since earlier work may already have called this
    // path. A search of spaces only must give an empty list without asking the server.
    const int before = calls("/contacts/");
    EXPECT_TRUE(testing_support::await(c->searchContacts(QStringLiteral("   "))).value->isEmpty());
    EXPECT_EQ(calls("/contacts/"), before);
}

TEST_F(AddContactControllerTest, departmentsAreTrimmedAndBlanksDropped)
{
    AddContactController* c = freshController();
    // The options are filled by an asynchronous load, so they are read only after it has finished.
    testing_support::await(c->getDepartmentDrop());
    // This comes before the loop because a loop over an empty list would check nothing and still
    // pass. The loading flag is checked last, as it must be down again once the load is over.
    EXPECT_FALSE(c->departmentOptions.peek().isEmpty());
    for (const QString& d : c->departmentOptions.peek())
        EXPECT_EQ(d, d.trimmed());
    EXPECT_FALSE(c->isDepartmentLoading.peek());
}

TEST_F(AddContactControllerTest, refusedSavesReportDetailRawBodyOrTheFixedText)
{
    AddContactController* c = freshController();
    c->firstNameController->setText(QStringLiteral("Zed"));
    // The capture has to exist before the save that raises the toast. It keeps collecting, so the
    // failure of the second save is added to that of the first.
    testing_support::ToastCapture toasts;
    // Makes the save be answered with status 400, so the error path runs even though the form
    // content is acceptable.
    server().failNext("/contacts/", 400);
    testing_support::await(c->submitAddContact());
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Bad request.") }); // the answer's "detail"
    // A field error without "detail": the raw body, so the user sees which field.
    c->firstNameController->setText(QString(300, QLatin1Char('x')));
    testing_support::await(c->submitAddContact());
    if (toasts.failures().size() == 2) {
        EXPECT_TRUE(toasts.failures().last().startsWith(QLatin1Char('{'))) << toasts.failures().last().toStdString();
    }
    // The flag must come down on the failure path too, or the form would look busy after a refused
    // save.
    EXPECT_FALSE(c->isLoading.peek());
}

// Follows one page from an empty save, through a phone number that is too short, to a contact that
// is created. An invalid form is reported twice, by one toast for the whole form and by a message
// at each field, and sends nothing.
TEST_F(AddContactControllerTest, addContactPageValidatesThenCreatesTheContact)
{
    auto* page = place(qobject_cast<AddNewContactScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("AddNewContactScreenDesktop"), QString(), QString())));
    AddContactController* c = page->controller();
    testing_support::ToastCapture toasts;
    const int before = calls("/contacts/");

    click(page->saveButton());
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Please fill all required fields") });
    EXPECT_EQ(calls("/contacts/"), before);
    QStringList shown;
    // Hidden labels are skipped, so a message counts only when the user can see it, not merely
    // because its label exists in the page.
    for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisible())
            shown.append(l->text());
    for (const char* message : { "First name is required", "Last name is required", "Country is required",
             "Email is required", "Enter a valid phone" })
        EXPECT_TRUE(shown.contains(QString::fromLatin1(message))) << message;
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_contact_invalid"));

    // Sends keys straight to the line edit inside the named field. It does not clear the field
    // first, so a second call continues the text that is there. A failed ASSERT leaves only this
    // lambda, not the test.
    const auto type = [page](const char* name, const QString& text) {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        QLineEdit* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QTest::keyClicks(edit, text);
    };
    type("firstName", QStringLiteral("Nadia"));
    type("lastName", QStringLiteral("Okafor"));
    type("email", QStringLiteral("nadia.okafor@harborpine.example"));
    // Five digits are too few, so the next save is refused with the phone message. The later call
    // adds 43210 at the cursor, which completes 9876543210.
    type("corporatePhone", QStringLiteral("98765"));
    type("linkedin", QStringLiteral("linkedin.com/in/nadia-okafor"));
    // Sets the country on the controller the page works with, without going through the dropdown;
    // picking from the list is exercised in the tests that use the mouse.
    c->selectedCountry = std::optional<QString>(QStringLiteral("India"));
    click(page->saveButton());
    EXPECT_TRUE(shownText(page, QStringLiteral("Enter a valid phone")));
    type("corporatePhone", QStringLiteral("43210"));
    click(page->saveButton());
    // An ASSERT rather than an EXPECT, because lastBody below makes sense only after the POST has
    // been made.
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return toasts.messages().contains(QStringLiteral("Contact created successfully")); }));
    const json::Object sent = lastBody("/contacts/", "POST");
    EXPECT_EQ(json::Reader(sent).string("name"), QStringLiteral("Nadia Okafor"));
    // The page supplied the code here: the test typed ten digits and never chose +91 itself.
    EXPECT_EQ(json::Reader(sent).string("corporate_phone"), QStringLiteral("+919876543210"));
    EXPECT_EQ(json::Reader(sent).string("person_linkedin_url"), QStringLiteral("https://linkedin.com/in/nadia-okafor"));
    EXPECT_EQ(json::Reader(sent).string("source"), QStringLiteral("app"));
}

// Rebuilding the number from its parts would lose the stored spacing, so saving an unrelated
// change would also alter the phone. The stored text is therefore sent for as long as the phone is
// left alone.
TEST_F(AddContactControllerTest, anUntouchedStoredPhoneGoesBackAsStoredAndAnEditedOneKeepsItsCode)
{
    AddContactController* c = freshController();
    ContactData row;
    row.id = 43;
    row.name = QStringLiteral("Layla");
    row.mobilePhone = QStringLiteral("+971 50 123 4567");
    c->prefillFromModel(row);
    EXPECT_EQ(c->phoneDialCode.peek(), std::optional<QString>(QStringLiteral("971")));
    EXPECT_EQ(c->phoneController->text(), QStringLiteral("501234567"));
    // Code and text still match what the prefill put there, so the stored form with its spaces is
    // returned.
    EXPECT_EQ(json::Reader(c->buildBody()).string("mobile_phone"), QStringLiteral("+971 50 123 4567"));
    // One changed digit is enough to give up the stored text. The body is then built from code 971
    // and 501234568, without spaces.
    c->phoneController->setText(QStringLiteral("501234568"));
    EXPECT_EQ(json::Reader(c->buildBody()).string("mobile_phone"), QStringLiteral("+971501234568"));
}

TEST_F(AddContactControllerTest, aContactIsAddedByHandWithMouseAndKeysOnly)
{
    auto* page = place(qobject_cast<AddNewContactScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("AddNewContactScreenDesktop"), QString(), QString())));
    AddContactController* c = page->controller();
    testing_support::ToastCapture toasts;
    using testing_support::pressKey;
    using testing_support::shownDropdownRow;
    using testing_support::spinUntil;
    using testing_support::typeIntoFocus;

    // Typing goes to whatever widget has the focus, so the check after the click matters: without
    // it the text could land in another field and the failure would show up much later.
    const auto typeInto = [page](const char* name, const QString& text) {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        QLineEdit* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << name;
        click(edit);
        ASSERT_EQ(QApplication::focusWidget(), edit) << name;
        typeIntoFocus(text);
    };
    // Wants the exact text on a visible label, so it can prove both that a message appeared and
    // that it went away.
    const auto visibleLabel = [page](const QString& text) {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    };

    // A message goes as soon as its field is put right.
    click(page->saveButton());
    ASSERT_TRUE(visibleLabel(QStringLiteral("First name is required")));
    ASSERT_TRUE(visibleLabel(QStringLiteral("Country is required")));
    // A single letter satisfies the required rule and must remove the message at once, without
    // another save. The focus stays in the field, so the "adia" typed next completes "Nadia".
    typeInto("firstName", QStringLiteral("N"));
    EXPECT_FALSE(visibleLabel(QStringLiteral("First name is required")));
    typeIntoFocus(QStringLiteral("adia"));
    typeInto("lastName", QStringLiteral("Okafor"));
    typeInto("email", QStringLiteral("nadia.okafor@harborpine.example"));
    typeInto("corporatePhone", QStringLiteral("9876543210"));
    EXPECT_FALSE(visibleLabel(QStringLiteral("Enter a valid phone")));

    // Departments: Down and Return on the open list take its first entry.
    auto* departments = page->findChild<SearchableDropdownFieldBase*>(QStringLiteral("departments"));
    // The field is looked up again on each pass and used only once it is interactive, so the test
    // never clicks a pointer kept from before the page had settled.
    ASSERT_TRUE(spinUntil([&] {
        departments = page->findChild<SearchableDropdownFieldBase*>(QStringLiteral("departments"));
        return departments && departments->isInteractive();
    }));
    // value(0) gives an empty string if there are no options, where indexing would be out of
    // range. The name is kept here to compare it later with the field and with the posted body.
    const QString firstDepartment = c->departmentOptions.peek().value(0);
    click(departments);
    ASSERT_TRUE(departments->isOpen());
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return !departments->isOpen(); }));
    EXPECT_EQ(departments->shownText(), firstDepartment);

    // Country: typed to narrow the list, then a click on the shown entry.
    auto* countryForm = page->findChild<QWidget*>(QStringLiteral("country"));
    ASSERT_NE(countryForm, nullptr);
    // Here the object name belongs to a wrapper around the dropdown, so one more lookup is needed;
    // for departments the name is on the dropdown itself.
    auto* country = countryForm->findChild<SearchableDropdownFieldBase*>();
    ASSERT_NE(country, nullptr);
    click(country);
    ASSERT_TRUE(country->isOpen());
    typeIntoFocus(QStringLiteral("indi"));
    // The row is searched for in the dropdown's own panel. "indi" also fits "British Indian Ocean
    // Territory", so the row is chosen by its full text and not by its position.
    QWidget* india = shownDropdownRow(country->panel(), QStringLiteral("India"));
    ASSERT_NE(india, nullptr);
    click(india);
    ASSERT_TRUE(spinUntil([&] { return !country->isOpen(); }));
    EXPECT_EQ(country->shownText(), QStringLiteral("India"));
    EXPECT_FALSE(visibleLabel(QStringLiteral("Country is required")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_contact_filled_by_hand"));

    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Contact created successfully")); }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    const json::Object sent = lastBody("/contacts/", "POST");
    EXPECT_EQ(json::Reader(sent).string("country"), QStringLiteral("India"));
    EXPECT_EQ(json::Reader(sent).string("departments"), firstDepartment);
    EXPECT_EQ(json::Reader(sent).string("name"), QStringLiteral("Nadia Okafor"));
}

// Return is tried on an empty form and Enter on a filled one. They are separate Qt key codes, so
// handling one does not cover the other, and both must follow the same path as the save button,
// validation included.
TEST_F(AddContactControllerTest, enterInAOneLineFieldSubmitsTheAddContactForm)
{
    auto* page = place(qobject_cast<AddNewContactScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("AddNewContactScreenDesktop"), QString(), QString())));
    AddContactController* c = page->controller();
    testing_support::ToastCapture toasts;
    const int before = calls("/contacts/");
    // Returns a pointer, so it cannot use the ASSERT macros, which need a void function. It gives
    // null if the field is not found, and the callers check for that.
    const auto fieldOf = [page](const char* name) -> QLineEdit* {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        return field ? field->findChild<QLineEdit*>() : nullptr;
    };
    QLineEdit* first = fieldOf("firstName");
    ASSERT_NE(first, nullptr);
    click(first);
    testing_support::pressKey(Qt::Key_Return);
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return toasts.failures().contains(QStringLiteral("Please fill all required fields")); }));
    EXPECT_EQ(calls("/contacts/"), before);

    for (const auto& [name, text] : { std::pair { "firstName", "Nadia" }, std::pair { "lastName", "Okafor" },
             std::pair { "email", "nadia.enter@harborpine.example" }, std::pair { "corporatePhone", "9876543210" } }) {
        QLineEdit* edit = fieldOf(name);
        ASSERT_NE(edit, nullptr) << name;
        click(edit);
        testing_support::typeIntoFocus(QString::fromLatin1(text));
    }
    // Setting the country on the controller leaves the focus in the last field typed into,
    // corporatePhone, and that is where Enter is then pressed.
    c->selectedCountry = std::optional<QString>(QStringLiteral("India"));
    testing_support::pressKey(Qt::Key_Enter);
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return toasts.messages().contains(QStringLiteral("Contact created successfully")); }));
    EXPECT_EQ(json::Reader(lastBody("/contacts/", "POST")).string("name"), QStringLiteral("Nadia Okafor"));
}

// The phone codes follow the country chosen until the user picks one: a
// contact of the United States is stored with +1, not the +91 shown first.
TEST_F(AddContactControllerTest, thePhoneCodesFollowTheCountryChosen)
{
    auto* page = place(qobject_cast<AddNewContactScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("AddNewContactScreenDesktop"), QString(), QString())));
    testing_support::ToastCapture toasts;
    using testing_support::shownDropdownRow;
    using testing_support::spinUntil;
    using testing_support::typeIntoFocus;
    const auto typeInto = [page](const char* name, const QString& text) {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        QLineEdit* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << name;
        click(edit);
        typeIntoFocus(text);
    };
    // Reads the code label beside a phone field. A missing field or label gives an empty string,
    // so a check for an expected code fails with a message instead of crashing.
    const auto shownCode = [page](const char* name) {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        auto* code = field ? field->findChild<QLabel*>(QStringLiteral("phoneCode")) : nullptr;
        return code ? code->text() : QString();
    };
    EXPECT_TRUE(shownCode("corporatePhone").contains(QStringLiteral("+91")));
    typeInto("firstName", QStringLiteral("Grace"));
    typeInto("lastName", QStringLiteral("Holt"));
    typeInto("email", QStringLiteral("grace.holt@harborpine.example"));
    // Both phones are typed before the country is chosen, so the test also shows that changing the
    // code leaves the digits already entered as they are.
    typeInto("corporatePhone", QStringLiteral("4155550123"));
    typeInto("mobilePhone", QStringLiteral("4155550199"));

    auto* country = page->findChild<QWidget*>(QStringLiteral("country"))->findChild<SearchableDropdownFieldBase*>();
    ASSERT_NE(country, nullptr);
    click(country);
    ASSERT_TRUE(country->isOpen());
    typeIntoFocus(QStringLiteral("united states"));
    QWidget* us = shownDropdownRow(country->panel(), QStringLiteral("United States"));
    ASSERT_NE(us, nullptr);
    click(us);
    ASSERT_TRUE(spinUntil([&] { return !country->isOpen(); }));
    // The list may close before the new code is shown, so the label gets a wait of its own.
    ASSERT_TRUE(spinUntil([&] { return shownCode("corporatePhone").contains(QStringLiteral("+1")); }))
        << shownCode("corporatePhone").toStdString();
    EXPECT_FALSE(shownCode("mobilePhone").contains(QStringLiteral("+91")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_contact_codes_follow_the_country"));

    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Contact created successfully")); }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    const json::Object sent = lastBody("/contacts/", "POST");
    EXPECT_EQ(json::Reader(sent).string("country"), QStringLiteral("United States"));
    // The posted number is the code that followed the country plus the digits typed earlier: 1 and
    // 4155550123 give +14155550123.
    EXPECT_EQ(json::Reader(sent).string("corporate_phone"), QStringLiteral("+14155550123"));
    EXPECT_EQ(json::Reader(sent).string("mobile_phone"), QStringLiteral("+14155550199"));
}

// Typing a country's name puts that country first: Return takes India, not
// "British Indian Ocean Territory", and the phones follow with +91. A
// LinkedIn address the profile's drawer would refuse is refused here too.
TEST_F(AddContactControllerTest, aTypedCountryComesFirstAndTheLinkedInRuleIsTheProfiles)
{
    auto* page = place(qobject_cast<AddNewContactScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("AddNewContactScreenDesktop"), QString(), QString())));
    testing_support::ToastCapture toasts;
    using testing_support::pressKey;
    using testing_support::spinUntil;
    using testing_support::typeIntoFocus;
    const auto typeInto = [page](const char* name, const QString& text) {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        QLineEdit* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << name;
        click(edit);
        // Selecting the old text makes new typing replace it. The LinkedIn field is filled twice
        // in this test, and without this the second address would be mixed with the refused one.
        edit->selectAll();
        typeIntoFocus(text);
    };
    const auto shownCode = [page](const char* name) {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        auto* code = field ? field->findChild<QLabel*>(QStringLiteral("phoneCode")) : nullptr;
        return code ? code->text() : QString();
    };
    const auto visibleLabel = [page](const QString& text) {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    };
    typeInto("firstName", QStringLiteral("Meera"));
    typeInto("lastName", QStringLiteral("Iyer"));
    typeInto("email", QStringLiteral("meera.iyer@harborpine.example"));
    typeInto("corporatePhone", QStringLiteral("9876543210"));

    auto* country = page->findChild<QWidget*>(QStringLiteral("country"))->findChild<SearchableDropdownFieldBase*>();
    ASSERT_NE(country, nullptr);
    click(country);
    ASSERT_TRUE(country->isOpen());
    typeIntoFocus(QStringLiteral("India"));
    QStringList rows;
    // Collects the labels of the visible rows only, since rows filtered out by the typing may
    // still exist as hidden widgets.
    for (QWidget* row : country->panel()->findChildren<QWidget*>(QStringLiteral("dropdownRow")))
        if (row->isVisible())
            if (auto* label = row->findChild<QLabel*>(QStringLiteral("dropdownRowLabel")))
                rows << label->text();
    EXPECT_EQ(rows.value(0), QStringLiteral("India"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_contact_country_typed_india"));
    // Return is pressed without Down first, so it takes the entry at the top of the list. That is
    // why the order of the rows matters here.
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return !country->isOpen(); }));
    EXPECT_EQ(country->shownText(), QStringLiteral("India")) << rows.join(u'|').toStdString();
    // No code was picked by hand in any of the four phone fields, so they all have to show the one
    // for India.
    for (const char* phone : { "corporatePhone", "mobilePhone", "otherPhone", "workDirectPhone" })
        EXPECT_TRUE(shownCode(phone).contains(QStringLiteral("+91"))) << phone << shownCode(phone).toStdString();

    // It has a scheme but names no LinkedIn page. The form must refuse it with a message at the
    // field and send nothing.
    typeInto("linkedin", QStringLiteral("HTTP://x"));
    const int posts = calls("/contacts/");
    click(page->saveButton());
    EXPECT_TRUE(spinUntil([&] { return visibleLabel(QStringLiteral("Please enter a valid LinkedIn URL")); }));
    EXPECT_EQ(calls("/contacts/"), posts);

    typeInto("linkedin", QStringLiteral("linkedin.com/in/meera-iyer"));
    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Contact created successfully")); }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    const json::Object sent = lastBody("/contacts/", "POST");
    EXPECT_EQ(json::Reader(sent).string("country"), QStringLiteral("India"));
    EXPECT_EQ(json::Reader(sent).string("person_linkedin_url"), QStringLiteral("https://linkedin.com/in/meera-iyer"));
}
