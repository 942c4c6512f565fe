#pragma once

// The saved contact lists of one page of the Contact List tab: a frozen
// check box and name, then description, record count, creator, times and
// the row actions. Rows come sorted and sliced; the selection belongs to
// ContactListController and is mirrored here.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/contact/contact_list_response.h"

class ContactListTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column { Select, Name, Description, Count, CreatedBy, CreatedOn, Updated, Actions, ColumnCount };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1122;

    explicit ContactListTableModel(QObject* parent = nullptr);

    static QString sortKey(int column);
    static int columnOf(const QString& key);
    static QList<ContactList> sorted(QList<ContactList> lists, const QString& key, bool ascending);

    void setRows(QList<ContactList> lists);
    const ContactList& listAt(int row) const { return m_rows.at(row); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QList<ContactList> m_rows;
};
