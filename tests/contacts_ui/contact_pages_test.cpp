#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "controller/contact_list_detail_controller.h"
#include "controller/master_contacts_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/contacts/add_contact/add_new_contact_screen_desktop.h"
#include "pages/contacts/contact_list_detail_desktop.h"
#include "pages/shared/records/contact_table_format.h"
#include "pages/contacts/contacts_screen_desktop.h"
#include "pages/contacts/profile/contact_profile_screen_desktop.h"
#include "pages/contacts/contacts_table.h"
#include "pages/forms/forms_screen_desktop.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/master_contacts/master_contacts_screen_desktop.h"

#include "contacts_ui_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QStackedWidget>

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ContactPagesTest : public ContactsUiTest { };

// The footer pages through rows already loaded while the server hands them out 20 at a time, so
// the two page counts differ. Choosing a far footer page makes the controller fetch until it holds
// enough rows.
TEST_F(ContactPagesTest, masterContactsPageThroughTheLoadedRowsAndOfferNoDelete)
{
    // The page is asked for by its registered name, so the test also covers the registry's entry;
    // the cast gives null if that name builds another type.
    auto* screen = place(qobject_cast<MasterContactsScreenDesktop*>(desktoppages::freshPage(
        QStringLiteral("MasterContactsScreenDesktop"), QString(), QStringLiteral("Master Contacts"))));
    QAbstractItemModel* model = screen->table()->model();
    // In Fatal mode an inconsistent index or signal ends the run at once. The tester lives to the
    // end of the test, so the page and size changes below are watched too.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(testing_support::spinUntil([&] { return model->rowCount() == 20; }));
    auto* ctrl = core::find<MasterContactsController>();
    // Page 3 at 50 rows ends at row 150, so a total above 300 makes sure it is a full page.
    EXPECT_GT(ctrl->contacts.state.total.peek(), 300);
    // Empty call fields read "Not Set"; the pool's rows carry none.
    EXPECT_EQ(model->index(0, ContactsTableModel::CallStatus).data().toString(), QStringLiteral("Not Set"));

    // Page 3 at 50 a page needs 150 rows: further server pages of 20 load.
    click(screen->footer()->sizeMenuButton());
    // The menu's entry is hit by its geometry, so pending events run before its rectangle is read.
    testing_support::flushEvents();
    auto* menu = window->findChild<DtMenu*>();
    ASSERT_NE(menu, nullptr);
    // Entries count from 0: entry 1 is the second size, 50, which the wait below confirms.
    click(menu->list(), menu->itemRect(1).center());
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->pageSize() == 50 && !screen->isBusy(); }));
    DtFooterPagination* pages = screen->footer()->pagination();
    // This is the entry's position in the strip, not a page number. The strip may leave pages out,
    // so the position is checked before it is used for a rectangle.
    const int third = pages->indexOf(DtFooterPagination::Kind::Page, 3);
    ASSERT_GE(third, 0);
    click(pages, pages->entryRect(third).center());
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->currentPage() == 3 && !screen->isBusy(); }));
    // 150 rows do not divide by 20: seven server pages give 140 and eight give 160, hence at least
    // 150 and not exactly.
    EXPECT_GE(ctrl->contacts.state.rows.peek().size(), 150);
    EXPECT_EQ(model->rowCount(), 50);

    // The header's box chooses the page shown, and again chooses none.
    QHeaderView* header = screen->table()->shell()->frozenView()->header();
    // The click goes to the header's viewport, so the point is worked out from the Select
    // section's position and width there.
    const QPoint box(header->sectionViewportPosition(ContactsTableModel::Select)
            + header->sectionSize(ContactsTableModel::Select) / 2,
        header->height() / 2);
    click(header->viewport(), box);
    ASSERT_TRUE(screen->selectionBar()->isVisible());
    EXPECT_EQ(screen->selectionBar()->countLabel()->text(), QStringLiteral("50 selected"));
    // A child of a hidden bar would count as hidden as well; the bar is known to be visible here,
    // so this speaks of the button itself.
    EXPECT_FALSE(screen->selectionBar()->deleteButton()->isVisible());
    click(header->viewport(), box);
    EXPECT_TRUE(ctrl->contacts.state.selectedIds.peek().isEmpty());
    testing_support::saveScreenshot(window.get(), QStringLiteral("master_contacts_page"));
}

TEST_F(ContactPagesTest, aFailedMasterContactsLoadTellsItsReasonOverTheRowsOrInTheirPlace)
{
    // The first load must succeed, since the first half of the test needs 20 rows on screen when
    // the refresh fails.
    auto* screen = place(qobject_cast<MasterContactsScreenDesktop*>(desktoppages::freshPage(
        QStringLiteral("MasterContactsScreenDesktop"), QString(), QStringLiteral("Master Contacts"))));
    auto* ctrl = core::find<MasterContactsController>();
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->table()->model()->rowCount() == 20; }));
    // Answers still on their way are waited for before the failure is armed, so that it meets the
    // refresh and not an earlier request.
    testing_support::waitForAnswers();

    // Over the rows held: they stay, the reason and Refresh show above them.
    server().failNext("/mastercontacts/", 500);
    click(screen->searchToolbar()->refreshButton());
    // The page may not be busy yet just after the click; the error text is what shows that this
    // refresh has ended.
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return !screen->isBusy() && !ctrl->contacts.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    ASSERT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_EQ(screen->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(screen->table()->model()->rowCount(), 20);
    // The armed failure was spent on the refresh before, so this request succeeds and must clear
    // the error.
    click(screen->errorRefreshButton());
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return !screen->isBusy() && ctrl->contacts.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    EXPECT_FALSE(screen->errorLabel()->isVisible());

    // With nothing held, in the table's place, never "No contacts found".
    QLineEdit* edit = screen->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("zzqqxx-nobody"));
    // Empty rows count as the search's result only with the typed text in force and loading over;
    // otherwise rows cleared at the start of a load could pass for it.
    ASSERT_TRUE(testing_support::spinUntil([&] {
        return ctrl->contacts.state.searchText.peek() == u"zzqqxx-nobody" && ctrl->contacts.state.rows.peek().isEmpty()
            && !ctrl->contacts.state.isLoading.peek();
    }));
    testing_support::waitForAnswers();
    server().failNext("/mastercontacts/", 502);
    click(screen->searchToolbar()->refreshButton());
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return !screen->isBusy() && !ctrl->contacts.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    ASSERT_TRUE(screen->errorLabel()->isVisible());
    // A 502 reads the same to the user as the 500 above.
    EXPECT_EQ(screen->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    // The search starts at the widget the body shows now, since other pages of the stack may keep
    // a notice of their own. Having no notice at all is fine too.
    auto* notice = screen->body()->currentWidget()->findChild<QLabel*>(QStringLiteral("noticeText"));
    EXPECT_TRUE(notice == nullptr || notice->text() != QStringLiteral("No contacts found"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("master_contacts_load_failed"));
}

TEST_F(ContactPagesTest, aSavedListShowsItsMembersSearchesLocallyAndOffersNoRemoval)
{
    // The id comes from the server's own first page of lists, so the data must hold at least one
    // saved list but its id may be anything.
    const auto lists = json::parse(QByteArray::fromStdString(rawGet("/lists/?page=1")->body));
    ASSERT_TRUE(lists && lists->is_object());
    const auto& first = lists->as_object().at("results").as_array().at(0).as_object();
    const qint64 listId = first.at("id").as_int64();
    auto* screen = place(qobject_cast<ContactListDetailScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("ContactListDetailScreenDesktop"), QString::number(listId), QString())));
    QAbstractItemModelTester tester(screen->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->model()->rowCount() > 0; }));
    // The records are the whole list while the model may show just one page of it; the footer must
    // count the former.
    const int members = int(screen->controller()->records.peek().size());
    EXPECT_EQ(screen->footer()->total(), members);
    // Taken after the members have arrived, so a request sent by the search would raise the count.
    const int before = calls("/lists/");

    const QString name = screen->model()->index(0, 1).data().toString();
    QLineEdit* edit = screen->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    // Three letters of a name on screen, in upper case, must still find that row, which shows that
    // the search ignores case.
    QTest::keyClicks(edit, name.left(3).toUpper());
    EXPECT_GE(screen->model()->rowCount(), 1);
    for (int r = 0; r < screen->model()->rowCount(); ++r)
        EXPECT_FALSE(screen->model()->index(r, 1).data().toString().isEmpty());
    // Select all and Backspace empty the box by keys, as a user would, and the total must return
    // to the full list.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(screen->footer()->total(), members);
    EXPECT_EQ(calls("/lists/"), before); // the search is local

    // The select-page box of the header, then the Name title twice.
    DtHeaderView* header = screen->table()->frozenView()->header();
    // Positions are read at each call, so the point stays right if the sections move between
    // clicks.
    const auto sectionCentre = [header](int section) {
        return QPoint(
            header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    };
    click(header->viewport(), sectionCentre(0));
    ASSERT_TRUE(screen->selectionBar()->isVisible());
    EXPECT_FALSE(screen->selectionBar()->deleteButton()->isVisible());
    // The first click sorts by the name and the second flips the direction, so the sort ends up
    // descending.
    click(header->viewport(), sectionCentre(1));
    click(header->viewport(), sectionCentre(1));
    EXPECT_FALSE(screen->sortAscending());
}

TEST_F(ContactPagesTest, aSavedListThatFailsToLoadSaysSoWithARefreshNeverNoRecords)
{
    const auto lists = json::parse(QByteArray::fromStdString(rawGet("/lists/?page=1")->body));
    ASSERT_TRUE(lists && lists->is_object());
    const qint64 listId = lists->as_object().at("results").as_array().at(0).as_object().at("id").as_int64();
    const std::string path = "/lists/" + std::to_string(listId) + "/";

    // Nothing held: the reason takes the table's place.
    server().failNext(path, 500);
    auto* screen = place(qobject_cast<ContactListDetailScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("ContactListDetailScreenDesktop"), QString::number(listId), QString())));
    ASSERT_TRUE(
        testing_support::spinUntil([&] { return !screen->controller()->members.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    ASSERT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_TRUE(screen->errorLabel()->text().startsWith(QStringLiteral("Error loading contact list: ")));
    // As plain text, a reason holding characters such as < is shown as it stands and not read as
    // markup.
    EXPECT_EQ(screen->errorLabel()->textFormat(), Qt::PlainText);
    // The search also returns labels on hidden pages of the body, so a notice counts only if it is
    // visible.
    for (QLabel* notice : screen->body()->findChildren<QLabel*>(QStringLiteral("noticeText")))
        EXPECT_FALSE(notice->isVisible() && notice->text() == QStringLiteral("No records in this list"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("contact_list_detail_failed"));

    click(screen->errorRefreshButton());
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->model()->rowCount() > 0; }));
    testing_support::flushEvents();
    EXPECT_TRUE(screen->table()->isVisible());
    // Remembered so that the failed refresh below can be shown to drop no row.
    const int shown = screen->model()->rowCount();

    // Members held: they stay, the reason shows above them.
    server().failNext(path, 502);
    click(screen->refreshButton());
    // The error was cleared by the successful load before, so a text here belongs to the new
    // failure.
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return !screen->isBusy() && !screen->controller()->members.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    ASSERT_TRUE(screen->errorLabel()->isVisible());
    EXPECT_TRUE(screen->errorLabel()->text().startsWith(QStringLiteral("Error loading contact list: ")));
    EXPECT_TRUE(screen->table()->isVisible());
    EXPECT_EQ(screen->model()->rowCount(), shown);
    click(screen->errorRefreshButton());
    ASSERT_TRUE(testing_support::spinUntil(
        [&] { return !screen->isBusy() && screen->controller()->members.state.error.peek().isEmpty(); }));
    testing_support::flushEvents();
    EXPECT_FALSE(screen->errorLabel()->isVisible());
}

TEST_F(ContactPagesTest, formsPageCopiesTheFormLink)
{
    // Created before the click, so that the toast it raises is caught.
    testing_support::ToastCapture toasts;
    auto* screen = place(new FormsScreenDesktop);
    click(screen->copyButton());
    // The link is a static of the page, so the clipboard is compared with the page's own source
    // and no address is repeated here.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), FormsScreenDesktop::formLink());
    EXPECT_TRUE(FormsScreenDesktop::formLink().contains(QStringLiteral("/forms/")));
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Copied to clipboard")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("forms_page"));
}

TEST_F(ContactPagesTest, aNameOpensItsProfileAndAddContactItsPageOnThePageStack)
{
    // The locator takes ownership and the plain pointer is for looking at the stack. It is
    // registered before the screen, so it is there when a click opens a page.
    auto* nav = core::ServiceLocator::instance().put(std::make_unique<DesktopNavController>());
    auto* screen = place(new ContactsScreenDesktop);
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->contactsTable()->model()->rowCount() > 0; }));
    // Kept as a value, since the comparisons come after another page has been opened.
    const ContactData first = screen->contactsTable()->model()->contactAt(0);
    // The signal is raised directly, so this covers the way from the table to the page stack and
    // not the hit test of the name's cell.
    Q_EMIT screen->contactsTable()->nameClicked(0);
    ASSERT_FALSE(nav->stackPages().isEmpty());
    auto* profile = qobject_cast<ContactProfileScreenDesktop*>(nav->stackPages().last());
    ASSERT_NE(profile, nullptr) << "a placeholder stands where the profile should be";
    EXPECT_EQ(profile->contactId(), first.id);
    EXPECT_EQ(nav->pageTitleValue(), contact_format::fullName(first));

    click(screen->findChild<QWidget*>(QStringLiteral("addContactButton")));
    // The last page of the stack is the one opened latest, so the add page must now lie above the
    // profile.
    EXPECT_NE(qobject_cast<AddNewContactScreenDesktop*>(nav->stackPages().last()), nullptr);
}
