// The desktop "Add New Company" page against the stand-in: opened from the
// Companies page, filled with keys and clicks, and the body it creates.

#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/add_company_controller.h"
#include "controller/add_contact_controller.h"
#include "controller/home_controller.h"
#include "core/text_editing_controller.h"
#include "pages/companies/add_company/add_new_company_screen_desktop.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_screen_desktop.h"

#include "../shell_nav/shell_nav_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>

#include <boost/json.hpp>

namespace {

using testing_support::flushEvents;
using testing_support::spinUntil;

class AddCompanyPageTest : public ShellNavTest {
protected:
    // Returns null after recording a failure, so a caller has to ASSERT on the result before using
    // it. The checks inside are EXPECT because a gtest ASSERT can only be used in a function
    // returning void.
    AddNewCompanyScreenDesktop* openAddPage()
    {
        openShell(kAdmin);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("companies2"));
        // The sidebar can hold the companies entry under either key; a hidden one cannot be
        // clicked, so it counts as missing and the other key is tried.
        if (!entry || entry->isHidden())
            entry = sidebar()->itemFor(QStringLiteral("companies1"));
        EXPECT_TRUE(entry);
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* companies = qobject_cast<CompanyScreenDesktop*>(rootPage());
        EXPECT_NE(companies, nullptr);
        if (!companies)
            return nullptr;
        // Rows have to be in the model first, then the remaining answers are awaited, so the form
        // opens over a settled list.
        EXPECT_TRUE(spinUntil([&] { return companies->companiesModel()->rowCount() > 0; }));
        testing_support::waitForAnswers();
        auto* add = companies->findChild<QWidget*>(QStringLiteral("addCompanyButton"));
        EXPECT_NE(add, nullptr);
        click(add);
        flushEvents();
        // The companies page sits at index 0 and the pushed form at 1. value(1) yields null when
        // nothing was pushed, and the cast passes that null on, so a failed opening is reported
        // instead of reading past the end.
        auto* page = qobject_cast<AddNewCompanyScreenDesktop*>(nav()->stackPages().value(1));
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Add New Company"));
            testing_support::waitUntilStill(window.get());
        }
        return page;
    }

    // The object name belongs to the surrounding field widget and the line edit is searched for
    // beneath it. Null means either that no such field exists or that it holds no line edit.
    static QLineEdit* editOf(QWidget* page, const char* name)
    {
        QWidget* field = page->findChild<QWidget*>(QString::fromLatin1(name));
        return field ? field->findChild<QLineEdit*>() : nullptr;
    }

    // Types at the cursor without clearing, so text already in the field stays. The focus check
    // matters because the keys go to whichever widget has focus, and a missed click would fill
    // another field. A failed ASSERT leaves only this helper; the calling test runs on.
    static void type(QWidget* page, const char* name, const QString& text)
    {
        QLineEdit* edit = editOf(page, name);
        ASSERT_NE(edit, nullptr) << name;
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), edit) << name;
        testing_support::typeIntoFocus(text);
    }

    // Looks for an exact text in a label that is really visible. A message label that exists but
    // is hidden, itself or through a parent, does not count.
    static bool shown(QWidget* page, const QString& text)
    {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // Gives an empty string when no POST was recorded, so a comparison with an expected body fails
    // plainly instead of reading an empty optional.
    static std::string lastCreateBody()
    {
        const auto seen = server().lastRequest("/companies/", "POST");
        return seen ? seen->body : std::string();
    }
};

} // namespace

TEST(AddCompanyControllerRules, linksPhonesAndPastedNumbers)
{
    // Blank input stays empty and does not turn into a bare scheme, which would look like a filled
    // link.
    EXPECT_EQ(AddCompanyController::withScheme(QStringLiteral("  ")), QString());
    EXPECT_EQ(
        AddCompanyController::withScheme(QStringLiteral("river.example")), QStringLiteral("https://river.example"));
    EXPECT_EQ(AddCompanyController::withScheme(QStringLiteral("http://river.example")),
        QStringLiteral("http://river.example"));
    // An existing scheme is recognised in either case and kept as written; only the outer spaces
    // go.
    EXPECT_EQ(AddCompanyController::withScheme(QStringLiteral("  HTTPS://river.example ")),
        QStringLiteral("HTTPS://river.example"));
    EXPECT_EQ(AddCompanyController::removeHttpsPrefix(QStringLiteral(" https://river.example")),
        QStringLiteral("river.example"));
    // Removing the prefix is case-sensitive, unlike withScheme: the upper-case form comes back
    // whole.
    EXPECT_EQ(AddCompanyController::removeHttpsPrefix(QStringLiteral("HTTPS://river.example")),
        QStringLiteral("HTTPS://river.example"));

    // The field's text before and after one change, and the text that should remain for dial code
    // 91. Both sides are needed because the result depends on the step: the same leading digits
    // may have been typed or pasted.
    struct Case {
        const char* before;
        const char* after;
        const char* kept;
    };
    // In the first case twelve digits arrive at once and dropping 91 leaves ten. In the fifth, ten
    // digits arrive and dropping 91 would leave only eight, so they are kept. Going from twelve
    // digits to eleven is a deletion and must not be cut, or one backspace would remove three
    // digits.
    const Case cases[] = {
        { "", "919876543210", "9876543210" }, // pasted in its international form
        { "91", "919", "919" }, // typed: a national number may begin with the code
        { "919876543", "9198765432", "9198765432" }, { "98", "9876543210", "9876543210" }, // pasted without the code
        { "", "9198765432", "9198765432" }, // a national number that begins with the code's digits
        { "919876543210", "91987654321", "91987654321" }, // a deletion
        { "", "91", "91" }, // the code alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddCompanyController::strippedPaste(
                      QString::fromLatin1(c.before), QString::fromLatin1(c.after), QStringLiteral("91")),
            QString::fromLatin1(c.kept))
            << c.before << " -> " << c.after;
}

TEST(AddCompanyControllerRules, anUpdateLeavesOutWhatTheFormCannotHaveFilledAndATypedPersonWins)
{
    AddCompanyController c;
    c.companyNameController->setText(QStringLiteral(" River Labs "));
    c.selectedDialCode = std::optional<QString>(QStringLiteral("44"));
    c.phoneController->setText(QStringLiteral("2079460951"));
    const QStringList chosen { QStringLiteral("Ana Ruiz"), QStringLiteral("Bo Li") };
    // With no companyId set the body is a create. The first argument supplies chosen contact
    // names, joined with a comma, and the second the employee count, trimmed from " 120 " to
    // "120".
    json::Object create = c.buildBody(chosen, QStringLiteral(" 120 "));
    EXPECT_EQ(json::Reader(create).string("contact_person"), QStringLiteral("Ana Ruiz, Bo Li"));
    EXPECT_EQ(json::Reader(create).string("phone"), QStringLiteral("+442079460951"));
    EXPECT_EQ(json::Reader(create).string("employees"), QStringLiteral("120"));
    // A create names the partner explicitly as null. The key is tested first because at() throws
    // when it is absent.
    EXPECT_TRUE(create.contains("partner_id") && create.at("partner_id").is_null());
    c.contactPersonController->setText(QStringLiteral("Carla Diaz"));
    EXPECT_EQ(json::Reader(c.buildBody(chosen, {})).string("contact_person"), QStringLiteral("Carla Diaz"));

    // Setting an id is what turns the same controller's body into an update. The typed person is
    // cleared so that contact_person has no source left.
    c.companyId = 7;
    c.contactPersonController->clear();
    const json::Object update = c.buildBody({}, QStringLiteral("120"));
    // A key sent blank could overwrite a stored value, so these must be absent, not empty. That
    // includes employees, although "120" is passed in here.
    for (const char* key : { "employees", "partner_id", "contact_person_id", "contact_person", "annual_revenue" })
        EXPECT_FALSE(update.contains(key)) << key;
    EXPECT_EQ(json::Reader(update).string("company_name"), QStringLiteral("River Labs"));
}

TEST_F(AddCompanyPageTest, savingEmptyShowsTheFieldMessagesAndSendsNothing)
{
    AddNewCompanyScreenDesktop* page = openAddPage();
    ASSERT_NE(page, nullptr);
    testing_support::ToastCapture toasts;
    // A count taken beforehand, since opening the page may already have used this path; only the
    // difference matters.
    const int posts = server().callCount("/companies/");
    click(page->saveButton());
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Please fill all required fields") });
    EXPECT_TRUE(shown(page, QStringLiteral("Company name is required")));
    EXPECT_TRUE(shown(page, QStringLiteral("Contact person is required")));
    EXPECT_FALSE(shown(page, QStringLiteral("Enter a valid email"))) << "a blank e-mail passes";
    // The e-mail is optional but checked once filled: an ending of one letter after the dot is
    // refused.
    type(page, "email", QStringLiteral("ops@river.x"));
    click(page->saveButton());
    EXPECT_TRUE(shown(page, QStringLiteral("Enter a valid email")));
    EXPECT_EQ(server().callCount("/companies/"), posts);
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_company_invalid"));
    // In a smaller window the save button must still lie fully inside, so its corner is mapped to
    // window coordinates and its rectangle compared with the window's.
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    const QRect r(page->saveButton()->mapTo(window.get(), QPoint(0, 0)), page->saveButton()->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(r));
}

TEST_F(AddCompanyPageTest, aFilledFormCreatesTheCompanyWithTheExactBodyAndClosesThePage)
{
    AddNewCompanyScreenDesktop* page = openAddPage();
    ASSERT_NE(page, nullptr);
    testing_support::ToastCapture toasts;
    type(page, "companyName", QStringLiteral("Bluewater Freight"));
    type(page, "contactPerson", QStringLiteral("Ines Duarte"));
    type(page, "employees", QStringLiteral("250"));
    type(page, "website", QStringLiteral("bluewater.example"));
    type(page, "annualRevenue", QStringLiteral("4500000"));
    type(page, "industry", QStringLiteral("Logistics"));
    type(page, "technology", QStringLiteral("SAP"));
    type(page, "email", QStringLiteral("hello@bluewater.example"));
    // A pasted international number loses the code the field shows.
    QLineEdit* phone = editOf(page, "phone");
    ASSERT_NE(phone, nullptr);
    // The paste carries a plus and spaces as well as the code; what remains is the bare ten-digit
    // national number.
    QApplication::clipboard()->setText(QStringLiteral("+91 98765 43210"));
    QTest::mouseClick(phone, Qt::LeftButton);
    QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
    flushEvents();
    EXPECT_EQ(page->controller()->phoneController->text(), QStringLiteral("9876543210"));
    type(page, "linkedin", QStringLiteral("http://linkedin.com/company/bluewater"));

    // A chosen contact leaves the list it was chosen from; its chip takes it off again.
    ASSERT_TRUE(spinUntil([&] { return !page->contacts()->availableContactNames.peek().isEmpty(); }));
    // The name is taken from whatever the server delivered, so the test depends on no particular
    // contact.
    const QString someone = page->contacts()->availableContactNames.peek().first();
    auto* picker = page->findChild<SearchableDropdownFieldBase*>(QStringLiteral("selectContacts"));
    ASSERT_NE(picker, nullptr);
    click(picker);
    ASSERT_TRUE(picker->isOpen());
    QWidget* row = testing_support::shownDropdownRow(picker->panel(), someone);
    ASSERT_NE(row, nullptr);
    click(row);
    ASSERT_TRUE(spinUntil([&] { return page->contacts()->selectedContactNames.peek() == QStringList { someone }; }));
    ASSERT_TRUE(spinUntil([&] { return page->findChild<QPushButton*>(QStringLiteral("contactChip")) != nullptr; }));
    // The picker is looked up afresh, so the next step does not rely on the same widget having
    // survived the selection.
    picker = page->findChild<SearchableDropdownFieldBase*>(QStringLiteral("selectContacts"));
    ASSERT_NE(picker, nullptr);
    click(picker);
    EXPECT_EQ(testing_support::shownDropdownRow(picker->panel(), someone), nullptr);
    // Escape is meant for the open dropdown, which would otherwise be in the way of the save
    // click. No widget may hold focus, hence the guard.
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Escape);
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_company_filled"));

    // Read before saving, because the page closes on success and its controller should not be
    // reached through it afterwards.
    const QString country = page->controller()->selectedCountry.peek().value_or(QString());
    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Company created successfully")); }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    boost::json::object expected;
    expected["company_name"] = "Bluewater Freight";
    expected["contact_person"] = "Ines Duarte";
    expected["employees"] = "250";
    expected["email"] = "hello@bluewater.example";
    expected["phone"] = "+919876543210";
    expected["annual_revenue"] = "4500000";
    expected["industry"] = "Logistics";
    expected["technology"] = "SAP";
    expected["company_country"] = country.toStdString();
    expected["partner_id"] = nullptr;
    expected["contact_person_id"] = nullptr;
    expected["website"] = "https://bluewater.example";
    expected["linkedin"] = "http://linkedin.com/company/bluewater";
    EXPECT_EQ(lastCreateBody(), boost::json::serialize(expected));
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages().size() == 1; })) << "the page closes";

    // Opening again starts empty but keeps the dial code.
    auto* companies = qobject_cast<CompanyScreenDesktop*>(rootPage());
    ASSERT_NE(companies, nullptr);
    click(companies->findChild<QWidget*>(QStringLiteral("addCompanyButton")));
    flushEvents();
    auto* again = qobject_cast<AddNewCompanyScreenDesktop*>(nav()->stackPages().value(1));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(editOf(again, "companyName")->text().isEmpty());
    EXPECT_TRUE(again->contacts()->selectedContactNames.peek().isEmpty());
    // The reopened form has lost its texts and chosen contacts, but the dial code is still there,
    // so a phone number can be entered straight away.
    EXPECT_EQ(again->controller()->selectedDialCode.peek(), std::optional<QString>(QStringLiteral("91")));
}

TEST_F(AddCompanyPageTest, aSavedCompanyShowsInTheListAtOnceWithTheNewTotal)
{
    AddNewCompanyScreenDesktop* page = openAddPage();
    ASSERT_NE(page, nullptr);
    auto* companies = qobject_cast<CompanyScreenDesktop*>(rootPage());
    ASSERT_NE(companies, nullptr);
    // The total must already be above zero, which shows the footer was filled before it serves as
    // the baseline.
    const qint64 totalBefore = companies->footer()->total();
    ASSERT_GT(totalBefore, 0);
    testing_support::ToastCapture toasts;
    // Only the two required fields are filled, which is enough for a create.
    type(page, "companyName", QStringLiteral("Saltmarsh Ceramics"));
    type(page, "contactPerson", QStringLiteral("Odile Marchetti"));
    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.messages().contains(QStringLiteral("Company created successfully")); }))
        << toasts.failures().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages().size() == 1; }));
    // No search, no refresh: the list shows the new company and counts it.
    const auto listed = [&] {
        // Searches the rows the model currently holds; a miss returns false and spinUntil asks
        // again.
        for (int r = 0; r < companies->companiesModel()->rowCount(); ++r)
            if (companies->companiesModel()->index(r, CompaniesTableModel::Name).data().toString()
                == u"Saltmarsh Ceramics")
                return true;
        return false;
    };
    ASSERT_TRUE(spinUntil(listed));
    // Waited for separately from the row, since the list and the footer need not change in the
    // same step.
    EXPECT_TRUE(spinUntil([&] { return companies->footer()->total() == totalBefore + 1; }))
        << companies->footer()->total() << " after " << totalBefore;
    testing_support::saveScreenshot(window.get(), QStringLiteral("companies_after_add"));
}

TEST_F(AddCompanyPageTest, aRefusedCreateShowsTheServersTextAndKeepsTheForm)
{
    AddNewCompanyScreenDesktop* page = openAddPage();
    ASSERT_NE(page, nullptr);
    testing_support::ToastCapture toasts;
    type(page, "companyName", QStringLiteral("Bluewater Freight"));
    type(page, "contactPerson", QStringLiteral("Ines Duarte"));
    // Typed key by key, a number starting with 91 passes through every length up to ten digits
    // without losing its start.
    type(page, "phone", QStringLiteral("9198765432"));
    EXPECT_EQ(page->controller()->phoneController->text(), QStringLiteral("9198765432")) << "typing is never cut";
    // Pasted, a national number whose first digits are the code's keeps them all.
    QLineEdit* phone = editOf(page, "phone");
    ASSERT_NE(phone, nullptr);
    // The field is emptied first so the paste lands in an empty one; otherwise it would join the
    // ten digits already there.
    phone->selectAll();
    QTest::keyClick(phone, Qt::Key_Delete);
    QApplication::clipboard()->setText(QStringLiteral("91987 65432"));
    QTest::mouseClick(phone, Qt::LeftButton);
    QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
    flushEvents();
    // The widget and the controller are both checked, because the body is built from the
    // controller while the user sees the widget.
    EXPECT_EQ(phone->text(), QStringLiteral("9198765432"));
    EXPECT_EQ(page->controller()->phoneController->text(), QStringLiteral("9198765432"));
    // Armed right before the save, so the create is the request that meets the failure and not an
    // earlier one on the same path.
    server().failNext("/companies/", 500);
    click(page->saveButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_FALSE(toasts.failures().first().isEmpty());
    // Two pages on the stack are the list and the form, so the refusal did not close it. With the
    // text kept and the button enabled, the user can simply save again.
    EXPECT_EQ(nav()->stackPages().size(), 2) << "the page stays";
    EXPECT_EQ(editOf(page, "companyName")->text(), QStringLiteral("Bluewater Freight"));
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(AddCompanyPageTest, numberFieldsKeepDigitsAndErrorLinesMoveNothing)
{
    AddNewCompanyScreenDesktop* page = openAddPage();
    ASSERT_NE(page, nullptr);
    type(page, "employees", QStringLiteral("abc"));
    EXPECT_EQ(editOf(page, "employees")->text(), QString());
    // Letters are dropped one by one while the digits around them stay: 1a2b0 becomes 120.
    type(page, "employees", QStringLiteral("1a2b0"));
    EXPECT_EQ(editOf(page, "employees")->text(), QStringLiteral("120"));
    type(page, "annualRevenue", QStringLiteral("lots"));
    EXPECT_EQ(editOf(page, "annualRevenue")->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("$5,000,000"));
    // The paste goes to the annual revenue field, which still has focus from the typing above.
    // Currency sign and commas are dropped, leaving 5000000.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editOf(page, "annualRevenue")->text(), QStringLiteral("5000000"));

    // The messages under Company Name and Contact Person take room that was
    // kept for them: no field moves, beside them or below.
    QMap<QString, QPoint> before;
    // Positions are taken relative to the page, so only a shift within the form would show up.
    for (const char* name : { "companyName", "contactPerson", "employees", "website", "annualRevenue", "industry" })
        before.insert(QString::fromLatin1(name), editOf(page, name)->mapTo(page, QPoint(0, 0)));
    click(page->saveButton());
    EXPECT_TRUE(shown(page, QStringLiteral("Company name is required")));
    // Measuring before the layout settles could miss a late shift.
    testing_support::waitUntilStill(window.get());
    // The temporary from toLatin1 lives until the end of the full expression, so the pointer
    // handed to editOf stays valid during the call.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(editOf(page, it.key().toLatin1().constData())->mapTo(page, QPoint(0, 0)), it.value())
            << it.key().toStdString();
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_company_errors_in_place"));
}
