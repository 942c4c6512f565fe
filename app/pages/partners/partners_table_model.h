#pragma once

// The rows of the desktop partners table: one partner a row, a frozen check
// box and name, then eleven scrolling columns. The model shows rows in the
// order it is given (the workspace sorts over the rows held); the selection
// belongs to PartnersController and is mirrored here.

#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_rows_table_model.h"
#include "utils/cell_text.h"
#include "models/partners/partner_model.h"

#include <QColor>

class PartnersTableModel : public DtRowsTableModel<Partner> {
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
    static QString shortDate(const QString& iso) { return shortLocalDate(iso); }

    explicit PartnersTableModel(QObject* parent = nullptr);

    static QList<Partner> sorted(QList<Partner> rows, const QString& key, bool ascending);

    const Partner& partnerAt(int row) const { return rowAt(row); }

protected:
    QVariant display(int row, int column) const override;
    QVariant styled(int row, int column, int role) const override;
    void rowsSet() override;

private:
    QStringList m_createdAt; // formatted once when the rows are set
};
