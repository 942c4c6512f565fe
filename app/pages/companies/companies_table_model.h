#pragma once

// The rows of the desktop company tables (All Companies, My Companies): one
// company a row, a frozen check box and name, then eleven scrolling columns.

#include "common_widgets/desktop/dt_linked_record_table_model.h"
#include "models/company/company_model.h"

// What a row shows that is made once when the rows are set.
struct CompanyTableShown {
    QString createdOn;
    QString favicon;
};

class CompaniesTableModel : public DtLinkedRecordTableModel<CompaniesTableModel, CompanyData, CompanyTableShown> {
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
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1777;
    static const DtColumnSpec kColumns[ColumnCount];

    explicit CompaniesTableModel(QObject* parent = nullptr);

    // A sorted copy by the key (no key: the order given); texts compare
    // lower-cased, character by character, with no second key.
    static QList<CompanyData> sorted(QList<CompanyData> rows, const QString& key, bool ascending);
    // "5 Jan, 2024": the date as the record holds it, not moved to local time.
    static QString formatCreatedOn(const QDateTime& at);

    void setRows(QList<CompanyData> rows);
    const QList<CompanyData>& companies() const { return m_rows; }
    const CompanyData& companyAt(int row) const { return m_rows.at(row); }

protected:
    QVariant display(int row, int column) const override;
    QString picture(int row) const override { return shownAt(row).favicon; }
};
