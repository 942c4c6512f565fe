// The desktop company profile against the stand-in: its columns, the record
// it shows, its edit drawers and what they send.

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/link_text/link_text.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_horizontal_scroll_area.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/companies_controller.h"
#include "core/text_editing_controller.h"
#include "models/company/company_details.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_screen_desktop.h"
#include "pages/companies/profile/company_edit_drawers_desktop.h"
#include "pages/companies/profile/company_profile_columns.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/dev/fit_check.h"

#include "../shell_nav/shell_nav_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <boost/json.hpp>

namespace {

using testing_support::flushEvents;
using testing_support::spinUntil;

// Holds the ways into a profile and the helpers that read and edit it. openFromTable clicks its
// way through the table, openProfile goes straight by id, and both end in topProfile. The drawer
// tests call openDrawer, retype and saveAndWait in that order, then compare lastPut with the body
// expected and fieldValue with what the page shows after its reload. The details come from one
// controller that the open profiles share, so opening a second profile replaces the record held
// for the first.
class CompanyProfileTest : public ShellNavTest {
protected:
    CompaniesController* companies() const { return core::find<CompaniesController>(); }

    // The Companies page, then a click on the name of row `row`.
    CompanyProfileScreenDesktop* openFromTable(int row = 0, const SeededUser& user = kAdmin)
    {
        openShell(user);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("companies2"));
        if (!entry || entry->isHidden())
            entry = sidebar()->itemFor(QStringLiteral("companies1"));
        EXPECT_TRUE(entry);
        if (!entry)
            return nullptr;
        click(entry);
        auto* page = qobject_cast<CompanyScreenDesktop*>(rootPage());
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // Rows count from zero, so row 0 needs one row in the model and row 2 needs three before
        // there is a cell to click.
        EXPECT_TRUE(spinUntil([&] { return page->companiesModel()->rowCount() > row; }));
        testing_support::waitForAnswers();
        DtTableView* view = page->companiesTable()->frozenView();
        const QRect cell = view->visualRect(page->companiesModel()->index(row, CompaniesTableModel::Name));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        flushEvents();
        return topProfile();
    }

    // An empty stack and a top page of another kind both give null, so callers have one value to
    // assert on.
    CompanyProfileScreenDesktop* topProfile() const
    {
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : qobject_cast<CompanyProfileScreenDesktop*>(pages.last());
    }

    // Goes past the table, so an id that no row holds can be opened too. The page returned may
    // still be loading; callers wait with loaded or look at its bodyState.
    CompanyProfileScreenDesktop* openProfile(qint64 id, bool master = false)
    {
        CompanyProfileScreenDesktop::open(id, master, QStringLiteral("Company"));
        flushEvents();
        return topProfile();
    }

    // The body has other states, among them loading, notFound and loadFailed. The record's own
    // widgets can be relied on in this one.
    static bool loaded(CompanyProfileScreenDesktop* p) { return p->bodyState() == u"profile"; }

    // Both columns, the record cards (in their own column or under the
    // left one) and every tab pill whole inside the strip's visible part.
    void expectEveryColumnAndTabShown(CompanyProfileScreenDesktop* page)
    {
        for (const char* column : { "leftColumn", "middleColumn" }) {
            auto* w = page->findChild<QWidget*>(QString::fromLatin1(column));
            ASSERT_NE(w, nullptr) << column;
            EXPECT_TRUE(w->isVisible()) << column;
            // The column's right edge is mapped into the window: in a window 1200 wide, a column
            // that ends at 1210 fails although it counts as visible.
            EXPECT_LE(w->mapTo(window.get(), QPoint(w->width(), 0)).x(), window->width()) << column;
        }
        auto* cards = page->findChild<QWidget*>(QStringLiteral("companyRightSidebar"));
        ASSERT_NE(cards, nullptr);
        EXPECT_TRUE(cards->isVisible());
        EXPECT_GE(cards->width(), 260);
        DtTabStrip* strip = page->tabStrip();
        QWidget* viewport = strip->scrollArea()->viewport();
        // A pill scrolled partly out still counts as visible, so its rectangle is compared with
        // the viewport's: in one 300 wide, a pill from 250 to 340 fails.
        for (int i = 0; i < strip->count(); ++i) {
            QWidget* pill = strip->pill(i);
            const QRect shown(pill->mapTo(viewport, QPoint(0, 0)), pill->size());
            EXPECT_TRUE(viewport->rect().contains(shown)) << "tab " << i << " cut at " << window->width();
        }
    }

    // Goes by the fieldLabel property and passes over hidden fields, as one with the same label
    // may exist out of sight. An empty result means no such field, or one whose value is empty; a
    // cleared Total Funding can be told from both, since the page shows a dash for it.
    static QString fieldValue(QWidget* page, const QString& label)
    {
        for (QWidget* w : page->findChildren<QWidget*>())
            if (w->property("fieldLabel").toString() == label && w->isVisible())
                if (auto* v = w->findChild<QLabel*>(QStringLiteral("fieldValue")))
                    return v->text();
        return {};
    }

    // Gives null for a section that is not there as well as for one without an edit link.
    static QWidget* editLinkOf(QWidget* page, const QString& section)
    {
        for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("overviewSection")))
            if (w->property("sectionTitle").toString() == section)
                return w->findChild<QWidget*>(QStringLiteral("sectionEdit"));
        return nullptr;
    }

    // The form is found by its object name under the window, so an earlier drawer has to be gone
    // before the next is opened; saveAndWait sees to that. The window is then left to come to
    // rest, because clicks on a form that is still sliding could miss.
    EditDrawerForm* openDrawer(CompanyProfileScreenDesktop* page, const QString& section)
    {
        QWidget* edit = editLinkOf(page, section);
        EXPECT_NE(edit, nullptr) << section.toStdString();
        if (!edit)
            return nullptr;
        click(edit);
        flushEvents();
        auto* form = window->findChild<EditDrawerForm*>(QStringLiteral("companyEditDrawer"));
        EXPECT_NE(form, nullptr);
        if (form)
            testing_support::waitUntilStill(window.get());
        return form;
    }

    // Empties and fills the field by key presses, which make the line edit report edits by the
    // user; setting the text from code would not send textEdited. An empty text leaves the field
    // cleared.
    static void retype(QWidget* form, const char* name, const QString& text)
    {
        QWidget* field = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        QLineEdit* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << name;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(edit, text);
    }

    // Gives the raw body, so that a test can compare the whole string, order of the keys included.
    // No PUT yet gives an empty string.
    static std::string lastPut(qint64 id)
    {
        const auto seen = server().lastRequest("/companies/" + std::to_string(id) + "/", "PUT");
        return seen ? seen->body : std::string();
    }

    // True once the toast has shown, two more calls have reached the company's path, the answers
    // are in and the drawer is gone. The two calls are the PUT and the reload after it: with 3
    // counted before the click, the wait is for 5. Opening a drawer or comparing fields before
    // that could meet the old form or the old record.
    bool saveAndWait(EditDrawerForm* form, qint64 id, testing_support::ToastCapture& toasts, const QString& done)
    {
        const int before = server().callCount("/companies/" + std::to_string(id) + "/");
        // This pointer turns null by itself when the form is destroyed, so the last wait can ask
        // about the form without touching a deleted object.
        QPointer<EditDrawerForm> saved(form);
        click(form->header()->saveButton());
        // The saved drawer slides out before it goes; until then a search for
        // the next drawer would find this one.
        return spinUntil([&] { return toasts.messages().contains(done); })
            && spinUntil([&] { return server().callCount("/companies/" + std::to_string(id) + "/") >= before + 2; })
            && testing_support::waitForAnswers() && spinUntil([&] { return saved.isNull(); });
    }
};

} // namespace

// Checks the text helpers without a window or a server. One record is changed step by step, so an
// expectation further down depends on the assignments above it.
TEST(CompanyProfileTexts, initialsColoursDatesAndEmails)
{
    using namespace company_profile;
    // One word gives its first two letters and several words the initials of the first two, in
    // capitals. Blanks around the name do not count, a single letter stands alone, and a name of
    // blanks gives a question mark.
    EXPECT_EQ(initials(QStringLiteral("  river  ")), QStringLiteral("RI"));
    EXPECT_EQ(initials(QStringLiteral("x")), QStringLiteral("X"));
    EXPECT_EQ(initials(QStringLiteral("blue river labs")), QStringLiteral("BR"));
    EXPECT_EQ(initials(QStringLiteral("   ")), QStringLiteral("?"));
    EXPECT_EQ(initials(QStringLiteral("System")), QStringLiteral("SY"));
    // The same name has to give the same colour on a second call, or a company's avatar would
    // change between two drawings.
    EXPECT_EQ(avatarColor(QStringLiteral("Acme")), avatarColor(QStringLiteral("Acme")));
    EXPECT_EQ(formatDateTime(std::nullopt), QString());

    CompanyDetailsModel c;
    c.corporatePhone = QStringLiteral(" ops@river.example ");
    c.emails = json::Array {};
    // The corporate phone can hold an email address. With an empty array of emails, a value with
    // an @ sign is taken from there and trimmed, while the real number set next gives no address.
    EXPECT_EQ(primaryEmail(c), QStringLiteral("ops@river.example"));
    c.corporatePhone = QStringLiteral("+44 20 7946 0951");
    EXPECT_EQ(primaryEmail(c), QString());
    AssociatedContact blank;
    blank.email = QStringLiteral("  ");
    AssociatedContact second;
    second.email = QStringLiteral("second@river.example");
    c.associatedContacts = { blank, second };
    c.emails = nullptr;
    // The first contact's address is blank, so this result shows that blank ones are passed over
    // instead of ending the search.
    EXPECT_EQ(meetingEmail(c), QStringLiteral("second@river.example"));
    c.emails = json::Value("single@river.example");
    // A single string in place of an array counts as well, and it goes before the contacts, which
    // are still set.
    EXPECT_EQ(meetingEmail(c), QStringLiteral("single@river.example"));
    c.companyPhone = QStringLiteral("  ");
    // A company phone made of blanks counts as none, so the corporate phone steps in.
    EXPECT_EQ(quickActionPhone(c), QStringLiteral("+44 20 7946 0951"));
    // A large whole number is written out in digits, not in the exponent form that a floating
    // point value may take.
    EXPECT_EQ(valueText(json::Value(2500000)), QStringLiteral("2500000"));
    EXPECT_EQ(valueText(json::Value(nullptr)), QString());
    EXPECT_TRUE(company_drawers::isValidUrl(QStringLiteral("river.example")));
    // An empty address passes, which lets a link be cleared in the drawer. A bare word without a
    // dot does not.
    EXPECT_TRUE(company_drawers::isValidUrl(QString()));
    EXPECT_FALSE(company_drawers::isValidUrl(QStringLiteral("river")));
}

// Checks the record and the tabs first and the layout then at several widths, because the record
// cards move between a column of their own and the left one as the window changes.
TEST_F(CompanyProfileTest, aNameInTheTableOpensTheProfileOfThatCompanyWithEveryTabAndCard)
{
    CompanyProfileScreenDesktop* page = openFromTable(0);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return loaded(page); }));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    // The page's id is the one it was opened for and the record is what the controller holds, so
    // the two agree just when the right company was loaded.
    EXPECT_EQ(companies()->companyDetails.peek()->id, page->companyId());
    expectEveryColumnAndTabShown(page);
    auto* name = page->findChild<QLabel*>(QStringLiteral("companyName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), companies()->companyDetails.peek()->companyName.trimmed());
    auto* activity = page->findChild<QWidget*>(QStringLiteral("recentActivity"));
    ASSERT_NE(activity, nullptr);
    EXPECT_FALSE(activity->property("actor").toString().isEmpty());
    // fieldValue gives an empty string when no visible field has the label, which is what is
    // wanted here: the name already stands in the card.
    EXPECT_EQ(fieldValue(page, QStringLiteral("Company Name")), QString()) << "no Company Name row";
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_profile_1280x800"));

    click(page->tabStrip()->pill(2));
    EXPECT_EQ(page->activeTab(), CompanyProfileScreenDesktop::Tab::notes);
    auto* notes = page->findChild<QWidget*>(QStringLiteral("companyNotesTab"));
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isVisible());
    click(page->tabStrip()->pill(3));
    auto* meeting = page->findChild<QWidget*>(QStringLiteral("meetingBody"));
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->property("recordKind").toString(), QStringLiteral("company"));
    // The property is read as a string, so the id is turned into text for the comparison.
    EXPECT_EQ(meeting->property("recordId").toString(), QString::number(page->companyId()));

    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    auto* middle = page->findChild<QWidget*>(QStringLiteral("middleColumn"));
    EXPECT_GE(middle->width(), 400);
    expectEveryColumnAndTabShown(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_profile_1200x700"));
    // The last tab still answers a click there.
    click(page->tabStrip()->pill(0));
    // The first tab was chosen in between, because the meeting tab was already active and a click
    // on it alone would prove nothing.
    click(page->tabStrip()->pill(3));
    EXPECT_EQ(page->activeTab(), CompanyProfileScreenDesktop::Tab::meeting);

    // On a wide window the record cards stand in their own column again.
    window->resize(1600, 900);
    testing_support::waitUntilStill(window.get());
    auto* right = page->findChild<QWidget*>(QStringLiteral("rightColumn"));
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->isVisible());
    // The cards are found by the same name in either place, so their parent column is what tells
    // that they have moved.
    EXPECT_TRUE(right->isAncestorOf(page->findChild<QWidget*>(QStringLiteral("companyRightSidebar"))));
    expectEveryColumnAndTabShown(page);
}

// The company of the longest name and address shown: at both window sizes
// each column holds its cards whole, their texts shown or ending in "…".
TEST_F(CompanyProfileTest, theColumnsHoldTheCardsOfTheLongestNamedCompanyWhole)
{
    openShell(kAdmin);
    click(sidebar()->itemFor(QStringLiteral("companies2"))->isHidden()
            ? sidebar()->itemFor(QStringLiteral("companies1"))
            : sidebar()->itemFor(QStringLiteral("companies2")));
    auto* list = qobject_cast<CompanyScreenDesktop*>(rootPage());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(spinUntil([&] { return list->companiesModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    int longest = 0;
    // Name and website count together, in characters: a name of 12 and a website of 18 make 30.
    const auto length = [&](int r) {
        const CompanyData& c = list->companiesModel()->companyAt(r);
        return c.companyName.size() + c.website.size();
    };
    // A row has to be strictly longer to take over, so the first of equal rows stays chosen.
    for (int r = 1; r < list->companiesModel()->rowCount(); ++r)
        if (length(r) > length(longest))
            longest = r;
    DtTableView* view = list->companiesTable()->frozenView();
    click(
        view->viewport(), view->visualRect(list->companiesModel()->index(longest, CompaniesTableModel::Name)).center());
    CompanyProfileScreenDesktop* page = topProfile();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return loaded(page); }));
    testing_support::waitForAnswers();
    for (const QSize size : { QSize(1920, 1080), QSize(1200, 700) }) {
        // Adds the width to a failure message, which otherwise would not tell at which of the two
        // sizes the check failed.
        SCOPED_TRACE(size.width());
        window->resize(size);
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("company_profile_longest_%1x%2").arg(size.width()).arg(size.height()));
        // These checks return the offending items, so comparing with an empty list prints what
        // does not fit and not just that something does not.
        EXPECT_EQ(fit_check::widerThanTheirView(page), QStringList());
        EXPECT_EQ(fit_check::cutAtTheSides(page), QStringList());
        EXPECT_EQ(fit_check::textsCutShort(page), QStringList());
        // The website under the name keeps the card's inset at both sides.
        QWidget* card = page->findChild<QWidget*>(QStringLiteral("companyProfileCard"));
        ASSERT_TRUE(card);
        LinkText* site = card->findChild<LinkText*>();
        ASSERT_TRUE(site);
        const int left = site->mapTo(card, QPoint()).x();
        EXPECT_GE(left, 12) << "the website starts on the card's edge";
        // What is left to the right of the link is its other inset. In a card 280 wide, a link
        // starting at 16 and 240 wide leaves 280 - 256 = 24 and passes; one 255 wide leaves 9 and
        // fails.
        EXPECT_GE(card->width() - (left + site->width()), 12);
    }
}

// The first profile stays on the stack below while a company that does not exist is opened and
// closed, so the way back to a page whose record was replaced is checked too.
TEST_F(CompanyProfileTest, anUnknownCompanyIsNotFoundAndARefusedLoadIsAskedAgain)
{
    CompanyProfileScreenDesktop* first = openFromTable(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(spinUntil([&] { return loaded(first); }));
    testing_support::waitForAnswers();

    CompanyProfileScreenDesktop* missing = openProfile(987654);
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(spinUntil([&] { return missing->bodyState() == u"notFound"; }));
    EXPECT_TRUE(missing->findChild<QWidget*>(QStringLiteral("companyNotFound"))->isVisible());
    nav()->pop();
    flushEvents();

    // The first page is shown again: it holds no record now and asks for its own.
    ASSERT_TRUE(spinUntil([&] { return loaded(first); }));
    EXPECT_EQ(companies()->companyDetails.peek()->id, first->companyId());

    // Another row than the one first opened, so the refused load is for a company whose record is
    // not the one held.
    const qint64 other = companies()->all.state.rows.peek().at(1).id;
    const std::string path = "/companies/" + std::to_string(other) + "/";
    server().failNext(path, 500);
    CompanyProfileScreenDesktop* refused = openProfile(other);
    ASSERT_NE(refused, nullptr);
    // A refusal is no absence: its reason with Retry, not "Company not found".
    ASSERT_TRUE(spinUntil([&] { return refused->bodyState() == u"loadFailed"; }));
    // Counted after the refusal has arrived, so the one further call expected below is the one
    // made by Retry.
    const int asked = server().callCount(path);
    auto* retry = refused->findChild<QAbstractButton*>(QStringLiteral("profileLoadFailureRetry"));
    ASSERT_NE(retry, nullptr);
    click(retry);
    ASSERT_TRUE(spinUntil([&] { return loaded(refused); }));
    EXPECT_EQ(server().callCount(path), asked + 1);
    EXPECT_EQ(companies()->companyDetails.peek()->id, other);
}

// The controller still holds A's record when B opens, and B's record when A lies beneath it. Each
// page therefore has to compare the record held with its own id before it shows it.
TEST_F(CompanyProfileTest, aProfileOpenedWhileAnotherIsHeldNeverShowsTheOther)
{
    CompanyProfileScreenDesktop* a = openFromTable(0);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(spinUntil([&] { return loaded(a); }));
    testing_support::waitForAnswers();
    const QString nameA = companies()->companyDetails.peek()->companyName;
    const qint64 idB = companies()->all.state.rows.peek().at(2).id;
    // With equal ids the checks below would compare a company with itself.
    ASSERT_NE(idB, a->companyId());
    // Holding the answer back keeps B in its loading state long enough to see whether A's record
    // shows there meanwhile.
    server().delayNext("/companies/" + std::to_string(idB) + "/", 400);
    CompanyProfileScreenDesktop* b = openProfile(idB);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bodyState(), QStringLiteral("loading"));
    EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("companyName")), nullptr);
    bool sawA = false;
    // The condition does the watching as well: at each turn it looks for A's name in B's page
    // before it asks whether B has loaded, so a name that stands there for a moment can be
    // noticed. The outcome of the wait is asserted after the loop.
    spinUntil([&] {
        if (auto* n = b->findChild<QLabel*>(QStringLiteral("companyName")); n && n->text() == nameA.trimmed())
            sawA = true;
        return loaded(b);
    });
    ASSERT_TRUE(loaded(b));
    EXPECT_FALSE(sawA);
    EXPECT_EQ(companies()->companyDetails.peek()->id, idB);
    EXPECT_NE(a->bodyState(), QStringLiteral("profile")) << "A does not show B's record";
}

// Pops the page while its request is out, then lets the answer arrive with no page left to show
// it.
TEST_F(CompanyProfileTest, closingTheProfileDuringItsLoadIsSafe)
{
    openShell(kAdmin);
    auto* c = core::isRegistered<CompaniesController>() ? companies() : nullptr;
    (void)c;
    // Long enough that the profile is still loading on a busy machine.
    server().delayNext("/companies/3/", 3000);
    CompanyProfileScreenDesktop* page = openProfile(3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->bodyState(), QStringLiteral("loading"));
    nav()->pop();
    flushEvents();
    // The test has to stay until the delayed answer is in, since its arrival after the page has
    // gone is the moment under test. The flush then runs what that answer has queued.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_TRUE(nav()->stackPages().size() <= 1);
}

TEST_F(CompanyProfileTest, theDetailsDrawerSendsItsExactBodyAndTheProfileShowsTheReloadedValues)
{
    CompanyProfileScreenDesktop* page = openFromTable(0);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return loaded(page); }));
    testing_support::waitForAnswers();
    // A copy, because the reload after the save replaces the controller's record, while the fields
    // left alone have to go out with their old values.
    const CompanyDetailsModel before = *companies()->companyDetails.peek();
    testing_support::ToastCapture toasts;
    EditDrawerForm* form = openDrawer(page, QStringLiteral("Company Details"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("companyName")), nullptr) << "the name is not offered";
    retype(form, "email", QStringLiteral("desk@river.example"));
    retype(form, "employees", QStringLiteral("321"));
    retype(form, "companyPhone", QStringLiteral("9876500011"));
    retype(form, "state", QStringLiteral("Ontario"));
    retype(form, "city", QStringLiteral("Toronto"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_details_drawer"));
    ASSERT_TRUE(saveAndWait(form, page->companyId(), toasts, QStringLiteral("Company details updated successfully")));

    // The phone goes out with the code its field shows.
    const auto split = CountryCodePickerField::parsePhoneNumber(before.companyPhone);
    // A stored phone without a readable code falls back to 91, so the typed 9876500011 goes out as
    // +919876500011. With a stored code of 44 it would be +449876500011.
    const std::string parsed = split ? split->countryCode.toStdString() : std::string("91");
    // The keys have to be added in the order the drawer sends them: the object is written out in
    // the order of insertion, and the comparison is of whole strings.
    boost::json::object expected;
    expected["company_name"] = before.companyName.trimmed().toStdString();
    expected["email"] = "desk@river.example";
    expected["industry"] = before.industry.trimmed().toStdString();
    expected["employees"] = "321";
    expected["phone"] = ("+" + parsed + "9876500011");
    // An address kept in the corporate phone is not a number, so it goes out as an empty string.
    expected["corporate_phone"]
        = before.corporatePhone.contains(u'@') ? std::string() : before.corporatePhone.trimmed().toStdString();
    expected["company_country"] = before.companyCountry.trimmed().toStdString();
    expected["company_state"] = "Ontario";
    expected["company_city"] = "Toronto";
    EXPECT_EQ(lastPut(page->companyId()), boost::json::serialize(expected));
    // The page redraws some time after the reload, so the first field is waited for. The others
    // come from the same record and can be read at once.
    ASSERT_TRUE(spinUntil([&] { return fieldValue(page, QStringLiteral("City")) == u"Toronto"; }));
    EXPECT_EQ(fieldValue(page, QStringLiteral("Employees")), QStringLiteral("321"));
    EXPECT_EQ(fieldValue(page, QStringLiteral("Email")), QStringLiteral("desk@river.example"));
    EXPECT_EQ(window->findChild<EditDrawerForm*>(QStringLiteral("companyEditDrawer")), nullptr);
}

// Employees are stored as ranges ("1-10"): each drawer shows the range as
// stored, and a range typed over it goes out as typed.
TEST_F(CompanyProfileTest, anEmployeeRangeIsShownAndEditedAsStored)
{
    CompanyProfileScreenDesktop* page = openFromTable(0);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return loaded(page); }));
    testing_support::waitForAnswers();
    const QString stored = companies()->companyDetails.peek()->employees;
    // A stored value without a dash would prove nothing about ranges, so the test stops here in
    // that case.
    ASSERT_TRUE(stored.contains(u'-')) << stored.toStdString();
    // Reads what the form shows at the time of the call. A missing field gives a text that no
    // range equals, so the comparison fails with a message instead of going through a null
    // pointer.
    const auto shown = [](QWidget* form) {
        QWidget* field = form->findChild<QWidget*>(QStringLiteral("employees"));
        QLineEdit* edit = field ? field->findChild<QLineEdit*>() : nullptr;
        return edit ? edit->text() : QStringLiteral("<no field>");
    };
    testing_support::ToastCapture toasts;
    EditDrawerForm* form = openDrawer(page, QStringLiteral("Company Details"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(shown(form), stored);
    retype(form, "employees", QStringLiteral("11-50"));
    EXPECT_EQ(shown(form), QStringLiteral("11-50"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_details_employee_range"));
    ASSERT_TRUE(saveAndWait(form, page->companyId(), toasts, QStringLiteral("Company details updated successfully")));
    // The value is read as a JSON string, since a range cannot be sent as a number.
    EXPECT_EQ(
        std::string(boost::json::parse(lastPut(page->companyId())).as_object().at("employees").as_string()), "11-50");
    ASSERT_TRUE(spinUntil([&] { return fieldValue(page, QStringLiteral("Employees")) == u"11-50"; }));

    form = openDrawer(page, QStringLiteral("Financial Information"));
    ASSERT_NE(form, nullptr);
    // Both drawers edit the same stored value, so this one has to open with what the other has
    // just saved.
    EXPECT_EQ(shown(form), QStringLiteral("11-50"));
    // A range with no upper end and a plus sign can be typed as well. This form is not saved; what
    // it shows is the check.
    retype(form, "employees", QStringLiteral("10001+"));
    EXPECT_EQ(shown(form), QStringLiteral("10001+"));
}

// Funding and link are given a value first and cleared in a second save, so that there is
// something stored for the empty value to remove.
TEST_F(CompanyProfileTest, anEmptiedFundingOrLinkFieldIsSentEmptyAndClearsTheStoredValue)
{
    CompanyProfileScreenDesktop* page = openFromTable(0);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return loaded(page); }));
    testing_support::waitForAnswers();
    const qint64 id = page->companyId();
    const QString name = companies()->companyDetails.peek()->companyName.trimmed();
    testing_support::ToastCapture toasts;

    EditDrawerForm* form = openDrawer(page, QStringLiteral("Financial Information"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("annualRevenue")), nullptr) << "not offered";
    retype(form, "totalFunding", QStringLiteral("2500000"));
    retype(form, "latestFunding", QStringLiteral("Series B"));
    ASSERT_TRUE(saveAndWait(form, id, toasts, QStringLiteral("Financial information updated successfully")));
    ASSERT_TRUE(spinUntil([&] { return fieldValue(page, QStringLiteral("Total Funding")) == u"2500000"; }));

    form = openDrawer(page, QStringLiteral("Financial Information"));
    ASSERT_NE(form, nullptr);
    retype(form, "totalFunding", QString());
    ASSERT_TRUE(saveAndWait(form, id, toasts, QStringLiteral("Financial information updated successfully")));
    const boost::json::object sent = boost::json::parse(lastPut(id)).as_object();
    // Reading a key that is absent throws, so this also shows that the cleared field is sent as an
    // empty string and not left out. The funding round typed earlier goes out again unchanged.
    EXPECT_EQ(std::string(sent.at("total_funding").as_string()), "");
    EXPECT_EQ(std::string(sent.at("latest_funding").as_string()), "Series B");
    EXPECT_FALSE(sent.contains("annual_revenue"));
    ASSERT_TRUE(spinUntil([&] { return fieldValue(page, QStringLiteral("Total Funding")) == u"—"; }));

    form = openDrawer(page, QStringLiteral("Social Media"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("website")), nullptr) << "not offered";
    retype(form, "linkedin", QStringLiteral("linkedin.com/company/river"));
    ASSERT_TRUE(saveAndWait(form, id, toasts, QStringLiteral("Social media updated successfully")));
    // The body has the company's name and the one link that was filled. The scheme is put before
    // the address on sending, as the typed text had none.
    boost::json::object social;
    social["company_name"] = name.toStdString();
    social["linkedin"] = "https://linkedin.com/company/river";
    EXPECT_EQ(lastPut(id), boost::json::serialize(social));
    ASSERT_TRUE(spinUntil([&] {
        return companies()->companyDetails.peek()->companyLinkedinUrl
            == std::optional<QString>(QStringLiteral("https://linkedin.com/company/river"));
    }));
    form = openDrawer(page, QStringLiteral("Social Media"));
    ASSERT_NE(form, nullptr);
    // The stored address has its scheme, yet the field leaves it off and shows the address as it
    // was typed.
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("linkedin"))->findChild<QLineEdit*>()->text(),
        QStringLiteral("linkedin.com/company/river"));
    // A bare word is not a valid address, so the save stops in the form. The drawer stays open,
    // which is why the same form takes the next entry.
    retype(form, "linkedin", QStringLiteral("river"));
    click(form->header()->saveButton());
    EXPECT_EQ(toasts.failures().last(), QStringLiteral("Please fill all required fields"));
    retype(form, "linkedin", QString());
    ASSERT_TRUE(saveAndWait(form, id, toasts, QStringLiteral("Social media updated successfully")));
    // Giving an existing key a new value keeps its place, so the order still matches the body
    // sent.
    social["linkedin"] = "";
    EXPECT_EQ(lastPut(id), boost::json::serialize(social));
    // A cleared link is read back as no value at all, not as an empty string.
    ASSERT_TRUE(spinUntil([&] { return !companies()->companyDetails.peek()->companyLinkedinUrl; }));
}

TEST_F(CompanyProfileTest, aMasterProfileReadsTheMasterCatalogueAndOffersNoEdits)
{
    openShell(kMasterAdmin);
    // Taken before the first visit, because each of the two visits should add one call: one more
    // after the first, two more after the second.
    const int before = server().callCount("/mastercompanies/1/");
    CompanyProfileScreenDesktop* page = openProfile(1, true);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return loaded(page); }));
    EXPECT_EQ(server().callCount("/mastercompanies/1/"), before + 1);
    EXPECT_TRUE(page->isMaster());
    // Looked up by name, a hidden link would be found too, so null means that a master profile has
    // no edit links.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("sectionEdit")), nullptr);
    nav()->pop();
    flushEvents();
    // Held already, a master profile still reads its own catalogue again.
    page = openProfile(1, true);
    ASSERT_NE(page, nullptr);
    // The request is waited for before the record, since a page drawn from the record already held
    // would count as loaded without having asked the server.
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/mastercompanies/1/") == before + 2; }));
    ASSERT_TRUE(spinUntil([&] { return loaded(page); }));
}
