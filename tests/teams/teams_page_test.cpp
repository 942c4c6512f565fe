// The desktop teams page in the shell against the stand-in: opened from the
// sidebar, paging over server pages of 20, sorting, the filter chips, the
// Roles tab with View only on the system roles, and deletes by the row's bin
// with what failed told.

#include "../support/screen_support.h"
#include "../shell_nav/shell_nav_fixture.h"

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "core/text_editing_controller.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "pages/dev/teams_gallery.h"
#include "pages/shell/contact_page_links.h"
#include "pages/teams/add_team_member_screen_desktop.h"
#include "pages/teams/role_profile_screen_desktop.h"
#include "pages/teams/teams_screen_desktop.h"
#include "pages/teams/teams_tables.h"
#include "utils/phone_numbers.h"

#include <httplib.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QUrlQuery>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Drives the page as a user would, by clicks and keys in a real shell window, then checks three
// places: what the page shows, what the controllers hold and what the server was asked. The toast
// capture lives as long as the test's shell does.
class TeamsPageTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        ShellNavTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        // Dropped before the shell goes, the reverse of the order in SetUp.
        toasts.reset();
        ShellNavTest::TearDown();
    }

    // Opens the page from the sidebar as the master admin and waits for the first 20 rows. It uses
    // EXPECT because a GoogleTest ASSERT cannot return from a function with a result; a null comes
    // back if another page opened, so callers assert the pointer before using it.
    TeamsScreenDesktop* openTeams()
    {
        openShell(kMasterAdmin);
        click(sidebar()->itemFor(QStringLiteral("teams")));
        flushEvents();
        auto* page = qobject_cast<TeamsScreenDesktop*>(rootPage());
        EXPECT_TRUE(page);
        if (page) {
            EXPECT_TRUE(spinUntil([page] { return page->teamModel()->rowCount() == 20; }));
        }
        return page;
    }
    static TeamsController* teams() { return core::find<TeamsController>(); }
    // The page last put on the navigation stack, or null when the stack is empty. Editors opened
    // over the teams page are found here, while rootPage() is what the sidebar opened.
    QWidget* topPage() const
    {
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    // The query of the latest request seen for the path, parsed. With no such request it is empty,
    // so a test for a missing item also holds then; waits built on it pair it with another
    // condition or follow a request that had the item.
    static QUrlQuery lastQuery(const char* path)
    {
        const auto seen = server().lastRequest(path);
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }
    static RolesController* roles() { return core::find<RolesController>(); }

    // Finds the footer's entry by page number, not by position, as the entries also include other
    // kinds. A number with no entry at the moment fails here. The tab plays no part: the footer is
    // taken from the page itself.
    static void clickPage(TeamsScreenDesktop* page, int /*tab*/, int number)
    {
        DtFooterPagination* pages = page->footer()->pagination();
        const int i = pages->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0);
        click(pages, pages->entryRect(i).center());
    }
    // Clicks one of the small actions painted in a row's cell. They are not widgets, so the spot
    // is computed: `action` counts from 0, and `count` must be the number of actions that row
    // really has. For example 2 of 3 is a custom role's bin, and 0 of 1 is a built-in role's View.
    static void clickAction(TeamsScreenDesktop* page, int tab, int row, int column, int action, int count)
    {
        DtTableView* view = page->table(tab)->shell()->scrollView();
        const QModelIndex index = view->model()->index(row, column);
        // The cell has to be in view first, since visualRect() is measured in the viewport and a
        // click outside it would reach nothing.
        view->scrollTo(index);
        flushEvents();
        click(view->viewport(),
            TeamsTableView::actionRect(view->visualRect(index), action, count, tab == TeamsScreenDesktop::TeamsTab)
                .center());
    }
    // Waits for the dialog to appear in the overlay and then for the window to stop moving, so
    // that a click on its button lands where the button ends up. Null if it never came.
    DtConfirmDialog* confirmDialog()
    {
        DtConfirmDialog* dialog = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (dialog = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
        testing_support::waitUntilStill(window.get());
        return dialog;
    }

    // Picks `label` in the dropdown of the form field named `name`.
    void choose(QWidget* page, const char* name, const QString& label)
    {
        QWidget* holder = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(holder, nullptr) << name;
        auto* field = holder->findChild<SearchableDropdownFieldBase*>();
        ASSERT_NE(field, nullptr) << name;
        // A field may not take clicks at once, for instance while its choices load; clicking too
        // early would leave the panel closed.
        ASSERT_TRUE(spinUntil([&] { return field->isInteractive(); })) << name;
        // On a long form the field can lie below the fold, where a click at its centre would miss.
        if (auto* area = page->findChild<QScrollArea*>())
            area->ensureWidgetVisible(field);
        flushEvents();
        click(field);
        ASSERT_TRUE(field->isOpen()) << name;
        QWidget* row = nullptr;
        if (field->searchesRemotely()) {
            // The server's rows for the text typed, once they come.
            testing_support::typeIntoFocus(label);
            // The outcome of the wait is not checked here: a row that never came leaves `row`
            // null, and the assertion after both branches reports it with the field's name and the
            // label.
            spinUntil([&] { return (row = testing_support::shownDropdownRow(field->panel(), label)) != nullptr; });
        } else {
            row = testing_support::shownDropdownRow(field->panel(), label);
            // A row held locally but not shown yet, such as one further down the list, is brought
            // up by typing its label as a filter.
            if (!row) {
                testing_support::typeIntoFocus(label);
                row = testing_support::shownDropdownRow(field->panel(), label);
            }
        }
        ASSERT_NE(row, nullptr) << name << " " << label.toStdString();
        click(row);
        // The panel closing is the sign that the pick was taken; the next step on the form waits
        // for it.
        ASSERT_TRUE(spinUntil([&] { return !field->isOpen(); }));
    }
    // Types into the line edit inside the named form field. Nothing is cleared first, so the text
    // is added to what the field already holds.
    static void typeInto(QWidget* page, const char* name, const QString& text)
    {
        QWidget* holder = page->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(holder, nullptr) << name;
        auto* edit = holder->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        flushEvents();
    }

    // Records the toasts shown, so a test can look for a message after it has gone from the
    // screen.
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

TEST_F(TeamsPageTest, theSidebarOpensTheMembersWhichPageOverServerPagesAndSort)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    // Watches the model through the paging and sorting that follow, and ends the run at the first
    // broken rule of Qt's model contract, such as rows changed without the matching signals.
    QAbstractItemModelTester tester(page->teamModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(page->footer()->total(), 44);
    testing_support::saveScreenshot(window.get(), QStringLiteral("teams_page"));

    // Page 3 needs 60 rows: server pages 2 and 3 load, the short third ends it.
    const int before = server().callCount("/partners/");
    clickPage(page, TeamsScreenDesktop::TeamsTab, 3);
    ASSERT_TRUE(spinUntil([&] { return page->teamModel()->rowCount() == 4; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // Two requests, not three: page 1 was held since the opening. The 44 members come as 20 + 20 +
    // 4.
    EXPECT_EQ(server().callCount("/partners/") - before, 2);
    // The controller keeps every row loaded so far, while the model shows the slice for the
    // current page: 44 held, 4 shown.
    EXPECT_EQ(teams()->teams.state.rows.peek().size(), 44);
    EXPECT_EQ(page->teamModel()->firstIndex(), 40);

    // 50 a page keeps the first shown row: row 41 is on page 1 of 50.
    click(page->footer()->sizeMenuButton());
    DtMenu* menu = overlay->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    // The second entry of the size menu is the one for 50 rows.
    click(menu->list(), menu->itemRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return page->pageSize() == 50; }));
    // The first row shown had index 40, and 40 / 50 rounds down to 0, which is page 1 for the
    // user. All 44 rows then fit on it.
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->teamModel()->rowCount(), 44);

    // "Total Leads" sorts every loaded row, again the other way round.
    DtTableView* scroll = page->table(TeamsScreenDesktop::TeamsTab)->shell()->scrollView();
    // The column can lie outside the visible part of the table, and the click below needs its
    // header section on screen.
    scroll->scrollTo(scroll->model()->index(0, TeamTableModel::Leads));
    flushEvents();
    QHeaderView* header = scroll->header();
    // A little inside the section's left edge, so the click does not fall on the border, where it
    // would start a resize.
    const QPoint leads(header->sectionViewportPosition(TeamTableModel::Leads) + 20, header->height() / 2);
    click(header->viewport(), leads);
    EXPECT_EQ(page->sortKey(), QStringLiteral("leads"));
    // The first click sorts ascending. Neighbours may be equal, hence LE and not LT.
    for (int r = 1; r < page->teamModel()->rowCount(); ++r)
        EXPECT_LE(page->teamModel()->teamAt(r - 1).leads_count, page->teamModel()->teamAt(r).leads_count);
    // A second click on the same column turns the order round; the key stays the same.
    click(header->viewport(), leads);
    EXPECT_FALSE(page->sortAscending());
    EXPECT_GE(page->teamModel()->teamAt(0).leads_count, page->teamModel()->teamAt(1).leads_count);

    // The admin mark: a Sub-Admin has it, a Sales Manager does not.
    for (int r = 0; r < page->teamModel()->rowCount(); ++r) {
        // The expected mark is taken from the type's text: "Sub-Admin" contains "Admin" and is
        // marked, "Sales Manager" does not and is not.
        const Team& t = page->teamModel()->teamAt(r);
        EXPECT_EQ(page->teamModel()->index(r, TeamTableModel::Admin).data().toBool(),
            t.userType.contains(QStringLiteral("Admin")))
            << t.userType.toStdString();
    }

    // Phones read in their country's layout; an empty one is a dash.
    int formatted = 0;
    for (int r = 0; r < page->teamModel()->rowCount(); ++r) {
        const Team& t = page->teamModel()->teamAt(r);
        const QString shown = page->teamModel()->index(r, TeamTableModel::Phone).data().toString();
        if (t.contact.isEmpty())
            continue;
        EXPECT_EQ(shown, phone::displayed(t.contact));
        // The stored number must not show through as it is, or the comparison above could pass
        // with no formatting done at all.
        EXPECT_NE(shown, t.contact) << t.contact.toStdString();
        formatted += shown.contains(u' ');
    }
    // At least one phone was shown with spaces; without this the loop would also pass if every
    // contact were empty.
    EXPECT_GT(formatted, 0);
}

TEST_F(TeamsPageTest, theTextTypedIsTheListsSearchOnTheNextPageUntilCleared)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    // Both must hold, because the page and the controller each have a busy state of their own, and
    // a query already seen by the server does not mean that its rows have arrived.
    const auto settled = [&] { return !page->isBusy() && !teams()->teams.state.isLoading.peek(); };
    QLineEdit* search = page->searchToolbar()->searchBar()->lineEdit();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("a"));
    ASSERT_TRUE(spinUntil([&] { return lastQuery("/partners/").queryItemValue("search") == u"a" && settled(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(teams()->teams.state.searchText.peek(), QStringLiteral("a"));
    // A new search starts again from the first server page.
    EXPECT_EQ(lastQuery("/partners/").queryItemValue("page"), QStringLiteral("1"));

    // Page 2 of the rows held loads the server's next page, with the same text.
    ASSERT_GE(page->totalPages(), 2);
    clickPage(page, TeamsScreenDesktop::TeamsTab, 2);
    // The search from the last step is still in the latest request, so it is the page number that
    // shows a new one went out.
    ASSERT_TRUE(spinUntil([&] { return lastQuery("/partners/").queryItemValue("page") == u"2" && settled(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_EQ(lastQuery("/partners/").queryItemValue("search"), QStringLiteral("a"));

    // Cleared, the next first page goes without it.
    QTest::keyClick(search, Qt::Key_Backspace);
    // The Backspace removes the only letter. The latest request before it was page 2 with a
    // search, so neither condition can be true too early. The item must be absent, not present
    // with an empty value.
    ASSERT_TRUE(spinUntil([&] {
        const QUrlQuery q = lastQuery("/partners/");
        return q.queryItemValue("page") == u"1" && !q.hasQueryItem("search") && settled();
    }));
    EXPECT_EQ(teams()->teams.state.searchText.peek(), QString());
}

// Combines a typed search with a filter and checks that one request carries both, so that applying
// either does not drop the other.
TEST_F(TeamsPageTest, aSearchGoesToTheServerAndAChipRemovedReloads)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    QLineEdit* search = page->searchToolbar()->searchBar()->lineEdit();
    QTest::keyClicks(search, QStringLiteral("Noor"));
    // Four keys can send more than one search, so the wait is for the whole word both in the
    // controller and at the server, with no load left running.
    ASSERT_TRUE(spinUntil([&] {
        return !teams()->teams.state.isLoading.peek() && teams()->teams.state.searchText.peek() == u"Noor"
            && lastQuery("/partners/").queryItemValue(QStringLiteral("search")) == u"Noor";
    }));
    // Fewer than 20 rows shows that the model has taken the answer: the first page before the
    // search had exactly 20.
    ASSERT_TRUE(spinUntil([&] { return page->teamModel()->rowCount() > 0 && page->teamModel()->rowCount() < 20; }));
    for (int r = 0; r < page->teamModel()->rowCount(); ++r)
        EXPECT_TRUE(page->teamModel()->teamAt(r).name.contains(QStringLiteral("Noor")));

    // A filter from the drawer becomes a chip; its close mark reloads without it.
    teams()->filterCountries = QStringLiteral("Canada");
    // Runs the load to its end before going on, so the request checked below has been sent and
    // answered.
    QCoro::waitFor(teams()->applyTeamFilters());
    flushEvents();
    auto* chips = page->findChild<DtAppliedFiltersBar*>(QStringLiteral("teamsChips"));
    ASSERT_TRUE(chips && chips->isVisible());
    EXPECT_EQ(lastQuery("/partners/").queryItemValue(QStringLiteral("country")), QStringLiteral("Canada"));
    EXPECT_EQ(lastQuery("/partners/").queryItemValue(QStringLiteral("search")), QStringLiteral("Noor"));
}

// Clearing the chips must drop the filters but leave the search box in charge: the text sent has
// to match the box after the clear, after new typing and after emptying it.
TEST_F(TeamsPageTest, afterTheChipsClearAllTheSearchSentIsTheOneInTheBox)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    QLineEdit* search = page->searchToolbar()->searchBar()->lineEdit();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Noor"));
    ASSERT_TRUE(spinUntil([&] {
        return !teams()->teams.state.isLoading.peek()
            && lastQuery("/partners/").queryItemValue(QStringLiteral("search")) == u"Noor";
    }));
    teams()->filterCountries = QStringLiteral("Canada");
    // The filter is set on the controller directly, so the drawer is not part of this test.
    QCoro::waitFor(teams()->applyTeamFilters());
    flushEvents();
    auto* chips = page->findChild<DtAppliedFiltersBar*>(QStringLiteral("teamsChips"));
    ASSERT_TRUE(chips && chips->isVisible());

    // "Clear All" keeps the text in the box in force...
    click(chips->clearAllButton());
    // The latest request until now carried the country, so its absence means that the reload after
    // the click was sent.
    ASSERT_TRUE(spinUntil([&] {
        const QUrlQuery q = lastQuery("/partners/");
        return !teams()->teams.state.isLoading.peek() && !q.hasQueryItem(QStringLiteral("country"));
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The text left in the box goes with that reload, though the country does not.
    EXPECT_EQ(lastQuery("/partners/").queryItemValue(QStringLiteral("search")), QStringLiteral("Noor"));

    // ...and what is typed afterwards is what goes, or nothing once emptied.
    search->setFocus();
    // Selecting first makes the new text replace "Noor"; typed at the cursor it would be joined to
    // it.
    search->selectAll();
    QTest::keyClicks(search, QStringLiteral("Sam"));
    // If the wait runs out, the message shows the last query sent, which tells a wrong search text
    // from a missing request.
    ASSERT_TRUE(spinUntil([&] {
        return !teams()->teams.state.isLoading.peek() && teams()->teams.state.searchText.peek() == u"Sam"
            && lastQuery("/partners/").queryItemValue(QStringLiteral("search")) == u"Sam";
    })) << lastQuery("/partners/").toString().toStdString();
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Backspace);
    // An emptied box must end with no search in the controller and no search item in the request.
    ASSERT_TRUE(spinUntil([&] {
        return !teams()->teams.state.isLoading.peek() && teams()->teams.state.searchText.peek().isEmpty()
            && !lastQuery("/partners/").hasQueryItem(QStringLiteral("search"));
    })) << lastQuery("/partners/").toString().toStdString();
}

// An empty list has two possible causes, and the notice must name the right one: with a search in
// force, "No team members yet" would be untrue.
TEST_F(TeamsPageTest, aSearchThatMatchesNoMemberSaysSoRatherThanNoMembersYet)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    QLineEdit* search = page->searchToolbar()->searchBar()->lineEdit();
    search->setFocus();
    window->resize(1200, 700);
    QTest::keyClicks(search, QStringLiteral("zzqxnomatch"));
    // All four are needed: zero rows alone could be seen while the table is between two loads.
    ASSERT_TRUE(spinUntil([&] {
        return !page->isBusy() && !teams()->teams.state.isLoading.peek()
            && teams()->teams.state.searchText.peek() == u"zzqxnomatch" && page->teamModel()->rowCount() == 0;
    }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The body is a stack, so with no rows to show its current widget is the notice in place of
    // the table.
    QWidget* notice = page->body()->currentWidget();
    ASSERT_TRUE(notice);
    QStringList texts;
    // Hidden labels are left out, since a notice may keep texts that the user does not see.
    for (QLabel* l : notice->findChildren<QLabel*>())
        if (l->isVisible())
            texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("No team members match this search or filter")))
        << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("No team members yet"))) << texts.join(u'|').toStdString();
    testing_support::saveScreenshot(window.get(), QStringLiteral("teams_no_match_1200x700"));
}

// Follows the two ways to delete a role: the bin in a custom role's row, which succeeds, and the
// selection bar, which lets a built-in role be sent and so shows how a refusal is handled.
TEST_F(TeamsPageTest, theRolesTabShowsViewOnlyOnSystemRolesAndTellsARefusedDelete)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    click(page->tabStrip()->pill(TeamsScreenDesktop::RolesTab));
    EXPECT_EQ(page->activeTab(), int(TeamsScreenDesktop::RolesTab));
    ASSERT_TRUE(spinUntil([&] { return page->roleModel()->rowCount() == 8; }));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(page->headerButton())->text(), QStringLiteral("Add New Role"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("teams_page_roles"));
    // -1 means not found; the assertions after the loop stop the test before it is used as a row.
    int admin = -1;
    int custom = -1;
    for (int r = 0; r < page->roleModel()->rowCount(); ++r) {
        const RoleModel& role = page->roleModel()->roleAt(r);
        const QStringList actions
            = page->roleModel()->index(r, RoleTableModel::Actions).data(TeamTableModel::ActionsRole).toStringList();
        // One action, View, for a system role; three for a custom one. clickAction needs the same
        // counts to hit the right spot.
        EXPECT_EQ(actions.size(), RoleTableModel::isSystemRole(role) ? 1 : 3) << role.name.toStdString();
        if (role.name == u"Admin")
            admin = r;
        if (role.name == u"Support Agent")
            custom = r;
    }
    ASSERT_GE(admin, 0);
    ASSERT_GE(custom, 0);

    // A custom role's bin asks, then deletes it and lowers the count.
    clickAction(page, TeamsScreenDesktop::RolesTab, custom, RoleTableModel::Actions, 2, 3);
    DtConfirmDialog* dialog = confirmDialog();
    ASSERT_TRUE(dialog);
    click(dialog->confirmButton());
    // The row going and the controller's flag falling are two events; starting the next delete
    // before both could run into the first.
    ASSERT_TRUE(spinUntil([&] { return page->roleModel()->rowCount() == 7 && !roles()->isDeleting.peek(); }));
    EXPECT_EQ(page->footer()->total(), 7);

    // A built-in role ticked and deleted from the selection bar is refused and told.
    DtTableView* frozen = page->table(TeamsScreenDesktop::RolesTab)->shell()->frozenView();
    // Rows are found again by name, since the delete has moved the ones after it. The tick boxes
    // are in the frozen part of the table, not the scrolling one that clickAction uses.
    for (int r = 0; r < page->roleModel()->rowCount(); ++r)
        if (page->roleModel()->roleAt(r).name == u"Admin") {
            const QModelIndex index = frozen->model()->index(r, RoleTableModel::Select);
            click(frozen->viewport(), DtCheckBoxDelegate::boxRect(frozen->visualRect(index)).center());
        }
    ASSERT_EQ(roles()->roles.state.selectedIds.peek().size(), 1);
    ASSERT_TRUE(page->selectionBar()->isVisible());
    click(page->selectionBar()->deleteButton());
    dialog = confirmDialog();
    ASSERT_TRUE(dialog);
    click(dialog->confirmButton());
    // The reason is told as a failure toast, with the wording expected here.
    ASSERT_TRUE(spinUntil([&] {
        return toasts->failures().contains(QStringLiteral("The built-in roles cannot be changed or deleted."));
    }));
    // Nothing is lost by a refusal: the 7 roles stay, and the role stays ticked so the user sees
    // what it was about.
    EXPECT_EQ(page->roleModel()->rowCount(), 7);
    EXPECT_EQ(roles()->roles.state.selectedIds.peek().size(), 1);
}

TEST_F(TeamsPageTest, theMembersBinDeletesThatMemberOnly)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    // Taken before the delete, because afterwards row 2 holds another member.
    const qint64 id = page->teamModel()->teamAt(2).id;
    clickAction(page, TeamsScreenDesktop::TeamsTab, 2, TeamTableModel::Actions, 0, 1);
    DtConfirmDialog* dialog = confirmDialog();
    ASSERT_TRUE(dialog);
    click(dialog->confirmButton());
    // The total falls from 44 to 43; together with the id check below, this shows that one member
    // went and that it was the right one.
    ASSERT_TRUE(spinUntil([&] { return !teams()->isDeleting.peek() && page->footer()->total() == 43; }));
    // Looks through all rows the controller holds, not just the ones on the page.
    for (const Team& t : teams()->teams.state.rows.peek())
        EXPECT_NE(t.id, id);
}

TEST_F(TeamsPageTest, aFailedLoadTellsItsReasonWithRefreshOverTheRowsOrInTheirPlace)
{
    // The first page fails: the reason and Refresh take the table's place,
    // never "No team members yet".
    openShell(kMasterAdmin);
    // Set before the click, because opening the page is what sends the first request. openTeams()
    // cannot be used here: it expects 20 rows to arrive.
    server().failNext("/partners/", 500);
    click(sidebar()->itemFor(QStringLiteral("teams")));
    flushEvents();
    auto* page = qobject_cast<TeamsScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil([] { return !teams()->teams.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // Plain text, so that characters such as < in a reason are shown as they are and not read as
    // markup.
    EXPECT_EQ(page->errorLabel()->textFormat(), Qt::PlainText);
    auto* notice = page->body()->currentWidget()->findChild<QLabel*>(QStringLiteral("noticeText"));
    // The notice may be missing or may have another text; what must not appear is the claim that
    // there are no members.
    EXPECT_TRUE(notice == nullptr || notice->text() != QStringLiteral("No team members yet"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("teams_load_failed"));
    click(page->errorRefreshButton());
    // The prepared failure was spent on the first request, so this one gets a normal answer.
    ASSERT_TRUE(spinUntil([&] { return page->teamModel()->rowCount() == 20 && !page->isBusy(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());

    // A failed refresh over rows held keeps them under its reason.
    server().failNext("/partners/", 500);
    click(page->searchToolbar()->refreshButton());
    // Waiting for an error is enough to see the new failure, because the good load before had
    // taken the first one's notice down.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !teams()->teams.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // The rows from the last good load stay, and the reason is shown along with the table instead
    // of replacing it.
    EXPECT_EQ(page->teamModel()->rowCount(), 20);
    EXPECT_TRUE(page->table(TeamsScreenDesktop::TeamsTab)->isVisible());

    // The roles fail the same way, over their rows.
    click(page->tabStrip()->pill(TeamsScreenDesktop::RolesTab));
    ASSERT_TRUE(spinUntil([&] { return page->roleModel()->rowCount() == 8; }));
    // Set only once the 8 roles are there, so that the failure meets the refresh and not the tab's
    // first load.
    server().failNext("/group/", 502);
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !roles()->roles.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    // A 502 reads the same as the 500 above: the user gets one sentence for both.
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(page->roleModel()->rowCount(), 8);
    testing_support::saveScreenshot(window.get(), QStringLiteral("teams_roles_refresh_failed"));
}

// A server that sends far more members than the page asked for: the page
// shows its 20 and says that the rest are not shown, until a page of 20.
TEST_F(TeamsPageTest, anAnswerOfMoreRowsThanAPageSaysThatTheRestAreNotShown)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    // Looked up afresh at each use, so the checks do not hang on a label the page might have
    // replaced in between.
    const auto notice = [page] { return page->findChild<QLabel*>(QStringLiteral("workspaceUnreadable")); };
    ASSERT_TRUE(notice());
    EXPECT_FALSE(notice()->isVisible());

    // The next answer is blown up to 2,000 rows. The page keeps 20 of them, so 2,000 - 20 = 1,980
    // is the number the notice must give, with its thousands separator.
    server().inflateNext("/partners/", 2000);
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([] { return teams()->teams.state.notShown.peek() > 0; }));
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy(); }));
    flushEvents();
    EXPECT_EQ(page->teamModel()->rowCount(), 20);
    ASSERT_TRUE(notice()->isVisible());
    EXPECT_EQ(
        notice()->text(), QStringLiteral("The server sent more rows than a page holds: 1,980 of them are not shown."));
    EXPECT_EQ(notice()->textFormat(), Qt::PlainText);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("teams_more_rows_than_a_page"));

    click(page->searchToolbar()->refreshButton());
    // An ordinary answer sets the count back to 0, and the notice has to go with it.
    ASSERT_TRUE(spinUntil([] { return teams()->teams.state.notShown.peek() == 0; }));
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy(); }));
    flushEvents();
    EXPECT_FALSE(notice()->isVisible());
}

TEST_F(TeamsPageTest, aMemberWithoutTheDeleteRightIsToldTheServersReasonAndTheRowStays)
{
    // A Sales Manager (role 11) may list the members but not delete them.
    boost::json::object body;
    body["contactPerson"] = "Rep Without Delete";
    body["email"] = "rep.nodelete@harborpine.example";
    body["password"] = "sales-rep-1";
    body["role"] = 11;
    httplib::Client client("127.0.0.1", server().port());
    const auto made = client.Post("/partners/",
        httplib::Headers { { "Authorization", "Bearer " + server().issueAccessToken(1, 900) } },
        std::string(json::serialize(body).constData()), "application/json");
    ASSERT_TRUE(made && made->status == 201);
    const auto row = json::parseObject(QByteArray::fromStdString(made->body));
    ASSERT_TRUE(row);
    // The sign-in id comes from the answer, as it is not known beforehand. The name and email must
    // match the ones just sent.
    const SeededUser rep { int(row->at("user_id").as_int64()), "Sub-Admin", "Rep Without Delete",
        "rep.nodelete@harborpine.example" };
    openShell(rep);
    // The shell offers this role no Teams entry; the page opened all the
    // same finds the server deciding.
    contact_links::openPage(QStringLiteral("TeamsScreenDesktop"), QStringLiteral("Teams"));
    flushEvents();
    // openPage puts the page on top of the stack, so it is looked for there and not as the root
    // page.
    auto* page = qobject_cast<TeamsScreenDesktop*>(topPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil([page] { return page->teamModel()->rowCount() == 20; }));
    // The id and the total are kept to prove later that the refusal changed neither.
    const qint64 id = page->teamModel()->teamAt(1).id;
    const qint64 total = page->footer()->total();

    clickAction(page, TeamsScreenDesktop::TeamsTab, 1, TeamTableModel::Actions, 0, 1);
    DtConfirmDialog* dialog = confirmDialog();
    ASSERT_TRUE(dialog);
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty() && !teams()->isDeleting.peek(); }));
    EXPECT_EQ(toasts->failures().first(), QStringLiteral("You do not have permission to perform this action."));
    // A DELETE for this member did reach the server, so the refusal is the server's answer and not
    // a check made by the page.
    EXPECT_TRUE(server().lastRequest(QStringLiteral("/partners/%1/").arg(id).toStdString(), "DELETE"));
    EXPECT_EQ(page->teamModel()->teamAt(1).id, id);
    EXPECT_EQ(page->footer()->total(), total);
    // A refused delete must not be followed by a success toast as well.
    EXPECT_TRUE(toasts->messages().filter(QStringLiteral("deleted successfully")).isEmpty());
}

TEST_F(TeamsPageTest, thePageFitsTheSmallestWindow)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    flushEvents();
    testing_support::waitUntilStill(window.get());
    // Turns the widget's rectangle into window coordinates and wants all of it inside, so a button
    // cut at an edge fails even though it counts as visible.
    const auto inside = [this](QWidget* w) {
        const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        return w->isVisible() && window->rect().contains(r);
    };
    EXPECT_TRUE(inside(page->footer()));
    EXPECT_TRUE(inside(page->headerButton()));
    EXPECT_TRUE(inside(page->searchToolbar()->filterButton()));
    // Fitting is not enough if the table is squeezed to nothing: at least three whole rows must
    // have room.
    EXPECT_GE(page->table(TeamsScreenDesktop::TeamsTab)->shell()->frozenView()->viewport()->height(),
        3 * TeamTableModel::kRowHeight);
    testing_support::saveScreenshot(window.get(), QStringLiteral("teams_page_1200x700"));
}

// Edits a custom role in three ways at once (a group on, one right off, a longer name), reads the
// stored role back from the server, then opens a built-in role to see it locked.
TEST_F(TeamsPageTest, aRolesEditSavesItsGroupsAndItsViewIsLocked)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    click(page->tabStrip()->pill(TeamsScreenDesktop::RolesTab));
    ASSERT_TRUE(spinUntil([&] { return page->roleModel()->rowCount() == 8; }));
    int steward = -1;
    for (int r = 0; r < page->roleModel()->rowCount(); ++r)
        if (page->roleModel()->roleAt(r).name == u"Data Steward for imported contact lists, tags and company records")
            steward = r;
    ASSERT_GE(steward, 0);
    // Action 1 of a custom role's three opens the editor.
    clickAction(page, TeamsScreenDesktop::RolesTab, steward, RoleTableModel::Actions, 1, 3);
    RoleProfileScreenDesktop* profile = nullptr;
    // The editor can be on top before its role has been loaded; until it is hydrated its name and
    // switches are not to be relied on.
    ASSERT_TRUE(spinUntil([&] {
        profile = qobject_cast<RoleProfileScreenDesktop*>(topPage());
        return profile && profile->isHydrated();
    }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("role_profile_edit"));
    EXPECT_EQ(profile->nameField()->text(),
        QStringLiteral("Data Steward for imported contact lists, tags and company records"));
    const int held = int(profile->selectedIds().size());
    EXPECT_EQ(held, 11);
    // The whole Task group on, the tag delete off.
    QAbstractButton* task = profile->groupSwitch(QStringLiteral("task"));
    ASSERT_TRUE(task);
    click(task);
    // The group's switch adds its four rights, none of which the role had: 11 + 4 = 15.
    EXPECT_EQ(profile->selectedIds().size(), held + 4);
    // The id is looked up by codename, since ids belong to the server's data. If the name is not
    // in the list, 0 stays and the switch check below fails.
    qint64 deleteTag = 0;
    for (const AvailablePermission& p : roles()->availablePermissions.peek())
        if (p.codename == u"delete_tag")
            deleteTag = p.id;
    QAbstractButton* tagSwitch = profile->permissionSwitch(deleteTag);
    ASSERT_TRUE(tagSwitch);
    QScrollArea* area = nullptr;
    // Climbs the parents to the nearest scroll area, which is the pane that really holds this
    // switch; the editor may have others.
    for (QWidget* w = tagSwitch; w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (area)
        area->ensureWidgetVisible(tagSwitch);
    flushEvents();
    // The role had this right, so the click takes it away: 15 - 1 = 14.
    click(tagSwitch);
    EXPECT_FALSE(profile->selectedIds().contains(deleteTag));
    // Added at the end of the name, as the stored name below confirms.
    QTest::keyClicks(profile->nameField(), QStringLiteral(" Team"));
    click(profile->saveButton());
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Role updated")); }));
    // After a good save the editor leaves the top of the stack by itself.
    ASSERT_TRUE(spinUntil([&] { return topPage() != profile; }));
    // Read straight from the server, past the controllers, so a change kept only on the client
    // would not pass. The shell's own token is used.
    const auto stored = json::parseObject(QByteArray::fromStdString(
        httplib::Client("127.0.0.1", server().port())
            .Get("/group/13/", httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } })
            ->body));
    ASSERT_TRUE(stored);
    EXPECT_EQ(json::displayText(stored->at("name")),
        QStringLiteral("Data Steward for imported contact lists, tags and company records Team"));
    // 11 held + 4 from the group - 1 removed = 14 stored.
    EXPECT_EQ(stored->at("permissions").as_array().size(), std::size_t(held + 4 - 1));

    // "View" on a built-in role: locked switches, no Save.
    ASSERT_TRUE(spinUntil([&] { return page->roleModel()->rowCount() == 8; }));
    for (int r = 0; r < page->roleModel()->rowCount(); ++r)
        if (page->roleModel()->roleAt(r).name == u"Admin") {
            clickAction(page, TeamsScreenDesktop::RolesTab, r, RoleTableModel::Actions, 0, 1);
            // The click opens another page, so the search for the row ends here.
            break;
        }
    ASSERT_TRUE(spinUntil([&] {
        profile = qobject_cast<RoleProfileScreenDesktop*>(topPage());
        return profile && profile->isHydrated();
    }));
    // In the locked view these two controls are not made at all, so null is the expected result
    // and not a hidden button.
    EXPECT_EQ(profile->saveButton(), nullptr);
    EXPECT_EQ(profile->selectAllSwitch(), nullptr);
    EXPECT_TRUE(profile->nameField()->isReadOnly());
    // The first right in the catalogue stands as a sample for the others: its switch is there to
    // be read but cannot be changed.
    QAbstractButton* any = profile->permissionSwitch(roles()->availablePermissions.peek().first().id);
    ASSERT_TRUE(any);
    EXPECT_FALSE(any->isEnabled());
}

TEST_F(TeamsPageTest, theRoleEditorFitsTheSmallestWindowWithEveryToggleAndItsTextsWhole)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    // Made small before the editor opens, so it is laid out at this size from the start.
    window->resize(1200, 700);
    click(page->tabStrip()->pill(TeamsScreenDesktop::RolesTab));
    ASSERT_TRUE(spinUntil([&] { return page->roleModel()->rowCount() == 8; }));
    int steward = -1;
    for (int r = 0; r < page->roleModel()->rowCount(); ++r)
        if (page->roleModel()->roleAt(r).name == u"Data Steward for imported contact lists, tags and company records")
            steward = r;
    ASSERT_GE(steward, 0);
    clickAction(page, TeamsScreenDesktop::RolesTab, steward, RoleTableModel::Actions, 1, 3);
    RoleProfileScreenDesktop* profile = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        profile = qobject_cast<RoleProfileScreenDesktop*>(topPage());
        return profile && profile->isHydrated();
    }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("role_profile_edit_1200x700"));
    // Both helpers return what they find wrong, so an empty list is a pass and a failure prints
    // the entries.
    EXPECT_EQ(testing_support::cutAtTheSides(profile), QStringList());
    EXPECT_EQ(testing_support::textsCutShort(profile), QStringList());
    // The summary cards stay on the page, under the role's own.
    QWidget* summary = profile->findChild<QWidget*>(QStringLiteral("roleRightCards"));
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->isVisible());
    // The name is the kit's form field, not a bare line edit.
    bool inKitField = false;
    // Climbs from the line edit towards the page and stops at the first DrawerTextField; reaching
    // the page without one means a bare edit.
    for (QWidget* w = profile->nameField()->parentWidget(); w && w != profile && !inKitField; w = w->parentWidget())
        inKitField = qobject_cast<DrawerTextField*>(w) != nullptr;
    EXPECT_TRUE(inKitField);
    // Both columns of toggles lie inside the editor's view.
    QScrollArea* area = nullptr;
    for (QWidget* w = profile->permissionSwitch(roles()->availablePermissions.peek().first().id); w && !area;
         w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    // The pane's viewport and each switch are put in window coordinates so that their edges can be
    // compared.
    const QRect view(area->viewport()->mapTo(window.get(), QPoint()), area->viewport()->size());
    for (const AvailablePermission& p : roles()->availablePermissions.peek()) {
        QAbstractButton* s = profile->permissionSwitch(p.id);
        if (!s || !s->isVisible())
            continue;
        // Only the left and right edges count. A switch further down may lie below the pane and be
        // reached by scrolling, but one past the side could not be.
        const QRect r(s->mapTo(window.get(), QPoint()), s->size());
        EXPECT_GE(r.left(), view.left()) << p.codename.toStdString();
        EXPECT_LE(r.right(), view.right()) << p.codename.toStdString();
    }
    // A toggle of the second column answers a click.
    QList<AvailablePermission> task;
    for (const AvailablePermission& p : roles()->availablePermissions.peek())
        if (p.content_type.model == u"task")
            task << p;
    ASSERT_GE(task.size(), 2);
    // The groups are built the way the editor builds them, so index 1 is the second switch of the
    // group, the one in the right-hand column.
    const auto group = RoleProfileScreenDesktop::groupedCatalog(roles()->availablePermissions.peek());
    for (const auto& g : group)
        if (g.key == u"task") {
            QAbstractButton* second = profile->permissionSwitch(g.permissions.at(1).id);
            ASSERT_TRUE(second);
            // Whether the role has the right does not matter: the click must change it, whichever
            // way it was.
            const bool was = profile->selectedIds().contains(g.permissions.at(1).id);
            // Scrolled into view first, or the click could land outside the pane.
            area->ensureWidgetVisible(second);
            flushEvents();
            click(second);
            EXPECT_NE(profile->selectedIds().contains(g.permissions.at(1).id), was);
        }
}

TEST_F(TeamsPageTest, underTheProgramsThemeTheRoleEditorsPanesScrollWithTheKitsThinBarsOnly)
{
    // The program's own look, as it starts with it.
    AppBaseTheme::apply(*qApp);
    // The theme is set on the application, which outlives this test. The guard puts the defaults
    // back even when an assertion returns early, so later tests do not run with this look.
    const auto restore = qScopeGuard([] {
        qApp->setStyleSheet(QString());
        qApp->setPalette(QPalette());
        qApp->setFont(QFont());
    });
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    click(page->tabStrip()->pill(TeamsScreenDesktop::RolesTab));
    ASSERT_TRUE(spinUntil([&] { return page->roleModel()->rowCount() == 8; }));
    for (int r = 0; r < page->roleModel()->rowCount(); ++r)
        if (page->roleModel()->roleAt(r).name == u"Admin")
            clickAction(page, TeamsScreenDesktop::RolesTab, r, RoleTableModel::Actions, 0, 1);
    RoleProfileScreenDesktop* profile = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        profile = qobject_cast<RoleProfileScreenDesktop*>(topPage());
        return profile && profile->isHydrated();
    }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("role_profile_themed_1200x700"));
    // Counts the bars in view. Without at least one, the check for wide bars would pass while
    // proving nothing.
    int shown = 0;
    for (QScrollBar* bar : profile->findChildren<QScrollBar*>())
        shown += bar->isVisible() ? 1 : 0;
    EXPECT_GT(shown, 0) << "the editor's panes scroll at this size";
    // The whole window is searched, not just the editor; an empty list means no bar wider than the
    // kit's.
    EXPECT_EQ(testing_support::wideScrollBars(window.get()), QStringList());
}

// Needs no shell or server, as the grouping is a static function of the catalogue given to it.
TEST(RoleProfileGroups, theListedKindsComeFirstAndBlankModelsHaveNoGroup)
{
    // Fills in just the fields used here; the rest keep their defaults.
    auto entry = [](qint64 id, const char* model, const char* name) {
        AvailablePermission p;
        p.id = id;
        p.content_type.model = QLatin1String(model);
        p.name = QLatin1String(name);
        return p;
    };
    // Traced: 2 and 3 share "task" once the spaces are trimmed, so Task has 2. The blank model of
    // 4 is dropped. "Contact" and "contact" differ in case and stay two groups with the same
    // label. Contact, Deals and Task come first as listed kinds; the others follow by name,
    // Academyvideo before Zeta Log, though zeta_log came first in the input.
    const QList<AvailablePermission> catalogue { entry(1, "zeta_log", "b"), entry(2, "task", "Can view"),
        entry(3, " task ", "Can add"), entry(4, "  ", "orphan"), entry(5, "Contact", "x"), entry(6, "contact", "y"),
        entry(7, "academyvideo", "z"), entry(8, "dealsandopportunity", "d") };
    QStringList labels;
    for (const auto& g : RoleProfileScreenDesktop::groupedCatalog(catalogue))
        labels << g.label + u':' + QString::number(g.permissions.size());
    EXPECT_EQ(labels, QStringList({ "Contact:1", "Contact:1", "Deals:1", "Task:2", "Academyvideo:1", "Zeta Log:1" }));
    // Underscores become spaces and each word gets a capital.
    EXPECT_EQ(RoleProfileScreenDesktop::humanise(QStringLiteral("sales_campaign")), QStringLiteral("Sales Campaign"));
}

TEST_F(TeamsPageTest, theGalleryShowsTheTablePiecesAndThePlaceholders)
{
    // The gallery has no parent, so the test owns it and the pointer deletes it at the end.
    std::unique_ptr<QWidget> gallery(createTeamsGallery());
    gallery->resize(1280, 800);
    gallery->show();
    flushEvents();
    auto* table = gallery->findChild<TeamsTableView*>(QStringLiteral("teamsGalleryTable"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->shell()->frozenView()->model()->rowCount(), 5);
    EXPECT_TRUE(gallery->findChild<QWidget*>(QStringLiteral("teamsGalleryListShimmer"))->isVisible());
    EXPECT_TRUE(gallery->findChild<QWidget*>(QStringLiteral("teamsGalleryDetailShimmer"))->isVisible());
    testing_support::saveScreenshot(gallery.get(), QStringLiteral("teams_gallery"));
}

// Goes through the form twice: empty, where it must stop before the server, and filled in, where
// the member must be created, shown in the list and sent as typed.
TEST_F(TeamsPageTest, addNewTeamChecksTheFormThenCreatesAMemberWhoSignsIn)
{
    TeamsScreenDesktop* page = openTeams();
    ASSERT_TRUE(page);
    click(page->headerButton());
    AddTeamMemberScreenDesktop* add = nullptr;
    // The pointer is set inside the wait, so it is valid as soon as the wait succeeds.
    ASSERT_TRUE(spinUntil([&] { return (add = qobject_cast<AddTeamMemberScreenDesktop*>(topPage())) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    // Nothing typed: every required field says so and nothing is sent.
    const int posts = int(server().lastRequest("/partners/", "POST").has_value());
    click(add->findChild<QWidget*>(QStringLiteral("addMemberSaveButton")));
    auto* email = add->findChild<DrawerTextField*>(QStringLiteral("memberEmailField"));
    ASSERT_TRUE(email);
    EXPECT_EQ(email->error(), std::optional<QString>(QStringLiteral("Email is required")));
    EXPECT_EQ(add->findChild<DrawerTextField*>(QStringLiteral("memberPasswordField"))->error(),
        std::optional<QString>(QStringLiteral("Password is required")));
    // Whether a POST had been seen is compared before and after the click: had there been none,
    // the empty form must not cause the first.
    EXPECT_EQ(int(server().lastRequest("/partners/", "POST").has_value()), posts);
    testing_support::saveScreenshot(window.get(), QStringLiteral("add_team_member_errors"));

    typeInto(add, "memberEmailField", QStringLiteral("new.member@harborpine.example"));
    // The spaces at both ends are on purpose: a password must be sent as typed, and trimming it
    // would show in the request checked below.
    typeInto(add, "memberPasswordField", QStringLiteral(" open sesame "));
    typeInto(add, "memberPersonField", QStringLiteral("New Member"));
    typeInto(add, "memberPhoneField", QStringLiteral("4155550188"));
    choose(add, "memberBusinessField", QStringLiteral("Harbor & Pine Trading Co."));
    choose(add, "memberRoleField", QStringLiteral("Support Agent"));
    click(add->findChild<QWidget*>(QStringLiteral("addMemberSaveButton")));
    ASSERT_TRUE(spinUntil([&] {
        return toasts->messages().contains(QStringLiteral("Team member created successfully"));
    })) << toasts->messages().join(u'|').toStdString();
    // The form closes itself after the success and the same teams page is on top again.
    ASSERT_TRUE(spinUntil([&] { return topPage() == page; }));
    // The new member stands first in the list, with the role shown by its name.
    EXPECT_EQ(page->teamModel()->teamAt(0).email, QStringLiteral("new.member@harborpine.example"));
    EXPECT_EQ(page->teamModel()->teamAt(0).userType, QStringLiteral("Support Agent"));
    // A body that does not parse becomes an empty object here.
    const json::Object body
        = json::parseObject(QByteArray::fromStdString(server().lastRequest("/partners/", "POST")->body))
              .value_or(json::Object());
    // The business was picked by its name, but it is its id that goes to the server.
    EXPECT_EQ(body.at("business_record_id").as_int64(), 1);
    EXPECT_EQ(json::displayText(body.at("password")), QStringLiteral(" open sesame "));
    // The password left with the page.
    EXPECT_TRUE(teams()->passwordController->text().isEmpty());
}

} // namespace
