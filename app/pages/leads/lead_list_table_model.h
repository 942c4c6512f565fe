#pragma once

// The saved lead lists of one page of the Lead List tab: a frozen
// check box and name, then description, record count, creator, times and
// the delete action. Rows come sorted and sliced; the selection belongs to
// LeadListController and is mirrored here.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/lead/lead_list.h"

class LeadListTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column { Select, Name, Description, Count, CreatedBy, CreatedOn, Updated, Actions, ColumnCount };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1122;

    explicit LeadListTableModel(QObject* parent = nullptr);

    static QString sortKey(int column);
    static int columnOf(const QString& key);
    static QList<LeadList> sorted(QList<LeadList> lists, const QString& key, bool ascending);

    void setRows(QList<LeadList> lists);
    const LeadList& listAt(int row) const { return m_rows.at(row); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QList<LeadList> m_rows;
};
