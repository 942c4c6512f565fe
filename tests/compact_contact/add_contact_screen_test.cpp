// The compact add-contact form: its title and prefill by the route's
// arguments, the field rules, the pickers, and the save that links the
// picked company to the new contact.

#include "../support/failed_edit_form.h"
#include "../support/screen_support.h"
#include "../contacts/window_fixture.h"
#include "form_typing.h"

#include "common_widgets/icons/material_icon.h"
#include "controller/add_contact_controller.h"
#include "controller/companies_controller.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/contacts/compact/add_contact_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using testing_support::spinUntil;

namespace {

// The controller belongs to the service locator and the screen to the test window, and both are
// reached here through plain pointers. Each test calls open() first, because typeInto(), pick()
// and shownMessages() all work on the screen it stored.
class AddContactScreenTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        // put() hands back the raw pointer that open() passes to every screen, so this has to run
        // before the first open().
        controller = core::ServiceLocator::instance().put(std::make_unique<AddContactController>());
    }
    void TearDown() override
    {
        // Order matters: the window goes while the controller its screen was given still exists,
        // then the locator drops the controller, and the base fixture cleans up last.
        window.reset();
        core::ServiceLocator::instance().reset();
        ContactsWindowTest::TearDown();
    }

    // With no arguments the screen gets an invalid QVariant, which stands for a plain add form.
    AddContactScreen* open(const QVariant& args = {})
    {
        screen = place(new AddContactScreen(controller, args));
        return screen;
    }

    void typeInto(const char* field, const QString& text) { typeIntoFormField(screen, field, text); }

    // Searches the host rather than the screen, and skips hidden rows so that a sheet no longer
    // shown cannot match. Returns null while no visible row has the label, which lets pick() poll
    // it until the sheet opens.
    QWidget* sheetRow(const QString& label) const
    {
        for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("sheetRow"))) {
            if (!row->isVisible())
                continue;
            for (QLabel* l : row->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
                if (l->text() == label)
                    return row;
        }
        return nullptr;
    }

    // Collects every visible, non-empty label, so titles and captions are in the list beside the
    // error messages. Tests therefore ask whether it contains a message and never compare the
    // whole list.
    QStringList shownMessages() const
    {
        QStringList out;
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty())
                out << l->text();
        return out;
    }

    // Opens the picker and clicks the row with that label. A failed ASSERT in here returns from
    // this helper only and the calling test runs on, so callers check the controller's value
    // afterwards.
    void pick(const char* field, const QString& row)
    {
        QWidget* w = screen->findChild<QWidget*>(QString::fromLatin1(field));
        // For a text field the click has to land on the editor inside it; any other picker widget
        // is clicked itself.
        if (auto* t = qobject_cast<AppTextField*>(w))
            w = t->editor();
        click(w);
        QWidget* found = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (found = sheetRow(row)); })) << row.toStdString();
        // The row can be found while the sheet is still moving, and a click sent then could miss
        // it. The second wait lets the sheet settle before the test goes on.
        testing_support::waitUntilStill(host);
        click(found);
        testing_support::waitUntilStill(host);
    }

    AddContactController* controller = nullptr;
    AddContactScreen* screen = nullptr;
};

TEST_F(AddContactScreenTest, titleAndPrefillFollowTheArguments)
{
    const QVariantMap initial { { QStringLiteral("name"), QStringLiteral("Omar Haddad") },
        { QStringLiteral("email"), QStringLiteral("omar@haddad.example") } };
    struct Case {
        const char* name;
        QVariant args;
        QString title;
        QString shownName; // empty: the form is empty
    };
    // The third case shows the two arguments doing separate jobs: the id turns the title into Edit
    // Contact, while the name comes from initial. In the last case the id is the text "1", not a
    // number, so the form stays an empty add form.
    const Case cases[] = {
        { "no arguments", QVariant(), QStringLiteral("Add New Contact"), {} },
        { "initial only", QVariantMap { { QStringLiteral("initial"), initial } }, QStringLiteral("Add New Contact"),
            QStringLiteral("Omar Haddad") },
        { "initial wins over id", QVariantMap { { QStringLiteral("initial"), initial }, { QStringLiteral("id"), 1 } },
            QStringLiteral("Edit Contact"), QStringLiteral("Omar Haddad") },
        { "id as text is no id", QVariantMap { { QStringLiteral("id"), QStringLiteral("1") } },
            QStringLiteral("Add New Contact"), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One controller serves all the cases. Without clearing its text and prefill flag, the
        // name from the third case could still be there in the fourth, which expects an empty
        // form.
        controller->resetForm();
        controller->isPrefilled = false;
        // On the first pass the pointer is null and delete does nothing; later it removes the
        // previous case's screen before open() replaces the pointer.
        delete screen;
        open(c.args);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(controller->firstNameController->text().trimmed(), c.shownName);
    }
}

TEST_F(AddContactScreenTest, anIdLoadsTheContactAndTheSaveUpdatesIt)
{
    open(QVariantMap { { QStringLiteral("id"), qint64(1) } });
    // The contact arrives asynchronously, so a filled name is the sign that loading is done.
    ASSERT_TRUE(spinUntil([this] { return !controller->firstNameController->text().isEmpty(); }));
    EXPECT_EQ(screen->title(), QStringLiteral("Edit Contact"));
    EXPECT_TRUE(controller->isUpdate());
}

// An edit of a contact that could not be loaded is no empty form to save over
// the record: the reason with Retry, and Retry fills the form.
TEST_F(AddContactScreenTest, anEditWhoseContactCouldNotBeLoadedSaysWhyWithRetryNeverAnEmptyForm)
{
    failed_edit_form::failsThenRetries(
        window.get(),
        [&] {
            // Opening is passed as a lambda so that it happens inside the helper, at the moment
            // the helper chooses.
            return open(QVariantMap { { QStringLiteral("id"), qint64(1) } });
        },
        "addContactSave", [&] { return !controller->firstNameController->text().isEmpty(); },
        QStringLiteral("compact_edit_contact_failed"));
}

TEST_F(AddContactScreenTest, fieldRulesAndNoCompanyFieldIsRequired)
{
    open();
    testing_support::ToastCapture toasts;
    // Nine digits, one short of the 9876543210 that the create test saves with. The other fields
    // stay empty, so a single save brings up every required message along with the phone one.
    typeInto("phoneField", QStringLiteral("987654321"));
    click(screen->findChild<QPushButton*>(QStringLiteral("addContactSave")));
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Please fill all required fields") });
    const QStringList shown = shownMessages();
    for (const char* message : { "Please enter name", "Email is required", "Enter a valid phone number",
             "Please enter Designation", "Please enter Department" })
        EXPECT_TRUE(shown.contains(QString::fromLatin1(message))) << message;
    // What the contact body cannot carry is not asked for.
    EXPECT_FALSE(shown.contains(QStringLiteral("Please enter company name")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Please enter Enter Company Email")));

    typeInto("emailField", QStringLiteral("omar@haddad"));
    // A link is held to the rule the profile's sheets hold it to.
    typeInto("linkedinField", QStringLiteral("HTTP://x"));
    // The messages are read straight after the click, with no wait: the capture still holds the
    // first failure, so waiting for a toast would return at once.
    click(screen->findChild<QPushButton*>(QStringLiteral("addContactSave")));
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("Enter a valid email address")));
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("Please enter a valid LinkedIn URL")));
    // Counted at the end, so it covers both refused saves: neither sent a request.
    EXPECT_EQ(calls("/contacts/"), 0);
}

// The Department picker ends in the kit's picker arrow, as Country below it
// does, never a filled triangle of text.
TEST_F(AddContactScreenTest, theDepartmentPickerEndsInTheKitsArrow)
{
    open();
    // Gathers picker icons and text triangles in one list, so a leftover triangle makes the list
    // differ from the single expected arrow.
    const auto arrowsOf = [&](const char* field) {
        QStringList names;
        QWidget* f = screen->findChild<QWidget*>(QLatin1String(field));
        // A missing field gives a readable mismatch instead of a null dereference.
        if (!f)
            return QStringList { QStringLiteral("no field") };
        for (MaterialIcon* icon : f->findChildren<MaterialIcon*>())
            if (icon->isVisible())
                names << icon->iconName();
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->isVisible() && (l->text() == u"▾" || l->text() == u"▼"))
                names << l->text();
        return names;
    };
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_contact_department_arrow"));
    EXPECT_EQ(arrowsOf("departmentField"), QStringList { QStringLiteral("keyboard_arrow_down") });
    EXPECT_EQ(arrowsOf("countryField"), QStringList { QStringLiteral("keyboard_arrow_down") });
    pick("departmentField", QStringLiteral("Sales"));
    EXPECT_EQ(controller->departmentController->text(), QStringLiteral("Sales"));
}

TEST_F(AddContactScreenTest, createsTheContactAndLinksThePickedCompany)
{
    open();
    typeInto("contactNameField", QStringLiteral("Omar Haddad"));
    typeInto("emailField", QStringLiteral("omar@haddad.example"));
    typeInto("phoneField", QStringLiteral("9876543210"));
    typeInto("designationField", QStringLiteral("Buyer"));
    pick("departmentField", QStringLiteral("Sales"));
    EXPECT_EQ(controller->departmentController->text(), QStringLiteral("Sales"));

    auto* companies = core::ServiceLocator::instance().put(std::make_unique<CompaniesController>());
    ASSERT_TRUE(spinUntil([companies] { return !companies->all.state.rows.value().isEmpty(); }));
    // A copy, so the id compared at the end does not depend on the list staying unchanged.
    const CompanyData first = companies->all.state.rows.value().first();
    QString firstName;
    // Takes the name as the picker list spells it, matched against the trimmed company name,
    // because pick() compares row labels exactly.
    for (const QString& n : companies->companyNameList())
        if (n == first.companyName.trimmed())
            firstName = n;
    pick("companyPickerField", firstName);
    EXPECT_EQ(controller->selectedCompanyName.peek(), firstName);
    testing_support::usePhoneSize(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_add_contact"));

    testing_support::ToastCapture toasts;
    click(screen->findChild<QPushButton*>(QStringLiteral("addContactSave")));
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/assign_company/") > 0; }));
    // Waits for the answers too, so that a refusal of the link would have raised its toast before
    // the last check.
    ASSERT_TRUE(testing_support::waitForAnswers());
    const json::Object created = lastBody("/contacts/", "POST");
    EXPECT_EQ(json::Reader(created).string("name"), QStringLiteral("Omar Haddad"));
    const json::Object link = lastBody("/contacts/assign_company/", "PUT");
    ASSERT_TRUE(link.contains("contact_ids") && link.at("contact_ids").is_array());
    // The new contact's id is not known beforehand, so it only has to be positive; the company's
    // id must match the picked one exactly.
    EXPECT_GT(link.at("contact_ids").as_array().at(0).to_number<qint64>(), 0);
    EXPECT_EQ(link.at("companies_id").as_array().at(0).to_number<qint64>(), first.id);
    EXPECT_TRUE(toasts.failures().isEmpty()) << toasts.failures().join(u'|').toStdString();
}

TEST_F(AddContactScreenTest, aRefusedCompanyLinkIsToldAfterTheContactIsSaved)
{
    // The prefill covers every required field, so the save gets past validation without typing.
    open(QVariantMap { { QStringLiteral("initial"),
        QVariantMap { { QStringLiteral("name"), QStringLiteral("Omar Haddad") },
            { QStringLiteral("email"), QStringLiteral("omar@haddad.example") },
            { QStringLiteral("corporate_phone"), QStringLiteral("+919876543210") },
            { QStringLiteral("title"), QStringLiteral("Buyer") },
            { QStringLiteral("departments"), QStringLiteral("Sales") } } } });
    // Set directly, bypassing the picker, to pair the contact with a company id whose link is
    // refused.
    controller->selectedCompanyName = QStringLiteral("Somewhere");
    controller->selectedCompanyId = 999999;
    testing_support::ToastCapture toasts;
    click(screen->findChild<QPushButton*>(QStringLiteral("addContactSave")));
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    // Lets all answers in before counting, so a second failure toast would be noticed.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Contact created successfully")));
    EXPECT_EQ(toasts.failures().size(), 1);
}

} // namespace

TEST_F(AddContactScreenTest, theFormScrollsWithTheThinBarAndAClickOnItsTrackPagesDown)
{
    open();
    // The phone size leaves the form taller than its view, which the visible scroll bar below
    // depends on.
    testing_support::usePhoneSize(window.get());
    testing_support::waitUntilStill(window.get());
    QScrollArea* area = screen->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(testing_support::wideScrollBars(screen), QStringList());
    EXPECT_EQ(testing_support::pickersDressedApart(screen), QStringList()) << "pickers look like the text fields";
    // A click on the track under the handle moves the form a page down.
    EXPECT_EQ(bar->value(), 0);
    // At value 0 the handle sits at the top, so a point 4 pixels above the bottom edge is on bare
    // track. For a bar 6 wide and 600 high that is (3, 596).
    click(bar, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_GT(bar->value(), 0);
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_add_contact_thin_bar"));
}
