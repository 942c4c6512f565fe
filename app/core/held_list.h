#pragma once

// A list whose rows all come in one answer (the members of a saved list):
// every row is held here, searched, sorted and paged on the client, and only
// a reload asks the server again. Its owner (a controller) loads: it calls
// `beginLoad`, then hands over the rows with `take` or the failure with
// `fail`; `reload` is the owner's load, run by a page's Refresh.
//
// `state.rows` holds the rows that match the search, in the order they came;
// `state.total` counts them. A failure is state, not emptiness: `fail` keeps
// the rows and sets `state.error`. A load, a search and a refresh clear the
// selection (ListStateBase); a load that answered shows every row again and
// empties the search text, so what is shown and what is searched agree. A
// list whose search field outlives its answers (rows that come again inside
// a larger answer) is made with `OnAnswer::KeepSearch`: a new answer is then
// searched by the text already typed.
//
// Everything runs on the UI thread; nothing here sends a request.

#include "core/list_state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace core {

template <class T> class HeldList : public ListActions {
public:
    // Whether `row` matches `needle` (lower-cased, trimmed, never empty).
    using Match = std::function<bool(const T& row, const QString& needle)>;
    // What a new answer does to the search text.
    enum class OnAnswer { ClearSearch, KeepSearch };

    explicit HeldList(Match matches, OnAnswer onAnswer = OnAnswer::ClearSearch)
        : m_matches(std::move(matches))
        , m_onAnswer(onAnswer)
    {
    }

    ListState<T> state;
    // The owner's load of the rows again (none before its first load).
    std::function<QCoro::Task<>()> reload;

    // Every row held, the ones the search hides included.
    const QList<T>& all() const { return m_all; }

    void beginLoad() { state.beginLoad(false); }
    // A load answered with `rows`: all of them show, or those the kept
    // search matches.
    void take(QList<T> rows)
    {
        m_all = std::move(rows);
        if (m_onAnswer == OnAnswer::ClearSearch)
            state.searchText = QString();
        state.finishLoad(false, std::nullopt);
        show();
    }
    // A load failed: the rows stay and `error` says why.
    void fail(const QString& error) { state.finishLoad(false, error); }
    // Shows the rows that match `text` (an empty text: all of them).
    void applySearch(const QString& text)
    {
        state.searchText = text;
        state.clearSelection();
        show();
    }
    // Changes the held row `id` and its shown copy; false when no row has it.
    bool update(qint64 id, const std::function<void(T&)>& change)
    {
        bool found = false;
        for (T& row : m_all) {
            if (recordIdOf(row) == id) {
                change(row);
                found = true;
                break;
            }
        }
        const QList<T>& shown = state.rows.peek();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (recordIdOf(shown.at(i)) == id) {
                T copy = shown.at(i);
                change(copy);
                state.rows.replace(i, std::move(copy));
                break;
            }
        }
        return found;
    }

    ListStateBase& listState() override { return state; }
    // Every row is held: a page is only a slice of them.
    QCoro::Task<> loadPage(int page, int pageSize) override
    {
        if (pageSize > 0)
            state.pageSize = pageSize;
        state.page = std::max(1, page);
        state.clearSelection();
        co_return;
    }
    QCoro::Task<> refresh() override
    {
        if (reload)
            co_await reload();
    }
    QCoro::Task<> search(QString text) override
    {
        applySearch(text);
        co_return;
    }

private:
    void show()
    {
        const QString needle = state.searchText.peek().trimmed().toLower();
        QList<T> shown;
        if (needle.isEmpty()) {
            shown = m_all;
        } else {
            for (const T& row : m_all)
                if (m_matches(row, needle))
                    shown.append(row);
        }
        state.total = shown.size();
        state.rows.assign(std::move(shown));
    }

    Match m_matches;
    OnAnswer m_onAnswer;
    QList<T> m_all;
};

} // namespace core
