#pragma once

// The saved company lists of one page of the Company List tab: a frozen
// check box and name, then description, record count, creator, times and
// the delete action. Rows come sorted and sliced; the selection belongs to
// CompanyListController and is mirrored here.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/company/company_list.h"

class CompanyListTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column { Select, Name, Description, Count, CreatedBy, CreatedOn, Updated, Actions, ColumnCount };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1122;

    explicit CompanyListTableModel(QObject* parent = nullptr);

    static QString sortKey(int column);
    static int columnOf(const QString& key);
    static QList<CompanyList> sorted(QList<CompanyList> lists, const QString& key, bool ascending);

    void setRows(QList<CompanyList> lists);
    const CompanyList& listAt(int row) const { return m_rows.at(row); }
    const QList<CompanyList>& lists() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QList<CompanyList> m_rows;
};
