#pragma once

// The paging of the lists loaded a page at a time: a first page replaces
// the rows, a next page adds to them, and loads supersede each other (latest
// wins). A controller keeps the state under the usual names (`isLoading`,
// `isLoadingMore`, `currentPage`, `hasMore`, `totalCount`, `errorMessage`)
// and its rows in a list; a controller whose observables carry other names
// hands in a small struct of references to them.
//
// Two ways to page:
// - `begin`/`finish`: the list counts its pages itself (My Contacts, the
//   saved lists, the master contacts). A first page and a next page use
//   slots of their own; a next page while one runs is not asked for.
// - `beginPage`/`finishPage`: the caller names the page (the home's contact
//   views). One slot: an equal request on its way is not sent again, any
//   other supersedes it; totals never go below 0.
//
// The answers are pages read by the one envelope reader (models/paged_response.h).

#include "core/observable.h"
#include "utils/load_slot.h"
#include "utils/log.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace paged_list {

inline int pageNumber(int page)
{
    return page;
}
inline int pageNumber(const core::Rx<int>& page)
{
    return page.peek();
}

// Marks the start of a load; none when there is nothing to ask (the same
// first page is on its way, or a next page is already).
template <class C, class Rows>
std::optional<quint64> begin(C& c, Rows& rows, LoadSlot& first, LoadSlot& next, bool loadMore, const QString& key)
{
    std::optional<quint64> ticket;
    if (!loadMore) {
        ticket = first.begin(key);
        if (!ticket)
            return std::nullopt;
        // A next page of the query being replaced would land in the wrong list.
        next.invalidate();
        c.isLoadingMore = false;
        c.isLoading = true;
        c.currentPage = 1;
        c.hasMore = true;
        rows.clear();
    } else {
        if (next.isRunning())
            return std::nullopt;
        ticket = next.begin();
        // The page asked for now replaces whatever first page was on its way.
        first.invalidate();
        c.isLoading = false;
        c.isLoadingMore = true;
        c.currentPage = pageNumber(c.currentPage) + 1;
    }
    c.errorMessage = QString();
    return ticket;
}

struct FinishOptions {
    // The error text as the answer gave it, not "Error loading <what>: ...".
    bool plainError = false;
    // A next page leaves the total of the first page as it is.
    bool totalFromFirstPage = false;
};

// Takes the answer of a load begun with `begin`: the rows and the total, or
// the error (a failed next page gives its page number back).
template <class C, class Rows, class Answer>
void finish(C& c, Rows& rows, bool loadMore, const Answer& result, int pageSize, const QString& what,
    FinishOptions options = {})
{
    if (result.ok()) {
        if (!loadMore || !options.totalFromFirstPage)
            c.totalCount = result.value->count;
        if (loadMore)
            rows.append(result.value->results);
        else
            rows.assign(result.value->results);
        c.hasMore = result.value->results.size() == pageSize;
        qCDebug(lcApp) << what << "loaded" << result.value->results.size() << "of" << result.value->count << "hasMore"
                       << c.hasMore.peek();
    } else {
        c.errorMessage = options.plainError
            ? result.error
            : QStringLiteral("Error loading ") + what + QStringLiteral(": ") + result.error;
        qCDebug(lcApp).noquote() << c.errorMessage.peek();
        if (loadMore)
            c.currentPage = pageNumber(c.currentPage) - 1;
    }
    if (loadMore)
        c.isLoadingMore = false;
    else
        c.isLoading = false;
}

// How `beginPage` loads.
struct PageLoad {
    bool loadMore = false; // a page added to the rows
    bool keepRows = false; // a first page that keeps the rows until it arrives
};

// Marks the start of a page load; none when the same request is on its way.
// A first page resets the page number and clears the rows (unless kept).
template <class C, class Rows>
std::optional<quint64> beginPage(C& c, Rows& rows, LoadSlot& slot, PageLoad load, const QString& key)
{
    const std::optional<quint64> ticket = slot.begin(key);
    if (!ticket)
        return std::nullopt;
    if (!load.loadMore) {
        c.isLoading = true;
        c.currentPage = 1;
        c.hasMore = true;
        if (!load.keepRows)
            rows.clear();
    } else if constexpr (requires { c.isLoadingMore; }) {
        c.isLoadingMore = true;
    }
    return ticket;
}

// Takes the page of a load begun with `beginPage`, or nothing after a
// failure (the caller reports it); ends the busy flags either way.
template <class C, class Rows, class Page>
void finishPage(C& c, Rows& rows, bool loadMore, std::optional<Page> page, int pageSize)
{
    if (page) {
        c.totalCount = std::max<qint64>(0, page->count);
        const qsizetype received = page->results.size();
        if (loadMore)
            rows.append(page->results);
        else
            rows.assign(std::move(page->results));
        c.hasMore = received >= pageSize;
    }
    c.isLoading = false;
    if constexpr (requires { c.isLoadingMore; })
        c.isLoadingMore = false;
}

} // namespace paged_list
