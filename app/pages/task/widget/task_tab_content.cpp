/*
 * Shows one status tab of the task list and keeps it in step with the controller. An observed
 * change queues the frame, whose sync callback reads the controller's state afresh and adjusts the
 * bars, chips, count, failure line, placeholders and rows. User actions go the other way: they
 * call the controller, and the changed state comes back by the same route. Rows are held by the
 * controller and filtered here by status, so tabs on one controller share its loading, errors,
 * search and selection. A hidden tab puts off building tiles until it is shown.
 */
#include "pages/task/widget/task_tab_content.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "core/text_editing_controller.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/task/compact/task_detail_screen.h"
#include "pages/task/widget/filter_bottom_sheet.h"
#include "pages/task/widget/inline_task_quick_add.h"
#include "pages/task/widget/task_list_tile.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

struct TaskTabContent::Private {
    // Set before the frame is built; sync() asks it for visibility, and the coroutines copy it
    // into a QPointer to learn whether the tab still exists.
    TaskTabContent* q = nullptr;
    QPointer<TaskController> c;
    QString status;
    // The search field's text; the list's state holds the search itself.
    TextEditingController searchInput;
    compact_list::Frame frame;
    InlineTaskQuickAdd* quickAdd = nullptr;
    QWidget* chipRow = nullptr;
    QHBoxLayout* chipLayout = nullptr;
    // Key of the chips now in chipLayout; rebuildChips() redraws when the new key differs.
    QString drawnChips;
    // True while the tiles may lag behind the controller because sync() last ran on a hidden tab.
    // It starts true, as no rows are drawn yet.
    bool rowsStale = true;
    // The observers and coroutines started on it use the members above. Declared last, it is
    // destroyed before them.
    core::Lifetime lifetime;

    // The tab "all" takes every loaded row; the others compare without regard to case, so
    // "COMPLETED" and "completed" land in the same tab. Rows of later pages are not known here, so
    // a tab can be empty while the list has more to load.
    QList<Task> rowsOfTab() const
    {
        const QList<Task>& all = c->list.tasks.state.rows.peek();
        if (status == QLatin1String("all"))
            return all;
        QList<Task> out;
        for (const Task& t : all)
            if (t.status.toLower() == status.toLower())
                out.append(t);
        return out;
    }

    QCoro::Task<> onRefresh()
    {
        // Both pointers are locals of the coroutine because this struct dies with the tab: after
        // the wait, self is tested before frame is touched. If the controller has gone but the tab
        // has not, the refresh is still ended.
        QPointer<TaskController> ctrl = c;
        QPointer<TaskTabContent> self = q;
        if (ctrl)
            co_await ctrl->refreshTasks();
        if (self)
            frame.refresh.refreshCompleted(true);
    }

    QCoro::Task<> onLoading()
    {
        QPointer<TaskController> ctrl = c;
        QPointer<TaskTabContent> self = q;
        if (ctrl)
            co_await ctrl->list.fetchTasks(true);
        // The frame must not be touched once the tab has gone. Below, the error is tested before
        // hasMore, so a failed page gets its retry and is not taken for the end of the list.
        if (!self)
            co_return;
        // A next page that failed is told at the end of the rows, where the
        // user scrolled to, with its retry.
        if (ctrl && !ctrl->list.tasks.state.error.peek().isEmpty())
            frame.refresh.loadFailed();
        else if (ctrl && !ctrl->list.tasks.state.hasMore.peek())
            frame.refresh.loadNoData();
        else
            frame.refresh.loadComplete();
    }

    // After the question is answered only locals are used, so nothing of the tab is read any more.
    // The controller is tested again after each wait, since it may go during either.
    QCoro::Task<> deleteSelected()
    {
        QPointer<TaskController> ctrl = c;
        if (!ctrl || ctrl->selection.selectedIds.peek().isEmpty())
            co_return;
        const QString title = QStringLiteral("Delete Tasks");
        const bool yes = co_await compact_list::askDelete(title, &ctrl->selection.selectedIds, deleteQuestion);
        if (!yes || !ctrl)
            co_return;
        const bool deleted = co_await ctrl->selection.deleteSelectedTasks();
        if (!ctrl)
            co_return;
        // A partial or failed delete has already said what stayed ("2 deleted, 1 failed").
        if (deleted)
            customSnackBar(QStringLiteral("Tasks deleted successfully"), ToastType::success);
    }

    void rebuildChips()
    {
        const QList<AppliedFilter>& chips = c->filters.appliedFilterChips.peek();
        QString key;
        // The separators keep neighbours apart: key "a" with label "bc" and key "ab" with label
        // "c" would otherwise both read "abc".
        for (const AppliedFilter& f : chips)
            key += f.key + u'\x1f' + f.label + u'\x1e';
        // Set before the early return, because selection mode can change while the chips stay the
        // same.
        chipRow->setVisible(!chips.isEmpty() && !c->selection.selectionModeOn.peek());
        if (key == drawnChips)
            return;
        drawnChips = key;
        compact_record::clear(chipLayout);
        QPointer<TaskController> ctrl = c;
        for (const AppliedFilter& f : chips) {
            const QString filterKey = f.key;
            // The callback copies the key and a guarded controller pointer. The removal runs on
            // the controller's lifetime, not the chip's, as a change of the applied filters
            // replaces the chips.
            auto* chip = new AppFilterChip(
                f.key + QStringLiteral(" : ") + f.label,
                [ctrl, filterKey] {
                    if (ctrl)
                        ctrl->lifetime().start(ctrl->filters.removeAppliedFilter(filterKey));
                },
                chipRow);
            chip->setObjectName(QStringLiteral("taskFilterChip:") + f.key);
            chipLayout->addWidget(chip);
        }
        chipLayout->addStretch(1);
    }

    // Can be run repeatedly: it reads the present state and does not depend on which value
    // changed. The steps before the visibility test also run for a hidden tab; those that build or
    // place rows do not.
    void sync()
    {
        if (!c)
            return;
        const bool selecting = c->selection.selectionModeOn.peek();
        const bool loading = c->list.tasks.state.isLoading.peek();
        frame.selection->setVisible(selecting);
        frame.selection->setCount(c->selection.selectedIds.peek().size());
        frame.search->setVisible(!selecting);
        rebuildChips();
        // A failed load shows no count of nothing and offers no more pages.
        const bool failedBare
            = !c->list.tasks.state.error.peek().isEmpty() && c->list.tasks.state.rows.peek().isEmpty();
        frame.count->setVisible(!loading && !failedBare);
        frame.count->countLine()->rebuild();
        frame.smart->setEnablePullUp(c->list.tasks.state.hasMore.peek() && !failedBare);
        // The flag makes showEvent() queue another run, so the skipped rows are not lost.
        if (!q->isVisible()) {
            rowsStale = true;
            return;
        }
        rowsStale = false;
        const QList<Task> rows = rowsOfTab();
        // Looks at all loaded rows, not the tab's: reloading a list that has rows keeps them on
        // screen instead of the shimmer.
        const bool showShimmer = loading && c->list.tasks.state.rows.peek().isEmpty();
        // Made when first needed and inserted right above the rows; later runs show or hide the
        // same widget.
        if (showShimmer && !frame.shimmer) {
            frame.shimmer = new TeamListShimmer(8, frame.column);
            frame.shimmer->setObjectName(QStringLiteral("taskListShimmer"));
            frame.layout->insertWidget(frame.layout->indexOf(frame.rows), frame.shimmer);
        }
        if (frame.shimmer)
            frame.shimmer->setVisible(showShimmer);
        // A failed load says why with Retry, never "No tasks found".
        const QString failed = c->list.tasks.state.error.peek();
        compact_list::FailureLine { frame.failure, frame.failureText, frame.retry }.show(failed, loading);
        // Judged on the tab's own rows, so a list holding just other statuses still counts as
        // empty here. During the shimmer or after a failure the empty state stays away, as nothing
        // is known yet about the tasks.
        const bool empty = !showShimmer && rows.isEmpty() && failed.isEmpty();
        if (empty && !frame.empty) {
            QPointer<TaskController> ctrl = c;
            EmptyStateWidget::Options o;
            o.imagePath = QStringLiteral(":/assets/svg/task.svg");
            o.buttonText = QStringLiteral("Refresh");
            o.isPrimaryBtnShow = true;
            o.isSecondaryBtnShow = false;
            o.onButtonPressed = [ctrl] {
                if (ctrl)
                    ctrl->lifetime().start(ctrl->refreshTasks());
            };
            frame.empty = new EmptyStateWidget(QStringLiteral("No tasks found"), o, frame.column);
            frame.empty->setMinimumHeight(420);
            frame.empty->setObjectName(QStringLiteral("taskListEmpty"));
            frame.layout->insertWidget(frame.layout->indexOf(frame.rows), frame.empty);
        }
        if (frame.empty)
            frame.empty->setVisible(empty);
        // Rows still held after a failed load stay visible along with the failure line.
        frame.rows->setVisible(!showShimmer && !empty && !rows.isEmpty());
        // With rows, mode and selection as last drawn, the existing tiles are kept.
        // invalidateRows() is the way past this test when something else about the tiles has
        // changed.
        if (!frame.changedRows(rows, selecting, c->selection.selectedIds.peek()))
            return;
        frame.clearRows();
        const QList<qint64>& chosen = c->selection.selectedIds.peek();
        for (const Task& t : rows) {
            auto* tile = new TaskListTile(c, t, selecting, chosen.contains(t.id), frame.rows);
            const qint64 id = t.id;
            // The closure copies the task, as rows is a local of this run. The mode is read when
            // the tap comes, and q as context ends the connection with the tab.
            QObject::connect(tile, &TaskListTile::tapped, q, [this, t] {
                if (!c)
                    return;
                if (c->selection.selectionModeOn.peek())
                    c->selection.toggleTaskSelection(t.id);
                else
                    core::Navigator::instance().to(QStringLiteral("/task-detail"), TaskDetailScreen::argumentsFor(t));
            });
            // The long press's vibration has no counterpart here.
            QObject::connect(tile, &TaskListTile::longPressed, q, [this, id] {
                if (!c)
                    return;
                // The mode is switched on before the row is toggled. With the mode already on, the
                // press toggles just this row and the mode is left alone.
                if (!c->selection.selectionModeOn.peek())
                    c->selection.toggleSelectionMode();
                c->selection.toggleTaskSelection(id);
            });
            frame.rowsLayout->addWidget(tile);
        }
    }
};

// The controller must not be null, as its observables are subscribed to directly at the end. q, c
// and status are set before the frame is built because sync() and the callbacks read them. Widgets
// join the column from top to bottom, so the order of these blocks is the order on screen.
TaskTabContent::TaskTabContent(TaskController* controller, QString status, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // Reads status before it is moved into the private struct below; after that the parameter must
    // not be used.
    setObjectName(QStringLiteral("taskTabContent:") + status);
    d->q = this;
    d->c = controller;
    d->status = std::move(status);
    d->frame.sync = [this] { d->sync(); };
    d->frame.build(
        this, [this] { d->lifetime.start(d->onRefresh()); }, [this] { d->lifetime.start(d->onLoading()); });

    d->frame.addSelectionBar(false)->setObjectName(QStringLiteral("taskSelectionBar"));
    QPointer<TaskController> c(controller);
    connect(d->frame.selection->cancelButton, &QPushButton::clicked, this, [c] {
        if (c)
            c->selection.clearTaskSelection();
    });
    connect(d->frame.selection->deleteButton, &QPushButton::clicked, this,
        [this] { d->lifetime.start(d->deleteSelected()); });

    d->frame.search = d->frame.makeSearch(
        &d->searchInput,
        [c](const QString& text) {
            if (c)
                c->list.onSearchChanged(text);
        },
        [c] {
            if (c)
                TaskFilterSheet::show(c);
        });
    d->frame.search->setObjectName(QStringLiteral("taskSearch"));
    d->frame.layout->addWidget(d->frame.search);

    auto* quickHost = new QWidget(d->frame.column);
    auto* qh = box::column(quickHost, QMargins(10, 6, 10, 6));
    d->quickAdd = new InlineTaskQuickAdd(controller, quickHost);
    qh->addWidget(d->quickAdd);
    d->frame.layout->addWidget(quickHost);

    d->chipRow = new QWidget(d->frame.column);
    d->chipRow->setObjectName(QStringLiteral("taskAppliedFilters"));
    d->chipRow->setFixedHeight(50);
    auto* cr = box::row(d->chipRow, QMargins(10, 0, 10, 0), 8);
    auto* chips = new QWidget;
    d->chipLayout = box::row(chips, QMargins(0, 0, 0, 0), 6);
    QScrollArea* chipScroll = clearScrollOf(chips, d->chipRow);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the chips scroll. Clear All stands outside the scroll area and stays in reach however
    // many filters are applied.
    cr->addWidget(chipScroll, 1);
    auto* clearAll = styledButton(QStringLiteral("Clear All"), QStringLiteral("taskChipsClearAll"),
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 14px; padding: 6px 12px; font-weight: 600; }")
            .arg(tokens::css(tokens::kBrandBlue)),
        d->chipRow);
    connect(clearAll, &QPushButton::clicked, this, [c] {
        if (!c)
            return;
        // The form is emptied before the fetch starts; the other way round, a load would begin
        // while the old filters still stood.
        c->filters.clearFilterForm();
        c->lifetime().start(c->list.fetchTasks());
    });
    cr->addWidget(clearAll);
    d->frame.layout->addWidget(d->chipRow);
    d->frame.addFailure([c] {
        if (c)
            c->lifetime().start(c->refreshTasks());
    });

    // The number is pulled through this function, so sync() has the count line rebuilt to show a
    // new total. It is the controller's total, not the number of tiles in this tab.
    d->frame.count = new CommonListCountSortWidget(
        [c] { return c ? QString::number(c->list.tasks.state.total.peek()) : QString(); }, QStringLiteral("Tasks"),
        false, false, d->frame.column);
    d->frame.count->setObjectName(QStringLiteral("taskCount"));
    // In line with the cards under it.
    d->frame.count->setContentsMargins(10, 0, 10, 0);
    d->frame.layout->addWidget(d->frame.count);
    d->frame.addRows();
    d->frame.rowsLayout->setContentsMargins(10, 4, 10, 12);
    d->frame.rowsLayout->setSpacing(5);

    // The observed values differ in type, hence the generic lambda; the value itself is ignored,
    // as sync() reads the whole state.
    const auto onChange = [this](const auto&) { d->frame.queue(); };
    core::onAnyChange(d->lifetime, onChange, controller->list.tasks.state.rows, controller->list.tasks.state.isLoading,
        controller->list.tasks.state.error, controller->list.tasks.state.hasMore, controller->list.tasks.state.total,
        controller->selection.selectionModeOn, controller->selection.selectedIds,
        controller->filters.appliedFilterChips);
    // The option lists are not among the things changedRows() is given. Without the invalidation
    // the queued run could keep tiles whose drop-downs were built before the options changed.
    const auto onOptions = [this](const auto&) {
        d->frame.invalidateRows();
        d->frame.queue();
    };
    controller->options.statusOptions.changes(d->lifetime, onOptions);
    controller->options.priorityOptions.changes(d->lifetime, onOptions);
    // Same ids, new contents (a reload after an edit) must draw again.
    controller->list.tasks.state.rows.changes(d->lifetime, [this](const QList<Task>&) { d->frame.invalidateRows(); });
    // A widget under construction is not visible, so this run sets the parts around the rows and
    // leaves the tiles to showEvent().
    d->sync();
}

TaskTabContent::~TaskTabContent() = default;

const QString& TaskTabContent::status() const
{
    return d->status;
}

QList<TaskListTile*> TaskTabContent::tiles() const
{
    QList<TaskListTile*> out;
    // isHidden() asks about the tile itself and not its parents, so tiles of a tab lying behind
    // another one still count.
    for (TaskListTile* t : d->frame.rows->findChildren<TaskListTile*>(QString(), Qt::FindDirectChildrenOnly))
        if (!t->isHidden())
            out.append(t);
    return out;
}

QString TaskTabContent::deleteQuestion(qsizetype count)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(count) + QStringLiteral(" task(s)?");
}

// isVisible() is already true here, so the run queued below gets as far as the rows. The search
// field is rewritten only when its text differs.
void TaskTabContent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The four tabs search one list: a tab shown shows its search.
    if (d->c && d->searchInput.text() != d->c->list.tasks.state.searchText.peek())
        d->searchInput.setText(d->c->list.tasks.state.searchText.peek());
    // If nothing changed while the tab was hidden, the flag is still false and the old tiles are
    // shown again as they are.
    if (d->rowsStale)
        d->frame.queue();
}
