/*
 * Builds the dashboard's card of recent tasks and keeps it in step with the controllers. One watch
 * rebuilds the whole content when a value it read changes, and picks a shimmer, a failure card, an
 * empty text or the task items. The chips of an item hand the picked value to the dashboard
 * controller, and the link in the title works out its tab index at the click. The dashboard
 * controller must not be null and must outlive the card; the task controller may be null or go
 * away.
 */
#include "pages/dashboard/dashboard_recent_tasks.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "controller/access/access_controller.h"
#include "controller/bottom_nav_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/task_controller.h"
#include "core/list_state.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "models/task/task_texts.h"
#include "pages/dashboard/dashboard_look.h"
#include "pages/dashboard/dashboard_sections.h"
#include "pages/shell/home_tabs.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace dashboard_tasks {

int taskTabIndex(bool canViewDashboard)
{
    // The index is -1 when the enabled tabs hold no "tasks" entry; navigateToTasks checks for that
    // before it changes the page.
    return int(hometabs::enabledTabs(canViewDashboard).indexOf(QStringLiteral("tasks")));
}

} // namespace dashboard_tasks

namespace {

class TasksHost : public QWidget {
public:
    explicit TasksHost(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("dashboardTasks"));
    }
    // The watch that rebuilds the card runs on this lifetime, which is why its lambda can hold the
    // host as a bare pointer.
    core::Lifetime lifetime { this };
};

void navigateToTasks()
{
    const auto* access = core::find<AccessController>();
    // With no access controller registered, the index is worked out as for a user who may not view
    // the dashboard.
    const int index = dashboard_tasks::taskTabIndex(access && access->canViewDashboard());
    if (auto* nav = core::find<BottomNavController>(); nav && index >= 0)
        nav->changePage(index);
}

QWidget* tasksShimmer(QWidget* parent)
{
    auto* s = new Shimmer(tokens::color(tokens::kBorderGrey), tokens::color(tokens::kSurfaceMuted), parent);
    s->setObjectName(QStringLiteral("dashboardTasksShimmer"));
    auto* outer = box::column(s, QMargins(0, 0, 0, 0));
    DtPaintedCard* card = dashboard_cards::card(s);
    outer->addWidget(card);
    QVBoxLayout* col = dashboard_cards::column(card);
    auto* head = new QHBoxLayout;
    head->addWidget(new ShimmerBox(16, 110));
    head->addStretch(1);
    head->addWidget(new ShimmerBox(12, 50));
    col->addLayout(head);
    // Each of the three blocks follows the shape of a task item: title, two chips, note and a
    // divider 1 px high.
    for (int i = 0; i < 3; ++i) {
        col->addWidget(new ShimmerBox(13));
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        chips->addWidget(new ShimmerBox(26, 84));
        chips->addWidget(new ShimmerBox(26, 84));
        chips->addStretch(1);
        col->addLayout(chips);
        col->addWidget(new ShimmerBox(11, 160));
        col->addWidget(new ShimmerBox(1));
    }
    col->addStretch(1);
    return s;
}

DtOptionChipConfig chipConfig(const QList<DropdownOptionModel>& options, const QString& value, const char* tooltip)
{
    // Shared by both chips of a task, which differ only in their options, value and tooltip.
    DtOptionChipConfig config;
    config.options = DtChipOption::fromOptions(options);
    config.placeholder = task_text::humanise(value);
    // A status or priority the option lists lack reads as words, never as its code.
    config.unmatchedText = [](const QString& v) { return task_text::humanise(v); };
    config.tooltip = QString::fromLatin1(tooltip);
    config.plainMenu = true;
    return config;
}

QWidget* taskItem(const Task& task, DashboardController* dashboard, TaskController* tasks, QWidget* parent)
{
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("recentTask"));
    item->setProperty("taskId", task.id);
    auto* col = box::column(item, QMargins(0, 4, 0, 0), 6);
    // Two lines at most, cut with "…".
    auto* title = new AppText(task.title, item);
    title->setObjectName(QStringLiteral("recentTaskTitle"));
    title->setFont(dt::font(13, 600));
    title->setColor(tokens::color(tokens::kTextOnSurface));
    title->setMaxLines(2);
    title->setOverflow(TextOverflow::ellipsis);
    // The Ignored width lets the layout make the title narrower than its text; otherwise a long
    // title could push the card wider than its grid column.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    col->addWidget(title);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    // A chip's callback can run long after this function has returned. The guarded pointer turns a
    // pick into nothing once the controller is gone, and the id is copied because `task` refers
    // into a list that may be replaced by then.
    QPointer<DashboardController> d(dashboard);
    const qint64 id = task.id;
    // Read with peek, since the watch below asks for both lists through value() itself. Without a
    // task controller the lists are empty, and the chips show the humanised value.
    const QList<DropdownOptionModel> statuses
        = tasks ? tasks->options.statusOptions.peek() : QList<DropdownOptionModel>();
    const QList<DropdownOptionModel> priorities
        = tasks ? tasks->options.priorityOptions.peek() : QList<DropdownOptionModel>();
    auto* status = new DtOptionChip(
        chipConfig(statuses, task.status, "Change status"), task.status,
        [d, id](const QString& value) {
            // The change is started on the controller's lifetime, not on the chip's, because the
            // next rebuild replaces the chip. The nullopt stands for the field this chip does not
            // set.
            if (d)
                d->lifetime().start(d->changeRecentTask(id, value, std::nullopt));
        },
        item);
    status->setObjectName(QStringLiteral("taskStatusChip"));
    chips->addWidget(status);
    DtOptionChipConfig priorityConfig = chipConfig(priorities, task.priority, "Change priority");
    // A negative result means that no option carries the task's priority. If the list lacks
    // "HIGH", an option with that value is appended in red; a missing "urgent" gets grey. This has
    // to be done before the chip is built from the config.
    if (dt_chip::match(priorityConfig.options, task.priority) < 0) {
        // The chip draws an unknown value in the fallback colour of its name.
        priorityConfig.options.append(DtChipOption { task.priority, task_text::humanise(task.priority),
            dashboard_look::fallbackPriorityColor(task.priority).name() });
    }
    auto* priority = new DtOptionChip(
        priorityConfig, task.priority,
        [d, id](const QString& value) {
            if (d)
                d->lifetime().start(d->changeRecentTask(id, std::nullopt, value));
        },
        item);
    priority->setObjectName(QStringLiteral("taskPriorityChip"));
    chips->addWidget(priority);
    chips->addStretch(1);
    col->addLayout(chips);
    QLabel* note = dt::label(QStringLiteral("No description provided."), 11, 400, tokens::kSecondaryGrey, item);
    col->addWidget(note);
    col->addWidget(dt::horizontalDivider(item));
    return item;
}

} // namespace

QWidget* createDashboardRecentTasks(DashboardController* dashboard, TaskController* tasks, QWidget* parent)
{
    auto* host = new TasksHost(parent);
    QPointer<TaskController> t(tasks);
    core::watch(host->lifetime, [host, dashboard, t] {
        // These are read before the first return, so the watch follows them whichever branch ends
        // up on screen.
        const bool loading = dashboard->isTasksLoading.value();
        const QList<Task>& recent = dashboard->recentTasks.value();
        const qint64 unreadable = dashboard->recentTasksUnreadable.value();
        if (t) {
            // The chips follow the option lists.
            t->options.statusOptions.value();
            t->options.priorityOptions.value();
        }
        // Only a load with nothing to show gets the shimmer; a reload leaves the tasks already
        // held in view.
        if (loading && recent.isEmpty()) {
            dashboard_cards::show(host, tasksShimmer(host));
            return;
        }
        // The last error is passed over while a load runs, so a retry does not show the old
        // failure again. Once loading has ended, an error takes precedence over tasks still held.
        if (const QString& failed = dashboard->tasksError.value(); !loading && !failed.isEmpty()) {
            dashboard_cards::show(host,
                dashboard_cards::failureCard(host, QStringLiteral("Recent Tasks"), failed,
                    [dashboard] { QCoro::connect(dashboard->fetchRecentTasks(), dashboard, [] {}); }));
            return;
        }
        DtPaintedCard* card = dashboard_cards::card(host);
        QVBoxLayout* col = dashboard_cards::column(card);
        dashboard_cards::addTitleWithViewAll(
            card, QStringLiteral("Recent Tasks"), navigateToTasks, QStringLiteral("tasksViewAll"));
        // Tasks of the answer that could not be read are told, never "No tasks found".
        const QString unread = core::ListStateBase::unreadableText(unreadable);
        if (recent.isEmpty()) {
            dashboard_cards::addEmptyText(card, unread.isEmpty() ? QStringLiteral("No tasks found") : unread);
            dashboard_cards::show(host, card);
            return;
        }
        // A list shorter than the limit is shown whole: with 2 tasks the loop runs twice.
        for (qsizetype i = 0; i < std::min<qsizetype>(DashboardController::kRecentTasks, recent.size()); ++i)
            col->addWidget(taskItem(recent.at(i), dashboard, t, card));
        // Stands under the tasks that were read, so that a partly read answer is not taken for a
        // complete one.
        if (QLabel* note = dt::unreadableNotice(unreadable, QStringLiteral("recentTasksUnreadable"), card))
            col->addWidget(note);
        col->addStretch(1);
        dashboard_cards::show(host, card);
    });
    return host;
}
