// The CSV reader: the text's encoding, the delimiter and the rows of
// quoted fields.

#include "utils/spreadsheet_rows.h"

#include "utils/spreadsheet_rows_private.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace spreadsheet {

namespace {

// ---- CSV -------------------------------------------------------------------

class CsvRowParser {
public:
    CsvRowParser(QStringView text, QString delimiter, Broken broken = Broken::FailFile, int firstLine = 1)
        : m_text(text)
        , m_delim(std::move(delimiter))
        , m_broken(broken)
        , m_firstLine(firstLine)
    {
    }

    ReadResult run()
    {
        ReadResult out;
        const qsizetype n = m_text.size();
        qsizetype i = 0;
        while (i < n) {
            QStringList row;
            bool anyText = false;
            const int line = lineAt(i);
            bool broken = false;
            for (;;) {
                QString field;
                if (m_text[i] == u'"') {
                    const qsizetype quote = i;
                    if (!readQuoted(i, field)) {
                        if (m_broken == Broken::FailFile) {
                            out.rows.clear();
                            out.error = QStringLiteral("a quoted field is never closed");
                            return out;
                        }
                        // The row is left out; reading goes on with the next line.
                        out.problems.append({ line, QStringLiteral("a quoted field is never closed") });
                        const qsizetype next = m_text.indexOf(u'\n', quote);
                        i = next < 0 ? n : next + 1;
                        broken = true;
                        break;
                    }
                } else {
                    const qsizetype start = i;
                    while (i < n && m_text[i] != u'\n' && !atDelimiter(i))
                        ++i;
                    field = m_text.mid(start, i - start).toString();
                }
                anyText = anyText || !field.isEmpty();
                row.append(std::move(field));
                if (i < n && atDelimiter(i)) {
                    i += m_delim.size();
                    if (i == n) {
                        row.append(QString());
                        break;
                    }
                    continue;
                }
                if (i < n) // a line break
                    ++i;
                break;
            }
            if (broken)
                continue;
            if (!anyText) {
                if (m_broken == Broken::ReportRows)
                    out.problems.append({ line, QStringLiteral("the row is empty"), true });
                continue;
            }
            if (out.rows.size() == kMaxRows) {
                out.rows.clear();
                out.lines.clear();
                out.error = sheetRowsTooMany();
                return out;
            }
            out.rows.append(std::move(row));
            if (m_broken == Broken::ReportRows)
                out.lines.append(line);
        }
        return out;
    }

private:
    bool atDelimiter(qsizetype i) const
    {
        if (m_delim.size() == 1)
            return m_text[i] == m_delim[0];
        return m_text.mid(i).startsWith(m_delim);
    }

    // `i` is on the opening quote; ends after the closing one.
    bool readQuoted(qsizetype& i, QString& field) const
    {
        const qsizetype n = m_text.size();
        ++i;
        for (;;) {
            const qsizetype q = m_text.indexOf(u'"', i);
            if (q < 0)
                return false;
            if (q + 1 < n && m_text[q + 1] == u'"') {
                field += m_text.mid(i, q - i);
                field += u'"';
                i = q + 2;
                continue;
            }
            if (q + 1 == n || m_text[q + 1] == u'\n' || atDelimiter(q + 1)) {
                field += m_text.mid(i, q - i);
                i = q + 1;
                return true;
            }
            field += m_text.mid(i, q + 1 - i); // a quote in the middle is an ordinary character
            i = q + 1;
        }
    }

    // The file's line number of text position `i`; positions only grow.
    int lineAt(qsizetype i)
    {
        m_line += int(std::count(m_text.begin() + m_counted, m_text.begin() + i, u'\n'));
        m_counted = i;
        return m_firstLine + m_line;
    }

    QStringView m_text;
    QString m_delim;
    Broken m_broken;
    int m_firstLine;
    int m_line = 0;
    qsizetype m_counted = 0;
};

// Windows-1252's bytes 0x80 to 0x9F; the five it leaves unassigned keep
// their C1 code points, as browsers read them. Every other byte is its
// Latin-1 code point.
constexpr std::array<char16_t, 32> kWindows1252From80 { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

// What a scan of the bytes as UTF-8 finds: the sequences of more than one
// byte that are UTF-8, and the lines of the bytes that are not.
struct Utf8Scan {
    qsizetype multiByte = 0;
    qsizetype invalid = 0;
    QList<int> invalidLines; // 1-based, each once, in order
};

Utf8Scan scanUtf8(const QByteArray& bytes)
{
    Utf8Scan scan;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    int line = 1;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            if (c == '\n' || (c == '\r' && (i + 1 >= n || b[i + 1] != '\n')))
                ++line;
            ++i;
            continue;
        }
        const int length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k)
            valid = (b[i + k] & 0xC0) == 0x80;
        // Overlong forms, surrogates and code points past U+10FFFF.
        if (valid && length > 2) {
            const unsigned char second = b[i + 1];
            valid = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second > 0x9F) && !(c == 0xF0 && second < 0x90)
                && !(c == 0xF4 && second > 0x8F);
        }
        if (valid) {
            ++scan.multiByte;
            i += length;
            continue;
        }
        ++scan.invalid;
        if (scan.invalidLines.isEmpty() || scan.invalidLines.last() != line)
            scan.invalidLines.append(line);
        ++i;
    }
    return scan;
}

struct CsvText {
    QString text;
    bool windows1252 = false;
    QList<int> replacedLines;
};

// UTF-16 without a byte-order mark, by its NUL bytes: text of Latin
// letters in UTF-16 has a NUL in one byte of most pairs and never in the
// other, where text of single bytes has none. The first 4,096 pairs are
// judged; none when the bytes look like no UTF-16.
std::optional<QStringDecoder::Encoding> utf16WithoutMark(QByteArrayView bytes)
{
    const qsizetype pairs = std::min<qsizetype>(bytes.size() / 2, 4096);
    qsizetype evenNul = 0;
    qsizetype oddNul = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        const bool even = bytes[2 * i] == 0;
        const bool odd = bytes[2 * i + 1] == 0;
        if (even && odd)
            return std::nullopt; // U+0000: no text
        evenNul += even ? 1 : 0;
        oddNul += odd ? 1 : 0;
    }
    // A few characters of a block that starts at a multiple of 256 (U+0100,
    // U+0400) hold their NUL in the other byte.
    if (oddNul * 2 >= pairs && evenNul * 20 < oddNul)
        return QStringDecoder::Utf16LE;
    if (evenNul * 2 >= pairs && oddNul * 20 < evenNul)
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

// Whether a character is of those text is written in: ASCII's printable
// ones and line breaks, the Latin, Greek, Cyrillic, Hebrew, Arabic and
// Devanagari letters, common punctuation and currency signs, the CJK
// ideographs, kana and symbols, Hangul and the full-width forms. Text read
// in the wrong byte order, or bytes of another kind, make many others
// (controls, rare blocks, private use).
bool ofWrittenText(char16_t c)
{
    static constexpr std::pair<char16_t, char16_t> kRanges[] = {
        { 0x09, 0x0A },
        { 0x0D, 0x0D },
        { 0x20, 0x7E },
        { 0xA0, 0x24F },
        { 0x370, 0x52F },
        { 0x590, 0x6FF },
        { 0x900, 0x97F },
        { 0x1E00, 0x1EFF },
        { 0x2010, 0x206F },
        { 0x20A0, 0x20BF },
        { 0x3000, 0x30FF },
        { 0x3400, 0x4DBF },
        { 0x4E00, 0x9FFF },
        { 0xAC00, 0xD7A3 },
        { 0xF900, 0xFAFF },
        { 0xFF00, 0xFFEF },
    };
    return std::any_of(std::begin(kRanges), std::end(kRanges),
        [c](const std::pair<char16_t, char16_t>& r) { return c >= r.first && c <= r.second; });
}

struct Utf16Reading {
    qsizetype written = 0; // code units of characters of written text
    int highBytes = 0; // distinct values of the units' high bytes
    bool delimits = false; // a line break or a delimiter among them
};

// The first `units` code units of `bytes` read as UTF-16 in one order; none
// when they cannot be UTF-16 text at all (a U+0000, a surrogate out of its
// pair, a noncharacter).
std::optional<Utf16Reading> readUtf16(QByteArrayView bytes, qsizetype units, bool littleEndian)
{
    const auto unit = [&](qsizetype i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return char16_t(littleEndian ? first | second << 8 : first << 8 | second);
    };
    Utf16Reading reading;
    std::array<bool, 256> high {};
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (u == 0 || u == 0xFFFE || u == 0xFFFF || QChar::isLowSurrogate(u))
            return std::nullopt;
        high[u >> 8] = true;
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 == units)
                break; // its pair lies past the part judged
            if (!QChar::isLowSurrogate(unit(++i)))
                return std::nullopt;
            reading.written += 2;
            continue;
        }
        reading.written += ofWrittenText(u) ? 1 : 0;
        reading.delimits
            = reading.delimits || u == u'\n' || u == u'\r' || u == u',' || u == u';' || u == u'\t' || u == u'|';
    }
    reading.highBytes = int(std::count(high.begin(), high.end(), true));
    return reading;
}

// UTF-16 of any script without a byte-order mark (Cyrillic or CJK hold few
// NUL bytes or none), by the characters its pairs make in each order: nine
// in ten or more of the first 4,096 are of written text in the order read.
// Latin text read as UTF-16 makes plausible CJK too, so only bytes that are
// no such text are judged: a file with NUL bytes, whose ASCII (the
// delimiters, the line breaks) then reads as such; or one that is UTF-8 only
// of control characters, as text of one small script without ASCII
// (Cyrillic, Greek) is, whose units' high bytes then hold the few values of
// its block.
std::optional<QStringDecoder::Encoding> utf16ByItsCharacters(QByteArrayView bytes, bool validUtf8)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return std::nullopt;
    const bool nul = bytes.contains('\0');
    if (!nul) {
        const bool control = std::any_of(bytes.begin(), bytes.end(), [](char b) {
            const auto c = static_cast<unsigned char>(b);
            return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
        });
        if (!validUtf8 || !control)
            return std::nullopt;
    }
    const qsizetype units = std::min<qsizetype>(bytes.size() / 2, 4096);
    const std::optional<Utf16Reading> le = readUtf16(bytes, units, true);
    const std::optional<Utf16Reading> be = readUtf16(bytes, units, false);
    const bool littleEndian = le && (!be || le->written >= be->written);
    const std::optional<Utf16Reading> reading = littleEndian ? le : be;
    if (!reading || reading->written * 10 < units * 9 || (nul ? !reading->delimits : reading->highBytes > 4))
        return std::nullopt;
    return littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE;
}

// The text of a CSV file: UTF-16 by its byte-order mark, or without one by
// its NUL bytes or the characters it makes; UTF-8 when the bytes are UTF-8, or UTF-8 but for a few
// bytes (fewer than its characters of more than one byte), which are
// replaced and whose lines are named; otherwise Windows-1252, the common
// spreadsheet export, so that no byte is replaced.
CsvText csvText(const QByteArray& bytes)
{
    CsvText out;
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(bytes.startsWith("\xff\xfe") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::Stateless);
        out.text = utf16.decode(QByteArrayView(bytes).sliced(2));
        return out;
    }
    const Utf8Scan scan = scanUtf8(bytes);
    std::optional<QStringDecoder::Encoding> utf16 = utf16WithoutMark(bytes);
    if (!utf16)
        utf16 = utf16ByItsCharacters(bytes, scan.invalid == 0);
    if (utf16) {
        QStringDecoder decoder(*utf16, QStringDecoder::Flag::Stateless);
        out.text = decoder.decode(bytes);
        return out;
    }
    if (scan.invalid == 0 || scan.invalid <= scan.multiByte) {
        QStringDecoder utf8(
            QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        out.text = utf8.decode(bytes);
        out.replacedLines = scan.invalidLines;
        return out;
    }
    out.windows1252 = true;
    out.text.resize(bytes.size());
    QChar* text = out.text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(kWindows1252From80[byte - 0x80]) : QChar(char16_t(byte));
    }
    return out;
}

} // namespace

QString detectDelimiter(QStringView text)
{
    static const std::array<QChar, 4> candidates { u',', u';', u'\t', u'|' };
    QList<QStringView> lines;
    qsizetype start = 0;
    while (lines.size() < 10 && start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        lines.append(text.mid(start, end - start));
        start = end + 1;
    }
    int best = -1;
    QChar chosen = u',';
    for (const QChar c : candidates) {
        if (!text.contains(c))
            continue;
        int score = 0;
        std::optional<qsizetype> previous;
        for (const QStringView line : lines) {
            if (line.isEmpty())
                continue;
            const qsizetype count = line.count(c);
            score += int(count);
            if (count > 0) {
                if (previous && *previous == count)
                    score += 2;
                previous = count;
            }
        }
        if (score > best) {
            best = score;
            chosen = c;
        }
    }
    return QString(chosen);
}

ReadResult readCsv(const QByteArray& bytes, Broken broken)
{
    CsvText decoded = csvText(bytes);
    QString& text = decoded.text;
    // A NUL is in no text: such a file is of another kind (or UTF-16 of
    // no Latin letters), and its rows would be garbage.
    if (text.contains(QChar(0))) {
        ReadResult refused;
        refused.error = QStringLiteral("it is not a text file, or its encoding could not be told (it holds NUL bytes); "
                                       "save it as \"CSV UTF-8\" and choose it again");
        return refused;
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringView body(text);
    if (body.startsWith(QChar(0xFEFF)))
        body = body.mid(1);
    QString delimiter;
    int firstLine = 1;
    if (body.startsWith(u"sep=")) {
        firstLine = 2;
        qsizetype end = body.indexOf(u'\n');
        if (end < 0)
            end = body.size();
        delimiter = body.mid(4, end - 4).trimmed().toString();
        body = body.mid(std::min(end + 1, body.size()));
    }
    if (delimiter.isEmpty())
        delimiter = detectDelimiter(body);
    ReadResult out = CsvRowParser(body, delimiter, broken, firstLine).run();
    out.windows1252 = decoded.windows1252;
    out.replacedLines = std::move(decoded.replacedLines);
    return out;
}

} // namespace spreadsheet
