// The compact add-company form against the stand-in: create and edit modes
// by the route's arguments, the field rules of each mode, the pickers, and
// the bodies it sends.

#include "../support/failed_edit_form.h"
#include "../support/screen_support.h"
#include "../compact_contact/form_typing.h"
#include "../contacts/window_fixture.h"

#include "controller/access/access_controller.h"
#include "controller/add_company_controller.h"
#include "controller/add_contact_controller.h"
#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "controller/home_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "pages/companies/compact/add_new_company.h"
#include "pages/companies/compact/company_screen.h"
#include "pages/dev/company_screens_gallery.h"
#include "service/company_service.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using testing_support::flushEvents;
using testing_support::spinUntil;

namespace {

// Exercises the compact add-company form by typing and tapping as a phone user would, then checks
// messages, prefilled values and request bodies. SetUp registers the controllers the form works
// with, open builds the form from route arguments, and the helpers act on the current screen. Some
// tests go through the navigator instead and take the page from there. The pickers' sheets are
// searched for under host, not under the form. The arguments decide between create and edit, and
// with that which field rules apply.
class AddNewCompanyTest : public ContactsPhoneWindowTest {
protected:
    // The country controller comes first and must have its dial code before the form's controller
    // is made. A failed ASSERT here makes gtest skip the test body, so the pointers left null are
    // not used.
    void SetUp() override
    {
        ContactsPhoneWindowTest::SetUp();
        countries = core::ServiceLocator::instance().put(std::make_unique<CountryController>());
        ASSERT_TRUE(spinUntil([this] { return !countries->dialCode.peek().isEmpty(); }));
        form = core::ServiceLocator::instance().put(std::make_unique<AddCompanyController>());
        contacts = core::ServiceLocator::instance().put(std::make_unique<AddContactController>());
    }
    // The order matters: the window goes first because its screens hold plain pointers to the
    // controllers, then the navigator lets go of its pages and host, and only then does the
    // locator drop the controllers.
    void TearDown() override
    {
        window.reset();
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        core::ServiceLocator::instance().reset();
        ContactsPhoneWindowTest::TearDown();
    }

    // Without arguments the form gets an invalid QVariant and opens in create mode. The helpers
    // below use the stored screen, so this has to run before them unless a test sets screen
    // itself.
    AddNewCompany* open(const QVariant& args = {})
    {
        screen = place(new AddNewCompany(form, contacts, args));
        return screen;
    }

    void typeInto(const char* field, const QString& text) { typeIntoFormField(screen, field, text); }

    // The phone field and the plain text field expose their line edits differently, so each type
    // is tried. An unknown name or another widget type leaves edit null and fails with the field's
    // name.
    void clearField(const char* field)
    {
        QWidget* w = screen->findChild<QWidget*>(QString::fromLatin1(field));
        QLineEdit* edit = nullptr;
        if (auto* phone = qobject_cast<PhoneNumberField*>(w))
            edit = phone->numberInput();
        else if (auto* t = qobject_cast<AppTextField*>(w))
            edit = t->lineEdit();
        ASSERT_NE(edit, nullptr) << field;
        click(edit);
        // Select and Delete go through the keyboard path, so the form sees a user's edit; changing
        // the text in code would not send Qt's textEdited signal.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        flushEvents();
    }

    void save() { click(screen->findChild<QPushButton*>(QStringLiteral("addCompanySave"))); }

    // Collects every visible label with text, headings and captions included, so tests ask whether
    // a message is contained and do not compare the whole list.
    QStringList shownMessages() const
    {
        QStringList out;
        for (QLabel* l : screen->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty())
                out << l->text();
        return out;
    }

    // Returns null while the sheet or the row is not there yet, which lets a test poll it with
    // spinUntil. Rows that are not visible are passed over.
    QWidget* sheetRow(const QString& label) const
    {
        for (QWidget* row : host->findChildren<QWidget*>(QStringLiteral("sheetRow")))
            for (QLabel* l : row->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
                if (row->isVisible() && l->text() == label)
                    return row;
        return nullptr;
    }

    // Returns the first visible box with that text, so two contacts of the same name cannot be
    // told apart here.
    QCheckBox* checkRow(const QString& label) const
    {
        for (QCheckBox* box : host->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")))
            if (box->isVisible() && box->text() == label)
                return box;
        return nullptr;
    }

    // Reuses a registered HomeController or adds one, then starts a contact load and waits for it.
    HomeController* homeWithContacts()
    {
        auto* home = core::find<HomeController>();
        if (!home)
            home = core::ServiceLocator::instance().put(std::make_unique<HomeController>());
        // The form asks for them too when none are held: the latest load wins.
        QCoro::connect(home->getContactData(), home, [](bool) {});
        // Both conditions are needed: rows may be present while another load is still running, and
        // idle alone may mean nothing has been loaded.
        EXPECT_TRUE(testing_support::spinUntil(
            [&] { return !home->all.state.rows.peek().isEmpty() && !home->all.state.isLoading.peek(); }));
        return home;
    }

    // The three controllers belong to the service locator, so these are plain pointers without
    // ownership and end with its reset in TearDown.
    CountryController* countries = nullptr;
    AddCompanyController* form = nullptr;
    AddContactController* contacts = nullptr;
    AddNewCompany* screen = nullptr;
};

TEST_F(AddNewCompanyTest, createModeAsksForDomainEmailPhoneAndSecureLinks)
{
    open();
    EXPECT_EQ(screen->title(), QStringLiteral("Add New Company"));
    EXPECT_FALSE(screen->isEdit());
    testing_support::ToastCapture toasts;
    // Saving the untouched form shows which fields a create insists on: name, domain, e-mail and
    // phone.
    save();
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Please fill all required fields") });
    QStringList shown = shownMessages();
    for (const char* message : { "Please enter company name", "Please enter company domain", "Please enter your email",
             "Please enter phone number" })
        EXPECT_TRUE(shown.contains(QString::fromLatin1(message))) << message;

    // Each rule's failing text, typed as a user types it.
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    };
    // Each text misses its rule narrowly: no dot after the @, nine digits instead of ten, one
    // letter instead of two, and links without a scheme.
    const Case cases[] = {
        { "companyEmailField", "ops@harbor", "Please enter a valid email" },
        { "companyPhoneField", "987654321", "Enter a valid phone number" },
        { "industryField", "A", "Industry must be at least 2 characters" },
        { "linkedinField", "linkedin.com/company/harbor-pine", "URL must start with https://" },
        { "facebookField", "facebook.com/harborpine", "URL must start with https://" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        typeInto(c.field, QString::fromLatin1(c.typed));
        save();
        EXPECT_TRUE(shownMessages().contains(QString::fromLatin1(c.message)));
        // Clearing keeps the cases apart. The two link fields share one message, so a LinkedIn
        // text left in place could make the Facebook case pass on its own.
        clearField(c.field);
    }
    // The digit in 4PL is what breaks the rule; the next text uses the permitted signs together
    // and must raise neither industry message.
    typeInto("industryField", QStringLiteral("Logistics 4PL"));
    save();
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("Industry may contain letters, spaces, and . , / -")));
    clearField("industryField");
    typeInto("industryField", QStringLiteral("Freight, Sea/Air - Intl."));
    save();
    EXPECT_FALSE(shownMessages().contains(QStringLiteral("Industry may contain letters, spaces, and . , / -")));
    EXPECT_FALSE(shownMessages().contains(QStringLiteral("Industry must be at least 2 characters")));
    // Eleven digits fail as nine do.
    typeInto("companyPhoneField", QStringLiteral("98765432101"));
    save();
    EXPECT_TRUE(shownMessages().contains(QStringLiteral("Enter a valid phone number")));
    // After all these refused saves, no create may have been sent.
    EXPECT_EQ(server().lastRequest("/companies/", "POST"), std::nullopt);
}

TEST_F(AddNewCompanyTest, theCompaniesPlusOpensTheFormAndAFilledCreateSendsItsBodyAndGoesBack)
{
    // The route stack shown in the window, as the application shows it.
    auto* stack = place(new QStackedWidget);
    auto& navigator = core::Navigator::instance();
    // The host has to be set before the first navigation, so the pages have somewhere to appear.
    navigator.setHost(stack);
    auto* access = core::find<AccessController>();
    if (!access)
        access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
    access->currentRole = UserRole::admin;
    // Contacts are loaded up front because the association picker below needs at least three
    // different names.
    homeWithContacts();
    ASSERT_TRUE(navigator.to(QStringLiteral("/companies")));
    auto* companies = qobject_cast<CompanyScreen*>(navigator.currentPage());
    ASSERT_NE(companies, nullptr);
    ASSERT_TRUE(spinUntil([] {
        return core::find<CompaniesController>() && !core::find<CompaniesController>()->all.state.rows.isEmpty();
    }));
    click(companies->findChild<QToolButton*>(QStringLiteral("companyAddFab")));
    // The page comes from the navigator here, not from open, and is stored in screen so that
    // typeInto works on it.
    screen = qobject_cast<AddNewCompany*>(navigator.currentPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(navigator.currentRoute(), QStringLiteral("/add-new-company"));
    EXPECT_EQ(screen->title(), QStringLiteral("Add New Company"));
    testing_support::waitUntilStill(window.get());

    typeInto("companyNameField", QStringLiteral("Harbor Pine Logistics"));
    typeInto("companyDomainField", QStringLiteral("harborpine.example"));
    typeInto("companyEmailField", QStringLiteral("hello@harborpine.example"));
    typeInto("companyPhoneField", QStringLiteral("9876543210"));
    typeInto("annualRevenueField", QStringLiteral("5000000"));
    typeInto("industryField", QStringLiteral("Logistics"));
    typeInto("technologyField", QStringLiteral("IOT"));
    typeInto("linkedinField", QStringLiteral("https://linkedin.com/company/harbor-pine"));

    // The country from its picker.
    click(screen->findChild<QWidget*>(QStringLiteral("countryField")));
    QWidget* row = nullptr;
    // The lambda stores the row as it finds it, so when the wait ends the pointer is ready. The
    // sheet must then come to rest, or the click could land beside the moving row.
    ASSERT_TRUE(spinUntil([&] { return (row = sheetRow(QStringLiteral("Australia"))); }));
    testing_support::waitUntilStill(host);
    click(row);
    testing_support::waitUntilStill(host);
    ASSERT_EQ(screen->findChild<CustomPickerField*>(QStringLiteral("countryField"))->shownText(),
        QStringLiteral("Australia"));

    // Two contacts to associate, one taken away again by its chip.
    auto* picker = screen->findChild<CustomPickerField*>(QStringLiteral("associateContactsField"));
    ASSERT_NE(picker, nullptr);
    click(picker);
    ASSERT_TRUE(spinUntil([&] { return !host->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")).isEmpty(); }));
    testing_support::waitUntilStill(host);
    // Takes the first three different names. A repeated name would make checkRow return the same
    // box twice, and the second click would untick it.
    QStringList names;
    for (QCheckBox* box : host->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")))
        if (box->isVisible() && names.size() < 3 && !names.contains(box->text()))
            names << box->text();
    ASSERT_EQ(names.size(), 3);
    for (const QString& name : names)
        click(checkRow(name));
    click(host->findChild<QPushButton*>(QStringLiteral("sheetDone")));
    testing_support::waitUntilStill(host);
    // The field shows the names in the order they were ticked, joined with a comma.
    EXPECT_EQ(picker->shownText(), names.join(QStringLiteral(", ")));
    QList<AppFilterChip*> chips = screen->findChildren<AppFilterChip*>(QStringLiteral("associatedContactChip"));
    ASSERT_EQ(chips.size(), 3);
    click(chips.at(1)->removeButton());
    // The chips follow the same order as the names, so the middle chip stands for the middle name:
    // from A, B, C the field should go to A, C.
    names.removeAt(1);
    ASSERT_TRUE(spinUntil([&] { return picker->shownText() == names.join(QStringLiteral(", ")); }));
    testing_support::usePhoneSize(window.get());
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(testing_support::wideScrollBars(screen), QStringList()) << "the compact form scrolls with the thin bar";
    EXPECT_EQ(testing_support::pickersDressedApart(screen), QStringList()) << "pickers look like the text fields";
    testing_support::saveScreenshot(window.get(), QStringLiteral("compact_add_company_filled"));

    testing_support::ToastCapture toasts;
    click(screen->findChild<QPushButton*>(QStringLiteral("addCompanySave")));
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Company created successfully")); }))
        << toasts.messages().join(u'|').toStdString();
    // Success brings the user back to the list; the wait covers the time between the toast and the
    // navigation.
    ASSERT_TRUE(spinUntil([&] { return navigator.currentRoute() == QLatin1String("/companies"); }));
    const auto seen = server().lastRequest("/companies/", "POST");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->body,
        std::string(R"({"company_name":"Harbor Pine Logistics","contact_person":")")
            + names.join(QStringLiteral(", ")).toStdString()
            + R"(","employees":"","email":"hello@harborpine.example","phone":"+919876543210",)"
              R"("annual_revenue":"5000000","industry":"Logistics","technology":"IOT","company_country":"Australia",)"
              R"("partner_id":null,"contact_person_id":null,"website":"https://harborpine.example",)"
              R"("linkedin":"https://linkedin.com/company/harbor-pine"})");
}

TEST_F(AddNewCompanyTest, fromAContactProfileItEditsTheFetchedRecordWithoutTheCreateRules)
{
    // Seeds the record through the service with stored forms the form has to take apart: full
    // links and a phone with code, space and hyphen.
    json::Object seed;
    seed["website"] = "https://harborpine.example";
    seed["phone"] = "+91 98765-43210";
    seed["company_country"] = "India";
    seed["linkedin"] = "https://linkedin.com/company/harbor-pine";
    ASSERT_TRUE(testing_support::await(CompanyService().updateCompany(1, seed)).ok());
    // The id is passed as a qint64 because an id given as text does not select edit mode.
    open(QVariantMap { { QStringLiteral("id"), qint64(1) }, { QStringLiteral("fromContactProfile"), true } });
    // Edit mode at once, before the record arrives.
    EXPECT_EQ(screen->title(), QStringLiteral("Edit Company"));
    // The name alone is not enough; the load must also have ended, or late values could overwrite
    // what the test types next.
    ASSERT_TRUE(
        spinUntil([this] { return !form->companyNameController->text().isEmpty() && !form->isLoading.peek(); }));
    EXPECT_EQ(form->companyId, std::optional<qint64>(1));
    // Link prefixes are taken off for display and the phone is split, so +91 98765-43210 becomes
    // dial code 91 and the number 9876543210.
    EXPECT_EQ(form->websiteController->text(), QStringLiteral("harborpine.example"));
    EXPECT_EQ(form->selectedDialCode.peek(), std::optional<QString>(QStringLiteral("91")));
    EXPECT_EQ(form->phoneController->text(), QStringLiteral("9876543210"));
    EXPECT_EQ(form->linkedinController->text(), QStringLiteral("linkedin.com/company/harbor-pine"));

    // Domain, e-mail, phone and links may be anything now; name and industry still count.
    clearField("companyDomainField");
    clearField("companyEmailField");
    clearField("companyPhoneField");
    testing_support::ToastCapture toasts;
    // The name is emptied and the industry cut to one letter, so this save is refused and shows
    // which rules remain in edit mode.
    clearField("companyNameField");
    clearField("industryField");
    typeInto("industryField", QStringLiteral("X"));
    save();
    QStringList shown = shownMessages();
    EXPECT_TRUE(shown.contains(QStringLiteral("Please enter company name")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Industry must be at least 2 characters")));
    for (const char* off : { "Please enter company domain", "Please enter your email", "Please enter phone number",
             "URL must start with https://" })
        EXPECT_FALSE(shown.contains(QString::fromLatin1(off))) << off;

    // The one-letter text is removed before typing, since typing adds to what is there.
    clearField("industryField");
    typeInto("industryField", QStringLiteral("Freight"));
    typeInto("companyNameField", QStringLiteral("Harbor Pine Freight"));
    save();
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Company updated successfully")); }))
        << toasts.messages().join(u'|').toStdString();
    const json::Object body = lastBody("/companies/1/", "PUT");
    const json::Reader r(body);
    EXPECT_EQ(r.string("company_name"), QStringLiteral("Harbor Pine Freight"));
    EXPECT_EQ(r.string("industry"), QStringLiteral("Freight"));
    // A cleared phone reads back as empty and not as a lone +91.
    EXPECT_EQ(r.string("phone"), QString());
    EXPECT_EQ(r.string("email"), QString());
    // The link was shown without its scheme and goes back with it, so an edit that leaves it alone
    // does not change the record.
    EXPECT_EQ(r.string("linkedin"), QStringLiteral("https://linkedin.com/company/harbor-pine"));
    // What an edit cannot have filled is left to the record.
    for (const char* key : { "employees", "partner_id", "contact_person_id", "website" })
        EXPECT_FALSE(body.contains(key)) << key;
}

// An edit of a company that could not be loaded is no empty form to save over
// the record: the reason with Retry, and Retry fills the form.
TEST_F(AddNewCompanyTest, anEditWhoseCompanyCouldNotBeLoadedSaysWhyWithRetryNeverAnEmptyForm)
{
    // Opening and checking are passed as callables, so the shared helper decides when each runs.
    // The check reads the name from the controller each time it is called: a filled name means the
    // record arrived.
    failed_edit_form::failsThenRetries(
        window.get(),
        [&] {
            return open(
                QVariantMap { { QStringLiteral("id"), qint64(1) }, { QStringLiteral("fromContactProfile"), true } });
        },
        "addCompanySave", [&] { return !form->companyNameController->text().isEmpty(); },
        QStringLiteral("compact_edit_company_failed_360x724"));
}

TEST_F(AddNewCompanyTest, theArgumentsChooseTheModeAndTheFill)
{
    auto* list = core::ServiceLocator::instance().put(std::make_unique<CompaniesController>());
    // The rows must be loaded before the cases run, because an id alone is looked up among them.
    ASSERT_TRUE(spinUntil([list] { return !list->all.state.rows.isEmpty(); }));
    // A copy, so the row stays usable whatever the list does afterwards.
    const CompanyData row = list->all.state.rows.peek().first();
    struct Case {
        const char* name;
        QVariant args;
        QString title;
        QString shownName;
    };
    // The spaces around the LinkedIn address are deliberate input for the trimming checked after
    // the loop.
    const QVariantMap initial { { QStringLiteral("company_name"), QStringLiteral("Fjord Analytics") },
        { QStringLiteral("website"), QStringLiteral("https://fjord.example") },
        { QStringLiteral("linkedin"), QStringLiteral(" https://linkedin.com/company/fjord ") } };
    QVariantMap initialWithId = initial;
    initialWithId.insert(QStringLiteral("id"), qint64(42));
    // An id alone gives an edit only if it is a number and matches a loaded row; otherwise the
    // form falls back to an empty create. Initial values always fill the form, and an id among
    // them, here 42, makes it an edit.
    const Case cases[] = {
        { "nothing", QVariant(), QStringLiteral("Add New Company"), {} },
        { "a loaded row's id", QVariantMap { { QStringLiteral("id"), row.id } }, QStringLiteral("Edit Company"),
            row.companyName },
        { "an id no loaded row has", QVariantMap { { QStringLiteral("id"), qint64(987654) } },
            QStringLiteral("Add New Company"), {} },
        { "an id as text", QVariantMap { { QStringLiteral("id"), QString::number(row.id) } },
            QStringLiteral("Add New Company"), {} },
        { "initial values", QVariantMap { { QStringLiteral("initial"), initial } }, QStringLiteral("Add New Company"),
            QStringLiteral("Fjord Analytics") },
        { "initial values with an id", QVariantMap { { QStringLiteral("initial"), initialWithId } },
            QStringLiteral("Edit Company"), QStringLiteral("Fjord Analytics") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old screen goes before the controller it points to; on the first pass screen is null
        // and delete does nothing.
        delete screen;
        core::ServiceLocator::instance().remove<AddCompanyController>({}, true);
        // A fresh controller for each case, because a controller accepts only its first prefill
        // and would otherwise carry one case's values into the next.
        form = core::ServiceLocator::instance().put(std::make_unique<AddCompanyController>());
        open(c.args);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(form->companyNameController->text(), c.shownName);
    }
    // The initial map's links are kept as given, trimmed.
    EXPECT_EQ(form->linkedinController->text(), QStringLiteral("https://linkedin.com/company/fjord"));
    EXPECT_EQ(form->websiteController->text(), QStringLiteral("https://fjord.example"));
    // A second prefill changes nothing.
    form->prefillFromModel(row);
    // The loaded row would have brought its own company name, so the unchanged one shows that the
    // second call had no effect.
    EXPECT_EQ(form->companyNameController->text(), QStringLiteral("Fjord Analytics"));
}

TEST_F(AddNewCompanyTest, withNoContactsLoadedTheAssociationSaysSoAndOpensNothing)
{
    open();
    testing_support::ToastCapture toasts;
    click(screen->findChild<QWidget*>(QStringLiteral("associateContactsField")));
    // The notice is waited for, as it need not appear within the click itself.
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("No contacts found")); }));
    EXPECT_TRUE(host->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")).isEmpty());
}

// A contact list that failed to load is not "no contacts": the notice says why.
TEST_F(AddNewCompanyTest, aFailedContactLoadIsNamedWhenAssociating)
{
    auto* home = core::find<HomeController>();
    if (!home)
        home = core::ServiceLocator::instance().put(std::make_unique<HomeController>());
    // The failure is armed before the load, which is then awaited to its end, so the error is in
    // place when the form opens.
    server().failNext("/contacts/", 500);
    testing_support::await(home->getContactData());
    // These two checks secure the starting point: no contacts and a reason to show. Without a
    // reason the toast check below would prove nothing.
    ASSERT_TRUE(home->all.state.rows.peek().isEmpty());
    // Taken from the controller, so the test asks for the same text without fixing its wording.
    const QString reason = home->all.state.error.peek();
    ASSERT_FALSE(reason.isEmpty());
    open();
    testing_support::ToastCapture toasts;
    click(screen->findChild<QWidget*>(QStringLiteral("associateContactsField")));
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(reason); }));
    EXPECT_FALSE(toasts.messages().contains(QStringLiteral("No contacts found")));
    EXPECT_TRUE(host->findChildren<QCheckBox*>(QStringLiteral("sheetCheckRow")).isEmpty());
}

TEST_F(AddNewCompanyTest, theGalleryOpensTheFormToCreateAndToEditFromAContactProfile)
{
    auto* stack = place(new QStackedWidget);
    auto& navigator = core::Navigator::instance();
    navigator.setHost(stack);
    QStringList titles;
    for (const auto& entry : company_screens_gallery::kGallery.entries) {
        // The gallery lists other company screens too; only entries leading to this form are
        // opened.
        if (entry.route != QLatin1String("/add-new-company"))
            continue;
        company_screens_gallery::kGallery.open(entry);
        auto* opened = qobject_cast<AddNewCompany*>(navigator.currentPage());
        ASSERT_NE(opened, nullptr) << entry.label.toStdString();
        titles << opened->title();
        // Each form's requests are answered before the next entry opens, so no answer is still
        // under way when the next form is built.
        ASSERT_TRUE(testing_support::waitForAnswers());
    }
    // Comparing the whole list fixes the number and order as well: one create, then one edit on
    // top of it.
    EXPECT_EQ(titles, (QStringList { QStringLiteral("Add New Company"), QStringLiteral("Edit Company") }));
    // Each visit has its own form: the edit above the create is filled, the create is not.
    auto* edit = qobject_cast<AddNewCompany*>(navigator.currentPage());
    auto* name = edit->findChild<AppTextField*>(QStringLiteral("companyNameField"));
    // The record is fetched, so the name appears only after a while.
    ASSERT_TRUE(spinUntil([name] { return !name->text().isEmpty(); }));
    // Going back uncovers the create form that was opened first. Its name field must still be
    // empty although the edit above it was filled.
    navigator.back();
    flushEvents();
    auto* create = qobject_cast<AddNewCompany*>(navigator.currentPage());
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->findChild<AppTextField*>(QStringLiteral("companyNameField"))->text().isEmpty());
}

} // namespace
