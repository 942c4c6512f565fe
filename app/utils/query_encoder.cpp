/*
 * Text becomes UTF-8 bytes that are escaped for a URL query, escapes are turned back into text,
 * and list addresses are put together. Both public encoders run the same byte loop and differ in
 * the characters they keep and in how a blank is written. ListUrl gathers finished "key=value"
 * pieces in call order; toString() joins them to the path and changes nothing, so more can be
 * added after it.
 */
#include "utils/query_encoder.h"

namespace query {
namespace {

bool isAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isQueryHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

template <class Keep> QString encodeQueryEncoder(const QString& text, Keep keep, bool spaceAsPlus)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        // Unsigned, so that 0xC3 gives the table indexes 12 and 3; a plain char may be negative
        // here.
        const auto b = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up never reach `keep`, so each byte of a longer character is escaped:
        // "é" gives "%C3%A9".
        if (b < 0x80 && keep(ch)) {
            out += QLatin1Char(ch);
        } else if (ch == ' ' && spaceAsPlus) {
            out += u'+';
        } else {
            out += u'%';
            out += QLatin1Char(kHex[b >> 4]);
            out += QLatin1Char(kHex[b & 0xF]);
        }
    }
    return out;
}

} // namespace

QString encodeQueryComponent(const QString& text)
{
    return encodeQueryEncoder(
        text, [](char c) { return isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }, true);
}

QString encodeComponent(const QString& text)
{
    return encodeQueryEncoder(
        text,
        [](char c) {
            return isAlnum(c) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\''
                || c == '(' || c == ')';
        },
        false);
}

QString decode(const QString& text, bool plusIsSpace)
{
    // Bytes are gathered first and read as UTF-8 at the end, since one character may span several
    // escapes.
    QByteArray bytes;
    const QByteArray in = text.toUtf8();
    bytes.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        // Exactly two hex digits: toInt() would also take a sign or a blank
        // ("%+1", "% 1"), which are no escapes and stay as written.
        if (c == '%' && i + 2 < in.size() && isQueryHexDigit(in[i + 1]) && isQueryHexDigit(in[i + 2])) {
            bytes += char(in.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
            continue;
        }
        // An escaped plus ("%2B") was handled above, so it stays "+" even with `plusIsSpace`.
        bytes += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return QString::fromUtf8(bytes);
}

QString build(const Pairs& pairs)
{
    QString out;
    for (const auto& [k, v] : pairs) {
        // Each pair adds at least "=", so only the first one finds `out` empty.
        if (!out.isEmpty())
            out += u'&';
        out += encodeQueryComponent(k) + u'=' + encodeQueryComponent(v);
    }
    return out;
}

ListUrl::ListUrl(QString path)
    : m_path(std::move(path))
{
}

ListUrl& ListUrl::page(int page)
{
    m_items << QStringLiteral("page=") + QString::number(page);
    return *this;
}

ListUrl& ListUrl::pageSize(int size)
{
    m_items << QStringLiteral("page_size=") + QString::number(size);
    return *this;
}

ListUrl& ListUrl::search(const QString& text)
{
    if (!text.isEmpty())
        param(QStringLiteral("search"), text);
    return *this;
}

ListUrl& ListUrl::param(const QString& key, const QString& value)
{
    m_items << key + u'=' + encodeComponent(value);
    return *this;
}

ListUrl& ListUrl::formParam(const QString& key, const QString& value)
{
    m_items << key + u'=' + encodeQueryComponent(value);
    return *this;
}

ListUrl& ListUrl::encoded(const QString& query)
{
    QString rest = query;
    // toString() puts in the joiners itself: "&a=1&b=2" is kept as the single item "a=1&b=2".
    while (rest.startsWith(u'&') || rest.startsWith(u'?'))
        rest.remove(0, 1);
    if (!rest.isEmpty())
        m_items << rest;
    return *this;
}

QString ListUrl::toString() const
{
    if (m_items.isEmpty())
        return m_path;
    // Stays empty when the path already ends in a joiner: "/x?" gives "/x?page=1", while "/x?a=1"
    // gives "/x?a=1&page=1".
    QString joint;
    if (!m_path.contains(u'?'))
        joint = QStringLiteral("?");
    else if (!m_path.endsWith(u'?') && !m_path.endsWith(u'&'))
        joint = QStringLiteral("&");
    return m_path + joint + m_items.join(u'&');
}

} // namespace query
