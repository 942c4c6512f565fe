#include "utils/spreadsheet_rows.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QStringDecoder>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace spreadsheet {

namespace {

QString sheetRowsTooMany()
{
    return QStringLiteral("it has more than %1 rows").arg(kMaxRows);
}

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

// The text of a CSV file: UTF-16 by its byte-order mark, or without one by
// its NUL bytes; UTF-8 when the bytes are UTF-8, or UTF-8 but for a few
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
    if (const std::optional<QStringDecoder::Encoding> utf16 = utf16WithoutMark(bytes)) {
        QStringDecoder decoder(*utf16, QStringDecoder::Flag::Stateless);
        out.text = decoder.decode(bytes);
        return out;
    }
    const Utf8Scan scan = scanUtf8(bytes);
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

// ---- XLSX ------------------------------------------------------------------

// Reads the parts of a workbook, counting what they expand to.
class WorkbookParts {
public:
    explicit WorkbookParts(const QByteArray& bytes)
        : m_bytes(bytes)
    {
        m_buffer.setData(m_bytes);
        m_zip.setIoDevice(&m_buffer);
    }

    bool open() { return m_zip.open(QuaZip::mdUnzip); }

    // Nothing when the part is absent; sets `error` when it cannot be read.
    std::optional<QByteArray> part(const QString& name)
    {
        if (!m_zip.setCurrentFile(name, QuaZip::csInsensitive))
            return std::nullopt;
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("the workbook is damaged");
            return std::nullopt;
        }
        QByteArray out;
        std::array<char, 64 * 1024> chunk {};
        for (;;) {
            const qint64 got = file.read(chunk.data(), qint64(chunk.size()));
            if (got < 0) {
                error = QStringLiteral("the workbook is damaged");
                return std::nullopt;
            }
            if (got == 0)
                break;
            m_expanded += got;
            if (m_expanded > kMaxExpandedBytes) {
                error = QStringLiteral("it expands past %1 MB").arg(kMaxExpandedBytes / (1024 * 1024));
                return std::nullopt;
            }
            out.append(chunk.data(), qsizetype(got));
        }
        file.close();
        if (file.getZipError() != UNZ_OK) {
            error = QStringLiteral("the workbook is damaged");
            return std::nullopt;
        }
        return out;
    }

    QString error;

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QuaZip m_zip;
    qint64 m_expanded = 0;
};

QStringView attributeByLocalName(const QXmlStreamAttributes& attributes, QLatin1StringView name)
{
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == name)
            return a.value();
    return {};
}

// The path of the first sheet in workbook order, or nothing when the workbook names none.
std::optional<QString> firstSheetPath(const QByteArray& workbook, const std::optional<QByteArray>& rels)
{
    QString relId;
    {
        QXmlStreamReader xml(workbook);
        while (!xml.atEnd() && relId.isEmpty()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
                relId = attributeByLocalName(xml.attributes(), QLatin1StringView("id")).toString();
        }
        if (xml.hasError() || relId.isEmpty())
            return std::nullopt;
    }
    if (rels) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                continue;
            if (xml.attributes().value(QLatin1StringView("Id")) != relId)
                continue;
            const QString target = xml.attributes().value(QLatin1StringView("Target")).toString();
            if (target.startsWith(u'/'))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

QStringList sharedStrings(const QByteArray& xmlBytes, bool& ok)
{
    QStringList out;
    QXmlStreamReader xml(xmlBytes);
    QString current;
    bool inItem = false;
    int phonetic = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"si") {
                inItem = true;
                current.clear();
            } else if (xml.name() == u"rPh") {
                ++phonetic;
            } else if (xml.name() == u"t" && inItem && phonetic == 0) {
                current += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == u"si") {
                out.append(current);
                inItem = false;
            } else if (xml.name() == u"rPh") {
                --phonetic;
            }
            break;
        default:
            break;
        }
    }
    ok = !xml.hasError();
    return out;
}

enum class NumberKind { plain, date, time };

NumberKind kindOfFormatCode(QString code)
{
    // Quoted text, bracketed colours and conditions and escaped characters say nothing of dates.
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            bracket = std::max(0, bracket - 1);
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (bracket == 0) {
            bare += c.toLower();
        }
    }
    const bool date = bare.contains(u'y') || bare.contains(u'd');
    const bool time = bare.contains(u'h') || bare.contains(u's');
    if (date)
        return NumberKind::date;
    if (time)
        return NumberKind::time;
    if (bare.contains(u'm'))
        return NumberKind::date;
    return NumberKind::plain;
}

NumberKind kindOfBuiltInFormat(int id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return NumberKind::date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return NumberKind::time;
    return NumberKind::plain;
}

// The number kind of each cell style, in cellXfs order.
QList<NumberKind> styleKinds(const QByteArray& xmlBytes)
{
    QHash<int, NumberKind> custom;
    QList<NumberKind> out;
    QXmlStreamReader xml(xmlBytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"numFmt") {
                const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
                custom.insert(id, kindOfFormatCode(xml.attributes().value(QLatin1StringView("formatCode")).toString()));
            } else if (xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (xml.name() == u"xf" && inCellXfs) {
                const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
                out.append(custom.contains(id) ? custom.value(id) : kindOfBuiltInFormat(id));
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return out;
}

QString isoUtc(const QDateTime& at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

QString serialDateText(double serial, NumberKind kind)
{
    if (kind == NumberKind::time) {
        const double fraction = serial - std::floor(serial);
        qint64 seconds = qint64(std::llround(fraction * 86400.0)) % 86400;
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    return isoUtc(epoch.addMSecs(qint64(std::llround(serial * 86400000.0))));
}

// The format's last column is XFD, the 16384th.
constexpr int kMaxColumns = 16384;

bool isColumnLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// 0-based column of a reference such as "AB12"; -1 when it has no letters,
// kMaxColumns for any column past XFD (counting stops there, so no number of
// letters overflows).
int columnOfReference(QStringView ref)
{
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        if (!isColumnLetter(ref[i]))
            return -1;
        col = col * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (col > kMaxColumns)
            return kMaxColumns;
    }
    return i == 0 ? -1 : col - 1;
}

int rowOfReference(QStringView ref)
{
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    return ref.mid(i).toInt();
}

// What a cell's `t` says it holds: the type names of the format, any other
// (or none) a number.
enum class CellType { number, shared, inlineText, boolean, text, date };

CellType cellTypeOf(QStringView t)
{
    if (t == u"s")
        return CellType::shared;
    if (t == u"inlineStr")
        return CellType::inlineText;
    if (t == u"b")
        return CellType::boolean;
    if (t == u"str" || t == u"e")
        return CellType::text;
    if (t == u"d")
        return CellType::date;
    return CellType::number;
}

struct SheetCell {
    CellType type = CellType::number;
    int style = -1;
    QString value;
    QString inlineText;
    std::optional<QString> formula;
    bool hasValue = false;
};

// A number's text as plain ASCII: an optional minus, digits, and for a
// decimal a point with digits after it and an exponent, each optional. What
// std::from_chars reads of such a text is what QString::toDouble and
// toLongLong read; any other text (a plus sign, "inf", blanks, more than 64
// characters) is left to those.
struct PlainNumberText {
    std::array<char, 64> chars;
    qsizetype size = 0;
    bool integer = false; // a minus and digits only
};

std::optional<PlainNumberText> plainNumberText(QStringView raw)
{
    PlainNumberText out;
    if (raw.size() > qsizetype(out.chars.size()))
        return std::nullopt;
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < raw.size() && raw[i] >= u'0' && raw[i] <= u'9')
            ++i;
        return i - from;
    };
    if (i < raw.size() && raw[i] == u'-')
        ++i;
    const qsizetype whole = digits();
    if (whole == 0)
        return std::nullopt;
    out.integer = i == raw.size();
    if (i < raw.size() && raw[i] == u'.') {
        ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i < raw.size() && (raw[i] == u'e' || raw[i] == u'E')) {
        ++i;
        if (i < raw.size() && (raw[i] == u'+' || raw[i] == u'-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != raw.size())
        return std::nullopt;
    for (qsizetype k = 0; k < raw.size(); ++k)
        out.chars[std::size_t(k)] = char(raw[k].unicode());
    out.size = raw.size();
    return out;
}

// A number cell's text: the number in decimal, or the date or time its
// style makes it.
QString numberCellText(const QString& raw, NumberKind kind)
{
    if (const std::optional<PlainNumberText> plain = plainNumberText(raw)) {
        const char* begin = plain->chars.data();
        const char* end = begin + plain->size;
        // Up to 18 digits always fit in a 64-bit integer.
        if (plain->integer && plain->size - (plain->chars[0] == '-' ? 1 : 0) <= 18) {
            qlonglong integer = 0;
            std::from_chars(begin, end, integer);
            if (kind != NumberKind::plain)
                return serialDateText(double(integer), kind);
            // Already in its shortest form ("12", not "012", "-0"): as written.
            const bool shortest = (plain->chars[plain->chars[0] == '-' ? 1 : 0] != '0' && integer != 0)
                || (plain->size == 1 && integer == 0);
            return shortest ? raw : QString::number(integer);
        }
        if (!plain->integer) {
            double number = 0;
            const auto [at, ec] = std::from_chars(begin, end, number);
            // A decimal no integer reading takes; past a double's range, or
            // below its normal numbers, it is left to Qt's reading.
            if (ec == std::errc() && at == end && std::isfinite(number)
                && (number == 0 || std::abs(number) >= std::numeric_limits<double>::min())) {
                if (kind != NumberKind::plain)
                    return serialDateText(number, kind);
                return decimalText(number);
            }
        }
    }
    bool ok = false;
    const double number = raw.toDouble(&ok);
    if (!ok)
        return raw;
    if (kind != NumberKind::plain)
        return serialDateText(number, kind);
    bool whole = false;
    const qlonglong integer = raw.toLongLong(&whole);
    if (whole)
        return QString::number(integer);
    return decimalText(number);
}

QString cellText(const SheetCell& c, const QStringList& shared, const QList<NumberKind>& kinds)
{
    if (c.formula)
        return *c.formula;
    switch (c.type) {
    case CellType::shared: {
        bool ok = false;
        const int index = c.value.toInt(&ok);
        return ok && index >= 0 && index < shared.size() ? shared.at(index) : QString();
    }
    case CellType::inlineText:
        return c.inlineText;
    case CellType::boolean:
        return c.value.trimmed() == u"1" ? QStringLiteral("true") : QStringLiteral("false");
    case CellType::text:
        return c.value;
    case CellType::date: {
        const QDateTime at = QDateTime::fromString(c.value, Qt::ISODateWithMs);
        return at.isValid() ? isoUtc(QDateTime(at.date(), at.time(), QTimeZone::utc())) : c.value;
    }
    case CellType::number:
        break;
    }
    const QString raw = c.value.trimmed();
    if (raw.isEmpty())
        return QString();
    return numberCellText(raw, c.style >= 0 && c.style < kinds.size() ? kinds.at(c.style) : NumberKind::plain);
}

ReadResult readSheet(const QByteArray& xmlBytes, const QStringList& shared, const QList<NumberKind>& kinds)
{
    ReadResult out;
    struct UsedRow {
        int row;
        QStringList cells;
    };
    QList<UsedRow> used;
    int columns = 0;
    int lastRow = 0;
    int nextRow = 1;
    QXmlStreamReader xml(xmlBytes);
    int rowNumber = 0;
    int nextColumn = 0;
    QStringList rowCells;
    bool rowUsed = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"row") {
            const QStringView r = xml.attributes().value(QLatin1StringView("r"));
            rowNumber = r.isEmpty() ? nextRow : r.toInt();
            if (rowNumber <= 0) {
                out.error = QStringLiteral("the workbook is damaged");
                return out;
            }
            nextRow = rowNumber + 1;
            nextColumn = 0;
            rowCells = QStringList();
            rowUsed = false;
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"row") {
            if (rowUsed) {
                used.append({ rowNumber, std::move(rowCells) });
                rowCells = QStringList();
                lastRow = std::max(lastRow, rowNumber);
            }
        } else if (token == QXmlStreamReader::StartElement && xml.name() == u"c") {
            SheetCell cell;
            int column = nextColumn;
            {
                // The cell's attributes in one pass, the first of each name
                // (as QXmlStreamAttributes::value finds it). Their copy goes
                // before the next token: held, it would make the reader copy
                // its list of attributes at the next element.
                const QXmlStreamAttributes attributes = xml.attributes();
                QStringView ref, type, style;
                bool hasRef = false, hasType = false, hasStyle = false;
                for (const QXmlStreamAttribute& a : attributes) {
                    const QStringView name = a.qualifiedName();
                    if (name.size() != 1)
                        continue;
                    if (name == u"r" && !hasRef) {
                        ref = a.value();
                        hasRef = true;
                    } else if (name == u"t" && !hasType) {
                        type = a.value();
                        hasType = true;
                    } else if (name == u"s" && !hasStyle) {
                        style = a.value();
                        hasStyle = true;
                    }
                }
                if (!ref.isEmpty()) {
                    column = columnOfReference(ref);
                    if (rowNumber == 0)
                        rowNumber = rowOfReference(ref);
                }
                cell.type = cellTypeOf(type);
                cell.style = hasStyle ? style.toInt() : -1;
            }
            if (column < 0) {
                out.error = QStringLiteral("the workbook is damaged");
                return out;
            }
            if (column >= kMaxColumns) {
                out.error = QStringLiteral("it has a cell past the last column, XFD");
                return out;
            }
            nextColumn = column + 1;
            while (!xml.atEnd()) {
                const auto inner = xml.readNext();
                if (inner == QXmlStreamReader::EndElement && xml.name() == u"c")
                    break;
                if (inner != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"v") {
                    cell.value = xml.readElementText();
                    cell.hasValue = true;
                } else if (xml.name() == u"f") {
                    const QString f = xml.readElementText();
                    if (!f.isEmpty()) {
                        cell.formula = f;
                        cell.hasValue = true;
                    }
                } else if (xml.name() == u"t") {
                    cell.inlineText += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    cell.hasValue = true;
                }
            }
            if (!cell.hasValue)
                continue;
            // Only a row with a value counts: formatting a whole column leaves
            // empty styled cells down to the format's last row.
            if (rowNumber > kMaxRows) {
                out.error = sheetRowsTooMany();
                return out;
            }
            while (rowCells.size() <= column)
                rowCells.append(QString());
            rowCells[column] = cellText(cell, shared, kinds);
            columns = std::max(columns, column + 1);
            rowUsed = true;
        }
    }
    if (xml.hasError()) {
        out.error = QStringLiteral("the workbook is damaged");
        return out;
    }
    if (lastRow == 0)
        return out;
    if (qint64(lastRow) * columns > kMaxCells) {
        out.error = QStringLiteral("it has more than %1 cells").arg(kMaxCells);
        return out;
    }
    out.rows.reserve(lastRow);
    const QStringList blank(columns, QString());
    for (int r = 0; r < lastRow; ++r)
        out.rows.append(blank);
    for (UsedRow& row : used) {
        while (row.cells.size() < columns)
            row.cells.append(QString());
        out.rows[row.row - 1] = std::move(row.cells);
    }
    return out;
}

} // namespace

QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
}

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

QString decimalText(double value)
{
    std::array<char, 64> buffer {};
    // The shortest digits that read back as `value`; the plain form of
    // std::to_chars would write a large whole number's exact binary value
    // (12345678901234569216 for 1.234567890123457e19), digits no file holds.
    const auto [end, ec]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    if (ec != std::errc())
        return QString::number(value, 'g', 17);
    const std::string_view scientific(buffer.data(), size_t(end - buffer.data()));
    if (!std::isfinite(value))
        return QString::fromLatin1(scientific);
    // "-1.2345e+19": the sign, the digits without the point, the exponent.
    const bool negative = scientific.front() == '-';
    const size_t e = scientific.find('e');
    std::array<char, 32> digits {};
    int count = 0;
    for (const char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.')
            digits[std::size_t(count++)] = c;
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
        scientific.data() + scientific.size(), exponent);
    // The same digits with the point moved; the shorter form is kept, the
    // positional one on a tie (as std::to_chars chooses).
    const std::size_t sign = negative ? 1 : 0;
    const std::size_t positionalSize = sign
        + (exponent >= count - 1 ? std::size_t(exponent) + 1
                : exponent >= 0  ? std::size_t(count) + 1
                                 : std::size_t(count) + std::size_t(-exponent) + 1);
    // Room for ".0" after either form.
    std::array<char, 68> shown {};
    std::size_t size = 0;
    const auto put = [&](char c) { shown[size++] = c; };
    if (positionalSize <= scientific.size()) {
        if (negative)
            put('-');
        if (exponent >= count - 1) {
            for (int i = 0; i < count; ++i)
                put(digits[std::size_t(i)]);
            for (int i = count - 1; i < exponent; ++i)
                put('0');
        } else if (exponent >= 0) {
            for (int i = 0; i < count; ++i) {
                put(digits[std::size_t(i)]);
                if (i == exponent)
                    put('.');
            }
        } else {
            put('0');
            put('.');
            for (int i = -1; i > exponent; --i)
                put('0');
            for (int i = 0; i < count; ++i)
                put(digits[std::size_t(i)]);
        }
    } else {
        for (const char c : scientific)
            put(c);
    }
    const std::string_view text(shown.data(), size);
    if (text.find('.') == std::string_view::npos && text.find('e') == std::string_view::npos) {
        put('.');
        put('0');
    }
    return QString::fromLatin1(shown.data(), qsizetype(size));
}

ReadResult readCsv(const QByteArray& bytes, Broken broken)
{
    CsvText decoded = csvText(bytes);
    QString& text = decoded.text;
    // A NUL is in no text: such a file is of another kind (or UTF-16 of
    // no Latin letters), and its rows would be garbage.
    if (text.contains(QChar(0))) {
        ReadResult refused;
        refused.error = QStringLiteral("it is not a text file (it holds NUL bytes); save it as CSV in UTF-8");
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

ReadResult readXlsx(const QByteArray& bytes)
{
    ReadResult out;
    const QString damaged = QStringLiteral("the workbook is damaged");
    WorkbookParts parts(bytes);
    if (!parts.open()) {
        out.error = damaged;
        return out;
    }
    const auto fail = [&](const QString& reason) {
        out.error = parts.error.isEmpty() ? reason : parts.error;
        return out;
    };
    const std::optional<QByteArray> workbook = parts.part(QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        return fail(damaged);
    const std::optional<QByteArray> rels = parts.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!parts.error.isEmpty())
        return fail(damaged);
    const std::optional<QString> sheetPath = firstSheetPath(*workbook, rels);
    if (!sheetPath)
        return fail(damaged);
    QStringList shared;
    if (const auto sst = parts.part(QStringLiteral("xl/sharedStrings.xml"))) {
        bool ok = true;
        shared = sharedStrings(*sst, ok);
        if (!ok)
            return fail(damaged);
    } else if (!parts.error.isEmpty()) {
        return fail(damaged);
    }
    QList<NumberKind> kinds;
    if (const auto styles = parts.part(QStringLiteral("xl/styles.xml")))
        kinds = styleKinds(*styles);
    else if (!parts.error.isEmpty())
        return fail(damaged);
    const std::optional<QByteArray> sheet = parts.part(*sheetPath);
    if (!sheet)
        return fail(damaged);
    return readSheet(*sheet, shared, kinds);
}

ReadResult read(const QString& fileName, const QByteArray& bytes, Broken broken)
{
    if (bytes.size() > kMaxFileBytes) {
        ReadResult out;
        out.error = QStringLiteral("it is larger than %1 MB").arg(kMaxFileBytes / (1024 * 1024));
        return out;
    }
    const QString extension = extensionOf(fileName);
    if (extension == u"csv")
        return readCsv(bytes, broken);
    if (extension == u"xlsx")
        return readXlsx(bytes);
    ReadResult out;
    // The older binary workbook is a format of its own, which this reader does not take.
    out.error = extension == u"xls"
        ? QStringLiteral("an .xls workbook (Excel 97-2003) cannot be read; save it as .xlsx or .csv and pick that file")
        : QStringLiteral("only CSV and XLSX files can be read");
    return out;
}

} // namespace spreadsheet
