#pragma once

// The rows of the desktop unsubscribe table: a frozen check box and name,
// then the address, the day, the reason, the country, the source, the kind
// of entry, the suggestions and the profile chip ("VIEW", live only for an
// entry of a contact).

#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_rows_table_model.h"
#include "models/unsubscribe/unsubscribe_data.h"

class UnsubscribeTableModel : public DtRowsTableModel<UnsubscribeData> {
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

protected:
    QVariant display(int row, int column) const override;
    QVariant styled(int row, int column, int role) const override;
    bool checkable(int row) const override { return bool(m_rows.at(row).id); }
    void rowsSet() override;

private:
    QStringList m_dates; // formatted once when the rows are set
};
