#pragma once

// The rows of the desktop business table: one record a row, a frozen check
// box and name, then sixteen scrolling columns. The model shows rows in the
// order it is given (the workspace sorts over the rows held); the selection
// belongs to BusinessController and is mirrored here.

#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_rows_table_model.h"
#include "models/associated/associated_records.h"

class BusinessTableModel : public DtRowsTableModel<Business> {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        Email,
        Phone,
        Country,
        State,
        City,
        TotalLeads,
        Status,
        FollowUp,
        EmailOpens,
        Linkedin,
        Facebook,
        Website,
        Twitter,
        LastLogin,
        CreatedAt,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 291;
    static constexpr int kScrollWidth = 2142;
    static constexpr int kRowHeight = 52;

    // The chip colours of a status, follow-up and e-mail-opens text.
    static DtPillColors statusColors(const QString& shown);
    static DtPillColors followUpColors(const QString& text);
    static DtPillColors emailOpensColors(const QString& text);
    // "FOLLOW_UP-done" → "Follow Up Done"; a text of blanks as it is.
    static QString humanise(const QString& text);
    // The address a link cell opens: "https://" in front of a bare one;
    // empty for a blank one.
    static QString linkTarget(const std::optional<QString>& url);

    explicit BusinessTableModel(QObject* parent = nullptr);

    static QList<Business> sorted(QList<Business> rows, const QString& key, bool ascending);

    const Business& businessAt(int row) const { return rowAt(row); }
    // The link a cell of a link column opens; empty when it shows none.
    QString linkAt(int row, int column) const;

protected:
    QVariant display(int row, int column) const override;
    QVariant styled(int row, int column, int role) const override;
};
