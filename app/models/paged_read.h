#pragma once

// Reads a list answer's body into a page, on a worker thread when the body
// is large: a page of tens of thousands of rows takes seconds to parse, and
// the window must not stop for it. A small body is read at once, where the
// caller is.

#include "utils/off_thread.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>
#include <utility>

namespace paged {

// From this size up a body is read on a worker thread.
inline constexpr qsizetype kOffThreadBytes = 256 * 1024;

template <class Page> struct BodyRead {
    std::optional<Page> page; // nothing when the body could not be read
    QString error; // why, then
};

// `read(const QByteArray& body, QString* error)` returns std::optional<Page>;
// it may run on another thread, so it reads the body and nothing else.
template <class Page, class Read> QCoro::Task<BodyRead<Page>> readBody(QByteArray body, Read read)
{
    const bool large = body.size() >= kOffThreadBytes;
    auto readAll = [body = std::move(body), read = std::move(read)]() {
        BodyRead<Page> out;
        out.page = read(body, &out.error);
        return out;
    };
    if (!large)
        co_return readAll();
    co_return co_await off_thread::run(std::move(readAll));
}

// The rows of a page answer, at most `limit` of them: `read(const
// QByteArray& body, QString* error)` returns std::optional of a page record
// with its `results`. Read as readBody reads, the rows past `limit`
// dropped where they were read (a hundred thousand freed on the window's
// thread hold it too).
template <class Row, class Read> QCoro::Task<BodyRead<QList<Row>>> readRows(QByteArray body, qsizetype limit, Read read)
{
    auto readKept = [limit, read = std::move(read)](const QByteArray& bytes, QString* error) {
        std::optional<QList<Row>> rows;
        if (auto page = read(bytes, error)) {
            rows = std::move(page->results);
            if (rows->size() > limit) {
                rows->resize(limit);
                rows->squeeze();
            }
        }
        return rows;
    };
    co_return co_await readBody<QList<Row>>(std::move(body), std::move(readKept));
}

} // namespace paged
