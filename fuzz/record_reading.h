#pragma once

// How the record targets read an answer: every record kind on the answer's
// objects (itself and those nested in it), each read, written back and read
// again where it can be written, and the readers that take the body whole.

#include "utils/json.h"

#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdlib>

namespace kestrum_fuzz::reading {

// A broken invariant is a finding like a crash.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

inline QString text(QByteArrayView data)
{
    return QString::fromUtf8(data);
}

// The answer's objects: itself, and those nested in it down to a few levels
// (records inside records, rows inside lists), at most a bounded number.
inline QList<const json::Object*> objectsOf(const json::Value& root)
{
    constexpr qsizetype kMaxObjects = 64;
    constexpr int kMaxDepth = 4;
    QList<const json::Object*> out;
    QList<QPair<const json::Value*, int>> todo { { &root, 0 } };
    for (qsizetype i = 0; i < todo.size() && out.size() < kMaxObjects; ++i) {
        const auto [v, depth] = todo.at(i);
        if (v->is_object())
            out.append(&v->get_object());
        if (depth >= kMaxDepth)
            continue;
        if (v->is_object()) {
            for (const auto& kv : v->get_object())
                todo.append({ &kv.value(), depth + 1 });
        } else if (v->is_array()) {
            for (const json::Value& item : v->get_array())
                todo.append({ &item, depth + 1 });
        }
    }
    return out;
}

// Reads the record from the object and, when it reads and can be written,
// reads what it writes.
template <class Record> void readOne(const json::Object& o)
{
    auto read = Record::fromJson(o);
    if constexpr (requires { read.has_value(); }) {
        if constexpr (requires { read->toJson(); })
            if (read)
                (void)Record::fromJson(read->toJson());
    } else if constexpr (requires { read.toJson(); }) {
        (void)Record::fromJson(read.toJson());
    }
}

// Every record kind on every object of the answer.
template <class... Records> void readRecords(QByteArrayView data)
{
    const auto value = json::parse(data);
    if (!value)
        return;
    for (const json::Object* o : objectsOf(*value))
        (readOne<Records>(*o), ...);
}

// The readers that take the body as it came.
template <class... Answers> void readBodies(QByteArrayView data)
{
    ((void)Answers::fromBytes(data.toByteArray()), ...);
}

} // namespace kestrum_fuzz::reading
