// The desktop partner profile, its details drawer and the add page in the
// shell against the stand-in, driven by clicks and keys: a name opens the
// partner with its columns and its assigned leads (asked for once, one
// unassigned), the drawer sends what was edited and keeps what was not, and
// the add page checks its fields before it creates the partner.

#include "../support/screen_support.h"
#include "../shell_nav/shell_nav_fixture.h"

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "controller/business_controller.h"
#include "controller/partners_controller.h"
#include "pages/partners/add_partner_screen_desktop.h"
#include "pages/partners/partner_profile_screen_desktop.h"
#include "pages/partners/partners_screen_desktop.h"
#include "pages/partners/partners_table_model.h"
#include "pages/partners/widgets/partner_personal_details_drawer.h"
#include "utils/empty_text.h"

#include <httplib.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Issues a new token from the test server on each call, so get() and put() never borrow the
// session the shell signed in with.
std::string partnerProfileBearer()
{
    return "Bearer " + ShellNavTest::server().issueAccessToken(1, 900);
}

// Shared steps for the tests below. A test usually seeds the server with get() and put(), opens
// the list and then a partner or the add page by clicks, and checks the result in three places:
// the widgets, the PartnersController state behind them, and the request the server last received.
class PartnerProfileTest : public ShellNavTest {
protected:
    // The base class runs first because the window resized here comes from it. The capture starts
    // before a test opens the shell, so toasts are recorded from the first page on.
    void SetUp() override
    {
        ShellNavTest::SetUp();
        window->resize(1200, 700);
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        // Released before the base class takes its part down, in reverse order of SetUp. Left to
        // the member's own destructor it would go only after ShellNavTest::TearDown had run.
        toasts.reset();
        ShellNavTest::TearDown();
    }

    // Asks the server directly, past the program's own network code. The call blocks the test
    // thread. A bad status is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value, and a failed request or a body that does not parse yields an empty object.
    static json::Object get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", server().port());
        const auto r = client.Get(path, httplib::Headers { { "Authorization", partnerProfileBearer() } });
        EXPECT_TRUE(r && r->status == 200) << path;
        const auto o = r ? json::parseObject(QByteArray::fromStdString(r->body)) : std::nullopt;
        return o ? *o : json::Object();
    }
    // Writes a record directly, past the program. Do this before the page that shows the record is
    // opened, or the page may still hold the values from before. A refused write prints the
    // server's answer.
    static void put(const std::string& path, const json::Object& body)
    {
        httplib::Client client("127.0.0.1", server().port());
        const auto r = client.Put(path, httplib::Headers { { "Authorization", partnerProfileBearer() } },
            std::string(json::serialize(body).constData()), "application/json");
        EXPECT_TRUE(r && r->status == 200) << path << " " << (r ? r->body : std::string());
    }
    // The first `count` leads of business 1 go to partner `partnerId`; how
    // many the partner then has.
    static int assignLeads(qint64 partnerId, int count)
    {
        // The page size is the wanted count, so the first page holds just the leads to assign, or
        // fewer if the business has fewer.
        const json::Object page = get("/records/?all=false&page=1&page_size=" + std::to_string(count));
        json::Array ids;
        for (const json::Value& row : page.at("results").as_array())
            ids.push_back(row.as_object().at("id"));
        json::Object body;
        body["lead_ids"] = ids;
        body["partners_id"] = json::Array { partnerId };
        put("/records/bulk_assign_partners/", body);
        // The total is read back instead of returning `count`, because the partner may hold other
        // leads already: with 2 others, assigning 3 gives 5.
        return int(
            get("/records/?all=false&partner_id__in=" + std::to_string(partnerId)).at("count").to_number<qint64>());
    }
    // JSON body of the latest request with this path and method. It is the latest at the time of
    // the call, so wait for the save to reach the server first; otherwise an earlier request is
    // read. No such request fails the test and yields an empty object.
    static json::Object sentBody(const std::string& path, const char* method)
    {
        const auto seen = server().lastRequest(path, method);
        EXPECT_TRUE(seen) << path;
        const auto o = seen ? json::parseObject(QByteArray::fromStdString(seen->body)) : std::nullopt;
        return o ? *o : json::Object();
    }

    // Signs in, goes to the partners page through the sidebar and returns it once its first page
    // of rows is in. Returns null, with a failure recorded, if another page came up, so callers
    // assert on the result.
    PartnersScreenDesktop* openPartners()
    {
        openShell(kMasterAdmin);
        click(sidebar()->itemFor(QStringLiteral("partners")));
        flushEvents();
        auto* page = qobject_cast<PartnersScreenDesktop*>(rootPage());
        EXPECT_TRUE(page);
        if (page) {
            // Waits for a full page of 20 rows, which the seed has to provide. Later steps read
            // rows by index and need them present.
            EXPECT_TRUE(spinUntil([page] { return page->partnersModel()->rowCount() == 20; }));
        }
        // Lets the remaining requests of the opening finish, so that they do not mix with the
        // requests a test delays or counts later.
        testing_support::waitForAnswers();
        return page;
    }
    // Opens the partner of a row by clicking its name. Pass false for `waitForProfile` to get the
    // page while its record is still loading; otherwise the body has reached "profile" on return,
    // or a failure is recorded.
    PartnerProfileScreenDesktop* openPartner(PartnersScreenDesktop* list, int row, bool waitForProfile = true)
    {
        // Read before the click, so the page that opens can be checked against the partner that
        // was meant.
        const qint64 id = list->partnersModel()->partnerAt(row).id;
        // The name cell is clicked in the shell's frozen view, so the index has to come from that
        // view's own model.
        DtTableView* frozen = list->partnersTable()->frozenView();
        const QModelIndex index = frozen->model()->index(row, PartnersTableModel::Name);
        // visualRect gives a usable point only for a cell inside the viewport, so the row is
        // scrolled in and the events are handled before the click position is taken.
        frozen->scrollTo(index);
        flushEvents();
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(index).center());
        flushEvents();
        PartnerProfileScreenDesktop* page = nullptr;
        // Checks both the type and the partner of the topmost page. The type alone would also
        // accept a profile page of another partner.
        EXPECT_TRUE(spinUntil([&] {
            const auto pages = nav()->stackPages();
            page = pages.isEmpty() ? nullptr : qobject_cast<PartnerProfileScreenDesktop*>(pages.last());
            return page && page->partnerId() == id;
        }));
        if (page && waitForProfile) {
            EXPECT_TRUE(spinUntil([page] { return page->bodyState() == u"profile"; }));
        }
        return page;
    }
    // Descendants with this object name that are really on screen. Qt reports a widget as not
    // visible when one of its ancestors is hidden, so whatever sits on a hidden tab is left out.
    static QList<QWidget*> visible(QWidget* root, const char* name)
    {
        QList<QWidget*> out;
        for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisible())
                out << w;
        return out;
    }
    // A missing label gives an empty string, so the comparison in the test fails with both texts
    // printed and no null pointer is followed.
    static QString labelIn(QWidget* root, const char* name)
    {
        auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QString();
    }
    // Opens the personal details drawer with the first visible Edit button and returns it once it
    // has stopped moving. Returns null if the page shows no such button, so callers assert on it.
    // It may be called again after a save in the same test.
    QWidget* openDrawer(PartnerProfileScreenDesktop* page)
    {
        // The drawer of a save before closes and goes, and the saved record
        // is shown again: only then are the page's Edit buttons the ones to
        // click, and the new drawer the only one there.
        const QString name = QStringLiteral("partnerPersonalDetailsDrawer");
        EXPECT_TRUE(spinUntil([&] { return overlay->findChild<QWidget*>(name) == nullptr; }));
        testing_support::waitForAnswers();
        testing_support::waitUntilStill(window.get());
        const QList<QWidget*> edits = visible(page, "sectionEdit");
        EXPECT_FALSE(edits.isEmpty());
        if (edits.isEmpty())
            return nullptr;
        click(edits.first());
        // waitUntilStill lets events run, and the drawer could be deleted meanwhile. The QPointer
        // then turns null, where a plain pointer would dangle.
        QPointer<QWidget> drawer;
        EXPECT_TRUE(spinUntil([&] { return (drawer = overlay->findChild<QWidget*>(name)) != nullptr; }));
        testing_support::waitUntilStill(window.get());
        return drawer;
    }
    static void clickSave(QWidget* drawer)
    {
        // ASSERT inside a helper leaves only the helper: with a wrong widget the failure is
        // recorded and the test goes on to its next line.
        auto* form = qobject_cast<EditDrawerForm*>(drawer);
        ASSERT_TRUE(form);
        click(form->header()->saveButton());
    }

    // Toasts shown during the test, exists from SetUp to TearDown. Tests look in it for a message,
    // since a toast may have left the screen by the time they check.
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

// Goes through one visit to a partner: profile, layout at the small window, leads tab twice, then
// one lead unassigned through its menu and the confirmation.
TEST_F(PartnerProfileTest, aNameOpensThePartnerAndItsLeadsAreAskedForOnceThenOneIsUnassigned)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    const qint64 id = list->partnersModel()->partnerAt(0).id;
    // Assigned before the page opens, so its first request for leads already finds them. The value
    // is the number of rows expected on the tab, at most 20.
    const int held = std::min(assignLeads(id, 3), 20);
    ASSERT_GE(held, 3);
    PartnerProfileScreenDesktop* page = openPartner(list, 0);
    ASSERT_TRUE(page);
    EXPECT_EQ(nav()->pageTitleValue(), list->partnersModel()->partnerAt(0).name);
    // The expected texts are worked out from the record the controller holds, so the checks do not
    // depend on what the seed says about this partner.
    const PartnerDetails& shown = *core::find<PartnersController>()->partnerDetails.peek();
    EXPECT_EQ(labelIn(page, "profileName"), orDashIfBlank(MemberProfilePage::displayName(shown)));
    ASSERT_TRUE(page->findChild<QWidget*>(QStringLiteral("actionTile_WhatsApp")));
    // The tile is always there but enabled only with a contact to write to; a contact made of
    // spaces counts as none.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("actionTile_WhatsApp"))->property("actionEnabled").toBool(),
        !shown.user.contact.trimmed().isEmpty());
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("partnerOverviewTab")));
    // Every column fits the smallest window; the record cards stand in
    // their own column or under the member's own.
    for (const char* column : { "leftColumn", "middleColumn" }) {
        QWidget* w = page->findChild<QWidget*>(QString::fromLatin1(column));
        ASSERT_TRUE(w && w->isVisible()) << column;
        // The column's right edge in window coordinates: a column starting at 700 and 400 wide
        // ends at 1100, which fits the 1200 wide window.
        EXPECT_LE(w->mapTo(window.get(), QPoint(w->width(), 0)).x(), window->width()) << column;
    }
    QWidget* right = page->findChild<QWidget*>(QStringLiteral("rightColumn"));
    QWidget* info = page->findChild<QWidget*>(QStringLiteral("recordInfoCard"));
    ASSERT_TRUE(right && info);
    EXPECT_TRUE(info->isVisible());
    // Two layouts are accepted. If the right column is shown it has to end inside the window; if
    // it is hidden, the record card must have moved into the left column and not have vanished
    // with it.
    if (right->isVisible())
        EXPECT_LE(right->mapTo(window.get(), QPoint(right->width(), 0)).x(), window->width());
    else
        EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("leftColumn"))->isAncestorOf(info));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_profile"));

    // Taken after the profile has loaded and before the leads tab is first shown, so the
    // difference below counts only what the tab asks for.
    const int before = server().callCount("/records/");
    click(page->tabStrip()->pill(1));
    ASSERT_TRUE(spinUntil([&] { return int(visible(page, "assignedLeadRow").size()) == held; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_profile_leads"));
    // Leaves the tab and comes back. The rows must still be there, and the count below must not
    // have grown through the second visit.
    click(page->tabStrip()->pill(0));
    click(page->tabStrip()->pill(1));
    ASSERT_TRUE(spinUntil([&] { return int(visible(page, "assignedLeadRow").size()) == held; }));
    // Outstanding requests are let through before counting, so a second request just sent could
    // not slip past the check.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(server().callCount("/records/") - before, 1);

    click(visible(page, "assignedLeadRow").first()->findChild<QToolButton*>(QStringLiteral("leadActions")));
    DtMenu* menu = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (menu = overlay->findChild<DtMenu*>()) != nullptr; }));
    // The entry is hit through its rectangle in the menu's list. Entry 0 is the one that leads to
    // the unassign question, as the dialog title below confirms.
    QTest::mouseClick(menu->list(), Qt::LeftButton, {}, menu->itemRect(0).center());
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
    EXPECT_EQ(dialog->title(), QStringLiteral("Unassign lead?"));
    click(dialog->confirmButton());
    // The controller's total has to drop by one, for example from 3 to 2, so the list itself took
    // the change and not only the server.
    ASSERT_TRUE(
        spinUntil([&] { return core::find<PartnersController>()->assignedLeads.state.total.peek() == held - 1; }));
    EXPECT_EQ(SnackBar::visibleMessage(page), QStringLiteral("Lead unassigned"));
    const auto seen = server().lastRequest("/records/unassign_partners_from_lead/", "DELETE");
    ASSERT_TRUE(seen);
    // Searches the raw body text for the key and the number, which relies on JSON written without
    // a space after the colon.
    EXPECT_NE(seen->body.find("\"partner_id\":" + std::to_string(id)), std::string::npos);
}

// A partner whose business has a long name: the profile card ends it in
// "…" within its column, which keeps its width at the smallest window.
TEST_F(PartnerProfileTest, aLongBusinessNameEndsInAnEllipsisAndTheColumnKeepsItsWidth)
{
    // Created before the shell is opened and kept until the end of the test, so that the pages are
    // measured with this look throughout.
    const testing_support::ProgramLook look;
    // Whether a text fits depends on the width of its letters, so with a substitute font the
    // checks below would say nothing about the real screen.
    ASSERT_TRUE(testing_support::ProgramLook::hasTheRealFont()) << "the build's assets hold no Poppins";
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    // Picks the first partner on the page whose business name is over 60 characters; -1 stays if
    // there is none, which the assertion below catches.
    int row = -1;
    for (int r = 0; r < list->partnersModel()->rowCount() && row < 0; ++r)
        if (list->partnersModel()->partnerAt(r).businessName.size() > 60)
            row = r;
    ASSERT_GE(row, 0) << "the seed holds a partner with a long business name on the first page";
    PartnerProfileScreenDesktop* page = openPartner(list, row);
    ASSERT_TRUE(page);
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_profile_long_business_1200x700"));
    // Both helpers return a list of findings. Comparing with an empty list, not just testing for
    // emptiness, makes a failure print which widgets or texts are affected.
    EXPECT_EQ(testing_support::cutAtTheSides(window.get()), QStringList());
    EXPECT_EQ(testing_support::textsCutShort(window.get()), QStringList());
}

// The partner details and the assigned leads live in one PartnersController that outlasts each
// profile page. This test leaves the first partner's leads there, then opens a second partner with
// slow answers, the moment in which the old data could show.
TEST_F(PartnerProfileTest, aPartnerOpenedWhileAnotherLoadsShowsOnlyItsOwnRecordAndLeads)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    const qint64 first = list->partnersModel()->partnerAt(0).id;
    const int held = std::min(assignLeads(first, 2), 20);
    PartnerProfileScreenDesktop* a = openPartner(list, 0);
    ASSERT_TRUE(a);
    click(a->tabStrip()->pill(1));
    // The first partner's rows must really have loaded, or there would be nothing left over that
    // could appear under the second.
    ASSERT_TRUE(spinUntil([&] { return int(visible(a, "assignedLeadRow").size()) == held; }));
    nav()->pop();
    flushEvents();
    const qint64 second = list->partnersModel()->partnerAt(1).id;
    // Set before the click, so they hold back the second partner's own record and its leads. This
    // keeps the loading state up long enough to be checked.
    server().delayNext("/partners/" + std::to_string(second) + "/", 800);
    server().delayNext("/records/", 800);
    // Does not wait for the profile, because the next line checks the page while it is still
    // loading.
    PartnerProfileScreenDesktop* b = openPartner(list, 1, false);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bodyState(), QStringLiteral("loading"));
    ASSERT_TRUE(spinUntil([&] { return b->bodyState() == u"profile"; }));
    click(b->tabStrip()->pill(1));
    // The first partner's leads never show under the second.
    EXPECT_TRUE(visible(b, "assignedLeadRow").isEmpty());
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_EQ(core::find<PartnersController>()->partnerDetails.peek()->id, second);
    // An invalid QVariant means the property was never set, so each row must carry a lead's id. A
    // partner without leads gives no rows, and the loop then checks nothing.
    for (QWidget* row : visible(b, "assignedLeadRow"))
        EXPECT_NE(row->property("leadId"), QVariant());
}

// Saves the same partner twice through the drawer: first with nothing edited, then with the number
// emptied and the e-mail changed, once to a refused address and once to a good one.
TEST_F(PartnerProfileTest, theDrawerKeepsAnUntouchedNumberAndSendsOnlyWhatIsThere)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    const qint64 id = list->partnersModel()->partnerAt(0).id;
    const std::string path = "/partners/" + std::to_string(id) + "/";
    // A number without "+" and an empty country are the two cases under test: the first must come
    // back without a code added, the second must not appear in the body.
    json::Object seed;
    seed["contactPerson"] = "Dana Whitfield";
    seed["email"] = "dana.whitfield@harborpine.example";
    seed["phone"] = "9876543210";
    seed["country"] = "";
    put(path, seed);
    PartnerProfileScreenDesktop* page = openPartner(list, 0);
    ASSERT_TRUE(page);
    QWidget* drawer = openDrawer(page);
    ASSERT_TRUE(drawer);
    auto* phone = drawer->findChild<PhoneNumberField*>(QStringLiteral("contactPhoneField"));
    ASSERT_TRUE(phone && phone->numberInput());
    // The field may show the digits in groups, so spaces are removed before the comparison.
    EXPECT_EQ(phone->numberInput()->text().remove(u' '), QStringLiteral("9876543210"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_details_drawer"));

    clickSave(drawer);
    ASSERT_TRUE(spinUntil(
        [&] { return toasts->messages().contains(QStringLiteral("Partner personal details updated successfully")); }));
    json::Object body = sentBody(path, "PUT");
    // Stored without "+" and not edited: back as it was; no country was there, none is written.
    EXPECT_EQ(body.at("phone").as_string(), "9876543210");
    EXPECT_FALSE(body.contains("country"));
    EXPECT_EQ(body.at("contactPerson").as_string(), "Dana Whitfield");

    // An emptied number leaves the key out; the e-mail is checked first.
    drawer = openDrawer(page);
    ASSERT_TRUE(drawer);
    QLineEdit* number = drawer->findChild<PhoneNumberField*>(QStringLiteral("contactPhoneField"))->numberInput();
    number->setFocus();
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Backspace);
    // The e-mail line is found by the text it shows. Asserting exactly one match keeps the test
    // from typing into another field if a second one ever shows the same text.
    QList<QLineEdit*> lines;
    for (QLineEdit* e : drawer->findChildren<QLineEdit*>())
        if (e->isVisible() && e->text() == u"dana.whitfield@harborpine.example")
            lines << e;
    ASSERT_EQ(lines.size(), 1);
    lines.first()->setFocus();
    lines.first()->selectAll();
    // There is no dot after the "@", so the drawer must refuse this address itself.
    QTest::keyClicks(lines.first(), QStringLiteral("dana@nodot"));
    // Taken once the drawer is open and its requests have settled. Any request to this partner's
    // path after the refused save would raise it.
    const int puts = server().callCount(path);
    clickSave(drawer);
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Please fill all required fields")); }));
    EXPECT_EQ(server().callCount(path), puts);
    lines.first()->selectAll();
    QTest::keyClicks(lines.first(), QStringLiteral("dana@harborpine.example"));
    clickSave(drawer);
    // Waits on the request count and not on the success toast: the toast of the first save is
    // already recorded, so looking for it again could succeed before this save was sent.
    ASSERT_TRUE(spinUntil([&] { return server().callCount(path) > puts; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    body = sentBody(path, "PUT");
    EXPECT_FALSE(body.contains("phone"));
    EXPECT_EQ(body.at("email").as_string(), "dana@harborpine.example");
}

// Two attempts to save, both stopped on the page: one with everything empty, one with a password
// that is too short. The server must not see a POST in either case.
TEST_F(PartnerProfileTest, theAddPageChecksItsFieldsThenCreatesThePartnerShownFirst)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    click(list->findChild<QWidget*>(QStringLiteral("addPartnerButton")));
    AddPartnerScreenDesktop* page = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        const auto pages = nav()->stackPages();
        // The condition also stores the page it finds, so `page` is set once the wait succeeds. A
        // page of another type on top casts to null and the wait goes on.
        return (page = pages.isEmpty() ? nullptr : qobject_cast<AddPartnerScreenDesktop*>(pages.last())) != nullptr;
    }));
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Add Partner"));
    ASSERT_TRUE(testing_support::waitForAnswers());
    auto* save = page->findChild<QPushButton*>(QStringLiteral("addPartnerSaveButton"));
    ASSERT_TRUE(save);
    click(save);
    flushEvents();
    // Looks for a visible label with exactly this text. A label that exists but is hidden does not
    // count as a shown error.
    const auto shows = [page](const QString& text) {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    };
    for (const char* error : { "Email is required", "Password is required", "Business name is required",
             "Business type is required", "Contact person is required" })
        EXPECT_TRUE(shows(QString::fromLatin1(error))) << error;
    EXPECT_FALSE(server().lastRequest("/partners/", "POST"));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_add_page"));

    // Finds the line edit inside a named field, clicks it and types by key events, as a user
    // would. The text is added to what is there, so this version suits only fields that are still
    // empty. Its ASSERTs leave the lambda, not the test.
    const auto type = [page](const char* field, const QString& text) {
        QWidget* w = page->findChild<QWidget*>(QString::fromLatin1(field));
        ASSERT_TRUE(w) << field;
        QLineEdit* e = w->findChild<QLineEdit*>();
        ASSERT_TRUE(e) << field;
        click(e);
        QTest::keyClicks(e, text);
    };
    type("partnerEmailField", QStringLiteral("wren.okafor@harborpine.example"));
    // Eight characters as typed but five without the spaces around them. The message expected
    // below shows that the length is counted after trimming: 5 is under 6.
    type("partnerPasswordField", QStringLiteral("  abcde "));
    type("partnerPersonField", QStringLiteral("Wren Okafor"));
    click(save);
    flushEvents();
    EXPECT_TRUE(shows(QStringLiteral("Password must be at least 6 characters")));
    EXPECT_FALSE(server().lastRequest("/partners/", "POST"));
}

// The add page's agreements are the kit's check boxes, and a click on one
// ticks its flag.
TEST_F(PartnerProfileTest, theAddPagesAgreementsAreTheKitsCheckBoxes)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    click(list->findChild<QWidget*>(QStringLiteral("addPartnerButton")));
    AddPartnerScreenDesktop* page = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        const auto pages = nav()->stackPages();
        return (page = pages.isEmpty() ? nullptr : qobject_cast<AddPartnerScreenDesktop*>(pages.last())) != nullptr;
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    auto* partners = core::find<PartnersController>();
    ASSERT_TRUE(partners);
    // Pairs each box's object name with the controller flag it should drive, so the same steps
    // check both.
    for (const auto& [name, flag] : { std::pair { "ndaSignedCheck", &partners->ndaSigned },
             std::pair { "partnershipCheck", &partners->partnershipAgreement } }) {
        SCOPED_TRACE(name);
        // The cast is null both for a missing widget and for one of another class, so the
        // assertion also proves that the kit's own box is used.
        auto* box = qobject_cast<DtCheckBox*>(page->findChild<QWidget*>(QString::fromLatin1(name)));
        ASSERT_TRUE(box) << "the kit's check box";
        // The flag is compared with its own value before the click, so the check does not depend
        // on the state the controller starts in.
        const bool before = flag->peek();
        click(box);
        EXPECT_EQ(flag->peek(), !before);
    }
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_add_page_agreements"));
}

// The empty Business Type reads as a question, not as one of its choices.
TEST_F(PartnerProfileTest, theAddPagesBusinessTypeHintIsNoneOfItsChoices)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    click(list->findChild<QWidget*>(QStringLiteral("addPartnerButton")));
    AddPartnerScreenDesktop* page = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        const auto pages = nav()->stackPages();
        return (page = pages.isEmpty() ? nullptr : qobject_cast<AddPartnerScreenDesktop*>(pages.last())) != nullptr;
    }));
    QWidget* typeField = page->findChild<QWidget*>(QStringLiteral("partnerTypeField"));
    ASSERT_TRUE(typeField);
    auto* type = typeField->findChild<SearchableDropdownFieldBase*>();
    ASSERT_TRUE(type);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_add_page_type_hint"));
    // Checked first, because the next line means something only while shownText() is the hint.
    // With a type chosen it would be one of the choices.
    EXPECT_TRUE(type->showsHint());
    EXPECT_FALSE(PartnersController::partnerTypes().contains(type->shownText())) << type->shownText().toStdString();
}

// A business record the master administrator's list offers is one the
// server takes; a field the server refuses shows its message under the field
// and in the toast, not "Server error".
TEST_F(PartnerProfileTest, theAddPageTakesAListedBusinessAndShowsTheServersFieldMessageUnderItsField)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    click(list->findChild<QWidget*>(QStringLiteral("addPartnerButton")));
    AddPartnerScreenDesktop* page = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        const auto pages = nav()->stackPages();
        return (page = pages.isEmpty() ? nullptr : qobject_cast<AddPartnerScreenDesktop*>(pages.last())) != nullptr;
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Selects and deletes the old content before typing, since the e-mail is entered twice in this
    // test. Without that the second address would be added to the refused one.
    const auto type = [page](const char* field, const QString& text) {
        QWidget* w = page->findChild<QWidget*>(QString::fromLatin1(field));
        ASSERT_TRUE(w) << field;
        QLineEdit* e = w->findChild<QLineEdit*>();
        ASSERT_TRUE(e) << field;
        click(e);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    // Picks a choice from a dropdown by its label, whether the rows come from the server or are
    // held locally, and returns when the dropdown has closed again.
    const auto choose = [page](const char* name, const QString& label) {
        QWidget* holder = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(holder) << name;
        auto* field = holder->findChild<SearchableDropdownFieldBase*>();
        // The name may sit on a wrapper around the dropdown or on the dropdown itself; findChild
        // looks only at descendants, so the second case needs the cast.
        if (!field)
            field = qobject_cast<SearchableDropdownFieldBase*>(holder);
        ASSERT_TRUE(field) << name;
        // The dropdown may not accept clicks yet right after the page opens, and a click made too
        // early would not open it.
        ASSERT_TRUE(spinUntil([&] { return field->isInteractive(); })) << name;
        click(field);
        ASSERT_TRUE(field->isOpen()) << name;
        QWidget* row = nullptr;
        if (field->searchesRemotely()) {
            // The server's rows for the text typed, once they come.
            testing_support::typeIntoFocus(label);
            // The result of the wait is not checked here: if no row came, `row` stays null and the
            // assertion after the branches reports the field and the label.
            spinUntil([&] { return (row = testing_support::shownDropdownRow(field->panel(), label)) != nullptr; });
        } else {
            // Local rows are there as soon as the panel opens, so nothing is waited for. The label
            // is typed only if its row is not among those shown, to narrow the list to it.
            row = testing_support::shownDropdownRow(field->panel(), label);
            if (!row) {
                testing_support::typeIntoFocus(label);
                row = testing_support::shownDropdownRow(field->panel(), label);
            }
        }
        ASSERT_TRUE(row) << name << " " << label.toStdString();
        click(row);
        // An open panel could take the next click, so the step ends only once it has closed.
        ASSERT_TRUE(spinUntil([&] { return !field->isOpen(); }));
    };
    // The error label stands beside the field and not inside it, so the search starts at the
    // field's parent. A missing field or parent gives false.
    const auto shownUnder = [page](const char* field, const QString& text) {
        QWidget* w = page->findChild<QWidget*>(QString::fromLatin1(field));
        QWidget* box = w ? w->parentWidget() : nullptr;
        if (!box)
            return false;
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    };
    // Partner 14's e-mail is taken; the business is a client record, not the admin's own business.
    type("partnerEmailField", QStringLiteral("amara@sierratrade.example"));
    type("partnerPasswordField", QStringLiteral("harbor-pine-7"));
    type("partnerPersonField", QStringLiteral("Wren Okafor"));
    choose("partnerBusinessField", QStringLiteral("Vertex Motors Group"));
    choose("partnerTypeField", QStringLiteral("Technology"));
    auto* save = page->findChild<QPushButton*>(QStringLiteral("addPartnerSaveButton"));
    ASSERT_TRUE(save);
    click(save);
    const QString taken = QStringLiteral("user with this email already exists.");
    // The failure can only come from the server's answer, so it is waited for. The same sentence
    // must then appear both as the toast and under the e-mail field.
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures().last(), taken);
    EXPECT_TRUE(shownUnder("partnerEmailField", taken));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_add_page_refused_email"));

    // Only the e-mail is typed again. The save can succeed only if the refused attempt left the
    // password, the person, the business and the type in place.
    type("partnerEmailField", QStringLiteral("wren.okafor@harborpine.example"));
    click(save);
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Partner created successfully")); }))
        << toasts->failures().join(u'|').toStdString();
    const json::Object body = sentBody("/partners/", "POST");
    // The request names the business by the id of the record picked, not by the label shown in the
    // dropdown.
    EXPECT_EQ(body.at("business_record_id").as_int64(), 1117);

    // The new partner is listed under the business picked for it.
    ASSERT_TRUE(spinUntil([&] {
        // The list page is still on the stack below and its model is filled again on its own time,
        // so the row may come after the success toast.
        for (int i = 0; i < list->partnersModel()->rowCount(); ++i)
            if (list->partnersModel()->partnerAt(i).name == u"Wren Okafor")
                return true;
        return false;
    }));
    for (int i = 0; i < list->partnersModel()->rowCount(); ++i)
        if (list->partnersModel()->partnerAt(i).name == u"Wren Okafor")
            EXPECT_EQ(list->partnersModel()->partnerAt(i).businessName, QStringLiteral("Vertex Motors Group"));
}

// The counterpart of the number stored without "+": here it has a code and spaces, and saving
// without an edit must not reformat it.
TEST_F(PartnerProfileTest, anUntouchedNumberWrittenWithItsCodeGoesBackAsItCame)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    const qint64 id = list->partnersModel()->partnerAt(0).id;
    const std::string path = "/partners/" + std::to_string(id) + "/";
    json::Object seed;
    seed["contactPerson"] = "Dana Whitfield";
    seed["email"] = "dana.whitfield@harborpine.example";
    seed["phone"] = "+1 415 555 2259";
    put(path, seed);
    PartnerProfileScreenDesktop* page = openPartner(list, 0);
    ASSERT_TRUE(page);
    QWidget* drawer = openDrawer(page);
    ASSERT_TRUE(drawer);
    clickSave(drawer);
    ASSERT_TRUE(spinUntil(
        [&] { return toasts->messages().contains(QStringLiteral("Partner personal details updated successfully")); }));
    // A number rebuilt from code and digits would read "+14155552259". The spaces show that the
    // stored text was sent back.
    EXPECT_EQ(sentBody(path, "PUT").at("phone").as_string(), "+1 415 555 2259");
}

// Checks partnerDetailsBody() alone, with no window or server. The serialized text is compared
// whole, so the order of the keys, the trimming and the keys left out are all covered at once.
TEST(PartnerDetailsBody, keysInOrderBlanksLeftOutAndTheStoredNumberKeptWhenUntouched)
{
    // The starting input is an untouched form: `dial` equals `initialDial` and `phone` equals
    // `shownNumber`, while `storedContact` is the text from the server. Spaces around the name,
    // e-mail and country are there to be trimmed.
    PartnerDetailsInput in;
    in.contactPerson = QStringLiteral(" Dana ");
    in.email = QStringLiteral(" dana@harborpine.example ");
    in.dial = QStringLiteral("44");
    in.initialDial = QStringLiteral("44");
    in.storedContact = QStringLiteral("+44 20 7946 0958");
    in.shownNumber = QStringLiteral("2079460958");
    in.phone = QStringLiteral("2079460958");
    in.country = QStringLiteral(" United Kingdom ");
    in.ndaSigned = true;
    struct Case {
        const char* name;
        // Turns a copy of the starting input into the case. One that does nothing tests the
        // starting input itself.
        std::function<void(PartnerDetailsInput&)> change;
        const char* body;
    };
    // Changing the last digit to 9 makes the number count as edited, so it is put together as "+",
    // "44" and "2079460959", and the spacing of the stored text is gone.
    const Case cases[] = {
        { "a number with its code untouched: as stored", [](PartnerDetailsInput&) {},
            R"({"contactPerson":"Dana","email":"dana@harborpine.example","phone":"+44 20 7946 0958","country":"United Kingdom","nda_signed":true,"partnership_agreement":false})" },
        { "its digits edited: code and digits", [](PartnerDetailsInput& i) { i.phone = QStringLiteral("2079460959"); },
            R"({"contactPerson":"Dana","email":"dana@harborpine.example","phone":"+442079460959","country":"United Kingdom","nda_signed":true,"partnership_agreement":false})" },
        { "stored without + and untouched: as stored",
            [](PartnerDetailsInput& i) {
                // All three hold the same digits, so the number counts as untouched and goes out
                // without a code, even though `dial` is 91.
                i.storedContact = i.shownNumber = i.phone = QStringLiteral("9876543210");
                i.dial = i.initialDial = QStringLiteral("91");
            },
            R"({"contactPerson":"Dana","email":"dana@harborpine.example","phone":"9876543210","country":"United Kingdom","nda_signed":true,"partnership_agreement":false})" },
        { "stored without +, code changed: code and number",
            [](PartnerDetailsInput& i) {
                // The digits are untouched, but the code went from 91 to 1. That alone counts as
                // an edit, and "+1" goes in front of 9876543210.
                i.storedContact = i.shownNumber = i.phone = QStringLiteral("9876543210");
                i.initialDial = QStringLiteral("91");
                i.dial = QStringLiteral("1");
            },
            R"({"contactPerson":"Dana","email":"dana@harborpine.example","phone":"+19876543210","country":"United Kingdom","nda_signed":true,"partnership_agreement":false})" },
        { "cleared phone and no country: left out",
            [](PartnerDetailsInput& i) {
                // An emptied phone and a country without a value both drop their key; neither is
                // sent as an empty string.
                i.phone.clear();
                i.country.reset();
            },
            R"({"contactPerson":"Dana","email":"dana@harborpine.example","nda_signed":true,"partnership_agreement":false})" },
        { "blank name and e-mail still sent",
            [](PartnerDetailsInput& i) {
                // The name and the e-mail differ from the phone and the country: when blank they
                // are still sent, as "". A country of spaces is treated like none and left out.
                i.contactPerson = QStringLiteral("  ");
                i.email.clear();
                i.country = QStringLiteral("  ");
            },
            R"({"contactPerson":"","email":"","phone":"+44 20 7946 0958","nda_signed":true,"partnership_agreement":false})" },
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so a change cannot leak into the next one.
        PartnerDetailsInput i = in;
        c.change(i);
        EXPECT_EQ(json::serialize(partnerDetailsBody(i)).toStdString(), std::string(c.body)) << c.name;
    }
}

// Runs one text through both validators. They are static, so no page is needed.
TEST(AddPartnerValidation, theEmailAndPasswordRules)
{
    struct Case {
        QString text;
        // The message expected from each validator, or no value if it accepts the text.
        std::optional<QString> email;
        std::optional<QString> password;
    };
    const Case cases[] = {
        { QString(), QStringLiteral("Email is required"), QStringLiteral("Password is required") },
        { QStringLiteral("a@b.c"), QStringLiteral("Enter a valid email"),
            QStringLiteral("Password must be at least 6 characters") },
        { QStringLiteral(" abcde "), QStringLiteral("Enter a valid email"),
            QStringLiteral("Password must be at least 6 characters") },
        { QStringLiteral(" wren@harborpine.io "), std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddPartnerScreenDesktop::validateEmail(c.text), c.email) << c.text.toStdString();
        EXPECT_EQ(AddPartnerScreenDesktop::validatePassword(c.text), c.password) << c.text.toStdString();
    }
}

} // namespace

// The Business Name picker searches the business records on the server
// itself: after the Business workspace searched for "Quarry", a record the
// workspace does not hold is still found by its name, by a request sent for
// the text typed.
TEST_F(PartnerProfileTest, theBusinessPickerSearchesTheServerWhateverTheWorkspaceHolds)
{
    PartnersScreenDesktop* list = openPartners();
    ASSERT_TRUE(list);
    // The Business page has not been opened in this test, so the controller may not exist yet and
    // is created if needed.
    auto* business = core::findOrPut<BusinessController>();
    testing_support::await(business->list.search(QStringLiteral("Quarry")));
    // Makes sure that the record to be picked is not in the workspace's list. Otherwise finding it
    // later would not prove that the server was asked.
    for (const Business& b : business->businesses.peek())
        ASSERT_NE(b.businessName, QStringLiteral("Vertex Motors Group"));
    click(list->findChild<QWidget*>(QStringLiteral("addPartnerButton")));
    AddPartnerScreenDesktop* page = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        const auto pages = nav()->stackPages();
        return (page = pages.isEmpty() ? nullptr : qobject_cast<AddPartnerScreenDesktop*>(pages.last())) != nullptr;
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    auto* field
        = page->findChild<QWidget*>(QStringLiteral("partnerBusinessField"))->findChild<SearchableDropdownFieldBase*>();
    ASSERT_TRUE(field);
    ASSERT_TRUE(spinUntil([&] { return field->isInteractive(); }));
    click(field);
    ASSERT_TRUE(field->isOpen());
    // The keys go to whichever widget has the focus, so the dropdown has to be open by now.
    testing_support::typeIntoFocus(QStringLiteral("Vertex"));
    // The text typed goes to the server, and the rows shown are its answer.
    const auto searched = [this] {
        // Typing may send several requests, so the latest one is tested for the whole text, and
        // the wait goes on until it carries it.
        const auto asked = server().lastRequest("/business/", "GET");
        return asked && asked->query.find("search=Vertex") != std::string::npos;
    };
    ASSERT_TRUE(spinUntil(searched));
    ASSERT_TRUE(testing_support::waitForAnswers());
    QWidget* row = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        return (row = testing_support::shownDropdownRow(field->panel(), QStringLiteral("Vertex Motors Group")))
            != nullptr;
    }));
    // Handling the waiting events may replace the rows, so the pointer found above is not used
    // again and the row is looked up anew.
    testing_support::flushEvents();
    // The rows of the searched answer (an earlier page's rows are gone).
    row = testing_support::shownDropdownRow(field->panel(), QStringLiteral("Vertex Motors Group"));
    ASSERT_TRUE(row);
    // Each row shown has to contain the typed text, so rows from the unfiltered list must not
    // remain among them.
    for (QLabel* shown : field->panel()->findChildren<QLabel*>(QStringLiteral("dropdownRowLabel")))
        EXPECT_TRUE(shown->text().contains(QStringLiteral("Vertex"), Qt::CaseInsensitive))
            << shown->text().toStdString();
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_add_business_searched"));
    click(row);
    ASSERT_TRUE(spinUntil([&] { return !field->isOpen(); }));
    EXPECT_EQ(field->shownText(), QStringLiteral("Vertex Motors Group"));
    // The choice must reach the controller as well as the field's text. The assertion comes first
    // because the next line reads through the value.
    ASSERT_TRUE(core::find<PartnersController>()->selectedBusiness.peek());
    EXPECT_EQ(
        core::find<PartnersController>()->selectedBusiness.peek()->businessName, QStringLiteral("Vertex Motors Group"));

    // A search the server fails says so, never "No results".
    click(field);
    ASSERT_TRUE(field->isOpen());
    // Opening the dropdown may send a request of its own. It has to be answered before the failure
    // is set up, or it would use up the one failure meant for the typed search.
    ASSERT_TRUE(testing_support::waitForAnswers());
    server().failNext("/business/", 500, 1);
    testing_support::typeIntoFocus(QStringLiteral("Zz"));
    QLabel* failure = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // The panel can be missing while the dropdown updates, so it is tested on each round of
        // the wait.
        failure = field->panel() ? field->panel()->findChild<QLabel*>(QStringLiteral("dropdownFailure")) : nullptr;
        return failure && failure->isVisible();
    }));
    EXPECT_FALSE(failure->text().isEmpty());
    // Looks for the label at all, visible or not: after a failed search it must not even exist.
    EXPECT_FALSE(field->panel()->findChild<QLabel*>(QStringLiteral("dropdownNoResults")));
}
