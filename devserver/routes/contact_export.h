#pragma once

#include "core/store.h"

#include <functional>
#include <string>
#include <vector>

struct lxw_workbook;

namespace devserver {

inline constexpr const char* kXlsxMediaType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// An .xlsx workbook with one "Contacts" sheet: a header row and one row per
// contact. The same rows always give the same bytes.
std::string contactWorkbook(const StoreData& data, const std::vector<const Contact*>& rows);

// A workbook written through a temporary file: `fill` adds its sheets to the
// new book (titled `title`, with a fixed creation time, so the same rows give
// the same bytes); the answer is the file's bytes, and the file is removed.
// Throws when the book cannot be made or closed.
std::string writeWorkbook(const std::string& title, const std::function<void(lxw_workbook* book)>& fill);

// A workbook of one sheet of texts: a bold header row, then the rows.
std::string textWorkbook(const std::string& sheetName, const std::vector<std::string>& headers,
    const std::vector<std::vector<std::string>>& rows);

} // namespace devserver
