#pragma once

// The saved lists of one page of a workspace's list tab (companies, leads):
// a frozen check box and name, then description, record count, creator,
// times and the delete action. Rows come sorted and sliced; the selection
// belongs to the tab's list controller and is mirrored here. `List` is the
// area's list record: id, name, description, recordCount, createdBy,
// createdOn and updatedAt.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_style.h"
#include "pages/contacts/contact_table_format.h"
#include "utils/empty_text.h"

#include <QList>

#include <optional>

namespace saved_lists {

inline constexpr DtColumnSpec kColumns[] = {
    { "", "", 60 },
    { "Name", "name", 251 },
    { "Description", "description", 295 },
    { "Record Count", "count", 155 },
    { "Created By", "createdBy", 195 },
    { "Created On", "createdOn", 175 },
    { "Updated At", "updated", 175 },
    { "Action", "", 127 },
};

template <typename List> int compareBy(const QString& key, const List& a, const List& b)
{
    const auto cmp = &DtRecordTableModel::compareText;
    const auto text = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    if (key == u"name")
        return cmp(a.name.toLower(), b.name.toLower());
    if (key == u"description")
        return cmp(text(a.description).toLower(), text(b.description).toLower());
    if (key == u"count")
        return a.recordCount < b.recordCount ? -1 : (a.recordCount > b.recordCount ? 1 : 0);
    if (key == u"createdBy")
        return cmp(text(a.createdBy).toLower(), text(b.createdBy).toLower());
    if (key == u"createdOn")
        return cmp(text(a.createdOn), text(b.createdOn));
    if (key == u"updated")
        return cmp(text(a.updatedAt), text(b.updatedAt));
    return 0;
}

} // namespace saved_lists

template <typename List> class SavedListTableModel : public DtRecordTableModel {
public:
    enum Column { Select, Name, Description, Count, CreatedBy, CreatedOn, Updated, Actions, ColumnCount };
    static_assert(std::size(saved_lists::kColumns) == ColumnCount);
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1122;

    explicit SavedListTableModel(QObject* parent = nullptr)
        : DtRecordTableModel(saved_lists::kColumns, parent)
    {
    }

    static QString sortKey(int column) { return sortKeyOf(saved_lists::kColumns, column); }
    static int columnOf(const QString& key) { return columnOfKey(saved_lists::kColumns, key); }
    static QList<List> sorted(QList<List> lists, const QString& key, bool ascending)
    {
        return sortedBy(std::move(lists), key, ascending, saved_lists::compareBy<List>);
    }

    void setRows(QList<List> lists)
    {
        beginResetModel();
        m_rows = std::move(lists);
        endResetModel();
    }
    const List& listAt(int row) const { return m_rows.at(row); }
    const QList<List>& lists() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const List& l = m_rows.at(index.row());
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
                return contact_format::formatListDateTime(l.createdOn.value_or(QString()));
            case Updated:
                return contact_format::formatListDateTime(l.updatedAt.value_or(QString()));
            default:
                return {};
            }
        case Qt::CheckStateRole:
            return index.column() == Select ? checkState(index.row()) : QVariant();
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

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QList<List> m_rows;
};
