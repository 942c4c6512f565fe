#pragma once

// The paged list envelope that every list endpoint answers with:
// {"count": n, "next": address or null, "previous": address or null,
//  "results": [rows]}. This is the one reader of it; what differs between
// lists (how strictly the envelope is read) is a named rule. An envelope of
// the wrong shape ("results" no list) fails the page; a row that cannot be
// read is left out and counted in `unreadable`, and the rows beside it stay.

#include "utils/json.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <string_view>

template <class T> struct PagedResponse {
    qint64 count = 0;
    QString next; // empty: no further page
    QList<T> results;
    // The page total an envelope names beside `count` (`total_pages`); 0
    // where the envelope names none.
    qint64 totalPages = 0;
    // The rows of the answer left out because they could not be read (no
    // object, or without what the record cannot be shown without).
    qint64 unreadable = 0;
    // The rows past the page asked for that the reader dropped.
    qint64 notShown = 0;

    bool hasNext() const { return !next.isEmpty(); }
};

namespace paged {

enum class Envelope {
    Strict, // "count", "next" or "previous" of another kind fail the page
    Lenient, // a "count" in text is parsed, other kinds read as the defaults
    // json::Rule::Lenient: a fractional "count" is truncated, one that is no
    // number fails the page, "next" in any scalar kind reads as its text
    Truncating,
    // "count" by json::Reader::wholeInteger (a text of a whole number is
    // read, a fraction is 0); "next" and "previous" must be texts
    WholeCount,
};
struct Rules {
    Envelope envelope = Envelope::Strict;
};

struct EnvelopeParts {
    qint64 count = 0;
    QString next;
    const json::Array* results = nullptr; // null when missing or null
};
// Nothing (and `error` set) when the envelope breaks its rule; "results" of
// another kind than a list always does.
std::optional<EnvelopeParts> readEnvelope(const json::Object& object, Envelope rule, QString* error = nullptr);
// A whole figure an envelope names beside the paged keys ("totalData"):
// 0 when missing or null; false, with `error`, when it is of another kind
// (a total read as 0 would be a false one).
bool readTotal(const json::Object& object, std::string_view key, qint64& total, QString* error = nullptr);

// A page record that is a PagedResponse<T> with keys of its own beside the
// paged ones (`model`, with those already read): its paged part taken from
// `page`. None when there is no page.
template <class Model, class T> std::optional<Model> into(std::optional<PagedResponse<T>> page, Model model = {})
{
    if (!page)
        return std::nullopt;
    static_cast<PagedResponse<T>&>(model) = std::move(*page);
    return model;
}

// A page whose rows are read by `readRow(const json::Object&, QString* error)`
// returning std::optional<T>. Missing and null keys read as an empty page.
// Why row `i` could not be read: it is no object, or its reader's `rowError`.
inline QString rowFailure(std::size_t i, bool isObject, const QString& rowError)
{
    return isObject ? QStringLiteral("results[%1].%2").arg(i).arg(rowError)
                    : QStringLiteral("results[%1]: expected an object").arg(i);
}

// Logs why the first unreadable row of a page could not be read.
void logUnreadable(const QString& why);

template <class T, class ReadRow>
std::optional<PagedResponse<T>> read(const json::Object& object, ReadRow readRow, Rules rules, QString* error = nullptr)
{
    const auto envelope = readEnvelope(object, rules.envelope, error);
    if (!envelope)
        return std::nullopt;
    PagedResponse<T> page;
    page.count = envelope->count;
    page.next = envelope->next;
    if (!envelope->results)
        return page;
    page.results.reserve(qsizetype(envelope->results->size()));
    for (std::size_t i = 0; i < envelope->results->size(); ++i) {
        const json::Value& row = (*envelope->results)[i];
        QString rowError;
        std::optional<T> item;
        if (row.is_object())
            item = readRow(row.get_object(), &rowError);
        if (item) {
            page.results.append(std::move(*item));
            continue;
        }
        if (page.unreadable++ == 0)
            logUnreadable(rowFailure(i, row.is_object(), rowError));
    }
    return page;
}

// A page read from its bytes in one pass (`json::readTransientPage`), by the
// rules of `read`: each row is handed to `readRow(const json::Reader&,
// QString* error)` as a reader over the keys of `rowKeys`, without being
// built as an object. `readEnvelope(const json::Object&, QString* error)`
// reads what the caller keeps of the envelope and may fail the page; it
// runs before the paged keys are checked, and there the rows key holds an
// empty list in place of the rows. The same page and the same error as
// reading the parsed document with `read`.
template <class T, class ReadRow, class ReadEnvelope>
std::optional<PagedResponse<T>> readBytes(QByteArrayView body, const json::KeyTable& rowKeys, json::Rule rowRule,
    ReadRow readRow, ReadEnvelope readCallerEnvelope, Rules rules, QString* error = nullptr)
{
    PagedResponse<T> page;
    const auto onRow = [&](const json::Reader& row, std::size_t i) {
        QString e;
        std::optional<T> item = readRow(row, &e);
        if (item)
            page.results.append(std::move(*item));
        else if (page.unreadable++ == 0)
            logUnreadable(rowFailure(i, true, e));
    };
    const auto onOther = [&](std::size_t i) {
        if (page.unreadable++ == 0)
            logUnreadable(rowFailure(i, false, QString()));
    };
    std::optional<PagedResponse<T>> out;
    const auto onEnvelope = [&](const json::Object& envelope) {
        if (!readCallerEnvelope(envelope, error))
            return;
        const auto parts = paged::readEnvelope(envelope, rules.envelope, error);
        if (!parts)
            return;
        page.count = parts->count;
        page.next = parts->next;
        out = std::move(page);
    };
    // Room for the rows the rest of the body can hold, judged by the first,
    // up to a long page's worth (an odd first row must not ask for more).
    const auto onExpect = [&](std::size_t rows) { page.results.reserve(qsizetype(std::min<std::size_t>(rows, 2000))); };
    const json::PageRead status
        = json::readTransientPage(body, "results", rowKeys, rowRule, { onRow, onOther, onExpect, onEnvelope }, error);
    if (status != json::PageRead::RowsTwice)
        return out;
    // The document keeps the last of the rows keys: read it whole.
    json::readTransientObject(
        body,
        [&](const json::Object& object) {
            if (!readCallerEnvelope(object, error))
                return;
            out = read<T>(
                object,
                [&](const json::Object& row, QString* e) { return readRow(json::Reader(row, rowKeys, rowRule), e); },
                rules, error);
        },
        error);
    return out;
}

// The rows of a page as objects, for lists that keep them raw (pickers):
// a lenient envelope, rows that are not objects left out. A body that is a
// bare list reads as its rows. Nothing when the body is not JSON, or
// neither an object nor a list.
std::optional<PagedResponse<json::Object>> readObjects(QByteArrayView body, QString* error = nullptr);

} // namespace paged
