#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_text_row.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "pages/shared/profile/contact_dialogs.h"
#include "pages/shared/records/contact_table_format.h"
#include "pages/contacts/contacts_screen_desktop.h"
#include "pages/contacts/contacts_table.h"
#include "controller/contact_export_helper.h"

#include "contacts_ui_fixture.h"
#include "../support/export_menu_check.h"
#include "../support/time_zone.h"
#include "utils/app_clock.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

} // namespace

// Helpers for tests that start on a loaded contacts screen. They look the model and controller up
// at each call, so no pointer is kept between tests.
class ContactsScreenTest : public ContactsUiTest {
protected:
    // Waits for both the table to be the body's current page and rows to be in it, as either may
    // come first. It uses EXPECT because ASSERT cannot stand in a function that returns a value,
    // so after a timeout the caller still gets the screen and the failure is on record.
    ContactsScreenDesktop* open()
    {
        auto* screen = place(new ContactsScreenDesktop);
        EXPECT_TRUE(testing_support::spinUntil([&] {
            return screen->body()->currentWidget() == screen->contactsTable() && table(screen)->rowCount() > 0;
        }));
        return screen;
    }

    // Returns the model behind the table, not the view, so its rows are those of the page shown.
    static QAbstractItemModel* table(ContactsScreenDesktop* s) { return s->contactsTable()->model(); }
    static HomeController* home() { return core::find<HomeController>(); }

    // Reads the display texts from top to bottom in the model's present order, which is what the
    // sort tests compare.
    static QStringList column(ContactsScreenDesktop* s, int c)
    {
        QStringList out;
        for (int r = 0; r < table(s)->rowCount(); ++r)
            out << table(s)->index(r, c).data().toString();
        return out;
    }
};

TEST_F(ContactsScreenTest, opensOnAllContactsWithTheFirstPageAndTheServerTotal)
{
    ContactsScreenDesktop* screen = open();
    QAbstractItemModelTester tester(table(screen), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(screen->activeTab(), 0);
    EXPECT_EQ(table(screen)->rowCount(), 20);
    const qint64 total = home()->all.state.total.peek();
    EXPECT_GT(total, 1200); // several pages even at 500 rows a page
    // With 20 rows loaded the footer must still give the server's total and not the number of rows
    // held.
    EXPECT_EQ(screen->footer()->total(), total);
    EXPECT_EQ(screen->footer()->pageSize(), 20);
    EXPECT_TRUE(screen->searchToolbar()->filterButton()->isVisible());
    EXPECT_EQ(table(screen)->headerData(ContactsTableModel::Email, Qt::Horizontal).toString(), QStringLiteral("Email"));
}

TEST_F(ContactsScreenTest, typingSearchesFromPageOneAfterThePause)
{
    ContactsScreenDesktop* screen = open();
    const QString first = table(screen)->index(0, ContactsTableModel::Name).data().toString();
    // The first word of a name on screen, so \"Ann Lee\" would give \"Ann\"; at least the row it
    // came from can be found again.
    const QString needle = first.section(u' ', 0, 0);
    QLineEdit* edit = screen->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, needle);
    // Waits for a request carrying the whole word, since a pause while typing could send a shorter
    // one first.
    ASSERT_TRUE(testing_support::spinUntil([&] { return lastQuery("/contacts/").queryItemValue("search") == needle; }));
    // The request being seen does not mean it has been answered, so loading must also end before
    // the rows and total are read.
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return !home()->all.state.isLoading.peek() && table(screen)->rowCount() > 0; }));
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue("page"), QStringLiteral("1"));
    EXPECT_EQ(screen->currentPage(), 1);
    // The full list is above 1200, as the opening test checks, so a smaller total shows that the
    // search reached the server.
    EXPECT_LT(home()->all.state.total.peek(), 1200);
}

TEST_F(ContactsScreenTest, nextPageAndALargerPageSizeLoadWhatTheFooterShows)
{
    ContactsScreenDesktop* screen = open();
    const QString firstOfPageOne = table(screen)->index(0, ContactsTableModel::Email).data().toString();
    DtFooterPagination* nav = screen->footer()->pagination();
    click(nav, nav->entryRect(nav->indexOf(DtFooterPagination::Kind::Next)).center());
    // Page 1 had 20 rows as well, so the row count alone would pass at once; the loading flag is
    // what tells the new page from the old.
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return !screen->isPageLoading() && table(screen)->rowCount() == 20; }));
    EXPECT_EQ(screen->currentPage(), 2);
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue("page"), QStringLiteral("2"));
    // Guards against a footer that moves on while the table keeps the rows of page 1.
    EXPECT_NE(table(screen)->index(0, ContactsTableModel::Email).data().toString(), firstOfPageOne);

    // Page 2 at 20 a page starts at row 21, which lies on page 1 at 500 a page.
    click(screen->footer()->sizeMenuButton());
    DtMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Entry 3, counted from 0, is the fourth size, 500.
    click(menu->list(), menu->itemRect(3).center());
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return !screen->isPageLoading() && table(screen)->rowCount() == 500; }));
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_EQ(lastQuery("/contacts/").queryItemValue("page_size"), QStringLiteral("500"));
    EXPECT_EQ(screen->footer()->pageSize(), 500);
    // Adding 499 before the whole-number division rounds up: 1201 contacts give 1700 / 500 = 3
    // pages, the last with a single row.
    EXPECT_EQ(screen->footer()->pageCount(), int((home()->all.state.total.peek() + 499) / 500));
    testing_support::flushEvents();
    const QString shot = testing_support::saveScreenshot(window.get(), QStringLiteral("contacts_tab_500_rows"));
    EXPECT_FALSE(shot.isEmpty());
}

TEST_F(ContactsScreenTest, headerClicksSortTheLoadedRowsAndFlipTheDirection)
{
    ContactsScreenDesktop* screen = open();
    // The baseline is taken after the first load, so any request caused by a header click would
    // show.
    const int requests = calls("/contacts/");
    clickHeader(screen->contactsTable()->shell(), ContactsTableModel::Email);
    EXPECT_EQ(screen->sortKey(), QStringLiteral("email"));
    QStringList emails = column(screen, ContactsTableModel::Email);
    QStringList expected = emails;
    // The reference is sorted ignoring case, the same rule the email column has to follow.
    std::sort(
        expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    EXPECT_EQ(emails, expected);

    clickHeader(screen->contactsTable()->shell(), ContactsTableModel::Email);
    EXPECT_FALSE(screen->sortAscending());
    std::reverse(expected.begin(), expected.end());
    // Just the first row is compared, and in lower case, so the order among addresses that differ
    // in case alone does not matter.
    EXPECT_EQ(column(screen, ContactsTableModel::Email).first().toLower(), expected.first().toLower());
    EXPECT_EQ(calls("/contacts/"), requests); // sorting never asks the server

    // Calls the tab handler directly. A sort key belongs to the tab it was chosen on, so switching
    // must clear it.
    screen->onTabChanged(1);
    EXPECT_TRUE(screen->sortKey().isEmpty());
}

TEST_F(ContactsScreenTest, bulkDeleteAsksWithTheCountAndRemovesOnlyWhatTheServerRemoved)
{
    ContactsScreenDesktop* screen = open();
    testing_support::ToastCapture toasts;
    const qint64 before = home()->all.state.total.peek();
    // The ids are read before the delete, as the same row numbers stand for other contacts
    // afterwards.
    const qint64 a = table(screen)->index(0, 0).data(dt::RowIdRole).toLongLong();
    const qint64 b = table(screen)->index(1, 0).data(dt::RowIdRole).toLongLong();
    tickRow(screen->contactsTable()->shell(), 0);
    tickRow(screen->contactsTable()->shell(), 1);
    // The selection keeps the order of the ticks, so the list is compared as a sequence.
    EXPECT_EQ(home()->all.state.selectedIds.peek(), (QList<qint64> { a, b }));
    ASSERT_TRUE(screen->selectionBar()->isVisible());
    EXPECT_EQ(screen->selectionBar()->countLabel()->text(), QStringLiteral("2 selected"));

    click(screen->selectionBar()->deleteButton());
    auto* dialog = host->findChild<ContactConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete Contacts"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 2 contact(s)?"));
    click(dialog->confirmButton());
    // The total falls only by what was deleted, so a drop of exactly two marks the end of the
    // work.
    ASSERT_TRUE(testing_support::spinUntil([&] { return home()->all.state.total.peek() == before - 2; }));
    // Both ids travel in one request and not in one request each.
    EXPECT_EQ(lastBody("/contacts/bulk_delete/").at("id__in").as_array().size(), 2u);
    EXPECT_FALSE(screen->selectionBar()->isVisible());
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Contacts deleted successfully")));
    // Other contacts may have moved up into the freed rows, so the check looks for the two ids and
    // not for a smaller row count.
    for (int r = 0; r < table(screen)->rowCount(); ++r) {
        const qint64 id = table(screen)->index(r, 0).data(dt::RowIdRole).toLongLong();
        EXPECT_NE(id, a);
        EXPECT_NE(id, b);
    }
}

TEST_F(ContactsScreenTest, aRefusedBulkDeleteKeepsTheRowsItCouldNotDeleteTicked)
{
    ContactsScreenDesktop* screen = open();
    testing_support::ToastCapture toasts;
    const qint64 before = home()->all.state.total.peek();
    const qint64 a = table(screen)->index(0, 0).data(dt::RowIdRole).toLongLong();
    const qint64 b = table(screen)->index(1, 0).data(dt::RowIdRole).toLongLong();
    tickRow(screen->contactsTable()->shell(), 0);
    tickRow(screen->contactsTable()->shell(), 1);
    ASSERT_EQ(home()->all.state.selectedIds.peek(), (QList<qint64> { a, b }));
    // Armed after the ticks and before the confirmation, and for the delete path alone, so list
    // loads are not touched.
    server().failNext("/contacts/bulk_delete/", 500);

    click(screen->selectionBar()->deleteButton());
    auto* dialog = host->findChild<ContactConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    // The request must be seen first: the deleting flag is also false before the work starts, so
    // waiting on it alone could pass too early.
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls("/contacts/bulk_delete/") == 1; }));
    ASSERT_TRUE(testing_support::spinUntil([&] { return !home()->isDeleting.peek(); }));
    // Lets a reload that may follow the refusal finish, so the total below is not read halfway.
    ASSERT_TRUE(testing_support::waitForAnswers());
    testing_support::flushEvents();
    EXPECT_EQ(home()->all.state.total.peek(), before);
    EXPECT_FALSE(toasts.failures().isEmpty());
    EXPECT_EQ(home()->all.state.selectedIds.peek(), (QList<qint64> { a, b })) << "the rows kept stay ticked";
    ASSERT_TRUE(screen->selectionBar()->isVisible());
    EXPECT_EQ(screen->selectionBar()->countLabel()->text(), QStringLiteral("2 selected"));
}

// The selection bar appears with the first tick. If it pushed the table down, a second click aimed
// beforehand would hit another row, so the test fixes both aims first and then checks which ids
// were ticked.
TEST_F(ContactsScreenTest, tickingARowMovesNoRowSoAQuickSecondClickLandsWhereAimed)
{
    ContactsScreenDesktop* screen = open();
    DtFrozenTableShell* shell = screen->contactsTable()->shell();
    DtTableView* view = shell->frozenView();
    const qint64 first = table(screen)->index(0, 0).data(dt::RowIdRole).toLongLong();
    const qint64 third = table(screen)->index(2, 0).data(dt::RowIdRole).toLongLong();
    // Both aims are taken before the first click, as a quick user's are.
    const auto aim = [&](int row) {
        // The box is found in the view's viewport and carried through global coordinates into the
        // window's, since the clicks are sent to the window.
        const QRect box = DtCheckBoxDelegate::boxRect(view->visualRect(view->model()->index(row, 0)));
        return window->mapFromGlobal(view->viewport()->mapToGlobal(box.center()));
    };
    const QPoint atFirst = aim(0);
    const QPoint atThird = aim(2);
    // The top of the rows in window coordinates, to be compared after the bar has appeared.
    const QPoint rowsTop = window->mapFromGlobal(view->viewport()->mapToGlobal(QPoint(0, 0)));
    // Clicks on the window, so they land on whatever is under the pointer.
    QWindow* screenWindow = window->windowHandle();
    // A widget has a window handle only once its native window exists, which the fixture brings
    // about by showing it.
    ASSERT_NE(screenWindow, nullptr);
    QTest::mouseClick(screenWindow, Qt::LeftButton, {}, atFirst);
    testing_support::flushEvents();
    ASSERT_TRUE(screen->selectionBar()->isVisible());
    // A shift is reported here by name, before it can show up as a wrong id in the selection
    // below.
    EXPECT_EQ(window->mapFromGlobal(view->viewport()->mapToGlobal(QPoint(0, 0))), rowsTop) << "the rows moved";
    QTest::mouseClick(screenWindow, Qt::LeftButton, {}, atThird);
    testing_support::flushEvents();
    // The ids of rows 0 and 2 were read before the clicks; a table moved by one row would have
    // ticked a neighbour of the third.
    EXPECT_EQ(home()->all.state.selectedIds.peek(), (QList<qint64> { first, third }));
    EXPECT_EQ(screen->selectionBar()->countLabel()->text(), QStringLiteral("2 selected"));

    // "Move to Leads" sits inside the band, whose background spans it.
    auto* move = screen->findChild<QWidget*>(QStringLiteral("moveToLeadsButton"));
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->isVisible());
    DtSelectionBar* bar = screen->selectionBar();
    EXPECT_TRUE(bar->isAncestorOf(move));
    // The button's corner is mapped into the bar, so its whole rectangle must fit and not just its
    // origin.
    EXPECT_TRUE(bar->rect().contains(QRect(move->mapTo(bar, QPoint(0, 0)), move->size())));
    testing_support::saveScreenshot(window.get(), QStringLiteral("contacts_two_rows_ticked"));
}

// One real id and one that the server does not delete give a mixed answer, which must be told as a
// partial failure and never as success.
TEST_F(ContactsScreenTest, aPartlyRefusedDeleteSaysSoAndKeepsTheRefusedRow)
{
    ContactsScreenDesktop* screen = open();
    testing_support::ToastCapture toasts;
    const qint64 own = table(screen)->index(0, 0).data(dt::RowIdRole).toLongLong();
    // 999999 is no contact of this business: the server keeps it.
    home()->all.state.selectedIds.assign({ own, 999999 });
    // The selection was set in the state and not by clicks, so events run before the delete button
    // of the bar it brings up is used.
    testing_support::flushEvents();
    click(screen->selectionBar()->deleteButton());
    auto* dialog = host->findChild<ContactConfirmDialog*>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(testing_support::spinUntil([&] { return !toasts.failures().isEmpty(); }));
    // Of the two ids sent, one goes and one stays, and the counts in the text come from that
    // split.
    EXPECT_EQ(toasts.failures().first(), QStringLiteral("1 deleted, 1 failed"));
    EXPECT_FALSE(toasts.messages().contains(QStringLiteral("Contacts deleted successfully")));
}

// A row's own delete must not borrow the selection: with two other rows ticked, the request
// carries just the row's id and the ticks outlast both cancel and confirm.
TEST_F(ContactsScreenTest, aRowsOwnDeleteSendsThatContactAloneAndKeepsTheChosenRows)
{
    ContactsScreenDesktop* screen = open();
    // Rows 2 and 3 are ticked and the delete is aimed at row 0, so the target is not among the
    // chosen.
    tickRow(screen->contactsTable()->shell(), 2);
    tickRow(screen->contactsTable()->shell(), 3);
    const QList<qint64> chosen = home()->all.state.selectedIds.peek();
    ASSERT_EQ(chosen.size(), 2);
    const qint64 target = table(screen)->index(0, 0).data(dt::RowIdRole).toLongLong();
    // The row's own Delete, the third of its hover actions.
    DtTableView* scroll = screen->contactsTable()->shell()->scrollView();
    auto* actions = qobject_cast<DtHoverActionsDelegate*>(scroll->itemDelegateForColumn(ContactsTableModel::Actions));
    ASSERT_NE(actions, nullptr);
    // The actions column may lie beyond the right edge, so the table is scrolled to its end before
    // the cell's rectangle is taken.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    testing_support::flushEvents();
    const QRect cell = scroll->visualRect(scroll->model()->index(0, ContactsTableModel::Actions));
    // The actions answer to the pointer, so the mouse has to be over the cell before one is
    // clicked.
    QTest::mouseMove(scroll->viewport(), cell.center());
    testing_support::flushEvents();
    // Moves the mouse back over the row at each call, as the dialog of the call before may have
    // ended the hover. A dialog closed earlier can still be a child of the host, so the first
    // visible one is returned, or null if none opened.
    const auto openRowDelete = [&]() -> ContactConfirmDialog* {
        QTest::mouseMove(scroll->viewport(), cell.center());
        testing_support::flushEvents();
        click(scroll->viewport(), actions->actionRect(cell, 2).center());
        testing_support::flushEvents();
        for (ContactConfirmDialog* d : host->findChildren<ContactConfirmDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    };
    ContactConfirmDialog* dialog = openRowDelete();
    ASSERT_NE(dialog, nullptr);
    // Checked while the dialog is open too, so the selection is not even swapped for the time of
    // the question.
    EXPECT_EQ(home()->all.state.selectedIds.peek(), chosen);
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 1 contact(s)?"));
    click(dialog->cancelButton());
    testing_support::flushEvents();
    EXPECT_EQ(home()->all.state.selectedIds.peek(), chosen);
    // Cancelling must send nothing; this also makes the count of one below belong to the second
    // dialog alone.
    EXPECT_EQ(calls("/contacts/bulk_delete/"), 0);

    dialog = openRowDelete();
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls("/contacts/bulk_delete/") == 1; }));
    testing_support::waitForAnswers();
    const auto sent = lastBody("/contacts/bulk_delete/").at("id__in").as_array();
    // The size is checked first, since the id is read from position 0.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.at(0).to_number<qint64>(), target);
    EXPECT_EQ(home()->all.state.selectedIds.peek(), chosen);
    EXPECT_TRUE(screen->selectionBar()->isVisible());
}

// A failed load must keep the rows it has, or say why there are none. The test runs the failure
// over held rows, then over an empty search, then on the My Contacts tab, which holds its state in
// another controller.
TEST_F(ContactsScreenTest, aFailedLoadShowsItsReasonAndARefreshNeverAnEmptyList)
{
    ContactsScreenDesktop* screen = open();
    // Reads the ids in shown order, so comparing two calls catches lost, added and moved rows
    // alike. It serves both tabs, as they share one table.
    const auto shownIds = [&] {
        QList<qint64> ids;
        for (int r = 0; r < table(screen)->rowCount(); ++r)
            ids << table(screen)->index(r, 0).data(dt::RowIdRole).toLongLong();
        return ids;
    };
    const QList<qint64> held = shownIds();

    // Over the rows already shown: they stay, the reason shows above them.
    server().failNext("/contacts/", 500);
    click(screen->searchToolbar()->refreshButton());
    // Not being busy is also true before the refresh starts; the error text shows that it has
    // failed and ended.
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return !screen->isPageLoading() && !home()->all.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    ASSERT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_TRUE(screen->errorLabel()->text().startsWith(QStringLiteral("Error loading contacts: ")))
        << screen->errorLabel()->text().toStdString();
    // Plain text keeps a reason with markup characters in it from being drawn as rich text.
    EXPECT_EQ(screen->errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shownIds(), held);
    EXPECT_TRUE(screen->contactsTable()->isVisible());
    EXPECT_EQ(screen->footer()->totalValueLabel()->text(), QString::number(home()->all.state.total.peek()))
        << "the rows kept keep their total";
    testing_support::saveScreenshot(window.get(), QStringLiteral("contacts_refresh_failed"));
    // The failure was good for one request, so this refresh succeeds and has to take the message
    // away.
    click(screen->errorRefreshButton());
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return !screen->isPageLoading() && home()->all.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    EXPECT_FALSE(screen->errorLabel()->isVisible());

    // With nothing held the reason takes the table's place, not "No contacts found".
    QLineEdit* edit = screen->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("zzqqxx"));
    // The rows may be empty while the search is still loading, so the query, the end of loading
    // and the empty result are asked for together.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        return lastQuery("/contacts/").queryItemValue("search") == QStringLiteral("zzqqxx")
            && !home()->all.state.isLoading.peek() && home()->all.state.rows.peek().isEmpty();
    }));
    // An answer still outstanding would take the failure meant for the refresh.
    testing_support::waitForAnswers();
    server().failNext("/contacts/", 502);
    click(screen->searchToolbar()->refreshButton());
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return !screen->isPageLoading() && !home()->all.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    ASSERT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_TRUE(screen->errorLabel()->text().startsWith(QStringLiteral("Error loading contacts")));
    EXPECT_TRUE(screen->errorRefreshButton()->isVisible());
    // Looks in the page shown now; a page without any notice passes as well.
    auto* empty = screen->body()->currentWidget()->findChild<QLabel*>(QStringLiteral("noticeText"));
    EXPECT_TRUE(empty == nullptr || empty->text() != QStringLiteral("No contacts found"));
    // A failed load has no total to tell: never "Total Results: 0".
    EXPECT_EQ(screen->footer()->totalValueLabel()->text(), QString(QChar(0x2014)));
    EXPECT_FALSE(screen->footer()->hasTotal());
    testing_support::saveScreenshot(window.get(), QStringLiteral("contacts_load_failed"));

    // My Contacts keeps its rows under its own reason.
    click(screen->tabStrip()->pill(1));
    auto* mine = core::find<MyContactsController>();
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return !mine->list.state.isLoading.peek() && table(screen)->rowCount() > 0; }));
    testing_support::waitForAnswers();
    const QList<qint64> mineHeld = shownIds();
    // Both tabs load from the same path, so the wording of the message is what tells which list
    // failed.
    server().failNext("/contacts/", 500);
    click(screen->searchToolbar()->refreshButton());
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return !screen->isPageLoading() && !mine->list.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    ASSERT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_EQ(screen->errorLabel()->text(),
        QStringLiteral("Error loading my contacts: The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(shownIds(), mineHeld);
}

// Follows one filter from the drawer into the request, the chip and the rows, and then back out
// through the chip's close button.
TEST_F(ContactsScreenTest, theDrawerFiltersIntoChipsAndRemovingTheChipReloadsWithoutIt)
{
    ContactsScreenDesktop* screen = open();
    click(screen->searchToolbar()->filterButton());
    auto* body = host->findChild<FilterDrawerBody*>();
    ASSERT_NE(body, nullptr);
    // The rows are children of the drawer's body and are taken in the order findChildren gives
    // them, which the use of the first relies on.
    const auto rows = body->findChildren<FilterTextRow*>();
    ASSERT_FALSE(rows.isEmpty());
    FilterTextRow* titleRow = rows.first(); // "Title" comes first
    titleRow->lineEdit()->setFocus();
    QTest::keyClicks(titleRow->lineEdit(), QStringLiteral("Manager"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("contacts_filter_drawer"));
    click(body->header()->applyButton());
    // Typing alone is not what is tested: the query must carry the title after Apply is clicked.
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return lastQuery("/contacts/").queryItemValue("title") == QStringLiteral("Manager"); }));
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->appliedFiltersBar()->chipCount() == 1; }));
    EXPECT_TRUE(screen->appliedFiltersBar()->isVisible());
    // The chip shows the value in capitals although the request sent it as typed.
    EXPECT_TRUE(screen->appliedFiltersBar()->chipText(0).contains(QStringLiteral("MANAGER")));
    ASSERT_TRUE(testing_support::spinUntil([&] { return !home()->all.state.isLoading.peek(); }));
    // Read only once loading is over; rows of the unfiltered list would fail here.
    for (const QString& t : column(screen, ContactsTableModel::Title))
        EXPECT_TRUE(t.contains(QStringLiteral("Manager"), Qt::CaseInsensitive)) << t.toStdString();

    const int before = calls("/contacts/");
    click(screen->appliedFiltersBar()->chipCloseButton(0));
    // The last query still holds the title until a new request is made, so the count must rise
    // before it is looked at.
    ASSERT_TRUE(testing_support::spinUntil([&] { return calls("/contacts/") > before; }));
    EXPECT_FALSE(lastQuery("/contacts/").hasQueryItem("title"));
    EXPECT_EQ(screen->appliedFiltersBar()->chipCount(), 0);
}

TEST_F(ContactsScreenTest, theContactListTabShowsSavedListsWithoutTheFilterButton)
{
    ContactsScreenDesktop* screen = open();
    click(screen->tabStrip()->pill(2));
    EXPECT_EQ(screen->activeTab(), 2);
    EXPECT_FALSE(screen->searchToolbar()->filterButton()->isVisible());
    auto* model = screen->listsTable()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Lists come in a load of their own when the tab opens, so the contacts already loaded by
    // open() say nothing about them.
    ASSERT_TRUE(testing_support::spinUntil([&] { return model->rowCount() > 0; }));
    // The first call sorts by count and the second, with the same key, flips the direction to
    // descending.
    screen->onSort(QStringLiteral("count"));
    screen->onSort(QStringLiteral("count"));
    EXPECT_FALSE(screen->sortAscending());
    // Compares each row with the one above it, as numbers: as text \"9\" would come after \"10\".
    for (int r = 1; r < model->rowCount(); ++r)
        EXPECT_GE(model->index(r - 1, 3).data().toString().toInt(), model->index(r, 3).data().toString().toInt());
}

TEST(ContactCells, datesReadAsTheTablesShowThem)
{
    using namespace contact_format;
    // Built in local time and handed over as UTC, so the expected text is 09:07 in whatever zone
    // the test runs.
    const QDateTime local(QDate(2025, 3, 5), QTime(9, 7));
    EXPECT_EQ(formatDateTime(local.toUTC().toString(Qt::ISODate)), QStringLiteral("5 Mar, 2025, 09:07"));
    // Text that is no date is passed through unchanged, while an empty one becomes a dash.
    EXPECT_EQ(formatDateTime(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
    EXPECT_EQ(formatDateTime(QString()), QStringLiteral("—"));
    EXPECT_EQ(formatListDateTime(local.toUTC().toString(Qt::ISODate)), QStringLiteral("2025-03-05 09:07"));
    // Months run from 1 to 12, and a number outside is held to the nearer end: 0 gives Jan and 13
    // gives Dec.
    EXPECT_EQ(monthName(0), QStringLiteral("Jan"));
    EXPECT_EQ(monthName(13), QStringLiteral("Dec"));
}

// The batch must change nothing in the result. Each text is formatted with and without it, and the
// single form serves as the reference, so no expected strings are needed.
TEST(ContactCells, aTablesDatesReadInOneBatchAsEachOnItsOwn)
{
    using namespace contact_format;
    // Moments each side of a clock change in New York, London and Berlin,
    // a year's end, an offset, a time without a zone, and no date at all.
    const char* const texts[] = { "2025-03-09T06:59:59Z", "2025-03-09T07:00:00Z", "2025-11-02T05:59:00Z",
        "2025-11-02T06:00:00Z", "2025-03-30T00:59:00Z", "2025-03-30T01:00:00Z", "2025-10-26T00:30:00Z",
        "2024-12-31T23:30:00.250Z", "2025-06-30T02:57:53+05:30", "2025-06-30T02:57:53", "not a date", "" };
    for (const char* zone :
        { "UTC", "Asia/Kolkata", "America/New_York", "Europe/London", "Europe/Berlin", "Pacific/Kiritimati" }) {
        // The zone holds for one turn of the loop and is declared before the batch, so the batch
        // is made under it and destroyed before it ends.
        testing_support::ScopedTimeZone local(zone);
        const app_clock::LocalBatch batch;
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(zone) + " " + text);
            // In New York 2025-03-09T06:59:59Z is 01:59:59 and one second later it is 03:00:00, so
            // a batch using one offset for the whole day would differ here.
            EXPECT_EQ(formatDateTime(QString::fromLatin1(text), batch), formatDateTime(QString::fromLatin1(text)));
        }
    }
}

TEST(ContactSort, keysCompareAsTheColumnsSay)
{
    // Partners are empty objects, because the sort by \"assigned\" needs their number and not what
    // they hold.
    auto contact = [](qint64 id, const char* name, const char* email, int partners) {
        ContactData c;
        c.id = id;
        c.name = QString::fromUtf8(name);
        c.email = QString::fromUtf8(email);
        json::Array assigned;
        for (int i = 0; i < partners; ++i)
            assigned.push_back(json::Object());
        c.partnerAssignments = std::move(assigned);
        return c;
    };
    const QList<ContactData> rows
        = { contact(1, "beta", "Z@x", 2), contact(2, "Alpha", "a@x", 10), contact(3, "gamma", "m@x", 0) };
    // One sort to try: the column's key, the direction and the ids in the order expected.
    struct Case {
        const char* key;
        bool ascending;
        QList<qint64> order;
    };
    // An empty or unknown key keeps the given order. The emails Z@x, a@x and m@x give 2, 3, 1
    // because case is ignored; by character code Z would lead. Partner counts 2, 10 and 0 sort as
    // numbers into 0, 2, 10, so ids 3, 1, 2; as text 10 would come before 2.
    const Case cases[] = {
        { "", true, { 1, 2, 3 } },
        { "name", true, { 2, 1, 3 } },
        { "name", false, { 3, 1, 2 } },
        { "email", true, { 2, 3, 1 } },
        { "assigned", true, { 3, 1, 2 } },
        { "unknown", true, { 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        QList<qint64> ids;
        for (const ContactData& d : ContactsTableModel::sorted(rows, QString::fromLatin1(c.key), c.ascending))
            ids << d.id;
        EXPECT_EQ(ids, c.order) << c.key;
    }
}

namespace {

// `a` and `b` agree on every pixel of `area`.
bool contactsPixelsAgree(const QImage& a, const QImage& b, const QRect& area)
{
    // Both cuts are brought to one format first, so images stored differently still compare by
    // their pixels.
    return a.copy(area).convertToFormat(QImage::Format_ARGB32) == b.copy(area).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// A shortened label would still report its full text through the model, so the test looks at
// pixels: each pill on screen is compared with the same label painted in a wider pill at the same
// place.
TEST_F(ContactsScreenTest, callPillsShowTheirWholeLabels)
{
    ContactsScreenDesktop* screen = open();
    // The call statuses arrive apart from the contacts, so the picture waits for them as well.
    ASSERT_TRUE(testing_support::spinUntil([] { return !home()->callStatusList.peek().isEmpty(); }));
    testing_support::flushEvents();
    DtTableView* view = screen->contactsTable()->shell()->scrollView();
    auto* delegate = qobject_cast<DtOptionChipDelegate*>(view->itemDelegateForColumn(ContactsTableModel::CallStatus));
    ASSERT_NE(delegate, nullptr);
    // Scrolled sideways to the column, as a user would.
    view->scrollTo(view->model()->index(0, ContactsTableModel::CallStatus));
    testing_support::flushEvents();
    // One picture taken after scrolling serves for all rows, and the cell rectangles below are in
    // the same viewport coordinates.
    const QImage shown = view->viewport()->grab().toImage();
    int checked = 0;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QModelIndex i = view->model()->index(r, ContactsTableModel::CallStatus);
        const QRect cell = view->visualRect(i);
        // A row cut off by the viewport's edge is not whole in the picture, so it is left out.
        if (!view->viewport()->rect().contains(cell))
            continue;
        const QString value = i.data().toString();
        const QString label = dt_chip::text(delegate->config(), value);
        const QRect chip = delegate->chipRect(cell, value);
        // The same label drawn with room to spare: never shortened.
        QImage roomy(shown.size(), QImage::Format_ARGB32);
        // The ground is white to match the cells, as the compared area takes in the chip's
        // corners.
        roomy.fill(Qt::white);
        {
            // The inner block ends the painter before the image is compared.
            QPainter p(&roomy);
            // 80 pixels wider to the right with the left edge kept, so a label that fits in the
            // table falls on the same pixels here.
            dt_chip::paint(p, QRectF(chip.adjusted(0, 0, 80, 0)), label, dt_chip::color(delegate->config(), value));
        }
        // Up to the chip's right padding, where its border turns.
        EXPECT_TRUE(contactsPixelsAgree(shown, roomy, chip.adjusted(0, 0, -8, 0)))
            << "row " << r << ": " << label.toStdString();
        ++checked;
    }
    // Without this the test would pass with nothing compared if the rows were all skipped.
    EXPECT_GT(checked, 3);
}

// As with the call pills, the entries are compared with the same texts in a wider menu, where a
// cut or shortened text would differ.
TEST_F(ContactsScreenTest, theExportMenuShowsItsEntriesWhole)
{
    ContactsScreenDesktop* screen = open();
    click(screen->exportButton());
    DtMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The scroll area's inner widget is grabbed, so the picture holds the entries without the
    // frame around them.
    auto* list = menu->findChild<QScrollArea*>()->widget();
    const QImage shown = list->grab().toImage();
    // The same entries in a menu with room to spare.
    QList<DtMenuItem> items;
    // Texts, order and height have to match the real menu, or the entries would not lie on the
    // same pixels.
    for (const char* text : { "Export Page Wise", "Export All Data" }) {
        DtMenuItem item;
        item.text = QString::fromLatin1(text);
        item.height = 40;
        items << item;
    }
    DtMenuOptions wide;
    // Equal least and greatest widths fix the menu at 80 pixels more than the one under test.
    wide.minWidth = list->width() + 80;
    wide.maxWidth = wide.minWidth;
    DtMenu* roomy = DtMenu::open(screen->exportButton(), items, wide);
    ASSERT_NE(roomy, nullptr);
    testing_support::flushEvents();
    const QImage reference = roomy->findChild<QScrollArea*>()->widget()->grab().toImage();
    // The rectangles come from the narrower menu and lose 2 pixels on the right, where its edge
    // has no match in the wider one.
    for (int i = 0; i < items.size(); ++i)
        EXPECT_TRUE(contactsPixelsAgree(shown, reference, menu->itemRect(i).adjusted(0, 0, -2, 0)))
            << items[i].text.toStdString();
    testing_support::saveScreenshot(window.get(), QStringLiteral("contacts_export_menu"));
}

// Each export of the menu says it is on its way as a notice; success is told
// once the chosen file is written, and a file that cannot be written is told
// as a failure with no success.
TEST_F(ContactsScreenTest, theExportSaysSuccessOnlyOnceItsFileIsWritten)
{
    ContactsScreenDesktop* screen = open();
    // Menus closed by an earlier export may still be children of the host, so the visible one is
    // picked; null means that none is open.
    const auto shownMenu = [this]() -> DtMenu* {
        for (DtMenu* m : host->findChildren<DtMenu*>())
            if (m->isVisible())
                return m;
        return nullptr;
    };
    // Each case gives the menu entry, the file to save to and whether writing can succeed. Entry 0
    // is the page export and entry 1 the export of all data; the last case names a folder that
    // does not exist, so the write fails.
    testing_support::expectTheExportSaysSuccessOnlyOnceWritten(screen->exportButton(), shownMenu,
        QStringLiteral("Preparing export\u2026"), QStringLiteral("Could not save the file."),
        { { 0, QStringLiteral("page.xlsx"), true }, { 1, QStringLiteral("all.xlsx"), true },
            { 1, QStringLiteral("no/such/folder/all.xlsx"), false } });
}
