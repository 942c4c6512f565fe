#pragma once

// Invented sample records for the table-kit gallery and its benchmark: a
// contact-like table of 16 columns (selection, name with avatar, text,
// option chips, yes/no marks, numbers and hover actions).

#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_table_model.h"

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

QList<DtColumn> columns();
// `count` rows, the same on every call; extra cells: the avatar address.
QList<DtRow> rows(int count, int firstId = 1);
QList<DtChipOption> callStatuses();
QList<DtChipOption> callRemarks();
int scrollMinWidth();

// Sets the model's columns and rows and the shell's widths and delegates.
void setUp(DtFrozenTableShell* shell, DtTableModel* model, int rowCount);

} // namespace table_kit_sample
