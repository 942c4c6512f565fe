#pragma once

// The state of one list that a page shows: its rows, total, page and page
// size, the has-more and busy flags, the failure of the last load, the search
// text and the selection. Every member is observable, so a page binds its
// table, footer, selection bar and notices to it and never keeps copies.
//
// A failure is state, not emptiness: `error` holds the short text of the
// last load that failed and the rows stay as they were; the next load that
// answers clears it. A page shows "no rows" only when `error` is empty.
//
// The selection is cleared here, in one place, whenever what the user sees
// changes: a new load of another page, a search, a new page size or a tab
// change (`beginLoad`, `clearSelection`), so a bulk action never acts on rows
// no longer shown.
//
// `ListActions` is what a page asks of a list (load a page, refresh, search,
// delete the selected, drop filters); the record lists of controller/
// implement it. Everything runs on the UI thread.

#include "core/observable.h"

#include <QCoroTask>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace core {

// Counts the writes the main server accepted (a create, an edit, a delete,
// an import) since the program started; the request path notes each. A list
// loaded before the last of them may not show it (`ListStateBase::isStale`).
quint64 recordWrites();
void noteRecordWrite();

// How many rows a list asks for a page unless it says otherwise.
inline constexpr int kPageSize = 20;
// Whether an answer of `received` rows to a page of `asked` promises another:
// a full page does (for a server that sends no next address, or a count).
constexpr bool fullPage(qsizetype received, int asked)
{
    return asked > 0 && received >= asked;
}

class ListStateBase {
public:
    ListStateBase() = default;
    ListStateBase(const ListStateBase&) = delete;
    ListStateBase& operator=(const ListStateBase&) = delete;
    virtual ~ListStateBase() = default;

    Rx<qint64> total { 0 };
    Rx<int> page { 1 };
    Rx<int> pageSize { kPageSize };
    Rx<bool> hasMore { false };
    Rx<bool> isLoading { false };
    Rx<bool> isLoadingMore { false };
    // The short failure text of the last load; empty once a load answered.
    Rx<QString> error;
    Rx<QString> searchText;
    // The records the answers held (the first page and those added since)
    // that could not be read and are not among the rows.
    Rx<qint64> unreadable { 0 };
    // What a list says of them ("2 records could not be read"); empty when none.
    static QString unreadableText(qint64 count)
    {
        if (count <= 0)
            return QString();
        return count == 1 ? QStringLiteral("1 record could not be read")
                          : QStringLiteral("%1 records could not be read").arg(count);
    }

    // The rows the last answer held past the page asked for (a server that
    // sent far more than a page): they are not shown, and a list says so.
    Rx<qint64> notShown { 0 };
    // What a list says of them ("rows", or what else it lists); empty when
    // none.
    static QString notShownText(qint64 notShown, const QString& what = QStringLiteral("rows"))
    {
        if (notShown <= 0)
            return QString();
        // Grouped in threes, as the program writes every count.
        return QStringLiteral("The server sent more %1 than a page holds: %2 of them are not shown.")
            .arg(what, QLocale(QLocale::English, QLocale::UnitedStates).toString(notShown));
    }
    // The notices of the rows held: those not read, then those not shown,
    // a line each; empty when there are none.
    QString rowsNotice() const
    {
        QStringList lines;
        for (const QString& line : { unreadableText(unreadable.peek()), notShownText(notShown.peek()) })
            if (!line.isEmpty())
                lines << line;
        return lines.join(u'\n');
    }

    RxList<qint64> selectedIds;
    Rx<bool> selectionMode { false };
    // Counts the times the rows start over: a search, the load of a page
    // (not a refresh of the one shown), a record added first. A table over
    // them then shows them from their first row.
    Rx<quint64> freshRows { 0 };
    void startOver() { freshRows = freshRows.peek() + 1; }
    // The record the user just made (0: none). A page over the rows shows
    // where it is: the page that holds it, with the row marked.
    Rx<qint64> madeRecord { 0 };

    // The ids of the rows held, in order.
    virtual QList<qint64> rowIds() const = 0;
    virtual qsizetype rowCount() const = 0;
    // Notifies when the rows change.
    virtual RxNotifier* rowsNotifier() const = 0;

    bool isSelected(qint64 id) const { return selectedIds.peek().contains(id); }
    // Adds or removes one id; selection mode follows whether any is chosen.
    void toggle(qint64 id);
    // As `toggle`, but a selection mode already on stays on when the last
    // id leaves (a compact list's "Select" mode, left with its own button).
    void toggleKeepingMode(qint64 id);
    // The select-page box: when every id of `shown` is chosen they leave the
    // selection, else the missing ones join it.
    void selectPage(const QList<qint64>& shown);
    void setSelection(QList<qint64> ids);
    // Takes `ids` out of the selection; the other chosen rows stay chosen.
    void deselect(const QList<qint64>& ids);
    void clearSelection();
    void setSelectionMode(bool on);
    // Selection mode on, or off with nothing chosen (a "Select" button).
    void toggleSelectionMode() { setSelectionMode(!selectionMode.peek()); }

    // True when nothing is held and nothing failed: the empty state may show.
    bool showsEmpty() const { return rowCount() == 0 && error.peek().isEmpty() && !isLoading.peek(); }
    // Pages of `pageSize` rows that hold `total` (at least 1).
    int pageCount() const;
    // The page that shows the first row of page `page` of `oldSize` rows
    // when pages hold `newSize` rows.
    static int pageKeepingFirstRow(int page, int oldSize, int newSize);

    // Marks the start of a load. A load that replaces the rows clears the
    // selection; one that adds a page keeps it (the rows shown stay).
    void beginLoad(bool more);
    // A first page was asked for before the server's last accepted write:
    // what that write added or changed may be missing (never loaded: no).
    bool isStale() const { return m_loadedAtWrite && *m_loadedAtWrite < recordWrites(); }
    // Whether a first page was ever asked for.
    bool wasAskedFor() const { return m_loadedAtWrite.has_value(); }
    // Ends the load begun last with its answer's total and has-more, or
    // with the failure text (the rows stay; a failed next page gives its
    // page number back).
    void finishLoad(bool more, std::optional<QString> failure);

private:
    std::optional<quint64> m_loadedAtWrite;
};

// `T` is a record with an `id` (qint64), or a type that `recordIdOf` is
// specialised for.
template <class T> qint64 recordIdOf(const T& row)
{
    return qint64(row.id);
}

template <class T> class ListState : public ListStateBase {
public:
    RxList<T> rows;

    QList<qint64> rowIds() const override
    {
        QList<qint64> ids;
        ids.reserve(rows.peek().size());
        for (const T& row : rows.peek())
            ids.append(recordIdOf(row));
        return ids;
    }
    qsizetype rowCount() const override { return rows.peek().size(); }
    RxNotifier* rowsNotifier() const override { return rows.notifier(); }

    // Drops the rows whose ids the server removed, lowers the total by as
    // many and takes them out of the selection; the other rows stay chosen.
    void removeRows(const QList<qint64>& removed)
    {
        if (removed.isEmpty())
            return;
        const qsizetype dropped = rows.removeIf([&](const T& row) { return removed.contains(recordIdOf(row)); });
        total = std::max<qint64>(0, total.peek() - std::max<qint64>(dropped, 0));
        QList<qint64> kept = selectedIds.peek();
        kept.removeIf([&](qint64 id) { return removed.contains(id); });
        setSelection(std::move(kept));
    }
    // A record the server just made: shown first, counted, and shown as made.
    void addFirst(T row)
    {
        const qint64 id = recordIdOf(row);
        rows.insert(0, std::move(row));
        total = total.peek() + 1;
        startOver();
        madeRecord = id;
    }
    // Puts `row` in the place of the held row of `id`; none held, nothing.
    void replaceRow(qint64 id, T row)
    {
        const QList<T>& held = rows.peek();
        for (qsizetype i = 0; i < held.size(); ++i)
            if (recordIdOf(held.at(i)) == id) {
                rows.replace(i, std::move(row));
                return;
            }
    }
    std::optional<T> find(qint64 id) const
    {
        for (const T& row : rows.peek())
            if (recordIdOf(row) == id)
                return row;
        return std::nullopt;
    }
};

// What a page asks of a list. Every call is answered in the list's state.
class ListActions {
public:
    virtual ~ListActions() = default;
    virtual ListStateBase& listState() = 0;
    // Shows page `page` of `pageSize` rows (clears the selection).
    virtual QCoro::Task<> loadPage(int page, int pageSize) = 0;
    // Loads the shown page again.
    virtual QCoro::Task<> refresh() = 0;
    // Shows page 1 of the rows that match `text`.
    virtual QCoro::Task<> search(QString text) = 0;
    // Adds pages until `rows` rows are held or none is left (a table that
    // shows one page of the rows held at a time).
    virtual QCoro::Task<> loadUntil(qsizetype rows)
    {
        Q_UNUSED(rows);
        co_return;
    }
    // Deletes the chosen rows; true when the server removed any.
    virtual QCoro::Task<bool> deleteSelected() { co_return false; }
    virtual void removeFilter(const QString& key, const QString& value)
    {
        Q_UNUSED(key);
        Q_UNUSED(value);
    }
    virtual void clearFilters() { }
};

} // namespace core
