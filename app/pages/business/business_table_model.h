#pragma once

// The rows of the desktop business table: one record a row, a frozen check
// box and name, then sixteen scrolling columns. The model shows rows in the
// order it is given (the workspace sorts over the rows held); the selection
// belongs to BusinessController and is mirrored here.

#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/associated/associated_records.h"

class BusinessTableModel : public DtRecordTableModel {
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
    // "dd/MM/yyyy" in local time; "—" for an empty text; a text that is no
    // date as it is.
    static QString shortDate(const QString& iso);
    // The address a link cell opens: "https://" in front of a bare one;
    // empty for a blank one.
    static QString linkTarget(const std::optional<QString>& url);

    explicit BusinessTableModel(QObject* parent = nullptr);

    static QList<Business> sorted(QList<Business> rows, const QString& key, bool ascending);

    void setRows(QList<Business> rows);
    const Business& businessAt(int row) const { return m_rows.at(row); }
    // The link a cell of a link column opens; empty when it shows none.
    QString linkAt(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QVariant display(int row, int column) const;

    QList<Business> m_rows;
};
