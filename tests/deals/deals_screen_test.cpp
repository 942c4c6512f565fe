// The Deals tab in the desktop shell against the stand-in, driven by clicks
// and keys on what is shown.

#include "../support/screen_support.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/deal_list_controller.h"
#include "controller/deals_controller.h"
#include "controller/my_deals_controller.h"
#include "pages/deals/deal_list_table_model.h"
#include "pages/deals/deals_screen_desktop.h"
#include "pages/deals/deals_table_model.h"

#include "../shell_nav/shell_nav_fixture.h"

#include <httplib.h>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

class DealsScreenTest : public ShellNavTest {
protected:
    // Opens the Deals tab from the sidebar and waits for the first page of deals.
    DealsScreenDesktop* openDeals(const SeededUser& user = kMasterAdmin)
    {
        openShell(user);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("deals"));
        // The ASSERT macros return without a value and cannot stand in a function that returns a
        // pointer. So failures are recorded with EXPECT and null is returned, and each test starts
        // with ASSERT_NE on the result before it touches the page.
        EXPECT_TRUE(entry && !entry->isHidden());
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* page = window->findChild<DealsScreenDesktop*>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // Twenty rows are one full page at the size the screen opens with, so the signed-in user
        // must be able to see at least 20 deals. The loading flag is checked as well, so that no
        // test starts while the controller is still fetching.
        EXPECT_TRUE(
            spinUntil([&] { return page->dealsModel()->rowCount() == 20 && !deals()->all.state.isLoading.peek(); }));
        // The option lists are loaded by a call separate from the deals, so rows on screen do not
        // mean that the stages have arrived. The stage chip test needs both.
        EXPECT_TRUE(spinUntil([&] { return !deals()->dealStages.peek().isEmpty(); }));
        testing_support::waitForAnswers();
        // Later clicks are aimed at rectangles read from the widgets, so the layout has to have
        // settled before the page is handed to a test.
        testing_support::waitUntilStill(window.get());
        return page;
    }

    // The three accessors ask the service locator on each call instead of keeping a pointer,
    // because the locator owns the controllers and can replace them.
    DealsController* deals() const { return core::find<DealsController>(); }
    MyDealsController* mine() const { return core::find<MyDealsController>(); }
    DealListController* lists() const { return core::find<DealListController>(); }

    static QUrlQuery lastQuery(const std::string& path)
    {
        // When no GET was recorded for the path, the query is empty and every item reads as an
        // empty string. An expected empty value therefore proves nothing alone; the test that
        // clears the search also requires page to be 1 in the same query.
        const auto seen = server().lastRequest(path, "GET");
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }

    static void tickRow(DtFrozenTableShell* shell, int row)
    {
        // The check boxes sit in column 0 of the frozen part of the table. visualRect answers in
        // viewport coordinates, so the click goes to the viewport and not to the view. Nothing is
        // scrolled here, so the row must already be in sight; the tests tick only the top rows.
        DtTableView* view = shell->frozenView();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        click(view->viewport(), DtCheckBoxDelegate::boxRect(cell).center());
    }

    static void clickHeaderOf(DtTableView* view, int column)
    {
        DtHeaderView* header = view->header();
        // The column may be scrolled out of sight, so it is brought into view through its cell in
        // row 0, which means the model needs at least one row. Events are flushed before the
        // header's position is read, because scrolling moves it.
        view->scrollTo(view->model()->index(0, column));
        flushEvents();
        // The middle of the section is used, away from the edges where a header can be resized. A
        // section that starts at 300 and is 120 wide is clicked at x = 360.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        click(header->viewport(), QPoint(x, header->height() / 2));
    }

    static QList<qint64> rowIds(const QAbstractItemModel* model)
    {
        // The ids come out in the order of the model's rows, so comparing two such lists checks
        // the order as well as the content.
        QList<qint64> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data(dt::RowIdRole).toLongLong();
        return out;
    }

    DtMenu* shownMenu() const
    {
        // Menus that exist but are hidden are found too, so visibility decides which one counts.
        // The result is null when no menu is open.
        for (DtMenu* m : window->findChildren<DtMenu*>())
            if (m->isVisible())
                return m;
        return nullptr;
    }

    void pickPageSize(DealsScreenDesktop* page, int itemIndex)
    {
        // itemIndex is the position in the size menu, not the size itself: the tests use entry 0
        // for 20 rows, 1 for 50 and 3 for 500. The menu is looked up only after the click's events
        // have run. The load that follows is not awaited here.
        click(page->footer()->sizeMenuButton());
        flushEvents();
        DtMenu* menu = shownMenu();
        ASSERT_NE(menu, nullptr);
        click(menu->list(), menu->itemRect(itemIndex).center());
    }

    void clickPage(DealsScreenDesktop* page, int number)
    {
        // Pages count from 1. The pagination need not offer an entry for every page, and a
        // negative index means this one has none at the moment; walkToPage gets to such pages in
        // several clicks. The caller waits for the load.
        DtFooterPagination* nav = page->footer()->pagination();
        const int i = nav->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0) << "page " << number << " is not offered";
        click(nav, nav->entryRect(i).center());
    }

    void walkToPage(DealsScreenDesktop* page, int number)
    {
        DtFooterPagination* nav = page->footer()->pagination();
        // Each round clicks the offered page closest to the goal and waits for it, since the
        // entries offered can change with the current page. If 2, 3 and 12 are offered on the way
        // to 6, page 3 is 3 away and 12 is 6 away, so 3 is clicked. The limit of 20 rounds ends a
        // walk that gets no nearer, and the last assertion then reports it.
        for (int step = 0; step < 20 && page->currentPage() != number; ++step) {
            int best = -1;
            // The current page is left out so that every round moves. On a tie the lower page
            // wins, because only a strictly smaller distance replaces the best so far. If no other
            // page is offered, best stays at -1 and the assertion below stops the walk.
            for (int p = 1; p <= page->totalPages(); ++p)
                if (nav->indexOf(DtFooterPagination::Kind::Page, p) >= 0 && p != page->currentPage()
                    && (best < 0 || std::abs(p - number) < std::abs(best - number)))
                    best = p;
            ASSERT_GT(best, 0);
            clickPage(page, best);
            ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == best; }));
        }
        ASSERT_EQ(page->currentPage(), number);
    }

    void clickTab(DealsScreenDesktop* page, int tab)
    {
        // Tab 0 holds all deals, 1 the user's own deals and 2 the deal lists. Only pending events
        // are run here; a test that needs the tab's rows has to wait for its controller.
        click(page->tabStrip()->pill(tab));
        flushEvents();
    }

    void typeSearch(DealsScreenDesktop* page, const QString& text)
    {
        QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
        // Selecting everything first makes the first key replace the old text. Real key events are
        // sent because setText would not emit the signal QLineEdit gives for edits by the user. An
        // empty text sends no key at all and so leaves the old text standing, which is why
        // clearing is done with Backspace elsewhere.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    DtMenu* openChip(DealsScreenDesktop* page, int row, int column)
    {
        DtTableView* scroll = page->dealsTable()->scrollView();
        const QModelIndex index = page->dealsModel()->index(row, column);
        // The cell's rectangle is only good after scrolling, since scrolling shifts viewport
        // coordinates. The same order is kept wherever a cell is clicked.
        scroll->scrollTo(index);
        flushEvents();
        auto* delegate = qobject_cast<DtOptionChipDelegate*>(scroll->itemDelegateForColumn(column));
        if (!delegate)
            return nullptr;
        // The chip's rectangle is worked out from the cell and the text shown in it, so the click
        // is aimed with the delegate's own calculation and not at the middle of the cell. Null
        // comes back when the column has no chip delegate or when the click opened no menu.
        const QRect cell = scroll->visualRect(index);
        click(scroll->viewport(), delegate->chipRect(cell, index.data().toString()).center());
        return shownMenu();
    }

    void clickRowAction(DealsScreenDesktop* page, int row, int action)
    {
        DtTableView* scroll = page->dealsTable()->scrollView();
        auto* actions = qobject_cast<DtHoverActionsDelegate*>(scroll->itemDelegateForColumn(DealsTableModel::Actions));
        ASSERT_NE(actions, nullptr);
        const QModelIndex index = page->dealsModel()->index(row, DealsTableModel::Actions);
        scroll->scrollTo(index);
        flushEvents();
        const QRect cell = scroll->visualRect(index);
        // The row's actions belong to the hover state, so the pointer is moved over the cell and
        // the events are run before the click. In the deals table action 2 is the delete.
        QTest::mouseMove(scroll->viewport(), cell.center());
        flushEvents();
        click(scroll->viewport(), actions->actionRect(cell, action).center());
    }

    void expectFits(DealsScreenDesktop* page)
    {
        // Each widget's rectangle is moved into window coordinates and must lie wholly inside the
        // window, so a part cut off at an edge fails. The casts give the three pointers one common
        // type, which the braced list needs.
        const QRect inWindow(QPoint(0, 0), window->size());
        for (QWidget* w : { static_cast<QWidget*>(page->footer()), static_cast<QWidget*>(page->tabStrip()),
                 static_cast<QWidget*>(page->searchToolbar()) }) {
            ASSERT_TRUE(w->isVisible());
            const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inWindow.contains(r)) << w->metaObject()->className();
        }
        // Fitting in the window is not enough if the table is squeezed away to achieve it, so room
        // for at least four rows is required.
        EXPECT_GE(page->dealsTable()->frozenView()->viewport()->height(), 4 * DealsTableModel::kRowHeight);
    }
};

TEST_F(DealsScreenTest, theDealsTabShowsTheFirstPageAndFitsTheSmallestWindow)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->activeTab(), 0);
    EXPECT_GT(page->footer()->total(), 100);
    EXPECT_EQ(page->footer()->total(), deals()->all.state.total.peek());
    // The ids are compared in order with the controller's rows, so until a header is clicked the
    // table has to show the page just as the controller holds it.
    QList<qint64> held;
    for (const DealModel& d : deals()->all.state.rows.peek())
        held << d.id;
    EXPECT_EQ(rowIds(page->dealsModel()), held);
    // The texts of the row as the format rules give them.
    const DealModel first = page->dealsModel()->dealAt(0);
    EXPECT_EQ(page->dealsModel()->index(0, DealsTableModel::Name).data().toString(), first.dealName);
    // The negation asks whether the optional amount is absent, not whether it is zero. A deal with
    // an amount of 0 must still show the dollar sign; only a deal without an amount may lack it.
    EXPECT_TRUE(
        page->dealsModel()->index(0, DealsTableModel::Amount).data().toString().contains(u'$') || !first.dealAmount);
    expectFits(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("deals_page_1280x800"));
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    expectFits(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("deals_page_1200x700"));
}

TEST_F(DealsScreenTest, pagesLoadThroughTheControllersCounterAndSizesKeepTheFirstRow)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    clickPage(page, 3);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 3; }));
    // The new page is checked in the request, in the controller and in the model, so a page number
    // that changes on screen without the matching load does not pass.
    EXPECT_EQ(lastQuery("/deals/").queryItemValue("page"), QStringLiteral("3"));
    EXPECT_EQ(deals()->all.state.page.peek(), 3);
    EXPECT_EQ(page->dealsModel()->rowCount(), 20);
    EXPECT_EQ(deals()->all.state.rows.peek().size(), 20) << "the page replaces the rows";

    // goTo is the page to reach before the size changes, with 0 for staying put. sizeEntry is the
    // index in the size menu and size the number of rows it stands for.
    struct Step {
        int goTo;
        int sizeEntry;
        int size;
        int expectedPage;
    };
    // The steps build on each other, each starting at the size the one before left. The expected
    // page is the one that holds the first row shown: rows before it divided by the new size,
    // rounded down, plus 1. In the last step page 3 at 50 has 100 rows before it, and 100 / 500
    // gives 0, so page 1. Reordering the steps would change the expected pages.
    const Step steps[] = {
        { 3, 1, 50, 1 }, // rows 41–60 at 20 lie on page 1 at 50
        { 4, 0, 20, 8 }, // row 151 at 50 is page 8 at 20
        { 6, 1, 50, 3 }, // rows 101–120 at 20 are page 3 at 50
        { 0, 3, 500, 1 },
    };
    for (const Step& s : steps) {
        if (s.goTo > 0)
            walkToPage(page, s.goTo);
        pickPageSize(page, s.sizeEntry);
        // An idle page alone would also be true of an empty table, so rows are required too before
        // the numbers are compared.
        ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->dealsModel()->rowCount() > 0; }))
            << "size " << s.size;
        EXPECT_EQ(page->currentPage(), s.expectedPage) << "size " << s.size;
        EXPECT_EQ(page->footer()->shownPage(), s.expectedPage);
        EXPECT_EQ(lastQuery("/deals/").queryItemValue("page_size"), QString::number(s.size));
        EXPECT_EQ(lastQuery("/deals/").queryItemValue("page"), QString::number(s.expectedPage));
    }
    // With fewer than 500 deals the single page holds them all, so the smaller of the two numbers
    // is expected. The template argument is spelled out because the literal is an int and the
    // total is not.
    EXPECT_EQ(page->dealsModel()->rowCount(), std::min<qint64>(500, deals()->all.state.total.peek()));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deals_page_500_rows"));
    // The same size again, a page beyond the count and the page shown load nothing.
    const int requests = server().callCount("/deals/");
    pickPageSize(page, 3);
    flushEvents();
    // goToPage is called directly because these pages have no entry that could be clicked. waitFor
    // returns only when the coroutine has finished. Page 2 is beyond the count only as long as all
    // deals fit into one page of 500.
    QCoro::waitFor(page->goToPage(2));
    QCoro::waitFor(page->goToPage(0));
    QCoro::waitFor(page->goToPage(1));
    EXPECT_EQ(server().callCount("/deals/"), requests);
}

TEST_F(DealsScreenTest, aSearchGoesBackToPageOne)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    // The search starts from page 3, since from page 1 a missing reset would go unnoticed.
    clickPage(page, 3);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 3; }));
    typeSearch(page, QStringLiteral("a"));
    // This is checked with no wait in between: the page number has to fall back as the text is
    // typed, before the search request is seen on the server.
    EXPECT_EQ(page->currentPage(), 1);
    ASSERT_TRUE(spinUntil([&] { return lastQuery("/deals/").queryItemValue("search") == u"a"; }));
    ASSERT_TRUE(spinUntil([&] { return !deals()->all.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(lastQuery("/deals/").queryItemValue("page"), QStringLiteral("1"));
    EXPECT_EQ(page->footer()->shownPage(), 1);

    // Each tab's own text shows in the search field across tab switches.
    clickTab(page, 1);
    EXPECT_TRUE(page->searchToolbar()->isVisible());
    EXPECT_EQ(page->searchToolbar()->searchBar()->lineEdit()->text(), QString());
    EXPECT_EQ(page->searchToolbar()->searchBar()->lineEdit()->placeholderText(), QStringLiteral("Search my deals…"));
    clickTab(page, 0);
    EXPECT_EQ(page->searchToolbar()->searchBar()->lineEdit()->text(), QStringLiteral("a"));
}

TEST_F(DealsScreenTest, theTextTypedIsTheListsSearchOnEveryPageUntilCleared)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    const auto settled = [&] { return !page->isBusy() && !deals()->all.state.isLoading.peek(); };
    typeSearch(page, QStringLiteral("a"));
    ASSERT_TRUE(spinUntil([&] { return lastQuery("/deals/").queryItemValue("search") == u"a" && settled(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(deals()->all.state.searchText.peek(), QStringLiteral("a"));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue("page"), QStringLiteral("1"));

    // The last page of the found deals is asked for with the same text.
    const int last = page->totalPages();
    // With a single page of results the walk would make no request, and the checks on the query
    // after it would only see the first search again.
    ASSERT_GE(last, 2);
    walkToPage(page, last);
    testing_support::waitForAnswers();
    EXPECT_EQ(lastQuery("/deals/").queryItemValue("page"), QString::number(last));
    EXPECT_EQ(lastQuery("/deals/").queryItemValue("search"), QStringLiteral("a"));

    // Cleared, the next page 1 goes without it.
    QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    // The text is one letter long, so a single Backspace empties the field.
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(spinUntil([&] {
        const QUrlQuery q = lastQuery("/deals/");
        return q.queryItemValue("page") == u"1" && q.queryItemValue("search").isEmpty() && settled();
    }));
    EXPECT_EQ(deals()->all.state.searchText.peek(), QString());
}

TEST_F(DealsScreenTest, oneSortKeyServesTheThreeTables)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    const int requests = server().callCount("/deals/");
    clickHeaderOf(page->dealsTable()->scrollView(), DealsTableModel::Amount);
    EXPECT_EQ(page->sortKey(), QStringLiteral("amount"));
    QList<qint64> amounts;
    // A deal without an amount counts as 0 here, so it must stand with the zero amounts and not
    // break the order.
    for (const DealModel& d : page->dealsModel()->deals())
        amounts << d.dealAmount.value_or(0);
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));
    clickHeaderOf(page->dealsTable()->scrollView(), DealsTableModel::Amount);
    EXPECT_FALSE(page->sortAscending());
    amounts.clear();
    for (const DealModel& d : page->dealsModel()->deals())
        amounts << d.dealAmount.value_or(0);
    // Reading the list backwards and asking for ascending order is a test for descending order
    // that still allows equal amounts next to each other.
    EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend()));
    EXPECT_EQ(server().callCount("/deals/"), requests) << "sorting is local";

    // A key foreign to the lists leaves them in server order.
    clickTab(page, 2);
    // The loading flag is also down before a load has begun, so rows are required as well. Without
    // that the wait could end before the tab's first load.
    ASSERT_TRUE(spinUntil(
        [&] { return !lists()->lists.state.isLoading.peek() && !lists()->lists.state.rows.peek().isEmpty(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(page->sortKey(), QStringLiteral("amount"));
    QList<qint64> serverOrder;
    for (const LeadList& l : lists()->lists.state.rows.peek())
        serverOrder << l.id;
    EXPECT_EQ(rowIds(page->listsModel()), serverOrder);

    // Name sorts every table.
    clickHeaderOf(page->listsTable()->frozenView(), DealListTableModel::Name);
    // Amount was left descending, yet the names below must ascend: choosing another column starts
    // in ascending order again. Names are compared in lower case because the sort takes no account
    // of case.
    EXPECT_EQ(page->sortKey(), QStringLiteral("name"));
    QStringList names;
    for (const LeadList& l : page->listsModel()->lists())
        names << l.name.toLower();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    clickTab(page, 0);
    ASSERT_TRUE(spinUntil([&] { return !deals()->all.state.isLoading.peek() && page->dealsModel()->rowCount() > 0; }));
    // No header was clicked on this tab since Name was chosen on the lists tab, so the deals can
    // only be in name order if the key is shared by the tables and applied when the tab shows.
    EXPECT_EQ(page->sortKey(), QStringLiteral("name"));
    names.clear();
    for (const DealModel& d : page->dealsModel()->deals())
        names << d.dealName.toLower();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(DealsScreenTest, aStageChipSendsTheNewStageAloneAndReplacesTheRow)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    const qint64 id = page->dealsModel()->dealAt(0).id;
    const std::string path = "/deals/" + std::to_string(id) + "/";
    const QString current = page->dealsModel()->index(0, DealsTableModel::Stage).data().toString();
    const QList<DtChipOption>& options = page->stageDelegate()->config().options;
    ASSERT_GE(options.size(), 2);
    // The index found here is used for the chip options, for the controller's stages and for the
    // menu's entries, so the three have to keep the same order. A negative index means that the
    // row's text matches none of the options.
    const int at = dt_chip::match(options, current);
    ASSERT_GE(at, 0) << "the row's stage is one of the options";
    EXPECT_EQ(options.at(at).colorHex, deals()->dealStages.peek().at(at).colorHex) << "the user's own colours";

    // The current stage sends nothing.
    DtMenu* menu = openChip(page, 0, DealsTableModel::Stage);
    ASSERT_NE(menu, nullptr);
    click(menu->list(), menu->itemRect(at).center());
    // Waiting gives a request sent by mistake the time to arrive; counting straight after the
    // click could miss it.
    testing_support::waitForAnswers();
    EXPECT_EQ(server().callCount(path), 0);

    // Any stage but the current one will do: entry 0, or entry 1 when the current stage is entry
    // 0. This is why at least two options are required above.
    const int other = at == 0 ? 1 : 0;
    menu = openChip(page, 0, DealsTableModel::Stage);
    ASSERT_NE(menu, nullptr);
    click(menu->list(), menu->itemRect(other).center());
    ASSERT_TRUE(spinUntil([&] { return server().lastRequest(path, "PUT").has_value(); }));
    const auto seen = server().lastRequest(path, "PUT");
    const auto body = json::parseObject(QByteArray::fromStdString(seen->body));
    ASSERT_TRUE(body.has_value());
    // The body may hold the stage and nothing else. Sending the whole row along could write back
    // older values of fields that were changed elsewhere.
    EXPECT_EQ(body->size(), 1u);
    EXPECT_EQ(json::Reader(*body).string("deal_stage"), options.at(other).value);
    // The row count is checked before row 0 is read, because the model may be empty for a moment,
    // and the id is checked so that the stage belongs to the same deal.
    ASSERT_TRUE(spinUntil([&] {
        return page->dealsModel()->rowCount() > 0 && page->dealsModel()->dealAt(0).id == id
            && page->dealsModel()->index(0, DealsTableModel::Stage).data().toString() == options.at(other).value;
    }));
    EXPECT_EQ(deals()->all.state.rows.peek().first().dealStage, options.at(other).value);
}

TEST_F(DealsScreenTest, aRowsOwnDeleteActsOnThatDealAloneAndKeepsTheChosenRows)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    tickRow(page->dealsTable(), 1);
    tickRow(page->dealsTable(), 2);
    const QList<qint64> chosen = deals()->all.state.selectedIds.peek();
    ASSERT_EQ(chosen.size(), 2);
    ASSERT_TRUE(page->selectionBar()->isVisible());
    // Row 4 lies outside the ticked rows 1 and 2, so a delete that took the selection instead of
    // the row would show up.
    const qint64 target = page->dealsModel()->dealAt(4).id;
    // This counts calls on the deal's own path, which serves as a count of deletes because nothing
    // else in this test asks for a single deal.
    const auto deletesOf = [](qint64 id) { return server().callCount("/deals/" + std::to_string(id) + "/"); };
    // Only a visible dialog counts, so one that is closed but not yet destroyed is not taken for
    // the second question.
    const auto shownDialog = [&]() -> DtConfirmDialog* {
        for (DtConfirmDialog* d : window->findChildren<DtConfirmDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    };

    // Cancelled: nothing is deleted and the two stay chosen.
    clickRowAction(page, 4, 2);
    // Asking the question must not touch the selection, not even while the dialog is open.
    EXPECT_EQ(deals()->all.state.selectedIds.peek(), chosen);
    DtConfirmDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete deal"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete this deal?"));
    click(dialog->cancelButton());
    ASSERT_TRUE(spinUntil([&] { return !shownDialog(); }));
    EXPECT_EQ(deals()->all.state.selectedIds.peek(), chosen);
    EXPECT_TRUE(page->selectionBar()->isVisible());
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("2 selected"));
    EXPECT_TRUE(rowIds(page->dealsModel()).contains(target));
    EXPECT_EQ(deletesOf(target), 0);

    // Confirmed: that deal alone goes, and the two stay chosen.
    clickRowAction(page, 4, 2);
    ASSERT_TRUE(spinUntil([&] { return shownDialog() != nullptr; }));
    dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !rowIds(page->dealsModel()).contains(target); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(deletesOf(target), 1);
    // The chosen deals are checked on the server's side and on screen: no call to their paths, and
    // both still listed.
    for (qint64 id : chosen) {
        EXPECT_EQ(deletesOf(id), 0);
        EXPECT_TRUE(rowIds(page->dealsModel()).contains(id));
    }
    EXPECT_EQ(deals()->all.state.selectedIds.peek(), chosen);
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("2 selected"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("deals_row_delete_keeps_chosen"));
}

TEST_F(DealsScreenTest, aBulkDeleteWithOneFailureSaysSoInAFailedToast)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    // The capture has to exist before the delete starts, or the toast could be missed.
    testing_support::ToastCapture toasts;
    const QList<qint64> ids = rowIds(page->dealsModel()).mid(0, 3);
    for (int row = 0; row < 3; ++row)
        tickRow(page->dealsTable(), row);
    ASSERT_EQ(deals()->all.state.selectedIds.peek(), ids);
    // The middle one of three is made to fail, which shows that a failure does not keep the others
    // from being deleted: 3 chosen less 1 refused gives the 2 deleted in the toast.
    server().failNext("/deals/" + std::to_string(ids[1]) + "/", 500);
    click(page->selectionBar()->deleteButton());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    // Either kind of toast ends the wait. If a success toast came instead, the next assertion
    // fails at once and prints its text, instead of a bare timeout.
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty() || !toasts.messages().isEmpty(); }));
    ASSERT_FALSE(toasts.failures().isEmpty()) << toasts.messages().join(", ").toStdString();
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("2 deleted, 1 failed"));
    const QList<qint64> shown = rowIds(page->dealsModel());
    EXPECT_FALSE(shown.contains(ids[0]));
    EXPECT_TRUE(shown.contains(ids[1]));
    EXPECT_FALSE(shown.contains(ids[2]));
    // The two deleted deals leave the selection and the failed one stays in it, so the bar remains
    // and the delete can be repeated for what is left.
    EXPECT_EQ(deals()->all.state.selectedIds.peek(), QList<qint64> { ids[1] });
    EXPECT_TRUE(page->selectionBar()->isVisible());
}

TEST_F(DealsScreenTest, aFailedLoadShowsTheErrorWithItsRefresh)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    // Only the next request to the path fails, so the Refresh button further down gets a normal
    // answer.
    server().failNext("/deals/", 500);
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !deals()->all.state.isLoading.peek(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), deals()->all.state.error.peek());
    EXPECT_TRUE(page->errorLabel()->text().startsWith(QStringLiteral("Error loading deals")));
    // With plain text, QLabel shows any markup in an error message as characters and does not
    // render it.
    EXPECT_EQ(page->errorLabel()->textFormat(), Qt::PlainText);
    testing_support::saveScreenshot(window.get(), QStringLiteral("deals_page_load_failed"));
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->dealsModel()->rowCount() == 20; }));
    EXPECT_TRUE(page->dealsTable()->isVisible());

    // My Deals too.
    clickTab(page, 1);
    // My Deals loads from the same path as all deals, so its first load must be over before a
    // failure is armed; otherwise that load would use it up and the refresh would succeed.
    ASSERT_TRUE(spinUntil([&] { return !mine()->list.state.isLoading.peek() && !page->isBusy(); }));
    testing_support::waitForAnswers();
    server().failNext("/deals/", 500);
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !mine()->list.state.isLoading.peek(); }));
    flushEvents();
    EXPECT_TRUE(page->errorLabel()->isVisible());
    EXPECT_FALSE(mine()->list.state.error.peek().isEmpty());
}

// An answer the program cannot read, or a status it does not expect, is
// told over the rows in the program's words, never the JSON reader's or
// the status line's; the page's Refresh loads the deals again.
TEST_F(DealsScreenTest, aLoadThatCannotBeReadSaysSoInTheProgramsWordsWithItsRefresh)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    const QList<qint64> held = rowIds(page->dealsModel());
    ASSERT_EQ(held.size(), 20);
    // The body is moved into the inner lambda, which therefore owns its text until the request
    // comes, long after this call has returned.
    const auto answerWith = [](std::string body) {
        server().rewriteNext("/deals/", [body = std::move(body)](const std::string&) { return body; });
    };
    // arrange is kept as a function and run inside the loop, because it prepares only the next
    // answer. Run for all cases up front, the answers would not meet their own refresh. An empty
    // shot means that no picture is saved.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString said;
        QString shot;
    };
    // The first body is not valid JSON. The second is, but results is an object where a list is
    // expected, and it must lead to the same words. In the third the status is a success code,
    // which still must not pass for a loaded page.
    const Case cases[] = {
        { "a body cut off", [&] { answerWith(R"({"count": 40, "results": [{"id": 1,)"); },
            QStringLiteral("Error loading deals: The server's answer could not be read."),
            QStringLiteral("deals_page_answer_cut_off") },
        { "rows of the wrong shape", [&] { answerWith(R"({"count": 40, "next": null, "results": {"id": 1}})"); },
            QStringLiteral("Error loading deals: The server's answer could not be read."), QString() },
        { "an odd status", [] { server().failNext("/deals/", 204); },
            QStringLiteral("Error loading deals: The server answered with an unexpected status (204)."),
            QStringLiteral("deals_page_unexpected_status") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps a log line of an earlier case from satisfying the
        // check below.
        testing_support::LogCapture log;
        c.arrange();
        click(page->searchToolbar()->refreshButton());
        ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !deals()->all.state.error.peek().isEmpty(); }));
        flushEvents();
        ASSERT_TRUE(page->errorLabel()->isVisible());
        EXPECT_EQ(page->errorLabel()->text(), c.said);
        // The technical reason, left out of the label, has to be in the log.
        EXPECT_TRUE(log.text().contains(QStringLiteral("list answer unreadable:"))
            || log.text().contains(QStringLiteral("unexpected status: 204")))
            << log.text().toStdString();
        EXPECT_EQ(rowIds(page->dealsModel()), held) << "the rows shown stay";
        if (!c.shot.isEmpty())
            testing_support::saveScreenshot(window.get(), c.shot);
        ASSERT_TRUE(page->errorRefreshButton()->isVisible());
        click(page->errorRefreshButton());
        // The error must be gone before the next case, since that case waits for a non-empty error
        // and would otherwise be content with the old one.
        ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && deals()->all.state.error.peek().isEmpty(); }));
        flushEvents();
        EXPECT_FALSE(page->errorLabel()->isVisible());
        EXPECT_EQ(rowIds(page->dealsModel()), held);
    }
}

TEST_F(DealsScreenTest, aFailedLoadKeepsTheRowsOrTakesTheTablesPlaceAndIsNeverShownAsNoDeals)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    // Collects the text of every label now visible in the page's body, so a test can tell that the
    // empty-list message is not on screen. Hidden labels may hold that text without harm.
    const auto shownTexts = [&] {
        QStringList texts;
        for (QLabel* l : page->body()->findChildren<QLabel*>())
            if (l->isVisible())
                texts << l->text();
        return texts;
    };

    // Rows held: the failure is a band over them, with its Refresh.
    const QList<qint64> held = rowIds(page->dealsModel());
    ASSERT_EQ(held.size(), 20);
    server().failNext("/deals/", 500);
    // The failure comes while moving to page 2, so the rows compared below are still those of page
    // 1.
    clickPage(page, 2);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !deals()->all.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(),
        QStringLiteral("Error loading deals: The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(rowIds(page->dealsModel()), held) << "the rows shown stay";
    EXPECT_TRUE(page->dealsTable()->isVisible());
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("No deals found")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("deals_page_failed_over_rows"));
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && deals()->all.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());

    // Nothing held: the failure takes the table's place, not the empty text.
    ASSERT_TRUE(mine()->list.state.rows.peek().isEmpty());
    // The failure is armed before the click, because showing the tab for the first time starts the
    // load that is meant to fail.
    server().failNext("/deals/", 500);
    clickTab(page, 1);
    ASSERT_TRUE(
        spinUntil([&] { return !mine()->list.state.isLoading.peek() && !mine()->list.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(),
        QStringLiteral("Error loading deals: The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(page->errorLabel()->textFormat(), Qt::PlainText);
    // Here the table is hidden, while in the first half it stayed visible under the error. The
    // difference is whether rows were held when the load failed.
    EXPECT_FALSE(page->dealsTable()->isVisible());
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("No deals assigned to you")));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deals_page_failed_nothing_held"));
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->dealsModel()->rowCount() == 20; }));
    EXPECT_TRUE(page->dealsTable()->isVisible());
}

TEST_F(DealsScreenTest, aDeleteTheRoleMayNotDoIsToldInTheServersWordsAndTheDealStays)
{
    // A member of the seeded "Sales Manager" role, which sees and changes deals and deletes none.
    httplib::Client stand(server().baseUrl());
    const httplib::Headers admin { { "Authorization", "Bearer " + server().issueAccessToken(1, 900) } };
    const auto made = stand.Post("/partners/", admin,
        R"({"contactPerson":"Deal Tester","email":"deal.role@harborpine.example","password":"role-tester-1","role":11})",
        "application/json");
    // The result is false when no answer came at all, so it is checked before the status is read
    // through it.
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 201) << made->body;
    const int member = int(json::parseObject(QByteArray::fromStdString(made->body))->at("user_id").as_int64());
    const SeededUser manager { member, "Sales Manager", "Deal Tester", "deal.role@harborpine.example" };
    DealsScreenDesktop* page = openDeals(manager);
    ASSERT_NE(page, nullptr);
    testing_support::ToastCapture toasts;
    // The rows and the total are noted before the delete, so that the end of the test can show
    // that neither changed.
    const QList<qint64> shown = rowIds(page->dealsModel());
    const qint64 total = deals()->all.state.total.peek();
    const qint64 target = shown.at(1);
    tickRow(page->dealsTable(), 1);
    ASSERT_EQ(deals()->all.state.selectedIds.peek(), QList<qint64> { target });
    click(page->selectionBar()->deleteButton());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete deals"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete this deal?"));
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty() || !toasts.messages().isEmpty(); }));
    // One deal was tried and refused, and the toast gives the server's reason where the bulk test
    // with three deals gets a tally.
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("You do not have permission to perform this action.") });
    // The request must have gone out, which proves that the refusal came from the server and not
    // from the page.
    ASSERT_TRUE(server().lastRequest("/deals/" + std::to_string(target) + "/", "DELETE").has_value());
    testing_support::waitForAnswers();
    flushEvents();
    // Nothing on screen changed: the deal is listed where it was, still chosen.
    EXPECT_EQ(rowIds(page->dealsModel()), shown);
    EXPECT_EQ(page->footer()->total(), total);
    EXPECT_EQ(deals()->all.state.selectedIds.peek(), QList<qint64> { target });
    EXPECT_TRUE(page->selectionBar()->isVisible());
    // The administrator asks here, so the answer does not depend on what the member is allowed to
    // see.
    const auto still = stand.Get("/deals/" + std::to_string(target) + "/", admin);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->status, 200) << "still on the server";
}

TEST_F(DealsScreenTest, theBulkDeleteQuestionsSayDealsAndListsInTheirOwnWords)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    struct Case {
        int tab;
        int ticks;
        const char* title;
        const char* message;
    };
    // The title stays in the plural even for one row, while the message follows the number: one
    // row is named without a figure, more are counted. Cases of the same tab stand together, so
    // the tab is switched only once, before the third case.
    const Case cases[] = {
        { 0, 1, "Delete deals", "Are you sure you want to delete this deal?" },
        { 0, 3, "Delete deals", "Are you sure you want to delete 3 deals?" },
        { 2, 1, "Delete lists", "Are you sure you want to delete this list?" },
        { 2, 2, "Delete lists", "Are you sure you want to delete 2 lists?" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (page->activeTab() != c.tab) {
            clickTab(page, c.tab);
            ASSERT_TRUE(spinUntil([&] {
                return !page->isBusy() && !lists()->lists.state.isLoading.peek() && !deals()->all.state.isLoading.peek()
                    && (c.tab == 2 ? page->listsModel()->rowCount() >= 2 : page->dealsModel()->rowCount() >= 3);
            }));
            testing_support::waitForAnswers();
            testing_support::waitUntilStill(window.get());
        }
        DtFrozenTableShell* table = c.tab == 2 ? page->listsTable() : page->dealsTable();
        // Rows are ticked from the top and every case ends with Deselect, so the selection starts
        // empty and the number in the message equals ticks.
        for (int row = 0; row < c.ticks; ++row)
            tickRow(table, row);
        click(page->selectionBar()->deleteButton());
        flushEvents();
        auto* dialog = window->findChild<DtConfirmDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(dialog->message(), QString::fromUtf8(c.message));
        click(dialog->cancelButton());
        // The wait is for the dialog to be destroyed, not just hidden: findChild also finds hidden
        // ones, and the next case would read the title and message of the old dialog.
        ASSERT_TRUE(spinUntil([&] { return window->findChild<DtConfirmDialog*>() == nullptr; }));
        // Cancel leaves the chosen rows chosen; Deselect clears them.
        EXPECT_TRUE(page->selectionBar()->isVisible());
        click(page->selectionBar()->deselectButton());
        flushEvents();
        EXPECT_FALSE(page->selectionBar()->isVisible());
    }
    // A list's own delete asks about that list.
    const QString listDelete = QStringLiteral("Delete list");
    // clickRowAction works on the deals table, so its steps are repeated here for the lists:
    // scroll, read the cell, hover, click. In this table the delete is action 0.
    DtTableView* scroll = page->listsTable()->scrollView();
    auto* actions = qobject_cast<DtHoverActionsDelegate*>(scroll->itemDelegateForColumn(DealListTableModel::Actions));
    ASSERT_NE(actions, nullptr);
    const QModelIndex index = page->listsModel()->index(0, DealListTableModel::Actions);
    scroll->scrollTo(index);
    flushEvents();
    const QRect cell = scroll->visualRect(index);
    QTest::mouseMove(scroll->viewport(), cell.center());
    flushEvents();
    click(scroll->viewport(), actions->actionRect(cell, 0).center());
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), listDelete);
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete this list?"));
    click(dialog->cancelButton());
    // Nothing was ticked before this question, so after Cancel no list may be left chosen.
    ASSERT_TRUE(spinUntil([&] { return lists()->lists.state.selectedIds.peek().isEmpty(); }));
}

TEST_F(DealsScreenTest, theDealListTabPagesAndDeletesWithATally)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    clickTab(page, 2);
    ASSERT_TRUE(spinUntil(
        [&] { return !lists()->lists.state.isLoading.peek() && !lists()->lists.state.rows.peek().isEmpty(); }));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("deals_lists_tab"));
    // Lists are asked for by the model they are drawn from, so the tab shows those built on deals.
    EXPECT_EQ(lastQuery("/lists/").queryItemValue("source_model"), QStringLiteral("lead.DealsAndOpportunity"));
    const qint64 total = lists()->lists.state.total.peek();
    // A second page exists only above 20 lists, so paging is tried only then. The way back to page
    // 1 is part of the check and leaves the tab as it was found for the deletes below.
    if (total > 20) {
        clickPage(page, 2);
        ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 2; }));
        EXPECT_EQ(lastQuery("/lists/").queryItemValue("page"), QStringLiteral("2"));
        clickPage(page, 1);
        ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 1; }));
    }
    ASSERT_GE(page->listsModel()->rowCount(), 2);
    testing_support::ToastCapture toasts;
    const QList<qint64> ids = rowIds(page->listsModel()).mid(0, 2);
    tickRow(page->listsTable(), 0);
    tickRow(page->listsTable(), 1);
    ASSERT_EQ(lists()->lists.state.selectedIds.peek().size(), 2);
    // The second of the two ticked lists is made to fail, so one success and one failure have to
    // appear in the tally.
    server().failNext("/lists/" + std::to_string(ids[1]) + "/", 500);
    click(page->selectionBar()->deleteButton());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts.messages().isEmpty() || !toasts.failures().isEmpty(); }));
    ASSERT_FALSE(toasts.failures().isEmpty()) << toasts.messages().join(", ").toStdString();
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("1 deleted, 1 failed"));
}

TEST_F(DealsScreenTest, theTableModelsPassTheModelTester)
{
    DealsScreenDesktop* page = openDeals();
    ASSERT_NE(page, nullptr);
    // The testers check the models when they are attached and again on each change the models
    // signal. In Fatal mode the first breach ends the run. They are attached before the switch to
    // the lists tab, so that filling the lists model happens under their eyes.
    QAbstractItemModelTester dealsTester(page->dealsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester listsTester(page->listsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    clickTab(page, 2);
    ASSERT_TRUE(
        spinUntil([&] { return !lists()->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 0; }));
}

} // namespace
