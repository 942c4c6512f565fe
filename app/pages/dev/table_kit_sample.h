#pragma once

// Invented sample records for the table-kit gallery and its benchmark: a
// contact-like table of 16 columns (selection, name with avatar, text,
// option chips, yes/no marks, numbers and hover actions), shown through the
// kit's one record-table model.

#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_record_table_model.h"

#include <span>

class DtFrozenTableShell;

namespace table_kit_sample {

enum Column {
    Select,
    Name,
    Email,
    Phone,
    Company,
    Designation,
    CallStatus,
    CallRemark,
    City,
    Country,
    Source,
    NdaSigned,
    Partnership,
    CreatedOn,
    Leads,
    Actions,
    ColumnCount
};

inline constexpr int kFrozenColumns = 2;
inline constexpr int kFrozenWidth = 271;

// A sample record: one value a column, then the avatar's picture address.
struct Record {
    qint64 id = 0;
    QList<QVariant> cells;
};

std::span<const DtColumnSpec> columns();
// `count` records, the same on every call.
QList<Record> rows(int count, int firstId = 1);
QList<DtChipOption> callStatuses();
QList<DtChipOption> callRemarks();
int scrollMinWidth();

// The sample records as a table. The model is its records' owner: it keeps
// their selection itself (a screen's model mirrors its controller's) and
// sorts the loaded records on a header click, empty values last.
class Model : public DtRecordTableModel {
    Q_OBJECT
public:
    // `imageCell`: the cell holding the Name column's picture address (-1: none).
    explicit Model(QObject* parent = nullptr);
    Model(std::span<const DtColumnSpec> columns, bool selectable, int imageCell, QObject* parent = nullptr);

    // Replaces the records; the selection keeps only records still shown.
    void setRows(QList<Record> rows);
    void appendRows(QList<Record> rows);
    const Record& rowAt(int row) const { return m_rows.at(row); }
    int rowOf(qint64 id) const;

    void setSelected(int row, bool selected);
    void clearSelection();
    // In row order.
    QList<qint64> selectedIds() const;
    bool isRowSelected(int row) const { return row >= 0 && row < m_rows.size() && isSelected(m_rows[row].id); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

Q_SIGNALS:
    void selectionChanged();

private:
    void select(QList<qint64> ids);

    QList<Record> m_rows;
    QList<qint64> m_selection;
    int m_imageCell;
};

// Sets the model's rows and the shell's widths and delegates.
void setUp(DtFrozenTableShell* shell, Model* model, int rowCount);

} // namespace table_kit_sample
