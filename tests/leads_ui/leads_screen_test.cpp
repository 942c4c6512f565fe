// The Leads page in the desktop shell against the stand-in, driven by clicks
// and keys on what is shown.

#include "../support/export_menu_check.h"
#include "../support/screen_support.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/contact_export_helper.h"
#include "controller/lead_list_controller.h"
#include "controller/leads_controller.h"
#include "controller/my_leads_controller.h"
#include "pages/leads/lead_filter_drawer.h"
#include "pages/leads/lead_list_detail_desktop.h"
#include "pages/leads/lead_list_table_model.h"
#include "pages/leads/leads_screen_desktop.h"
#include "pages/leads/leads_table_model.h"
#include "pages/shell/desktop_page_registry.h"

#include "../shell_nav/shell_nav_fixture.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

#include <algorithm>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Adds to the shell fixture what the Leads tests share: openLeads() brings up a settled page, the
// controller getters reach the state behind it, and the rest turns rows, headers, chips and page
// numbers into clicks. Many targets are painted by delegates and are not widgets, so the helpers
// work out a point inside a view's viewport and click there. The void helpers may use ASSERT,
// which ends the helper and not the test; those with a result return null, and the caller asserts
// on it.
class LeadsScreenTest : public ShellNavTest {
protected:
    // Opens the Leads tab from the sidebar and waits for the first page of leads.
    LeadsScreenDesktop* openLeads(const SeededUser& user = kAdmin)
    {
        openShell(user);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("leads"));
        // EXPECT and a null return stand here because ASSERT needs a function returning void. The
        // tests assert on the returned page.
        EXPECT_TRUE(entry && !entry->isHidden());
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* page = window->findChild<LeadsScreenDesktop*>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // Twenty rows is the starting page size. The loading flag is waited for as well, so that a
        // click made right after does not meet a load still running.
        EXPECT_TRUE(
            spinUntil([&] { return page->leadsModel()->rowCount() == 20 && !leads()->all.state.isLoading.peek(); }));
        // The stages come separately from the leads, and the stage chip's menu needs them as its
        // options.
        EXPECT_TRUE(spinUntil([&] { return !leads()->leadStages.peek().isEmpty(); }));
        testing_support::waitForAnswers();
        testing_support::waitUntilStill(window.get());
        return page;
    }

    LeadsController* leads() const { return core::find<LeadsController>(); }
    MyLeadsController* mine() const { return core::find<MyLeadsController>(); }
    LeadListController* lists() const { return core::find<LeadListController>(); }

    static QUrlQuery lastLeadsQuery()
    {
        // Asks for the last GET, so a POST to the same path does not hide the list request.
        // Without such a request the query is empty and the item lookups give empty strings.
        const auto seen = server().lastRequest("/records/", "GET");
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }

    // The check box is painted in column 0 of the frozen part, so its place is worked out from the
    // cell. The row must be in view, as nothing scrolls here; the callers tick rows near the top.
    static void tickRow(DtFrozenTableShell* shell, int row)
    {
        DtTableView* view = shell->frozenView();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        click(view->viewport(), DtCheckBoxDelegate::boxRect(cell).center());
    }

    // Works for the columns of the scrolling part, not for the frozen ones. The model needs at
    // least one row, because the scroll goes by a cell of row 0.
    static void clickHeader(DtFrozenTableShell* shell, int column)
    {
        DtHeaderView* header = shell->scrollView()->header();
        // A section outside the viewport cannot be clicked, so its column is brought into view
        // first and the flush lets the header follow.
        shell->scrollView()->scrollTo(shell->scrollView()->model()->index(0, column));
        flushEvents();
        // The middle of the section in viewport coordinates: a section at 120 that is 180 wide is
        // clicked at 210.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        click(header->viewport(), QPoint(x, header->height() / 2));
    }

    // The display texts in the order the model has them now, so a sort or a page change shows in
    // the result.
    static QStringList columnTexts(const QAbstractItemModel* model, int column)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, column).data().toString();
        return out;
    }

    // Lead or list ids in row order. Comparing two such lists checks the order as well as the
    // content.
    static QList<qint64> rowIds(const QAbstractItemModel* model)
    {
        QList<qint64> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data(dt::RowIdRole).toLongLong();
        return out;
    }

    // Menus that are not open may still exist as children of the window, so visibility decides.
    // Null means that no menu is open.
    DtMenu* shownMenu() const
    {
        for (DtMenu* m : window->findChildren<DtMenu*>())
            if (m->isVisible())
                return m;
        return nullptr;
    }

    // itemIndex is the entry's place in the size menu, not a size: the tests use 0 for 20, 1 for
    // 50 and 3 for 500. It returns without waiting for the reload, which is left to the caller.
    void pickPageSize(LeadsScreenDesktop* page, int itemIndex)
    {
        click(page->footer()->sizeMenuButton());
        flushEvents();
        DtMenu* menu = shownMenu();
        ASSERT_NE(menu, nullptr);
        click(menu->list(), menu->itemRect(itemIndex).center());
    }

    // Walks the footer's offered page numbers towards `number` until it is shown.
    void walkToPage(LeadsScreenDesktop* page, int number)
    {
        DtFooterPagination* nav = page->footer()->pagination();
        // The footer may not offer the wanted number at once, so the walk goes by what it does
        // offer. Twenty steps bound it, so a footer that stops moving ends in the failed check
        // after the loop and not in an endless one.
        for (int step = 0; step < 20 && page->currentPage() != number; ++step) {
            int best = -1;
            // Picks the offered page nearest to the target, leaving out the current one. With 1,
            // 2, 3 and 10 offered on page 1 and 6 wanted, 3 is 3 away and 10 is 4 away, so 3 is
            // clicked. The strict comparison keeps the lower page on a tie.
            for (int p = 1; p <= page->totalPages(); ++p)
                if (nav->indexOf(DtFooterPagination::Kind::Page, p) >= 0 && p != page->currentPage()
                    && (best < 0 || std::abs(p - number) < std::abs(best - number)))
                    best = p;
            // Still -1 when the footer offers nothing but the current page.
            ASSERT_GT(best, 0);
            clickPage(page, best);
            // The next step reads the footer's offer again, so the page must have arrived before
            // it does.
            ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == best; }));
        }
        ASSERT_EQ(page->currentPage(), number);
    }

    // The page numbers are entries inside one widget, found by kind and number. A number the
    // footer does not offer gives a negative index and fails here, before a click on a rectangle
    // that does not exist.
    void clickPage(LeadsScreenDesktop* page, int number)
    {
        DtFooterPagination* nav = page->footer()->pagination();
        const int i = nav->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0) << "page " << number << " is not offered";
        click(nav, nav->entryRect(i).center());
    }

    // Tab 0 is All Leads, 1 is My Leads and 2 is the saved lists. The flush handles the switch but
    // not the tab's first load, so callers wait for that themselves.
    void clickTab(LeadsScreenDesktop* page, int tab)
    {
        click(page->tabStrip()->pill(tab));
        flushEvents();
    }

    // The old text is selected first, so the typed keys replace it instead of adding to it. The
    // search itself is not awaited here.
    void typeSearch(LeadsScreenDesktop* page, const QString& text)
    {
        QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Clicks the chip of a row's option column and returns its open menu.
    DtMenu* openChip(LeadsScreenDesktop* page, int row, int column)
    {
        DtTableView* scroll = page->leadsTable()->scrollView();
        const QModelIndex index = page->leadsModel()->index(row, column);
        scroll->scrollTo(index);
        flushEvents();
        // Null when the column has no chip delegate; the caller then fails on the missing menu.
        auto* delegate = qobject_cast<DtOptionChipDelegate*>(scroll->itemDelegateForColumn(column));
        if (!delegate)
            return nullptr;
        const QRect cell = scroll->visualRect(index);
        // The chip's size depends on its text, so its rectangle is asked for with the text the
        // cell shows now.
        click(scroll->viewport(), delegate->chipRect(cell, index.data().toString()).center());
        return shownMenu();
    }

    // Checks that the page's controls lie wholly inside the window and that the table still has
    // the height of four rows. It is void and uses ASSERT, so a hidden control ends the check
    // early.
    void expectFits(LeadsScreenDesktop* page)
    {
        const QRect inWindow(QPoint(0, 0), window->size());
        // The casts give the braced list one element type; without them the loop would not compile
        // over widgets of different classes.
        for (QWidget* w : { static_cast<QWidget*>(page->footer()), static_cast<QWidget*>(page->tabStrip()),
                 static_cast<QWidget*>(page->searchToolbar()), page->exportButton() }) {
            ASSERT_TRUE(w->isVisible());
            // Each control has its own parent, so its corner is mapped to the window before the
            // comparison.
            const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inWindow.contains(r)) << w->metaObject()->className();
        }
        EXPECT_GE(page->leadsTable()->frozenView()->viewport()->height(), 4 * LeadsTableModel::kRowHeight);
    }
};

TEST_F(LeadsScreenTest, theLeadsTabShowsTheFirstPageAndFitsTheSmallestWindow)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->activeTab(), 0);
    EXPECT_EQ(page->footer()->total(), leads()->all.state.total.peek());
    // The seed must fill several pages, otherwise the footer would have little to lay out in the
    // size check.
    EXPECT_GT(page->footer()->total(), 100);
    QList<qint64> held;
    for (const Lead& l : leads()->all.state.rows.peek())
        held << l.id;
    // The model must show the rows the controller holds, in the same order.
    EXPECT_EQ(rowIds(page->leadsModel()), held);
    expectFits(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("leads_page_1280x800"));
    // The layout check is repeated at this smaller size, once the page has settled.
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    expectFits(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("leads_page_1200x700"));
}

TEST_F(LeadsScreenTest, aFailedLoadSaysSoWithARefreshAndKeepsTheRows)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    const QList<qint64> held = rowIds(page->leadsModel());
    // Set after the first page has loaded, so the failure meets the refresh clicked next.
    server().failNext("/records/", 500);
    click(page->searchToolbar()->refreshButton());
    // Both conditions are needed: right after the click the page may not be busy yet, and the
    // error text is what shows that the failed answer has come.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !leads()->all.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    // The label joins the page's own opening words with a readable sentence for the 500, not with
    // the status number.
    EXPECT_EQ(page->errorLabel()->text(),
        QStringLiteral("Error fetching leads: The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(rowIds(page->leadsModel()), held) << "the rows shown stay";
    click(page->errorRefreshButton());
    // A successful retry must empty the error, and with it hide the label checked below.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && leads()->all.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->leadsModel()->rowCount(), 20);
}

TEST_F(LeadsScreenTest, rowsPerPageKeepTheFirstRowInView)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    // (page to go to at the old size, size menu entry, expected page, expected rows)
    struct Step {
        // The page to walk to before the size changes; 0 stays where the previous step ended.
        int goTo;
        int sizeEntry;
        // The number of rows the entry stands for, which the table must then show.
        int size;
        int expectedPage;
    };
    // The steps build on each other. The new page is (page - 1) * old size / new size + 1 in whole
    // numbers: page 4 at 50 starts after 150 rows, and 150 / 20 + 1 is 8. The last step stays on
    // page 3 at 50, so 100 / 500 + 1 gives page 1.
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
        // Waits for a full page, so the seed must hold enough leads to fill the expected ones, at
        // least 500 for the last step.
        ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->leadsModel()->rowCount() == s.size; }))
            << "size " << s.size;
        EXPECT_EQ(page->currentPage(), s.expectedPage) << "size " << s.size;
        EXPECT_EQ(page->footer()->shownPage(), s.expectedPage);
        // The request must name the new size and the new page together. The old page number with
        // the new size would fetch other rows than the ones in view.
        EXPECT_EQ(lastLeadsQuery().queryItemValue("page_size"), QString::number(s.size));
        EXPECT_EQ(lastLeadsQuery().queryItemValue("page"), QString::number(s.expectedPage));
    }
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("leads_page_500_rows"));
    // The same size again does nothing.
    const int requests = server().callCount("/records/");
    // Entry 3 is the size already in use.
    pickPageSize(page, 3);
    flushEvents();
    EXPECT_EQ(server().callCount("/records/"), requests);
}

// Starts away from page one on both All Leads and the lists tab, because a search typed on page
// one could not show that the footer goes back.
TEST_F(LeadsScreenTest, aSearchPutsTheFooterOnPageOneOnEveryTab)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    clickPage(page, 3);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 3; }));
    typeSearch(page, QStringLiteral("a"));
    // Waits for the request that carries the text. The loading flag alone could still be down from
    // before the search.
    ASSERT_TRUE(spinUntil([&] { return lastLeadsQuery().queryItemValue("search") == u"a"; }));
    ASSERT_TRUE(spinUntil([&] { return !leads()->all.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(lastLeadsQuery().queryItemValue("page"), QStringLiteral("1"));
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->footer()->shownPage(), 1);

    clickTab(page, 2);
    ASSERT_TRUE(spinUntil(
        [&] { return !lists()->lists.state.isLoading.peek() && !lists()->lists.state.rows.peek().isEmpty(); }));
    testing_support::waitForAnswers();
    clickPage(page, 2);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 2; }));
    typeSearch(page, QStringLiteral("Q"));
    // Checked without a wait: on this tab the page number goes back while typing, before the
    // search has been answered.
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->footer()->shownPage(), 1);
    // Once the answer for "Q" is in, the footer is checked again, since the new rows must not
    // bring the old page back.
    ASSERT_TRUE(spinUntil(
        [&] { return !lists()->lists.state.isLoading.peek() && lists()->lists.state.searchText.peek() == u"Q"; }));
    testing_support::waitForAnswers();
    EXPECT_EQ(page->footer()->shownPage(), 1);
}

// The two tabs share a table but hold rows differently. My Leads keeps the rows loaded so far and
// shows a slice of 20, while All Leads must come back on the page it was left on.
TEST_F(LeadsScreenTest, myLeadsShowsItsPagesSliceAndAllLeadsKeepsItsRowsPage)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    clickPage(page, 3);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 3; }));
    const QList<qint64> allPage3 = rowIds(page->leadsModel());

    clickTab(page, 1);
    ASSERT_TRUE(spinUntil([&] { return !mine()->list.state.isLoading.peek() && mine()->list.state.rowCount() > 0; }));
    testing_support::waitForAnswers();
    // More than 40 makes page 2 a full slice with something still behind it, so the count of 20
    // below is not reached merely because the rows ran out.
    ASSERT_GT(mine()->list.state.total.peek(), 40) << "the seed gives this user more than two pages of own leads";
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->leadsModel()->rowCount(), 20);
    const QList<qint64> firstPage = rowIds(page->leadsModel());
    clickPage(page, 2);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 2; }));
    // Page 2 adds its rows to those of page 1, so at least 40 are held although 20 are shown.
    EXPECT_GE(mine()->list.state.rows.peek().size(), 40);
    const QList<qint64> second = rowIds(page->leadsModel());
    ASSERT_EQ(second.size(), 20) << "only the page's slice, not every loaded row";
    // Rows count from 0, so page 2 starts at (2 - 1) * 20 = 20.
    EXPECT_EQ(second.first(), mine()->list.state.rows.peek().at(20).id);
    for (qint64 id : second)
        EXPECT_FALSE(firstPage.contains(id));
    // Page 1 is still held, so going back to it must show the same rows without another request.
    const int requests = server().callCount("/records/");
    clickPage(page, 1);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 1; }));
    EXPECT_EQ(server().callCount("/records/"), requests);
    EXPECT_EQ(rowIds(page->leadsModel()), firstPage);

    clickTab(page, 0);
    // Read directly after the switch, with no wait: All Leads kept its rows and does not reload to
    // show them.
    EXPECT_EQ(rowIds(page->leadsModel()), allPage3);
    EXPECT_EQ(page->currentPage(), 3);
    EXPECT_EQ(page->footer()->shownPage(), 3) << "the footer shows the page its rows are from";
}

TEST_F(LeadsScreenTest, headerClicksSortTheShownRowsLocally)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    // Sorting must not reach the server, so the count is taken before the first header click and
    // compared after the second.
    const int requests = server().callCount("/records/");
    clickHeader(page->leadsTable(), LeadsTableModel::Company);
    EXPECT_EQ(page->sortKey(), QStringLiteral("company"));
    QStringList texts = columnTexts(page->leadsModel(), LeadsTableModel::Company);
    // Compared in lower case, so "acme" and "Acme" count as equal. Equal neighbours pass, because
    // is_sorted looks for a pair in the wrong order.
    EXPECT_TRUE(std::is_sorted(
        texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); }));
    // A second click on the same header turns the order round.
    clickHeader(page->leadsTable(), LeadsTableModel::Company);
    EXPECT_FALSE(page->sortAscending());
    texts = columnTexts(page->leadsModel(), LeadsTableModel::Company);
    EXPECT_TRUE(std::is_sorted(
        texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.toLower() > b.toLower(); }));
    EXPECT_EQ(server().callCount("/records/"), requests) << "sorting is local";
    // The tabs share the table, so an order chosen for one must not carry over to the rows of
    // another.
    clickTab(page, 1);
    EXPECT_EQ(page->sortKey(), QString()) << "a tab change clears the sort";
}

TEST_F(LeadsScreenTest, pickingTheCurrentStageOrCallRemarkStillSendsIt)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    const qint64 id = page->leadsModel()->leadAt(0).id;
    // Stage and call remark are both sent to this one path, which is why the count is 1 after the
    // first pick and 2 after the second.
    const std::string path = "/records/" + std::to_string(id) + "/update_business_stage/";
    const QString currentStage = page->leadsModel()->index(0, LeadsTableModel::Stage).data().toString();
    ASSERT_FALSE(currentStage.isEmpty());

    DtMenu* menu = openChip(page, 0, LeadsTableModel::Stage);
    ASSERT_NE(menu, nullptr);
    // Gives the place of the row's stage among the options, which is also its line in the menu. A
    // negative result would mean that the row shows a stage the menu does not offer.
    const int current = dt_chip::match(page->stageDelegate()->config().options, currentStage);
    ASSERT_GE(current, 0) << "the row's stage is one of the options";
    click(menu->list(), menu->itemRect(current).center());
    // Picking the value already set must still make a request; a shortcut for "no change" would
    // leave the count at 0.
    ASSERT_TRUE(spinUntil([&] { return server().callCount(path) == 1; }));
    auto seen = server().lastRequest(path, "POST");
    ASSERT_TRUE(seen.has_value());
    auto body = json::parseObject(QByteArray::fromStdString(seen->body));
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(json::Reader(*body).string("stage"), currentStage);
    testing_support::waitForAnswers();

    // Another call remark is sent and shown.
    const QList<DtChipOption>& remarks = page->callRemarkDelegate()->config().options;
    // With fewer than two remarks there might be no other one to pick.
    ASSERT_GE(remarks.size(), 2);
    const QString before = page->leadsModel()->index(0, LeadsTableModel::CallRemark).data().toString();
    // Takes the first remark unless the row already has it, then the second: a match at 0 gives 1,
    // and a match at 2 or none at all gives 0.
    const int other = dt_chip::match(remarks, before) == 0 ? 1 : 0;
    menu = openChip(page, 0, LeadsTableModel::CallRemark);
    ASSERT_NE(menu, nullptr);
    click(menu->list(), menu->itemRect(other).center());
    ASSERT_TRUE(spinUntil([&] { return server().callCount(path) == 2; }));
    seen = server().lastRequest(path, "POST");
    body = json::parseObject(QByteArray::fromStdString(seen->body));
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(json::Reader(*body).string("call_remark"), remarks.at(other).value);
    // The cell is read from the model with a wait, as the new remark may show some time after the
    // request was seen.
    ASSERT_TRUE(spinUntil([&] {
        return page->leadsModel()->index(0, LeadsTableModel::CallRemark).data().toString() == remarks.at(other).value;
    }));
}

TEST_F(LeadsScreenTest, aBulkDeleteWithOneFailingIdSaysSo)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    testing_support::ToastCapture toasts;
    // The ids are noted before the delete, since the rows move up once it is done.
    const QList<qint64> ids = rowIds(page->leadsModel()).mid(0, 3);
    for (int row = 0; row < 3; ++row)
        tickRow(page->leadsTable(), row);
    // The selection holds the ids in the order they were ticked, here the same as the row order.
    ASSERT_EQ(leads()->all.state.selectedIds.peek(), ids);
    ASSERT_TRUE(page->selectionBar()->isVisible());
    // The middle one of three fails, so the result shows that a failure does not stop the rest:
    // the ids on both sides of it must be gone.
    server().failNext("/records/" + std::to_string(ids[1]) + "/", 500);
    click(page->selectionBar()->deleteButton());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete leads?"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 3 lead(s)?"));
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    // One toast tells both counts. It is a failure toast although two of the three deletes went
    // through.
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("2 deleted, 1 failed"));
    const QList<qint64> shown = rowIds(page->leadsModel());
    EXPECT_FALSE(shown.contains(ids[0]));
    EXPECT_TRUE(shown.contains(ids[1]));
    EXPECT_FALSE(shown.contains(ids[2]));
}

// The delete question takes the keyboard as every confirmation does: Escape
// is "Cancel" and keeps the rows, Enter is "Delete".
TEST_F(LeadsScreenTest, theDeleteQuestionTakesEscapeAsCancelAndEnterAsDelete)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    const QList<qint64> ids = rowIds(page->leadsModel()).mid(0, 2);
    for (int row = 0; row < 2; ++row)
        tickRow(page->leadsTable(), row);
    ASSERT_EQ(leads()->all.state.selectedIds.peek(), ids);
    // Opens the question and returns it as a QPointer, since the dialog is destroyed once answered
    // and the waits below look for exactly that. The return type is written out because findChild
    // gives a plain pointer.
    const auto ask = [&]() -> QPointer<DtConfirmDialog> {
        click(page->selectionBar()->deleteButton());
        flushEvents();
        return window->findChild<DtConfirmDialog*>();
    };
    QPointer<DtConfirmDialog> dialog = ask();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete leads?"));
    testing_support::pressKey(Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return !dialog; }));
    // The selection must survive the cancel; the second question below relies on it and ticks
    // nothing again.
    EXPECT_EQ(leads()->all.state.selectedIds.peek(), ids);
    EXPECT_TRUE(rowIds(page->leadsModel()).contains(ids[0]));

    dialog = ask();
    ASSERT_TRUE(dialog);
    testing_support::pressKey(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return !dialog; }));
    // The dialog goes first and the deletes are answered later, so the rows get a wait of their
    // own.
    ASSERT_TRUE(spinUntil([&] {
        const QList<qint64> shown = rowIds(page->leadsModel());
        return !shown.contains(ids[0]) && !shown.contains(ids[1]);
    }));
}

TEST_F(LeadsScreenTest, aRowsDeleteAsksForThatLeadAndCancelKeepsTheChosenRows)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    // Rows 1 to 3 are chosen and the delete goes to row 4, so a page that mixed up the chosen rows
    // and the clicked row would show it.
    tickRow(page->leadsTable(), 1);
    tickRow(page->leadsTable(), 2);
    tickRow(page->leadsTable(), 3);
    const QList<qint64> chosen = leads()->all.state.selectedIds.peek();
    ASSERT_EQ(chosen.size(), 3);
    // A copy, so its name and id can still be compared after the table has changed.
    const Lead target = page->leadsModel()->leadAt(4);

    DtTableView* scroll = page->leadsTable()->scrollView();
    auto* actions = qobject_cast<DtHoverActionsDelegate*>(scroll->itemDelegateForColumn(LeadsTableModel::Actions));
    ASSERT_NE(actions, nullptr);
    const QModelIndex index = page->leadsModel()->index(4, LeadsTableModel::Actions);
    scroll->scrollTo(index);
    flushEvents();
    const QRect cell = scroll->visualRect(index);
    // The pointer is moved over the cell before the click, as a user's would be, because the
    // delegate's actions belong to the hovered row.
    QTest::mouseMove(scroll->viewport(), cell.center());
    flushEvents();
    // Action 2 is the delete action, as the question below shows. The click must not change the
    // ticked rows.
    click(scroll->viewport(), actions->actionRect(cell, 2).center());
    EXPECT_EQ(leads()->all.state.selectedIds.peek(), chosen);
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete lead?"));
    // The question names the one lead of this row and not the number of chosen rows.
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete \"%1\"?").arg(target.fullName()));
    click(dialog->cancelButton());
    flushEvents();
    EXPECT_EQ(leads()->all.state.selectedIds.peek(), chosen);
    EXPECT_TRUE(page->selectionBar()->isVisible());
    EXPECT_TRUE(rowIds(page->leadsModel()).contains(target.id));
}

TEST_F(LeadsScreenTest, theLeadListTabPagesTheLoadedListsAndDeletesWithATally)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    clickTab(page, 2);
    ASSERT_TRUE(spinUntil(
        [&] { return !lists()->lists.state.isLoading.peek() && !lists()->lists.state.rows.peek().isEmpty(); }));
    testing_support::waitForAnswers();
    const qint64 total = lists()->lists.state.total.peek();
    ASSERT_GT(total, 20);
    // Rounds up to the number of the last page: 45 lists give 64 / 20 = 3, and exactly 40 give 59
    // / 20 = 2.
    const int last = int((total + 19) / 20);
    clickPage(page, last);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == last; }));
    // What remains after the full pages: with 45 lists, page 3 has 45 - 40 = 5 rows.
    EXPECT_EQ(page->listsModel()->rowCount(), int(total - 20 * (last - 1))) << "the loaded lists' last slice";

    clickPage(page, 1);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 1; }));
    testing_support::ToastCapture toasts;
    const QList<qint64> ids = rowIds(page->listsModel()).mid(0, 3);
    for (int row = 0; row < 3; ++row)
        tickRow(page->listsTable(), row);
    // Here the last of the three fails, so the tally must still count the two deletes done before
    // it.
    server().failNext("/lists/" + std::to_string(ids[2]) + "/", 500);
    click(page->selectionBar()->deleteButton());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    // Ends on either kind of toast, so a wrong success stops the wait at once, and the next line
    // prints its text.
    ASSERT_TRUE(spinUntil([&] { return !toasts.messages().isEmpty() || !toasts.failures().isEmpty(); }));
    ASSERT_FALSE(toasts.failures().isEmpty()) << toasts.messages().join(", ").toStdString();
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("2 deleted, 1 failed"));
}

TEST_F(LeadsScreenTest, theTableModelsPassTheModelTester)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    // The testers stay attached while the rows are sorted, ticked and exchanged below, and check
    // the models at their signals. In Fatal mode a broken rule aborts the run.
    QAbstractItemModelTester leadsTester(page->leadsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester listsTester(page->listsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    clickHeader(page->leadsTable(), LeadsTableModel::Email);
    tickRow(page->leadsTable(), 0);
    clickTab(page, 2);
    ASSERT_TRUE(spinUntil([&] { return !lists()->lists.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    // One page at most: with 8 lists loaded the table has 8 rows, with 45 it has 20. The type is
    // named because size() gives a qsizetype and the literal is an int.
    EXPECT_EQ(page->listsModel()->rowCount(), std::min<qsizetype>(20, lists()->lists.state.rows.peek().size()));
}

TEST_F(LeadsScreenTest, theDrawerFiltersAllLeadsFromAnyTabAndClearAllKeepsItOpen)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    clickTab(page, 1);
    ASSERT_TRUE(spinUntil([&] { return !mine()->list.state.isLoading.peek() && mine()->list.state.rowCount() > 0; }));
    testing_support::waitForAnswers();
    const QList<qint64> myRows = rowIds(page->leadsModel());
    // Holds the number of My Leads rows loaded, which must be the same after the filter has been
    // applied.
    const int myRequests = int(mine()->list.state.rows.peek().size());

    click(page->searchToolbar()->filterButton());
    flushEvents();
    auto* body = window->findChild<FilterDrawerBody*>();
    ASSERT_NE(body, nullptr);
    testing_support::waitUntilStill(window.get());
    // A filter added to or taken from the drawer changes this number and needs the test changed
    // with it.
    EXPECT_EQ(body->findChildren<FilterRowBase*>().size(), 15);
    const auto sliders = body->findChildren<FilterRangeSliderRow*>();
    ASSERT_EQ(sliders.size(), 2);
    // The second slider is the revenue one. Its end labels use the short money form that the
    // revenueLabel test pins.
    EXPECT_EQ(sliders[1]->startLabel()->text(), QStringLiteral("$0"));
    EXPECT_EQ(sliders[1]->endLabel()->text(), QStringLiteral("$100.0M"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("leads_filter_drawer"));

    FilterTextRow* nameRow = body->findChildren<FilterTextRow*>().first(); // "Lead Name" comes first
    nameRow->lineEdit()->setFocus();
    QTest::keyClicks(nameRow->lineEdit(), QStringLiteral("an"));
    click(body->header()->applyButton());
    // The filter goes to the server as a query item of the All Leads request, although My Leads is
    // the open tab.
    ASSERT_TRUE(spinUntil([&] { return lastLeadsQuery().queryItemValue("name") == u"an"; }));
    ASSERT_TRUE(spinUntil([&] { return window->findChild<FilterDrawerBody*>() == nullptr; }))
        << "Apply closes the drawer";
    ASSERT_TRUE(spinUntil([&] { return !leads()->all.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    // The drawer was opened from My Leads, but its filters belong to All Leads, so neither the
    // shown rows nor a chip bar may change on this tab.
    EXPECT_EQ(rowIds(page->leadsModel()), myRows) << "My Leads is not touched";
    EXPECT_EQ(int(mine()->list.state.rows.peek().size()), myRequests);
    EXPECT_FALSE(page->appliedFiltersBar(1)->isVisible());

    clickTab(page, 0);
    DtAppliedFiltersBar* chips = page->appliedFiltersBar(0);
    ASSERT_TRUE(chips->isVisible());
    ASSERT_EQ(chips->chipCount(), 1);
    // Matches the whole name without regard to case, as the filter may find "an" in either the
    // first or the last name.
    for (const Lead& l : leads()->all.state.rows.peek())
        EXPECT_TRUE(l.fullName().contains(QStringLiteral("an"), Qt::CaseInsensitive)) << l.fullName().toStdString();

    // Clear All in the drawer reloads without the filter and leaves the drawer open with the row emptied.
    click(page->searchToolbar()->filterButton());
    flushEvents();
    // Apply destroyed the first drawer, so both the body and the name row must be looked up again;
    // the old pointers are no longer valid.
    body = window->findChild<FilterDrawerBody*>();
    ASSERT_NE(body, nullptr);
    nameRow = body->findChildren<FilterTextRow*>().first();
    EXPECT_EQ(nameRow->lineEdit()->text(), QStringLiteral("an")) << "the row shows the controller's value";
    const int before = server().callCount("/records/");
    click(body->header()->clearAllButton());
    // Waits for a further request before its query is read. The latest one until then still
    // carries the name.
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/records/") > before; }));
    EXPECT_FALSE(lastLeadsQuery().hasQueryItem("name"));
    flushEvents();
    // The same object as before the click, so the drawer was kept and not closed and opened anew.
    EXPECT_EQ(window->findChild<FilterDrawerBody*>(), body) << "Clear All keeps the drawer open";
    EXPECT_EQ(nameRow->lineEdit()->text(), QString());
    EXPECT_EQ(chips->chipCount(), 0);
}

TEST_F(LeadsScreenTest, removingAChipReloadsWithoutItAndShowsPageOne)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    // Sets the filter on the controller directly, since this test is about the chip and not about
    // the drawer.
    leads()->filters.designationFilter.setText(QStringLiteral("Manager"));
    QCoro::waitFor(leads()->applyLeadFilters());
    testing_support::waitForAnswers();
    DtAppliedFiltersBar* chips = page->appliedFiltersBar(0);
    ASSERT_EQ(chips->chipCount(), 1);
    // Leaves page one where there is a second page, so that the footer's return to 1 at the end is
    // a real change. With 20 hits or fewer there is no page 2 to click.
    if (leads()->all.state.total.peek() > 20) {
        clickPage(page, 2);
        ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 2; }));
    }
    const int before = server().callCount("/records/");
    click(chips->chipCloseButton(0));
    // The count must have risen before the loading flag means anything, because the flag is also
    // down before the reload starts.
    ASSERT_TRUE(
        spinUntil([&] { return server().callCount("/records/") > before && !leads()->all.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    EXPECT_FALSE(lastLeadsQuery().hasQueryItem("designation"));
    EXPECT_EQ(chips->chipCount(), 0);
    EXPECT_FALSE(chips->isVisible());
    EXPECT_EQ(page->footer()->shownPage(), 1);
}

// From a million on, the label has one decimal and an M; thousands are whole with a K, as 250000
// gives $250K; smaller amounts stand as they are.
TEST(LeadFilterDrawerTest, revenueEndsReadAsMoney)
{
    EXPECT_EQ(lead_filter::revenueLabel(0), QStringLiteral("$0"));
    EXPECT_EQ(lead_filter::revenueLabel(1000000), QStringLiteral("$1.0M"));
    EXPECT_EQ(lead_filter::revenueLabel(100000000), QStringLiteral("$100.0M"));
    EXPECT_EQ(lead_filter::revenueLabel(250000), QStringLiteral("$250K"));
    EXPECT_EQ(lead_filter::revenueLabel(900), QStringLiteral("$900"));
}

TEST_F(LeadsScreenTest, aSavedListOpensItsMembersWithLocalSearchSortAndNoRemoval)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    clickTab(page, 2);
    ASSERT_TRUE(
        spinUntil([&] { return !lists()->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    // The list with the most members on the first page.
    int best = 0;
    // The strict comparison keeps the first of several lists with the same count.
    for (int r = 1; r < page->listsModel()->rowCount(); ++r)
        if (page->listsModel()->listAt(r).recordCount > page->listsModel()->listAt(best).recordCount)
            best = r;
    const LeadList list = page->listsModel()->listAt(best);
    // At least two members are needed, or the search below could not make the list shorter.
    ASSERT_GT(list.recordCount, 1);
    DtTableView* frozen = page->listsTable()->frozenView();
    click(frozen->viewport(), frozen->visualRect(page->listsModel()->index(best, LeadListTableModel::Name)).center());
    auto* detail = qobject_cast<LeadListDetailScreenDesktop*>(nav()->stackPages().last());
    ASSERT_NE(detail, nullptr);
    // The list was copied before the click, so the opened page can be compared with the row that
    // was meant.
    EXPECT_EQ(detail->listId(), list.id);
    QAbstractItemModelTester tester(detail->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(spinUntil([&] { return detail->model()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    EXPECT_EQ(detail->footer()->total(), list.recordCount);
    EXPECT_FALSE(detail->exportButton()->isEnabled());
    EXPECT_FALSE(detail->filterButton()->isEnabled());

    // Sorting by name twice sorts descending, on the members held.
    const int requests = server().callCount("/lists/" + std::to_string(list.id) + "/");
    DtHeaderView* header = detail->table()->frozenView()->header();
    // The name is section 1 of the frozen part's own header. The point is used for both clicks, as
    // a sort does not move the header.
    const QPoint nameTitle(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    click(header->viewport(), nameTitle);
    QStringList names = columnTexts(detail->model(), 1);
    EXPECT_TRUE(std::is_sorted(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); }));
    click(header->viewport(), nameTitle);
    names = columnTexts(detail->model(), 1);
    EXPECT_TRUE(std::is_sorted(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() > b.toLower(); }));

    // A local search narrows the members to the typed name.
    const QString first = names.first();
    QLineEdit* edit = detail->findChild<DtSearchBar*>()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, first);
    // The footer counts the members that match, so a smaller total is the sign that the search has
    // taken effect.
    ASSERT_TRUE(spinUntil([&] { return detail->footer()->total() < list.recordCount; }));
    EXPECT_EQ(server().callCount("/lists/" + std::to_string(list.id) + "/"), requests) << "search and sort are local";
    for (const QString& n : columnTexts(detail->model(), 1))
        EXPECT_TRUE(n.contains(first, Qt::CaseInsensitive)) << n.toStdString();

    // Selection offers no removal.
    tickRow(detail->table(), 0);
    EXPECT_TRUE(detail->selectionBar()->isVisible());
    // Either no delete button at all or a hidden one will do. The null check comes first so that
    // isVisible() is not called on nothing.
    EXPECT_FALSE(detail->selectionBar()->deleteButton() && detail->selectionBar()->deleteButton()->isVisible());

    // A member's name opens its lead's profile.
    DtTableView* view = detail->table()->frozenView();
    click(view->viewport(), view->visualRect(detail->model()->index(0, 1)).center());
    // The profile goes on top of the list's page, so waiting for another last page is enough, and
    // the next line then checks which one it is.
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages().last() != detail; }));
    EXPECT_EQ(desktoppages::screenNameOf(nav()->stackPages().last()), QStringLiteral("LeadProfileScreenDesktop"));
}

TEST_F(LeadsScreenTest, aSavedListThatFailsToLoadSaysSoWithARefreshNeverNoLeads)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    clickTab(page, 2);
    ASSERT_TRUE(
        spinUntil([&] { return !lists()->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    int best = 0;
    // The fullest list is opened, so that there are members to show once the retry works and to
    // keep when a later refresh fails.
    for (int r = 1; r < page->listsModel()->rowCount(); ++r)
        if (page->listsModel()->listAt(r).recordCount > page->listsModel()->listAt(best).recordCount)
            best = r;
    const LeadList list = page->listsModel()->listAt(best);
    ASSERT_GT(list.recordCount, 0);
    const std::string path = "/lists/" + std::to_string(list.id) + "/";

    // Nothing held: the server's reason takes the table's place, not "No leads in this list".
    server().failNext(path, 500);
    DtTableView* frozen = page->listsTable()->frozenView();
    click(frozen->viewport(), frozen->visualRect(page->listsModel()->index(best, LeadListTableModel::Name)).center());
    auto* detail = qobject_cast<LeadListDetailScreenDesktop*>(nav()->stackPages().last());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(spinUntil([&] { return !detail->controller()->members.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(detail->errorLabel()->isVisible());
    EXPECT_EQ(detail->errorLabel()->text(), detail->controller()->errorMessage.peek());
    // Plain text keeps the label from reading markup in an error message as formatting.
    EXPECT_EQ(detail->errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(detail->table()->isVisible());
    // Looks at the notices inside the page body. One that exists but is hidden is fine; shown with
    // this text it would pass a failed load off as an empty list.
    for (QLabel* notice : detail->body()->findChildren<QLabel*>(QStringLiteral("noticeText")))
        EXPECT_FALSE(notice->isVisible() && notice->text() == QStringLiteral("No leads in this list"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("lead_list_detail_failed"));

    // The failure was set for one request, so this retry gets the members.
    click(detail->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return detail->model()->rowCount() > 0; }));
    flushEvents();
    EXPECT_TRUE(detail->table()->isVisible());
    EXPECT_FALSE(detail->errorLabel()->isVisible());
    EXPECT_EQ(detail->footer()->total(), list.recordCount);

    // Members held: a refused refresh keeps them and says why over them.
    const int shown = detail->model()->rowCount();
    server().failNext(path, 502);
    click(detail->refreshButton());
    // The retry above cleared the way, so a non-empty error after the page stops being busy
    // belongs to this refresh.
    ASSERT_TRUE(
        spinUntil([&] { return !detail->isBusy() && !detail->controller()->members.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(detail->errorLabel()->isVisible());
    EXPECT_TRUE(detail->table()->isVisible());
    EXPECT_EQ(detail->model()->rowCount(), shown);
}

TEST_F(LeadsScreenTest, aSavedListIsFoundByTheNameItShowsAndAnEmptySearchShowsNoStaleRows)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    clickTab(page, 2);
    ASSERT_TRUE(
        spinUntil([&] { return !lists()->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    int best = 0;
    for (int r = 1; r < page->listsModel()->rowCount(); ++r)
        if (page->listsModel()->listAt(r).recordCount > page->listsModel()->listAt(best).recordCount)
            best = r;
    DtTableView* frozen = page->listsTable()->frozenView();
    click(frozen->viewport(), frozen->visualRect(page->listsModel()->index(best, LeadListTableModel::Name)).center());
    auto* detail = qobject_cast<LeadListDetailScreenDesktop*>(nav()->stackPages().last());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(spinUntil([&] { return detail->model()->rowCount() > 0; }));

    // A member with a first and a last name is found by both as the table shows them.
    QString shown;
    // Looks for a member whose name has a last part, since a search over the first name alone
    // would also pass for one without it. The optional record data is checked before it is read.
    for (const LeadListRecord& m : detail->controller()->members.all())
        if (m.recordData && !m.recordData->lastName.value_or(QString()).trimmed().isEmpty()
            && !LeadListDetailController::memberName(m).isEmpty()) {
            shown = LeadListDetailController::memberName(m);
            break;
        }
    ASSERT_FALSE(shown.isEmpty()) << "the seed gives list members last names";
    QLineEdit* edit = detail->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    // The full shown name, blank included, is typed; a search that compared first and last name
    // separately would find nothing.
    QTest::keyClicks(edit, shown);
    // Flushing is enough here, with no wait for an answer, as the search runs over the members
    // already held.
    flushEvents();
    ASSERT_GE(detail->model()->rowCount(), 1);
    EXPECT_TRUE(detail->table()->isVisible());
    for (const QString& n : columnTexts(detail->model(), 1))
        EXPECT_TRUE(n.contains(shown, Qt::CaseInsensitive)) << n.toStdString();

    // A search that finds nothing empties the table as well as hiding it.
    QTest::keyClicks(edit, QStringLiteral("zzqqxx"));
    flushEvents();
    // Total and rows are checked apart from visibility: a hidden table that kept its old rows
    // could show them again later.
    EXPECT_EQ(detail->footer()->total(), 0);
    EXPECT_EQ(detail->model()->rowCount(), 0);
    EXPECT_FALSE(detail->table()->isVisible());

    // A refresh shows every member again, and the box no longer names a search.
    const qsizetype all = detail->controller()->members.all().size();
    // The search is still in the box at this point, so the refresh must clear both the text and
    // its effect on the rows.
    click(detail->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !detail->isBusy() && !detail->controller()->isLoading.peek(); }));
    flushEvents();
    EXPECT_EQ(edit->text(), QString());
    // Compared with the number held before the refresh, so the list must be back to its full
    // length and not to the earlier search result.
    EXPECT_EQ(detail->footer()->total(), all);
    EXPECT_TRUE(detail->table()->isVisible());
}

TEST_F(LeadsScreenTest, aSavedListLeftWhileItLoadsTouchesNothingGone)
{
    LeadsScreenDesktop* page = openLeads(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    clickTab(page, 2);
    ASSERT_TRUE(
        spinUntil([&] { return !lists()->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    const LeadList list = page->listsModel()->listAt(0);
    // Set before the click, because opening the list starts the load.
    server().delayNext("/lists/" + std::to_string(list.id) + "/", 600);
    DtTableView* frozen = page->listsTable()->frozenView();
    click(frozen->viewport(), frozen->visualRect(page->listsModel()->index(0, LeadListTableModel::Name)).center());
    auto* detail = qobject_cast<LeadListDetailScreenDesktop*>(nav()->stackPages().last());
    ASSERT_NE(detail, nullptr);
    // The load must still be running when the page is left, or the test would not reach the case
    // it is for.
    ASSERT_TRUE(detail->controller()->isLoading.peek());
    // Tells after the way back whether the page still exists, without reading through a pointer to
    // a deleted widget.
    const QPointer<QWidget> left(detail);
    click(topBar()->findChild<QWidget*>(QStringLiteral("topBarBack")));
    flushEvents();
    EXPECT_FALSE(nav()->stackPages().contains(left.data()));
    // The late answer arrives with the page off the stack; the flush after it gives a pending
    // deletion and what follows the answer their turn.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_TRUE(left.isNull()) << "the page went with its controller; the late answer found neither";
    EXPECT_TRUE(page->isVisible());
}

TEST(LeadListMemberTest, namesAndLeadIdsFollowTheSummary)
{
    LeadListRecord r;
    r.id = 7;
    // A record without summary data gives an empty name and the id 0, and must not fail on the
    // missing part.
    EXPECT_EQ(LeadListDetailScreenDesktop::memberName(r), QString());
    EXPECT_EQ(LeadListDetailScreenDesktop::leadIdOf(r), 0);
    LeadRecordData data;
    data.id = 42;
    data.name = QStringLiteral("  ");
    data.displayText = QStringLiteral(" Ada ");
    data.lastName = QStringLiteral("Byron ");
    r.recordData = data;
    // The blank name is passed over for the display text. Both parts are trimmed and joined with
    // one blank: " Ada " and "Byron " become "Ada Byron".
    EXPECT_EQ(LeadListDetailScreenDesktop::memberName(r), QStringLiteral("Ada Byron"));
    EXPECT_EQ(LeadListDetailScreenDesktop::leadIdOf(r), 42) << "the summary's id without an object id";
    r.objectId = 9;
    // The record's own object id goes before the summary's id, so 9 replaces 42.
    EXPECT_EQ(LeadListDetailScreenDesktop::leadIdOf(r), 9);
    data.displayText.reset();
    data.name.reset();
    // The record holds a copy, so the changed data must be assigned again. With the first part
    // gone, the last name stands alone without a leading blank.
    r.recordData = data;
    EXPECT_EQ(LeadListDetailScreenDesktop::memberName(r), QStringLiteral("Byron"));
}

// Three leads cover the cases: a has a city and a valid date, b has a last name, an assignment and
// an unreadable date, and c has nothing but its id.
TEST(LeadsTableModelTest, cellTextsAndSortRules)
{
    Lead a;
    a.id = 1;
    a.name = QStringLiteral("zed");
    a.city = QStringLiteral(" Pune ");
    a.country = QStringLiteral("India");
    a.createdOn = QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone::utc()).toString(Qt::ISODate);
    Lead b;
    b.id = 2;
    b.name = QStringLiteral("Amy");
    b.lastName = QStringLiteral("Lee");
    // An assignment without content is enough, so it is the presence of an entry that turns
    // "Assign" into "Unassign".
    b.partnerAssignments = { PartnerAssignment {} };
    b.createdOn = QStringLiteral("not a date");
    Lead c;
    c.id = 3;
    EXPECT_EQ(LeadsTableModel::location(a), QStringLiteral("Pune, India"));
    EXPECT_EQ(LeadsTableModel::assignedText(a), QStringLiteral("Assign"));
    EXPECT_EQ(LeadsTableModel::assignedText(b), QStringLiteral("Unassign"));
    const QString shown = LeadsTableModel::formatCreatedOn(a.createdOn);
    // The text may follow the local time zone. 10:00 UTC on the 5th is 23:00 on the 4th at UTC-11
    // and 0:00 on the 6th at UTC+14, so three days are accepted.
    EXPECT_TRUE(shown == u"5 Mar, 2024" || shown == u"4 Mar, 2024" || shown == u"6 Mar, 2024") << shown.toStdString();
    // A text that is no date is shown as it is, and the dash is kept for a missing one.
    EXPECT_EQ(LeadsTableModel::formatCreatedOn(b.createdOn), QStringLiteral("not a date"));
    EXPECT_EQ(LeadsTableModel::formatCreatedOn(QString()), QStringLiteral("—"));

    const auto ids = [](const QList<Lead>& rows) {
        QList<qint64> out;
        for (const Lead& l : rows)
            out << l.id;
        return out;
    };
    // The nameless c sorts before "Amy Lee" and "zed" going up, and comes last going down.
    EXPECT_EQ(ids(LeadsTableModel::sorted({ a, b, c }, QStringLiteral("name"), true)), (QList<qint64> { 3, 2, 1 }));
    EXPECT_EQ(ids(LeadsTableModel::sorted({ a, b, c }, QStringLiteral("name"), false)), (QList<qint64> { 1, 2, 3 }));
    // b and c both have an empty location and so come before "Pune, India"; b stays ahead of c as
    // it was passed in.
    EXPECT_EQ(ids(LeadsTableModel::sorted({ a, b, c }, QStringLiteral("location"), true)).first(), 2);
    // Without a sort key the rows keep the order they came in.
    EXPECT_EQ(ids(LeadsTableModel::sorted({ a, b, c }, QString(), true)), (QList<qint64> { 1, 2, 3 }));

    LeadsTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The tester is already attached, so it sees the change from an empty model to three rows.
    model.setRows({ a, b, c });
    EXPECT_EQ(model.index(2, LeadsTableModel::Name).data().toString(), QStringLiteral("—"));
    EXPECT_EQ(model.index(1, LeadsTableModel::Name).data().toString(), QStringLiteral("Amy Lee"));
    EXPECT_EQ(model.index(0, LeadsTableModel::Mobile).data().toString(), QStringLiteral("—"));
    EXPECT_EQ(model.index(0, LeadsTableModel::CreatedBy).data().toString(), QStringLiteral("—"));
    EXPECT_EQ(model.columnCount(), int(LeadsTableModel::ColumnCount));
    // Adds up the columns after the frozen ones. kScrollWidth is a separate constant, so a column
    // whose width changes needs it changed too.
    int scrollWidth = 0;
    for (int col = LeadsTableModel::kFrozenColumns; col < LeadsTableModel::ColumnCount; ++col)
        scrollWidth += model.columns()[std::size_t(col)].width;
    EXPECT_EQ(scrollWidth, LeadsTableModel::kScrollWidth);
}

// As text "10" would come before "9"; as numbers 9 comes first. The lists go in the other way
// round, so an unsorted result fails too.
TEST(LeadListTableModelTest, countsSortAsNumbers)
{
    LeadList nine;
    nine.id = 1;
    nine.recordCount = 9;
    LeadList ten;
    ten.id = 2;
    ten.recordCount = 10;
    const QList<LeadList> up = LeadListTableModel::sorted({ ten, nine }, QStringLiteral("count"), true);
    EXPECT_EQ(up.first().id, 1);
    LeadListTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(up);
    EXPECT_EQ(model.index(1, LeadListTableModel::Count).data().toString(), QStringLiteral("10"));
}

} // namespace

// Each export of the menu says it is on its way as a notice; success is told
// once the chosen file is written, and a file that cannot be written is told
// as a failure with no success.
TEST_F(LeadsScreenTest, theExportSaysSuccessOnlyOnceItsFileIsWritten)
{
    LeadsScreenDesktop* page = openLeads();
    ASSERT_NE(page, nullptr);
    testing_support::expectTheExportSaysSuccessOnlyOnceWritten(page->exportButton(), [this] { return shownMenu(); },
        QStringLiteral("Preparing Excel export\u2026"), QStringLiteral("Could not save the Excel file."),
        { { 0, QStringLiteral("page.xlsx"), true }, { 1, QStringLiteral("all.xlsx"), true },
            { 0, QStringLiteral("no/such/folder/page.xlsx"), false } });
}
