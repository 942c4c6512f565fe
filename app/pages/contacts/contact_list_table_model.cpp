/*
 * Table model over a list of ContactList values, with the static helpers that map columns to sort
 * keys and sort such lists. The model does not sort its own rows: setRows shows them in the order
 * given, so a caller orders them with sorted() first. Sort keys link the two halves, as the keys
 * in the column table are the ones compareBy understands.
 */
#include "pages/contacts/contact_list_table_model.h"

#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_style.h"
#include "pages/contacts/contact_table_format.h"
#include "utils/empty_text.h"

#include <algorithm>

namespace {

// Entries must follow the order of the model's column enum, which data() switches on. A key
// changed here must also change in compareBy, or that column no longer sorts.
constexpr DtColumnSpec kContactListTableModelColumns[ContactListTableModel::ColumnCount] = {
    { "", "", 60 },
    { "Name", "name", 251 },
    { "Description", "description", 295 },
    { "Record Count", "count", 155 },
    { "Created By", "createdBy", 195 },
    { "Created On", "createdOn", 175 },
    { "Updated At", "updated", 175 },
    { "Action", "", 127 },
};

// Returns below, equal to or above zero. A key it does not know gives 0, so all rows count as
// equal.
int compareBy(const QString& key, const ContactList& a, const ContactList& b)
{
    const auto cmp = &DtRecordTableModel::compareText;
    const auto text = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    if (key == u"name")
        return cmp(a.listName.toLower(), b.listName.toLower());
    if (key == u"description")
        return cmp(text(a.listDescription).toLower(), text(b.listDescription).toLower());
    // Compares as numbers, so 3 comes before 10, which as text would be the other way round.
    // Comparing instead of subtracting also rules out overflow.
    if (key == u"count")
        return a.recordCount < b.recordCount ? -1 : (a.recordCount > b.recordCount ? 1 : 0);
    if (key == u"createdBy")
        return cmp(text(a.createdByName).toLower(), text(b.createdByName).toLower());
    // Dates are compared as stored, not as formatted for display, and a missing one as empty text.
    if (key == u"createdOn")
        return cmp(text(a.createdOn), text(b.createdOn));
    if (key == u"updated")
        return cmp(text(a.updatedAt), text(b.updatedAt));
    return 0;
}

} // namespace

ContactListTableModel::ContactListTableModel(QObject* parent)
    : DtRecordTableModel(kContactListTableModelColumns, parent)
{
}

QString ContactListTableModel::sortKey(int column)
{
    return sortKeyOf(kContactListTableModelColumns, column);
}

int ContactListTableModel::columnOf(const QString& key)
{
    return columnOfKey(kContactListTableModelColumns, key);
}

QList<ContactList> ContactListTableModel::sorted(QList<ContactList> lists, const QString& key, bool ascending)
{
    return sortedBy(std::move(lists), key, ascending, compareBy);
}

void ContactListTableModel::setRows(QList<ContactList> lists)
{
    // A full reset makes attached views drop their current index, selection and persistent
    // indexes.
    beginResetModel();
    m_rows = std::move(lists);
    endResetModel();
}

int ContactListTableModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ContactListTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes that are invalid, out of range or from another model, so the row lookup
    // below stays within m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    using namespace contact_format;
    const ContactList& l = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Name:
            return orDash(l.listName);
        case Description:
            return orDash(l.listDescription.value_or(QString()));
        case Count:
            return QString::number(l.recordCount);
        case CreatedBy:
            return orDash(l.createdByName.value_or(QString()));
        case CreatedOn:
            return formatListDateTime(l.createdOn.value_or(QString()));
        case Updated:
            return formatListDateTime(l.updatedAt.value_or(QString()));
        default:
            return {};
        }
    case Qt::CheckStateRole:
        if (index.column() == Select)
            return checkState(index.row());
        return {};
    case Qt::ForegroundRole:
        return index.column() == Name ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
    case Qt::FontRole:
        return index.column() == Name ? QVariant(dt::font(13, 600)) : QVariant();
    case dt::RowIdRole:
        // Answers for every column, so the list's id can be read from any cell of its row.
        return l.id;
    default:
        return {};
    }
}
