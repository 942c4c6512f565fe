#include "pages/contacts/contact_list_table_model.h"

#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_style.h"
#include "pages/contacts/contact_table_format.h"

#include <algorithm>

namespace {

struct ColumnSpec {
    const char* label;
    const char* key;
    int width;
};

constexpr ColumnSpec kColumns[ContactListTableModel::ColumnCount] = {
    {"", "", 60},
    {"Name", "name", 251},
    {"Description", "description", 295},
    {"Record Count", "count", 155},
    {"Created By", "createdBy", 195},
    {"Created On", "createdOn", 175},
    {"Updated At", "updated", 175},
    {"Action", "", 127},
};

int cmp(const QString& a, const QString& b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareBy(const QString& key, const ContactList& a, const ContactList& b)
{
    const auto text = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    if (key == u"name")
        return cmp(a.listName.toLower(), b.listName.toLower());
    if (key == u"description")
        return cmp(text(a.listDescription).toLower(), text(b.listDescription).toLower());
    if (key == u"count")
        return a.recordCount < b.recordCount ? -1 : (a.recordCount > b.recordCount ? 1 : 0);
    if (key == u"createdBy")
        return cmp(text(a.createdByName).toLower(), text(b.createdByName).toLower());
    if (key == u"createdOn")
        return cmp(text(a.createdOn), text(b.createdOn));
    if (key == u"updated")
        return cmp(text(a.updatedAt), text(b.updatedAt));
    return 0;
}

} // namespace

ContactListTableModel::ContactListTableModel(QObject* parent) : QAbstractTableModel(parent) {}

QString ContactListTableModel::sortKey(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumns[column].key) : QString();
}

int ContactListTableModel::columnOf(const QString& key)
{
    if (key.isEmpty())
        return -1;
    for (int c = 0; c < ColumnCount; ++c)
        if (key == QLatin1String(kColumns[c].key))
            return c;
    return -1;
}

QList<ContactList> ContactListTableModel::sorted(QList<ContactList> lists, const QString& key, bool ascending)
{
    if (key.isEmpty())
        return lists;
    std::stable_sort(lists.begin(), lists.end(), [&key, ascending](const ContactList& a, const ContactList& b) {
        const int c = compareBy(key, a, b);
        return ascending ? c < 0 : c > 0;
    });
    return lists;
}

void ContactListTableModel::setRows(QList<ContactList> lists)
{
    beginResetModel();
    m_rows = std::move(lists);
    endResetModel();
}

void ContactListTableModel::setSelection(const QList<qint64>& ids)
{
    QSet<qint64> next(ids.cbegin(), ids.cend());
    if (next == m_selected)
        return;
    m_selected = std::move(next);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, Select), index(int(m_rows.size()) - 1, Select), {Qt::CheckStateRole});
}

int ContactListTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ContactListTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ContactListTableModel::data(const QModelIndex& index, int role) const
{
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
            return m_selected.contains(l.id) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        return index.column() == Name ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
    case Qt::FontRole:
        return index.column() == Name ? QVariant(dt::font(13, 600)) : QVariant();
    case dt::RowIdRole:
        return l.id;
    default:
        return {};
    }
}

bool ContactListTableModel::setData(const QModelIndex& index, const QVariant&, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != Select || role != Qt::CheckStateRole)
        return false;
    if (onToggle)
        onToggle(m_rows.at(index.row()).id);
    return true;
}

QVariant ContactListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromLatin1(kColumns[section].label);
    case dt::SortableRole:
        return *kColumns[section].key != '\0';
    case dt::ColumnWidthRole:
        return kColumns[section].width;
    default:
        return {};
    }
}

Qt::ItemFlags ContactListTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return index.column() == Select ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled;
}
