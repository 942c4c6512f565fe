#pragma once

// What the CSV and XLSX readers share; only the readers include it.

#include <QString>

namespace spreadsheet {

// The error of a table of more than kMaxRows rows.
QString sheetRowsTooMany();

} // namespace spreadsheet
