#include "utils/json_writer.h"

#include <boost/json/detail/format.hpp>
#include <boost/json/serializer.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

namespace json {

struct Writer::Impl {
    boost::json::serializer serializer;
    QByteArray out;
    qsizetype used = 0;
    bool comma = false; // the next member or element follows another
    bool afterKey = false; // the next value is a member's

    // Room for `n` more bytes.
    char* room(std::size_t n)
    {
        if (std::size_t(out.size() - used) < n)
            out.resize(std::max<qsizetype>(out.size() * 2, used + qsizetype(n) + 4096));
        return out.data() + used;
    }
    void put(char c) { *room(1) = c, ++used; }
    // What the serializer was last given, written out; `bound` is how long
    // it may be, read in pieces when longer.
    void drain(std::size_t bound)
    {
        while (!serializer.done()) {
            char* at = room(std::min<std::size_t>(bound, 1 << 16) + 1);
            used += qsizetype(serializer.read(at, std::size_t(out.size() - used)).size());
        }
    }
};

Writer::Writer()
    : d(std::make_unique<Impl>())
{
}

Writer::~Writer() = default;

void Writer::separate()
{
    if (d->afterKey)
        d->afterKey = false;
    else if (d->comma)
        d->put(',');
    d->comma = true;
}

void Writer::beginObject()
{
    separate();
    d->put('{');
    d->comma = false;
}

void Writer::endObject()
{
    d->put('}');
    d->comma = true;
}

void Writer::beginArray()
{
    separate();
    d->put('[');
    d->comma = false;
}

void Writer::endArray()
{
    d->put(']');
    d->comma = true;
}

namespace {

// What the serializer writes as it is, between quotes: any byte but a
// quote, a backslash or a control character.
bool plainByte(unsigned char c)
{
    return c >= 0x20 && c != '"' && c != '\\';
}

} // namespace

void Writer::utf8(std::string_view s)
{
    // A text with nothing to escape goes in between its quotes; any other
    // through the serializer.
    if (std::all_of(s.begin(), s.end(), [](char c) { return plainByte(static_cast<unsigned char>(c)); })) {
        char* at = d->room(s.size() + 2);
        *at = '"';
        std::memcpy(at + 1, s.data(), s.size());
        at[s.size() + 1] = '"';
        d->used += qsizetype(s.size() + 2);
        return;
    }
    d->serializer.reset(boost::json::string_view(s.data(), s.size()));
    d->drain(s.size() * 6 + 2); // every byte escaped at worst, and the quotes
}

Writer& Writer::key(std::string_view key)
{
    separate();
    // A plain key (a record's keys are) goes in with its quotes and colon at once.
    if (std::all_of(key.begin(), key.end(), [](char c) { return plainByte(static_cast<unsigned char>(c)); })) {
        char* at = d->room(key.size() + 3);
        *at = '"';
        std::memcpy(at + 1, key.data(), key.size());
        at[key.size() + 1] = '"';
        at[key.size() + 2] = ':';
        d->used += qsizetype(key.size() + 3);
    } else {
        utf8(key);
        d->put(':');
    }
    d->afterKey = true;
    return *this;
}

void Writer::text(const QString& text)
{
    separate();
    // ASCII with nothing to escape, as most texts are, is written straight
    // from the UTF-16 between its quotes, in one pass; any other text goes
    // through Qt's UTF-8, as `toJsonString` makes it, and the serializer.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const std::size_t n = std::size_t(text.size());
    char* at = d->room(n + 2);
    std::size_t i = 0;
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x80 || !plainByte(static_cast<unsigned char>(c)))
            break;
        at[i + 1] = char(c);
    }
    if (i == n) {
        at[0] = '"';
        at[n + 1] = '"';
        d->used += qsizetype(n + 2);
        return;
    }
    const QByteArray u = text.toUtf8();
    utf8(std::string_view(u.constData(), std::size_t(u.size())));
}

void Writer::optText(const std::optional<QString>& t)
{
    if (t)
        text(*t);
    else
        null();
}

void Writer::number(double n)
{
    separate();
    // The serializer's own formatting of a double, without a value to walk.
    char* at = d->room(boost::json::detail::max_number_chars + 1);
    d->used += qsizetype(boost::json::detail::format_double(at, n));
}

void Writer::integer(qint64 n)
{
    separate();
    // In decimal, as the serializer writes it.
    char* at = d->room(24);
    d->used += qsizetype(std::to_chars(at, at + 24, n).ptr - at);
}

void Writer::optInteger(const std::optional<qint64>& n)
{
    if (n)
        integer(*n);
    else
        null();
}

void Writer::boolean(bool b)
{
    separate();
    literal(b ? std::string_view("true") : std::string_view("false"));
}

void Writer::null()
{
    separate();
    literal("null");
}

void Writer::literal(std::string_view word)
{
    std::memcpy(d->room(word.size()), word.data(), word.size());
    d->used += qsizetype(word.size());
}

void Writer::value(const Value& v)
{
    separate();
    d->serializer.reset(&v);
    d->drain(4096);
}

void Writer::object(const Object& o)
{
    separate();
    d->serializer.reset(&o);
    d->drain(4096);
}

QByteArray Writer::take()
{
    d->out.resize(d->used);
    QByteArray out = std::move(d->out);
    d->out = QByteArray();
    d->used = 0;
    d->comma = false;
    d->afterKey = false;
    return out;
}

} // namespace json
