// The desktop Task tab in the shell against the stand-in: the groupings, the
// title column's drag, the composer, row status and the row dialogs, the
// filter drawer and the edit page.

#include "../shell_nav/shell_nav_fixture.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/date_picker/dt_calendar.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_text_row.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/task_controller.h"
#include "pages/task/task_edit_fields.h"
#include "pages/task/task_edit_screen_desktop.h"
#include "pages/task/tasks_screen_desktop.h"
#include "pages/task/widget/task_group_table.h"
#include "pages/task/widget/task_inline_composer.h"

#include <httplib.h>

#include <QAbstractItemModelTester>
#include <QImage>
#include <QLabel>
#include "common_widgets/app_text_field/input_decorations.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrlQuery>

namespace {

using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

// Builds a task whose fields follow from its id, so the expected groups can be worked out by hand.
// Odd ids get the type "call" and even ones none; ids divisible by 3 are "urgent", the rest
// "high". Task 6 is thus urgent without a type, task 5 a high priority call. A change to either
// rule changes the expected strings of the grouping test.
Task taskScreenTask(qint64 id, const QString& status, std::optional<qint64> assignee = std::nullopt,
    std::optional<qint64> parent = std::nullopt)
{
    Task t;
    t.id = id;
    t.status = status;
    t.taskType = id % 2 ? QStringLiteral("call") : QString();
    t.priority = id % 3 ? QStringLiteral("high") : QStringLiteral("urgent");
    t.assignedTo = assignee;
    // An assignee of 0 is kept in assignedTo but gets no detail, which gives the grouping test two
    // forms of "nobody": 0 on task 2 and no value at all on task 4. Id 2 is named "daniel", any
    // other id "Anna".
    if (assignee && *assignee)
        t.assignedToDetail
            = AssignedToDetail { *assignee, *assignee == 2 ? QStringLiteral("daniel") : QStringLiteral("Anna") };
    t.parentId = parent;
    return t;
}

// Value and label are read as Latin-1, so keep the literals passed in to plain ASCII.
DropdownOptionModel taskScreenOption(const char* value, const char* label)
{
    DropdownOptionModel o;
    o.value = QString::fromLatin1(value);
    o.label = QString::fromLatin1(label);
    return o;
}

// Flattens groups to strings of the form key|label|ids, such as "completed|Done|5", so one list
// comparison covers the order of the groups, their labels and the order of tasks inside each. A
// group without tasks ends in a bare bar, as in "in_progress|Doing|", and so still counts as a
// group.
QStringList taskScreenSummary(const QList<task_groups::TaskGroup>& groups)
{
    QStringList out;
    for (const auto& g : groups) {
        QStringList ids;
        for (const Task& t : g.tasks)
            ids.append(QString::number(t.id));
        out.append(g.key + u'|' + g.label + u'|' + ids.join(u','));
    }
    return out;
}

// Drives the task tab inside the real shell. Tests start with openTasks, or open the shell
// themselves when they need another user or a failing load, then act through clicks and keys and
// compare the page, the controller behind ctrl() and the requests the server recorded. Tables,
// menus and dialogs are looked up when needed, since the page may build new ones after a change.
class TasksScreenTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        ShellNavTest::SetUp();
        // Recording starts after the base set-up and before a test opens the shell, so toasts
        // raised by the first loads are recorded too. A test that cares only about later ones has
        // to compare with an earlier count.
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        // The recorder goes first, in the reverse order of SetUp, so it never outlives what the
        // base fixture tears down.
        toasts.reset();
        ShellNavTest::TearDown();
    }

    // Signs in as the master admin, clicks the sidebar's Tasks entry and returns the page once its
    // first load has settled. It returns a value, so it can't use the ASSERT macros, which need a
    // void function: a missing entry or page is recorded with EXPECT and returned as null. Callers
    // therefore assert on the result before they use it.
    TasksScreenDesktop* openTasks()
    {
        openShell(kMasterAdmin);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("tasks"));
        EXPECT_TRUE(entry);
        if (!entry)
            return nullptr;
        click(entry);
        flushEvents();
        auto* page = window->findChild<TasksScreenDesktop*>();
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        // The controller is tested for null first because it may not be registered yet. Rows alone
        // are not enough: the tests also open status menus and assignee lists and click in the
        // group tables, so the options, the users and at least one table must be there as well.
        EXPECT_TRUE(spinUntil([&] {
            return ctrl() && !ctrl()->list.tasks.state.isLoading.peek()
                && !ctrl()->list.tasks.state.rows.peek().isEmpty() && !ctrl()->options.statusOptions.peek().isEmpty()
                && ctrl()->options.assignableUsersLoaded.peek() && !page->groupTables().isEmpty();
        }));
        // The order matters: outstanding answers first, then the events they queued, then whatever
        // still moves in the window. Tests compute click positions from widget geometry right
        // after this call, and a layout still in motion would send those clicks elsewhere.
        testing_support::waitForAnswers();
        flushEvents();
        testing_support::waitUntilStill(window.get());
        return page;
    }
    // Looks the controller up on each call and gives null while none is registered, so wait
    // conditions can begin with "ctrl() &&". Nothing is cached, so no pointer is carried from one
    // test into the next.
    static TaskController* ctrl()
    {
        return core::isRegistered<TaskController>() ? core::find<TaskController>() : nullptr;
    }
    // The last page of the navigation stack is the one on top. An empty stack gives null, and
    // qobject_cast passes null through, so tests can poll with a cast to the edit page both for
    // its arrival and for its closing.
    QWidget* topPage() const
    {
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    static TaskGroupTable* tableOf(TasksScreenDesktop* page, const QString& key)
    {
        for (TaskGroupTable* t : page->groupTables())
            if (t->objectName() == u"taskGroupTable" && t->property("groupKey").toString() == key)
                return t;
        const auto tables = page->groupTables();
        const auto groups = page->groups();
        for (int i = 0; i < groups.size() && i < tables.size(); ++i)
            if (groups.at(i).key == key)
                return tables.at(i);
        return nullptr;
    }
    // Clicks the Tags cell of the first task without tags on `page`: the
    // Add Tags dialog it opened, none without one; `id` is that task's.
    QWidget* openTagsOfAnUntaggedTask(TasksScreenDesktop* page, qint64* id = nullptr)
    {
        // Only the first group's table is searched, so that group must hold a task without tags;
        // otherwise the expectation below fails and null is returned.
        TaskGroupTable* table = page->groupTables().first();
        int row = -1;
        // The row < 0 condition ends the loop at the first hit. Asking for TopRow passes over
        // subtasks and the composer's row, whose empty task has no tags either and would match.
        for (int r = 0; r < table->model()->rowCount() && row < 0; ++r)
            if (table->model()->rowAt(r).kind == TaskGroupModel::TopRow && table->model()->rowAt(r).task.tags.isEmpty())
                row = r;
        EXPECT_GE(row, 0) << "no task without tags";
        if (row < 0)
            return nullptr;
        if (id)
            *id = table->model()->rowAt(row).task.id;
        clickCell(table, row, task_table::Tags);
        // One condition serves twice: to wait for the dialog, and after the wait to decide between
        // the dialog and null. Without the second use a timeout would hand some other top layer to
        // the caller.
        const auto open = [this] { return topLayerContent() && topLayerContent()->objectName() == u"taskTagsDialog"; };
        EXPECT_TRUE(spinUntil(open));
        return open() ? topLayerContent() : nullptr;
    }
    // Clicks a cell at its centre, or at an offset from its top left corner. Some cells hold
    // several targets, so the offset picks one: QPoint(60, kRowHeight / 2) in the title column
    // lands 60 pixels in, at mid-height of a normal row. QPoint(0, 0) counts as null and means the
    // centre. The rectangle is in the coordinates of the view's viewport, which is why the click
    // is sent there and not to the table.
    static void clickCell(TaskGroupTable* table, int row, int column, QPoint offset = {})
    {
        const QRect cell = table->cellRect(row, column);
        const QPoint at = offset.isNull() ? cell.center() : cell.topLeft() + offset;
        QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, at);
        flushEvents();
    }
    // Gives null when no menu is open, so callers assert on it before picking. The menu is
    // searched for in the whole window because it is not a child of the control that opened it as
    // far as a test needs to know.
    DtMenu* openMenu() const { return window->findChild<DtMenu*>(); }
    // Picks the entry whose text matches exactly, case included. The rectangle of an entry is in
    // the coordinates of the menu's list, so the click goes to the list. It returns straight after
    // the click and doesn't touch the menu again, as picking may close it. A text that isn't there
    // fails the test but lets it run on.
    static void pickMenu(DtMenu* menu, const QString& text)
    {
        for (int i = 0; i < menu->items().size(); ++i)
            if (menu->items().at(i).text == text) {
                QTest::mouseClick(menu->list(), Qt::LeftButton, {}, menu->itemRect(i).center());
                flushEvents();
                return;
            }
        ADD_FAILURE() << "no menu entry " << text.toStdString();
    }

    // The edit page pushed as a row's title pushes it, its loads settled.
    TaskEditScreenDesktop* openEditPage(std::optional<Task> task)
    {
        // Without a task the page is the one for a new task, titled "New Task". With one, the page
        // title is the task's own title, as the tests that click a row's title also expect.
        nav()->push(createTaskEditScreenDesktop(task), task ? task->title : QStringLiteral("New Task"));
        EXPECT_TRUE(spinUntil([&] { return qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
        auto* edit = qobject_cast<TaskEditScreenDesktop*>(topPage());
        testing_support::waitForAnswers();
        flushEvents();
        testing_support::waitUntilStill(window.get());
        return edit;
    }
    // Replaces the text as a user would: focus, select all, delete, type. The field passes through
    // the empty text on the way, so a field that searches as it is typed in sees a change to
    // nothing before the new text.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        flushEvents();
    }
    // Waits until the field's search has answered and its panel is up.
    static bool resultsShown(TaskAssociatedField* f)
    {
        return spinUntil([f] { return !f->isLoading() && f->resultPanel() && f->resultPanel()->isVisible(); });
    }
    // Copies the texts out of the buttons, so a list taken now can be compared later, after the
    // rows themselves have been replaced.
    static QStringList rowTexts(const QList<QAbstractButton*>& rows)
    {
        QStringList out;
        for (QAbstractButton* b : rows)
            out.append(b->text());
        return out;
    }
    // The count runs from the server's start of counting and not from the current step, so tests
    // read it before an action and compare with that number plus what the action should add.
    static int requestsTo(const std::string& path) { return server().callCount(path); }
    // Gives an empty query when the path has not been asked for yet, so a wait condition that
    // compares a parameter simply doesn't match yet and no null has to be handled.
    static QUrlQuery lastQuery(const char* path)
    {
        const auto seen = server().lastRequest(path);
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};

} // namespace

TEST(TaskGroups, TheGroupModelIsARecordTableOfItsTasksAndPassesTheModelTester)
{
    TaskGroupModel model;
    // The tester is attached while the model is still empty, so it also watches the change that
    // setRows makes. In Fatal mode a broken model rule ends the run at once, where a warning in
    // the log could be overlooked.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Task top;
    top.id = 5;
    top.title = QStringLiteral("Call back");
    Task sub;
    sub.id = 6;
    sub.title = QStringLiteral("Send the quote");
    // Three kinds of row in the order the screen stacks them: the task, the composer under it and
    // its subtask. The composer and the subtask both carry 5, the id of the task above them, and
    // the composer has an empty task, from which its record id of 0 follows.
    model.setRows({ { TaskGroupModel::TopRow, top, 0, 0, {}, {}, {}, {} },
        { TaskGroupModel::ComposerRow, Task {}, 0, 5, {}, {}, {}, {} },
        { TaskGroupModel::SubRow, sub, 0, 5, {}, {}, {}, {} } });
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), task_table::ColumnCount);
    EXPECT_EQ(model.recordId(0), 5);
    EXPECT_EQ(model.recordId(1), 0); // the composer's row shows no task
    EXPECT_EQ(model.recordId(2), 6);
    EXPECT_EQ(model.composerRow(), 1);
    EXPECT_EQ(model.data(model.index(2, task_table::Title)).toString(), u"Send the quote");
    // The composer's row gives no value at all, which is not the same as an empty title: an empty
    // string would be a valid QVariant and fail here.
    EXPECT_FALSE(model.data(model.index(1, task_table::Title)).isValid());
    QStringList headers;
    // Reads the headers by column number up to ColumnCount, so the list below fixes both the
    // number of columns and their order. A column added or moved in the enumeration has to be
    // added or moved there too.
    for (int c = 0; c < task_table::ColumnCount; ++c)
        headers.append(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_EQ(headers,
        QStringList({ "Task Title", "Status", "Assigned To", "Tags", "Associated With", "Due Date", "Reminder",
            "Priority", "Notes", "Actions" }));
    // The title column is as wide as the controller says; the others are fixed.
    model.setTitleWidth(310);
    // Only the title's width follows setTitleWidth: it turns to 310 while Status stays at 130.
    // Widths and the sortable flag both come through header roles, so the view can ask the model
    // for them.
    EXPECT_EQ(model.headerData(task_table::Title, Qt::Horizontal, dt::ColumnWidthRole).toInt(), 310);
    EXPECT_EQ(model.headerData(task_table::Status, Qt::Horizontal, dt::ColumnWidthRole).toInt(), 130);
    EXPECT_TRUE(model.headerData(task_table::Status, Qt::Horizontal, dt::SortableRole).toBool());
    EXPECT_FALSE(model.headerData(task_table::Tags, Qt::Horizontal, dt::SortableRole).toBool());
}

// Runs the same six tasks through each grouping. The task helper derives type and priority from
// the id, so each expected string can be checked against the id list alone.
TEST(TaskGroups, EachGroupingBuildsItsGroupsInOrder)
{
    const QList<DropdownOptionModel> statuses { taskScreenOption("to-do", "To Do"),
        taskScreenOption("in_progress", "Doing"), taskScreenOption("completed", "Done") };
    const QList<DropdownOptionModel> priorities { taskScreenOption("low", "Low"), taskScreenOption("high", "High") };
    const QList<DropdownOptionModel> types { taskScreenOption("email", "Email"), taskScreenOption("call", "Call") };
    // The statuses cover the awkward cases: "pending" and "blocked" have no option in the list,
    // task 3 has no status at all, and nobody is "in_progress". The assignees are daniel for 1 and
    // 5, Anna for 3 and 6, and nobody for 2 and 4.
    const QList<Task> tasks { taskScreenTask(1, QStringLiteral("pending"), 2),
        taskScreenTask(2, QStringLiteral("to-do"), 0), taskScreenTask(3, QString(), 3),
        taskScreenTask(4, QStringLiteral("pending"), std::nullopt), taskScreenTask(5, QStringLiteral("completed"), 2),
        taskScreenTask(6, QStringLiteral("blocked"), 3) };
    // The name of the grouping travels with its expected groups, so a failure can say which of the
    // four went wrong.
    struct Case {
        const char* groupBy;
        QStringList expected;
    };
    // Status keeps a group without tasks, such as Doing, and gathers what has no option under
    // "other": first both pending tasks 1 and 4, then 3 without a status, then the blocked 6.
    // Priority and type leave empty groups out, so Low and Email are missing, while "urgent",
    // which has no option, still gets a group labelled from its code. People stand by name, not by
    // id or first appearance: Anna (3) comes before daniel (2), and Unassigned last.
    const Case cases[] = {
        { "status", { "to-do|To Do|2", "in_progress|Doing|", "completed|Done|5", "other|Other|1,4,3,6" } },
        { "priority", { "high|High|1,2,4,5", "urgent|Urgent|3,6" } },
        { "task_type", { "call|Call|1,3,5", "__empty__|Other|2,4,6" } },
        { "assigned_to", { "3|Anna|3,6", "2|daniel|1,5", "__unassigned__|Unassigned|2,4" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            taskScreenSummary(task_groups::build(QString::fromLatin1(c.groupBy), tasks, statuses, priorities, types)),
            c.expected)
            << c.groupBy;
    // Nothing at all: the four status groups, empty, labelled by their codes.
    EXPECT_EQ(taskScreenSummary(task_groups::build(QStringLiteral("status"), {}, {}, {}, {})),
        QStringList({ "to-do|To Do|", "in_progress|In Progress|", "completed|Completed|", "other|Other|" }));
    // With no options given the colour has to come from the text, and both a label ("Done") and a
    // code written without its underscore ("inprogress") must find one. The numbers are alpha,
    // red, green, blue, so the leading FF means opaque.
    EXPECT_EQ(task_groups::statusColor({}, QStringLiteral("Done")).rgba(), 0xFF22C55Eu);
    EXPECT_EQ(task_groups::statusColor({}, QStringLiteral("inprogress")).rgba(), 0xFF2196F3u);
}

// Follows the groups from the default grouping by status through regrouping, collapsing them all
// and opening a single one. Headers stay for collapsed groups while their tables go, so the number
// of tables tells how many groups are open.
TEST_F(TasksScreenTest, theTaskTabGroupsByStatusAndRegroupsFromTheMenu)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    flushEvents();
    // Headers, tables and expanded keys are counted separately because they agree only while every
    // group is open, which is how the page starts.
    EXPECT_EQ(page->groupHeaders().size(), 4);
    EXPECT_EQ(page->groupTables().size(), 4);
    EXPECT_EQ(page->expanded().size(), 4);
    // Subtasks are rows under their parent only, not counted.
    int counted = 0;
    for (const auto& g : page->groups())
        counted += int(g.tasks.size());
    // The loaded rows hold subtasks as entries of their own, so the groups must match the
    // top-level tasks exactly and stay below the number of rows. The second check needs at least
    // one subtask in the loaded page.
    EXPECT_EQ(counted, ctrl()->list.topLevelTasks().size());
    EXPECT_LT(counted, ctrl()->list.tasks.state.rows.peek().size());
    // The button is labelled with what its next click does: "Collapse all" while the groups are
    // open, "Expand all" once they are closed.
    EXPECT_EQ(qobject_cast<QAbstractButton*>(page->toolbarButton(QStringLiteral("expand")))->text(), u"Collapse all");
    saveScreenshot(window.get(), QStringLiteral("tasks_tab_1200x700"));

    click(page->toolbarButton(QStringLiteral("groupBy")));
    DtMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("Assigned To"));
    // The groups are read only after the page reports the new grouping; a copy taken earlier would
    // still describe the status groups.
    ASSERT_TRUE(spinUntil([&] { return page->groupBy() == u"assigned_to"; }));
    const auto groups = page->groups();
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_EQ(groups.last().label, u"Unassigned");
    // One table for each group shows that regrouping opens all the new groups, although their keys
    // differ from the ones that were open before.
    EXPECT_EQ(page->groupTables().size(), groups.size());
    click(page->toolbarButton(QStringLiteral("expand")));
    EXPECT_TRUE(page->expanded().isEmpty());
    EXPECT_TRUE(page->groupTables().isEmpty());
    EXPECT_EQ(qobject_cast<QAbstractButton*>(page->toolbarButton(QStringLiteral("expand")))->text(), u"Expand all");
    // From the fully collapsed state a click on one header opens that group alone, hence exactly
    // one table.
    click(page->groupHeaders().first());
    EXPECT_EQ(page->groupTables().size(), 1);
}

// Checks the pinned copy of the title column: it appears once the table is scrolled sideways,
// stays at the left edge, reacts to clicks like the real column and is hidden again at scroll
// position 0.
TEST_F(TasksScreenTest, scrolledRightToItsActionsATaskRowStillShowsItsTitleWhichOpensIt)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    flushEvents();
    TaskGroupTable* table = page->groupTables().first();
    ASSERT_GT(table->model()->rowCount(), 0);
    // A widget placed in a QScrollArea becomes a child of the area's viewport, whose parent is the
    // area itself, hence the two steps up. Another container put between them breaks this, and the
    // cast then gives null.
    auto* area = qobject_cast<QScrollArea*>(table->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    QScrollBar* bar = area->horizontalScrollBar();
    // A precondition for the rest: with columns that fit the window there would be nothing to
    // scroll and nothing to pin.
    ASSERT_GT(bar->maximum(), 0) << "the columns are wider than the window";
    // The bar's handle dragged to the right end, as a user does.
    QStyleOptionSlider o;
    // The option is filled by hand because QScrollBar keeps its own method for it protected. The
    // style works out the handle's rectangle from the range, the page step and the position, so
    // leaving one out would place the press beside the handle.
    o.initFrom(bar);
    o.orientation = bar->orientation();
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.pageStep = bar->pageStep();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, bar);
    ASSERT_FALSE(handle.isEmpty());
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    // Two moves make it a drag and not a jump. The last one goes 200 pixels past the bar's end, so
    // the value has to stop at the maximum and no rounding can leave it a step short.
    QTest::mouseMove(bar, QPoint(handle.center().x() + bar->width() / 2, handle.center().y()));
    QTest::mouseMove(bar, QPoint(bar->width() + 200, handle.center().y()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() + 200, handle.center().y()));
    flushEvents();
    ASSERT_EQ(bar->value(), bar->maximum());
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("tasks_scrolled_to_actions_1200x700"));
    // The actions are in view, and so is the title column, at the area's left edge.
    const QRect view(area->viewport()->mapTo(window.get(), QPoint()), area->viewport()->size());
    // The area, the table's view and the pinned view each have coordinates of their own, so all
    // three rectangles are mapped to the window before they are compared. Only the centre of the
    // actions cell has to be in view.
    const QRect actions
        = table->cellRect(0, task_table::Actions).translated(table->view()->viewport()->mapTo(window.get(), QPoint()));
    EXPECT_TRUE(view.contains(actions.center()));
    DtTableView* titles = table->pinnedTitles();
    ASSERT_TRUE(titles && titles->isVisible());
    const QRect pinned(titles->mapTo(window.get(), QPoint()), titles->size());
    EXPECT_EQ(pinned.left(), view.left());
    // The pinned view may be wider than the title column but not narrower, or it would cut the
    // titles. Hiding the Actions column there shows that it runs on a model with all the columns
    // and leaves the others out.
    EXPECT_GE(pinned.width(), int(ctrl()->list.titleColumnWidth.peek()));
    EXPECT_TRUE(titles->isColumnHidden(task_table::Actions));
    // A click on the title shown there opens that task.
    const Task first = table->model()->rowAt(0).task;
    // The position comes from the pinned view and not from the table: the table's own title cell
    // has been scrolled out of sight, and a click there would prove nothing about the copy.
    const QRect cell = titles->visualRect(titles->model()->index(0, task_table::Title));
    click(titles->viewport(), QPoint(cell.left() + 60, cell.center().y()));
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    EXPECT_EQ(nav()->pageTitleValue(), first.title);

    // Back at the left edge the columns show as they are, once.
    nav()->pop();
    flushEvents();
    // Sets the value directly, without a drag, so the pinned column has to follow the bar's value
    // and not the mouse.
    bar->setValue(0);
    EXPECT_FALSE(table->pinnedTitles()->isVisible());
}

TEST_F(TasksScreenTest, theNewTaskPageIsMadeOfTheKitsControlsItsCalendarIncluded)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    TaskEditScreenDesktop* edit = openEditPage(std::nullopt);
    ASSERT_TRUE(edit);
    saveScreenshot(window.get(), QStringLiteral("new_task_page_1200x700"));
    // The cast is the real check: a stock check box would give null here. The same holds for the
    // notes box further down.
    auto* repeat = qobject_cast<DtCheckBox*>(edit->field(QStringLiteral("repeat")));
    ASSERT_TRUE(repeat) << "the kit's check box";
    click(repeat);
    // Read without waiting: the click has to reach the form in the controller at once.
    EXPECT_TRUE(ctrl()->form.formRepeats.peek());
    auto* notes = qobject_cast<QPlainTextEdit*>(edit->field(QStringLiteral("notes")));
    ASSERT_TRUE(notes);
    EXPECT_FALSE(notes->styleSheet().isEmpty()) << "outlined as the page's boxes";
    // The due date opens the kit's calendar; a click on a day takes it.
    click(edit->field(QStringLiteral("due")));
    DtCalendar* calendar = nullptr;
    // The condition also stores what it finds, so the pointer is set when the wait succeeds. The
    // search runs in the overlay because the picker opens above the page and not inside it.
    ASSERT_TRUE(spinUntil([&] { return (calendar = overlay->findChild<DtCalendar*>()) != nullptr; }));
    testing_support::waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("new_task_calendar_1200x700"));
    EXPECT_TRUE(testing_support::wideScrollBars(calendar->parentWidget()).isEmpty());
    // Chooses a day other than today that lies in the same month, since the calendar opens on one
    // month and has a rectangle for the days it shows. On the 20th this is the 23rd, on the 25th
    // the 22nd; adding 3 up to the 20th can't pass the end of even a short February.
    const QDate day = QDate::currentDate().addDays(QDate::currentDate().day() > 20 ? -3 : 3);
    click(calendar, calendar->dayRect(day).center());
    // The click on the day alone is not the end: the choice reaches the form after OK. The wait
    // below tests for a value before reading its date, because the due date is empty until then.
    click(overlay->findChild<QAbstractButton*>(QStringLiteral("pickerOk")));
    ASSERT_TRUE(
        spinUntil([&] { return ctrl()->form.formDueDate.peek() && ctrl()->form.formDueDate.peek()->date() == day; }));
}

// Drags the edge of the title column past both of its limits, 160 and 600. The width is held by
// the controller, so each drag in one table's header has to show in the tables of the other groups
// as well.
TEST_F(TasksScreenTest, draggingTheTitleHandleStopsAtItsLimitsAndTheTablesFollow)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    TaskGroupTable* table = page->groupTables().first();
    QWidget* header = table->headerRow();
    // The same sum as in the second drag, where 160 is the width just checked; here 260 is the
    // width the column starts with. That makes x = 8 + 260 - 6 = 262, just inside the right edge
    // of the title column.
    const QPoint handle(8 + 260 - 6, header->height() / 2);
    QTest::mousePress(header, Qt::LeftButton, {}, handle);
    // The first move stays within the limits, 260 - 60 = 200, and the second asks for 260 - 400 =
    // -140, which has to be held at 160. The release repeats the last position so that it adds no
    // movement.
    QTest::mouseMove(header, handle + QPoint(-60, 0));
    QTest::mouseMove(header, handle + QPoint(-400, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, handle + QPoint(-400, 0));
    flushEvents();
    EXPECT_EQ(ctrl()->list.titleColumnWidth.peek(), 160.0);
    EXPECT_EQ(table->view()->columnWidth(0), 160);
    // The table is as wide as the title column plus a fixed 1466 for the rest, 1626 in all. Only
    // the title's share changes with a drag, so a new width for another column changes this
    // number.
    EXPECT_EQ(table->width(), 160 + 1466);
    // The handle has moved with the column, to 8 + 160 - 6 = 162, so the second drag has to start
    // there; at the old place the press would miss it.
    const QPoint at(8 + 160 - 6, header->height() / 2);
    QTest::mousePress(header, Qt::LeftButton, {}, at);
    // Again one move inside the limits, 160 + 300 = 460, and one beyond them, 160 + 900 = 1060,
    // which has to stop at 600.
    QTest::mouseMove(header, at + QPoint(300, 0));
    QTest::mouseMove(header, at + QPoint(900, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, at + QPoint(900, 0));
    flushEvents();
    EXPECT_EQ(ctrl()->list.titleColumnWidth.peek(), 600.0);
    for (TaskGroupTable* t : page->groupTables())
        EXPECT_EQ(t->view()->columnWidth(0), 600);
}

// Fills the composer of the first group and compares the request body with what was typed, picked
// or left alone. Values left alone matter as much: the status comes from the group and the
// assignee from the signed-in user.
TEST_F(TasksScreenTest, theComposerSavesANewTaskForTheSignedInUser)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    TaskGroupTable* todo = page->groupTables().first();
    ASSERT_TRUE(todo->addTaskButton());
    click(todo->addTaskButton());
    // Asks the page for its first table again and doesn't use the earlier pointer, since opening
    // the composer may rebuild the tables.
    ASSERT_TRUE(
        spinUntil([&] { return !page->groupTables().isEmpty() && page->groupTables().first()->groupComposer(); }));
    auto* composer = qobject_cast<TaskInlineComposer*>(page->groupTables().first()->groupComposer());
    ASSERT_TRUE(composer);
    // The composer opened in the "to-do" group starts with that status. Its status chip shows no
    // label, since nobody has chosen one there.
    EXPECT_EQ(ctrl()->form.formStatus.peek(), u"to-do");
    EXPECT_TRUE(composer->chipLabel(QStringLiteral("status")).isEmpty());
    EXPECT_FALSE(composer->saveButton()->isEnabled());
    QTest::mouseClick(composer->titleEdit(), Qt::LeftButton);
    // Three spaces are not a title, so Save stays disabled. They are left in the field on purpose:
    // the title typed next follows them, and the request must carry "Ring the warehouse" without
    // the leading blanks.
    QTest::keyClicks(composer->titleEdit(), QStringLiteral("   "));
    EXPECT_FALSE(composer->saveButton()->isEnabled());
    QTest::keyClicks(composer->titleEdit(), QStringLiteral("Ring the warehouse"));
    EXPECT_TRUE(composer->saveButton()->isEnabled());
    click(composer->chip(QStringLiteral("priority")));
    DtMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("High"));
    EXPECT_EQ(composer->chipLabel(QStringLiteral("priority")), u"High");
    saveScreenshot(window.get(), QStringLiteral("tasks_tab_composer_1280x800"));
    click(composer->saveButton());
    // Both conditions are needed: the composer has closed and the request is no longer running.
    // Only then is the last POST sure to be this one.
    ASSERT_TRUE(spinUntil(
        [] { return !ctrl()->form.openComposerKey.peek().has_value() && !ctrl()->form.creatingTask.peek(); }));
    testing_support::waitForAnswers();
    const auto seen = server().lastRequest("/tasks/", "POST");
    ASSERT_TRUE(seen);
    const auto body = json::parseObject(QByteArray::fromStdString(seen->body));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->at("title").as_string(), "Ring the warehouse");
    // No assignee was picked, so the id of the signed-in user has to be filled in. The priority
    // goes out as the option's code "high", although the chip shows its label "High".
    EXPECT_EQ(body->at("assigned_to").as_int64(), 1);
    EXPECT_EQ(body->at("priority").as_string(), "high");
    EXPECT_EQ(body->at("status").as_string(), "to-do");
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Task Created Successfully")));
}

// Changes a status twice, first refused and then accepted. The refusal has to leave the task's
// status as it was; the acceptance has to move the task to the group of its new status without a
// reload by hand.
TEST_F(TasksScreenTest, aRefusedStatusKeepsTheOldPillAndAnAcceptedOneMovesTheTask)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    TaskGroupTable* todo = page->groupTables().first();
    ASSERT_GT(todo->model()->rowCount(), 0);
    // A copy, because the table's rows may be rebuilt while the test goes on; the id in it is what
    // finds the task again.
    const Task task = todo->model()->rowAt(0).task;
    const std::string path = "/tasks/" + std::to_string(task.id) + "/";
    // Set before the menu is used, and only for the next request to this task's address, so the
    // second attempt gets through without any reset.
    server().failNext(path, 400);
    clickCell(todo, 0, task_table::Status, QPoint(30, task_table::kRowHeight / 2));
    DtMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("Completed"));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    // The first group is the "to-do" one, so that is the status to fall back to. findTask is asked
    // again each time, because an earlier result would not show a later change.
    EXPECT_EQ(ctrl()->list.findTask(task.id)->status, u"to-do");
    testing_support::waitForAnswers();
    flushEvents();
    // Table and row are both looked up anew. A fixed row 0 could by now belong to another task,
    // and the click would then change the wrong one.
    todo = page->groupTables().first();
    clickCell(todo, todo->rowOfTask(task.id), task_table::Status, QPoint(30, task_table::kRowHeight / 2));
    menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("Completed"));
    ASSERT_TRUE(spinUntil([&] { return ctrl()->list.findTask(task.id)->status == u"completed"; }));
    flushEvents();
    const auto groups = page->groups();
    // The group is found by its key and not by its position, so the check holds whatever the
    // number or order of the groups.
    const auto done = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.key == u"completed"; });
    ASSERT_NE(done, groups.end());
    EXPECT_TRUE(std::any_of(done->tasks.begin(), done->tasks.end(), [&](const Task& t) { return t.id == task.id; }));
}

TEST_F(TasksScreenTest, aDeleteTheRoleMayNotDoIsToldInTheServersWordsAndTheTaskStays)
{
    // A member of the seeded "Sales Manager" role, which sees and adds tasks and deletes none.
    httplib::Client stand(server().baseUrl());
    // The new member is created over plain HTTP with a token for user 1, outside the app, so the
    // app under test starts without a trace of the admin's session.
    const httplib::Headers admin { { "Authorization", "Bearer " + server().issueAccessToken(1, 900) } };
    const auto made = stand.Post("/partners/", admin,
        R"({"contactPerson":"Role Tester","email":"task.role@harborpine.example","password":"role-tester-1","role":11})",
        "application/json");
    ASSERT_TRUE(made);
    ASSERT_EQ(made->status, 201) << made->body;
    // The id is given by the server, so it is read from the answer and passed on; the shell then
    // signs in as this member.
    const int member = int(json::parseObject(QByteArray::fromStdString(made->body))->at("user_id").as_int64());
    const SeededUser manager { member, "Sales Manager", "Role Tester", "task.role@harborpine.example" };
    openShell(manager);
    SidebarItem* entry = sidebar()->itemFor(QStringLiteral("tasks"));
    ASSERT_TRUE(entry);
    click(entry);
    flushEvents();
    auto* page = window->findChild<TasksScreenDesktop*>();
    ASSERT_TRUE(page);
    // openTasks can't be used here because it signs in as the master admin. This wait also asks
    // for less: rows and tables are all the test needs, and it does not depend on the option lists
    // or the users loading for this role.
    ASSERT_TRUE(spinUntil([&] {
        return ctrl() && !ctrl()->list.tasks.state.isLoading.peek() && !ctrl()->list.tasks.state.rows.peek().isEmpty()
            && !page->groupTables().isEmpty();
    }));
    testing_support::waitForAnswers();
    flushEvents();
    testing_support::waitUntilStill(window.get());

    TaskGroupTable* table = nullptr;
    // The first group may be empty, so the first table with a real task in row 0 is taken. An id
    // above 0 rules out the composer's row, which shows no task.
    for (TaskGroupTable* t : page->groupTables())
        if (t->model()->rowCount() > 0 && t->model()->rowAt(0).task.id > 0) {
            table = t;
            break;
        }
    ASSERT_TRUE(table);
    const Task task = table->model()->rowAt(0).task;
    // Counted before the attempt, so that the comparison at the end would catch a row that was
    // removed early and not put back.
    const qsizetype shownBefore = ctrl()->list.tasks.state.rows.peek().size();
    clickCell(table, 0, task_table::Actions, QPoint(23, task_table::kRowHeight / 2));
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), u"Delete task?");
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    // The whole list is compared, so there must be exactly one failure toast, and it has to repeat
    // the server's sentence and not a general one.
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("You do not have permission to perform this action.") });
    // Shows that the DELETE was really sent: the refusal came from the server and not from a check
    // inside the app.
    ASSERT_TRUE(server().lastRequest("/tasks/" + std::to_string(task.id) + "/", "DELETE").has_value());
    testing_support::waitForAnswers();
    flushEvents();
    // Nothing on screen changed: the task is listed where it was.
    EXPECT_TRUE(ctrl()->list.findTask(task.id).has_value());
    EXPECT_EQ(ctrl()->list.tasks.state.rows.peek().size(), shownBefore);
    // Searches all the tables again by id, since they may have been rebuilt. rowOfTask gives a
    // negative number when the table doesn't hold the task, so 0 is a hit.
    TaskGroupTable* after = nullptr;
    for (TaskGroupTable* t : page->groupTables())
        if (t->rowOfTask(task.id) >= 0)
            after = t;
    EXPECT_TRUE(after);
}

// Saves the notes twice, refused and then accepted, without typing again in between. The dialog
// may close only after the accepted one, or the user's text would be lost with the refusal.
TEST_F(TasksScreenTest, theNotesDialogSavesAndKeepsItsTextWhenRefused)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    TaskGroupTable* table = nullptr;
    int row = -1;
    // The row < 0 condition sits in the inner loop and also silences it for the tables that
    // follow, so table and row always belong to the same first hit. Notes have to be empty so that
    // the typed text is the whole text in the end.
    for (TaskGroupTable* t : page->groupTables())
        for (int r = 0; r < t->model()->rowCount() && row < 0; ++r)
            if (t->model()->rowAt(r).kind == TaskGroupModel::TopRow && t->model()->rowAt(r).task.notes.isEmpty()) {
                table = t;
                row = r;
            }
    ASSERT_TRUE(table);
    const qint64 id = table->model()->rowAt(row).task.id;
    clickCell(table, row, task_table::Notes);
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() && topLayerContent()->objectName() == u"taskNotesDialog"; }));
    QWidget* dialog = topLayerContent();
    auto* field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("notesField"));
    ASSERT_TRUE(field);
    // A text edit takes mouse events in its viewport but keys on the widget itself, hence the two
    // different targets.
    QTest::mouseClick(field->viewport(), Qt::LeftButton);
    QTest::keyClicks(field, QStringLiteral("Bring the samples"));
    server().failNext("/tasks/" + std::to_string(id) + "/", 400);
    click(dialog->findChild<QPushButton*>(QStringLiteral("dialogPrimary")));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    flushEvents();
    // The same dialog, compared by pointer, has to be on top still: closing it and opening a new
    // one would not count as keeping it. Its field is looked up again because the inside may have
    // been rebuilt.
    ASSERT_EQ(topLayerContent(), dialog);
    field = dialog->findChild<QPlainTextEdit*>(QStringLiteral("notesField"));
    EXPECT_EQ(field->toPlainText(), u"Bring the samples");
    click(dialog->findChild<QPushButton*>(QStringLiteral("dialogPrimary")));
    // The message alone does not end the test: the dialog must also be gone, and the task in the
    // list has to hold the new notes.
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Notes updated")); }));
    ASSERT_TRUE(spinUntil([&] { return !topLayerContent(); }));
    EXPECT_EQ(ctrl()->list.findTask(id)->notes, u"Bring the samples");
}

// Stores notes with markup that name a picture on this machine, opens them in the pop-up and
// checks that the text is rendered while the picture is not read.
TEST_F(TasksScreenTest, theNotesPopUpShowsMarkupWithoutLoadingTheFilesItNames)
{
    // A picture on this machine that notes from the server name.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("local.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The picture has to exist and be readable. With a missing file the empty results at the end
    // would come about by themselves and show nothing.
    ASSERT_TRUE(image.save(picture));
    const QUrl local = QUrl::fromLocalFile(picture);
    // The file is named by its file URL, the form in which an image tag would reach it.
    const QString notes = QStringLiteral("<b>Bring</b> the samples <img src=\"%1\">").arg(local.toString());

    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    TaskGroupTable* table = nullptr;
    int row = -1;
    for (TaskGroupTable* t : page->groupTables())
        for (int r = 0; r < t->model()->rowCount() && row < 0; ++r)
            if (t->model()->rowAt(r).kind == TaskGroupModel::TopRow && t->model()->rowAt(r).task.notes.isEmpty()) {
                table = t;
                row = r;
            }
    ASSERT_TRUE(table);
    const qint64 id = table->model()->rowAt(row).task.id;
    clickCell(table, row, task_table::Notes);
    ASSERT_TRUE(spinUntil([&] { return topLayerContent() && topLayerContent()->objectName() == u"taskNotesDialog"; }));
    auto* field = topLayerContent()->findChild<QPlainTextEdit*>(QStringLiteral("notesField"));
    ASSERT_TRUE(field);
    QTest::mouseClick(field->viewport(), Qt::LeftButton);
    // The markup is typed as plain characters, and the check after saving asks for exactly the
    // same string, so neither the dialog nor the server may change or strip the tags.
    QTest::keyClicks(field, notes);
    click(topLayerContent()->findChild<QPushButton*>(QStringLiteral("dialogPrimary")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Notes updated")); }));
    ASSERT_TRUE(spinUntil([&] { return !topLayerContent(); }));
    ASSERT_EQ(ctrl()->list.findTask(id)->notes, notes);
    testing_support::waitForAnswers();
    flushEvents();

    // The row's notes, away from the pencil, open the pop-up.
    table = nullptr;
    // The row is now found by the task's id. The earlier search for empty notes no longer fits,
    // since this task has some, and the tables may have been rebuilt after the save.
    for (TaskGroupTable* t : page->groupTables())
        for (int r = 0; r < t->model()->rowCount(); ++r)
            if (t->model()->rowAt(r).kind == TaskGroupModel::TopRow && t->model()->rowAt(r).task.id == id) {
                table = t;
                row = r;
            }
    ASSERT_TRUE(table);
    // Aims 12 pixels from the left edge, where the text is. The height is taken from the cell
    // itself, so the click stays at its middle whatever the row's height.
    clickCell(table, row, task_table::Notes, QPoint(12, table->cellRect(row, task_table::Notes).height() / 2));
    QWidget* popup = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (popup = window->findChild<QWidget*>(QStringLiteral("taskNotesPopup"))); }));
    auto* body = popup->findChild<QTextBrowser*>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(qobject_cast<AppHtmlView*>(body)) << "the one safe view";
    // This holds only if the markup was rendered: in the raw text a closing tag stands between
    // "Bring" and "the samples", so the phrase would not be found.
    EXPECT_TRUE(body->toPlainText().contains(QStringLiteral("Bring the samples")));
    EXPECT_FALSE(body->openLinks());
    // Asks for the picture in both ways: directly from the view, and through the document, which
    // looks in its own store and then turns to the view. Both have to come back empty, though the
    // file is there.
    EXPECT_TRUE(body->loadResource(QTextDocument::ImageResource, local).isNull());
    EXPECT_TRUE(body->document()->resource(QTextDocument::ImageResource, local).isNull());
}

TEST_F(TasksScreenTest, theTagsDialogTakesKnownNamesOnlyAndTheAssigneeDialogSaves)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    qint64 id = 0;
    QWidget* dialog = openTagsOfAnUntaggedTask(page, &id);
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("tagField"));
    ASSERT_TRUE(field);
    // In the kit's outlined box, as the other fields, not a stock line edit.
    auto* box = dialog->findChild<InputDecorator*>(QStringLiteral("tagFieldBox"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isAncestorOf(field));
    EXPECT_TRUE(box->isVisible());
    // An unknown name followed by Return has to stay in the field as typed; it becomes no chip and
    // is not silently dropped.
    QTest::keyClicks(field, QStringLiteral("Brand new"));
    QTest::keyClick(field, Qt::Key_Return);
    flushEvents();
    EXPECT_EQ(field->text(), u"Brand new");
    // Selecting all makes the next keys replace the refused name. Otherwise "vip" would be
    // appended to it and match nothing.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("vip"));
    QTest::keyClick(field, Qt::Key_Return);
    flushEvents();
    EXPECT_TRUE(field->text().isEmpty());
    // "vip" was typed and the chip is named "VIP": the match ignores case, and the known spelling
    // wins. An emptied field is the sign that the name was taken.
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("tagChip_VIP")));
    click(dialog->findChild<QPushButton*>(QStringLiteral("dialogPrimary")));
    ASSERT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Tags updated")); }));
    ASSERT_TRUE(spinUntil([&] { return !topLayerContent(); }));
    // Exactly one tag, so the refused "Brand new" did not slip into the saved list either.
    ASSERT_EQ(ctrl()->list.findTask(id)->tags.size(), 1);
    EXPECT_EQ(task_table::tagName(ctrl()->list.findTask(id)->tags.first()), u"VIP");
}

TEST_F(TasksScreenTest, typingInAddTagsKeepsTheFieldTheSuggestionsAndTheButtonsWhole)
{
    window->resize(1200, 700);
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    QWidget* dialog = openTagsOfAnUntaggedTask(page);
    ASSERT_TRUE(dialog);
    testing_support::waitUntilStill(window.get());
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("tagField"));
    ASSERT_TRUE(field && field->isVisible());
    // A widget counts as whole when it is visible and its full rectangle, mapped to the dialog,
    // lies inside the dialog. isVisible alone would also accept a button pushed half over the
    // edge. A null widget gives false, so a search that finds nothing fails the expectation and
    // does not crash.
    const auto whole = [&](QWidget* w) {
        return w && w->isVisible()
            && QRect(QPoint(0, 0), dialog->size()).contains(QRect(w->mapTo(dialog, QPoint()), w->size()));
    };
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, QStringLiteral("v"));
    flushEvents();
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("task_add_tags_typed_1200x700"));
    EXPECT_TRUE(whole(field)) << "the field went";
    // The list of suggestions changes with each key, and this must not take the focus from the
    // field, or the next letter would be lost.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), QStringLiteral("v"));
    EXPECT_TRUE(whole(dialog->findChild<QPushButton*>(QStringLiteral("suggestion_VIP")))) << "the suggestion went";
    EXPECT_TRUE(whole(dialog->findChild<QPushButton*>(QStringLiteral("dialogPrimary")))) << "Add is cut";
    // A dialog lower than its own size hint would have to squeeze or cut its content, so the
    // suggestions must not leave it below that.
    EXPECT_GE(dialog->height(), dialog->sizeHint().height());
    // Typing on keeps the text whole.
    QTest::keyClicks(field, QStringLiteral("i"));
    flushEvents();
    // "vi" and not "i": rebuilding the suggestions must neither clear the field nor select its
    // text, since the next key would then replace it.
    EXPECT_EQ(field->text(), QStringLiteral("vi"));
    EXPECT_TRUE(whole(field));
    EXPECT_TRUE(whole(dialog->findChild<QPushButton*>(QStringLiteral("dialogPrimary"))));
}

// Add Tags takes what is typed the moment it opens, and its buttons stay
// where they are while tags are typed for, picked and removed.
TEST_F(TasksScreenTest, addTagsTakesTypingAtOnceAndKeepsItsButtonsInPlace)
{
    window->resize(1200, 700);
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    QWidget* dialog = openTagsOfAnUntaggedTask(page);
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("tagField"));
    ASSERT_TRUE(field);
    // Gives the centre of the visible Add button in window coordinates, the place a user's pointer
    // would rest on. It goes through all buttons of that name and skips hidden ones, and it
    // flushes events first so that a pending layout is counted. Without a visible button the point
    // is null.
    const auto add = [&]() -> QPoint {
        flushEvents();
        for (QPushButton* b : dialog->findChildren<QPushButton*>(QStringLiteral("dialogPrimary")))
            if (b->isVisible())
                return b->mapTo(window.get(), b->rect().center());
        return {};
    };
    const QPoint at = add();
    // Needed for the comparisons that follow: if the button were missing at the start and later
    // on, two null points would be equal and pass.
    ASSERT_FALSE(at.isNull());

    // The keys go to whatever has the focus and not to the field directly, and nothing was clicked
    // before. So this passes only if the dialog gave its field the focus when it opened.
    testing_support::typeIntoFocus(QStringLiteral("v"));
    EXPECT_EQ(field->text(), QStringLiteral("v")) << "what was typed as the dialog opened went elsewhere";
    EXPECT_EQ(add(), at) << "Add moved as the suggestions narrowed";
    testing_support::pressKey(Qt::Key_Backspace);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(add(), at);

    // The order is part of the test: the chip "tagChip_VIP" exists only after the suggestion VIP
    // has been picked, so removing comes last.
    const struct {
        const char* chip;
        const char* what;
    } steps[] = { { "suggestion_VIP", "picking a tag" }, { "suggestion_Urgent", "picking another" },
        { "tagChip_VIP", "removing one" } };
    for (const auto& step : steps) {
        QPushButton* chip = nullptr;
        // Chips are looked up in every round and only a visible one is taken, since each pick
        // changes which suggestions and chips the dialog shows.
        for (QPushButton* b : dialog->findChildren<QPushButton*>(QString::fromLatin1(step.chip)))
            if (b->isVisible())
                chip = b;
        ASSERT_TRUE(chip) << step.chip;
        click(chip);
        testing_support::waitUntilStill(window.get());
        EXPECT_EQ(add(), at) << "Add moved from under the pointer on " << step.what;
    }
    testing_support::saveScreenshot(window.get(), QStringLiteral("task_add_tags_picked_1200x700"));
    EXPECT_TRUE(QRect(QPoint(), window->size()).contains(dialog->geometry()));
}

TEST_F(TasksScreenTest, theNewTaskPageDrawsItsListArrowsAndShowsItsSearchHintWhole)
{
    window->resize(1200, 700);
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    TaskEditScreenDesktop* edit = openEditPage(std::nullopt);
    ASSERT_TRUE(edit);
    testing_support::saveScreenshot(window.get(), QStringLiteral("task_new_page_1200x700"));
    // Each box that opens a list draws the arrow icon; no text stands in for it.
    for (QPushButton* b : edit->findChildren<QPushButton*>()) {
        if (!b->isVisible())
            continue;
        // These two characters are the small and the normal triangle pointing down, which a label
        // could use in place of the icon. The failure prints the label that has one.
        EXPECT_FALSE(b->text().contains(u'\u25be') || b->text().contains(u'\u25bc')) << b->text().toStdString();
    }
    for (const char* name : { "status", "priority", "assignee", "type", "reminder" }) {
        // The field has to be a push button, and the arrow is a child of it found by name. Its
        // right edge is mapped to the box, so an arrow pushed over the border is caught even
        // though it reports itself visible.
        auto* box = qobject_cast<QPushButton*>(edit->field(QString::fromLatin1(name)));
        ASSERT_TRUE(box) << name;
        auto* arrow = box->findChild<QWidget*>(QStringLiteral("dropArrow"));
        ASSERT_TRUE(arrow && arrow->isVisible()) << name;
        EXPECT_LE(QRect(arrow->mapTo(box, QPoint()), arrow->size()).right(), box->width()) << name;
    }
    auto* kind = edit->findChild<QPushButton*>(QStringLiteral("taskAssociatedKind"));
    ASSERT_TRUE(kind);
    EXPECT_TRUE(kind->findChild<QWidget*>(QStringLiteral("dropArrow")));
    // The search's hint fits its box.
    auto* search = edit->findChild<QLineEdit*>(QStringLiteral("taskAssociatedSearch"));
    ASSERT_TRUE(search && search->isVisible());
    // Compares the measured width of the hint text with the box less 8 pixels, so a longer hint or
    // a wider font fails here with both values in the message.
    EXPECT_GE(search->width() - 8, search->fontMetrics().horizontalAdvance(search->placeholderText()))
        << search->width() << " for " << search->placeholderText().toStdString();
    // Covers the rest of the page in one go; what is cut at the sides is listed line by line when
    // it fails.
    EXPECT_TRUE(testing_support::cutAtTheSides(edit).isEmpty())
        << testing_support::cutAtTheSides(edit).join(u'\n').toStdString();
}

// The toolbar's choosers are the kit's filter button, the grouping with its
// chevron (no "\u25be" written after the name), and every chooser of the
// filter drawer draws that one chevron: its menus as its pickers.
TEST_F(TasksScreenTest, theToolbarsChoosersAndTheDrawersListsDrawTheKitsChevron)
{
    window->resize(1200, 700);
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    // The cast checks the kind of button and the label its content. "Group: Status" also shows
    // that status is the grouping the page starts with.
    auto* group = qobject_cast<DtFilterButton*>(page->toolbarButton(QStringLiteral("groupBy")));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->text(), QStringLiteral("Group: Status"));
    EXPECT_EQ(group->iconName(), QStringLiteral("keyboard_arrow_down"));
    auto* expand = qobject_cast<DtFilterButton*>(page->toolbarButton(QStringLiteral("expand")));
    ASSERT_TRUE(expand);
    EXPECT_EQ(expand->text(), QStringLiteral("Collapse all"));
    saveScreenshot(window.get(), QStringLiteral("tasks_toolbar_choosers_1200x700"));

    click(page->toolbarButton(QStringLiteral("filter")));
    ASSERT_TRUE(spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("taskFilterDrawer")); }));
    testing_support::waitUntilStill(window.get());
    QWidget* drawer = window->findChild<QWidget*>(QStringLiteral("taskFilterDrawer"));
    QStringList lists;
    // Boxes with the calendar icon choose dates and are left aside. Any other icon enters the
    // list, so a wrong one can't hide: the comparison asks for exactly seven entries that are all
    // the chevron.
    for (FilterBox* box : drawer->findChildren<FilterBox*>())
        if (box->trailingIcon() != u"calendar_today")
            lists << box->trailingIcon();
    // Status, Tags, Reminder, Priority, Task Type, Created By, Updated By.
    EXPECT_EQ(lists, QStringList(7, QStringLiteral("keyboard_arrow_down")));
    saveScreenshot(window.get(), QStringLiteral("tasks_filter_drawer_chevrons_1200x700"));
}

TEST_F(TasksScreenTest, theDrawerAppliesAndClearsTheFilters)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    click(page->toolbarButton(QStringLiteral("filter")));
    ASSERT_TRUE(spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("taskFilterDrawer")); }));
    testing_support::waitUntilStill(window.get());
    QWidget* drawer = window->findChild<QWidget*>(QStringLiteral("taskFilterDrawer"));
    QList<FilterTextRow*> texts = drawer->findChildren<FilterTextRow*>();
    // The drawer's two text rows are told apart by position only, with notes as the last one. A
    // third row, or another order, has to be followed here and in the other test that filters by
    // notes.
    ASSERT_EQ(texts.size(), 2);
    QLineEdit* notes = texts.last()->findChild<QLineEdit*>();
    ASSERT_TRUE(notes);
    QTest::mouseClick(notes, Qt::LeftButton);
    QTest::keyClicks(notes, QStringLiteral("voicemail"));
    saveScreenshot(window.get(), QStringLiteral("tasks_filter_drawer_1280x800"));
    auto* header = drawer->findChild<FilterDrawerHeader*>();
    ASSERT_TRUE(header);
    click(header->applyButton());
    // The chips show that the filter was applied, the loading flag that its answer has arrived.
    // Either one alone could let the test read the unfiltered rows.
    ASSERT_TRUE(spinUntil([&] {
        return !ctrl()->filters.appliedFilterChips.peek().isEmpty() && !ctrl()->list.tasks.state.isLoading.peek();
    }));
    testing_support::waitForAnswers();
    EXPECT_EQ(ctrl()->filters.appliedFilterChips.peek().first().key, u"Notes");
    const auto seen = server().lastRequest("/tasks/", "GET");
    ASSERT_TRUE(seen);
    // Checks the request as well as the rows: rows that happen to fit would not show that the
    // server was asked to filter.
    EXPECT_NE(seen->query.find("notes=voicemail"), std::string::npos) << seen->query;
    ASSERT_FALSE(ctrl()->list.tasks.state.rows.peek().isEmpty());
    for (const Task& t : ctrl()->list.tasks.state.rows.peek())
        EXPECT_TRUE(t.notes.contains(QStringLiteral("voicemail")));

    click(page->toolbarButton(QStringLiteral("filter")));
    ASSERT_TRUE(spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("taskFilterDrawer")); }));
    testing_support::waitUntilStill(window.get());
    // The drawer was closed by Apply and opened again, so it and its header are looked up anew;
    // the earlier pointers belong to the first opening.
    drawer = window->findChild<QWidget*>(QStringLiteral("taskFilterDrawer"));
    header = drawer->findChild<FilterDrawerHeader*>();
    click(header->clearAllButton());
    flushEvents();
    EXPECT_TRUE(ctrl()->filters.appliedFilterChips.peek().isEmpty());
    // The filter text lives in two places, the controller's input and the line edit that shows it.
    // Clear all has to empty both, or the drawer would show a filter that no longer applies.
    EXPECT_TRUE(ctrl()->filters.filterNotesInput.text().isEmpty());
    EXPECT_TRUE(drawer->findChildren<FilterTextRow*>().last()->findChild<QLineEdit*>()->text().isEmpty());
}

// Covers the edit page in both of its uses. A new task ends in a POST whose body is compared field
// by field; an existing one is opened from its row, refused once, and then saved with a PUT.
TEST_F(TasksScreenTest, theEditPageCreatesAndEditsATask)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    click(page->toolbarButton(QStringLiteral("addNew")));
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    auto* edit = qobject_cast<TaskEditScreenDesktop*>(topPage());
    EXPECT_EQ(nav()->pageTitleValue(), u"New Task");
    testing_support::waitUntilStill(window.get());
    auto* title = static_cast<QLineEdit*>(edit->field(QStringLiteral("title")));
    QTest::mouseClick(title, Qt::LeftButton);
    QTest::keyClicks(title, QStringLiteral("Quarterly review deck"));
    click(edit->field(QStringLiteral("status")));
    DtMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("Blocked"));
    EXPECT_EQ(edit->shownText(QStringLiteral("status")), u"Blocked");
    click(edit->field(QStringLiteral("reminder")));
    menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("1 Day Before"));
    // Only a time is picked and no day, and the form has to fill in today. The request is
    // therefore checked for its ending "T14:30:00" alone, as the date part changes from day to
    // day.
    edit->pickDueTime(QTime(14, 30));
    EXPECT_EQ(ctrl()->form.formDueDate.peek()->date(), QDate::currentDate());
    auto* tags = static_cast<QLineEdit*>(edit->field(QStringLiteral("tags")));
    QTest::mouseClick(tags, Qt::LeftButton);
    QTest::keyClicks(tags, QStringLiteral("renewal"));
    QTest::keyClick(tags, Qt::Key_Return);
    // The tag was typed in lower case, and the chip shows the known spelling. The request then
    // carries the tag's id, 3, and not its name.
    EXPECT_EQ(edit->shownText(QStringLiteral("tagChips")), u"Renewal");
    saveScreenshot(window.get(), QStringLiteral("task_edit_page_1280x800"));
    click(edit->field(QStringLiteral("save")));
    // The page closes itself when the save has succeeded, so its absence from the top of the stack
    // is the sign to wait for.
    ASSERT_TRUE(spinUntil([&] { return !qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    testing_support::waitForAnswers();
    auto seen = server().lastRequest("/tasks/", "POST");
    ASSERT_TRUE(seen);
    auto body = json::parseObject(QByteArray::fromStdString(seen->body));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->at("title").as_string(), "Quarterly review deck");
    EXPECT_EQ(body->at("status").as_string(), "blocked");
    // The menu shows "1 Day Before" while the request carries the option's code; the same goes for
    // the status, "Blocked" on screen and "blocked" in the body.
    EXPECT_EQ(body->at("reminder").as_string(), "1_day_before");
    EXPECT_TRUE(QString::fromStdString(std::string(body->at("due_date").as_string())).endsWith(u"T14:30:00"));
    EXPECT_EQ(body->at("tags").as_array().at(0).as_int64(), 3);

    // Edit: the row's title opens the page under the task's title.
    flushEvents();
    ASSERT_TRUE(spinUntil([&] { return !page->groupTables().isEmpty(); }));
    TaskGroupTable* table = page->groupTables().first();
    // A copy of the task, because its title and id are still needed after the save, when the rows
    // may have been replaced.
    const Task task = table->model()->rowAt(0).task;
    clickCell(table, 0, task_table::Title, QPoint(60, task_table::kRowHeight / 2));
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    edit = qobject_cast<TaskEditScreenDesktop*>(topPage());
    EXPECT_EQ(nav()->pageTitleValue(), task.title);
    EXPECT_EQ(static_cast<QLineEdit*>(edit->field(QStringLiteral("title")))->text(), task.title);
    server().failNext("/tasks/" + std::to_string(task.id) + "/", 400);
    click(edit->field(QStringLiteral("save")));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    // After a refusal the very same page must still be on top, so what was entered there is not
    // lost. The second click then saves without any further input.
    EXPECT_EQ(topPage(), edit);
    click(edit->field(QStringLiteral("save")));
    ASSERT_TRUE(spinUntil([&] { return !qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    testing_support::waitForAnswers();
    EXPECT_TRUE(server().lastRequest("/tasks/" + std::to_string(task.id) + "/", "PUT").has_value());
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Task Updated Successfully")));
}

TEST_F(TasksScreenTest, theEditPageLinksRecordsAndTagsThroughItsFields)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    click(page->toolbarButton(QStringLiteral("addNew")));
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    auto* edit = qobject_cast<TaskEditScreenDesktop*>(topPage());
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    TaskAssociatedField* links = edit->associatedField();
    ASSERT_TRUE(links);
    // Contacts are the kind the field starts with. The later steps change to leads and back, so
    // this starting point matters.
    EXPECT_EQ(links->kind(), AssociateWith::Contact);
    QTest::keyClicks(static_cast<QLineEdit*>(edit->field(QStringLiteral("title"))), QStringLiteral("Site visit"));

    // The assignee dialog: "Save" does nothing until someone is chosen.
    click(edit->field(QStringLiteral("assignee")));
    QWidget* dialog = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (dialog = window->findChild<QWidget*>(QStringLiteral("taskAssigneeDialog"))) != nullptr; }));
    auto* saveUser = dialog->findChild<QPushButton*>(QStringLiteral("taskAssigneeSave"));
    ASSERT_TRUE(saveUser);
    // Save stays disabled until a user is chosen, so the dialog can't be confirmed with nobody.
    EXPECT_FALSE(saveUser->isEnabled());
    auto* dropdown = dialog->findChild<SearchableDropdownFieldBase*>(QStringLiteral("taskAssigneeDropdown"));
    ASSERT_TRUE(dropdown);
    click(dropdown);
    ASSERT_TRUE(spinUntil([&] { return dropdown->panel() != nullptr; }));
    // The second user is taken, so a form that simply kept the first one would not pass. A user
    // without a name is listed by e-mail address, and the row has to be searched for by the same
    // text.
    const TaskAssignee second = ctrl()->options.assignableUsers.peek().at(1);
    const QString secondName = second.name.isEmpty() ? second.email : second.name;
    QWidget* userRow = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (userRow = testing_support::shownDropdownRow(dropdown->panel(), secondName)) != nullptr; }));
    click(userRow);
    flushEvents();
    EXPECT_TRUE(saveUser->isEnabled());
    click(saveUser);
    ASSERT_TRUE(spinUntil([&] { return ctrl()->form.formAssigneeId.peek() == std::optional<qint64>(second.id); }));
    EXPECT_EQ(edit->shownText(QStringLiteral("assignee")), secondName);

    // Leads: two letters typed at once make one search, for both.
    click(links->kindButton());
    DtMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("Leads"));
    EXPECT_EQ(links->kind(), AssociateWith::Lead);
    // The number of searches is read after the kind was changed, so only the typing counts from
    // here on.
    const int before = requestsTo("/records/");
    QTest::mouseClick(links->searchInput(), Qt::LeftButton);
    QTest::keyClicks(links->searchInput(), QStringLiteral("an"));
    ASSERT_TRUE(resultsShown(links));
    // Two letters, one request: the search waits for the typing to pause. The query below also
    // shows that it carries both letters and not the first alone.
    EXPECT_EQ(requestsTo("/records/"), before + 1);
    auto seen = server().lastRequest("/records/", "GET");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->query, "page=1&page_size=20&search=an");
    ASSERT_GE(links->resultRows().size(), 1);
    // The text is copied before the click, because the rows go away with the panel once one is
    // picked.
    const QString firstLead = links->resultRows().at(0)->text();
    click(links->resultRows().at(0));
    EXPECT_EQ(links->searchInput()->text(), QString());
    EXPECT_FALSE(links->resultPanel());
    EXPECT_EQ(links->chipTexts(), QStringList { firstLead });

    // Emptying the input searches without a text; a second pick adds a chip.
    QTest::keyClicks(links->searchInput(), QStringLiteral("x"));
    // Typing a letter and deleting it leaves the field empty but changed, which starts a search.
    // Its query has no search parameter at all, not an empty one.
    QTest::keyClick(links->searchInput(), Qt::Key_Backspace);
    ASSERT_TRUE(resultsShown(links));
    seen = server().lastRequest("/records/", "GET");
    EXPECT_EQ(seen->query, "page=1&page_size=20");
    QAbstractButton* other = nullptr;
    // The first lead may be listed again, so a row with a different text is taken; picking the
    // same one would not show that a second chip is added.
    for (QAbstractButton* b : links->resultRows())
        if (b->text() != firstLead) {
            other = b;
            break;
        }
    ASSERT_TRUE(other);
    const QString secondLead = other->text();
    click(other);
    EXPECT_EQ(links->chipTexts(), (QStringList { firstLead, secondLead }));
    // Ids and chip texts are kept side by side, in the order of picking. The step that removes a
    // chip relies on this.
    EXPECT_EQ(ctrl()->form.linkedIds[AssociateWith::Lead].peek().size(), 2);

    // The picker open over the page, for the picture.
    QTest::keyClicks(links->searchInput(), QStringLiteral("a"));
    ASSERT_TRUE(resultsShown(links));
    flushEvents();
    saveScreenshot(window.get(), QStringLiteral("task_edit_record_picker_1280x800"));

    // The first chip's cross removes the first id and name.
    const qint64 secondId = ctrl()->form.linkedIds[AssociateWith::Lead].peek().at(1);
    click(links->chipRemoveButtons().at(0));
    EXPECT_EQ(links->chipTexts(), QStringList { secondLead });
    // Removing chip 0 must drop id 0. If only the name went, the page would show one lead and save
    // another.
    EXPECT_EQ(ctrl()->form.linkedIds[AssociateWith::Lead].peek(), QList<qint64> { secondId });

    // Tags: a suggestion clicked, a known name typed in another case, an unknown one kept.
    TaskTagsField* tags = edit->tagsField();
    ASSERT_TRUE(tags);
    const QList<json::Object> known = ctrl()->options.allTaskTags.peek();
    // The test needs two known tags: one picked by the mouse and one typed.
    ASSERT_GE(known.size(), 2);
    const QString tagA = json::toQString(known.at(0).at("tag_name").as_string());
    const QString tagB = json::toQString(known.at(1).at("tag_name").as_string());
    QTest::mouseClick(tags->input(), Qt::LeftButton);
    flushEvents();
    ASSERT_TRUE(tags->suggestionPanel());
    // Three letters are enough to narrow the list while the full name still has to come from the
    // suggestion. The row is then matched by its whole text, since other tags may share the same
    // beginning.
    QTest::keyClicks(tags->input(), tagA.left(3));
    flushEvents();
    QAbstractButton* suggestion = nullptr;
    for (QAbstractButton* b : tags->suggestionRows())
        if (b->text() == tagA)
            suggestion = b;
    ASSERT_TRUE(suggestion) << rowTexts(tags->suggestionRows()).join(u',').toStdString();
    EXPECT_FALSE(rowTexts(tags->suggestionRows()).join(u',').contains(QStringLiteral("Create")));
    click(suggestion);
    EXPECT_EQ(tags->chipTexts(), QStringList { tagA });
    EXPECT_EQ(tags->input()->text(), QString());
    // Typed in capitals, the second tag must be recognised and shown as it is known.
    QTest::keyClicks(tags->input(), tagB.toUpper());
    QTest::keyClick(tags->input(), Qt::Key_Return);
    EXPECT_EQ(tags->chipTexts(), (QStringList { tagA, tagB }));
    QTest::keyClicks(tags->input(), QStringLiteral("no such tag"));
    QTest::keyClick(tags->input(), Qt::Key_Return);
    // The unknown name stays in the field and the chips do not change. It is still there when the
    // page is saved, and the request must hold two tags only.
    EXPECT_EQ(tags->input()->text(), QStringLiteral("no such tag"));
    EXPECT_EQ(tags->chipTexts(), (QStringList { tagA, tagB }));

    // A contact picked now empties the leads.
    click(links->kindButton());
    menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("Contacts"));
    // The chips shown belong to the current kind, so they are empty as soon as it changes to
    // contacts.
    EXPECT_TRUE(links->chipTexts().isEmpty());
    QTest::keyClicks(links->searchInput(), QStringLiteral("a"));
    ASSERT_TRUE(resultsShown(links));
    ASSERT_FALSE(links->resultRows().isEmpty());
    click(links->resultRows().at(0));
    // A task is linked to one kind at a time: picking the contact empties the leads' ids in the
    // form, not just their chips.
    EXPECT_TRUE(ctrl()->form.linkedIds[AssociateWith::Lead].peek().isEmpty());
    ASSERT_EQ(ctrl()->form.linkedIds[AssociateWith::Contact].peek().size(), 1);
    const qint64 contactId = ctrl()->form.linkedIds[AssociateWith::Contact].peek().first();

    click(edit->field(QStringLiteral("save")));
    ASSERT_TRUE(spinUntil([&] { return !qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    testing_support::waitForAnswers();
    seen = server().lastRequest("/tasks/", "POST");
    ASSERT_TRUE(seen);
    auto body = json::parseObject(QByteArray::fromStdString(seen->body));
    ASSERT_TRUE(body);
    const auto& assoc = body->at("associate_with").as_object();
    // Both kinds are present in the request, the picked contact in one list and an empty list for
    // the leads.
    ASSERT_EQ(assoc.at("lead.Contacts").as_array().size(), 1u);
    EXPECT_EQ(assoc.at("lead.Contacts").as_array().at(0).as_int64(), contactId);
    EXPECT_TRUE(assoc.at("lead.DynamicDataRecord").as_array().empty());
    EXPECT_EQ(body->at("assigned_to").as_int64(), second.id);
    const auto& sentTags = body->at("tags").as_array();
    ASSERT_EQ(sentTags.size(), 2u);
    // The ids follow the order of the chips, so the tag picked first comes first.
    EXPECT_EQ(sentTags.at(0).as_int64(), known.at(0).at("id").as_int64());
    EXPECT_EQ(sentTags.at(1).as_int64(), known.at(1).at("id").as_int64());
}

// Assignees that could not be loaded are named, not offered as nobody; the
// next click loads them.
TEST_F(TasksScreenTest, anAssigneeListThatFailedIsNamedAndTheNextClickLoadsIt)
{
    // The failure is set before the shell opens because the users may be asked for as soon as it
    // does. Fifty failures are more than the test uses up, so each attempt before the reset fails
    // as well.
    server().failNext("/partners/get-all-partners/", 500, 50);
    openShell(kMasterAdmin);
    SidebarItem* entry = sidebar()->itemFor(QStringLiteral("tasks"));
    ASSERT_TRUE(entry);
    click(entry);
    // openTasks would wait for the users to be loaded, which can't happen here, so this test opens
    // the tab itself and waits for the rows alone.
    ASSERT_TRUE(spinUntil([&] { return ctrl() && !ctrl()->list.tasks.state.rows.peek().isEmpty(); }));
    auto* page = window->findChild<TasksScreenDesktop*>();
    ASSERT_TRUE(page);
    click(page->toolbarButton(QStringLiteral("addNew")));
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    auto* edit = qobject_cast<TaskEditScreenDesktop*>(topPage());
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    ASSERT_FALSE(ctrl()->options.assignableUsersLoaded.peek());

    // The loads that failed earlier may have raised toasts already. Counting them first makes sure
    // that the one waited for comes from this click.
    const qsizetype shown = toasts->failures().size();
    click(edit->field(QStringLiteral("assignee")));
    ASSERT_TRUE(spinUntil([&] { return toasts->failures().size() > shown; }));
    EXPECT_FALSE(toasts->failures().last().isEmpty());
    // The toast and the stored error have to be the same text, and no dialog may open, as its list
    // would be empty.
    EXPECT_EQ(toasts->failures().last(), ctrl()->options.assignableUsersError.peek());
    testing_support::waitForAnswers();
    flushEvents();
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("taskAssigneeDialog")));

    server().failNext("/partners/get-all-partners/", 500, 0); // no more failures
    click(edit->field(QStringLiteral("assignee")));
    ASSERT_TRUE(
        spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("taskAssigneeDialog")) != nullptr; }));
    // A load that succeeds clears the stored error, so an old reason can't turn up again later.
    EXPECT_TRUE(ctrl()->options.assignableUsersError.peek().isEmpty());
    EXPECT_GE(ctrl()->options.assignableUsers.peek().size(), 2);
}

TEST_F(TasksScreenTest, editingKeepsTheTasksOwnTagsAndRemovingThemAllSendsNone)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    std::optional<Task> tagged;
    // A top-level task with at least one tag is needed; without one in the loaded page the
    // assertion below stops the test.
    for (const Task& t : ctrl()->list.tasks.state.rows.peek())
        if (!t.tags.isEmpty() && t.isTopLevel()) {
            tagged = t;
            break;
        }
    ASSERT_TRUE(tagged);
    const Task task = *tagged;
    TaskEditScreenDesktop* edit = openEditPage(task);
    ASSERT_TRUE(edit);
    TaskTagsField* tags = edit->tagsField();
    QStringList own;
    QList<qint64> ownIds;
    // Names and ids are collected in the same order, the names to compare with the chips and the
    // ids with the request.
    for (const json::Object& t : task.tags) {
        own.append(json::toQString(t.at("tag_name").as_string()));
        ownIds.append(t.at("id").as_int64());
    }
    EXPECT_EQ(tags->chipTexts(), own);
    // The loaded list no longer holds the task's first tag: it is kept with its own id.
    QList<json::Object> shorter;
    for (const json::Object& t : ctrl()->options.allTaskTags.peek())
        if (t.at("id").as_int64() != ownIds.first())
            shorter.append(t);
    // The page is already open when its first tag disappears from the loaded list. Ids looked up
    // by name in that list alone would now lose this tag on saving.
    ctrl()->options.allTaskTags.assign(shorter);
    const std::string path = "/tasks/" + std::to_string(task.id) + "/";

    click(edit->field(QStringLiteral("save")));
    ASSERT_TRUE(spinUntil([&] { return !qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    testing_support::waitForAnswers();
    auto seen = server().lastRequest(path, "PUT");
    ASSERT_TRUE(seen);
    auto body = json::parseObject(QByteArray::fromStdString(seen->body));
    ASSERT_TRUE(body);
    QList<qint64> sent;
    for (const auto& v : body->at("tags").as_array())
        sent.append(v.as_int64());
    // The same ids in the same order, the first included, though the list no longer knows it.
    // Saving without touching the tags must leave them as they were.
    EXPECT_EQ(sent, ownIds);

    // Every chip removed: the update clears them.
    edit = openEditPage(task);
    tags = edit->tagsField();
    // The buttons are asked for again in each round because removing a chip changes the list. The
    // loop ends when none is left and takes the first each time, so no index can run past the end.
    while (!tags->chipRemoveButtons().isEmpty())
        click(tags->chipRemoveButtons().first());
    EXPECT_TRUE(ctrl()->options.chosenTagNames.peek().isEmpty());
    click(edit->field(QStringLiteral("save")));
    ASSERT_TRUE(spinUntil([&] { return !qobject_cast<TaskEditScreenDesktop*>(topPage()); }));
    testing_support::waitForAnswers();
    seen = server().lastRequest(path, "PUT");
    ASSERT_TRUE(seen);
    body = json::parseObject(QByteArray::fromStdString(seen->body));
    // The key has to be in the request and its list empty. A request without the key would say
    // nothing about the tags, so it must not pass as clearing them.
    ASSERT_TRUE(body && body->contains("tags"));
    EXPECT_TRUE(body->at("tags").as_array().empty());
}

TEST_F(TasksScreenTest, aLateRecordAnswerIsDropped)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    TaskEditScreenDesktop* edit = openEditPage(std::nullopt);
    ASSERT_TRUE(edit);
    TaskAssociatedField* links = edit->associatedField();

    // An older text of the same kind: its late "nothing found" does not replace the newer rows.
    server().delayNext("/contacts/", 1500);
    // Requests are counted from here, and the three searches of this test are told apart by
    // number: "zzqx" is the first, "a" the second, "b" the third.
    const int before = requestsTo("/contacts/");
    QTest::mouseClick(links->searchInput(), Qt::LeftButton);
    QTest::keyClicks(links->searchInput(), QStringLiteral("zzqx"));
    // Waits until the server has received the slow search before the next text is typed. Otherwise
    // the two could merge into one request, and the delay would fall on the newer one.
    ASSERT_TRUE(spinUntil([&] { return requestsTo("/contacts/") == before + 1; }));
    EXPECT_TRUE(links->isLoading());
    typeInto(links->searchInput(), QStringLiteral("a"));
    ASSERT_TRUE(resultsShown(links));
    // Kept as texts, so that the rows can be compared after the late answer has come in.
    const QStringList fresh = rowTexts(links->resultRows());
    ASSERT_FALSE(fresh.isEmpty());
    // This is where the delayed answer arrives. The checks that follow would be worthless if they
    // ran before it.
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    ASSERT_TRUE(links->resultPanel());
    EXPECT_EQ(rowTexts(links->resultRows()), fresh);
    EXPECT_FALSE(links->isLoading());

    // Another kind: the late answer of the first is dropped, the spinner stops.
    server().delayNext("/contacts/", 1500);
    typeInto(links->searchInput(), QStringLiteral("b"));
    // The third request: "zzqx", "a" and now "b". Clearing the field before each new text added
    // none, as the typing went on at once. The kind is changed only after the server has this
    // request, so its answer is sure to come late.
    ASSERT_TRUE(spinUntil([&] { return requestsTo("/contacts/") == before + 3; }));
    click(links->kindButton());
    DtMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    pickMenu(menu, QStringLiteral("Deals"));
    // The spinner has to stop on the change itself, without waiting for the answer, since the
    // answer will be ignored.
    EXPECT_FALSE(links->isLoading());
    EXPECT_FALSE(links->resultPanel());
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    // Checked once more after the late answer: contacts must not open a panel under the kind
    // Deals.
    EXPECT_FALSE(links->resultPanel());
    EXPECT_EQ(links->kind(), AssociateWith::Deal);
}

// A failed load shows in two ways: as a page in place of the groups when there is nothing to show
// yet, and as a band above them when earlier rows can stay.
TEST_F(TasksScreenTest, aFailedLoadSaysWhyWithARefreshAndNeverShowsGroupsOfNoTasks)
{
    // The first load fails: its reason and a Refresh stand in the groups' place.
    // The home screen registers the task controller, which loads the tasks
    // as the shell opens; the dashboard's recent tasks ask the same address
    // at the same time: both answers fail.
    server().failNext("/tasks/", 500, 2);
    openShell(kMasterAdmin);
    // Exactly two requests, so both prepared failures are used up and the Refresh further down
    // gets a real answer. A third request at opening would load the tasks and spoil the case.
    ASSERT_EQ(server().callCount("/tasks/"), 2);
    SidebarItem* entry = sidebar()->itemFor(QStringLiteral("tasks"));
    ASSERT_TRUE(entry);
    click(entry);
    flushEvents();
    auto* page = window->findChild<TasksScreenDesktop*>();
    ASSERT_TRUE(page);
    // Gives the named notice only while it is visible, since the widget may exist hidden. The
    // result can serve as a condition or as the widget itself.
    auto failure = [&](const char* name) {
        auto* box = page->findChild<QWidget*>(QString::fromLatin1(name));
        return box && box->isVisible() ? box : nullptr;
    };
    ASSERT_TRUE(spinUntil([&] { return failure("workspaceErrorPage") != nullptr; }));
    testing_support::waitForAnswers();
    flushEvents();
    QWidget* notice = failure("workspaceErrorPage");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("workspaceErrorText"))->text(),
        u"The server ran into a problem. Try again in a moment.");
    // No tables at all: a list that failed to load must not look like groups that happen to be
    // empty.
    EXPECT_TRUE(page->groupTables().isEmpty());
    saveScreenshot(window.get(), QStringLiteral("tasks_failed_first_load"));

    click(notice->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(
        spinUntil([&] { return !page->groupTables().isEmpty() && !ctrl()->list.tasks.state.isLoading.peek(); }));
    testing_support::waitForAnswers();
    flushEvents();
    EXPECT_FALSE(failure("workspaceErrorPage"));
    // The number of rows before the failing refresh, to compare with afterwards.
    const qsizetype shown = ctrl()->list.tasks.state.rows.peek().size();
    ASSERT_GT(shown, 0);

    // A refresh that fails keeps the groups it showed, under the reason.
    server().failNext("/tasks/", 502);
    click(window->findChild<QWidget*>(QStringLiteral("refreshTasksButton")));
    ASSERT_TRUE(spinUntil([&] { return failure("workspaceErrorBand") != nullptr; }));
    testing_support::waitForAnswers();
    flushEvents();
    // The failed refresh must not empty the rows. Groups and band are shown together, and the full
    // page notice stays hidden, as it would cover them.
    EXPECT_EQ(ctrl()->list.tasks.state.rows.peek().size(), shown);
    EXPECT_FALSE(page->groupTables().isEmpty());
    EXPECT_FALSE(failure("workspaceErrorPage"));
    saveScreenshot(window.get(), QStringLiteral("tasks_failed_refresh_keeps_groups"));
}

TEST_F(TasksScreenTest, aSearchTypedInTheToolbarNarrowsTheGroupsToTheMatchingTasks)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    flushEvents();
    QString word;
    for (const Task& t : ctrl()->list.topLevelTasks()) {
        // Takes the first word of more than five characters that are all letters. Numbers,
        // punctuation and short words are passed over, as they could match nearly anything or
        // change form in the query. The second break leaves the outer loop as well.
        for (const QString& w : t.title.split(u' '))
            if (w.size() > 5 && std::all_of(w.begin(), w.end(), [](QChar ch) { return ch.isLetter(); })) {
                word = w;
                break;
            }
        if (!word.isEmpty())
            break;
    }
    ASSERT_FALSE(word.isEmpty());
    const qsizetype before = ctrl()->list.tasks.state.rows.peek().size();
    auto* bar = page->findChild<QWidget*>(QStringLiteral("taskSearchBar"));
    ASSERT_TRUE(bar);
    auto* edit = bar->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    click(edit);
    QTest::keyClicks(edit, word);
    // The loading flag alone is not enough, since it is already false before the search starts.
    // Waiting for the word in the last query, decoded, makes sure the list is the answer to this
    // search.
    ASSERT_TRUE(spinUntil([&] {
        return lastQuery("/tasks/").queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded) == word
            && !ctrl()->list.tasks.state.isLoading.peek();
    }));
    testing_support::waitForAnswers();
    flushEvents();
    EXPECT_EQ(ctrl()->list.tasks.state.searchText.peek(), word);
    // Strictly fewer rows than before, so a search that was sent but had no effect on the list
    // fails.
    EXPECT_LT(ctrl()->list.tasks.state.rows.peek().size(), before);
    qsizetype shown = 0;
    // Goes through the groups on the page and not the controller's rows, so the narrowing has to
    // reach what is shown. The server looks in titles and notes, ignoring case, so a task may
    // match by either.
    for (const task_groups::TaskGroup& g : page->groups())
        for (const Task& t : g.tasks) {
            ++shown;
            EXPECT_TRUE(t.title.contains(word, Qt::CaseInsensitive) || t.notes.contains(word, Qt::CaseInsensitive))
                << t.title.toStdString();
        }
    // Without this the loop above would pass with nothing to check.
    EXPECT_GT(shown, 0);
    EXPECT_FALSE(page->groupTables().isEmpty());
    saveScreenshot(window.get(), QStringLiteral("tasks_searched_1200x700"));
}

// Applies the notes filter first and then types a search, so the two have to hold together:
// neither may replace the other in the request.
TEST_F(TasksScreenTest, aSearchTypedWhileFiltersAreAppliedNarrowsTheFilteredTasks)
{
    TasksScreenDesktop* page = openTasks();
    ASSERT_TRUE(page);
    window->resize(1200, 700);
    flushEvents();
    click(page->toolbarButton(QStringLiteral("filter")));
    ASSERT_TRUE(spinUntil([&] { return window->findChild<QWidget*>(QStringLiteral("taskFilterDrawer")); }));
    testing_support::waitUntilStill(window.get());
    QWidget* drawer = window->findChild<QWidget*>(QStringLiteral("taskFilterDrawer"));
    QLineEdit* notes = drawer->findChildren<FilterTextRow*>().last()->findChild<QLineEdit*>();
    ASSERT_TRUE(notes);
    QTest::mouseClick(notes, Qt::LeftButton);
    QTest::keyClicks(notes, QStringLiteral("voicemail"));
    click(drawer->findChild<FilterDrawerHeader*>()->applyButton());
    ASSERT_TRUE(spinUntil([&] {
        return !ctrl()->filters.appliedFilterChips.peek().isEmpty() && !ctrl()->list.tasks.state.isLoading.peek();
    }));
    testing_support::waitForAnswers();
    testing_support::waitUntilStill(window.get());
    ASSERT_FALSE(ctrl()->list.tasks.state.rows.peek().isEmpty());
    QString word;
    // The word comes from a task that is left after filtering, so at least this one matches both
    // the filter and the search, and the result can't rightly be empty.
    for (const QString& w : ctrl()->list.tasks.state.rows.peek().first().title.split(u' '))
        if (w.size() > 3 && std::all_of(w.begin(), w.end(), [](QChar ch) { return ch.isLetter(); })) {
            word = w;
            break;
        }
    ASSERT_FALSE(word.isEmpty());

    auto* edit = page->findChild<QWidget*>(QStringLiteral("taskSearchBar"))->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    click(edit);
    QTest::keyClicks(edit, word);
    // The last query is printed when the wait fails, which tells a search that was never sent from
    // one sent with other parameters.
    ASSERT_TRUE(spinUntil([&] {
        return lastQuery("/tasks/").queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded) == word
            && !ctrl()->list.tasks.state.isLoading.peek();
    })) << lastQuery("/tasks/").toString().toStdString();
    testing_support::waitForAnswers();
    flushEvents();
    // The applied filter still holds, and the search narrows within it.
    EXPECT_EQ(lastQuery("/tasks/").queryItemValue(QStringLiteral("notes")), u"voicemail");
    ASSERT_FALSE(ctrl()->list.tasks.state.rows.peek().isEmpty());
    // Each row has to fulfil both conditions: the filter's word in its notes, and the searched
    // word in its title or notes.
    for (const Task& t : ctrl()->list.tasks.state.rows.peek()) {
        EXPECT_TRUE(t.notes.contains(QStringLiteral("voicemail"))) << t.title.toStdString();
        EXPECT_TRUE(t.title.contains(word, Qt::CaseInsensitive) || t.notes.contains(word, Qt::CaseInsensitive))
            << t.title.toStdString();
    }
    // The chips stay as well, so the user can still see and clear the filter while searching.
    EXPECT_FALSE(ctrl()->filters.appliedFilterChips.peek().isEmpty());
    saveScreenshot(window.get(), QStringLiteral("tasks_filtered_and_searched_1200x700"));
}
