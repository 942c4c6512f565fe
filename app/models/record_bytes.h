#pragma once

// A record or page read from an answer's body through its type's
// `fromJson(object, error)`; no value, with `error`, when the body is no
// JSON object or the reader refuses it.

#include "utils/json.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The object is parsed into an arena of the call: the reader copies out
// what the record keeps of it (`json::detached`).
template <class T> std::optional<T> readTransientRecord(QByteArrayView body, QString* error)
{
    std::optional<T> record;
    json::readTransientObject(
        body, [&](const json::Object& object) { record = T::fromJson(object, error); }, error);
    return record;
}

// The object is parsed whole, in the default storage, for a record that
// keeps parts of it as they are.
template <class T> std::optional<T> readParsedRecord(QByteArrayView body, QString* error)
{
    const auto object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    return T::fromJson(*object, error);
}
