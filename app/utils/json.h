#pragma once

// The one JSON road: parsing, writing, and the tolerant reader the models use.
//
// Bodies are always decoded as UTF-8. The reader never throws: a missing or
// null value reads as the default the caller gives. What a value of another
// kind does is the reader's rule:
//   Rule::Default  - the wrong kind reads as the default;
//   Rule::Convert  - present values are converted (numbers and booleans to
//                    text, numeric text to numbers);
//   Rule::Strict   - the wrong kind reads as the default and marks the reader
//                    failed, so a caller can reject the whole record.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

namespace json {

using Value = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;

std::optional<Value> parse(QByteArrayView utf8, QString* error = nullptr);
// Parses and requires an object at the top.
std::optional<Object> parseObject(QByteArrayView utf8, QString* error = nullptr);
QByteArray serialize(const Value& value);

QString toQString(boost::json::string_view s);
boost::json::string toJsonString(const QString& s);
Value fromQString(const QString& s);
Value fromStringList(const QStringList& list);

// A value as display text: strings unchanged, integers in decimal, doubles
// without a trailing ".0" only when integral, booleans "true"/"false", null
// and containers as the empty text.
QString displayText(const Value& v);

enum class Rule { Default, Convert, Strict };

class Reader {
public:
    explicit Reader(const Value& value, Rule rule = Rule::Default);
    explicit Reader(const Object& object, Rule rule = Rule::Default);
    Reader(const Value* value, Rule rule = Rule::Default);

    bool isObject() const { return m_object != nullptr; }
    const Object* object() const { return m_object; }
    Rule rule() const { return m_rule; }

    // Present and not null.
    bool has(std::string_view key) const;
    const Value* get(std::string_view key) const; // present, possibly null

    QString string(std::string_view key, const QString& fallback = {}) const;
    qint64 integer(std::string_view key, qint64 fallback = 0) const;
    double number(std::string_view key, double fallback = 0) const;
    bool boolean(std::string_view key, bool fallback = false) const;
    std::optional<QString> optString(std::string_view key) const;
    std::optional<qint64> optInteger(std::string_view key) const;
    std::optional<double> optNumber(std::string_view key) const;

    // A nested object or array; an empty reader / nullptr when absent or of
    // another kind (a Strict reader is then marked failed, unless absent or null).
    Reader child(std::string_view key) const;
    const Array* array(std::string_view key) const;
    QStringList stringList(std::string_view key) const;

    bool failed() const { return *m_failed; }
    QString error() const { return *m_error; }

private:
    void fail(std::string_view key, const char* expected) const;

    const Object* m_object = nullptr;
    Rule m_rule;
    std::shared_ptr<bool> m_failed;
    std::shared_ptr<QString> m_error;
};

} // namespace json
