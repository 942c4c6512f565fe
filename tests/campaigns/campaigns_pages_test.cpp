// The desktop campaign pages in the shell against the stand-in: the table
// opened from the sidebar with its paging, sorting, filters and deletes; the
// type page and the four-step setup; the profile with its edit drawers.

#include "../support/screen_support.h"
#include "../shell_nav/shell_nav_fixture.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_footer_pagination.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_multi_select_row.h"
#include "common_widgets/desktop/multi_select_picker_dialog.h"
#include "pages/dev/fit_check.h"
#include "utils/json.h"
#include "controller/campaigns/add_edit_campaign_controller.h"
#include "controller/campaigns/campaign_controller.h"
#include "controller/campaigns/campaign_detail_controller.h"
#include "pages/campaigns/add_campaign_screen_desktop.h"
#include "pages/campaigns/campaign_filter_drawer.h"
#include "pages/campaigns/campaign_profile_screen_desktop.h"
#include "pages/campaigns/campaign_setup_screen_desktop.h"
#include "pages/campaigns/campaigns_screen_desktop.h"
#include "pages/campaigns/campaigns_table.h"

#include <QAbstractItemModelTester>
#include <QFontMetrics>
#include "common_widgets/date_picker/dt_calendar.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextBrowser>
#include <QStackedWidget>
#include <QTimeZone>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace {

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;

// A recipients table's header or date reads whole: its text, over as many
// lines as it takes, is the whole text, each line within the cell's width and
// every line within its height. A header may instead end in "…", with the
// whole in the tooltip, only where one of its words is wider than its column.
void expectReadsWhole(QLabel* cell, const QString& whole, bool header, const QString& at)
{
    // The cell's own font metrics are used, so the widths below are those of the text as this
    // label draws it.
    const QFontMetrics fm = cell->fontMetrics();
    // A wrapped cell carries its line breaks as newline characters in its text, so splitting there
    // gives the lines as they are drawn.
    const QStringList lines = cell->text().split(QLatin1Char('\n'));
    const std::string where
        = at.toStdString() + " '" + whole.toStdString() + "' shown as '" + cell->text().toStdString() + "'";
    // Joined by blanks, the lines must give the whole text back: "Scheduled" over "Date" joins to
    // "Scheduled Date" and goes on to be measured. Any other result counts as shortened text and
    // is judged here alone, since measuring lines that lack part of the text would prove nothing.
    if (lines.join(QLatin1Char(' ')) != whole) {
        bool wordTooWide = false;
        // One word wider than the column is what wrapping at blanks cannot solve, so it is the one
        // reason accepted for a shortened header. A header of two words that would each fit has to
        // wrap instead.
        for (const QString& word : whole.split(QLatin1Char(' ')))
            wordTooWide = wordTooWide || fm.horizontalAdvance(word) > cell->contentsRect().width();
        // All four conditions must hold together. For a date, header is false, so a shortened date
        // fails whatever its tooltip says.
        EXPECT_TRUE(header && wordTooWide && cell->text().contains(QChar(0x2026)) && cell->toolTip() == whole)
            << "cut: " << where;
        return;
    }
    // One pixel of slack is left for rounding between the measured advance and the laid-out width.
    for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), cell->contentsRect().width() + 1) << "a line runs past: " << where;
    // The height has to take every line at the font's line spacing, less two pixels of slack: two
    // lines at a spacing of 17 need 34, so a cell 32 high passes and one 31 high fails.
    EXPECT_GE(cell->height() + 2, int(lines.size()) * fm.lineSpacing()) << "lines cut: " << where;
}

// Gives a cell's full text however it is drawn. A tooltip, where there is one, holds the uncut
// text and wins; otherwise the shown text is taken with its line breaks turned back into blanks.
// The text is copied first because replace() changes the string it is called on.
QString wholeTextOf(const QLabel* cell)
{
    return cell->toolTip().isEmpty() ? QString(cell->text()).replace(QLatin1Char('\n'), QLatin1Char(' '))
                                     : cell->toolTip();
}

// A header cell: the first row's, named as the table names its columns.
bool isRecipientsHeader(const QLabel* cell)
{
    // The comparison is with the full names, so a header that is wrapped or shortened is still
    // recognised, as wholeTextOf() undoes both. The list is built once and shared by later calls.
    static const QStringList heads { QStringLiteral("Recipient Name"), QStringLiteral("Contact"),
        QStringLiteral("Type"), QStringLiteral("Status"), QStringLiteral("Scheduled Date"), QStringLiteral("Sent At") };
    // The position keeps out cells further down that happen to hold the same word: a label counts
    // as a header when it starts within the first pixel of its parent's top.
    return cell->y() <= 1 && heads.contains(wholeTextOf(cell));
}

// Tells a date cell by the shape of its text, such as "Sep 8, 2026, 09:00": a capital and two
// small letters, a day of one or two digits, a four-digit year and a two-digit hour and minute.
// The shape is all that is checked, not whether such a day exists.
bool isShownDate(const QString& text)
{
    // Static, so the pattern is compiled once although the tests run it over every label of a
    // table.
    static const QRegularExpression date(QStringLiteral("^[A-Z][a-z]{2} \\d{1,2}, \\d{4}, \\d{2}:\\d{2}$"));
    return date.match(text).hasMatch();
}

// Drives the campaign pages through real clicks and keys and then compares three things: what the
// widgets show, what the controllers hold and what the server received. Most list tests start with
// openCampaigns(), while the profile tests push their page themselves. Helpers that use ASSERT
// leave just the helper when they fail, so a test may run on after one and fail again at a later
// step.
class CampaignPagesTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        // The base sets up first and the toast capture comes second; TearDown() undoes them in
        // reverse, so the capture is gone before the base takes its own things down.
        ShellNavTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        ShellNavTest::TearDown();
    }

    // Signs in, opens the list from the sidebar and returns once the first 20 rows are in the
    // model. It returns a value, so it can use EXPECT but not ASSERT, which needs a void function;
    // callers must therefore check the pointer themselves before they use it.
    CampaignsScreenDesktop* openCampaigns()
    {
        openShell(kMasterAdmin);
        click(sidebar()->itemFor(QStringLiteral("campaigns")));
        flushEvents();
        // The cast gives null when the sidebar led to some other page, which keeps the wait below
        // from touching a page that is not the list.
        auto* page = qobject_cast<CampaignsScreenDesktop*>(rootPage());
        EXPECT_TRUE(page);
        if (page) {
            EXPECT_TRUE(spinUntil([page] { return page->model()->rowCount() == 20; }));
        }
        return page;
    }
    // The controller is looked up on each call, so a test never holds a pointer from before the
    // page was opened.
    static CampaignController* ctrl() { return core::find<CampaignController>(); }
    static CampaignTableModel* model(CampaignsScreenDesktop* page) { return page->model(); }
    // Gives the JSON body of the last request with this path and method. No such request, or a
    // body that does not parse, gives an empty object, so the failure shows where the caller looks
    // up its key.
    static json::Object lastBody(const char* path, const char* method)
    {
        const auto seen = server().lastRequest(path, method);
        return seen ? json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object())
                    : json::Object();
    }
    // Gives the query of the last request to the path. With no request seen the query is empty:
    // queryItemValue() then gives an empty string and hasQueryItem() false.
    static QUrlQuery lastQuery(const char* path)
    {
        const auto seen = server().lastRequest(path);
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }
    // Clicks a page number in the footer. The entries are parts of one widget rather than buttons
    // of their own, so the entry is looked up by kind and number and the click is aimed at the
    // centre of its rectangle. The number is the one shown, counted from 1, and it must be among
    // the entries shown at that moment, or the helper stops at the assertion.
    static void clickPage(CampaignsScreenDesktop* page, int number)
    {
        DtFooterPagination* pages = page->footer()->pagination();
        const int i = pages->indexOf(DtFooterPagination::Kind::Page, number);
        ASSERT_GE(i, 0);
        click(pages, pages->entryRect(i).center());
    }
    // Opens the rows-per-page menu and picks by position, not by size: in these tests 0 stands for
    // 20 rows and 1 for 50. The callers wait for the new rows themselves.
    void pickPageSize(CampaignsScreenDesktop* page, int itemIndex)
    {
        click(page->footer()->sizeMenuButton());
        flushEvents();
        auto* menu = window->findChild<DtMenu*>();
        ASSERT_NE(menu, nullptr);
        click(menu->list(), menu->itemRect(itemIndex).center());
    }
    // Ticks a row's check box. The row counts within the page shown, and the box belongs to the
    // frozen half of the table. The scroll has to come first, because visualRect() depends on the
    // scroll position and gives an empty rectangle for a row that cannot be seen.
    static void tickRow(CampaignsScreenDesktop* page, int row)
    {
        DtTableView* view = page->table()->frozenView();
        // The index is made by the view's own model, since a view only accepts indexes of the
        // model it shows.
        const QModelIndex index = view->model()->index(row, CampaignTableModel::Select);
        view->scrollTo(index);
        click(view->viewport(), DtCheckBoxDelegate::boxRect(view->visualRect(index)).center());
    }
    // Clicks a row's delete icon, which sits in the scrolling half of the table, unlike the check
    // box. The dialog that follows is left to answerDialog().
    static void clickDelete(CampaignsScreenDesktop* page, int row)
    {
        DtTableView* view = page->table()->scrollView();
        const QModelIndex index = view->model()->index(row, CampaignTableModel::Actions);
        view->scrollTo(index);
        // The events are run before the rectangle is read, so the click is aimed at where the cell
        // stands after the scroll.
        flushEvents();
        click(view->viewport(), campaigns_table::deleteRect(view->visualRect(index)).center());
    }
    // Finds a T in the top layer, or gives null when no layer is open or it holds none. Tests use
    // it as a wait condition: a non-null result tells that the drawer has opened.
    template <class T> T* topContent() const
    {
        QWidget* c = topLayerContent();
        if (!c)
            return nullptr;
        // The layer's content may itself be the T; findChild() searches descendants and would miss
        // it.
        if (auto* t = qobject_cast<T*>(c))
            return t;
        return c->findChild<T*>();
    }
    // Confirms (or cancels) the delete dialog once it has settled.
    void answerDialog(bool confirm)
    {
        DtConfirmDialog* dialog = nullptr;
        // The assignment inside the condition keeps the dialog that ended the wait, so it need not
        // be searched for again. The stillness wait after it matters because the click is aimed at
        // a button that may still be moving with the dialog.
        ASSERT_TRUE(spinUntil([&] { return (dialog = overlay->findChild<DtConfirmDialog*>()) != nullptr; }));
        testing_support::waitUntilStill(window.get());
        click(confirm ? dialog->confirmButton() : dialog->cancelButton());
        flushEvents();
    }
    // Replaces a field's text as a user would: click, select all, delete, then type. The name is
    // that of the field around the editor, and the editor inside may be of one line or of several.
    // Real key presses are used so that the field's own input rules apply, which the time span
    // test relies on when it types letters.
    void typeInto(QWidget* root, const char* name, const QString& text)
    {
        QWidget* field = root->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        // The one-line editor is looked for first and the multi-line one serves as fallback, so
        // the same helper fills both the name and the description.
        QWidget* edit = field->findChild<QLineEdit*>();
        if (!edit)
            edit = field->findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr) << name;
        // The click gives the editor the focus, and typeIntoFocus() below writes to whatever has
        // it.
        click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        testing_support::typeIntoFocus(text);
    }
    // Opens a date field's calendar, sets the day on it and confirms with OK. The day is set
    // directly rather than clicked, so no month has to be paged to; OK is still a real click, as
    // it is what brings the day into the field.
    void pickDate(QWidget* root, const char* name, const QDate& day)
    {
        auto* date = root->findChild<DrawerDateField*>(QString::fromLatin1(name));
        ASSERT_NE(date, nullptr) << name;
        click(date);
        DtCalendar* calendar = nullptr;
        // A calendar that exists but is not yet shown does not end the wait, since its dialog
        // could not take the click on OK.
        ASSERT_TRUE(spinUntil([&] {
            calendar = overlay->findChild<DtCalendar*>(QStringLiteral("datePickerCalendar"));
            return calendar != nullptr && calendar->isVisible();
        }));
        calendar->setSelectedDate(day);
        click(overlay->findChild<QPushButton*>(QStringLiteral("pickerOk")));
        // The field shows the day as year, month and day, so 8 September 2026 reads "2026-09-08".
        // Waiting for it makes sure the value has arrived before the next field is filled or Save
        // is looked at.
        ASSERT_TRUE(spinUntil([&] { return date->shownText() == day.toString(QStringLiteral("yyyy-MM-dd")); }));
    }
    // Gives the Save button of the open edit drawer, or null when there is none. Most callers wait
    // for non-null after opening a drawer and wait for topLayerContent() to be null after saving.
    QAbstractButton* drawerSave() const
    {
        auto* form = topContent<EditDrawerForm>();
        return form ? form->header()->saveButton() : nullptr;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};

} // namespace

TEST_F(CampaignPagesTest, theTablePagesSortsAndFitsTheMinimumWindow)
{
    CampaignsScreenDesktop* page = openCampaigns();
    ASSERT_TRUE(page);
    // The tester checks the model's rules on each change it signals, such as rows announced before
    // they go. In fatal mode a broken rule ends the run at once. It stays alive for the whole
    // test, so the paging and sorting below are watched too.
    QAbstractItemModelTester tester(model(page), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The total is the server's count, although just 20 rows have been loaded so far.
    EXPECT_EQ(page->footer()->total(), 45);
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaigns_table"));
    // The business the record does not carry shows as a dash.
    EXPECT_EQ(model(page)->index(0, CampaignTableModel::Business).data().toString(), QStringLiteral("—"));

    // Page 3 needs 60 rows: server pages 2 and 3 load; the last five show.
    clickPage(page, 3);
    // Two full pages of 20 leave 45 - 40 = 5 rows for the third.
    ASSERT_TRUE(spinUntil([&] { return model(page)->rowCount() == 5; }));
    // The model shows one page, while the controller holds all rows loaded so far: 20 + 20 + 5.
    EXPECT_EQ(ctrl()->campaigns.state.rows.peek().size(), 45);
    // The first index counts from zero over all rows: page 3 at 20 rows starts at (3 - 1) * 20 =
    // 40.
    EXPECT_EQ(model(page)->firstIndex(), 40);

    // A header sorts all loaded rows, a second click the other way round.
    QHeaderView* header = page->table()->frozenView()->header();
    // The point lies 40 pixels into the section, clear of its edge, where a header takes the mouse
    // for resizing. It is in viewport coordinates, and so the click goes to the viewport and not
    // to the header itself.
    const QPoint nameHeader(header->sectionViewportPosition(CampaignTableModel::Name) + 40, header->height() / 2);
    clickPage(page, 1);
    click(header->viewport(), nameHeader);
    EXPECT_EQ(page->sortKey(), QStringLiteral("name"));
    const QString first = model(page)->campaignAt(0).campaignName.toLower();
    // The first row must not come after any loaded name, which shows that rows from all three
    // server pages were sorted and not just the page shown. Both sides are put in lower case, so
    // "autumn" and "Autumn" count as equal.
    for (const Campaign& c : ctrl()->campaigns.state.rows.peek())
        EXPECT_LE(first, c.campaignName.toLower());
    click(header->viewport(), nameHeader);
    EXPECT_FALSE(page->sortAscending());

    // The page check box selects this page and keeps other pages' ids.
    ctrl()->campaigns.state.setSelection({ 9999 });
    const QPoint box(
        header->sectionViewportPosition(CampaignTableModel::Select) + header->sectionSize(0) / 2, header->height() / 2);
    click(header->viewport(), box);
    // The 20 rows of this page and the id from elsewhere make 21; a smaller count would mean that
    // the box had replaced the selection.
    EXPECT_EQ(ctrl()->campaigns.state.selectedIds.peek().size(), 21);
    click(header->viewport(), box);
    // The second click takes this page's 20 ids out again and leaves the foreign one alone.
    EXPECT_EQ(ctrl()->campaigns.state.selectedIds.peek(), QList<qint64> { 9999 });
    ctrl()->clearSelection();

    // At the smallest size the add button must still end inside the page, the table must keep a
    // usable height and the footer must stay in view.
    window->resize(1200, 700);
    flushEvents();
    EXPECT_LE(page->addButton()->geometry().right(), page->width());
    EXPECT_GT(page->table()->height(), 200);
    EXPECT_TRUE(page->footer()->isVisible());
    window->resize(1280, 800);
    flushEvents();
}

TEST_F(CampaignPagesTest, aFailedLoadShowsItsReasonAndRefreshNeverTheEmptyState)
{
    // Looks for a visible label with exactly this text. Hidden labels are passed over, because a
    // page may keep the label of a state it is not showing.
    const auto shown = [](QWidget* page, const QString& text) {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    };
    // The first page fails: the reason and Refresh take the table's place.
    openShell(kMasterAdmin);
    // The failure is armed before the click, since the page asks for its list as soon as it opens.
    // openCampaigns() cannot be used here: it expects 20 rows to arrive.
    server().failNext("/campaigns/", 500);
    click(sidebar()->itemFor(QStringLiteral("campaigns")));
    flushEvents();
    auto* page = qobject_cast<CampaignsScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    // Both conditions are needed: before the request starts nothing is loading either, and the
    // error text tells that the answer has come.
    ASSERT_TRUE(spinUntil(
        [&] { return !ctrl()->campaigns.state.isLoading.peek() && !ctrl()->campaigns.state.error.peek().isEmpty(); }));
    flushEvents();
    ASSERT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(page->errorLabel()->text(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    EXPECT_FALSE(shown(page, QStringLiteral("No campaigns yet")));
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaigns_load_failed"));
    click(page->errorRefreshButton());
    // The failure was armed for one request, so this load succeeds and must bring the rows and
    // take the message away.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && model(page)->rowCount() == 20; }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());

    // A refresh answered with a broken body: the reason over the rows kept.
    server().malformNext("/campaigns/");
    click(page->searchToolbar()->refreshButton());
    // With rows already on screen a failed load must add its message and leave the 20 rows in
    // place, unlike the first load, which had nothing to keep.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !ctrl()->campaigns.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_TRUE(page->errorLabel()->isVisible());
    EXPECT_EQ(model(page)->rowCount(), 20) << "the rows shown stay";
    EXPECT_FALSE(shown(page, QStringLiteral("No campaigns yet")));
    click(page->errorRefreshButton());
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && ctrl()->campaigns.state.error.peek().isEmpty(); }));
    flushEvents();
    EXPECT_FALSE(page->errorLabel()->isVisible());
}

// While the first answer is awaited there is no total to tell: the footer
// under the placeholders reads "—", never "Total Results: 0".
TEST_F(CampaignPagesTest, theFooterTellsNoTotalWhileTheFirstAnswerIsAwaited)
{
    // The page is opened by hand because openCampaigns() would wait for the rows and so pass over
    // the very state that is looked at here.
    openShell(kMasterAdmin);
    // The delay holds the answer back long enough for the footer to be read while the load is
    // still running.
    server().delayNext("/campaigns/", 3000);
    click(sidebar()->itemFor(QStringLiteral("campaigns")));
    flushEvents();
    auto* page = qobject_cast<CampaignsScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(spinUntil([] { return ctrl()->campaigns.state.isLoading.peek(); }));
    flushEvents();
    EXPECT_EQ(page->footer()->totalValueLabel()->text(), QStringLiteral("\u2014"));
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaigns_first_load_awaited"));
    // Once the answer is in, the real total has to replace the dash, so the dash cannot simply be
    // the footer's fixed text.
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->campaigns.state.isLoading.peek() && model(page)->rowCount() == 20; }));
    flushEvents();
    EXPECT_EQ(page->footer()->totalValueLabel()->text(), QStringLiteral("45"));
}

TEST_F(CampaignPagesTest, filtersReachTheServerAndARemovedChipGoesToPageOne)
{
    CampaignsScreenDesktop* page = openCampaigns();
    ASSERT_TRUE(page);
    click(page->searchToolbar()->filterButton());
    ASSERT_TRUE(spinUntil([&] { return topContent<FilterDrawerBody>() != nullptr; }));
    auto* body = topContent<FilterDrawerBody>();
    // The choice is written straight to the controller; picking it through the drawer's own dialog
    // has a test of its own. Apply is what turns it into a request, so the query below proves the
    // path from the controller to the server.
    ctrl()->selectedTypes.assign({ QStringLiteral("BULK_EMAIL") });
    click(body->header()->applyButton());
    // The drawer closing and the load ending are separate events, and the checks below need both.
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr && !ctrl()->campaigns.state.isLoading.peek(); }));
    EXPECT_EQ(lastQuery("/campaigns/").queryItemValue("campaign_type"), QStringLiteral("BULK_EMAIL"));
    ASSERT_EQ(page->appliedFiltersBar(0)->chipCount(), 1);
    // The fresh data holds 30 bulk e-mail campaigns among its 45.
    EXPECT_EQ(page->footer()->total(), 30);

    clickPage(page, 2);
    // The 30 matches fill one page of 20 and leave 10 on the second. The chip is removed from
    // there, because a return to page one could not be noticed from page one.
    ASSERT_TRUE(spinUntil([&] { return page->currentPage() == 2 && model(page)->rowCount() == 10; }));
    click(page->appliedFiltersBar(0)->chipCloseButton(0));
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->campaigns.state.isLoading.peek() && page->footer()->total() == 45; }));
    EXPECT_EQ(page->currentPage(), 1);
    // The key has to be absent altogether; an empty value would still count as a query item.
    EXPECT_FALSE(lastQuery("/campaigns/").hasQueryItem("campaign_type"));

    // Clear All in the drawer empties the form and stays open.
    ctrl()->filterNameController.setText(QStringLiteral("Stock"));
    click(page->searchToolbar()->filterButton());
    ASSERT_TRUE(spinUntil([&] { return topContent<FilterDrawerBody>() != nullptr; }));
    click(topContent<FilterDrawerBody>()->header()->clearAllButton());
    flushEvents();
    EXPECT_TRUE(ctrl()->filterNameController.text().isEmpty());
    EXPECT_NE(topContent<FilterDrawerBody>(), nullptr);
    // The choices are searched without regard to case, and what comes back are codes: "prog" finds
    // IN_PROGRESS. Called with 2 in place of 1 the list is empty even without a search text.
    EXPECT_EQ(campaign_filter::staticOptions(ctrl()->statusOptions, 1, QStringLiteral("prog")),
        QStringList { "IN_PROGRESS" });
    EXPECT_TRUE(campaign_filter::staticOptions(ctrl()->statusOptions, 2, QString()).isEmpty());
}

// A filter, a removed chip and Refresh each load the list again: the table
// keeps the rows per page chosen and holds every row of the page it shows
// (Refresh goes back to the first page, at that size).
TEST_F(CampaignPagesTest, aReloadKeepsTheRowsPerPageChosen)
{
    CampaignsScreenDesktop* page = openCampaigns();
    ASSERT_TRUE(page);
    pickPageSize(page, 1); // 50
    // All 45 rows fit on one page of 50. The server hands them out 20 at a time, so this page
    // takes three requests to fill.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && model(page)->rowCount() == 45; }));

    click(page->searchToolbar()->filterButton());
    ASSERT_TRUE(spinUntil([&] { return topContent<FilterDrawerBody>() != nullptr; }));
    ctrl()->selectedTypes.assign({ QStringLiteral("BULK_EMAIL") });
    click(topContent<FilterDrawerBody>()->header()->applyButton());
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));
    // A closed drawer does not tell that the new list has arrived. The outstanding answers are
    // awaited first, so the state read below belongs to the reload and not to the list before it.
    testing_support::waitForAnswers();
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !ctrl()->campaigns.state.isLoading.peek(); }));
    EXPECT_EQ(page->footer()->total(), 30);
    EXPECT_EQ(page->pageSize(), 50);
    // 30 matches at 50 rows a page make a single page; at 20 rows they would make two.
    EXPECT_EQ(page->totalPages(), 1);
    EXPECT_EQ(model(page)->rowCount(), 30);

    click(page->appliedFiltersBar(0)->chipCloseButton(0));
    testing_support::waitForAnswers();
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->footer()->total() == 45; }));
    // A reload that fetched just the first server page would show 20 rows here under a total of
    // 45.
    EXPECT_EQ(model(page)->rowCount(), 45);

    click(page->searchToolbar()->refreshButton());
    testing_support::waitForAnswers();
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !ctrl()->campaigns.state.isLoading.peek(); }));
    EXPECT_EQ(page->pageSize(), 50);
    EXPECT_EQ(model(page)->rowCount(), 45);
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaigns_reload_keeps_page_size"));

    // From a later page, Refresh shows the first one, still at its size.
    pickPageSize(page, 0); // 20
    // The size goes back to 20 because 45 rows at 50 have no later page to start from.
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->pageSize() == 20; }));
    clickPage(page, 3);
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->currentPage() == 3; }));
    EXPECT_EQ(model(page)->rowCount(), 5);
    // The larger size is picked while page 3 is shown. At 50 rows there is a single page, so the
    // refresh has to end on page 1 with all 45 rows and with the size kept.
    pickPageSize(page, 1); // 50
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && page->pageSize() == 50; }));
    click(page->searchToolbar()->refreshButton());
    testing_support::waitForAnswers();
    ASSERT_TRUE(spinUntil([&] { return !page->isBusy() && !ctrl()->campaigns.state.isLoading.peek(); }));
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->pageSize(), 50);
    EXPECT_EQ(model(page)->rowCount(), 45);
}

TEST_F(CampaignPagesTest, theTypeAndStatusChoicesReadAsWordsNotCodes)
{
    window->resize(1200, 700);
    CampaignsScreenDesktop* page = openCampaigns();
    ASSERT_TRUE(page);
    click(page->searchToolbar()->filterButton());
    ASSERT_TRUE(spinUntil([&] { return topContent<FilterDrawerBody>() != nullptr; }));
    testing_support::waitUntilStill(window.get());
    auto* body = topContent<FilterDrawerBody>();
    // Finds a filter row by the exact text of one of its labels, or gives null. The body is
    // captured by reference, so the lambda must not outlive this test.
    const auto rowLabelled = [&](const QString& label) -> FilterMultiSelectRowBase* {
        for (auto* row : body->findChildren<FilterMultiSelectRowBase*>())
            for (QLabel* title : row->findChildren<QLabel*>())
                if (title->text() == label)
                    return row;
        return nullptr;
    };
    // One filter row: its label, the words its dialog must list and the word to pick.
    struct Case {
        const char* row;
        QStringList shown;
        const char* pick;
        const char* sent;
    };
    // The words are compared as whole lists, so their order counts as well as their spelling.
    const Case cases[] = {
        { "Type", { "Bulk Email", "Bulk Whatsapp" }, "Bulk Email", "BULK_EMAIL" },
        { "Status", { "Pending", "In Progress", "Completed" }, "In Progress", "IN_PROGRESS" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        FilterMultiSelectRowBase* row = rowLabelled(QString::fromLatin1(k.row));
        ASSERT_TRUE(row);
        click(row->box());
        MultiSelectPickerDialog* dialog = nullptr;
        // The pointer is looked up anew on each round, and a dialog still loading or empty does
        // not end the wait: its items are read right after.
        ASSERT_TRUE(spinUntil([&] {
            dialog = window->findChild<MultiSelectPickerDialog*>();
            return dialog && !dialog->isLoading() && !dialog->items().isEmpty();
        }));
        QStringList labels;
        for (const PickItem& item : dialog->items())
            labels << item.label;
        EXPECT_EQ(labels, k.shown);
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(
            window.get(), QStringLiteral("campaign_filter_%1_1200x700").arg(QString::fromLatin1(k.row)));
        // The position among the items serves as the row's number in the dialog. A word not listed
        // gives -1, which the next line stops before it is used.
        const int at = int(labels.indexOf(QString::fromLatin1(k.pick)));
        ASSERT_GE(at, 0);
        click(dialog->row(at));
        click(dialog->doneButton());
        // The dialog must be gone before the next case, or findChild() could return the old one
        // and its items would be read as those of the next filter.
        ASSERT_TRUE(spinUntil([&] { return !window->findChild<MultiSelectPickerDialog*>(); }));
        EXPECT_EQ(row->box()->text(), QString::fromLatin1(k.pick));
    }
    // The same choice is a word on screen and a code in the controller: the box reads "Bulk Email"
    // while BULK_EMAIL is kept for the request.
    EXPECT_EQ(ctrl()->selectedTypes.peek(), QList<QString> { QStringLiteral("BULK_EMAIL") });
    EXPECT_EQ(ctrl()->selectedStatuses.peek(), QList<QString> { QStringLiteral("IN_PROGRESS") });
}

TEST_F(CampaignPagesTest, aCancelledRowDeleteKeepsTheSelectionAndAPartlyFailedBulkDeleteSaysSo)
{
    CampaignsScreenDesktop* page = openCampaigns();
    ASSERT_TRUE(page);
    tickRow(page, 1);
    tickRow(page, 2);
    // The ids are copied into a list of the test's own, so the comparisons below are with the
    // selection as it was before the delete was tried.
    const QList<qint64> chosen = ctrl()->campaigns.state.selectedIds.peek();
    EXPECT_EQ(chosen.size(), 2);
    // Row 3 is not among the ticked ones. Its delete icon must act on that row alone, so the
    // selection is compared both while the dialog is open and after it is cancelled.
    clickDelete(page, 3);
    EXPECT_EQ(ctrl()->campaigns.state.selectedIds.peek(), chosen);
    answerDialog(false);
    EXPECT_EQ(ctrl()->campaigns.state.selectedIds.peek(), chosen);
    click(page->selectionBar()->deselectButton());
    EXPECT_TRUE(ctrl()->campaigns.state.selectedIds.peek().isEmpty());

    // Campaign 1 runs and is refused; the others go.
    int running = -1;
    for (int r = 0; r < model(page)->rowCount(); ++r)
        if (model(page)->campaignAt(r).id == 1)
            running = r;
    if (running < 0) {
        clickPage(page, 3);
        ASSERT_TRUE(spinUntil([&] { return model(page)->rowCount() == 5; }));
        for (int r = 0; r < model(page)->rowCount(); ++r)
            if (model(page)->campaignAt(r).id == 1)
                running = r;
    }
    ASSERT_GE(running, 0);
    int other = running == 0 ? 1 : 0;
    if (model(page)->campaignAt(other).campaignStatus.toUpper() == u"IN_PROGRESS")
        other = running + 1 < model(page)->rowCount() ? running + 1 : 2;
    tickRow(page, running);
    tickRow(page, other);
    click(page->selectionBar()->deleteButton());
    answerDialog(true);
    // isDeleting is also false before the work begins, so the wait asks for the failure message as
    // well.
    ASSERT_TRUE(spinUntil([&] { return !ctrl()->isDeleting.peek() && !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("1 deleted, 1 failed"));
    // The deleted id leaves the selection and the refused one stays, so the user can see which
    // campaign is left.
    EXPECT_EQ(ctrl()->campaigns.state.selectedIds.peek(), QList<qint64> { 1 });
    // One of the two went, so 45 - 1 = 44.
    EXPECT_EQ(page->footer()->total(), 44);
}

// The campaign type page on the shell's stack offers one way back, the top
// bar's arrow, and it leads to the list.
TEST_F(CampaignPagesTest, theTypePageOffersOneWayBackToTheList)
{
    CampaignsScreenDesktop* list = openCampaigns();
    ASSERT_TRUE(list);
    click(list->addButton());
    flushEvents();
    // The last page of the stack is the one on top; the cast gives null if the button led
    // elsewhere.
    auto* type = qobject_cast<AddCampaignScreenDesktop*>(nav()->stackPages().last());
    ASSERT_TRUE(type);
    // The check returns a list of faults. Comparing it with an empty list, rather than asking
    // whether it is empty, makes a failing test print them.
    EXPECT_EQ(fit_check::windowFaults(window.get()), QStringList());
    // The page has a back link of its own, which must stay hidden here, since the shell's arrow
    // already does its work.
    EXPECT_FALSE(type->backLink()->isVisible());
    ASSERT_TRUE(topBar()->backButton()->isVisible());
    click(topBar()->backButton());
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages().last() == list; }));
}

TEST_F(CampaignPagesTest, aCampaignIsCreatedThroughTheFourDrawers)
{
    CampaignsScreenDesktop* list = openCampaigns();
    ASSERT_TRUE(list);
    // Added from the list's second page.
    clickPage(list, 2);
    ASSERT_TRUE(spinUntil([&] { return list->currentPage() == 2 && !list->isBusy(); }));
    click(list->addButton());
    flushEvents();
    auto* type = qobject_cast<AddCampaignScreenDesktop*>(nav()->stackPages().last());
    ASSERT_TRUE(type);
    click(type->setupButton(1)); // e-mail
    flushEvents();
    auto* page = qobject_cast<CampaignSetupScreenDesktop*>(nav()->stackPages().last());
    ASSERT_TRUE(page);
    AddEditCampaignController* c = page->controller();
    EXPECT_EQ(c->campaignType.peek(), QStringLiteral("email"));
    // The steps open in order: the recipients card stays disabled until the basic details are
    // saved, and Submit stays disabled as long as steps are missing.
    EXPECT_FALSE(page->sectionCard(1)->isEnabled());
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_TRUE(toasts->messages().isEmpty());

    // Basic details: Close discards, Save keeps.
    click(page->sectionCard(0));
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr; }));
    // The drawer is asked for again for each step, because a pointer from an earlier one belongs
    // to a layer that has been closed.
    QWidget* drawer = topLayerContent();
    EXPECT_FALSE(drawerSave()->isEnabled());
    // The blanks at both ends are typed on purpose: the controller must hold "Autumn Fair", and so
    // must the request sent at the end.
    typeInto(drawer, "campaignNameField", QStringLiteral("  Autumn Fair  "));
    typeInto(drawer, "campaignDescriptionField", QStringLiteral("Invite the trade"));
    // The days are counted from today, so they lie ahead on whatever day the test runs: the start
    // in three days, the end in seven.
    const QDate start = QDate::currentDate().addDays(3);
    pickDate(drawer, "campaignStartField", start);
    pickDate(drawer, "campaignEndField", start.addDays(4));
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_setup_drawer"));
    ASSERT_TRUE(drawerSave()->isEnabled());
    click(drawerSave());
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));
    EXPECT_EQ(c->campaignName.peek(), QStringLiteral("Autumn Fair"));
    EXPECT_TRUE(page->sectionCard(1)->isEnabled());

    // Recipients: the lists load before the drawer opens.
    click(page->sectionCard(1));
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr && !c->contactLists.peek().isEmpty(); }));
    QList<QAbstractButton*> rows;
    // The list may have loaded before its rows are drawn. The rows are found as the visible
    // checkable buttons of the drawer, and the list is cleared on each round because the condition
    // runs many times.
    ASSERT_TRUE(spinUntil([&] {
        rows.clear();
        for (QAbstractButton* b : topLayerContent()->findChildren<QAbstractButton*>())
            if (b->isCheckable() && b->isVisible())
                rows << b;
        return !rows.isEmpty();
    }));
    click(rows.first());
    click(drawerSave());
    // The closed drawer and the step's done flag are both awaited, since the next card is clicked
    // right after.
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr && c->isRecipientsDone.peek(); }));

    // Template.
    click(page->sectionCard(2));
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr && !c->templates.peek().isEmpty(); }));
    ASSERT_TRUE(spinUntil([&] {
        rows.clear();
        for (QAbstractButton* b : topLayerContent()->findChildren<QAbstractButton*>())
            if (b->isCheckable() && b->isVisible())
                rows << b;
        return !rows.isEmpty();
    }));
    click(rows.first());
    click(drawerSave());
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr && c->isTemplateDone.peek(); }));
    // The first template offered must be of the campaign's own kind: the controller's type is
    // "email" and the template's is EMAIL.
    EXPECT_EQ(c->selectedTemplate.peek()->templateType, QStringLiteral("EMAIL"));

    // Frequency: start must stay below the end.
    click(page->sectionCard(3));
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr; }));
    drawer = topLayerContent();
    // Collects the reasons the user can see at this moment. An empty list means that nothing is
    // refused, and a list of exactly one also shows that no earlier reason was left behind. The
    // drawer is captured by reference, so the lambda follows the variable.
    const auto shownReasons = [&drawer] {
        QStringList out;
        for (QLabel* l : drawer->findChildren<QLabel*>())
            if (l->isVisible()
                && (l->text() == u"Must be greater than start" || l->text() == u"Enter a positive number"))
                out << l->text();
        return out;
    };
    // Just the start is filled in. Save stays disabled, and the reason belongs to the end field,
    // as that is the one to change.
    typeInto(drawer, "campaignStartRangeField", QStringLiteral("5"));
    EXPECT_FALSE(drawerSave()->isEnabled());
    // The refusal says why, under the field that stops it.
    EXPECT_EQ(shownReasons(), QStringList { QStringLiteral("Must be greater than start") });
    EXPECT_EQ(drawer->findChild<DrawerTextField*>(QStringLiteral("campaignEndRangeField"))->error(),
        QStringLiteral("Must be greater than start"));
    // A start of 0 is refused for a different reason, and that reason has to replace the one about
    // the end rather than join it.
    typeInto(drawer, "campaignStartRangeField", QStringLiteral("0"));
    EXPECT_EQ(shownReasons(), QStringList { QStringLiteral("Enter a positive number") });
    // 5 and 10 satisfy both rules, so the reasons go and Save is enabled.
    typeInto(drawer, "campaignStartRangeField", QStringLiteral("5"));
    typeInto(drawer, "campaignEndRangeField", QStringLiteral("10"));
    ASSERT_TRUE(drawerSave()->isEnabled());
    EXPECT_EQ(shownReasons(), QStringList());
    click(drawerSave());
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr && c->isFrequencyDone.peek(); }));
    EXPECT_EQ(page->cardSummary(3), QStringLiteral("5 – 10 seconds"));

    click(page->submitButton());
    // The recorded failures are added to the message, so a refused creation tells the server's
    // reason in the test's output.
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Campaign created successfully")); }))
        << toasts->failures().join(u'|').toStdString();
    // Back on the list, not on the type page: its first page holds the new
    // campaign (newest first), marked.
    ASSERT_TRUE(spinUntil([&] { return nav()->stackPages() == QList<QWidget*> { list }; }));
    const json::Object sent = lastBody("/campaigns/", "POST");
    // The name went out without its outer blanks, and the range is a JSON number, although it was
    // typed as text.
    EXPECT_EQ(sent.at("campaign_name"), "Autumn Fair");
    EXPECT_EQ(sent.at("time_span_start_range"), 5);
    ASSERT_TRUE(spinUntil([&] { return ctrl()->campaigns.state.total.peek() == 46; }));
    // Several changes follow the return to the list and their order is not fixed, so they are
    // awaited together: the load is over, page 1 is shown although the list was left on page 2,
    // and the new campaign is its first row.
    ASSERT_TRUE(spinUntil([&] {
        return !list->isBusy() && !ctrl()->campaigns.state.isLoading.peek() && list->currentPage() == 1
            && model(list)->rowCount() > 0 && model(list)->campaignAt(0).campaignName == u"Autumn Fair";
    })) << list->currentPage();
    EXPECT_TRUE(model(list)->isMarked(0));
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_created_shown_on_its_page"));
}

// The recipient and template drawers list their rows down to the drawer's
// foot at the sizes users run the window: no box of rows stops short of it
// over a white band.
TEST_F(CampaignPagesTest, theRecipientAndTemplateDrawersListRowsToTheirFoot)
{
    CampaignsScreenDesktop* list = openCampaigns();
    ASSERT_TRUE(list);
    click(list->addButton());
    flushEvents();
    auto* type = qobject_cast<AddCampaignScreenDesktop*>(nav()->stackPages().last());
    ASSERT_TRUE(type);
    click(type->setupButton(1)); // e-mail
    flushEvents();
    auto* page = qobject_cast<CampaignSetupScreenDesktop*>(nav()->stackPages().last());
    ASSERT_TRUE(page);
    AddEditCampaignController* c = page->controller();
    click(page->sectionCard(0));
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr; }));
    QWidget* drawer = topLayerContent();
    typeInto(drawer, "campaignNameField", QStringLiteral("Autumn Fair"));
    typeInto(drawer, "campaignDescriptionField", QStringLiteral("Invite the trade"));
    const QDate start = QDate::currentDate().addDays(3);
    pickDate(drawer, "campaignStartField", start);
    pickDate(drawer, "campaignEndField", start.addDays(4));
    click(drawerSave());
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));

    // The rows are found as the visible checkable buttons, which works for both drawers without
    // naming the kind of row either one uses.
    const auto rowsOf = [](QWidget* root) {
        QList<QAbstractButton*> rows;
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
            if (b->isCheckable() && b->isVisible())
                rows << b;
        return rows;
    };
    // One drawer to check: the card that opens it, a name for the trace and the screenshots, and
    // the condition that tells that its data has arrived.
    struct Step {
        int card;
        const char* name;
        std::function<bool()> loaded;
    };
    const QList<Step> steps { { 1, "recipients", [c] { return !c->contactLists.peek().isEmpty(); } },
        { 2, "templates", [c] { return !c->templates.peek().isEmpty(); } } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        click(page->sectionCard(step.card));
        ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr && step.loaded(); }));
        QList<QAbstractButton*> rows;
        ASSERT_TRUE(spinUntil([&] { return !(rows = rowsOf(topLayerContent())).isEmpty(); }));
        // Both sizes are tried on the same open drawer, so the list also has to follow a change of
        // the window and not just open at the right height.
        for (const QSize size : { QSize(1200, 700), QSize(1440, 900) }) {
            SCOPED_TRACE(size.width());
            window->resize(size);
            flushEvents();
            testing_support::waitUntilStill(window.get());
            // The drawer is read again after the resize, so the measurements are of the layer now
            // on top.
            drawer = topLayerContent();
            ASSERT_TRUE(drawer);
            // The lowest part of a row the user sees, and whether every row shows whole.
            int lowest = 0;
            bool allWhole = true;
            for (QAbstractButton* row : rowsOf(drawer)) {
                // The visible region is what the parents leave uncovered, in the row's own
                // coordinates. A row scrolled out entirely gives an empty rectangle and has no
                // place to measure, but it still shows that the list is longer than its box.
                const QRect seen = row->visibleRegion().boundingRect();
                if (seen.isEmpty()) {
                    allWhole = false;
                    continue;
                }
                if (seen.size() != row->size())
                    allWhole = false;
                lowest = std::max(lowest, row->mapTo(drawer, seen.bottomLeft()).y());
            }
            // If every row shows whole, the list is simply short and white space under it is
            // right. Otherwise the last visible row must come within 80 pixels of the foot: in a
            // drawer 700 high, down to 620 or further.
            if (!allWhole)
                EXPECT_GE(lowest, drawer->height() - 80) << "rows stop at " << lowest << " of " << drawer->height();
            testing_support::saveScreenshot(window.get(),
                QStringLiteral("campaign_setup_%1_drawer_%2").arg(QString::fromLatin1(step.name)).arg(size.width()));
        }
        // A row is chosen and saved at the end of each step, so the drawer has closed before the
        // next card is clicked.
        click(rowsOf(topLayerContent()).first());
        click(drawerSave());
        ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));
    }
}

TEST_F(CampaignPagesTest, aRefusedSaveKeepsTheSetupPage)
{
    openShell(kMasterAdmin);
    // The page is pushed directly and filled through its controller, because this test is about
    // the answer to Submit and not about the drawers.
    auto* page = new CampaignSetupScreenDesktop(QStringLiteral("whatsapp"));
    nav()->push(page, QStringLiteral("Campaign Setup"));
    flushEvents();
    AddEditCampaignController* c = page->controller();
    // The end, 8 September, lies two days before the start, 10 September. Saving the details this
    // way accepts that order, so the refusal is met on Submit. The times are in UTC, so the test
    // does not depend on the machine's time zone.
    c->saveBasicDetails(QStringLiteral("Night Sale"), QStringLiteral("Late offers"),
        QDateTime(QDate(2026, 9, 10), QTime(9, 0), QTimeZone::utc()),
        QDateTime(QDate(2026, 9, 8), QTime(9, 0), QTimeZone::utc()));
    ContactList l;
    l.id = 2;
    c->saveRecipients(l);
    Template t;
    t.id = 4; // a WhatsApp template of the business
    c->saveTemplate(t);
    c->saveFrequency(QStringLiteral("MINUTES"), 1, 3);
    flushEvents();
    // The depth of the stack is noted before the submit, to tell afterwards that no page was
    // closed.
    const int before = int(nav()->stackPages().size());
    ASSERT_TRUE(page->submitButton()->isEnabled());
    click(page->submitButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty() && !c->isSaving.peek(); }));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("End date must be after the start date."));
    flushEvents();
    EXPECT_EQ(int(nav()->stackPages().size()), before);
    // The finished steps stay finished after the refusal, so the user can put the dates right
    // without entering everything again.
    EXPECT_TRUE(c->isBasicDetailsDone.peek() && c->isFrequencyDone.peek());
}

TEST_F(CampaignPagesTest, theProfileShowsTheCampaignAndItsEditsReload)
{
    openShell(kMasterAdmin);
    auto* page = new CampaignProfileScreenDesktop(3);
    nav()->push(page, QStringLiteral("Campaign"));
    // shownState() is 2 once the campaign is on screen, and 1 stands for a campaign that was not
    // found. The second condition waits for the page's other loads as well, since the checks below
    // read the recipients too.
    ASSERT_TRUE(spinUntil([&] { return page->shownState() == 2 && !page->controller()->isLoadingAll(); }));
    ASSERT_TRUE(page->recipientsTable());
    // A campaign may have no template, and then no preview is ever built; without the second
    // condition the wait would run out for such a campaign.
    ASSERT_TRUE(spinUntil([&] {
        return page->findChild<QWidget*>(QStringLiteral("campaignTemplateBody")) != nullptr
            || page->controller()->campaign.peek()->messageTemplateInfo == std::nullopt;
    }));
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_profile"));
    // One page of recipients has been loaded, 20 of them.
    EXPECT_EQ(page->controller()->recipients.peek().size(), 20);

    click(page->basicDetailsEditLink());
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr; }));
    QWidget* drawer = topLayerContent();
    typeInto(drawer, "campaignEditNameField", QStringLiteral("Renamed Campaign"));
    click(drawerSave());
    ASSERT_TRUE(
        spinUntil([&] { return toasts->messages().contains(QStringLiteral("Campaign updated successfully")); }));
    const json::Object sent = lastBody("/campaigns/3/", "PATCH");
    EXPECT_EQ(sent.at("campaign_name"), "Renamed Campaign");
    // The start goes out in two forms: the one whose key ends in gmt has the "Z" that marks UTC,
    // and the other must come without it. With a "Z" on both, the second would be read as UTC too.
    ASSERT_TRUE(sent.contains("start_datetime_gmt"));
    EXPECT_TRUE(QString::fromStdString(std::string(sent.at("start_datetime_gmt").as_string())).endsWith(u'Z'));
    EXPECT_FALSE(QString::fromStdString(std::string(sent.at("start_datetime").as_string())).endsWith(u'Z'));
    // The message tells that the save was accepted; this waits for the campaign itself to carry
    // the new name and for the page to be back in its loaded state.
    ASSERT_TRUE(spinUntil([&] {
        return page->controller()->campaign.peek()->campaignName == u"Renamed Campaign" && page->shownState() == 2;
    }));

    // A second edit right after the first shows that the page's links still work once it has
    // reloaded.
    click(page->timeSpanEditLink());
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr; }));
    drawer = topLayerContent();
    typeInto(drawer, "campaignEditEndRange", QStringLiteral("40"));
    click(drawerSave());
    ASSERT_TRUE(spinUntil([&] { return page->controller()->campaign.peek()->timeSpanEndRange == 40; }));
    EXPECT_EQ(lastBody("/campaigns/3/", "PATCH").at("time_span_end_range"), 40);
}

TEST_F(CampaignPagesTest, longTextsOnTheProfileEndInAnEllipsisInsideTheirCards)
{
    window->resize(1200, 700);
    openShell(kMasterAdmin);
    auto* page = new CampaignProfileScreenDesktop(3);
    nav()->push(page, QStringLiteral("Campaign"));
    ASSERT_TRUE(spinUntil([&] { return page->shownState() == 2 && !page->controller()->isLoadingAll(); }));
    click(page->basicDetailsEditLink());
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr; }));
    // Twelve letters taken 21 times make 252, cut to 250. There is no blank in the text, so it
    // cannot be wrapped between words and has to be shortened.
    const QString longName = QStringLiteral("Springlaunch").repeated(21).left(250);
    typeInto(topLayerContent(), "campaignEditNameField", longName);
    click(drawerSave());
    ASSERT_TRUE(spinUntil(
        [&] { return page->controller()->campaign.peek()->campaignName == longName && page->shownState() == 2; }));
    // The drawer must be gone and the window still before anything is measured, or the screenshot
    // would show the layer over the cards.
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_profile_long_name_1200x700"));

    auto* name = page->findChild<QLabel*>(QStringLiteral("campaignProfileName"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    EXPECT_EQ(name->toolTip(), longName);
    QWidget* card = name->parentWidget();
    // The label's right edge is carried into the card's coordinates before it is compared with the
    // card's width.
    EXPECT_LE(name->mapTo(card, QPoint(name->width(), 0)).x(), card->width());
    // Every recipient cell too narrow for its text ends in "…" and holds it
    // whole in its tooltip; one that takes several lines ends the line it
    // cuts in "…".
    QWidget* table = page->recipientsTable();
    ASSERT_TRUE(table);
    for (QLabel* cell : table->findChildren<QLabel*>()) {
        // Cells without a tooltip, and those whose full text would fit on one line, have nothing
        // to shorten and are passed over.
        if (cell->toolTip().isEmpty() || cell->fontMetrics().horizontalAdvance(cell->toolTip()) <= cell->width())
            continue;
        const QStringList lines = cell->text().split(QLatin1Char('\n'));
        // One line with the ellipsis is enough, because in a wrapped cell the cut need not be on
        // the last line.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.endsWith(QChar(0x2026)); }))
            << cell->toolTip().toStdString();
    }
}

// At both window sizes a short name shows whole, the template preview can be
// scrolled to and read from its first line to its last, and the recipients'
// headers and dates read whole, on more lines where their column is narrow.
TEST_F(CampaignPagesTest, theProfileShowsAShortNameTheWholeTemplateAndTheRecipientsColumns)
{
    openShell(kMasterAdmin);
    auto* page = new CampaignProfileScreenDesktop(3);
    nav()->push(page, QStringLiteral("Campaign"));
    ASSERT_TRUE(spinUntil([&] { return page->shownState() == 2 && !page->controller()->isLoadingAll(); }));
    click(page->basicDetailsEditLink());
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr; }));
    const QString name = QStringLiteral("Walk Spring Run"); // 15 letters
    typeInto(topLayerContent(), "campaignEditNameField", name);
    click(drawerSave());
    ASSERT_TRUE(spinUntil(
        [&] { return page->controller()->campaign.peek()->campaignName == name && page->shownState() == 2; }));
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() == nullptr; }));
    // The six headers are labels too, so more than six means that at least one recipient row has
    // been drawn.
    ASSERT_TRUE(spinUntil([&] { return page->recipientsTable()->findChildren<QLabel*>().size() > 6; }));
    for (const QSize size : { QSize(1200, 700), QSize(1440, 900) }) {
        window->resize(size);
        testing_support::waitUntilStill(window.get());
        const QString at = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        auto* shownName = page->findChild<QLabel*>(QStringLiteral("campaignProfileName"));
        ASSERT_TRUE(shownName);
        EXPECT_EQ(shownName->text(), name) << at.toStdString();
        // The text being unshortened is not enough: the label must also be wide enough to draw it,
        // or the end would be clipped without a sign.
        EXPECT_GE(shownName->width(), shownName->fontMetrics().horizontalAdvance(name)) << at.toStdString();

        auto* html = page->findChild<QTextBrowser*>(QStringLiteral("campaignTemplateBody"));
        ASSERT_TRUE(html);
        // The preview must be as high as its document, so it never scrolls inside itself and the
        // page's column does all the scrolling. The document's height is a fraction and is rounded
        // up, so that not even part of a pixel line is missing.
        EXPECT_GE(html->viewport()->height(), int(std::ceil(html->document()->size().height()))) << at.toStdString();
        // The column scrolls to the preview's last line.
        QScrollArea* column = nullptr;
        // Walks up from the preview to the nearest scroll area around it. The preview scrolls by a
        // different class and is not taken for the column; the walk starts at its parent in any
        // case.
        for (QWidget* w = html->parentWidget(); w && !column; w = w->parentWidget())
            column = qobject_cast<QScrollArea*>(w);
        ASSERT_TRUE(column);
        testing_support::wheel(column->viewport(), 30);
        // The preview's rectangle is put into the viewport's coordinates after the scroll, so
        // containing it means that the whole preview is in view at once.
        const QRect box(html->mapTo(column->viewport(), QPoint()), html->size());
        EXPECT_TRUE(column->viewport()->rect().contains(box)) << at.toStdString();
        testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_profile_template_") + at);

        QWidget* table = page->recipientsTable();
        // At least 108 pixels of the table must be visible after that scroll, so the template does
        // not push the recipients out of sight.
        EXPECT_GE(table->visibleRegion().boundingRect().height(), 36 * 3) << at.toStdString();
        int heads = 0;
        int dates = 0;
        for (QLabel* cell : table->findChildren<QLabel*>()) {
            const QString whole = wholeTextOf(cell);
            const bool header = isRecipientsHeader(cell);
            const bool date = isShownDate(whole);
            // A bool counts as 0 or 1 here, so the two sums are the numbers of headers and of
            // dates found.
            heads += header;
            dates += date;
            if (header || date)
                expectReadsWhole(cell, whole, header, at);
        }
        // The counts guard the loop above: if no cell were recognised as a header or a date, it
        // would check nothing and still pass.
        EXPECT_EQ(heads, 6) << at.toStdString();
        EXPECT_GT(dates, 6) << at.toStdString();
        EXPECT_EQ(testing_support::cutAtTheSides(page), QStringList()) << at.toStdString();
    }
}

// The recipients table fits its card at every window width, with no
// sideways scroll: its columns share the card 3:3:2:2:3:3, headers and dates
// take a second line rather than be cut, and a long name, address or status
// ends in "…" with the whole in the tooltip.
TEST_F(CampaignPagesTest, theRecipientRowsAlternateWhiteAndLightGreyFromWhite)
{
    openShell(kMasterAdmin);
    auto* page = new CampaignProfileScreenDesktop(3);
    nav()->push(page, QStringLiteral("Campaign"));
    ASSERT_TRUE(spinUntil([&] { return page->shownState() == 2 && !page->controller()->isLoadingAll(); }));
    const QList<CampaignRecipient> held = page->controller()->recipients.peek();
    ASSERT_GE(held.size(), 4);
    QWidget* table = page->recipientsTable();
    // More than 24 labels are the six headers and more than three rows of six, so the fourth
    // recipient's row has begun to be drawn.
    ASSERT_TRUE(spinUntil([&] { return table->findChildren<QLabel*>().size() > 6 * 4; }));
    window->resize(1440, 900);
    testing_support::waitUntilStill(window.get());
    // The picture is brought to a 32-bit format without transparency, so a pixel can be compared
    // directly with the opaque colour value below.
    const QImage drawn = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb grey = tokens::color(tokens::kOddRowTint).rgb();
    // Each recipient's row by its name's cell: the share of its width in the grey.
    const auto greyShare = [&](const CampaignRecipient& rec) {
        for (QLabel* cell : table->findChildren<QLabel*>()) {
            // The tooltip is preferred because a long name is shortened on screen and would not
            // equal the recipient's.
            const QString whole = cell->toolTip().isEmpty() ? cell->text() : cell->toolTip();
            if (whole != rec.recipientName || !cell->isVisible())
                continue;
            const int y = cell->geometry().center().y();
            int tinted = 0;
            for (int x = 0; x < drawn.width(); ++x)
                tinted += drawn.pixel(x, y) == grey ? 1 : 0;
            return double(tinted) / drawn.width();
        }
        ADD_FAILURE() << "no cell names " << rec.recipientName.toStdString();
        return -1.0;
    };
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_profile_recipient_rows"));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Rows 0 and 2 must have no grey pixel at all. Rows 1 and 3 need more than 0.3 of the
        // line, not all of it, because letters and other drawing cover part of the tint.
        if (i % 2)
            EXPECT_GT(greyShare(held[i]), 0.3);
        else
            EXPECT_EQ(greyShare(held[i]), 0.0);
    }
}

TEST_F(CampaignPagesTest, theRecipientsTableFitsItsCardAtEveryWindowWidth)
{
    const QString longName = QStringLiteral("Maximiliana Featherstonehaugh-Worthington");
    const QString longEmail
        = QStringLiteral("maximiliana.featherstonehaugh-worthington@harbourlights-logistics.example");
    // The server sends the code, while the cell shows words, so the expected text is made with the
    // same function that the profile has for it.
    const QString longStatus = campaign_profile::humanise(QStringLiteral("AWAITING_PROVIDER_CONFIRMATION"));
    // The rewrite is set up before the page is pushed, so the first answer already carries the
    // long texts. The lambda refers to strings of this test, which live until it ends.
    server().rewriteNext(
        "/campaigns/3/recipients/",
        [&](const std::string& body) {
            auto page = json::parseObject(QByteArray::fromStdString(body));
            json::Value* rows = page ? page->if_contains("results") : nullptr;
            // A body of another shape, or one without recipients, is passed on unchanged; the
            // search for the long texts further down then fails and says which is absent.
            if (!rows || !rows->is_array() || rows->get_array().empty() || !rows->get_array().front().is_object())
                return body;
            json::Object& first = rows->get_array().front().get_object();
            first["recipient_name"] = json::fromQString(longName);
            first["recipient_email"] = json::fromQString(longEmail);
            first["message_status"] = "AWAITING_PROVIDER_CONFIRMATION";
            return json::serialize(json::Value(std::move(*page))).toStdString();
        },
        100);
    openShell(kMasterAdmin);
    auto* page = new CampaignProfileScreenDesktop(3);
    nav()->push(page, QStringLiteral("Campaign"));
    ASSERT_TRUE(spinUntil([&] { return page->shownState() == 2 && !page->controller()->isLoadingAll(); }));
    ASSERT_TRUE(spinUntil([&] { return page->recipientsTable()->findChildren<QLabel*>().size() > 6; }));
    // The shares add up to 16, in the order of the headers from left to right.
    const int stretch[] = { 3, 3, 2, 2, 3, 3 };
    for (const int width : { 1200, 1240, 1280, 1320, 1440, 1920 }) {
        window->resize(width, width == 1920 ? 1080 : 800);
        testing_support::waitUntilStill(window.get());
        QWidget* table = page->recipientsTable();
        // The table is brought into view as a user scrolls the column to it.
        testing_support::wheelOver(table, 4);
        testing_support::waitUntilStill(window.get());
        const QString at = QString::number(width);
        testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_profile_recipients_") + at);

        // Each of these checks returns the texts at fault, and comparing with an empty list makes
        // a failure print them. They cover different cuts: at the sides, in the text itself, and
        // at the top or bottom.
        EXPECT_EQ(testing_support::cutAtTheSides(page), QStringList()) << width;
        EXPECT_EQ(testing_support::textsCutShort(table), QStringList()) << width;
        EXPECT_EQ(fit_check::cutAtTopOrBottom(table), QStringList()) << width;
        // The card holds every cell whole: nothing lies past its edge.
        // The card: the table's ancestor that the page's column holds.
        QWidget* card = table;
        // A scroll area holds a viewport, and the viewport holds the content widget, so a card is
        // a widget whose grandparent's parent is a scroll area. Comparing with widget() makes sure
        // that the parent really is that area's content.
        const auto heldByAColumn = [](QWidget* w) {
            QWidget* content = w->parentWidget();
            QWidget* view = content ? content->parentWidget() : nullptr;
            auto* column = view ? qobject_cast<QScrollArea*>(view->parentWidget()) : nullptr;
            return column && column->widget() == content;
        };
        // Climbs from the table until the widget sits directly in the column's content. Without
        // such a column the climb ends at null, which the assertion catches.
        while (card && !heldByAColumn(card))
            card = card->parentWidget();
        ASSERT_TRUE(card) << width;
        const QList<QLabel*> cells = table->findChildren<QLabel*>();
        for (QLabel* cell : cells) {
            // Cell and card have different origins, so the cell's corner is mapped into the card
            // before the rectangles are compared.
            const QRect inCard(cell->mapTo(card, QPoint()), cell->size());
            EXPECT_TRUE(card->rect().contains(inCard))
                << width << " past the card: '" << cell->text().toStdString() << "'";
        }
        // The headers, left to right, each as wide as its share.
        QList<QLabel*> heads;
        for (QLabel* cell : cells)
            if (isRecipientsHeader(cell))
                heads << cell;
        // The order in which child widgets are found does not tell where they stand, so the
        // headers are sorted by their left edge. Both the shares and the column search below rely
        // on this order.
        std::sort(heads.begin(), heads.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        ASSERT_EQ(heads.size(), 6) << width;
        // The first column has three shares, so a third of its width is one share. At 180 pixels a
        // share is 60, and Type, with two, must be 120, give or take two pixels for rounding.
        const double unit = heads.front()->width() / 3.0;
        for (int c = 0; c < 6; ++c)
            EXPECT_NEAR(heads[c]->width(), unit * stretch[c], 2.0) << width << " column " << c;
        EXPECT_LE(heads.back()->x() + heads.back()->width(), table->width()) << width;

        int wholeOrWrapped = 0;
        for (QLabel* cell : cells) {
            const QString whole = wholeTextOf(cell);
            if (isRecipientsHeader(cell) || isShownDate(whole)) {
                expectReadsWhole(cell, whole, isRecipientsHeader(cell), at);
                ++wholeOrWrapped;
            }
        }
        EXPECT_GT(wholeOrWrapped, 6) << width;
        // The long texts end in "…" inside their column, whole in the tooltip.
        for (const QString& longText : { longName, longEmail, longStatus }) {
            // The text is compared as well as the tooltip, so a cell that shows a long text in
            // full is found too and then fails the ellipsis check with a clear message.
            QLabel* shown = nullptr;
            for (QLabel* cell : cells)
                if (cell->toolTip() == longText || cell->text() == longText)
                    shown = cell;
            ASSERT_TRUE(shown) << width << " " << longText.toStdString();
            EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << width << " " << shown->text().toStdString();
            EXPECT_EQ(shown->toolTip(), longText) << width;
            // With the headers sorted, the last one that starts at or before the cell, within a
            // pixel, is the column the cell stands in.
            const QLabel* column = nullptr;
            for (QLabel* head : heads)
                if (head->x() <= shown->x() + 1)
                    column = head;
            ASSERT_TRUE(column) << width;
            EXPECT_LE(shown->x() + shown->width(), column->x() + column->width() + 1)
                << width << " runs out of its column: " << longText.toStdString();
        }
    }
}

TEST_F(CampaignPagesTest, closingTheProfileMidLoadIsSafeAndAnUnknownIdIsNotFound)
{
    openShell(kMasterAdmin);
    auto* page = new CampaignProfileScreenDesktop(3);
    nav()->push(page, QStringLiteral("Campaign"));
    // The page is closed before its requests are answered, and no events are run in between. The
    // answers then arrive for a page that has left the stack.
    nav()->pop();
    // Waiting for the answers is the check itself: if one still reached into the closed page, the
    // run would break here and not in some later test.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    auto* missing = new CampaignProfileScreenDesktop(47); // another business's
    nav()->push(missing, QStringLiteral("Campaign"));
    // State 1 is the not-found view, as opposed to 2 for a loaded campaign.
    ASSERT_TRUE(spinUntil([&] { return missing->shownState() == 1; }));
}

TEST_F(CampaignPagesTest, theTimeSpanDrawerSaysWhyItRefusesAndTakesAStartOfZero)
{
    openShell(kMasterAdmin);
    auto* page = new CampaignProfileScreenDesktop(3);
    nav()->push(page, QStringLiteral("Campaign"));
    ASSERT_TRUE(spinUntil([&] { return page->shownState() == 2 && !page->controller()->isLoadingAll(); }));
    click(page->timeSpanEditLink());
    ASSERT_TRUE(spinUntil([&] { return drawerSave() != nullptr; }));
    QWidget* drawer = topLayerContent();
    // Reads what the field holds after its own input rules have been applied, which may differ
    // from the keys that were pressed.
    const auto shown = [drawer](const char* name) {
        return drawer->findChild<QWidget*>(QString::fromLatin1(name))->findChild<QLineEdit*>()->text();
    };
    // The count is taken after the page has loaded, as a starting point: a refusal in the drawer
    // must leave it as it is, and a save that is sent must raise it.
    const int patches = server().callCount("/campaigns/3/");

    // Letters never reach the field: "abc" leaves it empty.
    typeInto(drawer, "campaignEditStartRange", QStringLiteral("abc"));
    EXPECT_EQ(shown("campaignEditStartRange"), QString());
    // In this drawer Save can be clicked with an empty field and answers with a message, unlike
    // the setup page's drawer, whose Save is disabled. The message is checked without a wait,
    // since no request is involved.
    click(drawerSave());
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please enter valid numbers")));

    // Equal values are the edge of the rule: the end must be greater than the start, so 5 and 5
    // are refused.
    typeInto(drawer, "campaignEditStartRange", QStringLiteral("5"));
    typeInto(drawer, "campaignEditEndRange", QStringLiteral("5"));
    click(drawerSave());
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("End range must be greater than start range")));
    EXPECT_EQ(server().callCount("/campaigns/3/"), patches);
    testing_support::saveScreenshot(window.get(), QStringLiteral("campaign_time_span_refused"));

    typeInto(drawer, "campaignEditStartRange", QStringLiteral("0"));
    typeInto(drawer, "campaignEditEndRange", QStringLiteral("a1b2"));
    // The letters are dropped one by one and the digits stay in order, so "a1b2" leaves "12".
    EXPECT_EQ(shown("campaignEditEndRange"), QStringLiteral("12"));
    click(drawerSave());
    // The drawer sends a start of 0; the stand-in asks for at least 1 and says so.
    ASSERT_TRUE(spinUntil([&] { return server().callCount("/campaigns/3/") > patches; }));
    const json::Object sent = lastBody("/campaigns/3/", "PATCH");
    EXPECT_EQ(sent.at("time_span_start_range"), 0);
    EXPECT_EQ(sent.at("time_span_end_range"), 12);
    // The server's own reason reaches the user unchanged. The drawer stays open after it, and the
    // steps below go on typing into the same one.
    ASSERT_TRUE(spinUntil([&] {
        return toasts->failures().contains(QStringLiteral("time_span_start_range must be a positive whole number."));
    }));
    // Just the start is put right; the 12 entered before is still in the field and goes out with
    // it.
    typeInto(drawer, "campaignEditStartRange", QStringLiteral("3"));
    click(drawerSave());
    ASSERT_TRUE(spinUntil([&] { return page->controller()->campaign.peek()->timeSpanEndRange == 12; }));
    EXPECT_EQ(page->controller()->campaign.peek()->timeSpanStartRange, 3);
}
