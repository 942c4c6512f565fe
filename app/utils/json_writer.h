#pragma once

// A JSON text written straight from a record, without a tree: the keys and
// values in the order given, each through the serializer `json::serialize`
// uses, so the text is the one `serialize` writes for the tree of the same
// members. Part of the one JSON road (utils/json.h).

#include "utils/json.h"

#include <memory>
#include <optional>
#include <string_view>

namespace json {

// A member is `key` then one value, or a container begun.
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    Writer& key(std::string_view key);
    void text(const QString& text);
    void optText(const std::optional<QString>& text); // null when none
    void number(double n);
    void integer(qint64 n);
    void optInteger(const std::optional<qint64>& n); // null when none
    void boolean(bool b);
    void null();
    void value(const Value& v);
    void object(const Object& o);
    // The text written; the writer starts a new one after.
    QByteArray take();

private:
    struct Impl;
    void separate();
    void utf8(std::string_view s);
    void literal(std::string_view word); // true, false, null: as the serializer spells them
    std::unique_ptr<Impl> d;
};

} // namespace json
