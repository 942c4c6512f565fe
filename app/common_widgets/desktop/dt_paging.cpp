/*
 * Stateless page arithmetic: counts round up and are capped at kMaxPages, and the navigation list
 * and a real change of page size keep the page within those that exist.
 */
#include "common_widgets/desktop/dt_paging.h"

#include "core/list_state.h"

#include <algorithm>
#include <set>

namespace dt_paging {

int pageCount(qint64 total, int pageSize)
{
    if (total <= 0 || pageSize <= 0)
        return 1;
    const qint64 pages = (total + pageSize - 1) / pageSize;
    return int(std::clamp<qint64>(pages, 1, kMaxPages));
}

int clampPage(int page, int pageCount)
{
    return std::clamp(page, 1, std::max(1, pageCount));
}

QList<std::optional<int>> pageList(int n, int c)
{
    QList<std::optional<int>> out;
    if (n <= 9) {
        for (int i = 1; i <= std::max(1, n); ++i)
            out << i;
        return out;
    }
    c = clampPage(c, n);
    // At least ten pages here, so both clamps have ordered bounds. For n = 20, page 1 gives 2..9,
    // while page 10 gives 9..11 and the list 1, gap, 9, 10, 11, gap, 18, 19, 20.
    const int start = std::clamp(c - 1, 2, n - 1);
    const int end = std::clamp(c + 1, 9, n - 1);
    std::set<int> pages = { 1, n - 2, n - 1, n };
    for (int i = start; i <= end; ++i)
        pages.insert(i);
    int previous = 0;
    for (int p : pages) {
        if (previous != 0 && p != previous + 1)
            out << std::nullopt;
        out << p;
        previous = p;
    }
    return out;
}

int pageAfterSizeChange(int currentPage, int oldSize, int newSize, qint64 total)
{
    if (newSize <= 0 || newSize == oldSize)
        return currentPage;
    const int page = core::ListStateBase::pageKeepingFirstRow(std::max(1, currentPage), std::max(1, oldSize), newSize);
    return std::clamp(page, 1, pageCount(total, newSize));
}

} // namespace dt_paging
