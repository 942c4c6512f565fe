#pragma once

// The paging arithmetic of the desktop tables: page counts, the footer's
// page list with gap marks, and the page that keeps the first shown row in
// view when the page size changes.

#include <QList>

#include <optional>

namespace dt_paging {

inline constexpr int kMaxPages = 9999;
inline const QList<int> kPageSizes = { 20, 50, 100, 500 };

// 1 for an empty list, else ceil(total / pageSize) clamped to 1..9999.
int pageCount(qint64 total, int pageSize);
// `page` clamped to 1..pageCount.
int clampPage(int page, int pageCount);

// The entries of the footer's navigation: page numbers, and std::nullopt
// for a gap mark between two numbers that are not consecutive.
QList<std::optional<int>> pageList(int pageCount, int currentPage);

// The page that holds the first row of `currentPage` at the new size, never
// beyond the last page at that size; the current page when the size is
// unchanged.
int pageAfterSizeChange(int currentPage, int oldSize, int newSize, qint64 total);

} // namespace dt_paging
