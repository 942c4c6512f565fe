/*
 * Keeps columns, rows and a set of selected ids, and answers views from them by role. The
 * selection holds the ids as text, apart from the rows, so it follows a row through a sort and
 * through a new page that still contains it. Ticks from a view come in through setData and end in
 * setSelected, which announces the changed cell and then the changed selection. Sorting reorders
 * m_rows itself, so a row number is good only until the next sort or reset; ids last longer.
 */
#include "common_widgets/desktop/dt_table_model.h"

#include "common_widgets/desktop/dt_roles.h"

#include <QDateTime>
#include <QSize>

#include <algorithm>
#include <numeric>

namespace {

// Zero, false and a text of blanks count as values; only invalid, null and zero-length ones are
// empty.
bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Goes by the stored type: digits held as text are not a number, so "10" sorts before "9".
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// -1, 0, 1; texts compare without case, numbers and dates by value.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (isNumber(a) && isNumber(b)) {
        // Doubles let whole and fractional numbers mix in one column. Whole numbers beyond 2^53
        // may compare equal though they differ.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        const auto x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const auto x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    // Pairs of unlike types also end here and compare by their text.
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

DtTableModel::DtTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

DtTableModel::~DtTableModel() = default;

void DtTableModel::setColumns(QList<DtColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void DtTableModel::setRows(QList<DtRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    QSet<QString> shown;
    for (const DtRow& r : std::as_const(m_rows))
        shown.insert(key(r.id));
    const qsizetype before = m_selected.size();
    // Drops ids that are no longer shown: with 1, 2 and 3 selected, new rows 2 and 4 leave only 2.
    m_selected.intersect(shown);
    endResetModel();
    // Intersecting can only remove ids, so an equal size means an unchanged selection. The signal
    // waits until the reset is over, so receivers see the new rows.
    if (m_selected.size() != before)
        Q_EMIT selectionChanged();
}

void DtTableModel::appendRows(QList<DtRow> rows)
{
    if (rows.isEmpty())
        return;
    // The last row number is inclusive: 5 rows added to 20 are announced as 20 to 24. An empty
    // list would give 20 to 19, hence the early return.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(std::move(rows));
    endInsertRows();
}

void DtTableModel::replaceRow(int row, DtRow value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The selection is not touched, so a row that keeps its id keeps its tick.
    m_rows[row] = std::move(value);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DtTableModel::rowOf(const QVariant& id) const
{
    // Ids match by their text, so the number 7 finds a row whose id is "7". The first match wins.
    const QString k = key(id);
    for (int i = 0; i < m_rows.size(); ++i)
        if (key(m_rows[i].id) == k)
            return i;
    return -1;
}

void DtTableModel::setCheckColumn(int column)
{
    m_checkColumn = column;
    notifyCheckColumn();
}

QList<QVariant> DtTableModel::selectedIds() const
{
    QList<QVariant> out;
    // Walking the rows gives row order, which the set lacks, and returns the ids in their original
    // type instead of as text.
    for (const DtRow& r : m_rows)
        if (m_selected.contains(key(r.id)))
            out << r.id;
    return out;
}

bool DtTableModel::isSelected(int row) const
{
    return row >= 0 && row < m_rows.size() && m_selected.contains(key(m_rows[row].id));
}

void DtTableModel::setSelected(int row, bool selected)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QString k = key(m_rows[row].id);
    // Setting the state already in force sends no signals, so a receiver that writes the same
    // state back causes no loop.
    if (selected == m_selected.contains(k))
        return;
    if (selected)
        m_selected.insert(k);
    else
        m_selected.remove(k);
    // Selection works without a check column too; there is just no cell to redraw.
    if (m_checkColumn >= 0) {
        const QModelIndex i = index(row, m_checkColumn);
        Q_EMIT dataChanged(i, i, { Qt::CheckStateRole });
    }
    Q_EMIT selectionChanged();
}

void DtTableModel::clearSelection()
{
    if (m_selected.isEmpty())
        return;
    m_selected.clear();
    notifyCheckColumn();
    Q_EMIT selectionChanged();
}

void DtTableModel::notifyCheckColumn()
{
    // With no rows the last index would be row -1.
    if (m_checkColumn >= 0 && !m_rows.isEmpty())
        Q_EMIT dataChanged(
            index(0, m_checkColumn), index(int(m_rows.size()) - 1, m_checkColumn), { Qt::CheckStateRole });
}

int DtTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DtTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DtTableModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes of another model or out of range, which the at() calls below rely on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DtRow& row = m_rows.at(index.row());
    const DtColumn& col = m_columns.at(index.column());
    // A position of -1, the default for picture and subtitle, or one past a short row's end gives
    // an empty value.
    auto cell = [&row](int i) { return i >= 0 && i < row.cells.size() ? row.cells.at(i) : QVariant(); };
    switch (role) {
    case Qt::DisplayRole:
    case dt::SortValueRole:
        return index.column() == m_checkColumn ? QVariant() : cell(index.column());
    case Qt::CheckStateRole:
        if (index.column() == m_checkColumn)
            return isSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(col.align | Qt::AlignVCenter);
    case dt::ImageUrlRole:
        return cell(col.imageCell);
    case dt::SubtitleRole:
        return cell(col.subtitleCell);
    case dt::RowIdRole:
        return row.id;
    default:
        return {};
    }
}

bool DtTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != m_checkColumn || !index.isValid())
        return false;
    // Anything but fully checked clears the tick. The result is true even when the row was already
    // in that state.
    setSelected(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant DtTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const DtColumn& col = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return col.label;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(col.align | Qt::AlignVCenter);
    case Qt::SizeHintRole:
        return QSize(col.width, 44);
    case dt::SortableRole:
        return col.sortable;
    case dt::ColumnWidthRole:
        return col.width;
    default:
        return {};
    }
}

Qt::ItemFlags DtTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Not selectable in Qt's sense; the model's own set of ids is the selection.
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (index.column() == m_checkColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void DtTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size() || m_rows.size() < 2)
        return;
    // Must come before any row moves, while views can still save what their indexes point to.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // Row numbers are sorted instead of rows, so that the way from old to new positions is known
    // afterwards.
    QList<int> permutation(m_rows.size());
    std::iota(permutation.begin(), permutation.end(), 0);
    const bool asc = order == Qt::AscendingOrder;
    std::stable_sort(permutation.begin(), permutation.end(), [&](int l, int r) {
        const QVariant& a = m_rows[l].cells.value(column);
        const QVariant& b = m_rows[r].cells.value(column);
        const bool ea = isEmptyValue(a), eb = isEmptyValue(b);
        // Decided before the direction is looked at, which puts empty values last both ways. Two
        // empty values count as equal and keep their order.
        if (ea || eb)
            return !ea && eb;
        const int c = compareValues(a, b);
        // Descending swaps the comparison instead of reversing the result, so equal rows keep
        // their earlier order in both directions.
        return asc ? c < 0 : c > 0;
    });

    QList<DtRow> sorted;
    sorted.reserve(m_rows.size());
    QList<int> newPosition(m_rows.size());
    // Values 3, 1, 2 in ascending order give the permutation 1, 2, 0 and the new positions 2, 0,
    // 1: old row 0 moves to row 2. Each row number occurs once, so no row is moved out twice.
    for (int i = 0; i < permutation.size(); ++i) {
        sorted.append(std::move(m_rows[permutation[i]]));
        newPosition[permutation[i]] = i;
    }
    m_rows = std::move(sorted);

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Persistent indexes held by views must follow their rows; left alone they would point to
    // whichever row now has the old number.
    for (const QModelIndex& i : before)
        after << index(newPosition[i.row()], i.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
