// The XLSX reader: the first sheet of a workbook, its shared strings and
// the number formats that make a cell a date or a time.

#include "utils/spreadsheet_rows.h"

#include "utils/spreadsheet_rows_private.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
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
        // Returns with `error` still empty, which is how readXlsx tells a part that is merely
        // absent from one that failed. The name is matched without regard to case.
        if (!m_zip.setCurrentFile(name, QuaZip::csInsensitive))
            return std::nullopt;
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("the workbook is damaged");
            return std::nullopt;
        }
        QByteArray out;
        // Read in pieces, so that a part that expands too far is stopped on the way instead of
        // after all of it is in memory.
        std::array<char, 64 * 1024> chunk {};
        for (;;) {
            const qint64 got = file.read(chunk.data(), qint64(chunk.size()));
            if (got < 0) {
                error = QStringLiteral("the workbook is damaged");
                return std::nullopt;
            }
            if (got == 0)
                break;
            // Counts the bytes that really come out, and goes on from one part to the next: parts
            // of 60 MB and 50 MB are each under the limit of 100 MB, but the second one fails.
            m_expanded += got;
            if (m_expanded > kMaxExpandedBytes) {
                error = QStringLiteral("it expands past %1 MB").arg(kMaxExpandedBytes / (1024 * 1024));
                return std::nullopt;
            }
            out.append(chunk.data(), qsizetype(got));
        }
        // The zip library compares the checksum when a fully read part is closed, so the error has
        // to be asked for after close(). Asked before, it would miss data that unpacks but is
        // wrong.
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
    // Declared after m_buffer and so destroyed before it: the archive reads through that buffer
    // and must not outlive it.
    QuaZip m_zip;
    qint64 m_expanded = 0;
};

// Finds "r:id" by "id" whatever prefix the workbook binds to the namespace. The view points into
// `attributes`, so a caller with a temporary list has to copy the text within the same expression,
// as firstSheetPath does.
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
        // Stops at the first sheet that has an id. The id is a key into the relationships, not a
        // path, so a second part is needed to find the file.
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
            // A target with a leading slash counts from the root of the archive, any other from
            // the folder of the workbook: "/xl/worksheets/sheet2.xml" and "worksheets/sheet2.xml"
            // both give "xl/worksheets/sheet2.xml".
            if (target.startsWith(u'/'))
                return target.mid(1);
            return QStringLiteral("xl/") + target;
        }
    }
    // Reached when the relationships are absent or do not list the id. The usual name is tried
    // then; if there is no such part, readXlsx reports the workbook as damaged.
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// Cells refer to these strings by position, so each item adds exactly one entry, an empty item
// too; leaving one out would shift the text of the cells after it. `ok` turns false when the XML
// is malformed.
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
                // Formatted text is split into runs, each with its own "t", so the pieces are
                // joined: "Jo" and "hn" become "John". Text inside "rPh" is a reading aid for the
                // characters, not part of the cell, and is passed over.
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

// Sorts a format code by the letters left after literals are removed: "yyyy-mm-dd hh:mm" is a
// date, "hh:mm:ss" a time, "0.00" plain.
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
            // Without this the "d" of "[Red]0.00" would turn a plain number into a date.
            ++bracket;
        } else if (c == u']') {
            bracket = std::max(0, bracket - 1);
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // These three characters take the next one as their operand, so it is skipped along
            // with them: the "d" in "0\d" is a literal letter.
            ++i;
        } else if (bracket == 0) {
            bare += c.toLower();
        }
    }
    const bool date = bare.contains(u'y') || bare.contains(u'd');
    const bool time = bare.contains(u'h') || bare.contains(u's');
    // A date wins over a time because the text of a date also carries the time of day, while the
    // text of a time would lose the day.
    if (date)
        return NumberKind::date;
    if (time)
        return NumberKind::time;
    // "m" can be a month or minutes, so it decides nothing while another letter is there: "mm:ss"
    // was already taken as a time by its "s". Alone, as in "mmm", it is a month.
    if (bare.contains(u'm'))
        return NumberKind::date;
    return NumberKind::plain;
}

// Covers the ids that a workbook may use without spelling out a code. styleKinds asks here after
// looking for a code in the file, so a definition in the workbook wins.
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
    // Other parts of the style sheet hold "xf" elements too. Counting those would shift the list,
    // and a cell's style number would then pick the wrong kind.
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
                // Works in one pass because the format puts its number formats ahead of the cell
                // styles, so `custom` is filled by now. A style without a format id gets 0, which
                // is plain unless the file defines it.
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

// Turns a count of days into text: 45292.5 as a date gives "2024-01-01T12:00:00.000Z", and 1.75 as
// a time gives "18:00:00".
QString serialDateText(double serial, NumberKind kind)
{
    if (kind == NumberKind::time) {
        // The whole days are dropped. floor() rounds down for negatives as well, so the fraction
        // stays at or above 0: -0.25 gives 0.75.
        const double fraction = serial - std::floor(serial);
        // The remainder is needed after rounding: 0.999999 of a day is 86399.9 seconds, which
        // rounds to 86400 and would print as "24:00:00"; it becomes "00:00:00".
        qint64 seconds = qint64(std::llround(fraction * 86400.0)) % 86400;
        return QStringLiteral("%1:%2:%3")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    // Day 0 lies two days before 1 January 1900 because the format counts a 29 February 1900 that
    // did not exist. With this start, serial 61 is 1 March 1900, as spreadsheets show it.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    return isoUtc(epoch.addMSecs(qint64(std::llround(serial * 86400000.0))));
}

// The format's last column is XFD, the 16384th.
constexpr int kMaxColumns = 16384;

// QChar::isLetter also accepts letters of other alphabets, for which the distance from "A" in
// columnOfReference would be no column number.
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
        // Letters are digits of base 26 that run from 1 to 26, with no zero. "AB" is 1 * 26 + 2 =
        // 28, so index 27; "XFD" comes to exactly 16384, index 16383, and is the last one
        // accepted.
        col = col * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (col > kMaxColumns)
            return kMaxColumns;
    }
    return i == 0 ? -1 : col - 1;
}

// "AB12" gives 12. A reference without a readable number after its letters gives 0, which
// readSheet uses for "row not known".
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
    // Both carry their text in the value itself: the string a formula produced, or an error such
    // as "#N/A".
    if (t == u"str" || t == u"e")
        return CellType::text;
    if (t == u"d")
        return CellType::date;
    return CellType::number;
}

struct SheetCell {
    CellType type = CellType::number;
    // -1 when the cell names no style; cellText then treats its number as plain.
    int style = -1;
    QString value;
    QString inlineText;
    std::optional<QString> formula;
    // Tells a cell with content from one that has just a style. readSheet drops the latter, so
    // that formatting alone does not make the table larger.
    bool hasValue = false;
};

// A number's text as plain ASCII: an optional minus, digits, and for a
// decimal a point with digits after it and an exponent, each optional. What
// std::from_chars reads of such a text is what QString::toDouble and
// toLongLong read; any other text (a plus sign, "inf", blanks, more than 64
// characters) is left to those.
struct PlainNumberText {
    // Left unset past `size` and without a closing NUL, so it has to be read together with `size`.
    std::array<char, 64> chars;
    qsizetype size = 0;
    bool integer = false; // a minus and digits only
};

// Checks the whole text before anything is converted, since std::from_chars would stop quietly at
// the first character it cannot use. "-12", "1.50" and "2e-3" pass; ".5", "5." and "+1" do not.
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
    // True when the first run of digits reaches the end: "12" and "012" are integers, "12.0" and
    // "1e3" are not.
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
    // Every character was matched above as an ASCII digit, sign, point or exponent letter, so
    // narrowing it to char loses nothing.
    for (qsizetype k = 0; k < raw.size(); ++k)
        out.chars[std::size_t(k)] = char(raw[k].unicode());
    out.size = raw.size();
    return out;
}

// A number cell's text: the number in decimal, or the date or time its
// style makes it.
QString numberCellText(const QString& raw, NumberKind kind)
{
    // Tries the quick reading of plain ASCII first; whatever that does not settle falls through to
    // Qt's conversions below.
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
            // Leading zeros and a negative zero are normalised: "012" becomes "12" and "-0"
            // becomes "0". Returning `raw` otherwise saves building a new string.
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
                // A number written with a point or an exponent keeps a fractional part in its
                // text, whatever its value: "2.50" gives "2.5" and "1e3" gives "1000.0".
                return decimalText(number);
            }
        }
    }
    bool ok = false;
    const double number = raw.toDouble(&ok);
    // Text that is no number at all is kept as it stands rather than refused.
    if (!ok)
        return raw;
    if (kind != NumberKind::plain)
        return serialDateText(number, kind);
    bool whole = false;
    // Integers of 19 digits or more arrive here. Those that fit in 64 bits keep every digit;
    // "12345678901234567890" does not fit and comes out as the double's shortest digits,
    // "12345678901234567000.0".
    const qlonglong integer = raw.toLongLong(&whole);
    if (whole)
        return QString::number(integer);
    return decimalText(number);
}

QString cellText(const SheetCell& c, const QStringList& shared, const QList<NumberKind>& kinds)
{
    // The formula wins over its stored result: a cell with formula "A1+B1" and value "3" gives
    // "A1+B1".
    if (c.formula)
        return *c.formula;
    switch (c.type) {
    case CellType::shared: {
        bool ok = false;
        const int index = c.value.toInt(&ok);
        // An index outside the list gives an empty cell, not an error. `ok` has to be checked
        // because toInt returns 0 for unreadable text, which would pick the first string.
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
        // A text without a zone is parsed as local time. Its date and clock reading are set again
        // as UTC, so that "2024-01-31T08:00:00" does not shift with the time zone of the machine.
        // Text that is no date is returned as written.
        return at.isValid() ? isoUtc(QDateTime(at.date(), at.time(), QTimeZone::utc())) : c.value;
    }
    case CellType::number:
        break;
    }
    const QString raw = c.value.trimmed();
    if (raw.isEmpty())
        return QString();
    // A style number the style sheet does not list counts as plain, which also covers a workbook
    // without a style sheet.
    return numberCellText(raw, c.style >= 0 && c.style < kinds.size() ? kinds.at(c.style) : NumberKind::plain);
}

// Collects the rows that hold values, then builds the full table. The width and the last row are
// known only at the end, so the limit on cells can be checked before blank rows are filled in.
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
    // The number of a row that does not state its own: one after the row before it.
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
            // A number that cannot be read becomes 0 and is refused just below. Later code relies
            // on this, as it uses the row number minus one as an index.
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
                // The row's cells are moved out, so the list is set anew on the next line before
                // it is used again.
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
                    // Replaces the running position, so cells left out of the file leave a gap:
                    // "A1" followed by "D1" puts the second cell at index 3.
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
            // Catches both ways past the end: the capped result of columnOfReference, and a cell
            // without a reference that follows one in XFD.
            if (column >= kMaxColumns) {
                out.error = QStringLiteral("it has a cell past the last column, XFD");
                return out;
            }
            // Moves on before it is known whether the cell holds anything, because an empty cell
            // still takes up its column for a next one without a reference.
            nextColumn = column + 1;
            // Reads up to the cell's own end tag. On malformed XML atEnd() turns true and ends
            // both loops, and the check after them reports the damage.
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
                    // Cells that share a formula written in another cell can have an empty element
                    // here. They keep no formula, so their stored value is used.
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
            // Fills the columns that the file skipped with empty texts, so that index and column
            // agree. If a reference occurs twice in a row, the later cell replaces the earlier
            // one.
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
    // A sheet without any value is a valid file: no rows and no error.
    if (lastRow == 0)
        return out;
    // Widened before multiplying, since 200000 rows of 16384 columns are 3276800000 cells, more
    // than an int holds. A single value in Z200000 is already refused: 200000 * 26 is 5200000.
    if (qint64(lastRow) * columns > kMaxCells) {
        out.error = QStringLiteral("it has more than %1 cells").arg(kMaxCells);
        return out;
    }
    out.rows.reserve(lastRow);
    // The blank rows share this one list until a row is replaced, so empty stretches cost little
    // memory.
    const QStringList blank(columns, QString());
    for (int r = 0; r < lastRow; ++r)
        out.rows.append(blank);
    for (UsedRow& row : used) {
        while (row.cells.size() < columns)
            row.cells.append(QString());
        // The index is in range because each row number is at least 1 and lastRow is the largest
        // of them. A row number that occurs twice keeps the later row.
        out.rows[row.row - 1] = std::move(row.cells);
    }
    return out;
}

} // namespace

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
    // Infinity and NaN are written as words without an exponent, so the parsing below would have
    // nothing to find.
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
    // std::from_chars takes a minus but not a plus, so the plus of "e+19" is stepped over first.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
        scientific.data() + scientific.size(), exponent);
    // The same digits with the point moved; the shorter form is kept, the
    // positional one on a tie (as std::to_chars chooses).
    const std::size_t sign = negative ? 1 : 0;
    // Lengths without the added ".0", for a point after, inside or before the digits: 1500 has 4
    // characters, 12.5 has 4 and 0.025 has 5.
    const std::size_t positionalSize = sign
        + (exponent >= count - 1 ? std::size_t(exponent) + 1
                : exponent >= 0  ? std::size_t(count) + 1
                                 : std::size_t(count) + std::size_t(-exponent) + 1);
    // Room for ".0" after either form.
    std::array<char, 68> shown {};
    std::size_t size = 0;
    const auto put = [&](char c) { shown[size++] = c; };
    // 0.001 ties with "1e-03" at five characters and stays positional; 0.0001 would need six and
    // is written "1e-04".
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
            // Writes one zero fewer than the exponent's size: for 0.025 the exponent is -2, so a
            // single zero follows the point.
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
    // Marks a whole number as a decimal, so that 1000 reads "1000.0". The scientific form is left
    // alone, since ".0" after an exponent would make it unreadable as a number.
    if (text.find('.') == std::string_view::npos && text.find('e') == std::string_view::npos) {
        put('.');
        put('0');
    }
    return QString::fromLatin1(shown.data(), qsizetype(size));
}

// Reads the supporting parts before the sheet, because cells hold just indexes into the shared
// strings and styles. The workbook part and the sheet itself are required; the others may be
// absent.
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
        // The reason recorded while unpacking is more exact, such as the size limit, so it goes
        // before the general one.
        out.error = parts.error.isEmpty() ? reason : parts.error;
        return out;
    };
    const std::optional<QByteArray> workbook = parts.part(QStringLiteral("xl/workbook.xml"));
    if (!workbook)
        return fail(damaged);
    const std::optional<QByteArray> rels = parts.part(QStringLiteral("xl/_rels/workbook.xml.rels"));
    // Absent relationships are accepted, as firstSheetPath has a fallback for them. Ones that
    // could not be unpacked are not, or the wrong sheet might be read without notice.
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
    // Stays empty when the workbook has no styles, and then date serials come out as plain
    // numbers.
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

} // namespace spreadsheet
