#pragma once

#include "core/store.h"

#include <string>
#include <vector>

namespace devserver {

inline constexpr const char* kXlsxMediaType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// An .xlsx workbook with one "Contacts" sheet: a header row and one row per
// contact. The same rows always give the same bytes.
std::string contactWorkbook(const StoreData& data, const std::vector<const Contact*>& rows);

// A workbook of one sheet of texts: a bold header row, then the rows.
std::string textWorkbook(const std::string& sheetName, const std::vector<std::string>& headers,
    const std::vector<std::vector<std::string>>& rows);

} // namespace devserver
