#pragma once

// The rows of the desktop deal tables (All Deals, My Deals): one deal a row,
// a frozen check box and name, then twelve scrolling columns with the stage
// and priority chips.

#include "common_widgets/desktop/dt_linked_record_table_model.h"
#include "models/deal/deal_model.h"

#include <functional>

// What a row shows that is made once when the rows are set.
struct DealTableShown {
    QString amount;
    QString closeDate;
    QString type;
    QString owner;
    QString referralSource;
    QString pipeline;
    QString createdOn;
};

class DealsTableModel : public DtLinkedRecordTableModel<DealsTableModel, DealModel, DealTableShown> {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        Amount,
        Stage,
        Priority,
        CloseDate,
        Type,
        Owner,
        RefSource,
        Pipeline,
        Tags,
        CreatedBy,
        CreatedOn,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1862;
    static const DtColumnSpec kColumns[ColumnCount];

    // The option labels of the type, source and pipeline values (and of the
    // stage and priority for sorting); without one the value as held.
    struct Labels {
        std::function<QString(const QString&)> stage;
        std::function<QString(const QString&)> priority;
        std::function<QString(const QString&)> type;
        std::function<QString(const QString&)> referralSource;
        std::function<QString(const QString&)> pipeline;
    };

    explicit DealsTableModel(QObject* parent = nullptr);

    // A sorted copy by the key; no key, or a key of another table, keeps the
    // order given. Labels and names compare lower-cased, dates as received,
    // a missing amount as 0.
    static QList<DealModel> sorted(QList<DealModel> rows, const QString& key, bool ascending, const Labels& labels);
    static QString ownerName(const DealModel& deal);

    void setRows(QList<DealModel> rows, const Labels& labels = {});
    const QList<DealModel>& deals() const { return m_rows; }
    const DealModel& dealAt(int row) const { return m_rows.at(row); }

protected:
    QVariant display(int row, int column) const override;
};
