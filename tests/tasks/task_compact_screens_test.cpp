// The compact task screens on their routes in a 360 x 724 window against the
// stand-in, driven by clicks and keys: the list's tabs, search, long-press
// selection and delete (all and partly failing), the quick-add row, the
// filter sheet's Apply, Clear All and date rule, the detail's rows and
// actions, and the gallery's pictures.

#include "../support/screen_support.h"
#include "common_widgets/app_list_footer/app_list_footer.h"
#include "utils/env.h"
#include "core/lifetime.h"
#include "tasks_fixture.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "controller/home_controller.h"
#include "models/task/task_texts.h"
#include "utils/query_encoder.h"
#include "core/navigator.h"
#include "pages/dev/gallery_support.h"
#include "pages/dev/task_screens_gallery.h"
#include "pages/task/compact/task_detail_screen.h"
#include "pages/task/compact/task_screen.h"
#include "pages/task/widget/filter_bottom_sheet.h"
#include "pages/task/widget/filter_key.h"
#include "pages/task/widget/inline_task_quick_add.h"
#include "pages/task/widget/task_list_tile.h"
#include "pages/task/widget/task_tab_content.h"
#include "routes/feature_routes.h"

#include "common_widgets/date_picker/dt_calendar.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

using testing_support::await;
using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Holds the steps the tests share. openList() opens the list and waits for its data, the input
// helpers hold, type and click as a user would, and find() and sheetRow() look widgets up among
// those visible in the window. The tests then compare three sides: what the screen shows, what the
// controller from ctrl() holds, and which request the test server last received. Answers arrive
// through the event loop, so a test waits on a condition with spinUntil before it reads a result.
// Tiles can be replaced when the list redraws, so tests keep task ids and fetch the tiles again.
class TaskCompactTest : public testing_support::PhoneWindowTest<TasksTest> {
protected:
    // Something under the screens to go back to, as the shell is.
    QString routeUnder() const override { return QStringLiteral("/academy"); }

    // Returns the first visible match or null, so the same call serves for "is shown" and "is
    // gone". findChildren also returns hidden widgets, such as those of a covered page, which is
    // why visibility is checked here. The default null name matches every object name.
    template <class T = QWidget> T* find(const QString& name = {}) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Looks the controller up on each call instead of keeping a pointer. openList() allows for a
    // null result while it waits.
    static TaskController* ctrl() { return core::find<TaskController>(); }
    static QString route() { return core::Navigator::instance().currentRoute(); }

    // The list with its first page, option lists and users in.
    TaskScreen* openList()
    {
        core::Navigator::instance().to(QStringLiteral("/tasks"));
        auto* screen = qobject_cast<TaskScreen*>(core::Navigator::instance().currentPage());
        // EXPECT_ is used here because a fatal gtest assertion needs a function that returns void,
        // and this one returns the screen. The helpers that use ASSERT_ return void for the same
        // reason.
        EXPECT_TRUE(screen);
        // Rows alone are not enough: tests go on to open the status, priority, type and assignee
        // pickers, whose choices come from these option lists. At least one row is required, so a
        // starting tab without tasks would run this wait into its timeout.
        EXPECT_TRUE(spinUntil([] {
            TaskController* c = ctrl();
            return c && !c->list.tasks.state.isLoading.peek() && !c->list.tasks.state.rows.peek().isEmpty()
                && !c->options.statusOptions.isEmpty() && !c->options.priorityOptions.isEmpty()
                && !c->options.taskTypeOptions.isEmpty() && c->options.assignableUsersLoaded.peek();
        }));
        waitForAnswers();
        // Rows in the controller and tiles on the screen are two separate steps, and callers index
        // tiles() right after this returns. The null check keeps a failed cast above from being
        // dereferenced; the wait then fails instead.
        EXPECT_TRUE(spinUntil([screen] { return screen && !screen->currentTab()->tiles().isEmpty(); }));
        flushEvents();
        return screen;
    }

    // Clicks the tab at a zero-based index; 0 is "all", 1 is "to-do" and 3 is "completed". It
    // returns without waiting for the load, so callers wait for the new status and for loading to
    // end.
    void clickTab(TaskScreen* screen, int index)
    {
        auto* strip = screen->findChild<AppTabBarCommonWidget*>(QStringLiteral("taskTabBar"));
        ASSERT_NE(strip, nullptr);
        const QPoint at = strip->buttonRect(index).center();
        // QTest sends the event straight to the widget it is given, with no hit test. childAt()
        // finds the child a real click would reach; null means no child covers the point and the
        // strip takes the click itself. The point then has to be mapped into the target's own
        // coordinates.
        QWidget* target = strip->childAt(at);
        if (!target)
            target = strip;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(strip, at));
        flushEvents();
    }

    // Holds the press until the selection mode starts.
    void longPress(QWidget* w)
    {
        // Starting the selection can redraw the list and delete the pressed tile while the button
        // is still down. The QPointer turns null in that case and the release is skipped, where a
        // raw pointer would dangle.
        QPointer<QWidget> held(w);
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(spinUntil([] { return ctrl()->selection.selectionModeOn.peek(); }));
        if (held)
            QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(20, 20));
        flushEvents();
    }

    // Replaces the field's text through real key events: focus by click, select all, Backspace,
    // then type. The click must come first because typeIntoFocus writes to whichever widget has
    // the focus. An empty text just clears the field.
    void typeInto(QLineEdit* edit, const QString& text)
    {
        ASSERT_TRUE(edit);
        click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (!text.isEmpty())
            testing_support::typeIntoFocus(text);
        flushEvents();
    }

    // Finds a sheet's row by the exact, case-sensitive text of its label and returns the label's
    // parent, which is what gets clicked. It gives null until the sheet has been built, so callers
    // poll it inside spinUntil and keep the pointer that ended the wait.
    QWidget* sheetRow(const QString& label) const
    {
        for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("sheetRowLabel")))
            if (l->isVisible() && l->text() == label)
                return l->parentWidget();
        return nullptr;
    }

    // Opens the filter sheet from the current tab's search bar and returns it, or null if the
    // button or the sheet is missing. The search starts at currentTab() so that a bar of the same
    // name in another tab cannot be picked.
    TaskFilterSheet* openFilter(TaskScreen* screen)
    {
        auto* search = screen->currentTab()->findChild<InlineSearchBar*>(QStringLiteral("taskSearch"));
        EXPECT_TRUE(search && search->filterButton());
        if (!search || !search->filterButton())
            return nullptr;
        click(search->filterButton());
        EXPECT_TRUE(spinUntil([this] { return find<TaskFilterSheet>() != nullptr; }));
        // The sheet exists before it has come to rest. A click aimed while it still moves could
        // land beside its target, so the helper waits for the window to stop changing.
        testing_support::waitUntilStill(window.get());
        return find<TaskFilterSheet>();
    }
};

// Gives the distinct statuses in lower case, in tile order: tiles with "To-Do", "to-do" and
// "completed" give "to-do", "completed". No tiles give an empty list, so comparing with a
// one-element list also proves that something is shown.
QStringList taskCompactStatuses(const QList<TaskListTile*>& tiles)
{
    QStringList out;
    for (TaskListTile* t : tiles)
        out.append(t->task().status.toLower());
    out.removeDuplicates();
    return out;
}

} // namespace

TEST_F(TaskCompactTest, theTabsPickTheirStatusAskTheServerAndAreRemembered)
{
    // Registered before the list opens, because the screen's starting tab is expected to come from
    // taskTabIndex. The locator takes ownership; home is a borrowed pointer, used later to see the
    // chosen tab written back.
    auto* home = core::ServiceLocator::instance().put(std::make_unique<HomeController>());
    home->taskTabIndex = 7; // out of range: the last tab
    TaskScreen* screen = openList();
    // The four tabs have indexes 0 to 3, so the stored 7 is brought down to 3, the completed tab.
    EXPECT_EQ(screen->tabController()->index(), 3);
    EXPECT_EQ(screen->currentTab()->status(), u"completed");
    EXPECT_EQ(taskCompactStatuses(screen->currentTab()->tiles()), QStringList({ "completed" }));
    saveScreenshot(window.get(), QStringLiteral("task_compact_list_completed"));

    clickTab(screen, 1);
    // Both halves matter. The status can change while the load still runs, and isLoading can read
    // false before the load has begun.
    ASSERT_TRUE(spinUntil(
        [] { return ctrl()->list.statusTab.peek() == u"to-do" && !ctrl()->list.tasks.state.isLoading.peek(); }));
    waitForAnswers();
    EXPECT_EQ(lastQuery("/tasks/").queryItemValue(QStringLiteral("status")), u"to-do");
    // The click is written back to the home controller, replacing the 7 set above, so the next
    // opening starts on this tab.
    EXPECT_EQ(home->taskTabIndex.peek(), 1);
    ASSERT_TRUE(spinUntil([screen] { return !screen->currentTab()->tiles().isEmpty(); }));
    EXPECT_EQ(taskCompactStatuses(screen->currentTab()->tiles()), QStringList({ "to-do" }));

    clickTab(screen, 0);
    ASSERT_TRUE(spinUntil(
        [] { return ctrl()->list.statusTab.peek() == u"all" && !ctrl()->list.tasks.state.isLoading.peek(); }));
    waitForAnswers();
    // The "all" tab is expressed by leaving the status parameter out, not by sending status=all.
    EXPECT_FALSE(lastQuery("/tasks/").hasQueryItem(QStringLiteral("status")));
    ASSERT_TRUE(
        spinUntil([screen] { return screen->currentTab()->tiles().size() == ctrl()->list.tasks.state.rows.size(); }));
    // More than two different statuses show that the tab really mixes tasks. Rows left from the
    // to-do tab would give just one.
    EXPECT_GT(taskCompactStatuses(screen->currentTab()->tiles()).size(), 2);
    // "Showing N Tasks" starts where the cards under it start.
    auto* count = screen->currentTab()->findChild<CommonListCountSortWidget*>(QStringLiteral("taskCount"));
    ASSERT_TRUE(count);
    // The two widgets have different parents, so both left edges are mapped to the window before
    // they are compared.
    EXPECT_EQ(count->countLine()->mapTo(window.get(), QPoint()).x(),
        screen->currentTab()->tiles().first()->mapTo(window.get(), QPoint()).x());
    saveScreenshot(window.get(), QStringLiteral("task_compact_list"));
}

TEST_F(TaskCompactTest, aSearchTypedWhileALoadRunsWinsAndFillsTheFilterTitle)
{
    TaskScreen* screen = openList();
    // Copied, since the search below replaces the rows. Taking index 5 needs at least six rows on
    // the first page.
    const Task wanted = ctrl()->list.tasks.state.rows.peek().at(5);
    QString word;
    // Picks the first word of more than three characters made of letters alone. "the" is too short
    // and "Q3-plan" holds a digit and a hyphen, so both are passed over. The test stops here if
    // the title has no such word.
    for (const QString& w : wanted.title.split(u' '))
        if (w.size() > 3 && std::all_of(w.begin(), w.end(), [](QChar ch) { return ch.isLetter(); })) {
            word = w;
            break;
        }
    ASSERT_FALSE(word.isEmpty());
    // A slow reload is under way when the search is typed.
    server().delayNext("/tasks/", 800);
    // The reload is started on the controller's lifetime and not awaited, so it is still running
    // while the search is typed. The assertion after it proves the overlap; without that the test
    // could pass with no two loads competing.
    ctrl()->lifetime().start(ctrl()->refreshTasks());
    ASSERT_TRUE(ctrl()->list.tasks.state.isLoading.peek());
    auto* search = screen->currentTab()->findChild<InlineSearchBar*>(QStringLiteral("taskSearch"));
    ASSERT_NE(search, nullptr);
    typeInto(search->input(), word);
    // The list's search and the filter sheet's title share one value, so text typed in the bar is
    // already in the filter's title input.
    EXPECT_EQ(ctrl()->filters.filterTitleInput.text(), word);
    ASSERT_TRUE(spinUntil([&] {
        return lastQuery("/tasks/").queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded) == word
            && !ctrl()->list.tasks.state.isLoading.peek();
    })) << lastQuery("/tasks/").toString().toStdString()
        << " searched " << ctrl()->list.tasks.state.searchText.peek().toStdString() << " loading "
        << ctrl()->list.tasks.state.isLoading.peek();
    waitForAnswers();
    flushEvents();
    // If the delayed, unsearched answer replaced the search result, a title without the word would
    // turn up among these tiles.
    const QList<TaskListTile*> tiles = screen->currentTab()->tiles();
    ASSERT_FALSE(tiles.isEmpty());
    for (TaskListTile* t : tiles)
        EXPECT_TRUE(t->task().title.contains(word, Qt::CaseInsensitive)) << t->task().title.toStdString();
}

TEST_F(TaskCompactTest, aLongPressSelectsAndTheSelectionIsDeleted)
{
    TaskScreen* screen = openList();
    QList<TaskListTile*> tiles = screen->currentTab()->tiles();
    ASSERT_GE(tiles.size(), 3);
    // The ids are taken before the press, because the tiles may be replaced once selection mode
    // starts.
    const qint64 a = tiles[0]->task().id, b = tiles[1]->task().id;
    longPress(tiles[0]);
    EXPECT_EQ(ctrl()->selection.selectedIds.peek(), QList<qint64>({ a }));
    // Selection mode hides the tabs, the search and the quick-add row.
    EXPECT_FALSE(find<AppTabBarCommonWidget>(QStringLiteral("taskTabBar")));
    EXPECT_FALSE(find<InlineSearchBar>(QStringLiteral("taskSearch")));
    EXPECT_FALSE(find<InlineTaskQuickAdd>());
    // The tiles are fetched again after the long press; the pointers in the local list are not
    // used from here on.
    ASSERT_TRUE(spinUntil([screen] { return screen->currentTab()->tiles().size() > 2; }));
    click(screen->currentTab()->tiles()[1], QPoint(20, 20));
    EXPECT_EQ(ctrl()->selection.selectedIds.peek(), QList<qint64>({ a, b }));
    // The pills ignore touches while rows are chosen: a tap on one selects its task.
    TaskListTile* third = screen->currentTab()->tiles()[2];
    const qint64 c3 = third->task().id;
    click(third, third->statusDropdown()->geometry().center());
    EXPECT_EQ(ctrl()->selection.selectedIds.peek(), QList<qint64>({ a, b, c3 }));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("dtMenu")));
    // A second tap takes the third task out again and leaves the other two in the order they were
    // chosen.
    click(screen->currentTab()->tiles()[2], QPoint(20, 20));
    EXPECT_EQ(ctrl()->selection.selectedIds.peek(), QList<qint64>({ a, b }));
    auto* del = find<QPushButton>(QStringLiteral("selectionDelete"));
    ASSERT_NE(del, nullptr);
    // The button's label carries the number of chosen tasks, two after the third was dropped, and
    // it may update a little after the selection itself.
    ASSERT_TRUE(spinUntil([del] { return del->text() == QStringLiteral("Delete (2)"); }));
    saveScreenshot(window.get(), QStringLiteral("task_compact_selection"));

    // Dismissing the question deletes nothing.
    click(del);
    auto* dialog = window->findChild<DtConfirmDialog*>(QStringLiteral("compactDeleteDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete Tasks"));
    EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to delete 2 task(s)?"));
    const std::string pathA = "/tasks/" + std::to_string(a) + "/";
    // A baseline of the requests to this task's own address. The same count after Cancel proves
    // that no delete was sent.
    const int before = calls(pathA.c_str());
    click(dialog->cancelButton());
    // The dialog is looked up by the same name again below, so the first one has to be gone or the
    // lookup could return it instead of the new one.
    ASSERT_TRUE(
        spinUntil([this] { return !window->findChild<DtConfirmDialog*>(QStringLiteral("compactDeleteDialog")); }));
    // Gives a request that was sent by mistake the time to be counted before the comparison.
    waitForAnswers();
    EXPECT_EQ(calls(pathA.c_str()), before);
    EXPECT_TRUE(ctrl()->list.findTask(a).has_value());
    // Dismissing keeps the selection mode on, which is why the same delete button can be clicked a
    // second time.
    EXPECT_TRUE(ctrl()->selection.selectionModeOn.peek());

    click(del);
    dialog = window->findChild<DtConfirmDialog*>(QStringLiteral("compactDeleteDialog"));
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Tasks deleted successfully")); }));
    // After a complete delete the mode ends by itself, both tasks leave the controller's list and
    // the hidden tab strip returns.
    EXPECT_FALSE(ctrl()->selection.selectionModeOn.peek());
    EXPECT_FALSE(ctrl()->list.findTask(a).has_value());
    EXPECT_FALSE(ctrl()->list.findTask(b).has_value());
    EXPECT_TRUE(find<AppTabBarCommonWidget>(QStringLiteral("taskTabBar")));
}

TEST_F(TaskCompactTest, aPartlyFailedDeleteSaysSoAndKeepsOnlyTheFailedTaskSelected)
{
    TaskScreen* screen = openList();
    longPress(screen->currentTab()->tiles()[0]);
    ASSERT_TRUE(spinUntil([screen] { return screen->currentTab()->tiles().size() > 2; }));
    click(screen->currentTab()->tiles()[1], QPoint(20, 20));
    click(screen->currentTab()->tiles()[2], QPoint(20, 20));
    // Taken from the selection, so the order is that of choosing. The middle id is made to fail: a
    // delete that stopped at its first failure would leave ids[2] in the list, and the checks
    // below would show it.
    const QList<qint64> ids = ctrl()->selection.selectedIds.peek();
    ASSERT_EQ(ids.size(), 3);
    server().failNext("/tasks/" + std::to_string(ids[1]) + "/", 500);
    auto* del = find<QPushButton>(QStringLiteral("selectionDelete"));
    ASSERT_TRUE(spinUntil([del] { return del && del->text() == QStringLiteral("Delete (3)"); }));
    click(del);
    auto* dialog = window->findChild<DtConfirmDialog*>(QStringLiteral("compactDeleteDialog"));
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([this] { return !toasts->failures().isEmpty(); }));
    waitForAnswers();
    // Compares the whole list of failures, so a second message would fail it too. Three were
    // chosen and one was refused, which gives "2 deleted, 1 failed".
    EXPECT_EQ(toasts->failures(), QStringList({ QStringLiteral("2 deleted, 1 failed") }));
    EXPECT_FALSE(toasts->messages().contains(QStringLiteral("Tasks deleted successfully")));
    // The two deleted ids leave the selection and the refused one stays, so tapping delete again
    // would retry just that task.
    EXPECT_EQ(ctrl()->selection.selectedIds.peek(), QList<qint64>({ ids[1] }));
    EXPECT_TRUE(ctrl()->selection.selectionModeOn.peek());
    EXPECT_TRUE(ctrl()->list.findTask(ids[1]).has_value());
    EXPECT_FALSE(ctrl()->list.findTask(ids[0]).has_value());
    EXPECT_FALSE(ctrl()->list.findTask(ids[2]).has_value());
    // The button survives the partial failure and its count drops from 3 to 1, following the
    // selection.
    ASSERT_TRUE(spinUntil([del] { return del->text() == QStringLiteral("Delete (1)"); }));
    // "Cancel" ends the selection.
    click(find<QPushButton>(QStringLiteral("selectionCancel")));
    EXPECT_FALSE(ctrl()->selection.selectionModeOn.peek());
    EXPECT_TRUE(ctrl()->selection.selectedIds.isEmpty());
}

TEST_F(TaskCompactTest, theQuickAddRowSavesATopLevelTaskAndKeepsNothingTyped)
{
    TaskScreen* screen = openList();
    auto* row = screen->currentTab()->findChild<InlineTaskQuickAdd*>();
    ASSERT_NE(row, nullptr);
    // The save and cancel buttons depend on the title's length: two characters show nothing, the
    // third brings them up, and going back to two hides save again.
    typeInto(row->titleField(), QStringLiteral("Ca"));
    EXPECT_FALSE(row->saveButton()->isVisible());
    // keyClicks adds to the text already there, unlike typeInto, which would clear "Ca" first.
    QTest::keyClicks(row->titleField(), QStringLiteral("l"));
    flushEvents();
    EXPECT_TRUE(row->saveButton()->isVisible());
    EXPECT_TRUE(row->cancelButton()->isVisible());
    QTest::keyClick(row->titleField(), Qt::Key_Backspace);
    flushEvents();
    EXPECT_FALSE(row->saveButton()->isVisible());

    // The cross empties the title, keeping the other values.
    QTest::keyClicks(row->titleField(), QStringLiteral("l the Harbor team"));
    flushEvents();
    // The title now reads "Cal the Harbor team", long enough for the cross to be visible. Priority
    // and type are picked before the cross is used, so that there are other values for it to keep.
    click(row->priorityButton());
    QWidget* high = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (high = sheetRow(QStringLiteral("High"))) != nullptr; }));
    EXPECT_TRUE(sheetRow(QStringLiteral("None")));
    click(high);
    ASSERT_TRUE(spinUntil([] { return ctrl()->form.formPriority.peek() == u"High"; }));
    click(row->typeButton());
    QWidget* call = nullptr;
    // The same type has three spellings on its way: the sheet's row shows "CALL", the form holds
    // "Call", and the request body below carries "call".
    ASSERT_TRUE(spinUntil([&] { return (call = sheetRow(QStringLiteral("CALL"))) != nullptr; }));
    click(call);
    ASSERT_TRUE(spinUntil([] { return ctrl()->form.formTaskType.peek() == u"Call"; }));
    click(row->cancelButton());
    EXPECT_TRUE(row->titleField()->text().isEmpty());
    EXPECT_EQ(ctrl()->form.formPriority.peek(), u"High");

    // Clearing the assignee in its sheet ends with the signed-in user again.
    click(row->assigneeButton());
    QWidget* other = nullptr;
    // Needs at least two assignable users. Another user is chosen first so that clearing has a
    // visible effect: the id goes to this user's and then back to 1.
    const TaskAssignee second = ctrl()->options.assignableUsers.peek().at(1);
    ASSERT_TRUE(spinUntil([&] {
        return (other = find<QWidget>(QStringLiteral("quickAddAssignee:") + QString::number(second.id))) != nullptr;
    }));
    testing_support::waitUntilStill(window.get());
    click(other, QPoint(10, 10));
    // The form takes the id before the sheet has finished closing, so the wait after this is
    // needed before the assignee button can be clicked again.
    ASSERT_TRUE(spinUntil([&] { return ctrl()->form.formAssigneeId.peek() == second.id; }));
    testing_support::waitUntilStill(window.get());
    click(row->assigneeButton());
    QWidget* clear = nullptr;
    ASSERT_TRUE(
        spinUntil([&] { return (clear = find<QToolButton>(QStringLiteral("quickAddAssigneeClear"))) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    click(clear);
    ASSERT_TRUE(spinUntil([] { return ctrl()->form.formAssigneeId.peek() == qint64(1); }));
    testing_support::waitUntilStill(window.get());

    typeInto(row->titleField(), QStringLiteral("Call the Harbor team"));
    click(row->saveButton());
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Task Created Successfully")); }));
    waitForAnswers();
    // The body ties the steps together: the title typed last, the priority and type that survived
    // the cross, and the assignee restored by clearing.
    const json::Object body = lastBody("/tasks/", "POST");
    EXPECT_EQ(body.at("title").as_string(), "Call the Harbor team");
    // The row keeps the picked item as it stands; the save sends its code.
    EXPECT_EQ(body.at("priority").as_string(), "high");
    EXPECT_EQ(body.at("task_type").as_string(), "call");
    EXPECT_EQ(body.at("assigned_to").as_int64(), 1);
    // A top-level task may leave the parent out or send it as null; a parent with a real value
    // fails the check.
    EXPECT_FALSE(body.contains("parent") && !body.at("parent").is_null());
    // The row resets itself after the save: the text goes, the row counts as closed, and the save
    // button hides because the title is again too short.
    ASSERT_TRUE(spinUntil([row] { return row->titleField()->text().isEmpty(); }));
    EXPECT_FALSE(ctrl()->form.quickAddRowOpen.peek());
    EXPECT_FALSE(row->saveButton()->isVisible());
}

TEST_F(TaskCompactTest, theFilterSheetAppliesTheChosenValuesAndClearsThem)
{
    TaskScreen* screen = openList();
    TaskFilterSheet* sheet = openFilter(screen);
    ASSERT_NE(sheet, nullptr);
    auto* apply = sheet->findChild<QPushButton*>(QStringLiteral("taskFilterApply"));
    auto* clearAll = sheet->findChild<QPushButton*>(QStringLiteral("taskFilterClearAll"));
    ASSERT_TRUE(apply && clearAll);
    // With nothing chosen there is nothing to apply or clear, so both buttons start disabled. The
    // first picked value enables Apply.
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(clearAll->isEnabled());

    click(sheet->findChild<CustomPickerField*>(QStringLiteral("taskFilterStatus")));
    QWidget* blocked = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (blocked = sheetRow(QStringLiteral("Blocked"))) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    click(blocked);
    // The status picker shows "Blocked" and stores the code "blocked". The reminder picked below
    // has no separate code: its label itself is the stored value.
    ASSERT_TRUE(spinUntil([] { return ctrl()->filters.filterStatusValue.peek() == u"blocked"; }));
    ASSERT_TRUE(spinUntil([apply] { return apply->isEnabled(); }));
    // The option sheet is still leaving after the value is set. The next picker can be clicked
    // reliably once the window has come to rest.
    testing_support::waitUntilStill(window.get());
    click(sheet->findChild<CustomPickerField*>(QStringLiteral("taskFilterReminder")));
    QWidget* dueTime = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dueTime = sheetRow(QStringLiteral("Add Task Due Time"))) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    click(dueTime);
    ASSERT_TRUE(spinUntil([] { return ctrl()->filters.filterReminderValue.peek() == u"Add Task Due Time"; }));
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(sheet->findChild<CustomPickerField*>(QStringLiteral("taskFilterStatus"))->shownText(), u"Blocked");
    saveScreenshot(window.get(), QStringLiteral("task_compact_filter_sheet"));

    click(apply);
    ASSERT_TRUE(spinUntil([this] { return find<TaskFilterSheet>() == nullptr; }));
    ASSERT_TRUE(spinUntil([] { return !ctrl()->list.tasks.state.isLoading.peek(); }));
    waitForAnswers();
    // The raw request is needed here, since its exact query text is compared. Parameter order, the
    // empty title and search, and page appearing twice are all part of the expectation, while
    // queryItemValue would return just the first page. The reminder's spaces are encoded by the
    // project's own encoder.
    const auto seen = server().lastRequest("/tasks/", "GET");
    ASSERT_TRUE(seen);
    EXPECT_EQ(QString::fromStdString(seen->query),
        QStringLiteral("title=&search=&page=1&ordering=-createdAt&status=blocked&reminder=")
            + query::encodeQueryComponent(QStringLiteral("Add Task Due Time"))
            + QStringLiteral("&page=1&page_size=1000"))
        << seen->query;
    // The applied status shows as a chip on the list, and the rows left are those with that
    // status.
    ASSERT_TRUE(spinUntil([this] { return find<AppFilterChip>(QStringLiteral("taskFilterChip:Status")) != nullptr; }));
    for (TaskListTile* t : screen->currentTab()->tiles())
        EXPECT_EQ(t->task().status, u"blocked");

    // "Clear All" of the sheet empties the form and reloads; the sheet stays.
    sheet = openFilter(screen);
    // This is a new sheet. The pointers to the first sheet's buttons must not be used after it
    // closed, so both buttons are looked up again.
    ASSERT_NE(sheet, nullptr);
    apply = sheet->findChild<QPushButton*>(QStringLiteral("taskFilterApply"));
    clearAll = sheet->findChild<QPushButton*>(QStringLiteral("taskFilterClearAll"));
    ASSERT_TRUE(clearAll->isEnabled());
    click(clearAll);
    // Apply turning disabled is the sign that the form is empty. The checks after it make sure
    // that the applied chips went too and that the sheet itself stayed open.
    ASSERT_TRUE(spinUntil([apply] { return !apply->isEnabled(); }));
    EXPECT_TRUE(ctrl()->filters.filterStatusValue.peek().isEmpty());
    EXPECT_TRUE(ctrl()->filters.appliedFilterChips.isEmpty());
    EXPECT_TRUE(find<TaskFilterSheet>());
    ASSERT_TRUE(spinUntil([] { return !ctrl()->list.tasks.state.isLoading.peek(); }));
    waitForAnswers();
    // The reload after clearing goes out without a status, so the list is unfiltered on the
    // server's side and not just in the form.
    EXPECT_FALSE(lastQuery("/tasks/").hasQueryItem(QStringLiteral("status")));
}

TEST_F(TaskCompactTest, theFilterSheetsTextInputsAreTheKitsFieldsWithTheTagArrowInside)
{
    TaskScreen* screen = openList();
    TaskFilterSheet* sheet = openFilter(screen);
    ASSERT_NE(sheet, nullptr);
    TaskController* c = ctrl();
    auto* title = sheet->findChild<AppTextField*>(QStringLiteral("taskFilterTitle"));
    auto* tags = sheet->findChild<AppTextField*>(QStringLiteral("taskFilterTagInput"));
    auto* notes = sheet->findChild<AppTextField*>(QStringLiteral("taskFilterNotes"));
    ASSERT_TRUE(title && tags && notes);
    // The inputs write in the pickers' type, not a smaller one.
    const auto* status = sheet->findChild<CustomPickerField*>(QStringLiteral("taskFilterStatus"));
    ASSERT_TRUE(status);
    EXPECT_EQ(title->lineEdit()->font().pixelSize(), 16);
    EXPECT_EQ(tags->lineEdit()->font().pixelSize(), 16);

    typeInto(title->lineEdit(), QStringLiteral("Call"));
    EXPECT_EQ(c->filters.filterTitleInput.text(), QStringLiteral("Call"));

    // The arrow is inside the search field and toggles the suggestions.
    auto* arrow = sheet->findChild<QToolButton*>(QStringLiteral("taskFilterTagArrow"));
    ASSERT_TRUE(arrow);
    // Both rectangles are mapped to the sheet, because the arrow and the field have different
    // parents or origins. contains() requires the whole arrow to lie within the field, not merely
    // to touch it.
    const QRect arrowBox(arrow->mapTo(sheet, QPoint(0, 0)), arrow->size());
    const QRect fieldBox(tags->mapTo(sheet, QPoint(0, 0)), tags->size());
    EXPECT_TRUE(fieldBox.contains(arrowBox)) << "the arrow stands outside the field";
    typeInto(tags->lineEdit(), QStringLiteral("fo"));
    // The kit's picker chevron, never a filled triangle.
    ASSERT_TRUE(c->options.tagSuggestionsOpen.peek());
    EXPECT_EQ(arrow->text(), QStringLiteral("keyboard_arrow_up"));
    click(arrow);
    // The arrow's text is the name of its icon and follows the open state: up while the
    // suggestions show, down once they are closed. Typing opened them, so the first click closes
    // them.
    EXPECT_FALSE(c->options.tagSuggestionsOpen.peek());
    EXPECT_EQ(arrow->text(), QStringLiteral("keyboard_arrow_down"));

    // The notes field is a multi-line editor and has no line edit to hand to typeInto, so it is
    // focused by a click and typed into directly.
    click(notes->textEdit());
    testing_support::typeIntoFocus(QStringLiteral("follow"));
    flushEvents();
    EXPECT_EQ(c->filters.filterNotesInput.text(), QStringLiteral("follow"));
    saveScreenshot(window.get(), QStringLiteral("task_compact_filter_sheet_fields"));
}

TEST_F(TaskCompactTest, theEndDateNeedsItsStartAndStaysInItsRange)
{
    TaskScreen* screen = openList();
    TaskFilterSheet* sheet = openFilter(screen);
    ASSERT_NE(sheet, nullptr);
    // No start yet: the end field tells and opens nothing.
    auto* end = sheet->findChild<AppDatePickerField*>(QStringLiteral("taskFilterDueEnd"));
    ASSERT_NE(end, nullptr);
    click(end->input());
    ASSERT_TRUE(
        spinUntil([this] { return toasts->failures().contains(QStringLiteral("Please select start date first")); }));
    // Lets a picker that was opened by mistake appear before the check that there is none.
    flushEvents();
    EXPECT_FALSE(find<DtCalendar>());

    TaskController& c = *ctrl();
    // The day is passed in, so the expected ranges do not depend on when the test runs.
    const QDate today(2026, 3, 10);
    // One row of the table: the field, the start date already chosen for its pair if there is one,
    // and the first and last day that may be picked, both included.
    struct Case {
        TaskFilterSheet::DateField field;
        std::optional<QDate> start;
        QDate first, last;
    };
    // Without a start a range opens at the year 2000; with one it opens at that start. Due dates
    // run 365 days past the start, or past today when there is none: 5 January 2026 gives 5
    // January 2027. Created dates end today, whatever the start.
    const Case cases[] = {
        { TaskFilterSheet::DateField::DueStart, std::nullopt, QDate(2000, 1, 1), today.addDays(365) },
        { TaskFilterSheet::DateField::DueEnd, std::nullopt, QDate(2000, 1, 1), today.addDays(365) },
        { TaskFilterSheet::DateField::DueEnd, QDate(2026, 1, 5), QDate(2026, 1, 5), QDate(2027, 1, 5) },
        { TaskFilterSheet::DateField::CreatedStart, std::nullopt, QDate(2000, 1, 1), today },
        { TaskFilterSheet::DateField::CreatedEnd, QDate(2026, 2, 1), QDate(2026, 2, 1), today },
    };
    for (const Case& k : cases) {
        // Created and due dates have separate start values. Each case sets the one for its pair,
        // and an empty start also removes what an earlier case left in the shared controller.
        const bool created
            = k.field == TaskFilterSheet::DateField::CreatedStart || k.field == TaskFilterSheet::DateField::CreatedEnd;
        (created ? c.filters.filterCreatedFrom : c.filters.filterDueAfter) = k.start;
        const TaskFilterSheet::Range r = TaskFilterSheet::range(k.field, c, today);
        EXPECT_EQ(r.first, k.first) << int(k.field);
        EXPECT_EQ(r.last, k.last) << int(k.field);
        // The day the picker opens on must itself be selectable, so it has to lie within the range
        // just worked out.
        EXPECT_TRUE(r.initial >= r.first && r.initial <= r.last) << int(k.field);
    }
    // A start after the chosen end clears the end; one before keeps it.
    TaskFilterSheet::pick(TaskFilterSheet::DateField::DueStart, c, QDate(2026, 4, 1));
    TaskFilterSheet::pick(TaskFilterSheet::DateField::DueEnd, c, QDate(2026, 4, 20));
    // With the end on 20 April, moving the start to 10 April leaves the end alone. Moving it to 1
    // May would put the start after the end, so the end is dropped and no reversed range remains.
    TaskFilterSheet::pick(TaskFilterSheet::DateField::DueStart, c, QDate(2026, 4, 10));
    EXPECT_EQ(c.filters.filterDueBefore.peek(), QDate(2026, 4, 20));
    TaskFilterSheet::pick(TaskFilterSheet::DateField::DueStart, c, QDate(2026, 5, 1));
    EXPECT_FALSE(c.filters.filterDueBefore.peek().has_value());
    // Picking dates marks the filter as changed, as choosing a value in a picker does.
    EXPECT_TRUE(c.filters.filterDirty.peek());
    // With a start the end field opens its picker.
    flushEvents();
    end = sheet->findChild<AppDatePickerField*>(QStringLiteral("taskFilterDueEnd"));
    // The field is looked up again inside the wait, because the sheet may rebuild its date fields
    // after the picks above.
    ASSERT_TRUE(spinUntil([&] {
        return (end = sheet->findChild<AppDatePickerField*>(QStringLiteral("taskFilterDueEnd"))) && end->isVisible();
    }));
    // The first click in this test already left a failure message, so the count before and after
    // is compared instead of expecting no messages.
    const int told = int(toasts->failures().size());
    click(end->input());
    ASSERT_TRUE(spinUntil([this] { return find<DtCalendar>() != nullptr; }));
    EXPECT_EQ(int(toasts->failures().size()), told);
}

TEST_F(TaskCompactTest, theDetailShowsTheTasksRowsAndFollowsTheList)
{
    openList();
    // The seeded task with a repeat, links, tags and notes.
    std::optional<Task> rich;
    // Looks for a task that fills the rows checked below. The first match is taken, and a later
    // one replaces it only if it repeats, so the last repeating match wins. Texts starting with
    // "Associated" are passed over because that is the fallback for a task without linked names.
    for (const Task& t : ctrl()->list.tasks.state.rows.peek())
        if (!t.tags.isEmpty() && !t.notes.isEmpty() && t.assignedToDetail && t.dueDate
            && !TaskDetailScreen::associationText(t).startsWith(u"Associated") && (!rich || t.repeat.isRepeat))
            rich = t;
    ASSERT_TRUE(rich);
    core::Navigator::instance().to(QStringLiteral("/task-detail"), TaskDetailScreen::argumentsFor(*rich));
    ASSERT_EQ(route(), u"/task-detail");
    flushEvents();
    auto text = [this](const char* name) {
        auto* l = find<QLabel>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("taskDetailTitle"), rich->title);
    EXPECT_EQ(text("taskDetailAssignee"), rich->assignedToDetail->name);
    EXPECT_EQ(text("taskDetailRepeat"), task_text::repeatText(*rich));
    EXPECT_EQ(text("taskDetailReminder"), task_text::reminderDisplayLabel(rich->reminder));
    auto* links = find<QLabel>(QStringLiteral("taskDetailLinks"));
    ASSERT_NE(links, nullptr);
    // The label may show a shortened text, so the full one is read from its tooltip.
    EXPECT_EQ(links->toolTip(), TaskDetailScreen::associationText(*rich)); // cut to one line
    EXPECT_TRUE(find<QWidget>(QStringLiteral("taskDetailRow:Tags")));
    EXPECT_TRUE(text("taskDetailCreated").startsWith(u"Created on "));
    saveScreenshot(window.get(), QStringLiteral("task_compact_detail"));

    // "Edit" opens the form with the task.
    click(find<QPushButton>(QStringLiteral("taskDetailEdit")));
    EXPECT_EQ(route(), u"/add-new-task");
    // The form gets the task through the route's arguments, and the id read back shows that it is
    // the same one.
    EXPECT_EQ(TaskDetailScreen::taskIdOf(core::Navigator::instance().arguments()), rich->id);
    core::Navigator::instance().back();
    ASSERT_EQ(route(), u"/task-detail");

    // A refused delete closes the screen at once and tells over the list.
    server().failNext("/tasks/" + std::to_string(rich->id) + "/", 500);
    click(find<QPushButton>(QStringLiteral("taskDetailDelete")));
    // Read without any wait: the screen closes on the tap and does not hold the user until the
    // server has answered.
    EXPECT_EQ(route(), u"/tasks");
    // The refusal arrives when the list is already in front. It is told there, and the task is
    // still in the controller's list afterwards.
    ASSERT_TRUE(spinUntil([this] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures().first(), u"Operation failed");
    EXPECT_TRUE(ctrl()->list.findTask(rich->id).has_value());
    // Opened again, its delete goes through and the detail reads "Task not found".
    core::Navigator::instance().to(QStringLiteral("/task-detail"), TaskDetailScreen::argumentsFor(*rich));
    auto* detail = qobject_cast<TaskDetailScreen*>(core::Navigator::instance().currentPage());
    ASSERT_NE(detail, nullptr);
    // Deleted through the controller and not with the button, because the button closes the
    // screen. This way the detail stays open and has to notice by itself that its task has gone.
    ASSERT_TRUE(await(ctrl()->selection.deleteTask(rich->id)));
    ASSERT_TRUE(spinUntil([this] { return find<QLabel>(QStringLiteral("taskNotFound")) != nullptr; }));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("taskDetailEdit")));
}

TEST_F(TaskCompactTest, theDetailsTextsFollowTheirRules)
{
    // Builds a task linked to one contact per name. The ids are all 1, as these cases turn on the
    // names alone.
    const auto links = [](std::initializer_list<const char*> names) {
        Task t;
        for (const char* n : names) {
            json::Object o;
            o["id"] = 1;
            o["name"] = n;
            t.associateWith.lists[AssociateWith::Contact].push_back(o);
        }
        return t;
    };
    // Blank names are not counted. "Ann", "" and "Bo" make two names, shown as the first plus one
    // more. A name of spaces counts as blank too, which leaves the fallback text.
    EXPECT_EQ(TaskDetailScreen::associationText(links({ "Ann", "", "Bo" })), u"Ann +1");
    EXPECT_EQ(TaskDetailScreen::associationText(links({ "  " })), u"Associated With");
    EXPECT_EQ(TaskDetailScreen::associationText(links({ "Cy" })), u"Cy");
    Task byLastName = links({});
    json::Object lead;
    lead["last_name"] = "Okafor";
    // Names may come from different kinds of links and from last_name alone. The deal is a bare
    // number without a name, so it adds no "+1" behind "Okafor".
    byLastName.associateWith.lists[AssociateWith::Lead].push_back(lead);
    byLastName.associateWith.lists[AssociateWith::Deal].push_back(json::Value(7));
    EXPECT_EQ(TaskDetailScreen::associationText(byLastName), u"Okafor");

    // A fixed moment in UTC, so neither the clock nor a daylight saving change can shift the
    // intervals below.
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
    const struct {
        // Age in seconds before the fixed moment, paired with the wording expected for it. The
        // rows step through the units: 30 hours still read as "a day ago", 95 days as "3 months
        // ago" and 1200 days as "3 years ago".
        qint64 secondsAgo;
        const char* text;
    } ago[] = { { 10, "a moment ago" }, { 60, "a minute ago" }, { 10 * 60, "10 minutes ago" },
        { 60 * 60, "about an hour ago" }, { 5 * 3600, "5 hours ago" }, { 30 * 3600, "a day ago" },
        { 3 * 86400, "3 days ago" }, { 40 * 86400, "about a month ago" }, { 95 * 86400, "3 months ago" },
        { 400 * 86400, "about a year ago" }, { 1200 * 86400, "3 years ago" } };
    for (const auto& k : ago)
        EXPECT_EQ(TaskListTile::elapsedText(now.addSecs(-k.secondsAgo), now), QString::fromLatin1(k.text));
    // A time after the reference is worded forwards, "in 3 days", by the same function.
    EXPECT_EQ(TaskListTile::elapsedText(now.addDays(3), now), u"in 3 days");
    EXPECT_TRUE(TaskListTile::showsCompletionMark(QStringLiteral("completed")));
    EXPECT_TRUE(TaskListTile::showsCompletionMark(QStringLiteral("COMPLETED")));
    // Not a plain case-insensitive test: the all-lower and all-upper spellings show the mark and
    // the capitalised one does not. Changing the status's case before this call would change which
    // tiles carry the mark.
    EXPECT_FALSE(TaskListTile::showsCompletionMark(QStringLiteral("Completed")));
    EXPECT_EQ(TaskFilterSheet::reminderLabel(QStringLiteral("Add Task Due Time")), u"Add Task Due Time");
    // A short code is turned into words, while a value that is already a label, as above, comes
    // back unchanged.
    EXPECT_EQ(TaskFilterSheet::reminderLabel(QStringLiteral("1w")), u"1 Week Before");
    EXPECT_EQ(TaskFilterSheet::reminderLabel(QString()), QString());
    EXPECT_EQ(filter_key::tagColor(QStringLiteral("vip")), filter_key::tagColor(QStringLiteral("vip")));
    EXPECT_EQ(TaskDetailScreen::taskIdOf(QVariantMap { { QStringLiteral("task"), 12 } }), 12);
    // Arguments without a task give no id at all, which callers can tell apart from a real one.
    EXPECT_FALSE(TaskDetailScreen::taskIdOf(QVariant()).has_value());
}

TEST_F(TaskCompactTest, theGalleryOpensEachCompactTaskScreen)
{
    QStringList labels;
    for (const auto& e : task_screens_gallery::kGallery.entries)
        labels << e.label;
    // The order counts as well as the names, because the entries are opened by position below: 0
    // is the list, 1 the filter sheet, 2 the detail and 4 the edit form.
    EXPECT_EQ(labels, QStringList({ "Task list", "Filter sheet", "Task detail", "Add task", "Edit task" }));
    const auto& entries = task_screens_gallery::kGallery.entries;
    await(entries[0].open());
    EXPECT_EQ(route(), u"/tasks");
    await(entries[2].open());
    EXPECT_EQ(route(), u"/task-detail");
    ASSERT_TRUE(spinUntil([this] { return find<QLabel>(QStringLiteral("taskDetailTitle")) != nullptr; }));
    await(entries[4].open());
    EXPECT_EQ(route(), u"/add-new-task");
    // An id in the arguments tells the edit form from the add form, since both are on the same
    // route.
    EXPECT_TRUE(TaskDetailScreen::taskIdOf(core::Navigator::instance().arguments()).has_value());
    // Two steps back, over the form and then the detail, before the filter sheet's entry is
    // opened.
    core::Navigator::instance().back();
    core::Navigator::instance().back();
    await(entries[1].open());
    ASSERT_TRUE(spinUntil([this] { return find<TaskFilterSheet>() != nullptr; }));
}

TEST_F(TaskCompactTest, aTilesStatusPillChangesTheTaskOnlyWhenTheServerTakesIt)
{
    TaskScreen* screen = openList();
    TaskListTile* tile = nullptr;
    for (TaskListTile* t : screen->currentTab()->tiles())
        if (t->task().status == u"to-do" && t->task().isTopLevel()) {
            tile = t;
            break;
        }
    ASSERT_NE(tile, nullptr);
    // The id is kept because this tile can be gone after the first change; the helpers below find
    // the task again by it.
    const qint64 id = tile->task().id;
    const std::string path = "/tasks/" + std::to_string(id) + "/";
    // The list draws its tiles again after each change: the task's pill is looked up afresh for every pick.
    const auto pill = [screen, id]() -> PriorityDropdown* {
        for (TaskListTile* t : screen->currentTab()->tiles())
            if (t->task().id == id)
                return t->statusDropdown();
        return nullptr;
    };
    // Opens the task's pill and clicks the menu item with the given text. It first lets earlier
    // answers and movement finish, since a redraw in between would replace the pill. An unknown
    // text leaves the index at -1 and stops the pick with that text in the message.
    const auto pick = [this, &pill](const QString& text) {
        waitForAnswers();
        testing_support::waitUntilStill(window.get());
        // The list may be redrawn between the click and the menu's opening. The QPointer lets the
        // wait below see a deleted pill as null.
        QPointer<PriorityDropdown> shown(pill());
        ASSERT_TRUE(shown);
        click(shown);
        DtMenu* menu = nullptr;
        ASSERT_TRUE(spinUntil([&] { return shown && (menu = shown->menu()) != nullptr; }));
        testing_support::waitUntilStill(window.get());
        int index = -1;
        for (int i = 0; i < menu->items().size(); ++i)
            if (menu->items().at(i).text == text)
                index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        click(menu->list(), menu->itemRect(index).center());
    };
    // The current value again sends nothing.
    const int before = calls(path.c_str());
    pick(QStringLiteral("To Do"));
    waitForAnswers();
    EXPECT_EQ(calls(path.c_str()), before);
    EXPECT_TRUE(toasts->messages().isEmpty());

    server().failNext(path, 400);
    pick(QStringLiteral("In Progress"));
    ASSERT_TRUE(spinUntil([this] { return !toasts->failures().isEmpty(); }));
    waitForAnswers();
    // After the refusal the controller's copy still has the old status, so the list does not show
    // a change that the server turned down.
    EXPECT_EQ(ctrl()->list.findTask(id)->status, u"to-do");

    ASSERT_TRUE(spinUntil([&] { return pill() != nullptr; }));
    pick(QStringLiteral("In Progress"));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Status updated successfully")); }));
    // findTask gives an optional, so it is tested for a value before the status is read.
    ASSERT_TRUE(
        spinUntil([id] { return ctrl()->list.findTask(id) && ctrl()->list.findTask(id)->status == u"in_progress"; }));
}

// A tap on a tile's status pill is the pill's: it opens the pill's menu and
// never starts the tile's long press (which would choose the task and turn
// on the selection while the menu is open).
TEST_F(TaskCompactTest, aTapOnATilesStatusPillOpensItsMenuAndSelectsNothing)
{
    TaskScreen* screen = openList();
    // value(0) gives null for an empty list, which the next assertion reports; indexing an empty
    // list would be undefined.
    TaskListTile* tile = screen->currentTab()->tiles().value(0);
    ASSERT_TRUE(tile);
    PriorityDropdown* pill = tile->statusDropdown();
    ASSERT_TRUE(pill && pill->isVisible());
    // Press and release are sent separately, so the tile's timers can be examined while the button
    // is down. A full click would be over before a long press could be seen starting.
    QTest::mousePress(pill, Qt::LeftButton, {}, pill->rect().center());
    // The press reached no long-press timer of the tile.
    for (QTimer* t : tile->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(t->isActive()) << "the tile counts the press as its own";
    QTest::mouseRelease(pill, Qt::LeftButton, {}, pill->rect().center());
    DtMenu* menu = nullptr;
    ASSERT_TRUE(spinUntil([&] { return pill && (menu = pill->menu()) != nullptr && menu->isVisible(); }));
    // Checked again with the menu open, since the release could also have started something.
    // Searching direct children alone limits this to the tile's own timers and leaves out those of
    // the pill.
    for (QTimer* t : tile->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(ctrl()->selection.selectionModeOn.peek());
    EXPECT_TRUE(ctrl()->selection.selectedIds.peek().isEmpty());
    EXPECT_FALSE(screen->currentTab()->tiles().isEmpty()) << "the list went blank under the menu";
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("task_status_menu_360x724"));
    // Closing the menu with Escape must not pass anything on to the tile either.
    QTest::keyClick(menu, Qt::Key_Escape);
    flushEvents();
    EXPECT_FALSE(ctrl()->selection.selectionModeOn.peek());
}

// With the server out of reach the list says so with Retry, never "No tasks
// found", and asks again only when Retry is tapped.
TEST_F(TaskCompactTest, anUnreachableServerShowsTheFailureWithRetryNeverNoTasks)
{
    testing_support::RawHttpPeer peer; // every connection dropped
    // Set before the list opens, so that its first load already fails. openList() cannot be used
    // here, because it waits for rows that will not come.
    testing_support::useBaseUrl(peer.baseUrl());
    core::Navigator::instance().to(QStringLiteral("/tasks"));
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = find<QPushButton>(QStringLiteral("compactListRetry"))) != nullptr; }));
    ASSERT_TRUE(waitForAnswers());
    testing_support::waitUntilStill(window.get());
    // The empty-list notice is meant for an answer without tasks. Here there was no answer, so the
    // error text has to stand in its place.
    EXPECT_FALSE(find(QStringLiteral("taskListEmpty")));
    ASSERT_TRUE(find<QLabel>(QStringLiteral("compactListErrorText")));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("compactListErrorText"))->text().isEmpty());
    saveScreenshot(window.get(), QStringLiteral("task_list_unreachable_360x724"));
    // Counted once everything has settled. If the number is the same after another full wait, the
    // list is not retrying by itself.
    const int asked = peer.requestCount();
    ASSERT_TRUE(waitForAnswers());
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(peer.requestCount(), asked);
    click(retry);
    // Checks for more requests, not for exactly one more, so it holds however many a single retry
    // sends.
    ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > asked; }));
    ASSERT_TRUE(waitForAnswers());
}

TEST_F(TaskCompactTest, theDetailNamesTheReminderTheDesktopFormSet)
{
    openList();
    // The reminder codes and the wording the detail should show for each. The keys are in lower
    // case, so a task's code is lowered before every lookup.
    const QMap<QString, QString> labels {
        { QStringLiteral("on_time"), QStringLiteral("On Time") },
        { QStringLiteral("5_min_before"), QStringLiteral("5 Minutes Before") },
        { QStringLiteral("15_min_before"), QStringLiteral("15 Minutes Before") },
        { QStringLiteral("30_min_before"), QStringLiteral("30 Minutes Before") },
        { QStringLiteral("1_hour_before"), QStringLiteral("1 Hour Before") },
        { QStringLiteral("1_day_before"), QStringLiteral("1 Day Before") },
    };
    std::optional<Task> coded;
    // Any task with one of these codes will do; the last one found is used, and the expected text
    // is looked up from its own code.
    for (const Task& t : ctrl()->list.tasks.state.rows.peek())
        if (labels.contains(t.reminder.toLower()))
            coded = t;
    ASSERT_TRUE(coded) << "a seeded task with a desktop reminder code";
    core::Navigator::instance().to(QStringLiteral("/task-detail"), TaskDetailScreen::argumentsFor(*coded));
    ASSERT_EQ(route(), u"/task-detail");
    flushEvents();
    auto* reminder = find<QLabel>(QStringLiteral("taskDetailReminder"));
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->text(), labels.value(coded->reminder.toLower())) << coded->reminder.toStdString();
    saveScreenshot(window.get(), QStringLiteral("task_compact_detail_reminder"));
}

TEST_F(TaskCompactTest, aTilesLongStatusShowsWholeWhileTheRowHasRoom)
{
    TaskScreen* screen = openList();
    TaskListTile* tile = nullptr;
    for (TaskListTile* t : screen->currentTab()->tiles())
        if (t->task().status == u"to-do" && t->task().isTopLevel()) {
            tile = t;
            break;
        }
    ASSERT_NE(tile, nullptr);
    const qint64 id = tile->task().id;
    // Changing the status redraws the tiles, so the task's present tile is found by its id each
    // time.
    const auto shownTile = [screen, id]() -> TaskListTile* {
        for (TaskListTile* t : screen->currentTab()->tiles())
            if (t->task().id == id)
                return t;
        return nullptr;
    };
    waitForAnswers();
    testing_support::waitUntilStill(window.get());
    QPointer<PriorityDropdown> pill(tile->statusDropdown());
    click(pill);
    DtMenu* menu = nullptr;
    ASSERT_TRUE(spinUntil([&] { return pill && (menu = pill->menu()) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    int index = -1;
    for (int i = 0; i < menu->items().size(); ++i)
        if (menu->items().at(i).text == u"In Progress")
            index = i;
    ASSERT_GE(index, 0);
    click(menu->list(), menu->itemRect(index).center());
    // The new status must have reached the list and the new pill must be visible before any width
    // is measured.
    ASSERT_TRUE(spinUntil([&] {
        TaskListTile* t = shownTile();
        return t && t->task().status == u"in_progress" && t->statusDropdown()->isVisible();
    }));
    waitForAnswers();
    testing_support::waitUntilStill(window.get());
    TaskListTile* shown = shownTile();
    ASSERT_NE(shown, nullptr);
    QWidget* status = shown->statusDropdown();
    QWidget* priority = shown->priorityDropdown();
    EXPECT_EQ(shown->statusDropdown()->chipText(), QStringLiteral("In Progress"));
    // "Status : In Progress" has the room it needs; the short priority takes the rest of the row.
    EXPECT_GE(status->width(), status->sizeHint().width());
    EXPECT_GE(priority->width(), priority->sizeHint().width());
    // QRect::right() is left + width - 1, so one more is subtracted to get the real gap. A status
    // pill at 10 with width 100 has its right edge at 109; a priority pill at 118 then gives 118 -
    // 109 - 1 = 8.
    EXPECT_EQ(priority->geometry().left() - status->geometry().right() - 1, 8);
    EXPECT_LE(priority->geometry().right(), shown->width());
    saveScreenshot(window.get(), QStringLiteral("task_compact_tile_long_status"));
}

namespace {

TEST_F(TaskCompactTest, eachGalleryEntryFitsThePhone)
{
    // Each entry is started on the window's lifetime and not awaited, so the walk does not depend
    // on open() having finished.
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("tasks"),
        task_screens_gallery::kGallery.entries,
        [this](const auto& entry) { core::lifetimeOf(window.get()).start(entry.open()); });
}

} // namespace

TEST_F(TaskCompactTest, aSearchNarrowsTheListAndScrollingToItsEndAsksForTheNextPage)
{
    // Twenty matches fill a page as the server counts one, so another may follow.
    TaskService service;
    // Created before the list opens, under a title the other tasks are not expected to share, so
    // that the search can find exactly these twenty.
    for (int i = 0; i < 20; ++i) {
        json::Object body;
        body["title"] = json::fromQString(QStringLiteral("Harbour batch %1").arg(i));
        ASSERT_TRUE(await(service.create(body)).ok());
    }
    TaskScreen* screen = openList();
    const qsizetype before = screen->currentTab()->tiles().size();
    auto* search = screen->currentTab()->findChild<InlineSearchBar*>(QStringLiteral("taskSearch"));
    ASSERT_NE(search, nullptr);
    typeInto(search->input(), QStringLiteral("Harbour batch"));
    // The search text holds a space, which travels encoded, so the value is decoded before it is
    // compared.
    ASSERT_TRUE(spinUntil([&] {
        return lastQuery("/tasks/").queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded) == u"Harbour batch"
            && !ctrl()->list.tasks.state.isLoading.peek();
    }));
    waitForAnswers();
    ASSERT_TRUE(spinUntil([screen] { return screen->currentTab()->tiles().size() == 20; }));
    // The unsearched list held more than twenty tiles, so reaching twenty really is a narrowing.
    EXPECT_LT(20, before);
    for (TaskListTile* t : screen->currentTab()->tiles())
        EXPECT_TRUE(t->task().title.startsWith(QStringLiteral("Harbour batch"))) << t->task().title.toStdString();
    // A full page leaves open whether more follows. The list has to assume so, and learns
    // otherwise by asking for page 2.
    EXPECT_TRUE(ctrl()->list.tasks.state.hasMore.peek());

    auto* scroll = screen->currentTab()->findChild<QScrollArea*>(QStringLiteral("compactListScroll"));
    ASSERT_NE(scroll, nullptr);
    // Turns the wheel until the condition holds. Page 2 must have been requested and its loading
    // finished; the page number alone would already be true while the answer is on its way.
    ASSERT_TRUE(testing_support::wheelToTheEnd(scroll, [] {
        return lastQuery("/tasks/").queryItemValue(QStringLiteral("page")) == u"2"
            && !ctrl()->list.tasks.state.isLoadingMore.peek();
    }));
    waitForAnswers();
    // The next page keeps the search; the stand-in has none, which ends the
    // list without a failure.
    EXPECT_EQ(lastQuery("/tasks/").queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), u"Harbour batch");
    EXPECT_FALSE(ctrl()->list.tasks.state.hasMore.peek());
    EXPECT_EQ(screen->currentTab()->tiles().size(), 20);
    EXPECT_FALSE(find<QLabel>(QStringLiteral("compactListErrorText")));
    saveScreenshot(window.get(), QStringLiteral("task_list_searched_to_its_end_360x724"));
}

// A next page that cannot be loaded is told where the user scrolled to, at
// the end of the rows kept, with its retry; never the rows as if all were in.
TEST_F(TaskCompactTest, aNextPageThatFailsIsToldAtTheEndOfTheRowsWithItsRetry)
{
    TaskService service;
    for (int i = 0; i < 20; ++i) {
        json::Object body;
        body["title"] = json::fromQString(QStringLiteral("Harbour batch %1").arg(i));
        ASSERT_TRUE(await(service.create(body)).ok());
    }
    TaskScreen* screen = openList();
    // Twenty matches fill a page as the server counts one, so another may follow.
    auto* search = screen->currentTab()->findChild<InlineSearchBar*>(QStringLiteral("taskSearch"));
    ASSERT_NE(search, nullptr);
    typeInto(search->input(), QStringLiteral("Harbour batch"));
    ASSERT_TRUE(spinUntil(
        [screen] { return !ctrl()->list.tasks.state.isLoading.peek() && screen->currentTab()->tiles().size() == 20; }));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(ctrl()->list.tasks.state.hasMore.peek());
    // Taken while the server still answers. The address is switched after this, so the first page
    // is complete and the next one fails.
    const qsizetype kept = screen->currentTab()->tiles().size();
    const QString base = env::baseUrl();
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    auto* scroll = screen->currentTab()->findChild<QScrollArea*>(QStringLiteral("compactListScroll"));
    ASSERT_NE(scroll, nullptr);
    // The condition waits for the error and not for page 2 in the last query: the request does not
    // reach the test server now, so nothing would be recorded there.
    ASSERT_TRUE(testing_support::wheelToTheEnd(scroll, [] {
        return !ctrl()->list.tasks.state.error.peek().isEmpty() && !ctrl()->list.tasks.state.isLoadingMore.peek();
    }));
    ASSERT_TRUE(waitForAnswers());
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(screen->currentTab()->tiles().size(), kept) << "the rows shown stay";
    AppListFooter* footer = screen->currentTab()->findChild<AppListFooter*>();
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(spinUntil([footer] { return footer->isVisible() && footer->status() == LoadStatus::failed; }))
        << "a failed next page shows no sign at the end of the list";
    // isVisible() is also true for a widget scrolled out of sight. Mapping the footer to the
    // viewport shows whether at least part of it is where the user can see it.
    const QRect inView(footer->mapTo(scroll->viewport(), QPoint(0, 0)), footer->size());
    EXPECT_TRUE(scroll->viewport()->rect().intersects(inView)) << "the failure is out of view";
    saveScreenshot(window.get(), QStringLiteral("task_list_next_page_failed_360x724"));

    // The address is restored before the tap, because the retry sends its request straight away.
    // The footer itself is what gets tapped.
    testing_support::useBaseUrl(base);
    click(footer);
    // The retry asks for page 2 again. It neither starts over at the first page nor skips the one
    // that failed.
    ASSERT_TRUE(spinUntil([&] {
        return lastQuery("/tasks/").queryItemValue(QStringLiteral("page")) == u"2"
            && !ctrl()->list.tasks.state.isLoadingMore.peek();
    }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(ctrl()->list.tasks.state.error.peek().isEmpty());
    // Page 2 adds no rows, so an unchanged count also shows that the first page was not appended a
    // second time.
    EXPECT_EQ(screen->currentTab()->tiles().size(), kept);
}

// The list opened again over a controller that stayed (as the gallery keeps
// it) shows the rows it held and asks for them anew: with the server out of
// reach it says so with Retry over those rows, never the old rows as if they
// were the server's.
TEST_F(TaskCompactTest, theListOpenedAgainAsksAnewAndToldAFailureOverTheRowsItKept)
{
    // Must come before the list opens, so that the controller and its rows outlive the screen when
    // the test goes back.
    gallery_support::keptController<TaskController>();
    openList();
    const qsizetype kept = ctrl()->list.tasks.state.rows.peek().size();
    core::Navigator::instance().back();
    flushEvents();
    const QString base = env::baseUrl();
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    core::Navigator::instance().to(QStringLiteral("/tasks"));
    // openList() is avoided here: its wait looks for rows and no running load, which the kept rows
    // could satisfy without any new answer.
    auto* screen = qobject_cast<TaskScreen*>(core::Navigator::instance().currentPage());
    ASSERT_NE(screen, nullptr);
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = find<QPushButton>(QStringLiteral("compactListRetry"))) != nullptr; }))
        << "the old rows, and no sign of the failure";
    ASSERT_TRUE(waitForAnswers());
    testing_support::waitUntilStill(window.get());
    EXPECT_FALSE(screen->currentTab()->tiles().isEmpty()) << "the rows shown stay";
    // The failed load leaves the controller's rows as they were, so the error is shown in addition
    // to them and does not replace them.
    EXPECT_EQ(ctrl()->list.tasks.state.rows.peek().size(), kept);
    saveScreenshot(window.get(), QStringLiteral("task_list_reopened_unreachable_360x724"));

    testing_support::useBaseUrl(base);
    click(retry);
    // The error may be cleared as soon as the retry starts, so the end of the load is awaited as
    // well.
    ASSERT_TRUE(spinUntil(
        [] { return ctrl()->list.tasks.state.error.peek().isEmpty() && !ctrl()->list.tasks.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("compactListErrorText")));
}

TEST_F(TaskCompactTest, aRefusedLoadShowsTheFailureLineAndItsRetryLoadsTheTasks)
{
    // Set up before the route opens, so that the refusal meets the first load and the retry gets a
    // normal answer.
    server().failNext("/tasks/", 500);
    core::Navigator::instance().to(QStringLiteral("/tasks"));
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = find<QPushButton>(QStringLiteral("compactListRetry"))) != nullptr; }));
    ASSERT_TRUE(waitForAnswers());
    testing_support::waitUntilStill(window.get());
    auto* why = find<QLabel>(QStringLiteral("compactListErrorText"));
    ASSERT_NE(why, nullptr);
    // A refusal has its own wording for the user, without the status code, and the empty-list
    // notice stays away here as well.
    EXPECT_EQ(why->text(), u"The server ran into a problem. Try again in a moment.");
    EXPECT_FALSE(find(QStringLiteral("taskListEmpty")));
    saveScreenshot(window.get(), QStringLiteral("task_list_refused_360x724"));

    click(retry);
    auto* screen = qobject_cast<TaskScreen*>(core::Navigator::instance().currentPage());
    ASSERT_NE(screen, nullptr);
    // Retry fills the screen that is already open. Once tiles are there, both the visible error
    // line and the controller's error text must be gone.
    ASSERT_TRUE(spinUntil([screen] { return !screen->currentTab()->tiles().isEmpty(); }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(find<QLabel>(QStringLiteral("compactListErrorText")));
    EXPECT_TRUE(ctrl()->list.tasks.state.error.peek().isEmpty());
}
