#pragma once

// The saved lists of one page of a workspace's list tab (companies, leads):
// a frozen check box and name, then description, record count, creator,
// times and the delete action. Rows come sorted and sliced; the selection
// belongs to the tab's list controller and is mirrored here. `List` is the
// area's list record: id, name, description, recordCount, createdBy,
// createdOn and updatedAt (`saved_lists::Fields` names them where a record
// calls them otherwise).

#include "common_widgets/desktop/dt_cell_looks.h"
#include "common_widgets/desktop/dt_rows_table_model.h"
#include "pages/shared/records/contact_table_format.h"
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

// The fields of a list record named otherwise than `name`, `description`
// and `createdBy`.
template <typename List> struct Fields {
    static const QString& name(const List& l) { return l.name; }
    static const std::optional<QString>& description(const List& l) { return l.description; }
    static const std::optional<QString>& createdBy(const List& l) { return l.createdBy; }
};

template <typename List> int compareBy(const QString& key, const List& a, const List& b)
{
    using F = Fields<List>;
    const auto cmp = &DtRecordTableModel::compareText;
    const auto text = [](const std::optional<QString>& s) { return s.value_or(QString()); };
    if (key == u"name")
        return cmp(F::name(a).toLower(), F::name(b).toLower());
    if (key == u"description")
        return cmp(text(F::description(a)).toLower(), text(F::description(b)).toLower());
    if (key == u"count")
        return a.recordCount < b.recordCount ? -1 : (a.recordCount > b.recordCount ? 1 : 0);
    if (key == u"createdBy")
        return cmp(text(F::createdBy(a)).toLower(), text(F::createdBy(b)).toLower());
    if (key == u"createdOn")
        return cmp(text(a.createdOn), text(b.createdOn));
    if (key == u"updated")
        return cmp(text(a.updatedAt), text(b.updatedAt));
    return 0;
}

} // namespace saved_lists

template <typename List> class SavedListTableModel : public DtRowsTableModel<List> {
    using F = saved_lists::Fields<List>;

public:
    enum Column { Select, Name, Description, Count, CreatedBy, CreatedOn, Updated, Actions, ColumnCount };
    static_assert(std::size(saved_lists::kColumns) == ColumnCount);
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1122;

    explicit SavedListTableModel(QObject* parent = nullptr)
        : DtRowsTableModel<List>(saved_lists::kColumns, parent)
    {
    }

    static QList<List> sorted(QList<List> lists, const QString& key, bool ascending)
    {
        return DtRecordTableModel::sortedBy(std::move(lists), key, ascending, saved_lists::compareBy<List>);
    }

    const List& listAt(int row) const { return this->rowAt(row); }
    const QList<List>& lists() const { return this->rows(); }

protected:
    QVariant display(int row, int column) const override
    {
        const List& l = this->rowAt(row);
        switch (column) {
        case Name:
            return orDash(F::name(l));
        case Description:
            return orDash(F::description(l).value_or(QString()));
        case Count:
            return QString::number(l.recordCount);
        case CreatedBy:
            return orDash(F::createdBy(l).value_or(QString()));
        case CreatedOn:
            return contact_format::formatListDateTime(l.createdOn.value_or(QString()));
        case Updated:
            return contact_format::formatListDateTime(l.updatedAt.value_or(QString()));
        default:
            return {};
        }
    }
    QVariant styled(int row, int column, int role) const override
    {
        Q_UNUSED(row);
        return column == Name ? dt::nameLook(role) : QVariant();
    }
};
