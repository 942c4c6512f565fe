/*
 * Shows the workflows as a table with one tab for all rows and one for each status group. The tabs
 * share a single table and model: a tab's fill filters the controller's rows by group and search
 * text, sorts them, cuts out the page and hands that to setRows. The model therefore holds one
 * page at a time and answers the view from it. Clicks on a row or its action icons are turned back
 * into a row and passed to the actions given by the caller.
 */
#include "pages/workflow/workflow_list/workflow_list_table.h"

#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "controller/workflow/workflow_list_controller.h"
#include "pages/workflow/workflow_list/workflow_list_rules.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QPointer>

namespace {

// Indexed by column number, so the order has to follow the model's column enum. The second field
// is the key that sortValue understands; the actions column has an empty one and yields no value
// to sort by.
constexpr DtColumnSpec kColumns[WorkflowListTableModel::ColumnCount] = {
    { "NAME", "name", 280 },
    { "STATUS", "status", 100 },
    { "NODES", "nodes", 80 },
    { "RUNS", "runs", 70 },
    { "CREATED", "created", 110 },
    { "ACTIONS", "", 240, Qt::AlignHCenter },
};

// Gives typed values instead of the shown text, so that 10 runs sort after 9 and dates sort by
// time, not by their dd/MM/yyyy text. A status sorts by its group number: Active 0, Paused 1,
// Draft 2.
QVariant sortValue(const WorkflowListModel& r, const QString& key)
{
    if (key == u"name")
        return r.name;
    if (key == u"status")
        return int(workflow_list::groupOf(r.status));
    if (key == u"nodes")
        return r.nodeCount.value_or(-1); // none sorts before every count
    if (key == u"runs")
        return r.runCount.value_or(-1);
    // The same field that setRows formats for this column. A row without a date gives an invalid
    // QDateTime.
    if (key == u"created")
        return r.updatedAt.value_or(QDateTime());
    return {};
}

// Works from a label as well as from a raw status, as badgeOf ignores case: "Paused" is found as
// paused, and "Draft" falls to the default. The background is used twice, so the pill shows no
// separate outline.
DtPillColors statusColours(const QString& label)
{
    const workflow_list::Badge b = workflow_list::badgeOf(label);
    return { b.background.argb, b.background.argb, b.text.argb };
}

// Which rows a tab shows: every row, or one status group.
struct TabSpec {
    const char* title;
    int group; // -1: all
};
// The numbers are those of workflow_list::Group and have to follow any change in its order.
constexpr TabSpec kTabs[] = { { "All", -1 }, { "Active", 0 }, { "Paused", 1 }, { "Draft", 2 } };

} // namespace

WorkflowListTableModel::WorkflowListTableModel(QObject* parent)
    : DtRecordTableModel(kColumns, parent, false)
{
}

// Takes the rows by value and moves them on, so the caller's list is left as it was.
QList<WorkflowListModel> WorkflowListTableModel::sorted(
    QList<WorkflowListModel> rows, const QString& key, bool ascending)
{
    return sortedBy(
        std::move(rows), key, ascending, [](const QString& k, const WorkflowListModel& a, const WorkflowListModel& b) {
            return compareValues(sortValue(a, k), sortValue(b, k));
        });
}

void WorkflowListTableModel::setRows(QList<WorkflowListModel> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // One text for each row at the same index, so it is rebuilt whenever the rows are. Formatting
    // here, once per fill, spares the conversion each time a cell is drawn.
    m_created.clear();
    for (const WorkflowListModel& r : m_rows)
        m_created << workflow_list::formatDate(r.updatedAt);
    endResetModel();
}

int WorkflowListTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

qint64 WorkflowListTableModel::recordId(int row) const
{
    bool ok = false;
    const qint64 id = m_rows.at(row).id.toLongLong(&ok);
    return ok ? id : -1 - row;
}

QVariant WorkflowListTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes outside the current rows and columns, which the accesses to m_rows and
    // kColumns below rely on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WorkflowListModel& r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Name:
            return r.name.isEmpty() ? QStringLiteral("Untitled") : r.name;
        case Status:
            return workflow_list::badgeOf(r.status).label;
        case Nodes:
            return WorkflowListModel::countText(r.nodeCount);
        case Runs:
            return WorkflowListModel::countText(r.runCount);
        case Created:
            return m_created.value(index.row());
        default:
            return {};
        }
    case dt::SortValueRole:
        return sortValue(r, QString::fromLatin1(kColumns[index.column()].key));
    case Qt::ToolTipRole:
        return index.column() == Name && !r.description.isEmpty() ? QVariant(plainToolTip(r.description)) : QVariant();
    case Qt::TextAlignmentRole:
        return alignment(index.column());
    case dt::RowIdRole:
        return recordId(index.row());
    default:
        return {};
    }
}

struct WorkflowListTable::Private {
    WorkflowListTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    core::Lifetime lifetime;
};

// Creates the model and table, wires the action icons, then adds the tabs and starts the page.
// Without a controller the tabs keep their texts but get no list, fill, search or row opening.
WorkflowListTable::WorkflowListTable(WorkflowListController* controller, WorkflowRowActions actions, QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("workflowListTable"), QString(), QString(), QStringLiteral("workflowListCard"),
                          QStringLiteral("workflowListBody"), WorkflowListController::kPageSize, false, true },
        parent)
    , d(std::make_unique<Private>())
{
    QPointer<WorkflowListController> c(controller);
    d->model = new WorkflowListTableModel(this);
    d->table = addTable(d->model,
        { QStringLiteral("workflowTable"), WorkflowListTableModel::kFrozenColumns, WorkflowListTableModel::kFrozenWidth,
            WorkflowListTableModel::kScrollWidth, WorkflowListTableModel::kRowHeight, WorkflowListTableModel::Name });
    d->table->setColumnDelegate(WorkflowListTableModel::Status, new DtPillDelegate(&statusColours, d->table));
    auto* rowActions = new DtHoverActionsDelegate(
        { { QStringLiteral("toggle"), QStringLiteral("power_settings_new"), QStringLiteral("Pause or resume") },
            { QStringLiteral("duplicate"), QStringLiteral("content_copy"), QStringLiteral("Duplicate"),
                tokens::color(tokens::kWfDuplicate) },
            { QStringLiteral("delete"), QStringLiteral("delete_outline"), QStringLiteral("Delete"),
                tokens::color(tokens::kWfDelete) } },
        d->table);
    // The actions are a column of their own: shown on every row, not only under the mouse.
    rowActions->setAlwaysShown(true);
    d->table->setColumnDelegate(WorkflowListTableModel::Actions, rowActions);
    connect(rowActions, &DtHoverActionsDelegate::triggered, this,
        [this, actions](const QString& key, const QPersistentModelIndex& i) {
            // A persistent index becomes invalid when the model is reset, so a click that arrives
            // after a refill is dropped.
            if (!i.isValid() || i.row() >= d->model->rowCount())
                return;
            // A copy, because the action may lead to a refill that replaces the model's rows while
            // it is still in use.
            const WorkflowListModel row = d->model->rowAt(i.row());
            // A draft has not been deployed: it cannot be paused or resumed here.
            if (key == u"toggle" && workflow_list::toggleOf(row.status).tappable && actions.toggle)
                actions.toggle(row);
            else if (key == u"duplicate" && actions.duplicate)
                actions.duplicate(row);
            else if (key == u"delete" && actions.remove)
                actions.remove(row);
        });

    for (const TabSpec& spec : kTabs) {
        Tab tab;
        tab.title = QString::fromLatin1(spec.title);
        tab.table = d->table;
        tab.model = d->model;
        tab.pages = PagesOf::HeldRows;
        tab.emptyText = QStringLiteral("No workflows yet");
        tab.emptyPageText = QStringLiteral("No workflows on this page");
        tab.emptyIcon = QStringLiteral("account_tree");
        tab.searchHint = QStringLiteral("Search workflows by name");
        tab.pluralNoun = QStringLiteral("workflows");
        tab.singularNoun = QStringLiteral("workflow");
        if (c) {
            tab.list = &c->list;
            const int group = spec.group;
            // Filters anew on each call, so the count and the fill see the controller's current
            // rows and search text. With the controller gone it gives an empty list. The group -1
            // lets every status through, and an empty search lets every name through.
            const auto shown = [c, group] {
                QList<WorkflowListModel> rows;
                if (!c)
                    return rows;
                const QString needle = c->list.state.searchText.peek().trimmed().toLower();
                for (const WorkflowListModel& r : c->workflows.peek())
                    if ((group < 0 || int(workflow_list::groupOf(r.status)) == group)
                        && (needle.isEmpty() || r.name.toLower().contains(needle)))
                        rows.append(r);
                return rows;
            };
            // Counted after filtering, so the number of pages follows the tab and the search, not
            // the whole list.
            tab.shownCount = [shown] { return shown().size(); };
            tab.fill = [shown, model = d->model](qsizetype first, qsizetype count, const DtSortState& sort) {
                // Sorted before the page is cut, so the order runs across pages: with first 20 and
                // count 10, the 21st to 30th rows of the sorted list are shown.
                model->setRows(WorkflowListTableModel::sorted(shown(), sort.key, sort.ascending).mid(first, count));
            };
            // The name search narrows the rows held; the server is not asked.
            tab.search = [this, c](const QString& text) {
                if (c)
                    c->onSearch(text);
                // Run even without a controller, and after onSearch, since the filter reads the
                // search text from the controller's state.
                refillRows();
            };
            tab.openRow = [this, actions](int row) {
                if (row >= 0 && row < d->model->rowCount() && actions.open)
                    actions.open(d->model->rowAt(row));
            };
        }
        addTab(std::move(tab));
    }
    start();
}

WorkflowListTable::~WorkflowListTable() = default;

WorkflowListTableModel* WorkflowListTable::model() const
{
    return d->model;
}

DtFrozenTableShell* WorkflowListTable::table() const
{
    return d->table;
}
