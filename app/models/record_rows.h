#pragma once

// What a record reader does once it has read its keys, and how it reads a
// list of nested records: the first failure names where it happened.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <type_traits>

namespace record_rows {

// `value` when neither `r` nor a child of it failed; none, with the reader's
// error, when one did.
template <class T> std::optional<T> checked(const json::Reader& r, T value, QString* error)
{
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return value;
}

// A row of a list that is opened by its id, read by `read(const
// json::Object&, QString* error)` (giving std::optional<T> of a record
// with an `id`): none, with the reason in `error`, when the row's "id" is
// missing, null or unusable (`json::Reader::requiredId`); else the record
// `read` gives, with that id.
template <class Read> auto withRowId(const json::Object& row, QString* error, Read read) -> decltype(read(row, error))
{
    const json::Reader r(row);
    const std::optional<qint64> id = r.requiredId("id");
    if (!id) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    auto record = read(row, error);
    if (record)
        record->id = *id;
    return record;
}

// The object or list `value` (what stands under `key`, `Node` json::Object
// or json::Array) into `out`: null when missing or null; false, with "key:
// expected an object" or "key: expected a list", for a value of another
// kind, which fails the record.
template <class Node> bool nested(const json::Value* value, std::string_view key, const Node** out, QString* error)
{
    constexpr bool object = std::is_same_v<Node, json::Object>;
    *out = nullptr;
    if (!value || value->is_null())
        return true;
    if (object ? !value->is_object() : !value->is_array()) {
        if (error)
            *error = QString::fromUtf8(key.data(), qsizetype(key.size()))
                + (object ? QStringLiteral(": expected an object") : QStringLiteral(": expected a list"));
        return false;
    }
    if constexpr (object)
        *out = &value->get_object();
    else
        *out = &value->get_array();
    return true;
}

inline bool nestedObject(const json::Value* value, std::string_view key, const json::Object** out, QString* error)
{
    return nested(value, key, out, error);
}
inline bool nestedObject(const json::Reader& r, std::string_view key, const json::Object** out, QString* error)
{
    return nested(r.get(key), key, out, error);
}
inline bool nestedObject(const json::Object& parent, std::string_view key, const json::Object** out, QString* error)
{
    return nested(parent.if_contains(key), key, out, error);
}
// `key` names the list in the failure ("data.personas").
inline bool nestedList(const json::Value* value, std::string_view key, const json::Array** out, QString* error)
{
    return nested(value, key, out, error);
}
inline bool nestedList(const json::Object& parent, std::string_view key, const json::Array** out, QString* error)
{
    return nested(parent.if_contains(key), key, out, error);
}

// How a failed row is named under the list's key:
// - Dotted: "logs[2].name: expected a text", "logs[2]: expected an object";
// - Colon: "results[2]: name: expected a text", "results[2]: expected an object".
enum class Naming { Dotted, Colon };

inline QString rowFailure(std::string_view key, std::size_t i, bool isObject, const QString& rowError, Naming naming)
{
    const QString at = QStringLiteral("%1[%2]").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))).arg(i);
    if (!isObject)
        return at + QStringLiteral(": expected an object");
    return at + (naming == Naming::Dotted ? QStringLiteral(".") : QStringLiteral(": ")) + rowError;
}

// Element `v` read by `read` when it is an object; none, with `read`'s
// reason in `rowError`, when `read` refuses it (no reason for a non-object).
template <class Read> auto readElement(const json::Value& v, Read& read, QString* rowError)
{
    using Row = decltype(read(v.get_object(), rowError));
    return v.is_object() ? read(v.get_object(), rowError) : Row();
}

// Each element of `rows` read by `read(const json::Object&, QString* error)`
// (giving std::optional<T>) and appended to `into`; false, with the row's
// failure in `error`, at the first element that is no object or that `read`
// refuses.
template <class T, class Read>
bool readInto(const json::Array& rows, std::string_view key, Read read, QList<T>& into, QString* error,
    Naming naming = Naming::Dotted)
{
    into.reserve(into.size() + qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json::Value& v = rows[i];
        QString rowError;
        std::optional<T> row = readElement(v, read, &rowError);
        if (!row) {
            if (error)
                *error = rowFailure(key, i, v.is_object(), rowError, naming);
            return false;
        }
        into.append(std::move(*row));
    }
    return true;
}

// Each element of `rows` read by `read(const json::Object&, QString* error)`
// (giving std::optional<T>) and appended to `into`, as the pages read their
// rows: an element that is no object or that `read` refuses is left out and
// counted, the rows beside it stay. Gives how many were left out; the first
// one's failure, named under `key`, goes to `firstFailure` when given.
template <class T, class Read>
qint64 readKept(const json::Array& rows, std::string_view key, Read read, QList<T>& into,
    QString* firstFailure = nullptr, Naming naming = Naming::Dotted)
{
    qint64 left = 0;
    into.reserve(into.size() + qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json::Value& v = rows[i];
        QString rowError;
        std::optional<T> row = readElement(v, read, &rowError);
        if (row) {
            into.append(std::move(*row));
            continue;
        }
        if (left++ == 0 && firstFailure)
            *firstFailure = rowFailure(key, i, v.is_object(), rowError, naming);
    }
    return left;
}

// The rows of the list under `key` of `r` read as `readInto` does: none
// when missing or null; false, with the reader's error, when the value is
// no list (or the reader failed before).
template <class T, class Read>
bool readListAt(const json::Reader& r, std::string_view key, Read read, QList<T>& into, QString* error,
    Naming naming = Naming::Dotted)
{
    const json::Array* rows = r.array(key);
    if (r.failed()) {
        if (error)
            *error = r.error();
        return false;
    }
    return !rows || readInto(*rows, key, read, into, error, naming);
}

} // namespace record_rows
