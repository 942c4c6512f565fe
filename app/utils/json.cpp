#include "utils/json.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/parser.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace json {

std::optional<Value> parse(QByteArrayView utf8, QString* error)
{
    boost::system::error_code ec;
    Value v = boost::json::parse(boost::json::string_view(utf8.data(), size_t(utf8.size())), ec);
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        return std::nullopt;
    }
    return v;
}

std::optional<Object> parseObject(QByteArrayView utf8, QString* error)
{
    auto v = parse(utf8, error);
    if (!v)
        return std::nullopt;
    if (!v->is_object()) {
        if (error)
            *error = QStringLiteral("expected a JSON object");
        return std::nullopt;
    }
    return std::move(v->as_object());
}

bool readTransientObject(QByteArrayView utf8, const std::function<void(const Object&)>& read, QString* error)
{
    // One arena a little larger than the text holds every node of a page.
    // It is nobody's but this call's: the nodes count no references to it,
    // and it goes whole at the end without a walk of the tree.
    boost::json::monotonic_resource arena(std::size_t(utf8.size()) * 2);
    unsigned char scratch[4096];
    boost::json::parser parser(boost::json::storage_ptr(), boost::json::parse_options(), scratch);
    parser.reset(&arena);
    boost::system::error_code ec;
    parser.write(utf8.data(), std::size_t(utf8.size()), ec);
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        return false;
    }
    const Value v = parser.release();
    if (!v.is_object()) {
        if (error)
            *error = QStringLiteral("expected a JSON object");
        return false;
    }
    read(v.get_object());
    return true;
}

Value detached(const Value& value)
{
    return Value(value, boost::json::storage_ptr());
}

Array detached(const Array& array)
{
    return Array(array, boost::json::storage_ptr());
}

QByteArray serialize(const Value& value)
{
    const std::string s = boost::json::serialize(value);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString toQString(boost::json::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

boost::json::string toJsonString(const QString& s)
{
    const QByteArray u = s.toUtf8();
    return boost::json::string(u.constData(), size_t(u.size()));
}

Value fromQString(const QString& s)
{
    return Value(toJsonString(s));
}

Value fromStringList(const QStringList& list)
{
    Array a;
    a.reserve(size_t(list.size()));
    for (const auto& s : list)
        a.emplace_back(toJsonString(s));
    return a;
}

QString displayText(const Value& v)
{
    switch (v.kind()) {
    case boost::json::kind::string:
        return toQString(v.get_string());
    case boost::json::kind::int64:
        return QString::number(v.get_int64());
    case boost::json::kind::uint64:
        return QString::number(v.get_uint64());
    case boost::json::kind::double_: {
        const double d = v.get_double();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d)) + QStringLiteral(".0");
        return QString::number(d, 'g', 17);
    }
    case boost::json::kind::bool_:
        return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

namespace {
const Object* asObject(const Value* v)
{
    return v && v->is_object() ? &v->get_object() : nullptr;
}
} // namespace

KeyTable::KeyTable(std::initializer_list<std::string_view> keys)
    : m_keys(keys)
{
    m_sorted.reserve(m_keys.size());
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        m_sorted.emplace_back(m_keys[i], int(i));
    std::sort(m_sorted.begin(), m_sorted.end());
}

int KeyTable::indexOf(std::string_view key, int hint) const
{
    if (hint >= 0 && hint < size()) {
        // A record reads its keys with the literals its table was made of,
        // so the same text is mostly the same address.
        const std::string_view expected = m_keys[std::size_t(hint)];
        if (expected.size() == key.size() && (expected.data() == key.data() || expected == key))
            return hint;
    }
    const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), key,
        [](const std::pair<std::string_view, int>& entry, std::string_view k) { return entry.first < k; });
    return it != m_sorted.end() && it->first == key ? it->second : -1;
}

Reader::Reader(const Value& value, Rule rule)
    : Reader(&value, rule)
{
}

Reader::Reader(const Object& object, Rule rule)
    : m_object(&object)
    , m_rule(rule)
{
}

Reader::Reader(const Value* value, Rule rule)
    : m_object(asObject(value))
    , m_rule(rule)
{
}

Reader::Reader(const Object& object, const KeyTable& keys, Rule rule)
    : m_object(&object)
    , m_rule(rule)
    , m_table(&keys)
{
    if (keys.size() > kInlineSlots)
        m_moreSlots.assign(std::size_t(keys.size() - kInlineSlots), nullptr);
    int hint = 0;
    for (const auto& member : object) {
        const boost::json::string_view k = member.key();
        const int i = keys.indexOf(std::string_view(k.data(), k.size()), hint);
        if (i >= 0) {
            if (i < kInlineSlots)
                m_slots[std::size_t(i)] = &member.value();
            else
                m_moreSlots[std::size_t(i - kInlineSlots)] = &member.value();
            hint = i + 1;
        }
    }
}

Reader::Reader(const Reader& other)
    : m_object(other.m_object)
    , m_rule(other.m_rule)
    , m_state(other.state())
    , m_table(other.m_table)
    , m_slots(other.m_slots)
    , m_moreSlots(other.m_moreSlots)
    , m_next(other.m_next)
{
}

Reader& Reader::operator=(const Reader& other)
{
    if (this != &other) {
        m_object = other.m_object;
        m_rule = other.m_rule;
        m_state = other.state();
        m_table = other.m_table;
        m_slots = other.m_slots;
        m_moreSlots = other.m_moreSlots;
        m_next = other.m_next;
    }
    return *this;
}

const std::shared_ptr<Reader::State>& Reader::state() const
{
    if (!m_state)
        m_state = std::make_shared<State>();
    return m_state;
}

const Value* Reader::slot(int i) const
{
    return i < kInlineSlots ? m_slots[std::size_t(i)] : m_moreSlots[std::size_t(i - kInlineSlots)];
}

void Reader::fail(std::string_view key, const char* expected) const
{
    if (m_rule != Rule::Strict)
        return;
    failKind(key, expected);
}

void Reader::failKind(std::string_view key, const char* expected) const
{
    if (m_rule != Rule::Strict && m_rule != Rule::Lenient)
        return;
    State& s = *state();
    if (!s.failed)
        s.error = QStringLiteral("%1: expected %2")
                      .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QLatin1String(expected));
    s.failed = true;
}

const Value* Reader::get(std::string_view key) const
{
    if (!m_object)
        return nullptr;
    if (m_table) {
        const int i = m_table->indexOf(key, m_next);
        if (i >= 0) {
            m_next = i + 1;
            return slot(i);
        }
    }
    auto it = m_object->find(boost::json::string_view(key.data(), key.size()));
    return it == m_object->end() ? nullptr : &it->value();
}

bool Reader::has(std::string_view key) const
{
    const Value* v = get(key);
    return v && !v->is_null();
}

QString TextPool::text(boost::json::string_view utf8)
{
    const std::string_view key(utf8.data(), utf8.size());
    if (key.empty())
        return toQString(utf8);
    if (m_slots.empty())
        m_slots.resize(kSlots);
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a: the texts are short
    for (const char c : key)
        hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    for (std::size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        Entry& e = m_slots[i];
        if (e.utf8.empty()) {
            if (m_used >= kSlots / 4 * 3)
                return toQString(utf8);
            e.utf8 = key;
            e.text = toQString(utf8);
            ++m_used;
            return e.text;
        }
        if (e.utf8.size() == key.size() && std::memcmp(e.utf8.data(), key.data(), key.size()) == 0)
            return e.text;
    }
}

std::optional<QString> Reader::optString(std::string_view key) const
{
    return readString(key, nullptr);
}

std::optional<QString> Reader::optString(std::string_view key, TextPool& pool) const
{
    return readString(key, &pool);
}

QString Reader::string(std::string_view key, TextPool& pool) const
{
    return readString(key, &pool).value_or(QString());
}

std::optional<QString> Reader::readString(std::string_view key, TextPool* pool) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return pool ? pool->text(v->get_string()) : toQString(v->get_string());
    if (m_rule == Rule::Convert && (v->is_number() || v->is_bool()))
        return displayText(*v);
    if (m_rule == Rule::Lenient)
        return displayText(*v);
    fail(key, "text");
    return std::nullopt;
}

QString Reader::string(std::string_view key, const QString& fallback) const
{
    return optString(key).value_or(fallback);
}

std::optional<qint64> Reader::optInteger(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // Past the range of a 64-bit integer a number is no integer at all (a
    // wrapped or truncated id would name another record).
    if (v->is_uint64()) {
        if (v->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return qint64(v->get_uint64());
        failKind(key, "an integer");
        return std::nullopt;
    }
    if (m_rule == Rule::Lenient) {
        constexpr double kLimit = 9223372036854775808.0;
        if (v->is_double() && std::isfinite(v->get_double()) && v->get_double() > -kLimit && v->get_double() < kLimit)
            return qint64(v->get_double());
        failKind(key, "an integer");
        return std::nullopt;
    }
    if (m_rule == Rule::Convert) {
        if (v->is_double()) {
            // 2^63 is exact as a double; every finite double below it fits.
            constexpr double kLimit = 9223372036854775808.0;
            const double d = v->get_double();
            if (std::isfinite(d) && d > -kLimit && d < kLimit)
                return qint64(d);
            return std::nullopt;
        }
        if (v->is_string()) {
            bool ok = false;
            const qint64 n = toQString(v->get_string()).trimmed().toLongLong(&ok);
            if (ok)
                return n;
            return std::nullopt;
        }
    }
    fail(key, "an integer");
    return std::nullopt;
}

qint64 Reader::integer(std::string_view key, qint64 fallback) const
{
    return optInteger(key).value_or(fallback);
}

std::optional<double> Reader::optNumber(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_double())
        return v->get_double();
    if (v->is_int64())
        return double(v->get_int64());
    if (v->is_uint64())
        return double(v->get_uint64());
    if (m_rule == Rule::Convert && v->is_string()) {
        bool ok = false;
        const double d = toQString(v->get_string()).trimmed().toDouble(&ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    failKind(key, "a number");
    return std::nullopt;
}

double Reader::number(std::string_view key, double fallback) const
{
    return optNumber(key).value_or(fallback);
}

bool Reader::boolean(std::string_view key, bool fallback) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return fallback;
    if (v->is_bool())
        return v->get_bool();
    if (m_rule == Rule::Lenient)
        return false;
    if (m_rule == Rule::Convert) {
        if (v->is_string()) {
            const QString s = toQString(v->get_string()).trimmed().toLower();
            if (s == u"true" || s == u"1")
                return true;
            if (s == u"false" || s == u"0")
                return false;
            return fallback;
        }
        if (v->is_int64())
            return v->get_int64() != 0;
    }
    fail(key, "true or false");
    return fallback;
}

Reader Reader::child(std::string_view key) const
{
    const Value* v = get(key);
    if (v && !v->is_null() && !v->is_object())
        failKind(key, "an object");
    Reader r(v, m_rule);
    r.m_state = state(); // failures of nested reads count for the whole record
    return r;
}

Reader Reader::child(std::string_view key, const KeyTable& keys) const
{
    const Value* v = get(key);
    if (v && !v->is_null() && !v->is_object())
        failKind(key, "an object");
    const Object* object = asObject(v);
    Reader r = object ? Reader(*object, keys, m_rule) : Reader(v, m_rule);
    r.m_state = state(); // failures of nested reads count for the whole record
    return r;
}

const Array* Reader::array(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return nullptr;
    if (!v->is_array()) {
        failKind(key, "a list");
        return nullptr;
    }
    return &v->get_array();
}

QStringList Reader::stringList(std::string_view key) const
{
    QStringList out;
    if (const Array* a = array(key)) {
        for (const auto& item : *a) {
            if (item.is_string())
                out << toQString(item.get_string());
            else if (m_rule == Rule::Convert && !item.is_null() && !item.is_structured())
                out << displayText(item);
            else if (!item.is_null())
                fail(key, "a list of text");
        }
    }
    return out;
}

qint64 wholeInteger(const Value& v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64())
        return v.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()) ? qint64(v.get_uint64()) : 0;
    // A number with a fraction part (85.0 too) is no whole number.
    if (!v.is_string())
        return 0;
    const QString text = toQString(v.get_string());
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    return ok ? n : 0;
}

std::optional<qint64> Reader::optWholeInteger(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    return json::wholeInteger(*v);
}

bool Reader::textFlag(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return false;
    if (v->is_bool())
        return v->get_bool();
    return v->is_string() && toQString(v->get_string()).compare(u"true", Qt::CaseInsensitive) == 0;
}

std::optional<QString> Reader::looseText(std::string_view key) const
{
    const Value* v = get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return toQString(v->get_string());
    return displayText(*v);
}

} // namespace json
