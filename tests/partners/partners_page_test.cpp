// The desktop partners page in the shell against the stand-in, driven by
// clicks and keys on what is shown: opened from the sidebar, the filter
// drawer into chips, the select-page box per page, a partial bulk delete.

#include "../support/screen_support.h"
#include "../shell_nav/shell_nav_fixture.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/partner_list_controller.h"
#include "controller/partners_controller.h"
#include "pages/partners/partner_list_detail_desktop.h"
#include "pages/partners/partners_screen_desktop.h"
#include "pages/partners/partners_table_model.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QTimeZone>
#include <QUrlQuery>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// Each test calls openPartners() first: it brings up the shell and the window the other helpers
// work in. partners() only looks the controller up and registers nothing, so it is used once the
// page is open. Expectations then compare three views of the same data: the controller's state,
// the table model and the requests the server saw.
class PartnersPageTest : public ShellNavTest {
protected:
    // Returns null after recording a failure, so callers check the result with ASSERT_NE. The
    // checks inside are EXPECT_ because gtest's ASSERT_ macros return nothing and do not compile
    // in a function that returns a value.
    PartnersScreenDesktop* openPartners()
    {
        openShell(kMasterAdmin);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("partners"));
        EXPECT_TRUE(entry && !entry->isHidden());
        // EXPECT_TRUE above carries on after a failure, so a missing entry has to stop here before
        // it is clicked.
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* page = qobject_cast<PartnersScreenDesktop*>(rootPage());
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        // Twenty rows are one full page. The loading flag is checked as well, so that no test
        // starts while the controller is still taking in an answer.
        EXPECT_TRUE(spinUntil(
            [&] { return page->partnersModel()->rowCount() == 20 && !partners()->partners.state.isLoading.peek(); }));
        testing_support::waitForAnswers();
        return page;
    }
    static PartnersController* partners() { return core::find<PartnersController>(); }
    // Reads the filters as they went over the wire. QUrlQuery leaves a plus sign as it is, so it
    // becomes %20 first: "type=IT+Reseller" then reads as "IT Reseller". With no request yet the
    // query is empty, every value reads as an empty string, and a caller that polls simply keeps
    // waiting.
    static QUrlQuery lastPartnersQuery()
    {
        const auto seen = server().lastRequest("/partners/", "GET");
        return QUrlQuery(seen ? QString::fromStdString(seen->query).replace(u'+', QStringLiteral("%20")) : QString());
    }
    // The ids in the order the rows are shown, so comparing two lists checks the order as well as
    // the content.
    static QList<qint64> rowIds(const QAbstractItemModel* model)
    {
        QList<qint64> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data(dt::RowIdRole).toLongLong();
        return out;
    }
    // The delegate paints the box inside the cell, so the click is aimed with the delegate's own
    // boxRect. visualRect gives viewport coordinates, which is why the viewport gets the click and
    // not the view. A click on a row already chosen would take it out again.
    static void tickRow(DtFrozenTableShell* shell, int row)
    {
        DtTableView* view = shell->frozenView();
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        click(view->viewport(), DtCheckBoxDelegate::boxRect(cell).center());
    }
    // The select-page box sits in the header's first section; sectionViewportPosition gives that
    // section's left edge in the header's viewport.
    static void clickSelectPage(DtFrozenTableShell* shell)
    {
        QHeaderView* header = shell->frozenView()->header();
        click(header->viewport(),
            QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    }
    // The page numbers are entries of a single widget, so the entry's rectangle is looked up and
    // clicked. ASSERT_GE leaves only this helper, not the test: callers still have to wait for the
    // page they asked for.
    void clickPage(PartnersScreenDesktop* page, int number)
    {
        DtFooterPagination* nav = page->footer()->pagination();
        const int i = nav->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0) << "page " << number << " is not offered";
        click(nav, nav->entryRect(i).center());
    }
    // Footer, tab strip and toolbar must lie wholly inside the window, measured in window
    // coordinates. The table gives way when height is short, so it is held to at least four rows.
    void expectFits(PartnersScreenDesktop* page)
    {
        const QRect inWindow(QPoint(0, 0), window->size());
        // The casts give the braced list one element type; three different pointer types would not
        // deduce.
        for (QWidget* w : { static_cast<QWidget*>(page->footer()), static_cast<QWidget*>(page->tabStrip()),
                 static_cast<QWidget*>(page->searchToolbar()) }) {
            ASSERT_TRUE(w->isVisible());
            const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(inWindow.contains(r)) << w->metaObject()->className();
        }
        EXPECT_GE(page->partnersTable()->frozenView()->viewport()->height(), 4 * PartnersTableModel::kRowHeight);
    }
    FilterDrawerBody* openDrawer(PartnersScreenDesktop* page)
    {
        // A drawer closed earlier may still be in the widget tree. Without this wait the search
        // below could find that old body instead of the new one.
        EXPECT_TRUE(
            spinUntil([&] { return !window->findChild<FilterDrawerBody*>(QStringLiteral("partnerFilterBody")); }));
        click(page->searchToolbar()->filterButton());
        FilterDrawerBody* body = nullptr;
        EXPECT_TRUE(spinUntil(
            [&] { return (body = window->findChild<FilterDrawerBody*>(QStringLiteral("partnerFilterBody"))); }));
        // The drawer is returned only once the window has stopped changing, so that clicks
        // computed from widget positions land where they should.
        if (body)
            testing_support::waitUntilStill(window.get());
        return body;
    }
    // Finds a row by the exact text of its first label and gives its edit field, or null when no
    // row has that label.
    static QLineEdit* textRow(FilterDrawerBody* body, const QString& label)
    {
        for (FilterTextRow* row : body->findChildren<FilterTextRow*>())
            if (auto* title = row->findChild<QLabel*>(); title && title->text() == label)
                return row->findChild<QLineEdit*>();
        return nullptr;
    }
};

TEST_F(PartnersPageTest, theSidebarEntryOpensTheFirstPageAndItFitsTheSmallestWindow)
{
    PartnersScreenDesktop* page = openPartners();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Partners"));
    EXPECT_EQ(page->tabStrip()->count(), 2);
    EXPECT_EQ(page->footer()->total(), partners()->partners.state.total.peek());
    // More than 60 partners means more than three pages of 20, so there is paging to show.
    EXPECT_GT(page->footer()->total(), 60);
    QList<qint64> held;
    // The table must show the controller's rows in the controller's order, not merely the same
    // set.
    for (const Partner& p : partners()->partners.state.rows.peek())
        held << p.id;
    EXPECT_EQ(rowIds(page->partnersModel()), held);
    expectFits(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("partners_page_1280x800"));
    window->resize(1200, 700);
    testing_support::waitUntilStill(window.get());
    expectFits(page);
    testing_support::saveScreenshot(window.get(), QStringLiteral("partners_page_1200x700"));

    click(page->tabStrip()->pill(PartnersScreenDesktop::ListsTab));
    ASSERT_TRUE(spinUntil([&] { return page->listsModel()->rowCount() >= 3; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_lists_1200x700"));
}

TEST_F(PartnersPageTest, theFilterDrawerAppliesTypedFiltersAsChipsAndClearsThemInPlace)
{
    PartnersScreenDesktop* page = openPartners();
    ASSERT_NE(page, nullptr);
    FilterDrawerBody* body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    QLineEdit* type = textRow(body, QStringLiteral("Type"));
    ASSERT_NE(type, nullptr);
    click(type);
    QTest::keyClicks(type, QStringLiteral("Solution"));
    // The typed text reaches the controller's filter field at once, before Apply is clicked.
    EXPECT_EQ(partners()->typeFilterController.text(), QStringLiteral("Solution"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_filter_drawer_1280x800"));
    click(body->header()->applyButton());
    // The request is awaited before the loading flag. Checked the other way round, the flag could
    // still be false from before the click and the old rows would be tested.
    ASSERT_TRUE(spinUntil([&] { return lastPartnersQuery().queryItemValue(QStringLiteral("type")) == u"Solution"; }));
    ASSERT_TRUE(spinUntil([&] { return !partners()->partners.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    auto* chips = page->findChild<DtAppliedFiltersBar*>(QStringLiteral("partnerFilterChips"));
    ASSERT_NE(chips, nullptr);
    ASSERT_TRUE(spinUntil([&] { return chips->chipCount() == 1; }));
    EXPECT_TRUE(chips->isVisible());
    // Without a row the loop below would check nothing and pass.
    ASSERT_GT(page->partnersModel()->rowCount(), 0);
    for (int r = 0; r < page->partnersModel()->rowCount(); ++r)
        EXPECT_TRUE(page->partnersModel()->partnerAt(r).type.contains(u"Solution"));

    // A typed search goes together with the filter.
    click(page->searchToolbar()->findChild<QLineEdit*>());
    QTest::keyClicks(page->searchToolbar()->findChild<QLineEdit*>(), QStringLiteral("a"));
    // Both values must be in one and the same request; a search that dropped the filter would
    // never satisfy this.
    ASSERT_TRUE(spinUntil([&] {
        const QUrlQuery q = lastPartnersQuery();
        return q.queryItemValue(QStringLiteral("search")) == u"a"
            && q.queryItemValue(QStringLiteral("type")) == u"Solution";
    }));
    testing_support::waitForAnswers();

    // Clear All in the drawer reloads without the filter and leaves it open and empty.
    body = openDrawer(page);
    ASSERT_NE(body, nullptr);
    // Counted before the click, so that the query read afterwards belongs to the reload and not to
    // the search above.
    const int before = server().callCount("/partners/");
    click(body->header()->clearAllButton());
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/partners/") > before; }));
    EXPECT_FALSE(lastPartnersQuery().hasQueryItem(QStringLiteral("type")));
    // The same pointer shows that the open drawer was kept and not built anew.
    EXPECT_EQ(window->findChild<FilterDrawerBody*>(QStringLiteral("partnerFilterBody")), body);
    EXPECT_TRUE(textRow(body, QStringLiteral("Type"))->text().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return chips->chipCount() == 0; }));
    testing_support::waitForAnswers();
}

TEST_F(PartnersPageTest, theSelectPageBoxChoosesThePageShownOnEveryPage)
{
    PartnersScreenDesktop* page = openPartners();
    ASSERT_NE(page, nullptr);
    clickPage(page, 2);
    // Page 1 has 20 rows too, so the row count alone would already be true before the page turned.
    ASSERT_TRUE(spinUntil([&] { return page->currentPage() == 2 && page->partnersModel()->rowCount() == 20; }));
    testing_support::waitForAnswers();
    const QList<qint64> second = rowIds(page->partnersModel());
    ASSERT_EQ(second.size(), 20);
    // The controller's list does not begin with the row shown first. A box that chose the first 20
    // rows of that list would therefore be caught by the loop over the second page's ids.
    EXPECT_NE(second.first(), partners()->partners.state.rows.peek().first().id);
    tickRow(page->partnersTable(), 3);
    ASSERT_EQ(partners()->partners.state.selectedIds.peek(), QList<qint64> { second[3] });
    // The box adds the rest of the page shown.
    clickSelectPage(page->partnersTable());
    // One row was ticked and 19 are added. Size 20 together with every id of the page present
    // rules out both a duplicate and a row from another page.
    QList<qint64> chosen = partners()->partners.state.selectedIds.peek();
    EXPECT_EQ(chosen.size(), 20);
    for (qint64 id : second)
        EXPECT_TRUE(chosen.contains(id));
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), QStringLiteral("20 selected"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("partners_selected_page_1280x800"));
    // Again: the page leaves the selection.
    clickSelectPage(page->partnersTable());
    EXPECT_TRUE(partners()->partners.state.selectedIds.peek().isEmpty());
    EXPECT_FALSE(page->selectionBar()->isVisible());
}

TEST_F(PartnersPageTest, aPartialBulkDeleteSaysHowManyWentAndKeepsTheRefusedOneChosen)
{
    PartnersScreenDesktop* page = openPartners();
    ASSERT_NE(page, nullptr);
    // Set up before the first delete; it collects toasts over both rounds, which is why the second
    // round waits for two failures.
    testing_support::ToastCapture toasts;
    // Partners working no leads, which the server lets go.
    QList<qint64> ids;
    // Takes the first three rows with nothing in progress; a missing count is read as 0.
    for (int row = 0; row < page->partnersModel()->rowCount() && ids.size() < 3; ++row) {
        const Partner& p = page->partnersModel()->partnerAt(row);
        if (p.statusCounts && p.statusCounts->inProgress.value_or(0) > 0)
            continue;
        tickRow(page->partnersTable(), row);
        ids << p.id;
    }
    ASSERT_EQ(ids.size(), 3);
    // The selection keeps the order in which the rows were ticked.
    ASSERT_EQ(partners()->partners.state.selectedIds.peek(), ids);
    // Only the middle one of the three is refused, so a delete that stopped at the first failure
    // would leave ids[2] in the table.
    server().failNext(QStringLiteral("/partners/%1/").arg(ids[1]).toStdString(), 500);
    click(page->selectionBar()->deleteButton());
    flushEvents();
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete partners?"));
    EXPECT_EQ(
        dialog->message(), QStringLiteral("Are you sure you want to delete 3 partners? This action cannot be undone."));
    click(dialog->confirmButton());
    // Waits for either kind of toast, so a wrong success message fails on the next line instead of
    // running into the timeout.
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty() || !toasts.messages().isEmpty(); }));
    ASSERT_FALSE(toasts.failures().isEmpty());
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("2 deleted, 1 failed"));
    // What was deleted leaves the selection and what failed stays chosen, ready for another try.
    EXPECT_EQ(partners()->partners.state.selectedIds.peek(), QList<qint64> { ids[1] });
    const QList<qint64> shown = rowIds(page->partnersModel());
    EXPECT_FALSE(shown.contains(ids[0]));
    EXPECT_TRUE(shown.contains(ids[1]));
    EXPECT_FALSE(shown.contains(ids[2]));

    // When every delete fails the toast still gives the counts, with the
    // server's reason after them.
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The refused partner is still chosen, so two more make three. It is skipped because a click
    // on its box would unselect it. The size is read again on each pass, which ends the loop at
    // three.
    for (int row = 0; row < page->partnersModel()->rowCount() && partners()->partners.state.selectedIds.size() < 3;
         ++row) {
        const Partner& p = page->partnersModel()->partnerAt(row);
        if (p.id != ids[1])
            tickRow(page->partnersTable(), row);
    }
    const QList<qint64> chosen = partners()->partners.state.selectedIds.peek();
    ASSERT_EQ(chosen.size(), 3);
    // Each chosen partner gets a failure of its own, since each delete is a request to its own
    // path.
    for (qint64 id : chosen)
        server().failNext(QStringLiteral("/partners/%1/").arg(id).toStdString(), 500);
    click(page->selectionBar()->deleteButton());
    flushEvents();
    // The first dialog may still exist, hidden, among the window's children. Taking whichever is
    // visible avoids clicking the old one.
    dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (DtConfirmDialog* d : window->findChildren<DtConfirmDialog*>())
            if (d->isVisible())
                dialog = d;
        return dialog != nullptr;
    }));
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return toasts.failures().size() == 2; }));
    // The partial failure above gave the counts alone; the reason is added here, where nothing was
    // deleted.
    EXPECT_EQ(toasts.failures().last(),
        QStringLiteral("0 deleted, 3 failed: The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(partners()->partners.state.selectedIds.peek(), chosen);
}

TEST_F(PartnersPageTest, aListsNameOpensItsMembersAndTheSearchNarrowsThem)
{
    PartnersScreenDesktop* page = openPartners();
    ASSERT_NE(page, nullptr);
    click(page->tabStrip()->pill(PartnersScreenDesktop::ListsTab));
    ASSERT_TRUE(spinUntil([&] { return page->listsModel()->rowCount() >= 3; }));
    testing_support::waitForAnswers();
    // A copy, kept to compare with once the detail page is on the stack.
    const LeadList list = page->listsModel()->listAt(0);
    DtTableView* view = page->listsTable()->frozenView();
    click(view->viewport(), view->visualRect(page->listsModel()->index(0, PartnerListTableModel::Name)).center());
    PartnerListDetailScreenDesktop* detail = nullptr;
    // The cast gives null until the detail page is on top of the stack, so the assignment doubles
    // as the condition.
    ASSERT_TRUE(spinUntil([&] {
        const auto pages = nav()->stackPages();
        return (detail = pages.isEmpty() ? nullptr : qobject_cast<PartnerListDetailScreenDesktop*>(pages.last()));
    }));
    EXPECT_EQ(detail->listId(), list.id);
    ASSERT_TRUE(spinUntil([&] { return detail->membersModel()->rowCount() > 0; }));
    // The first page holds at most 20 members: a list of 7 shows 7, a list of 45 shows 20. The
    // explicit qint64 is there because std::min needs both arguments of one type.
    EXPECT_EQ(detail->membersModel()->rowCount(), std::min<qint64>(20, list.recordCount));
    EXPECT_EQ(detail->exportButton(), nullptr);
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("partner_list_detail_1280x800"));
    const QString email = detail->membersModel()->index(0, 2).data().toString();
    auto* search = detail->searchBar()->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    click(search);
    // Typed in capitals to show that the search ignores case; a whole email address narrows the
    // list to a single member.
    QTest::keyClicks(search, email.toUpper());
    ASSERT_TRUE(spinUntil([&] { return detail->membersModel()->rowCount() == 1; }));
    EXPECT_EQ(detail->membersModel()->index(0, 2).data().toString(), email);
}

TEST(PartnersTableModelTest, cellsFollowTheRowFormats)
{
    PartnersTableModel model;
    // Checks the model's signals and indexes while rows are set and aborts on a violation, so it
    // is attached before setRows.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Partner a;
    a.id = 1;
    a.name = QStringLiteral("Ana");
    // Two and three add up to the 5 expected in the status column. The second partner's 0 and
    // missing count add up to nothing, which is shown as a dash.
    a.statusCounts = StatusCounts { 2, 3 };
    a.type = QStringLiteral("IT Reseller");
    a.leadsCount = 4;
    Partner b;
    b.id = 2;
    // Text that does not parse as a date is shown as it came, whereas an empty date becomes a
    // dash.
    b.createdOn = QStringLiteral("not a date");
    b.statusCounts = StatusCounts { 0, std::nullopt };
    b.type = QStringLiteral("Technology Agency");
    model.setRows({ a, b });
    EXPECT_EQ(model.index(0, PartnersTableModel::StatusCount).data().toString(), QStringLiteral("5"));
    EXPECT_EQ(model.index(1, PartnersTableModel::StatusCount).data().toString(), QStringLiteral("—"));
    EXPECT_EQ(model.index(1, PartnersTableModel::TotalLeads).data().toString(), QStringLiteral("—"));
    EXPECT_EQ(model.index(1, PartnersTableModel::CreatedAt).data().toString(), QStringLiteral("not a date"));
    EXPECT_EQ(model.index(1, PartnersTableModel::Email).data().toString(), QStringLiteral("—"));
    EXPECT_EQ(
        PartnersTableModel::typeColors(a.type).text, PartnersTableModel::typeColors(QStringLiteral("agency")).text);
    // "Technology Agency" contains both words and takes the colours of "tech", so that match has
    // to win over "agency".
    EXPECT_EQ(PartnersTableModel::typeColors(b.type).text, PartnersTableModel::typeColors(QStringLiteral("tech")).text);
    EXPECT_NE(
        PartnersTableModel::typeColors(b.type).text, PartnersTableModel::typeColors(QStringLiteral("agency")).text);
    // Sorting by leads counts a missing count as 0.
    const QList<Partner> byLeads = PartnersTableModel::sorted({ a, b }, QStringLiteral("leads"), true);
    // The second partner has no leads count, so it sorts as 0 and comes before the first one's 4.
    EXPECT_EQ(byLeads.first().id, 2);
    const QTimeZone zone = QTimeZone(QByteArrayLiteral("Asia/Kolkata"));
    // 10:00 UTC is 15:30 in this zone, five and a half hours ahead, so the day stays 5 March.
    EXPECT_EQ(QDateTime::fromString(QStringLiteral("2024-03-05T10:00:00Z"), Qt::ISODate).toTimeZone(zone).date(),
        QDate(2024, 3, 5));
    EXPECT_EQ(PartnersTableModel::shortDate(QString()), QStringLiteral("—"));
}

} // namespace
