#pragma once

// The rows of the desktop partners table: one partner a row, a frozen check
// box and name, then eleven scrolling columns. The model shows rows in the
// order it is given (the workspace sorts over the rows held); the selection
// belongs to PartnersController and is mirrored here.

#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/partners/partner_model.h"

#include <QColor>

class PartnersTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        Company,
        Email,
        Phone,
        TotalLeads,
        StatusCount,
        Type,
        Country,
        CreatedAt,
        NdaSigned,
        PartnershipAgreement,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 291;
    static constexpr int kScrollWidth = 1687;
    static constexpr int kRowHeight = 52;

    // The colours of a type's chip.
    static DtPillColors typeColors(const QString& type);
    // "dd/MM/yyyy" in local time; "—" for an empty text; a text that is no
    // date as it is.
    static QString shortDate(const QString& iso);

    explicit PartnersTableModel(QObject* parent = nullptr);

    static QList<Partner> sorted(QList<Partner> rows, const QString& key, bool ascending);

    void setRows(QList<Partner> rows);
    const Partner& partnerAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QVariant display(int row, int column) const;

    QList<Partner> m_rows;
    QStringList m_createdAt; // formatted once when the rows are set
};
