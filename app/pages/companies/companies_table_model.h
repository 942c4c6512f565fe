#pragma once

// The rows of the desktop company tables (All Companies, My Companies): one
// company a row, a frozen check box and name, then eleven scrolling columns.
// The model shows rows in the order it is given (the screen sorts); the
// selection belongs to the list's controller and is mirrored here, a tick is
// reported through `onToggle`.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/company/company_model.h"

class CompaniesTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        Industry,
        ContactPerson,
        Website,
        Technology,
        Employees,
        Country,
        AnnualRevenue,
        Source,
        CreatedBy,
        CreatedOn,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1777;
    static constexpr int kRowHeight = 48;

    explicit CompaniesTableModel(QObject* parent = nullptr);

    static QString sortKey(int column);
    static int columnOf(const QString& key);
    // A sorted copy by the key (no key: the order given); texts compare
    // lower-cased, character by character, with no second key.
    static QList<CompanyData> sorted(QList<CompanyData> rows, const QString& key, bool ascending);
    // "5 Jan, 2024": the date as the record holds it, not moved to local time.
    static QString formatCreatedOn(const QDateTime& at);

    void setRows(QList<CompanyData> rows);
    const QList<CompanyData>& companies() const { return m_rows; }
    const CompanyData& companyAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QVariant display(int row, int column) const;

    // Computed once when the rows are set, not on every painted frame.
    struct Shown {
        QString createdOn;
        QString favicon;
    };
    QList<CompanyData> m_rows;
    QList<Shown> m_shown;
};
