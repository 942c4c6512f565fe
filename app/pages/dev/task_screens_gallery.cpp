/*
 * Lists the compact task screens as entries, each of which starts a coroutine that goes to a
 * route. Entries that need a task, and the filter sheet, first wait for the task controller's list
 * to load and quietly stop if it brings no rows.
 */
#include "pages/dev/task_screens_gallery.h"

#include "pages/dev/compact_gallery_entries.h"
#include "pages/dev/gallery_support.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/task/compact/task_detail_screen.h"
#include "pages/task/widget/filter_bottom_sheet.h"

#include <QPointer>

namespace {

QCoro::Task<bool> taskGalleryLoaded(QPointer<TaskController> c)
{
    // A list that is idle but empty does not count as loaded, so the wait cannot end before the
    // first load has begun. A destroyed controller ends it too, which is why the result is checked
    // again afterwards.
    const std::function<bool()> loaded
        = [c] { return !c || (!c->list.tasks.state.isLoading.peek() && !c->list.tasks.state.rows.peek().isEmpty()); };
    co_await gallery_support::waitUntil(loaded);
    co_return c && !c->list.tasks.state.rows.peek().isEmpty();
}

// A seeded task that shows most of what a task can hold: links, tags, notes.
std::optional<Task> taskGalleryShowcase(const TaskController& c)
{
    // Takes the first task that has it all, else simply the first one, and nothing only for an
    // empty list. The task is returned as a copy, independent of later changes to the list.
    const QList<Task>& all = c.list.tasks.state.rows.peek();
    for (const Task& t : all) {
        bool linked = false;
        for (int k = 0; k < AssociateWith::KindCount; ++k)
            linked = linked || !t.associateWith.lists[k].empty();
        if (linked && !t.tags.isEmpty() && !t.notes.isEmpty() && t.assignedToDetail)
            return t;
    }
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

// `route` is taken by value because the coroutine still needs it after the wait, when a caller's
// string could be gone.
QCoro::Task<> taskGalleryOpen(QString route, bool withTask)
{
    QPointer<TaskController> c(gallery_support::keptController<TaskController>());
    if (!withTask) {
        core::Navigator::instance().to(route);
        co_return;
    }
    const bool loaded = co_await taskGalleryLoaded(c);
    if (!loaded)
        co_return;
    // A successful load means the controller is alive and has rows, so `c` can be dereferenced
    // here.
    if (const std::optional<Task> t = taskGalleryShowcase(*c))
        core::Navigator::instance().to(route, TaskDetailScreen::argumentsFor(*t));
}

QCoro::Task<> taskGalleryFilterSheet()
{
    QPointer<TaskController> c(gallery_support::keptController<TaskController>());
    core::Navigator::instance().to(QStringLiteral("/tasks"));
    const bool loaded = co_await taskGalleryLoaded(c);
    if (!loaded)
        co_return;
    // The list's route was opened before the wait, so the sheet comes up after the move to its
    // screen.
    TaskFilterSheet::show(c);
}

} // namespace

namespace task_screens_gallery {

// Adding and editing share one route; the edit entry differs only in passing a task's arguments.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("taskScreens"),
    .heading = QStringLiteral("Compact task screens (sign in first; the seeded tasks of business 1)"),
    .entries = {
        { QStringLiteral("Task list"), [] { return taskGalleryOpen(QStringLiteral("/tasks"), false); } },
        { QStringLiteral("Filter sheet"), [] { return taskGalleryFilterSheet(); } },
        { QStringLiteral("Task detail"), [] { return taskGalleryOpen(QStringLiteral("/task-detail"), true); } },
        { QStringLiteral("Add task"), [] { return taskGalleryOpen(QStringLiteral("/add-new-task"), false); } },
        { QStringLiteral("Edit task"), [] { return taskGalleryOpen(QStringLiteral("/add-new-task"), true); } },
    },
};

} // namespace task_screens_gallery
