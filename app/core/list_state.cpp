/*
 * Changes the selection, paging and load flags of a list. The selection edits work on a copy of
 * the chosen ids, and most hand it to setSelection, which derives the selection mode from it. A
 * load is bracketed by beginLoad and finishLoad, called with the same `more`, since that picks
 * which busy flag is raised and lowered.
 */
#include "core/list_state.h"

#include <algorithm>
#include <limits>

namespace core {

void ListStateBase::toggle(qint64 id)
{
    QList<qint64> ids = selectedIds.peek();
    if (!ids.removeOne(id))
        ids.append(id);
    setSelection(std::move(ids));
}

void ListStateBase::toggleKeepingMode(qint64 id)
{
    // Read first, because toggle turns the mode off when the last id leaves.
    const bool selecting = selectionMode.peek();
    toggle(id);
    if (selecting)
        selectionMode = true;
}

void ListStateBase::selectPage(const QList<qint64>& shown)
{
    if (shown.isEmpty())
        return;
    QList<qint64> ids = selectedIds.peek();
    // With 1 chosen and 1, 2 shown, 2 joins; with both chosen, both leave.
    const bool all = std::all_of(shown.cbegin(), shown.cend(), [&](qint64 id) { return ids.contains(id); });
    for (qint64 id : shown) {
        if (all)
            ids.removeAll(id);
        else if (!ids.contains(id))
            ids.append(id);
    }
    setSelection(std::move(ids));
}

void ListStateBase::setSelection(QList<qint64> ids)
{
    const bool any = !ids.isEmpty();
    selectedIds.assign(std::move(ids));
    selectionMode = any;
}

void ListStateBase::deselect(const QList<qint64>& ids)
{
    QList<qint64> kept = selectedIds.peek();
    if (kept.removeIf([&](qint64 id) { return ids.contains(id); }) > 0)
        setSelection(std::move(kept));
}

void ListStateBase::clearSelection()
{
    selectedIds.clear();
    selectionMode = false;
}

void ListStateBase::setSelectionMode(bool on)
{
    if (!on)
        selectedIds.clear();
    selectionMode = on;
}

int ListStateBase::pageCount() const
{
    const qint64 size = std::max(1, pageSize.peek());
    // Rounds up: 41 rows at 20 a page give (41 + 19) / 20 = 3. No rows give 0, raised to 1 below.
    const qint64 pages = (std::max<qint64>(0, total.peek()) + size - 1) / size;
    return int(std::clamp<qint64>(pages, 1, std::numeric_limits<int>::max()));
}

int ListStateBase::pageKeepingFirstRow(int page, int oldSize, int newSize)
{
    if (page < 1 || oldSize < 1 || newSize < 1)
        return 1;
    // Page 3 of 20 starts at row 40, counted from 0; with 15 a page that row is on page 40 / 15 +
    // 1 = 3.
    const qint64 firstRow = qint64(page - 1) * oldSize;
    return int(firstRow / newSize) + 1;
}

namespace {
quint64 g_recordWrites = 0;
} // namespace

quint64 recordWrites()
{
    return g_recordWrites;
}

void noteRecordWrite()
{
    ++g_recordWrites;
}

void ListStateBase::beginLoad(bool more)
{
    if (more) {
        isLoadingMore = true;
        return;
    }
    // Taken at the start, so a write noted while the load runs makes the list stale.
    m_loadedAtWrite = g_recordWrites;
    clearSelection();
    isLoadingMore = false;
    isLoading = true;
}

void ListStateBase::finishLoad(bool more, std::optional<QString> failure)
{
    if (failure) {
        error = failure->isEmpty() ? QStringLiteral("Could not load the list") : *failure;
        if (more)
            page = std::max(1, page.peek() - 1);
    } else {
        error = QString();
    }
    if (more)
        isLoadingMore = false;
    else
        isLoading = false;
}

} // namespace core
