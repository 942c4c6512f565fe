#pragma once

// The rows of the desktop unsubscribe table: a frozen check box and name,
// then the address, the day, the reason, the country, the source, the kind
// of entry, the suggestions and the profile chip ("VIEW", live only for an
// entry of a contact).

#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/unsubscribe/unsubscribe_data.h"

class UnsubscribeTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column { Select, Name, Email, Date, Reason, Country, Source, ContactType, Suggestions, Profile, ColumnCount };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 271;
    static constexpr int kScrollWidth = 1317;
    static constexpr int kRowHeight = 52;

    explicit UnsubscribeTableModel(QObject* parent = nullptr);

    static QList<UnsubscribeData> sorted(QList<UnsubscribeData> rows, const QString& key, bool ascending);
    // The profile chip: live for an entry of a contact, grey otherwise.
    static DtPillColors profileColors(const QString& text);
    void setRows(QList<UnsubscribeData> rows);
    const QList<UnsubscribeData>& rows() const { return m_rows; }
    const UnsubscribeData& rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return core::recordIdOf(m_rows.at(row)); }

private:
    QVariant display(int row, int column) const;

    QList<UnsubscribeData> m_rows;
    QStringList m_dates; // formatted once when the rows are set
};
