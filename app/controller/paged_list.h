#pragma once

// The paging of the lists loaded a page at a time (My Contacts, the saved
// lists): a first page replaces the rows, a next page adds to them, and the
// two loads supersede each other (latest wins). A controller keeps the
// state under the usual names (`isLoading`, `isLoadingMore`, `currentPage`,
// `hasMore`, `totalCount`, `errorMessage`) and its rows in a list. The
// answers are pages read by the one envelope reader (models/paged_response.h).

#include "utils/load_slot.h"
#include "utils/log.h"

#include <QString>

#include <optional>

namespace paged_list {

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
        c.currentPage = c.currentPage.peek() + 1;
    }
    c.errorMessage = QString();
    return ticket;
}

// Takes the answer of a load begun with `begin`: the rows and the total, or
// the error (a failed next page gives its page number back).
template <class C, class Rows, class Answer>
void finish(C& c, Rows& rows, bool loadMore, const Answer& result, int pageSize, const QString& what)
{
    if (result.ok()) {
        c.totalCount = result.value->count;
        if (loadMore)
            rows.append(result.value->results);
        else
            rows.assign(result.value->results);
        c.hasMore = result.value->results.size() == pageSize;
        qCDebug(lcApp) << what << "loaded" << result.value->results.size() << "of" << result.value->count << "hasMore"
                       << c.hasMore.peek();
    } else {
        c.errorMessage = QStringLiteral("Error loading ") + what + QStringLiteral(": ") + result.error;
        qCDebug(lcApp).noquote() << c.errorMessage.peek();
        if (loadMore)
            c.currentPage = c.currentPage.peek() - 1;
    }
    if (loadMore)
        c.isLoadingMore = false;
    else
        c.isLoading = false;
}

} // namespace paged_list
