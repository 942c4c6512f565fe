/*
 * Supplies what the desktop tables share: headers and alignment from the column specs, check
 * boxes, a marked row, and comparisons for sorting. Selection runs in a loop through the owner: a
 * click on a box reaches setData(), which only calls onToggle, and the box changes once the owner
 * answers with setSelection(). Selection and mark are held by record id and looked up through the
 * subclass's recordId(), so they stay with their records when rows are reordered.
 */
#include "common_widgets/desktop/dt_record_table_model.h"

#include "common_widgets/desktop_base/dt_roles.h"

#include <QDateTime>

QString DtRecordTableModel::sortKeyOf(std::span<const DtColumnSpec> columns, int column)
{
    return column >= 0 && column < int(columns.size()) ? QString::fromLatin1(columns[std::size_t(column)].key)
                                                       : QString();
}

int DtRecordTableModel::columnOfKey(std::span<const DtColumnSpec> columns, const QString& key)
{
    // Columns that cannot be sorted carry an empty key, so without this an empty key would match
    // the first of them.
    if (key.isEmpty())
        return -1;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (key == QLatin1String(columns[c].key))
            return int(c);
    return -1;
}

int DtRecordTableModel::compareText(const QString& a, const QString& b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Types are paired before comparing: int 2 and double 2.5 compare as numbers, but a number against
// a string falls through to text, where "10" comes before "9". Numbers go through double, so
// 64-bit integers beyond 2^53 that lie close together can compare equal.
int DtRecordTableModel::compareValues(const QVariant& a, const QVariant& b)
{
    auto isNumber = [](const QVariant& v) {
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
    };
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (isNumber(a) && isNumber(b))
        return order(a.toDouble(), b.toDouble());
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return order(a.toDateTime(), b.toDateTime());
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return order(a.toDate(), b.toDate());
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
        return order(int(a.toBool()), int(b.toBool()));
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The span does not own the column specs, so the array behind it must outlive the model.
DtRecordTableModel::DtRecordTableModel(std::span<const DtColumnSpec> columns, QObject* parent, bool selectable)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_selectable(selectable)
{
}

// Order and duplicates in `ids` do not matter, and ids without a row here are kept too. An
// unchanged set emits nothing.
void DtRecordTableModel::setSelection(const QList<qint64>& ids)
{
    QSet<qint64> next(ids.cbegin(), ids.cend());
    if (next == m_selected)
        return;
    m_selected = std::move(next);
    // With no rows the last index would be invalid, so nothing is emitted.
    if (const int rows = rowCount(); m_selectable && rows > 0)
        Q_EMIT dataChanged(index(0, kSelectColumn), index(rows - 1, kSelectColumn), { Qt::CheckStateRole });
}

void DtRecordTableModel::setMarkedId(qint64 id)
{
    if (id == m_marked)
        return;
    m_marked = id;
    // The old and the new marked row may be anywhere, so the background of the whole table is
    // refreshed rather than searching for the two.
    if (const int rows = rowCount(); rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, columnCount() - 1), { Qt::BackgroundRole });
}

bool DtRecordTableModel::isMarked(int row) const
{
    // 0 means no mark, so a record whose id is 0 must not match it.
    return m_marked != 0 && row >= 0 && row < rowCount() && recordId(row) == m_marked;
}

int DtRecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The value passed in is ignored: the owner is told which record was toggled, not the state asked
// for, and decides from its own selection.
bool DtRecordTableModel::setData(const QModelIndex& index, const QVariant&, int role)
{
    if (!m_selectable || !checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != kSelectColumn
        || role != Qt::CheckStateRole)
        return false;
    if (onToggle)
        onToggle(recordId(index.row()));
    return true;
}

QVariant DtRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    const DtColumnSpec& column = m_columns[std::size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromLatin1(column.label);
    case Qt::TextAlignmentRole:
        return alignment(section);
    case dt::SortableRole:
        // An empty key is a lone terminator, so its first character tells whether the column can
        // be sorted.
        return *column.key != '\0';
    case dt::ColumnWidthRole:
        return column.width;
    default:
        return {};
    }
}

Qt::ItemFlags DtRecordTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return m_selectable && index.column() == kSelectColumn ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
                                                           : Qt::ItemIsEnabled;
}

QVariant DtRecordTableModel::alignment(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return {};
    return QVariant::fromValue(m_columns[std::size_t(column)].align | Qt::AlignVCenter);
}

QVariant DtRecordTableModel::checkState(int row) const
{
    return m_selected.contains(recordId(row)) ? Qt::Checked : Qt::Unchecked;
}
