#pragma once

// The lenient readers the workflow records share: a missing key, a null or a
// value of another kind gives the default, never a failure.
// - text: any non-null value as its text; optional text: null stays absent;
// - integer: an integer, else its text parsed as a whole decimal number,
//   else 0 (a fraction such as 2.5 is 0); optional integer: null absent;
// - real: a number, else its text parsed, else 0; optional real: null or an
//   unparsable text absent;
// - count: an integer from 0 up, or its text; anything else (null, a real,
//   a text of no whole number, a flag) is none: shown as "—", never as 0;
// - date: an ISO-8601 text, absent when null or unparsable;
// - list of records: the JSON-object elements of an array, others dropped.

#include "utils/json.h"
#include "utils/json_fields.h"

#include <QDateTime>
#include <QList>

#include <initializer_list>

namespace workflow_json {

inline json::Reader reader(const json::Object& o)
{
    return json::Reader(o, json::Rule::Convert);
}
// The same in one pass over the members for the keys of `keys`.
inline json::Reader reader(const json::Object& o, const json::KeyTable& keys)
{
    return json::Reader(o, keys, json::Rule::Convert);
}

inline QString text(const json::Reader& r, std::string_view key)
{
    return r.looseText(key).value_or(QString());
}
inline std::optional<QString> optText(const json::Reader& r, std::string_view key)
{
    return r.looseText(key);
}
// The same for a key whose texts repeat down a list, shared through `pool`.
inline QString text(const json::Reader& r, std::string_view key, json::TextPool* pool)
{
    return r.looseText(key, pool).value_or(QString());
}
inline std::optional<QString> optText(const json::Reader& r, std::string_view key, json::TextPool* pool)
{
    return r.looseText(key, pool);
}
inline qint64 integer(const json::Reader& r, std::string_view key)
{
    return r.wholeInteger(key);
}
inline std::optional<qint64> optInteger(const json::Reader& r, std::string_view key)
{
    return r.optWholeInteger(key);
}
std::optional<qint64> count(const json::Reader& r, std::string_view key);
double real(const json::Reader& r, std::string_view key);
std::optional<double> optReal(const json::Reader& r, std::string_view key);
std::optional<QDateTime> date(const json::Reader& r, std::string_view key);
// An ISO-8601 text as a date; none when it does not parse.
std::optional<QDateTime> parseDate(const QString& text);

template <class T> QList<T> records(const json::Reader& r, std::string_view key)
{
    QList<T> out;
    const json::Value* v = r.get(key);
    if (!v || !v->is_array())
        return out;
    for (const json::Value& item : v->get_array())
        if (item.is_object())
            out << T::fromJson(item.get_object());
    return out;
}
// The same, each record read by `read` (an object in, a T out).
template <class T, class Read> QList<T> records(const json::Reader& r, std::string_view key, Read&& read)
{
    QList<T> out;
    const json::Value* v = r.get(key);
    if (!v || !v->is_array())
        return out;
    const json::Array& items = v->get_array();
    out.reserve(qsizetype(items.size()));
    for (const json::Value& item : items)
        if (item.is_object())
            out.push_back(read(item.get_object()));
    return out;
}

// A record's keys read in one call by the rules above, each by the kind of
// the member it fills (a date: an optional QDateTime), in the order given.
class Field : public json::KeyedMember<QString, std::optional<QString>, qint64, int, std::optional<qint64>, double,
                  std::optional<double>, std::optional<QDateTime>> {
public:
    using KeyedMember::KeyedMember;

    void readFrom(const json::Reader& r) const;
};

inline void readFields(const json::Reader& r, std::initializer_list<Field> fields)
{
    for (const Field& field : fields)
        field.readFrom(r);
}

inline json::Value optTextJson(const std::optional<QString>& v)
{
    return v ? json::fromQString(*v) : json::Value(nullptr);
}
inline json::Value optIntegerJson(const std::optional<qint64>& v)
{
    return v ? json::Value(*v) : json::Value(nullptr);
}

} // namespace workflow_json
