#pragma once

// Reads a server-sent-events answer as it arrives, in pieces cut anywhere:
// a strict UTF-8 decoder that keeps an unfinished character for the next
// piece (a malformed sequence is an error), and a splitter that keeps the
// unfinished last line. Each finished line is trimmed; only "data: " lines
// count, their trimmed rest a JSON object with a `type`: "text_delta" with
// its `delta` text, or "done". Everything else is skipped without a word.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace sse {

// Strict UTF-8, stateful across pieces.
class Utf8Decoder {
public:
    // Appends the characters of `bytes` to `out`; false on a malformed
    // sequence (the decoder then stays failed).
    bool feed(QByteArrayView bytes, QString& out);
    // False when the stream ended inside a character (or had failed).
    bool finish() const { return !m_failed && m_need == 0; }
    bool failed() const { return m_failed; }

private:
    char32_t m_code = 0;
    int m_need = 0; // continuation bytes still expected
    int m_length = 0; // of the sequence being read
    bool m_failed = false;
};

struct Event {
    enum class Kind { TextDelta, Done };
    Kind kind = Kind::TextDelta;
    QString delta;
    bool operator==(const Event&) const = default;
};

// One trimmed line: the event it carries, none for any other line.
std::optional<Event> eventOfLine(const QString& line);

class Reader {
public:
    // The events completed by this piece; false (and nothing more read) on
    // malformed UTF-8.
    bool feed(QByteArrayView bytes, QList<Event>& events);
    // The end of the stream: the rest after the last line feed as one more
    // line. False when the stream ended inside a character.
    bool finish(QList<Event>& events);

private:
    void takeLines(QList<Event>& events);

    Utf8Decoder m_decoder;
    QString m_pending;
    qsizetype m_scanned = 0; // the start of `m_pending` already searched
};

} // namespace sse
