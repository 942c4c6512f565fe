#pragma once

// One list of records read page by page from a list endpoint: the rows and
// their state (core::ListState), one latest-wins slot, the address built by
// the caller with query::ListUrl and the answer read by the one envelope
// reader (paged::read). A controller holds its lists as members of this type
// (`RecordList<CompanyData> all;`) and pages ask the list, never the
// controller's fields.
//
// Two ways to page:
// - `Paging::OnePage`: one server page held at a time (a desktop table with
//   its footer): `loadPage(n)` replaces the rows with page n.
// - `Paging::Append`: pages added as they load (a compact list, a scroll
//   that loads more): page 1 replaces the rows, `loadMore()` adds the next.
//
// Loads supersede each other: a new first page or page jump drops the
// answer of the one on its way, and a next page of a list that was replaced
// meanwhile is dropped too. A failure keeps the rows and sets the state's
// `error`; a failed next page gives its page number back. A page holds at
// most the rows it asked for: more are dropped, and counted in the state's
// `notShown` for the page to say so.
//
// Coroutines: a task may outlive the list; after each await it checks the
// list's own guard and touches nothing once the list is gone.

#include "core/lifetime.h"
#include "core/list_state.h"
#include "models/paged_read.h"
#include "models/paged_response.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/load_slot.h"
#include "utils/log.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

enum class Paging { OnePage, Append };

// A `Config::failure` that says `text` for a refusal the program has no
// words of its own for (a 400 without the server's reason), and otherwise
// tells the reading or transport error.
inline std::function<QString(const EndpointReply& reply, const QString& readError)> failureWithStatus(QString text)
{
    return [text = std::move(text)](const EndpointReply& reply, const QString& readError) {
        if (reply.refused() && !reply.hasProgramText())
            return text;
        return readError.isEmpty() ? reply.error : readError;
    };
}

template <class T> class RecordList : public core::ListActions {
public:
    struct Config {
        Paging paging = Paging::OnePage;
        // The address of page `page` of `size` rows matching `search`.
        std::function<QString(int page, int size, const QString& search)> url;
        // Reads an answer; nothing (and `error` set) when it cannot be read.
        // A large answer is read on a worker thread: it reads the body only.
        std::function<std::optional<PagedResponse<T>>(const QByteArray& body, QString* error)> read;
        // What the list shows when a load fails and the server gave no reason.
        QString failureText = QStringLiteral("Could not load the list");
        // Put before every failure text ("Error loading my companies: ").
        QString errorPrefix;
        // A refusal reads as the server's own reason when it gave one; off,
        // it reads as `failureText` (lists whose texts are fixed).
        bool serverReason = true;
        // A first page whose search text is no longer the state's when it
        // answers is dropped and the rows stay as they were (a list that
        // sends one first page at a time, and the newest search after it).
        bool dropStaleSearch = false;
        // Runs on every page that answered, after its rows were taken (the
        // caller's extras that follow the rows).
        std::function<void(const PagedResponse<T>&)> onPage;
        // Whether another page follows an answer of `asked` rows a page;
        // none: exactly when the answer names a next address.
        std::function<bool(const PagedResponse<T>& page, int asked)> hasMore;
        // A full page promises another, as does a next address (in place
        // of `hasMore`).
        bool moreOnFullPage = false;
        // Puts the held rows in order after every load that added rows (a
        // list sorted on the client).
        std::function<void(QList<T>&)> arrange;
        // The text of a failed load, from its answer (a status of 0 for a
        // transport failure) and, for an unreadable body, the program's text
        // for it (the reader's own words are logged); `errorPrefix` is still
        // put before it. Default: the server's reason or `failureText`, as
        // `serverReason` says. A session whose renewal failed and an odd
        // status read as the program words them (`EndpointReply::error`),
        // whatever this says.
        std::function<QString(const EndpointReply& reply, const QString& readError)> failure;
        // One request at a time instead of the newest winning: a first page
        // asked for while a load is on its way is held and sent once, when
        // that load ends (however many were asked for, with the search and
        // address of then); a next page asked for meanwhile is dropped.
        bool oneInFlight = false;
        // A first page empties the rows when it starts (a list narrowed on
        // the client shows nothing of the old query meanwhile); one that
        // fails puts them back, with no next page promised.
        bool emptyOnFirstPage = false;
        // Another page follows while fewer rows are held than the answer's
        // `count` (in place of `hasMore`).
        bool moreUntilCount = false;
        // How many of the rows held count toward a page that `loadUntil`
        // fills (a list narrowed on the client); none: every row held.
        std::function<qsizetype()> shownCount;
    };

    explicit RecordList(Config config)
        : m_config(std::move(config))
    {
    }

    core::ListState<T> state;

    core::ListStateBase& listState() override { return state; }
    const Config& config() const { return m_config; }
    // The address of the last first page or page jump whose answer was
    // taken (rows or failure); empty before any.
    const QString& answeredUrl() const { return m_answeredUrl; }
    Config& config() { return m_config; }

    // Shows page `page` (OnePage), or replaces the rows with page 1 and
    // every page after it up to `page` once loaded (Append, page 1 only).
    QCoro::Task<> loadPage(int page, int pageSize) override
    {
        if (pageSize > 0 && pageSize != state.pageSize.peek())
            state.pageSize = pageSize;
        state.startOver();
        co_await fetch(std::max(1, page), false);
    }
    QCoro::Task<> load(int page = 1)
    {
        state.startOver();
        co_await fetch(std::max(1, page), false);
    }
    // The next page when `more`, else the first.
    QCoro::Task<> loadOrMore(bool more)
    {
        if (more)
            co_await loadMore();
        else
            co_await load();
    }
    QCoro::Task<> loadMore()
    {
        if (!state.hasMore.peek() || m_next.isRunning() || state.isLoading.peek())
            co_return;
        co_await fetch(state.page.peek() + 1, true);
    }
    // Appends pages until `rows` rows are held, or none is left (a desktop
    // table showing one page of an appending list); stops at a page that
    // added nothing.
    QCoro::Task<> loadUntil(qsizetype rows) override
    {
        const core::Lifetime::Guard alive = m_lifetime.guard();
        const auto shown = [this] { return m_config.shownCount ? m_config.shownCount() : state.rowCount(); };
        while (shown() < rows && state.hasMore.peek() && !state.isLoadingMore.peek() && !state.isLoading.peek()) {
            const qsizetype before = state.rowCount();
            co_await loadMore();
            if (!alive || state.rowCount() == before)
                break;
        }
    }
    QCoro::Task<> refresh() override
    {
        co_await fetch(m_config.paging == Paging::OnePage ? state.page.peek() : 1, false);
    }
    QCoro::Task<> search(QString text) override
    {
        state.searchText = text;
        state.startOver();
        co_await fetch(1, false);
    }
    // A new page size keeps the first row of the page shown in view.
    QCoro::Task<> setPageSize(int size)
    {
        if (size < 1 || size == state.pageSize.peek())
            co_return;
        const int page = core::ListStateBase::pageKeepingFirstRow(state.page.peek(), state.pageSize.peek(), size);
        state.pageSize = size;
        co_await fetch(page, false);
    }
    // Drops whatever is on its way; its answer changes nothing.
    void cancel()
    {
        m_first.invalidate();
        m_next.invalidate();
        state.isLoading = false;
        state.isLoadingMore = false;
    }
    // Drops the loads on their way, if any (their answers were read before a
    // change the server just made); true when there were.
    bool cancelRunning()
    {
        if (!state.isLoading.peek() && !state.isLoadingMore.peek())
            return false;
        cancel();
        return true;
    }
    // Clears the rows and the state (a sign-out, a business switch).
    void reset()
    {
        cancel();
        state.rows.clear();
        state.total = 0;
        state.unreadable = 0;
        state.notShown = 0;
        state.page = 1;
        state.hasMore = false;
        state.error = QString();
        state.clearSelection();
    }

private:
    QCoro::Task<> fetch(int page, bool more)
    {
        if (m_config.oneInFlight) {
            if (m_inFlight) {
                if (!more)
                    m_refetch = true;
                co_return;
            }
            m_inFlight = true;
            const core::Lifetime::Guard alive = m_lifetime.guard();
            co_await fetchNow(page, more);
            if (!alive)
                co_return;
            m_inFlight = false;
            if (m_refetch) {
                m_refetch = false;
                // Started, not awaited: the caller's load has ended.
                QCoro::Task<> next = fetch(1, false);
                Q_UNUSED(next);
            }
            co_return;
        }
        co_await fetchNow(page, more);
    }

    QCoro::Task<> fetchNow(int page, bool more)
    {
        const QString url = m_config.url(page, state.pageSize.peek(), state.searchText.peek());
        LoadSlot& slot = more ? m_next : m_first;
        const std::optional<quint64> ticket = slot.begin(url);
        if (!ticket)
            co_return;
        if (more) {
            // The first page asked for meanwhile replaces this one.
            m_first.invalidate();
        } else {
            // A next page of the rows being replaced would land in the wrong list.
            m_next.invalidate();
        }
        state.beginLoad(more);
        const int pageBefore = state.page.peek();
        state.page = page;
        // The rows a first page empties come back if it fails: a failed load
        // is never shown as no rows.
        std::optional<QList<T>> emptied;
        if (!more && m_config.emptyOnFirstPage) {
            emptied = state.rows.peek();
            state.rows.clear();
            state.hasMore = true;
        }
        const core::Lifetime::Guard alive = m_lifetime.guard();
        const int asked = state.pageSize.peek();
        const QString sentSearch = state.searchText.peek();

        const EndpointReply reply = co_await endpoint::list(url, m_config.failureText);
        if (!alive || !slot.isCurrent(*ticket))
            co_return;
        if (!more && m_config.dropStaleSearch && sentSearch != state.searchText.peek()) {
            slot.finish(*ticket);
            state.isLoading = false;
            qCDebug(lcApp) << "list: a first page for an older search dropped";
            co_return;
        }
        if (!more)
            m_answeredUrl = url;
        QString error
            = reply.refused() && !m_config.serverReason && !reply.hasProgramText() ? m_config.failureText : reply.error;
        QString readError;
        std::optional<PagedResponse<T>> answer;
        if (reply.ok()) {
            // A large body is read on a worker thread (paged::readBody), and
            // the rows past the page asked for are dropped there: a hundred
            // thousand freed on the window's thread would hold it too.
            auto readKept = [readPage = m_config.read, asked](const QByteArray& body, QString* error) {
                std::optional<PagedResponse<T>> page = readPage(body, error);
                if (page && page->results.size() > asked) {
                    qCDebug(lcApp) << "list answer held" << page->results.size() << "rows for a page of" << asked
                                   << "; the rest is dropped";
                    page->notShown = page->results.size() - asked;
                    page->results.resize(asked);
                    page->results.squeeze();
                }
                return page;
            };
            paged::BodyRead<PagedResponse<T>> read
                = co_await paged::readBody<PagedResponse<T>>(reply.body, std::move(readKept));
            if (!alive || !slot.isCurrent(*ticket))
                co_return;
            answer = std::move(read.page);
            if (!answer) {
                // The reader's words ("syntax error", "results: expected a
                // list") are for the log; the list says what happened.
                error = failure_text::unreadable(read.error, QStringLiteral("list answer unreadable:"));
                readError = error;
            }
        }
        slot.finish(*ticket);
        // A page past the last one is refused as not found: the list is
        // complete, which is no failure.
        if (more && reply.notFound()) {
            state.hasMore = false;
            state.finishLoad(more, std::nullopt);
            co_return;
        }
        if (!answer && m_config.failure && !reply.hasProgramText())
            error = m_config.failure(reply, readError);
        if (!answer) {
            if (emptied) {
                state.rows.assign(std::move(*emptied));
                state.page = pageBefore;
                // Nothing says which page of the new query follows.
                state.hasMore = false;
            }
            state.finishLoad(more, m_config.errorPrefix + error);
            qCDebug(lcApp).noquote() << state.error.peek();
            co_return;
        }
        state.total = std::max<qint64>(0, answer->count);
        state.unreadable = (more ? state.unreadable.peek() : 0) + answer->unreadable;
        state.notShown = (more ? state.notShown.peek() : 0) + answer->notShown;
        if (m_config.hasMore)
            state.hasMore = m_config.hasMore(*answer, asked);
        else
            state.hasMore
                = answer->hasNext() || (m_config.moreOnFullPage && core::fullPage(answer->results.size(), asked));
        if (m_config.arrange) {
            QList<T> rows = more ? state.rows.peek() + answer->results : answer->results;
            m_config.arrange(rows);
            state.rows.assign(std::move(rows));
        } else if (more) {
            state.rows.append(answer->results);
        } else {
            state.rows.assign(answer->results);
        }
        if (m_config.moreUntilCount)
            state.hasMore = state.rowCount() < state.total.peek();
        if (m_config.onPage)
            m_config.onPage(*answer);
        state.finishLoad(more, std::nullopt);
    }

    Config m_config;
    QString m_answeredUrl;
    bool m_inFlight = false;
    bool m_refetch = false;
    LoadSlot m_first;
    LoadSlot m_next;
    core::Lifetime m_lifetime;
};

// Loads the first page, or the next one when `more`, for a controller that
// keeps the list's last failure in `error` too: cleared as the load starts,
// the list's failure once it answered. No next page is asked for while a
// page loads or when none is left. True when a page loaded.
template <class T>
QCoro::Task<bool> loadKeepingError(
    RecordList<T>& list, bool more, core::Rx<QString>& error, core::Lifetime::Guard alive)
{
    const core::ListState<T>& s = list.state;
    if (more && (s.isLoadingMore.peek() || s.isLoading.peek() || !s.hasMore.peek()))
        co_return false;
    error = QString();
    co_await list.loadOrMore(more);
    if (!alive)
        co_return false;
    const QString failure = s.error.peek();
    if (!failure.isEmpty())
        error = failure;
    co_return failure.isEmpty();
}
