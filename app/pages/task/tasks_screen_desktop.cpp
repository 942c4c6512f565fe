/*
 * Sorts the controller's top-level tasks into groups by status, type, priority or assignee and
 * shows each as a card with a header and, when open, a table. A change in the controller's rows,
 * loading state, error or options queues a rebuild, which drops the blocks and makes them again
 * from the grouping and the set of open keys. Clicks on headers and grouping change that view
 * state and rebuild at once; refresh, search and filters go to the controller and come back as its
 * changes. A wrapper registered for the tab puts this off until first shown.
 */
#include "pages/task/tasks_screen_desktop.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/shimmers/desktop_list_shimmer.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/task/task_texts.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/home_tabs.h"
#include "pages/task/task_edit_screen_desktop.h"
#include "pages/task/task_filter_drawer_desktop.h"
#include "pages/task/widget/task_group_table.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"
#include "utils/queue_once.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace task_groups {

namespace {

constexpr tokens::Colour kTaskGroupGrey = tokens::kDisabledText;
constexpr tokens::Colour kTaskGroupBlue = tokens::kBrandBlue;
constexpr tokens::Colour kTaskGroupGreen = tokens::kPositiveGreen;

// Tasks grouped by key, with the keys kept in the order they were first met, which the hash alone
// would lose. Both fields hold the same keys as long as changes go through add() and take().
struct TaskBuckets {
    QStringList order;
    QHash<QString, QList<Task>> byKey;
    void add(const QString& key, const Task& t)
    {
        // Tested before the line below, because byKey[key] creates the entry and the key would
        // then look already listed.
        if (!byKey.contains(key))
            order.append(key);
        byKey[key].append(t);
    }
    // Removes the bucket as well as returning it, so what is left after the known keys have been
    // taken is the remainder. An unknown or already taken key gives an empty list.
    QList<Task> take(const QString& key)
    {
        order.removeAll(key);
        return byKey.take(key);
    }
};

// The result points into the caller's list, so it holds only while that list lives unchanged. Of
// options with the same value the first wins, and null means that none matched.
const DropdownOptionModel* taskGroupOption(const QList<DropdownOptionModel>& options, const QString& value)
{
    for (const DropdownOptionModel& o : options)
        if (o.value == value)
            return &o;
    return nullptr;
}

QColor taskGroupHex(const QString& hex, QRgb fallback)
{
    return task_text::colorFromHex(hex).value_or(QColor::fromRgba(fallback));
}

// Groups by type or priority. The options come first, in their own order, and take their tasks out
// of the buckets; keys no option knows follow in the order the tasks brought them. With options
// high and low and tasks low, urgent, high, low, the groups are high (1), low (2) and urgent (1).
// Groups without tasks are left out, and so is an option value's second entry, whose bucket is
// already taken.
QList<TaskGroup> taskGenericGroups(const QList<Task>& tasks, const QList<DropdownOptionModel>& options, bool byType)
{
    TaskBuckets buckets;
    for (const Task& t : tasks)
        buckets.add(byType ? t.taskType : t.priority, t);
    QList<TaskGroup> groups;
    for (const DropdownOptionModel& o : options) {
        QList<Task> bucket = buckets.take(o.value);
        if (!bucket.isEmpty())
            groups.append({ o.value, o.label, taskGroupHex(o.colorHex, kTaskGroupGrey), bucket });
    }
    // Loops over a copy of the keys, because take() removes from buckets.order while the loop
    // runs.
    for (const QString& key : QStringList(buckets.order)) {
        QList<Task> bucket = buckets.take(key);
        if (bucket.isEmpty())
            continue;
        // An empty key is replaced by a marker, so the group still has a key of its own in the set
        // of open groups and in its header's object name.
        groups.append({ key.isEmpty() ? QStringLiteral("__empty__") : key,
            key.isEmpty() ? QStringLiteral("Other") : task_text::humanise(key), QColor::fromRgba(kTaskGroupGrey),
            bucket });
    }
    return groups;
}

// Groups by the assignee's id, so two people of the same name stay apart. People are sorted by
// name without regard to case, equal names keep the order in which their tasks came, and the
// unassigned tasks go last.
QList<TaskGroup> taskAssigneeGroups(const QList<Task>& tasks)
{
    TaskBuckets buckets;
    QHash<QString, QString> names;
    for (const Task& t : tasks) {
        // An id of 0 counts as no assignee, the same as a missing one.
        const bool assigned = t.assignedTo && *t.assignedTo != 0;
        const QString key = assigned ? QString::number(*t.assignedTo) : QStringLiteral("__unassigned__");
        buckets.add(key, t);
        if (assigned)
            names[key] = t.assignedToDetail && !t.assignedToDetail->name.isEmpty() ? t.assignedToDetail->name
                                                                                   : QStringLiteral("User ") + key;
    }
    QStringList keys = buckets.order;
    keys.removeAll(QStringLiteral("__unassigned__"));
    std::stable_sort(keys.begin(), keys.end(),
        [&](const QString& a, const QString& b) { return names.value(a).toLower() < names.value(b).toLower(); });
    QList<TaskGroup> groups;
    for (const QString& key : keys)
        groups.append({ key, names.value(key, QStringLiteral("User ") + key), QColor::fromRgba(kTaskGroupBlue),
            buckets.byKey.value(key) });
    if (buckets.byKey.contains(QStringLiteral("__unassigned__")))
        groups.append({ QStringLiteral("__unassigned__"), QStringLiteral("Unassigned"),
            QColor::fromRgba(kTaskGroupGrey), buckets.byKey.value(QStringLiteral("__unassigned__")) });
    return groups;
}

} // namespace

// The colour set on the option wins. Only when the status has no option, or the option's colour
// cannot be read, does the key decide, compared in lower case: Done gives green, inprogress blue
// and an unfamiliar key grey.
QColor statusColor(const QList<DropdownOptionModel>& statuses, const QString& key)
{
    if (const DropdownOptionModel* o = taskGroupOption(statuses, key))
        if (auto c = task_text::colorFromHex(o->colorHex))
            return *c;
    const QString k = key.toLower();
    if (k == u"in_progress" || k == u"inprogress")
        return QColor::fromRgba(kTaskGroupBlue);
    if (k == u"completed" || k == u"done")
        return QColor::fromRgba(kTaskGroupGreen);
    return QColor::fromRgba(kTaskGroupGrey);
}

// An unknown key reads as Status, which matches build(), where an unknown grouping is also treated
// as grouping by status.
QString groupByLabel(const QString& groupBy)
{
    return valueFor(groupBy,
        { { u"task_type", QStringLiteral("Task Type") }, { u"priority", QStringLiteral("Priority") },
            { u"assigned_to", QStringLiteral("Assigned To") } },
        QStringLiteral("Status"));
}

// Unlike the other groupings, grouping by status gives four groups every time, in a fixed order
// and even without tasks. Tasks with the statuses completed, blocked and to-do give to-do (1),
// in_progress (0), completed (1) and other (1). An empty task list therefore still gives groups,
// and the caller has to tell a running or failed load apart itself.
QList<TaskGroup> build(const QString& groupBy, const QList<Task>& topLevel, const QList<DropdownOptionModel>& statuses,
    const QList<DropdownOptionModel>& priorities, const QList<DropdownOptionModel>& types)
{
    if (groupBy == u"task_type")
        return taskGenericGroups(topLevel, types, true);
    if (groupBy == u"priority")
        return taskGenericGroups(topLevel, priorities, false);
    if (groupBy == u"assigned_to")
        return taskAssigneeGroups(topLevel);
    TaskBuckets buckets;
    for (const Task& t : topLevel)
        buckets.add(t.status, t);
    QList<TaskGroup> groups;
    // The screen's starting set of open groups names these same keys, so a key changed here alone
    // would start closed.
    for (const char* k : { "to-do", "in_progress", "completed" }) {
        const QString key = QString::fromLatin1(k);
        const DropdownOptionModel* o = taskGroupOption(statuses, key);
        groups.append({ key, o ? o->label : task_text::humanise(key), statusColor(statuses, key), buckets.take(key) });
    }
    QList<Task> rest;
    for (const QString& key : QStringList(buckets.order))
        rest.append(buckets.take(key));
    groups.append({ QStringLiteral("other"), QStringLiteral("Other"), QColor::fromRgba(kTaskGroupGrey), rest });
    return groups;
}

} // namespace task_groups

namespace {

// The clickable header line of a group: chevron, dot, label and count pill.
class TaskGroupHeader : public QWidget {
public:
    TaskGroupHeader(task_groups::TaskGroup group, bool expanded, std::function<void()> onToggle, QWidget* parent)
        : QWidget(parent)
        , m_group(std::move(group))
        , m_expanded(expanded)
        , m_toggle(std::move(onToggle))
    {
        setObjectName(QStringLiteral("taskGroupHeader_") + m_group.key);
        setFixedHeight(48);
        setCursor(Qt::PointingHandCursor);
        // The label is painted and not held in a child widget, so assistive tools need it given
        // here.
        setAccessibleName(m_group.label);
    }
    QString label() const { return m_group.label; }
    int count() const { return int(m_group.tasks.size()); }
    bool expanded() const { return m_expanded; }

protected:
    // Places the parts by hand, each from the width of the one before. With a label 60 wide the
    // pill starts at 56 + 60 + 10 = 126, and a count 14 wide makes the pill 14 + 16 = 30 wide.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        icons::paint(p, QRectF(14, 14, 20, 20),
            m_expanded ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"),
            dt::c(tokens::kSecondaryGrey));
        p.setPen(Qt::NoPen);
        p.setBrush(m_group.color);
        p.drawEllipse(QPointF(44, 24), 4, 4);
        const QFont f = dt::font(14, 700);
        p.setFont(f);
        p.setPen(dt::c(tokens::kTextOnSurface));
        const int w = QFontMetrics(f).horizontalAdvance(m_group.label);
        p.drawText(QRect(56, 0, w + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, m_group.label);
        const QString n = QString::number(m_group.tasks.size());
        const QFont small = dt::font(11, 600);
        const int pw = QFontMetrics(small).horizontalAdvance(n) + 16;
        const QRectF pill(56 + w + 10, 14, pw, 20);
        p.setBrush(dt::c(tokens::kQuietFill));
        p.drawRoundedRect(pill, 10, 10);
        p.setFont(small);
        p.setPen(dt::c(tokens::kSecondaryGrey));
        p.drawText(pill, Qt::AlignCenter, n);
    }
    // The toggle rebuilds the list and discards this header while its handler is still running, so
    // nothing of the header should be touched after the call.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && m_toggle)
            m_toggle();
    }

private:
    task_groups::TaskGroup m_group;
    bool m_expanded;
    std::function<void()> m_toggle;
};

// A white card with a light border around one group.
class TaskGroupCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 8, Qt::white, dt::c(tokens::kBorderGrey), 1);
    }
};

} // namespace

struct TasksScreenDesktop::Private {
    TasksScreenDesktop* q = nullptr;
    QPointer<TaskController> ctrl;
    TextEditingController search;
    QString groupBy = QStringLiteral("status");
    // Holds group keys and not positions, so an open group stays open when a reload changes the
    // groups around it. It starts with the four keys of the status grouping, the default above.
    QSet<QString> expanded { QStringLiteral("to-do"), QStringLiteral("in_progress"), QStringLiteral("completed"),
        QStringLiteral("other") };
    QWidget* body = nullptr;
    QVBoxLayout* blocks = nullptr;
    QScrollArea* scroll = nullptr;
    DtFilterButton* expandButton = nullptr;
    DtFilterButton* groupButton = nullptr;
    // Both lists follow the blocks now on screen and own nothing, so they are emptied together
    // with the blocks. Only open groups have a table, so an index into one list does not fit the
    // other.
    QList<QWidget*> headers;
    QList<TaskGroupTable*> tables;
    bool rebuildQueued = false;
    // Declared last, so it is destroyed first, while the fields used by the callbacks tied to it
    // still exist.
    core::Lifetime lifetime;

    QList<task_groups::TaskGroup> groups() const
    {
        return task_groups::build(groupBy, ctrl->list.topLevelTasks(), ctrl->options.statusOptions.peek(),
            ctrl->options.priorityOptions.peek(), ctrl->options.taskTypeOptions.peek());
    }

    void queueRebuild()
    {
        queueOnce(rebuildQueued, q, [this] { rebuild(); });
    }

    // Makes all blocks anew, with three outcomes: a shimmer while the first rows load, a failure
    // in place of the groups when there are no rows to keep, or the groups, with a failure band
    // above them if the last load failed. The button texts are set before any of these, so they
    // are right in each case.
    void rebuild()
    {
        // Reset ahead of the early returns, or one of them would leave the flag set and hold back
        // later rebuilds.
        rebuildQueued = false;
        if (!ctrl)
            return;
        // Read before the blocks go, since emptying the body can move the scroll bar; it is set
        // back once the new blocks are in.
        const int scrollY = scroll->verticalScrollBar()->value();
        headers.clear();
        tables.clear();
        // A rebuild may come from a click on one of these blocks: they go later.
        compact_record::clear(blocks);
        const QList<task_groups::TaskGroup> all = groups();
        // The same test as in expandOrCollapseAll(), so the button's text names what a click will
        // do. An empty list has to be ruled out first, because all_of answers true for it.
        const bool allOpen = !all.isEmpty()
            && std::all_of(
                all.begin(), all.end(), [&](const task_groups::TaskGroup& g) { return expanded.contains(g.key); });
        expandButton->setText(allOpen ? QStringLiteral("Collapse all") : QStringLiteral("Expand all"));
        expandButton->setIcon(allOpen ? QStringLiteral("unfold_less") : QStringLiteral("unfold_more"));
        expandButton->updateGeometry();
        groupButton->setText(QStringLiteral("Group: ") + task_groups::groupByLabel(groupBy));
        groupButton->updateGeometry();
        if (ctrl->list.tasks.state.isLoading.peek() && ctrl->list.tasks.state.rows.peek().isEmpty()) {
            blocks->addWidget(new DtListShimmer(20, false, body));
            blocks->addStretch(1);
            return;
        }
        QPointer<TasksScreenDesktop> guard(q);
        // A failed load says why, with a Refresh: over the groups it keeps,
        // or in their place (never as groups of no tasks).
        if (const QString why = ctrl->list.tasks.state.error.peek();
            !why.isEmpty() && !ctrl->list.tasks.state.isLoading.peek()) {
            const bool none = ctrl->list.tasks.state.rows.peek().isEmpty();
            const DtLoadFailure failure
                = DtLoadFailure::make(body, none ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, [c = ctrl] {
                      if (c)
                          c->lifetime().start(c->list.fetchTasks());
                  });
            failure.setText(why);
            blocks->addWidget(failure.box, none ? 1 : 0);
            if (none)
                return;
        }
        for (const task_groups::TaskGroup& g : all) {
            auto* card = new TaskGroupCard(body);
            // The margin of 1 leaves room for the border the card paints, which its children would
            // otherwise cover.
            auto* col = box::column(card, QMargins(1, 1, 1, 1), 0);
            const QString key = g.key;
            auto* header = new TaskGroupHeader(
                g, expanded.contains(g.key),
                [guard, key] {
                    if (guard)
                        guard->toggleGroup(key);
                },
                card);
            headers.append(header);
            col->addWidget(header);
            // A closed group gets no table at all, so opening one takes a rebuild and not just a
            // change of visibility.
            if (expanded.contains(g.key)) {
                col->addWidget(dt::horizontalDivider(card));
                auto* area = new QScrollArea(card);
                area->setFrameShape(QFrame::NoFrame);
                // The table keeps its own width and is not squeezed to the viewport, so there is
                // something to scroll sideways.
                area->setWidgetResizable(false);
                area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                // The group's table: its columns scroll sideways, as a table's do.
                area->setProperty("scrollsSideways", true);
                area->viewport()->setAutoFillBackground(false);
                // Made in the viewport it shows in: moving a built table
                // there would polish its whole tree once more.
                auto* table = new TaskGroupTable(ctrl, g.key, g.tasks, area->viewport());
                table->adjustSize();
                area->setWidget(table);
                // Vertical scrolling is left to the page, so the area must be as tall as the whole
                // table. The scroll bar's height is added so that the bar does not cover the last
                // row.
                area->setFixedHeight(table->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
                // The title column stays in view, as the record tables' first columns do.
                QPointer<TaskGroupTable> pinned(table);
                QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, table, [pinned](int x) {
                    if (pinned)
                        pinned->pinTitleAt(x);
                });
                tables.append(table);
                col->addWidget(area);
            }
            blocks->addWidget(card);
        }
        blocks->addStretch(1);
        scroll->verticalScrollBar()->setValue(scrollY);
    }

    // Resizes the open tables in place, without a rebuild. Each table sits in a viewport whose
    // parent is the scroll area, hence the two steps up; the explicit resize is needed because the
    // area does not size its widget itself.
    void setTitleWidth(double w)
    {
        for (TaskGroupTable* t : tables) {
            t->setTitleWidth(w);
            if (auto* area
                = qobject_cast<QScrollArea*>(t->parentWidget() ? t->parentWidget()->parentWidget() : nullptr))
                area->widget()->resize(t->width(), t->height());
        }
    }

    void openGroupMenu()
    {
        QList<DtMenuItem> items;
        DtMenuItem head;
        head.text = QStringLiteral("GROUP BY");
        head.font = dt::font(11, 600);
        head.textColor = dt::c(tokens::kDisabledText);
        // The heading has an empty value, which the handler below ignores, so picking it changes
        // nothing.
        head.value = QString();
        items.append(head);
        for (const char* k : { "status", "task_type", "priority", "assigned_to" }) {
            DtMenuItem item;
            item.text = task_groups::groupByLabel(QString::fromLatin1(k));
            item.value = QString::fromLatin1(k);
            const bool current = groupBy == QLatin1String(k);
            item.checked = current;
            item.highlighted = current;
            item.textColor = current ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kTextOnSurface);
            item.font = dt::font(13, current ? 600 : 400);
            items.append(item);
        }
        DtMenuOptions options;
        options.minWidth = 220;
        DtMenu* menu = DtMenu::open(groupButton, items, options);
        if (!menu)
            return;
        QPointer<TasksScreenDesktop> guard(q);
        QObject::connect(menu, &DtMenu::picked, q, [guard](const QVariant& v) {
            if (guard && !v.toString().isEmpty())
                guard->setGroupBy(v.toString());
        });
    }

    // Runs once, from the constructor, after q and ctrl are set, since it uses both without a
    // test. It ends with a direct rebuild, so the first content does not depend on a change
    // arriving.
    void build()
    {
        q->setObjectName(QStringLiteral("tasksScreenDesktop"));
        auto* outer = box::column(q, QMargins(24, 20, 24, 0), 0);
        auto* header = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Manage Tasks"), 20, 700, tokens::kTextOnSurface, q));
        titles->addWidget(
            dt::label(QStringLiteral("Browse, search, and manage tasks"), 12, 400, tokens::kSecondaryGrey, q));
        header->addLayout(titles, 1);
        QPointer<TasksScreenDesktop> guard(q);
        auto* add = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add New"),
            [guard] {
                if (guard)
                    guard->openNewTask();
            },
            40, q);
        add->setObjectName(QStringLiteral("addNewTaskButton"));
        header->addWidget(add);
        outer->addLayout(header);
        outer->addSpacing(16);

        auto* toolbar = new QHBoxLayout;
        toolbar->setSpacing(10);
        // Filled before the bar is made, so a search the controller already holds shows in a new
        // screen's field.
        search.setText(ctrl->list.tasks.state.searchText.peek());
        QPointer<TaskController> c(ctrl);
        auto* bar = new DtSearchBar({ &search,
                                        [c](const QString& t) {
                                            if (c)
                                                c->list.onSearchChanged(t);
                                        },
                                        QStringLiteral("Search by name, email, phone, designation"), 44, std::nullopt },
            q);
        bar->setObjectName(QStringLiteral("taskSearchBar"));
        toolbar->addWidget(bar, 1);
        auto* refresh = new DtRefreshButton(
            [c] {
                if (c)
                    c->lifetime().start(c->list.fetchTasks());
            },
            44, q);
        refresh->setObjectName(QStringLiteral("refreshTasksButton"));
        toolbar->addWidget(refresh);
        auto* filter = new DtFilterButton(
            [guard] {
                if (guard)
                    guard->openFilterDrawer();
            },
            QStringLiteral("Filter"), 44, q);
        filter->setObjectName(QStringLiteral("filterTasksButton"));
        toolbar->addWidget(filter);
        expandButton = new DtFilterButton(
            [guard] {
                if (guard)
                    guard->expandOrCollapseAll();
            },
            QStringLiteral("Collapse all"), 44, q);
        expandButton->setObjectName(QStringLiteral("expandAllButton"));
        expandButton->setIcon(QStringLiteral("unfold_less"));
        toolbar->addWidget(expandButton);
        groupButton = new DtFilterButton([this] { openGroupMenu(); }, QString(), 44, q);
        groupButton->setObjectName(QStringLiteral("groupByButton"));
        groupButton->setIcon(QStringLiteral("keyboard_arrow_down"));
        groupButton->setToolTip(QStringLiteral("Group by"));
        toolbar->addWidget(groupButton);
        outer->addLayout(toolbar);
        outer->addSpacing(10);

        auto* chips = new DtAppliedFiltersBar(
            &ctrl->filters.appliedFilterChips,
            [c](const QString& key, const QVariant&) {
                if (c)
                    c->lifetime().start(c->filters.removeAppliedFilter(key));
            },
            [c] {
                if (!c)
                    return;
                c->filters.clearFilterForm();
                c->lifetime().start(c->filters.applyTaskFilters());
            },
            QMargins(0, 0, 0, 10), q);
        chips->setObjectName(QStringLiteral("taskAppliedFilters"));
        outer->addWidget(chips);

        scroll = clearScroll(q, QStringLiteral("taskGroupsScroll"));
        body = new QWidget(scroll);
        blocks = box::column(body, QMargins(0, 0, 0, 20), 10);
        scroll->setWidget(body);
        body->setAutoFillBackground(false);
        outer->addWidget(scroll, 1);

        // A value that rebuild() comes to read has to be listed here too, or its changes will not
        // show until something else causes a rebuild.
        for (core::RxNotifier* n :
            { ctrl->list.tasks.state.rows.notifier(), ctrl->list.tasks.state.isLoading.notifier(),
                ctrl->list.tasks.state.error.notifier(), ctrl->list.taskRevision.notifier(),
                ctrl->options.statusOptions.notifier(), ctrl->options.priorityOptions.notifier(),
                ctrl->options.taskTypeOptions.notifier(), ctrl->form.openComposerKey.notifier() })
            core::onChange(n, lifetime, [this] { queueRebuild(); });
        // Kept out of the list above, since a new width needs only a resize of the tables and no
        // new blocks.
        ctrl->list.titleColumnWidth.changes(lifetime, [this](const double& w) { setTitleWidth(w); });
        rebuild();
    }
};

TasksScreenDesktop::TasksScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    // Registered like a binding would (it closes with the session's routes),
    // not for the whole run: a sign-out must not keep the last user's tasks.
    core::ServiceLocator::instance().lazyPut<TaskController>();
    d->ctrl = core::find<TaskController>();
    d->build();
}

TasksScreenDesktop::~TasksScreenDesktop() = default;

QString TasksScreenDesktop::groupBy() const
{
    return d->groupBy;
}

// Opens every group of the new grouping, since keys of the old one, such as to-do, mean nothing
// among assignees. The new grouping must be stored before groups() is called, as that reads it.
// Choosing the current grouping again returns early and so keeps closed groups closed.
void TasksScreenDesktop::setGroupBy(const QString& key)
{
    if (key == d->groupBy)
        return;
    d->groupBy = key;
    d->expanded.clear();
    for (const task_groups::TaskGroup& g : d->groups())
        d->expanded.insert(g.key);
    d->rebuild();
}

const QSet<QString>& TasksScreenDesktop::expanded() const
{
    return d->expanded;
}

// QSet::remove() returns false when the key was not there, so one call both tests and closes, and
// only a closed group is inserted.
void TasksScreenDesktop::toggleGroup(const QString& key)
{
    if (!d->expanded.remove(key))
        d->expanded.insert(key);
    d->rebuild();
}

// With any group closed it opens all, and only with all open does it close them: three of four
// open becomes four, and the next click gives none. Clearing first also drops keys of groups that
// no longer exist.
void TasksScreenDesktop::expandOrCollapseAll()
{
    const QList<task_groups::TaskGroup> all = d->groups();
    const bool allOpen = !all.isEmpty() && std::all_of(all.begin(), all.end(), [&](const task_groups::TaskGroup& g) {
        return d->expanded.contains(g.key);
    });
    d->expanded.clear();
    if (!allOpen)
        for (const task_groups::TaskGroup& g : all)
            d->expanded.insert(g.key);
    d->rebuild();
}

QList<task_groups::TaskGroup> TasksScreenDesktop::groups() const
{
    return d->groups();
}

QList<QWidget*> TasksScreenDesktop::groupHeaders() const
{
    return d->headers;
}

QList<TaskGroupTable*> TasksScreenDesktop::groupTables() const
{
    return d->tables;
}

// Translates short names into the object names given in build(), so a button renamed there has to
// be renamed here as well.
QWidget* TasksScreenDesktop::toolbarButton(const QString& name) const
{
    static const QHash<QString, QString> names { { QStringLiteral("refresh"), QStringLiteral("refreshTasksButton") },
        { QStringLiteral("filter"), QStringLiteral("filterTasksButton") },
        { QStringLiteral("expand"), QStringLiteral("expandAllButton") },
        { QStringLiteral("groupBy"), QStringLiteral("groupByButton") },
        { QStringLiteral("addNew"), QStringLiteral("addNewTaskButton") } };
    return findChild<QWidget*>(names.value(name));
}

void TasksScreenDesktop::openFilterDrawer()
{
    QCoro::connect(showTaskFilterDrawerDesktop(this), this, [] {});
}

void TasksScreenDesktop::openNewTask()
{
    contact_links::pushPage(createTaskEditScreenDesktop(std::nullopt), QStringLiteral("New Task"));
}

void TasksScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kShellBackground));
}

QWidget* createTasksScreenDesktop()
{
    return new TasksScreenDesktop;
}

namespace {
// The home builds every tab's screen when it opens. The task list and its
// option lists are asked for only once the "tasks" tab is first shown, so a
// start on another tab sends none of them.
class TasksTabOnFirstShow : public QWidget {
public:
    explicit TasksTabOnFirstShow(QWidget* parent)
        : QWidget(parent)
    {
    }

protected:
    // A widget gets a show event every time it is shown again; the flag keeps it to one screen, so
    // the open groups are not lost when the tab is left and shown again.
    void showEvent(QShowEvent* event) override
    {
        if (!m_built) {
            m_built = true;
            auto* layout = box::column(this, QMargins(0, 0, 0, 0));
            layout->addWidget(new TasksScreenDesktop(this));
        }
        QWidget::showEvent(event);
    }

private:
    bool m_built = false;
};

// The bool exists for its initialiser, which runs during static initialisation and registers the
// tab without a call from elsewhere. Only the factory is handed over then; no widget may be made
// that early, as there is no application object yet.
const bool kTasksScreenRegistered = [] {
    hometabs::registerScreen(QStringLiteral("tasks"), [](QWidget* parent) { return new TasksTabOnFirstShow(parent); });
    return true;
}();
} // namespace
