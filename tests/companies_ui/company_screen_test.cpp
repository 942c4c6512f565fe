// The Companies page in the desktop shell against the stand-in, driven by
// clicks and keys on what is shown.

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
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/shimmers/desktop_list_shimmer.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/my_companies_controller.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_filter_drawer.h"
#include "pages/companies/company_list_table_model.h"
#include "pages/companies/company_screen_desktop.h"

#include "../shell_nav/shell_nav_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimeZone>
#include <QUrlQuery>

#include <QPointer>
#include <QScrollArea>

#include <algorithm>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

class CompanyScreenTest : public ShellNavTest {
protected:
    // Opens the page from the sidebar's Companies entry and waits for the first page of companies.
    CompanyScreenDesktop* openCompanies(const SeededUser& user = kAdmin)
    {
        // The shell may carry the page under either of two entry keys. The second is tried when
        // the first is absent or hidden.
        openShell(user);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("companies2"));
        if (!entry || entry->isHidden())
            entry = sidebar()->itemFor(QStringLiteral("companies1"));
        // EXPECT rather than ASSERT, because ASSERT_* cannot be used in a function that returns a
        // value. The null checks below do the early return instead, and each test asserts on the
        // returned page.
        EXPECT_TRUE(entry && !entry->isHidden());
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* page = qobject_cast<CompanyScreenDesktop*>(rootPage());
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // Both conditions are needed: the rows must have reached the table model and the
        // controller must have finished loading. The user passed in must therefore see at least 20
        // companies, one full page at the default size.
        EXPECT_TRUE(spinUntil(
            [&] { return page->companiesModel()->rowCount() == 20 && !companies()->all.state.isLoading.peek(); }));
        // Tests go on to count requests and to arm the next failure or delay, so answers still on
        // their way are let in before the page is handed over.
        testing_support::waitForAnswers();
        return page;
    }

    // Looked up on each call instead of being kept in the fixture, so there is no member that has
    // to be set after the shell is opened. The caller does not own the result.
    CompaniesController* companies() const { return core::find<CompaniesController>(); }
    MyCompaniesController* mine() const { return core::find<MyCompaniesController>(); }

    // Gives an empty query when no GET to the list path has been recorded. An absent parameter
    // then looks the same as an absent request, so tests that check for absence first wait for the
    // call count to rise.
    static QUrlQuery lastCompaniesQuery()
    {
        const auto seen = server().lastRequest("/companies/", "GET");
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }

    // Column 0, with the check box, belongs to the frozen view and not to the scrolling one. The
    // click goes to the centre of the box as the delegate lays it out, not to the centre of the
    // cell. The row must be scrolled into view, since visualRect() gives viewport coordinates.
    static void tickRow(DtFrozenTableShell* shell, int row)
    {
        DtTableView* view = shell->frozenView();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        click(view->viewport(), DtCheckBoxDelegate::boxRect(cell).center());
    }

    // The column is a logical index in the scrolling part of the table. The section position
    // already allows for horizontal scrolling: a section at 300 that is 120 wide is pressed at
    // 360. A test that presses the header while the table is not shown has to pass Allowed
    // explicitly.
    static void clickHeader(
        DtFrozenTableShell* shell, int column, testing_support::Hidden hidden = testing_support::Hidden::Refused)
    {
        DtHeaderView* header = shell->scrollView()->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        click(header->viewport(), QPoint(x, header->height() / 2), hidden);
    }

    // Reads the display text from the model in row order, so comparing two results checks the
    // order as well as the contents.
    static QStringList columnTexts(const QAbstractItemModel* model, int column)
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, column).data().toString();
        return out;
    }

    // The ids come in shown order. Tests compare them directly with the controller's rows and with
    // selectedIds, so a difference in order counts as a failure too.
    static QList<qint64> rowIds(const QAbstractItemModel* model)
    {
        QList<qint64> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data(dt::RowIdRole).toLongLong();
        return out;
    }

    // The argument is the position in the menu, not the number of rows. The tests here rely on 0
    // giving 20, 1 giving 50 and 3 giving 500. The menu does not exist until the button is
    // clicked, so it is looked up afterwards.
    void pickPageSize(CompanyScreenDesktop* page, int itemIndex)
    {
        click(page->footer()->sizeMenuButton());
        flushEvents();
        auto* menu = window->findChild<DtMenu*>();
        ASSERT_NE(menu, nullptr);
        click(menu->list(), menu->itemRect(itemIndex).center());
    }

    // The number is the page as the user reads it. indexOf() turns it into the position of that
    // entry in the pagination strip, which need not match the page number. A page the strip does
    // not offer at the moment gives a negative index and fails here.
    void clickPage(CompanyScreenDesktop* page, int number)
    {
        DtFooterPagination* nav = page->footer()->pagination();
        const int i = nav->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0) << "page " << number << " is not offered";
        click(nav, nav->entryRect(i).center());
    }

    // The page's table and footer lie inside the window, fully shown.
    void expectFits(CompanyScreenDesktop* page)
    {
        // A rectangle in the window's own coordinates, starting at 0,0 wherever the window is on
        // the screen.
        const QRect inWindow(QPoint(0, 0), window->size());
        // The casts give the braced list one element type; without them the three different widget
        // pointers could not form a range to loop over.
        for (QWidget* w : { static_cast<QWidget*>(page->footer()), static_cast<QWidget*>(page->tabStrip()),
                 static_cast<QWidget*>(page->searchToolbar()) }) {
            ASSERT_TRUE(w->isVisible());
            // Each widget's geometry is relative to its parent, so it is mapped to the window
            // before the two rectangles are compared.
            const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inWindow.contains(r)) << w->metaObject()->className();
        }
        // The table is not in the loop above. Its check is on height: a layout could keep the
        // footer inside the window by squeezing the table, so at least four full rows must remain.
        EXPECT_GE(page->companiesTable()->frozenView()->viewport()->height(), 4 * CompaniesTableModel::kRowHeight);
    }
};

// Checks the chain from the server's answer to the screen: the controller's total reaches the
// footer and its label, and the controller's rows reach the model in the same order.
TEST_F(CompanyScreenTest, theSidebarEntryOpensThePageWithTheFirstPageOfCompaniesAndItFitsTheSmallestWindow)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Companies"));
    EXPECT_EQ(page->activeTab(), 0);
    EXPECT_EQ(page->footer()->total(), companies()->all.state.total.peek());
    // The page holds 20 rows, so a total above 100 shows that the footer takes the count of the
    // whole list and not the number of rows loaded.
    EXPECT_GT(page->footer()->total(), 100);
    EXPECT_EQ(page->footer()->totalValueLabel()->text(), QString::number(companies()->all.state.total.peek()));
    QList<qint64> held;
    for (const CompanyData& c : companies()->all.state.rows.peek())
        held << c.id;
    EXPECT_EQ(rowIds(page->companiesModel()), held);
    expectFits(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("companies_page_1280x800"));
    // Repeats the fit check at a smaller size. The layout has to settle first, or the geometry
    // would be read halfway through the resize.
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    expectFits(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("companies_page_1200x700"));
}

TEST_F(CompanyScreenTest, typingASearchReloadsTheFirstPageWithTheText)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    // Starts from page 2 so that the return to page 1 can be seen. From page 1 the checks below
    // would pass even if a search left the page number alone.
    clickPage(page, 2);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 2; }));
    const qint64 everything = companies()->all.state.total.peek();
    QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("tech"));
    // Waits for the whole word. A request sent for a shorter beginning such as "te" does not end
    // the wait.
    ASSERT_TRUE(spinUntil([&] { return lastCompaniesQuery().queryItemValue("search") == u"tech"; }));
    // The server having seen the request does not mean its answer has been taken in, so the
    // loading flag is waited for separately before the totals are read.
    ASSERT_TRUE(spinUntil([&] { return !companies()->all.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(lastCompaniesQuery().queryItemValue("page"), QStringLiteral("1"));
    EXPECT_EQ(page->currentPage(), 1);
    // The search must narrow the list. An unchanged total would mean that the text was sent but
    // the old total was kept.
    EXPECT_LT(companies()->all.state.total.peek(), everything);
    EXPECT_EQ(page->footer()->total(), companies()->all.state.total.peek());
}

// Changing the rows per page has to land on the page that contains the row which was first before.
// The page is therefore worked out from a row position and neither kept as a number nor simply
// reset to 1.
TEST_F(CompanyScreenTest, pagingAndRowsPerPageKeepTheFirstRowInView)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    const QList<qint64> first = rowIds(page->companiesModel());
    clickPage(page, 2);
    // The row count is 20 before and after this click, so the busy flag is what makes this wait
    // for the new page.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->companiesModel()->rowCount() == 20; }));
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_EQ(lastCompaniesQuery().queryItemValue("page"), QStringLiteral("2"));
    EXPECT_NE(rowIds(page->companiesModel()), first);

    // Row 21 (page 2 at 20) lies on page 1 at 50; the new page is 50 rows long.
    pickPageSize(page, 1);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->companiesModel()->rowCount() == 50; }));
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(lastCompaniesQuery().queryItemValue("page_size"), QStringLiteral("50"));
    EXPECT_EQ(page->footer()->pageSize(), 50);
    // Rounds the division up: a total of 100 gives 149 / 50 = 2 pages, and 101 gives 150 / 50 = 3.
    EXPECT_EQ(page->footer()->pageCount(), int((companies()->all.state.total.peek() + 49) / 50));

    // Page 4 at 50 starts at row 151, which is page 8 at 20.
    clickPage(page, 4);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 4; }));
    pickPageSize(page, 0);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->companiesModel()->rowCount() == 20; }));
    // Page 8 at 20 covers rows 141 to 160, so row 151 is on it though not at its top.
    EXPECT_EQ(page->currentPage(), 8);
    EXPECT_EQ(lastCompaniesQuery().queryItemValue("page"), QStringLiteral("8"));
    EXPECT_EQ(page->footer()->shownPage(), 8);

    // 500 a page: the table holds them all and still fits.
    pickPageSize(page, 3);
    // Page 8 at 20 starts at row 141, which lies on page 1 at 500. The wait also needs the seed to
    // hold at least 500 companies, since a shorter page would never reach that count.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->companiesModel()->rowCount() == 500; }));
    EXPECT_EQ(page->currentPage(), 1);
    testing_support::saveScreenshot(window.get(), QStringLiteral("companies_page_500_rows"));
}

// A larger page keeps the rows shown, under a thin bar, until the new ones
// come (no placeholder is built over them); the table then takes the
// answer's rows once, not once per notice that follows it.
TEST_F(CompanyScreenTest, aLargerPageKeepsTheShownRowsUntilItsRowsCome)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    auto* body = page->findChild<DtPagedListBody*>();
    ASSERT_NE(body, nullptr);
    // The spy is attached after the first load has finished, so it counts just the resets caused
    // by the change of page size.
    QSignalSpy resets(page->companiesModel(), &QAbstractItemModel::modelReset);
    // The page's own first load may have drawn one; none is drawn again.
    const DtListShimmer* firstLoad = body->shimmer();
    // Has to be set before the click. It holds the answer back long enough for the checks below to
    // look at the page while the request is still open.
    server().delayNext("/companies/", 400);
    pickPageSize(page, 1);
    ASSERT_TRUE(page->isBusy());
    // All the checks from here to the next wait describe the time in between: the table is still
    // the current widget, the old 20 rows are in it and the bar runs over them.
    EXPECT_EQ(page->body()->currentWidget(), page->companiesTable());
    EXPECT_TRUE(body->isBusyOverPage());
    EXPECT_EQ(page->companiesModel()->rowCount(), 20);
    // Compares pointers, so it holds both when no placeholder was ever made and when the one from
    // the first load still exists. A newly built one would differ.
    EXPECT_EQ(body->shimmer(), firstLoad);
    EXPECT_FALSE(firstLoad && firstLoad->isVisible());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->companiesModel()->rowCount() == 50; }));
    EXPECT_FALSE(body->isBusyOverPage());
    EXPECT_EQ(page->body()->currentWidget(), page->companiesTable());
    // Setting the rows and each later notice about the same answer could each reset the model. One
    // reset is allowed for the whole change; more would redo the table for rows it already has.
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(CompanyScreenTest, headerClicksSortTheShownRowsAsLowerCasedTextAndFlip)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    // Taken before the first header click, so that the check further down covers both sorts.
    const int requests = server().callCount("/companies/");
    const QStringList unsorted = columnTexts(page->companiesModel(), CompaniesTableModel::Industry);
    clickHeader(page->companiesTable(), CompaniesTableModel::Industry);
    EXPECT_EQ(page->sortKey(), QStringLiteral("industry"));
    EXPECT_TRUE(page->sortAscending());
    QStringList expected = unsorted;
    // A stable sort keeps rows whose texts are equal apart from case in their earlier order. The
    // model is compared with this list exactly, so it must keep ties in order too: "Tech" before
    // "tech" stays that way.
    std::stable_sort(
        expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    EXPECT_EQ(columnTexts(page->companiesModel(), CompaniesTableModel::Industry), expected);

    clickHeader(page->companiesTable(), CompaniesTableModel::Industry);
    EXPECT_FALSE(page->sortAscending());
    std::reverse(expected.begin(), expected.end());
    const QStringList descending = columnTexts(page->companiesModel(), CompaniesTableModel::Industry);
    // Checks the order of the texts and not an exact list. is_sorted() with a strict comparison
    // accepts equal neighbours, so rows with the same industry may come in either order when the
    // direction is flipped.
    EXPECT_TRUE(std::is_sorted(descending.begin(), descending.end(),
        [](const QString& a, const QString& b) { return a.toLower() > b.toLower(); }));
    EXPECT_EQ(server().callCount("/companies/"), requests) << "sorting is local";

    // The sort survives a page change.
    clickPage(page, 2);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 2; }));
    EXPECT_EQ(page->sortKey(), QStringLiteral("industry"));
    const QStringList second = columnTexts(page->companiesModel(), CompaniesTableModel::Industry);
    // The new page arrives from the server in the server's order, so finding it sorted shows that
    // the kept key and direction were applied again to the new rows.
    EXPECT_TRUE(std::is_sorted(
        second.begin(), second.end(), [](const QString& a, const QString& b) { return a.toLower() > b.toLower(); }));
}

// Follows a partly failed bulk delete through to the end: the rows that were deleted leave the
// table and the selection, while the one that failed stays in both so that the user can try again.
TEST_F(CompanyScreenTest, aBulkDeleteWithOneFailingIdSaysSoAndKeepsThatRowSelected)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    // Created before anything is deleted, so that the failure toast cannot appear before it is
    // being listened for.
    testing_support::ToastCapture toasts;
    // The ids are copied now because the rows shift once two of them are gone, and row numbers
    // would then point at other companies.
    const QList<qint64> ids = rowIds(page->companiesModel()).mid(0, 3);
    for (int row = 0; row < 3; ++row)
        tickRow(page->companiesTable(), row);
    ASSERT_EQ(companies()->all.state.selectedIds.peek(), ids);
    ASSERT_TRUE(page->selectionBar()->isVisible());
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("3 selected"));

    const qint64 totalBefore = page->footer()->total();
    // The failure is armed on the path of the second company. The deletes of the first and third
    // go to their own paths and succeed, whatever order the three are sent in.
    server().failNext(QStringLiteral("/companies/%1/").arg(ids[1]).toStdString(), 500);
    click(page->selectionBar()->deleteButton());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete companies?"));
    EXPECT_EQ(dialog->message(),
        QStringLiteral("Are you sure you want to delete 3 companies? This action cannot be undone."));
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("2 deleted, 1 failed"));
    // The selection is reduced to the failed id instead of being cleared, and that is what keeps
    // the selection bar up with its new count.
    EXPECT_EQ(companies()->all.state.selectedIds.peek(), QList<qint64> { ids[1] });
    const QList<qint64> shown = rowIds(page->companiesModel());
    EXPECT_FALSE(shown.contains(ids[0]));
    EXPECT_TRUE(shown.contains(ids[1]));
    EXPECT_FALSE(shown.contains(ids[2]));
    EXPECT_TRUE(page->selectionBar()->isVisible());
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("1 selected"));
    EXPECT_EQ(
        server().lastRequest(QStringLiteral("/companies/%1/").arg(ids[0]).toStdString(), "DELETE").has_value(), true);
    // Waited for instead of checked at once, because the footer's total may be brought up to date
    // after the toast has been shown.
    EXPECT_TRUE(spinUntil([&] { return page->footer()->total() == totalBefore - 2; }))
        << "the total counts the two deleted: " << page->footer()->total();
}

// The delete on a row and the bulk delete share a dialog but not a target: the row's own button
// must neither use nor change the ticked rows.
TEST_F(CompanyScreenTest, aRowsDeleteAsksForThatRowAndCancellingKeepsTheChosenRows)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    tickRow(page->companiesTable(), 1);
    tickRow(page->companiesTable(), 2);
    const QList<qint64> chosen = companies()->all.state.selectedIds.peek();
    ASSERT_EQ(chosen.size(), 2);
    // Row 4 is not among the ticked rows 1 and 2, so any mixing of the clicked row with the
    // selection would show.
    const qint64 target = rowIds(page->companiesModel()).at(4);

    DtTableView* scroll = page->companiesTable()->scrollView();
    auto* actions = qobject_cast<DtHoverActionsDelegate*>(scroll->itemDelegateForColumn(CompaniesTableModel::Actions));
    ASSERT_NE(actions, nullptr);
    // The actions column can lie beyond the right edge. The table is scrolled first and the cell's
    // rectangle read afterwards, because that rectangle is in viewport coordinates and moves with
    // the scroll bar.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    flushEvents();
    const QRect cell = scroll->visualRect(page->companiesModel()->index(4, CompaniesTableModel::Actions));
    // The pointer is moved over the row before the click, as a user's would be, since these
    // actions belong to the hovered row.
    QTest::mouseMove(scroll->viewport(), cell.center());
    flushEvents();
    // Action 0 is the delete, as the dialog checked below confirms. The delegate works out the
    // button's place inside the cell.
    click(scroll->viewport(), actions->actionRect(cell, 0).center());
    EXPECT_EQ(companies()->all.state.selectedIds.peek(), chosen);
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The singular title shows that the dialog is about one row, though two are ticked.
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete company?"));
    // The count covers any request to this company's path, so it is compared with a reading taken
    // before the cancel and not with zero.
    const int deletes = server().callCount(QStringLiteral("/companies/%1/").arg(target).toStdString());
    click(dialog->cancelButton());
    flushEvents();
    EXPECT_EQ(companies()->all.state.selectedIds.peek(), chosen);
    EXPECT_TRUE(page->selectionBar()->isVisible());
    EXPECT_EQ(server().callCount(QStringLiteral("/companies/%1/").arg(target).toStdString()), deletes);
    EXPECT_TRUE(rowIds(page->companiesModel()).contains(target));
}

TEST_F(CompanyScreenTest, aFailedLoadShowsItsReasonAndARefreshNeverAnEmptyList)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    // Kept to show that a failed refresh leaves the very same rows in the same order, not just
    // some rows.
    const QList<qint64> held = rowIds(page->companiesModel());

    // Over the rows already shown: they stay, the reason shows above them.
    server().failNext("/companies/", 500);
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !companies()->all.state.isLoading.peek(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(),
        QStringLiteral("Error loading companies: The server ran into a problem. Try again in a moment."));
    // Plain text makes the label show the message literally. With automatic detection, Qt could
    // render a message containing tags as rich text.
    EXPECT_EQ(page->errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(rowIds(page->companiesModel()), held);
    EXPECT_TRUE(page->companiesTable()->isVisible());
    testing_support::saveScreenshot(window.get(), QStringLiteral("companies_refresh_failed"));
    // The armed failure was for one request and has been used up, so this second try succeeds and
    // must clear the message.
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && companies()->all.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());

    // With nothing held the reason takes the table's place, not "No companies found".
    QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    // A text that no company matches empties the table, which sets up the second case: a failure
    // with no rows to fall back on.
    QTest::keyClicks(edit, QStringLiteral("zzqqxx"));
    ASSERT_TRUE(
        spinUntil([&] { return page->companiesModel()->rowCount() == 0 && !companies()->all.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    // Armed after the search has been answered, so that it hits the refresh below and not the
    // search itself.
    server().failNext("/companies/", 502);
    click(page->searchToolbar()->refreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !companies()->all.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_TRUE(page->errorLabel()->text().startsWith(QStringLiteral("Error loading companies")));
    // Looks inside the widget the body shows at this moment. The notice may be missing altogether
    // or carry another text; what it must not do is claim an empty result when the load failed.
    auto* empty = page->body()->currentWidget()->findChild<QLabel*>(QStringLiteral("noticeText"));
    EXPECT_TRUE(empty == nullptr || empty->text() != QStringLiteral("No companies found"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("companies_load_failed"));
}

TEST_F(CompanyScreenTest, aTabChangeResetsTheSortAndShowsThatTabsOwnSearchText)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    // The two tabs share one line edit, so the same pointer is read on both. Only its text is
    // swapped when the tab changes.
    QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("labs"));
    ASSERT_TRUE(spinUntil([&] { return lastCompaniesQuery().queryItemValue("search") == u"labs"; }));
    testing_support::waitForAnswers();
    // The table is not shown after the search; its header is pressed all the same, as this test always has.
    clickHeader(page->companiesTable(), CompaniesTableModel::ContactPerson, testing_support::Hidden::Allowed);
    ASSERT_EQ(page->sortKey(), QStringLiteral("contactPerson"));

    click(page->tabStrip()->pill(1));
    flushEvents();
    EXPECT_EQ(page->activeTab(), 1);
    // An empty key means that no column is sorted.
    EXPECT_EQ(page->sortKey(), QString());
    EXPECT_EQ(edit->text(), QString());
    // Putting the tab's text into the edit must not count as typing, or switching tabs would start
    // a search.
    EXPECT_EQ(mine()->list.state.searchText.peek(), QString()) << "the shown text is not searched with";

    click(page->tabStrip()->pill(0));
    flushEvents();
    // The first tab's text comes back because each tab keeps its own.
    EXPECT_EQ(edit->text(), QStringLiteral("labs"));
}

// The controller of this tab holds on to the pages it has loaded, and the table shows a window of
// 20 rows on them. Page 2 is therefore rows 21 to 40 of the held list, and going back needs no
// request.
TEST_F(CompanyScreenTest, myCompaniesShowsTheSliceOfTheCurrentPageOnly)
{
    CompanyScreenDesktop* page = openCompanies(kMasterAdmin);
    ASSERT_NE(page, nullptr);
    click(page->tabStrip()->pill(1));
    ASSERT_TRUE(spinUntil([&] { return !mine()->list.state.isLoading.peek() && mine()->list.state.rowCount() > 0; }));
    testing_support::waitForAnswers();
    // Without a second page there is nothing to slice, so the test is skipped and not failed.
    if (mine()->list.state.total.peek() <= 20)
        GTEST_SKIP() << "the seed gives this user one page of own companies";
    ASSERT_EQ(page->companiesModel()->rowCount(), 20);
    const QList<qint64> firstPage = rowIds(page->companiesModel());
    clickPage(page, 2);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 2; }));
    // The rows of page 1 are still held after page 2 has come, which is why the held list is
    // longer than what the table shows.
    EXPECT_GE(mine()->list.state.rows.peek().size(), 40);
    const QList<qint64> second = rowIds(page->companiesModel());
    EXPECT_LE(second.size(), 20);
    for (qint64 id : second)
        EXPECT_FALSE(firstPage.contains(id));
    // Index 20 is the 21st held row, the first one of page 2 at 20 rows a page.
    EXPECT_EQ(second.first(), mine()->list.state.rows.peek().at(20).id);

    // Back to page 1: nothing is loaded and the first twenty show again.
    const int requests = server().callCount("/companies/");
    clickPage(page, 1);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 1; }));
    EXPECT_EQ(server().callCount("/companies/"), requests);
    EXPECT_EQ(rowIds(page->companiesModel()), firstPage);
}

TEST_F(CompanyScreenTest, theTableModelsPassTheModelTester)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    // The testers stay attached until the end of the test and check the models on every change, so
    // the sort, the tick and the tab change below are what exercise them. Fatal mode aborts at the
    // first broken rule.
    QAbstractItemModelTester companiesTester(
        page->companiesModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester listsTester(page->listsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    clickHeader(page->companiesTable(), CompaniesTableModel::Name);
    tickRow(page->companiesTable(), 0);
    click(page->tabStrip()->pill(2));
    ASSERT_TRUE(spinUntil([&] {
        auto* lists = core::find<CompanyListController>();
        return !lists->lists.state.isLoading.peek();
    }));
    testing_support::waitForAnswers();
    // The lists table also shows one page of what is held: 7 held lists give 7 rows, 35 give 20.
    // The type is spelled out because std::min needs both arguments to have the same type.
    EXPECT_EQ(page->listsModel()->rowCount(),
        std::min<qsizetype>(20, core::find<CompanyListController>()->lists.state.rows.peek().size()));
}

TEST(CompaniesTableModelTest, createdOnReadsTheDateAsHeldAndEmployeesCompareAsText)
{
    // Half past eleven at night in UTC is already 6 January in zones ahead of UTC. Expecting the
    // 5th shows that the date is formatted as it is held, without conversion to local time.
    EXPECT_EQ(CompaniesTableModel::formatCreatedOn(QDateTime(QDate(2024, 1, 5), QTime(23, 30), QTimeZone::utc())),
        QStringLiteral("5 Jan, 2024"));
    CompanyData a;
    a.id = 1;
    a.employees = QStringLiteral("900");
    CompanyData b;
    b.id = 2;
    b.employees = QStringLiteral("1000");
    // Employees are held as text and compared as text: "1000" comes before "900" because '1' is
    // less than '9'. Company 2 is therefore first in ascending order.
    const QList<CompanyData> up = CompaniesTableModel::sorted({ a, b }, QStringLiteral("employees"), true);
    EXPECT_EQ(up.first().id, 2);
    EXPECT_EQ(CompaniesTableModel::sorted({ a, b }, QString(), true).first().id, 1) << "no key keeps the order";
    CompaniesTableModel model;
    // Attached while the model is still empty, so that both the empty state and the change made by
    // setRows() are checked.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    CompanyData blank;
    blank.id = 3;
    model.setRows({ a, b, blank });
    // A company without a name shows a dash, so its row is never a blank cell.
    EXPECT_EQ(model.index(2, CompaniesTableModel::Name).data().toString(), QStringLiteral("—"));
    EXPECT_EQ(model.columnCount(), int(CompaniesTableModel::ColumnCount));
}

} // namespace

namespace {

// Adds the filter drawer to the page fixture. The usual path is openDrawer(), then rowLabelled()
// to find a row by its title, then pick() to choose entries in that row's dialog. Choices made
// this way are not sent until the drawer's apply button is clicked.
class CompanyFilterScreenTest : public CompanyScreenTest {
protected:
    FilterDrawerBody* openDrawer(CompanyScreenDesktop* page)
    {
        // A drawer that is still sliding away goes first, as a user would wait for it.
        EXPECT_TRUE(
            spinUntil([&] { return !window->findChild<FilterDrawerBody*>(QStringLiteral("companyFilterBody")); }));
        click(page->searchToolbar()->filterButton());
        flushEvents();
        auto* body = window->findChild<FilterDrawerBody*>(QStringLiteral("companyFilterBody"));
        EXPECT_NE(body, nullptr);
        // The drawer slides in, so the wait lets it reach its final place. A click worked out from
        // a position halfway through would miss.
        if (body)
            testing_support::waitUntilStill(window.get());
        return body;
    }

    // Finds a row of the given type by the text of the first label inside it, so the title has to
    // be that first label. Returns null when nothing matches. The extra "template" keyword is
    // required because the type of the row depends on the template parameter.
    template <class Row> Row* rowLabelled(FilterDrawerBody* body, const QString& label)
    {
        for (Row* row : body->findChildren<Row*>())
            if (auto* title = row->template findChild<QLabel*>(); title && title->text() == label)
                return row;
        return nullptr;
    }

    // Clicks are hit-tested in the window: a widget below its scroll area's fold is scrolled to
    // first, as a user would, or the click lands on whatever is there (a barrier closes the drawer).
    static void scrollTo(QWidget* target)
    {
        // Walks up from the parent to the nearest scroll area and scrolls just that one. A target
        // outside any scroll area is left where it is.
        for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(target);
                break;
            }
        // Lets the scrolled layout take effect, so that the click that follows uses the new
        // position.
        flushEvents();
    }

    // Opens the row's picker, ticks the entries with these labels and confirms.
    void pick(FilterMultiSelectRowBase* row, const QStringList& labels)
    {
        ASSERT_NE(row, nullptr);
        scrollTo(row);
        click(row->box());
        auto* dialog = window->findChild<MultiSelectPickerDialog*>();
        ASSERT_NE(dialog, nullptr);
        // The dialog opens before its choices have come. Both conditions are checked, since not
        // loading is also true of a list that has nothing in it yet.
        ASSERT_TRUE(spinUntil([&] { return !dialog->isLoading() && !dialog->items().isEmpty(); }));
        for (const QString& label : labels) {
            // Stays at -1 when no entry has exactly this label, which the assertion below reports
            // by name.
            int at = -1;
            for (int i = 0; i < dialog->items().size(); ++i)
                if (dialog->items().at(i).label == label)
                    at = i;
            ASSERT_GE(at, 0) << label.toStdString() << " is not offered";
            scrollTo(dialog->row(at));
            click(dialog->row(at));
        }
        click(dialog->doneButton());
        // Waits until the dialog is really gone; while it is still there it could take the next
        // click meant for the drawer.
        ASSERT_TRUE(spinUntil([&] { return !window->findChild<MultiSelectPickerDialog*>(); }));
    }
};

} // namespace

// Covers the helpers behind the drawer without opening a window: filtering fixed choices,
// shortening amounts and naming partners.
TEST(CompanyFilterOptionsTest, fixedChoicesFilterByLowerCasedTextOnPageOneOnly)
{
    const QStringList sources = company_filter::sources();
    // The text may be anywhere in the choice, and the original order is kept: "m" matches the
    // start of "Mobile", the middle of "Gmail" and the end of "Form".
    EXPECT_EQ(company_filter::staticOptions(sources, 1, QStringLiteral("m")),
        (QStringList { "Mobile", "Gmail", "Form", "Manual" }));
    EXPECT_EQ(company_filter::staticOptions(sources, 1, QStringLiteral("ksa")), QStringList { "KSA" });
    EXPECT_EQ(company_filter::staticOptions(sources, 1, QString()), sources);
    // Fixed choices all fit on page 1. An empty page 2 tells a caller that loads page by page that
    // there is no more.
    EXPECT_TRUE(company_filter::staticOptions(sources, 2, QString()).isEmpty());
    // 12,500,000 / 1,000,000 gives 12.5 and the M suffix; 250,000 / 1,000 gives 250 and K with no
    // decimals; 900 is below both steps and stays as it is.
    EXPECT_EQ(company_filter::revenueLabel(12500000), QStringLiteral("$12.5M"));
    EXPECT_EQ(company_filter::revenueLabel(250000), QStringLiteral("$250K"));
    EXPECT_EQ(company_filter::revenueLabel(900), QStringLiteral("$900"));

    json::Object own;
    own["id"] = 4;
    own["name"] = "Ana Ruiz";
    // Without an email the name stands alone, with no separator left hanging after it.
    EXPECT_EQ(company_filter::partnerDisplay(own), QStringLiteral("Ana Ruiz"));
    own["email"] = "ana@x.example";
    EXPECT_EQ(company_filter::partnerDisplay(own), QStringLiteral("Ana Ruiz • ana@x.example"));
    json::Object wrapped;
    wrapped["id"] = 9;
    wrapped["name"] = "ignored";
    // Some records carry the person in a nested "user" object. When it is there, its name and
    // email are used and the outer name is ignored.
    wrapped["user"] = json::Object { { "name", "Bo Li" }, { "email", "bo@x.example" } };
    EXPECT_EQ(company_filter::partnerDisplay(wrapped), QStringLiteral("Bo Li • bo@x.example"));
}

TEST_F(CompanyFilterScreenTest, applyingSourcesFiltersIntoChipsAndRemovingAChipReloadsWithoutIt)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->searchToolbar()->filterButton()->isVisible());
    FilterDrawerBody* body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    // A raw pointer would dangle if a stray click closed the drawer. QPointer turns null when the
    // widget is deleted, so the assertion below can tell.
    const QPointer<FilterDrawerBody> still(body);
    pick(rowLabelled<FilterMultiSelectRowBase>(body, QStringLiteral("Source")),
        { QStringLiteral("Apollo"), QStringLiteral("KSA") });
    ASSERT_TRUE(still) << "the drawer closed while its sources were picked";
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_filter_drawer"));
    click(body->header()->applyButton());
    // Fully decoded, because the comma between the sources may be percent-encoded in the address
    // and would not compare equal otherwise.
    ASSERT_TRUE(spinUntil([&] {
        return lastCompaniesQuery().queryItemValue(QStringLiteral("source"), QUrl::FullyDecoded)
            == QStringLiteral("Apollo,KSA");
    }));
    // Applying a filter has its own flag besides the loading flag. Both must be down before the
    // chips and rows are read.
    ASSERT_TRUE(
        spinUntil([&] { return !companies()->all.state.isLoading.peek() && !companies()->isFiltering.peek(); }));
    testing_support::waitForAnswers();
    auto* chips = page->findChild<DtAppliedFiltersBar*>(QStringLiteral("companyFilterChips"));
    ASSERT_NE(chips, nullptr);
    ASSERT_EQ(chips->chipCount(), 2);
    EXPECT_TRUE(chips->isVisible());
    // The chip shows the source in upper case, unlike the drawer and the table, which keep
    // "Apollo".
    EXPECT_TRUE(chips->chipText(0).contains(QStringLiteral("APOLLO")));
    ASSERT_GT(page->companiesModel()->rowCount(), 0);
    for (const QString& s : columnTexts(page->companiesModel(), CompaniesTableModel::Source))
        EXPECT_TRUE(s == u"Apollo" || s == u"KSA") << s.toStdString();

    // The drawer opens again with what was chosen.
    body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    // The box joins the choices with a comma and a space for reading, while the request joins them
    // with a bare comma.
    EXPECT_EQ(rowLabelled<FilterMultiSelectRowBase>(body, QStringLiteral("Source"))->box()->text(),
        QStringLiteral("Apollo, KSA"));
    clickBarrier();
    ASSERT_TRUE(spinUntil([&] { return !window->findChild<FilterDrawerBody*>(); }));

    // The last request already has a source parameter, so the count is what tells that a new one
    // has been sent after the chip was closed.
    const int before = server().callCount("/companies/");
    click(chips->chipCloseButton(0));
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/companies/") > before; }));
    EXPECT_EQ(lastCompaniesQuery().queryItemValue(QStringLiteral("source"), QUrl::FullyDecoded), QStringLiteral("KSA"));
    ASSERT_TRUE(spinUntil([&] { return chips->chipCount() == 1; }));
    EXPECT_EQ(companies()->selectedSources.peek(), QStringList { QStringLiteral("KSA") });

    // The tabs differ: the filter button stays on the second tab and goes on the third, while the
    // chips show on the first alone. Hiding them must not drop the filter, as coming back to the
    // first tab shows them again.
    click(page->tabStrip()->pill(1));
    EXPECT_TRUE(page->searchToolbar()->filterButton()->isVisible());
    EXPECT_FALSE(chips->isVisible()) << "the chips belong to All Companies";
    click(page->tabStrip()->pill(2));
    EXPECT_FALSE(page->searchToolbar()->filterButton()->isVisible());
    click(page->tabStrip()->pill(0));
    EXPECT_TRUE(chips->isVisible());

    const int beforeClear = server().callCount("/companies/");
    click(chips->clearAllButton());
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/companies/") > beforeClear; }));
    // With no source left, the parameter is missing altogether and not sent empty.
    EXPECT_FALSE(lastCompaniesQuery().hasQueryItem(QStringLiteral("source")));
    ASSERT_TRUE(spinUntil([&] { return chips->chipCount() == 0; }));
    EXPECT_FALSE(chips->isVisible());
    EXPECT_TRUE(companies()->selectedSources.peek().isEmpty());
}

TEST_F(CompanyFilterScreenTest, theDrawersClearAllResetsEveryRowReloadsThePageAndStaysOpen)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    FilterDrawerBody* body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    const QPointer<FilterDrawerBody> still(body);
    // This choice is made but not applied, so clearing has to reset what the drawer holds and not
    // just the filters already in force.
    pick(rowLabelled<FilterMultiSelectRowBase>(body, QStringLiteral("Source")), { QStringLiteral("Manual") });
    ASSERT_TRUE(still) << "the drawer closed while its source was picked";
    auto* employees = rowLabelled<FilterRangeSliderRow>(body, QStringLiteral("Employees"));
    ASSERT_NE(employees, nullptr);
    EXPECT_EQ(employees->startLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(employees->endLabel()->text(), QStringLiteral("10K"));
    // Sets the range in the controller directly, without dragging the slider. The label changing
    // to 1K shows that the row listens to the controller and keeps no values of its own that could
    // drift from it.
    companies()->updateRange(CompanyRange { 1000, 5000 });
    EXPECT_EQ(employees->startLabel()->text(), QStringLiteral("1K")) << "the row follows the controller";

    const int before = server().callCount("/companies/");
    click(body->header()->clearAllButton());
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/companies/") > before; }));
    const QUrlQuery q = lastCompaniesQuery();
    EXPECT_EQ(q.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("source")));
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("employees")));
    // Comparing with the first pointer shows that it is the same drawer, not one that was closed
    // and built again.
    EXPECT_EQ(window->findChild<FilterDrawerBody*>(QStringLiteral("companyFilterBody")), body) << "still open";
    EXPECT_TRUE(rowLabelled<FilterMultiSelectRowBase>(body, QStringLiteral("Source"))->box()->text().isEmpty());
    EXPECT_EQ(employees->startLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(employees->endLabel()->text(), QStringLiteral("10K"));
    EXPECT_TRUE(companies()->appliedFilters.peek().isEmpty());
    // The reload started by clearing may still be open, so its answer is let in before the fixture
    // is taken down.
    testing_support::waitForAnswers();
}

TEST_F(CompanyFilterScreenTest, theDrawerOffersOnlyRowsTheRequestSends)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    FilterDrawerBody* body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    // The row titles in the order shown; the request has a parameter for each.
    QStringList titles;
    // Direct children are the rows themselves. A deeper search would also return the labels and
    // boxes inside each row and count them as rows.
    for (QWidget* row : body->rowsArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() is true for a row that was hidden on purpose. Rows that are merely scrolled
        // out of sight are still counted.
        if (row->isHidden())
            continue;
        // Children without a titled label, such as spacing, are not filter rows and are passed
        // over.
        if (auto* title = row->findChild<QLabel*>(); title && !title->text().isEmpty())
            titles << title->text();
    }
    EXPECT_EQ(titles,
        (QStringList {
            "Employees", "Industry", "Country", "Created By", "Updated By", "Created On", "Source", "Business" }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_filter_drawer_rows"));
    clickBarrier();
    ASSERT_TRUE(spinUntil([&] { return !window->findChild<FilterDrawerBody*>(); }));
}

// The header's check box is pressed twice on each table: the first press selects the rows of the
// shown page, the second empties the selection. On both tables the emptied selection also ends
// selection mode.
TEST_F(CompanyFilterScreenTest, theCompanySelectAllEndsSelectionModeTheListOneDoesNot)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    DtHeaderView* header = page->companiesTable()->frozenView()->header();
    // The centre of the first header section, where the select-all box is. The same point is used
    // for the lists' header later on.
    const QPoint box(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    click(header->viewport(), box);
    // Selecting all means the 20 rows on the page, in shown order, and not the whole list of
    // companies.
    EXPECT_EQ(companies()->all.state.selectedIds.peek(), rowIds(page->companiesModel()));
    EXPECT_TRUE(companies()->all.state.selectionMode.peek());
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("20 selected"));
    click(header->viewport(), box);
    EXPECT_TRUE(companies()->all.state.selectedIds.peek().isEmpty());
    EXPECT_FALSE(companies()->all.state.selectionMode.peek()) << "nothing else was selected";
    EXPECT_FALSE(page->selectionBar()->isVisible());

    auto* lists = core::find<CompanyListController>();
    click(page->tabStrip()->pill(2));
    ASSERT_TRUE(spinUntil([&] { return !lists->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 0; }));
    testing_support::waitForAnswers();
    // Switched on before any list is selected, so the check at the end shows that emptying the
    // selection ends even a mode that was turned on by itself.
    lists->lists.state.setSelectionMode(true);
    DtHeaderView* listHeader = page->listsTable()->frozenView()->header();
    click(listHeader->viewport(), box);
    EXPECT_EQ(lists->lists.state.selectedIds.peek().size(), page->listsModel()->rowCount());
    click(listHeader->viewport(), box);
    EXPECT_TRUE(lists->lists.state.selectedIds.peek().isEmpty());
    EXPECT_FALSE(lists->lists.state.selectionMode.peek())
        << "an emptied selection ends selection mode, as on every table";
}

TEST_F(CompanyFilterScreenTest, deletingASavedListFromItsRowAsksAndRemovesIt)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    auto* lists = core::find<CompanyListController>();
    click(page->tabStrip()->pill(2));
    // More than one list is needed, because the test deletes the one in row 1, the second.
    ASSERT_TRUE(spinUntil([&] { return !lists->lists.state.isLoading.peek() && page->listsModel()->rowCount() > 1; }));
    testing_support::waitForAnswers();
    // The id is noted before the delete; afterwards row 1 holds another list or none.
    const qint64 target = page->listsModel()->listAt(1).id;

    DtTableView* scroll = page->listsTable()->scrollView();
    auto* actions
        = qobject_cast<DtHoverActionsDelegate*>(scroll->itemDelegateForColumn(CompanyListTableModel::Actions));
    ASSERT_NE(actions, nullptr);
    // As on the companies table, the scroll comes before the rectangle is read, since the position
    // of the actions cell changes with it.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    flushEvents();
    const QRect cell = scroll->visualRect(page->listsModel()->index(1, CompanyListTableModel::Actions));
    QTest::mouseMove(scroll->viewport(), cell.center());
    flushEvents();
    click(scroll->viewport(), actions->actionRect(cell, 0).center());
    EXPECT_TRUE(lists->lists.state.selectedIds.peek().isEmpty()) << "a row's own delete chooses nothing";
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    testing_support::waitForAnswers();
    // Waits on the controller's rows first. The table's model is checked separately below, as it
    // holds its own list and could still show the deleted one.
    ASSERT_TRUE(spinUntil([&] {
        for (const CompanyList& l : lists->lists.state.rows.peek())
            if (l.id == target)
                return false;
        return true;
    }));
    bool shown = false;
    for (const CompanyList& l : page->listsModel()->lists())
        shown = shown || l.id == target;
    EXPECT_FALSE(shown);
    EXPECT_FALSE(page->selectionBar()->isVisible());
}

TEST_F(CompanyFilterScreenTest, aSearchOrAFilterShowsItsRowsFromTheFirstNotAtTheOldScrollOffset)
{
    CompanyScreenDesktop* page = openCompanies();
    ASSERT_NE(page, nullptr);
    // A lower window makes sure that twenty rows do not fit, so there is something to scroll.
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    DtTableView* view = page->companiesTable()->scrollView();
    QScrollBar* bar = view->verticalScrollBar();
    // The assertion guards the test itself: if the table had not moved, an offset of 0 afterwards
    // would prove nothing. A failure here ends the lambda and not the test.
    const auto scrollDown = [&] {
        testing_support::wheel(view->viewport(), 6);
        ASSERT_GT(bar->value(), 0) << "twenty rows are taller than the table";
    };

    scrollDown();
    QLineEdit* edit = page->searchToolbar()->searchBar()->lineEdit();
    click(edit);
    // Typed into whatever has the focus, so the click on the edit above is needed for the text to
    // arrive there.
    testing_support::typeIntoFocus(QStringLiteral("a"));
    ASSERT_TRUE(spinUntil([&] { return lastCompaniesQuery().queryItemValue("search") == u"a"; }));
    ASSERT_TRUE(spinUntil([&] { return !companies()->all.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    flushEvents();
    EXPECT_EQ(bar->value(), 0) << "after a search";
    testing_support::saveScreenshot(window.get(), QStringLiteral("company_search_from_the_top_1200x700"));

    // The search result has to be long enough to scroll again, or the filter half of the test
    // would start from the top.
    ASSERT_GT(page->companiesModel()->rowCount(), 10);
    // The search put the bar back to 0, so it is moved down once more to give the filter something
    // to reset.
    scrollDown();
    FilterDrawerBody* body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    pick(rowLabelled<FilterMultiSelectRowBase>(body, QStringLiteral("Source")), { QStringLiteral("Apollo") });
    click(body->header()->applyButton());
    ASSERT_TRUE(spinUntil([&] { return lastCompaniesQuery().queryItemValue(QStringLiteral("source")) == u"Apollo"; }));
    ASSERT_TRUE(
        spinUntil([&] { return !companies()->all.state.isLoading.peek() && !companies()->isFiltering.peek(); }));
    testing_support::waitForAnswers();
    // The scroll position may be set by events that are still queued when the answer is in, so
    // they are run before the bar is read.
    flushEvents();
    EXPECT_EQ(bar->value(), 0) << "after a filter";
}
