/*
 * Supplies the cells of the saved lead lists table and the order of its rows. Sorting is a
 * separate static step on a list passed in, and its result reaches the table only through
 * setRows(). The column specs tie the two together, since their keys select the comparison and
 * their positions are the column numbers data() switches on.
 */
#include "pages/leads/lead_list_table_model.h"

#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_style.h"
#include "pages/contacts/contact_table_format.h"

namespace {

constexpr DtColumnSpec kLeadListTableModelColumns[LeadListTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 251 },
    { "Description", "description", 295 },
    { "Record Count", "count", 155 },
    { "Created By", "createdBy", 195 },
    { "Created On", "createdOn", 175 },
    { "Updated At", "updated", 175 },
    { "Action", "", 127 },
};

// Returns a negative, zero or positive number as a is before, equal to or after b. Missing text
// counts as empty, and a key without a comparison, such as that of the check box column, makes all
// lists equal.
int compareByLeadListTableModel(const QString& key, const LeadList& a, const LeadList& b)
{
    const auto cmp = &DtRecordTableModel::compareText;
    const auto text = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    if (key == u"name")
        return cmp(a.name.toLower(), b.name.toLower());
    if (key == u"description")
        return cmp(text(a.description).toLower(), text(b.description).toLower());
    // Compared as numbers, so 3 comes before 12, which text order would reverse; comparing instead
    // of subtracting also cannot overflow.
    if (key == u"count")
        return a.recordCount < b.recordCount ? -1 : (a.recordCount > b.recordCount ? 1 : 0);
    if (key == u"createdBy")
        return cmp(text(a.createdBy).toLower(), text(b.createdBy).toLower());
    // Both dates are compared in their stored form, not in the formatted one that data() shows.
    if (key == u"createdOn")
        return cmp(text(a.createdOn), text(b.createdOn));
    if (key == u"updated")
        return cmp(text(a.updatedAt), text(b.updatedAt));
    return 0;
}

} // namespace

LeadListTableModel::LeadListTableModel(QObject* parent)
    : DtRecordTableModel(kLeadListTableModelColumns, parent)
{
}

QString LeadListTableModel::sortKey(int column)
{
    return sortKeyOf(kLeadListTableModelColumns, column);
}

int LeadListTableModel::columnOf(const QString& key)
{
    return columnOfKey(kLeadListTableModelColumns, key);
}

QList<LeadList> LeadListTableModel::sorted(QList<LeadList> lists, const QString& key, bool ascending)
{
    return sortedBy(std::move(lists), key, ascending, compareByLeadListTableModel);
}

void LeadListTableModel::setRows(QList<LeadList> lists)
{
    // The rows may change only between the two reset calls; views drop their old indexes then and
    // ask for everything again.
    beginResetModel();
    m_rows = std::move(lists);
    endResetModel();
}

int LeadListTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LeadListTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects an index of another model, outside the table or below a cell, so the row used with
    // at() is in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    using namespace contact_format;
    const LeadList& l = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Name:
            return orDash(l.name);
        case Description:
            return orDash(l.description.value_or(QString()));
        case Count:
            return QString::number(l.recordCount);
        case CreatedBy:
            return orDash(l.createdBy.value_or(QString()));
        case CreatedOn:
            return formatListDateTime(l.createdOn.value_or(QString()));
        case Updated:
            return formatListDateTime(l.updatedAt.value_or(QString()));
        default:
            return {};
        }
    case Qt::CheckStateRole:
        // An invalid QVariant in the other columns means that they get no check box.
        return index.column() == Select ? checkState(index.row()) : QVariant();
    case Qt::ForegroundRole:
        return index.column() == Name ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
    case Qt::FontRole:
        return index.column() == Name ? QVariant(dt::font(13, 600)) : QVariant();
    // Answered for every column, so a row can be identified from whichever cell is at hand.
    case dt::RowIdRole:
        return l.id;
    default:
        return {};
    }
}
