#pragma once

// The rows of the desktop deal tables (All Deals, My Deals): one deal a row,
// a frozen check box and name, then twelve scrolling columns with the stage
// and priority chips. The model shows rows in the order it is given (the
// screen sorts); the selection belongs to the tab's controller and is
// mirrored here, a tick is reported through `onToggle`.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/deal/deal_model.h"

#include <functional>

class DealsTableModel : public DtRecordTableModel {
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
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 1862;
    static constexpr int kRowHeight = 48;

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

    static QString sortKey(int column);
    static int columnOf(const QString& key);
    // A sorted copy by the key; no key, or a key of another table, keeps the
    // order given. Labels and names compare lower-cased, dates as received,
    // a missing amount as 0.
    static QList<DealModel> sorted(QList<DealModel> rows, const QString& key, bool ascending, const Labels& labels);
    static QString ownerName(const DealModel& deal);

    void setRows(QList<DealModel> rows, const Labels& labels = {});
    const QList<DealModel>& deals() const { return m_rows; }
    const DealModel& dealAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QVariant display(int row, int column) const;

    // Computed once when the rows are set, not on every painted frame.
    struct Shown {
        QString amount;
        QString closeDate;
        QString type;
        QString owner;
        QString referralSource;
        QString pipeline;
        QString createdOn;
    };
    QList<DealModel> m_rows;
    QList<Shown> m_shown;
};
