// A saved company list's page and the master companies page against the
// stand-in, driven by clicks on what is shown.

#include "../support/screen_support.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/company_list_controller.h"
#include "controller/master_company_controller.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_list_detail_desktop.h"
#include "pages/companies/company_list_table_model.h"
#include "pages/companies/company_screen_desktop.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/master_companies/master_companies_screen_desktop.h"

#include "../shell_nav/shell_nav_fixture.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QUrlQuery>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Holds the click helpers shared by the tests of both pages. A test opens the shell as a seeded
// user, reaches its page through the sidebar and acts by clicks on painted items. It then spins
// the event loop until the controller behind the page has settled, and compares the page with the
// controller's state and with the calls the server counted. A failure is armed on the server
// before the click whose request should meet it.
class CompanyListMasterTest : public ShellNavTest {
protected:
    // Header sections are painted, not child widgets, so the click goes to a point in the header's
    // viewport. The position already takes the sideways scroll into account: a section starting at
    // 200 and 120 wide is clicked at x 260. A column outside the viewport has to be scrolled into
    // view first.
    static void clickHeader(QHeaderView* header, int column)
    {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        click(header->viewport(), QPoint(x, header->height() / 2));
    }

    // Reads the display texts in row order, so the result shows the sort as the page holds it now.
    // An empty model gives an empty list, and a loop over that checks nothing.
    static QStringList columnTexts(const QAbstractItemModel* model, int column)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, column).data().toString();
        return out;
    }

    // The entry is looked up by page number, as its index in the strip is not the page number. The
    // assertion returns from this helper alone: a page that is not offered fails the test, but the
    // caller runs on.
    void clickPage(DtTableFooter* footer, int number)
    {
        DtFooterPagination* nav = footer->pagination();
        const int i = nav->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0) << "page " << number << " is not offered";
        click(nav, nav->entryRect(i).center());
    }

    // The index counts from zero in the menu's order, so 1 picks the second size. The menu is
    // looked up after the flush, since the click before it is what opens it.
    void pickPageSize(DtTableFooter* footer, int itemIndex)
    {
        click(footer->sizeMenuButton());
        flushEvents();
        auto* menu = window->findChild<DtMenu*>();
        ASSERT_NE(menu, nullptr);
        click(menu->list(), menu->itemRect(itemIndex).center());
    }

    // Records a failure and returns null, because a fatal assertion cannot stand in a function
    // that returns a value. Callers therefore check the pointer before they use it.
    MasterCompaniesScreenDesktop* openMaster()
    {
        openShell(kMasterAdmin);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("master_companies"));
        EXPECT_TRUE(entry && !entry->isHidden());
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* page = qobject_cast<MasterCompaniesScreenDesktop*>(rootPage());
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_TRUE(spinUntil([&] { return page->model()->rowCount() == 20; }));
        // The rows are in, but other answers may be on their way and the layout may still move.
        // Either would upset the call counts and click positions the tests take next.
        testing_support::waitForAnswers();
        testing_support::waitUntilStill(window.get());
        return page;
    }

    MasterCompanyController* master() const { return core::find<MasterCompanyController>(); }
};

} // namespace

TEST_F(CompanyListMasterTest, aSavedListOpensFromItsNameAndSortsAndPagesItsMembers)
{
    openShell(kAdmin);
    SidebarItem* entry = sidebar()->itemFor(QStringLiteral("companies2"));
    // Two sidebar entries can lead to the Companies page; companies1 is used when companies2 is
    // missing or hidden.
    if (!entry || entry->isHidden())
        entry = sidebar()->itemFor(QStringLiteral("companies1"));
    ASSERT_TRUE(entry);
    click(entry);
    auto* companiesPage = qobject_cast<CompanyScreenDesktop*>(rootPage());
    ASSERT_NE(companiesPage, nullptr);
    click(companiesPage->tabStrip()->pill(2));
    auto* lists = core::find<CompanyListController>();
    // Both conditions are needed: the loading flag can be down before a load begins, and rows can
    // be there while a load that replaces them still runs.
    ASSERT_TRUE(
        spinUntil([&] { return !lists->lists.state.isLoading.peek() && companiesPage->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    // The list with the most members.
    int row = 0;
    // The strict comparison keeps the first of equals: counts of 5, 32 and 32 choose row 1.
    for (int r = 0; r < companiesPage->listsModel()->rowCount(); ++r)
        if (companiesPage->listsModel()->listAt(r).recordCount > companiesPage->listsModel()->listAt(row).recordCount)
            row = r;
    // A copy, so the values compared below do not depend on the lists model while further pages
    // open.
    const CompanyList chosen = companiesPage->listsModel()->listAt(row);
    ASSERT_GT(chosen.recordCount, 20) << "the seed gives one list more than a page of members";
    DtTableView* view = companiesPage->listsTable()->frozenView();
    click(view->viewport(), view->visualRect(companiesPage->listsModel()->index(row, 1)).center());

    // A position past the end gives null here, so a click that opened nothing is reported by the
    // next assertion.
    auto* page = qobject_cast<CompanyListDetailScreenDesktop*>(nav()->stackPages().value(1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->listId(), chosen.id);
    EXPECT_EQ(nav()->pageTitleValue(), chosen.name);
    ASSERT_TRUE(spinUntil([&] { return page->model()->rowCount() == 20; }));
    // From here on the tester watches the model through the sort and the page change, and stops
    // the run at the first inconsistent signal or index.
    QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(page->footer()->total(), chosen.recordCount);
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_list_detail"));

    clickHeader(page->table()->frozenView()->header(), 1); // Name
    EXPECT_EQ(page->sortKey(), QStringLiteral("name"));
    QStringList names = columnTexts(page->model(), 1);
    // Both sides are lowered because the page's order ignores case: Acme, beta, Cedar is in order
    // here, while a plain comparison would want Cedar before beta.
    QStringList lowered;
    for (const QString& n : names)
        lowered << n.toLower();
    QStringList expected = lowered;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lowered, expected);
    // A second click on the same header keeps the key and turns the direction round.
    clickHeader(page->table()->frozenView()->header(), 1);
    EXPECT_FALSE(page->sortAscending());

    clickPage(page->footer(), 2);
    EXPECT_EQ(page->currentPage(), 2);
    // The second page may be short: 32 members leave min(20, 12) = 12 rows, 55 leave min(20, 35) =
    // 20.
    EXPECT_EQ(page->model()->rowCount(), int(std::min<qint64>(20, chosen.recordCount - 20)));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("sectionEdit")), nullptr);

    // A member's name opens its company's profile.
    const QString first = page->model()->index(0, 1).data().toString();
    QHeaderView* header = page->table()->frozenView()->header();
    (void)header;
    // Row 0 is now the first row of page 2 in descending order. Its name was read before the
    // click, to be compared with the title of the profile that opens.
    click(page->table()->frozenView()->viewport(),
        page->table()->frozenView()->visualRect(page->model()->index(0, 1)).center());
    auto* profile = qobject_cast<CompanyProfileScreenDesktop*>(nav()->stackPages().value(2));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(nav()->pageTitleValue(), first);
    EXPECT_FALSE(profile->isMaster());
}

// Fails the same request at two moments, on opening and on a later refresh, since the page has
// members to keep just at the second. The refresh button beside the first error loads the list in
// between.
TEST_F(CompanyListMasterTest, aSavedListThatFailsToLoadSaysSoWithARefreshNeverNoCompanies)
{
    openShell(kAdmin);
    SidebarItem* entry = sidebar()->itemFor(QStringLiteral("companies2"));
    if (!entry || entry->isHidden())
        entry = sidebar()->itemFor(QStringLiteral("companies1"));
    ASSERT_TRUE(entry);
    click(entry);
    auto* companiesPage = qobject_cast<CompanyScreenDesktop*>(rootPage());
    ASSERT_NE(companiesPage, nullptr);
    click(companiesPage->tabStrip()->pill(2));
    auto* lists = core::find<CompanyListController>();
    ASSERT_TRUE(
        spinUntil([&] { return !lists->lists.state.isLoading.peek() && companiesPage->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    const CompanyList chosen = companiesPage->listsModel()->listAt(0);
    // The closing slash ties the failure to this one list: the path of list 1 is no beginning of
    // the path of list 12.
    const std::string path = "/lists/" + std::to_string(chosen.id) + "/";

    // Nothing held: the reason takes the table's place, not "No companies in this list".
    server().failNext(path, 500);
    DtTableView* view = companiesPage->listsTable()->frozenView();
    click(view->viewport(), view->visualRect(companiesPage->listsModel()->index(0, 1)).center());
    auto* page = qobject_cast<CompanyListDetailScreenDesktop*>(nav()->stackPages().value(1));
    ASSERT_NE(page, nullptr);
    // The error is awaited in the controller, and the flush after it lets the page put the text on
    // its label. Reading the label at once could come too early.
    ASSERT_TRUE(spinUntil([&] { return !page->controller()->members.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_TRUE(page->errorLabel()->text().startsWith(QStringLiteral("Error loading company list: ")));
    // As plain text, a reason with angle brackets in it shows them as they came instead of being
    // read as markup.
    EXPECT_EQ(page->errorLabel()->textFormat(), Qt::PlainText);
    for (QLabel* notice : page->body()->findChildren<QLabel*>(QStringLiteral("noticeText")))
        EXPECT_FALSE(notice->isVisible() && notice->text() == QStringLiteral("No companies in this list"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_list_detail_failed"));

    click(page->errorRefreshButton());
    // Before the refresh starts the old error is still set, and while it runs the page is busy, so
    // the two together hold once a good answer is in.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->controller()->members.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->footer()->total(), chosen.recordCount);
    // A list without members has no rows to keep, so the second half does not apply to it.
    if (chosen.recordCount == 0)
        return;
    EXPECT_TRUE(page->table()->isVisible());
    // The count is taken from the page, as a list may fill less than a page: 7 members show 7
    // rows.
    const int shown = page->model()->rowCount();

    // Members held: they stay, the reason shows above them.
    server().failNext(path, 502);
    click(page->refreshButton());
    ASSERT_TRUE(
        spinUntil([&] { return !page->isBusy() && !page->controller()->members.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_TRUE(page->table()->isVisible());
    EXPECT_EQ(page->model()->rowCount(), shown);
}

// The steps build on each other: the page expected after the size change is worked out from page 3
// at 20 rows.
TEST_F(CompanyListMasterTest, theMasterPageSortsPagesAndKeepsTheFirstRowWhenThePageSizeChanges)
{
    MasterCompaniesScreenDesktop* page = openMaster();
    ASSERT_NE(page, nullptr);
    QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Master Companies"));
    EXPECT_EQ(page->footer()->total(), master()->companies.state.total.peek());
    testing_support::saveScreenshot(window.get(), QStringLiteral("master_companies_1280x800"));

    // Scrolled sideways to the column, as a user would.
    page->table()->scrollView()->scrollTo(page->model()->index(0, CompaniesTableModel::Employees));
    // The scroll has to take effect before the click, because clickHeader reads the place where
    // the section stands now.
    flushEvents();
    clickHeader(page->table()->scrollView()->header(), CompaniesTableModel::Employees);
    EXPECT_EQ(page->sortKey(), QStringLiteral("employees"));
    const QStringList employees = columnTexts(page->model(), CompaniesTableModel::Employees);
    // Texts compare character by character, so "11-50" comes before "2-10". Equal neighbours are
    // in order too.
    for (int i = 1; i < employees.size(); ++i)
        EXPECT_LE(employees[i - 1].toLower(), employees[i].toLower()) << "texts, not numbers";

    clickPage(page->footer(), 3);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy(); }));
    EXPECT_EQ(page->currentPage(), 3);
    // Three pages of 20 make 60 rows, so reaching page 3 means that the controller holds pages 1
    // and 2 as well, while the model shows one page of them.
    EXPECT_GE(master()->companies.state.rows.peek().size(), 60);
    EXPECT_EQ(page->model()->rowCount(), 20);
    pickPageSize(page->footer(), 1); // 50
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy(); }));
    EXPECT_EQ(page->pageSize(), 50);
    // The first row shown decides the new page: 40 rows come before page 3 of 20, and 40 / 50 is 0
    // in whole numbers, which is page 1 when counting from 1. Keeping the number 3 would show rows
    // 101 to 150 instead.
    EXPECT_EQ(page->currentPage(), 1) << "row 41 lies on page 1 of 50";
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    // The footer's corner is mapped into the window, so both rectangles share one origin and the
    // check fails if an edge is pushed out at this smaller size.
    const QRect footer(page->footer()->mapTo(window.get(), QPoint(0, 0)), page->footer()->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(footer));
}

TEST_F(CompanyListMasterTest, theMasterLoadLoopStopsAfterAFailedPage)
{
    MasterCompaniesScreenDesktop* page = openMaster();
    ASSERT_NE(page, nullptr);
    const int before = server().callCount("/mastercompanies/");
    // Armed for many requests, not one, so a loop that went on would fail again and show as extra
    // calls, instead of recovering on its second try.
    server().failNext("/mastercompanies/", 500, 50);
    clickPage(page->footer(), 4);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy(); }));
    // A further request sent late would be missed if the calls were counted before the answers are
    // in.
    testing_support::waitForAnswers();
    EXPECT_EQ(server().callCount("/mastercompanies/"), before + 1) << "one failed page ends the loop";
    // The failure says why in the place of the page it could not fill, not
    // that the page is empty.
    auto* notice = page->body()->currentWidget()->findChild<QLabel*>(QStringLiteral("noticeText"));
    EXPECT_TRUE(
        notice == nullptr || !notice->isVisible() || notice->text() != QStringLiteral("No companies on this page"));
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // The page number stays at the one asked for, although its rows did not come.
    EXPECT_EQ(page->currentPage(), 4);
}

// Refreshes into a failure twice, with 20 rows held and after a search that matches nothing. The
// good refresh in between clears the first error, so the second wait cannot be met by the old one.
TEST_F(CompanyListMasterTest, aFailedMasterLoadTellsItsReasonOverTheRowsOrInTheirPlace)
{
    MasterCompaniesScreenDesktop* page = openMaster();
    ASSERT_NE(page, nullptr);
    // Over the rows held: they stay, the reason and Refresh show above them.
    server().failNext("/mastercompanies/", 500);
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !master()->companies.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(page->model()->rowCount(), 20);
    EXPECT_TRUE(page->table()->isVisible());
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && master()->companies.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());

    // With nothing held, in the table's place, never "No companies found".
    QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("zzqqxx"));
    // The text shows that the search has reached the controller, the empty rows are its result,
    // and the loading flag tells that result from an answer still outstanding.
    ASSERT_TRUE(spinUntil([&] {
        return master()->companies.state.searchText.peek() == u"zzqqxx"
            && master()->companies.state.rows.peek().isEmpty() && !master()->companies.state.isLoading.peek();
    }));
    // Answers to the search come in first, so that the armed failure is met by the refresh and not
    // by a late search request.
    testing_support::waitForAnswers();
    server().failNext("/mastercompanies/", 502);
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !master()->companies.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    auto* notice = page->body()->currentWidget()->findChild<QLabel*>(QStringLiteral("noticeText"));
    EXPECT_TRUE(notice == nullptr || notice->text() != QStringLiteral("No companies found"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("master_companies_load_failed"));
}

TEST_F(CompanyListMasterTest, theMasterFilterDrawerAppliesIntoChipsAndARowsDeleteRemovesIt)
{
    MasterCompaniesScreenDesktop* page = openMaster();
    ASSERT_NE(page, nullptr);
    click(page->searchToolbar()->filterButton());
    flushEvents();
    auto* body = window->findChild<FilterDrawerBody*>(QStringLiteral("masterCompanyFilterBody"));
    ASSERT_NE(body, nullptr);
    testing_support::waitUntilStill(window.get());
    // Taking the industry from a row already held means the filter has at least one match. It is
    // set on the controller directly; the apply button is what sends it.
    master()->selectedIndustries.assign({ master()->companies.state.rows.peek().first().industry });
    click(body->header()->applyButton());
    ASSERT_TRUE(spinUntil([&] {
        const auto seen = server().lastRequest("/mastercompanies/", "GET");
        return seen && QUrlQuery(QString::fromStdString(seen->query)).hasQueryItem(QStringLiteral("industry"));
    }));
    ASSERT_TRUE(spinUntil([&] { return page->appliedFiltersBar()->chipCount() == 1; }));
    ASSERT_TRUE(
        spinUntil([&] { return !master()->companies.state.isLoading.peek() && page->model()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    const QString industry = master()->selectedIndustries.peek().first();
    // The wait above made sure of at least one row, without which this loop would check nothing.
    for (const QString& t : columnTexts(page->model(), CompaniesTableModel::Industry))
        EXPECT_EQ(t, industry);

    // The id is kept before the delete, because another company may stand in row 0 afterwards.
    const qint64 target = page->model()->index(0, 0).data(dt::RowIdRole).toLongLong();
    DtTableView* scroll = page->table()->scrollView();
    // The row's buttons are painted by the column's delegate, so there is no widget to click and
    // their places come from actionRect.
    auto* actions = qobject_cast<DtHoverActionsDelegate*>(scroll->itemDelegateForColumn(CompaniesTableModel::Actions));
    ASSERT_NE(actions, nullptr);
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    flushEvents();
    const QRect cell = scroll->visualRect(page->model()->index(0, CompaniesTableModel::Actions));
    // The delegate works on hover, so the pointer is moved over the cell and the events let
    // through before the click on its second action.
    QTest::mouseMove(scroll->viewport(), cell.center());
    flushEvents();
    click(scroll->viewport(), actions->actionRect(cell, 1).center());
    EXPECT_TRUE(master()->companies.state.selectedIds.peek().isEmpty()) << "a row's own delete chooses nothing";
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    // Searches by id and not by the number of rows, since another company may move up into the
    // gap.
    ASSERT_TRUE(spinUntil([&] {
        for (const CompanyData& c : master()->companies.state.rows.peek())
            if (c.id == target)
                return false;
        return true;
    }));
    // A row gone from the table is not enough: this shows that the server was asked to delete that
    // very id.
    EXPECT_TRUE(server().lastRequest("/mastercompanies/" + std::to_string(target) + "/", "DELETE").has_value());

    click(page->appliedFiltersBar()->clearAllButton());
    ASSERT_TRUE(spinUntil([&] { return page->appliedFiltersBar()->chipCount() == 0; }));
    // The chosen industries have to go along with the chips, or a filter would stay set with
    // nothing on the page to show it.
    EXPECT_TRUE(master()->selectedIndustries.peek().isEmpty());
}
