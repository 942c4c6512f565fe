/*
 * Turns raw stream bytes into events in two stages. `Reader::feed` has the decoder append
 * characters to `m_pending`, then `takeLines` cuts off the finished lines and passes them to
 * `eventOfLine`, which drops whatever is not a known event. An unfinished character waits in the
 * decoder and an unfinished line in `m_pending`, so pieces must come in stream order, with
 * `finish` after the last one.
 */
#include "utils/sse_reader.h"

#include "utils/json.h"

namespace sse {

bool Utf8Decoder::feed(QByteArrayView bytes, QString& out)
{
    if (m_failed)
        return false;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // With `m_need` at 0 the byte must start a character. Its low bits begin `m_code`, and
        // each continuation byte shifts in six more: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro
        // sign.
        if (m_need == 0) {
            if (b < 0x80) {
                out.append(QChar(char16_t(b)));
                continue;
            }
            if (b >= 0xC2 && b <= 0xDF) {
                m_code = b & 0x1F;
                m_need = m_length = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                m_code = b & 0x0F;
                m_need = m_length = 2;
            } else if (b >= 0xF0 && b <= 0xF4) {
                m_code = b & 0x07;
                m_need = m_length = 3;
            } else {
                m_failed = true; // a stray continuation byte, C0, C1 or F5..FF
                return false;
            }
            continue;
        }
        if ((b & 0xC0) != 0x80) {
            m_failed = true;
            return false;
        }
        m_code = (m_code << 6) | (b & 0x3F);
        if (--m_need > 0) {
            // Overlong and out-of-range forms show in the first two bytes.
            if (m_length == 2 && m_need == 1 && (m_code < 0x20 || (m_code >= 0x360 && m_code <= 0x37F))) {
                m_failed = true; // overlong three-byte form, or a surrogate
                return false;
            }
            // Two bytes of a four-byte form give the code point without its low 12 bits: below
            // 0x10 a shorter form would do, above 0x10F it lies past U+10FFFF.
            if (m_length == 3 && m_need == 2 && (m_code < 0x10 || m_code > 0x10F)) {
                m_failed = true;
                return false;
            }
            continue;
        }
        if (m_code >= 0x10000)
            out.append(QChar::highSurrogate(m_code)).append(QChar::lowSurrogate(m_code));
        else
            out.append(QChar(char16_t(m_code)));
    }
    return true;
}

std::optional<Event> eventOfLine(const QString& line)
{
    static const QString prefix = QStringLiteral("data: ");
    if (!line.startsWith(prefix))
        return std::nullopt;
    const QString payload = line.mid(prefix.size()).trimmed();
    if (payload.isEmpty())
        return std::nullopt;
    const auto object = json::parseObject(payload.toUtf8());
    if (!object)
        return std::nullopt;
    const json::Value* type = object->if_contains("type");
    if (!type || !type->is_string())
        return std::nullopt;
    if (type->get_string() == "done")
        return Event { Event::Kind::Done, {} };
    if (type->get_string() != "text_delta")
        return std::nullopt;
    const json::Value* delta = object->if_contains("delta");
    // A missing or null `delta` still makes an event, with empty text; a number or an object there
    // drops the line.
    if (delta && !delta->is_null() && !delta->is_string())
        return std::nullopt;
    return Event { Event::Kind::TextDelta,
        delta && delta->is_string() ? json::toQString(delta->get_string()) : QString() };
}

void Reader::takeLines(QList<Event>& events)
{
    qsizetype start = 0;
    // `start` is where the line begins, `from` where the search resumes. With 7 characters kept
    // from earlier pieces the search starts at 7, yet the line is cut from 0.
    qsizetype from = m_scanned;
    for (;;) {
        const qsizetype end = m_pending.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            break;
        if (auto e = eventOfLine(QStringView(m_pending).mid(start, end - start).trimmed().toString()))
            events.append(std::move(*e));
        start = from = end + 1;
    }
    // Removed once after the loop, so the remaining text is not shifted again for each line.
    m_pending.remove(0, start);
    m_scanned = m_pending.size(); // holds no line feed
}

bool Reader::feed(QByteArrayView bytes, QList<Event>& events)
{
    if (!m_decoder.feed(bytes, m_pending))
        return false;
    takeLines(events);
    return true;
}

bool Reader::finish(QList<Event>& events)
{
    if (!m_decoder.finish())
        return false;
    const QString rest = m_pending.trimmed();
    m_pending.clear();
    m_scanned = 0;
    if (!rest.isEmpty())
        if (auto e = eventOfLine(rest))
            events.append(std::move(*e));
    return true;
}

} // namespace sse
