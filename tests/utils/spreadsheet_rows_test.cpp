// The spreadsheet reader: each fixture file to its rows or to its error, the
// delimiter scoring, the caps, and the XLSX cell kinds.

#include "xlsx_fixture.h"

#include "utils/csv_file_mixin.h"
#include "utils/spreadsheet_rows.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs the spreadsheet reader from raw bytes to rows or an error text. CSV bytes come from fixture
// files on disk or from literals, while workbooks are built in memory by xlsx_fixture. Both go
// through spreadsheet::read, which picks the format by the file name's extension, or straight to
// the CSV or XLSX reader. The result carries the rows and the error, and for CSV also how the
// bytes were decoded and which lines had characters replaced. The CsvFileMixin checks sit on top
// of this and turn a result into the message a user reads; they swap a shared file picker and must
// put the old one back.
QByteArray sheetFixture(const char* name)
{
    // The macro has to expand to a string literal, because it is joined to the "/" and turned into
    // a QString at compile time.
    QFile f(QStringLiteral(KESTRUM_SHEET_FIXTURES "/") + QString::fromLatin1(name));
    // A fatal ASSERT cannot be used in a function that returns a value. After a failed open the
    // bytes are empty and the test goes on, so for a fixture expected to give no rows this line is
    // what reports the missing file.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The header is an ordinary first row here: the reader does not set it apart from the data.
const spreadsheet::Rows kPeople {
    { QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("company") },
    { QStringLiteral("Ada Lovelace"), QStringLiteral("ada@engines.io"), QStringLiteral("Analytical") },
    { QStringLiteral("Grace Hopper"), QStringLiteral("grace@navy.mil"), QStringLiteral("COBOL Works") },
};

// An empty error means success, and that holds even with no rows: a file of blank lines alone
// expects both to be empty. Where an error is expected the rows must be empty too, so nothing read
// before the failure is handed on.
struct CsvCase {
    const char* file;
    spreadsheet::Rows rows;
    QString error;
};

class SpreadsheetCsvFixtures : public testing::TestWithParam<CsvCase> { };

TEST_P(SpreadsheetCsvFixtures, ReadsTheFileToItsRowsOrItsError)
{
    // The same name finds the fixture on disk and gives the reader the extension it goes by, so
    // each fixture needs its real ".csv" ending.
    const CsvCase& c = GetParam();
    const spreadsheet::ReadResult r = spreadsheet::read(QString::fromLatin1(c.file), sheetFixture(c.file));
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.rows, c.rows);
}

// Each fixture covers one rule of the format. A comma in a semicolon file stays in its cell, as in
// "Analytical, Ltd"; a line break within quotes stays in the cell as \n; and a "sep=" line sets
// the delimiter without becoming a row.
INSTANTIATE_TEST_SUITE_P(Files, SpreadsheetCsvFixtures,
    testing::Values(CsvCase { "plain_lf.csv", kPeople, {} },
        // The mark and Windows line ends change nothing.
        CsvCase { "bom_crlf.csv", kPeople, {} },
        CsvCase { "semicolons.csv",
            { { QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("company") },
                { QStringLiteral("Ada Lovelace"), QStringLiteral("ada@engines.io"), QStringLiteral("Analytical, Ltd") },
                { QStringLiteral("Grace Hopper"), QStringLiteral("grace@navy.mil"), QStringLiteral("COBOL Works") } },
            {} },
        CsvCase { "quoted_line_break.csv",
            { { QStringLiteral("name"), QStringLiteral("note") },
                { QStringLiteral("Ada Lovelace"), QStringLiteral("likes, commas\nand line breaks") } },
            {} },
        CsvCase { "sep_line.csv",
            { { QStringLiteral("name"), QStringLiteral("email") },
                { QStringLiteral("Ada Lovelace"), QStringLiteral("ada@engines.io") } },
            {} },
        // Doubled quotes, a quote inside an unquoted field, untrimmed cells; blank rows dropped.
        CsvCase { "doubled_quotes_blank_rows.csv",
            { { QStringLiteral("name"), QStringLiteral("quote") },
                { QStringLiteral("Ada \"the Countess\""), QStringLiteral("  spaced  ") },
                { QStringLiteral("Grace"), QStringLiteral("a\"b") } },
            {} },
        CsvCase { "only_blank_lines.csv", {}, {} },
        CsvCase { "unclosed_quote.csv", {}, QStringLiteral("a quoted field is never closed") }));

TEST(SpreadsheetRows, ExtensionIsTheLowerCasedTextAfterTheLastDot)
{
    EXPECT_EQ(spreadsheet::extensionOf(QStringLiteral("contacts.CSV")), QStringLiteral("csv"));
    EXPECT_EQ(spreadsheet::extensionOf(QStringLiteral("a.b.xlsx")), QStringLiteral("xlsx"));
    // A name without a dot counts as its own extension, so a file called just "CSV" is taken for
    // one.
    EXPECT_EQ(spreadsheet::extensionOf(QStringLiteral("CSV")), QStringLiteral("csv"));
    const auto r = spreadsheet::read(QStringLiteral("contacts.CSV"), QByteArray("a,b\n1,2\n"));
    EXPECT_EQ(r.rows.size(), 2);
    // The name alone decides: these bytes would read well as CSV, yet ".txt" is refused.
    EXPECT_EQ(spreadsheet::read(QStringLiteral("notes.txt"), QByteArray("a,b\n")).error,
        QStringLiteral("only CSV and XLSX files can be read"));
}

TEST(SpreadsheetRows, DelimiterScoresOccurrencesAndSteadyCounts)
{
    struct Case {
        QString text;
        QString delimiter;
    };
    // In the steady case ";" scores 3 + 4 = 7 against 4 for ",", and lines without a candidate
    // earn it nothing for being alike. In the last case the eleventh line holds seven ";" and one
    // ","; since it is not counted, all candidates stay at zero and the comma wins as the first of
    // them.
    const QList<Case> cases {
        { QStringLiteral("a;b;c\n1;2;3"), QStringLiteral(";") },
        { QStringLiteral("a\tb\n1\t2"), QStringLiteral("\t") },
        { QStringLiteral("a|b|c\n1|2|3"), QStringLiteral("|") },
        { QStringLiteral("just one column\nsecond"), QStringLiteral(",") },
        // A tie goes to the earlier candidate.
        { QStringLiteral("a,b;c"), QStringLiteral(",") },
        // Steady counts win over a burst in one line: "," 4, ";" 1+1+1 plus 2+2.
        { QStringLiteral("a;b,,,,\nc;d\ne;f"), QStringLiteral(";") },
        // Only the first ten lines count.
        { QStringLiteral("x\nx\nx\nx\nx\nx\nx\nx\nx\nx\na;b;c;d;e;f;g;h,i"), QStringLiteral(",") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(spreadsheet::detectDelimiter(c.text), c.delimiter) << c.text.toStdString();
}

TEST(SpreadsheetRows, ACsvThatIsNotUtf8IsReadAsWindows1252AndSaysSo)
{
    // A spreadsheet's export in the Windows code page: every byte is a character, none replaced.
    const auto r = spreadsheet::readCsv(QByteArray("name,city\nJos\xe9 Mu\xf1oz,K\xf6ln\n"
                                                   "\x80\x8a\x9f\x81\x93q\x94,\xff\n"));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.windows1252);
    // Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1: 0x80 becomes the euro sign
    // U+20AC and 0x93 a curly quote, which does not open a quoted field. 0x81 has no character in
    // the code page and is kept as U+0081.
    const spreadsheet::Rows expected { { QStringLiteral("name"), QStringLiteral("city") },
        { QStringLiteral("Jos\u00e9 Mu\u00f1oz"), QStringLiteral("K\u00f6ln") },
        { QStringLiteral("\u20ac\u0160\u0178\u0081\u201cq\u201d"), QStringLiteral("\u00ff") } };
    EXPECT_EQ(r.rows, expected);
    // U+FFFD is what a decoder puts in for a byte it cannot read. Finding one would mean the bytes
    // were taken for broken UTF-8 instead of the code page.
    for (const QStringList& row : r.rows)
        for (const QString& cell : row)
            EXPECT_FALSE(cell.contains(QChar(0xFFFD))) << cell.toStdString();

    // Valid UTF-8, with or without its mark, is UTF-8.
    for (const QByteArray& utf8 :
        { QByteArray("name\nJos\xc3\xa9\n"), QByteArray("\xef\xbb\xbfname\nJos\xc3\xa9\n") }) {
        const auto u = spreadsheet::readCsv(utf8);
        EXPECT_FALSE(u.windows1252);
        // The same rows for both inputs also show that the mark is stripped: left in, it would be
        // an unseen first character of "name" and a lookup by header would miss it.
        EXPECT_EQ(u.rows, spreadsheet::Rows({ { QStringLiteral("name") }, { QStringLiteral("Jos\u00e9") } }));
    }
    EXPECT_FALSE(spreadsheet::readXlsx(xlsx_fixture::startsOnRowThree()).windows1252);
}

TEST(SpreadsheetRows, AUtf16CsvIsReadByItsByteOrderMarkInEitherOrder)
{
    const spreadsheet::Rows expected { { QStringLiteral("Name"), QStringLiteral("City") },
        { QStringLiteral("Jos\u00e9 Mu\u00f1oz"), QStringLiteral("K\u00f6ln") },
        { QStringLiteral("\u674e \u5c0f\u9f99"), QStringLiteral("Z\u00fcrich") } };
    // Both fixtures hold the same table with the bytes of each pair swapped, so one expected value
    // serves for both orders.
    for (const char* file : { "utf16le_bom.csv", "utf16be_bom.csv" }) {
        SCOPED_TRACE(file);
        const spreadsheet::ReadResult r = spreadsheet::read(QString::fromLatin1(file), sheetFixture(file));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.rows, expected);
        EXPECT_FALSE(r.windows1252);
        EXPECT_TRUE(r.replacedLines.isEmpty());
    }
}

// Without its mark UTF-16 is known by its NUL bytes, in either order (the
// Chinese name, with no NUL of its own, is read with the rest); a file
// that still holds NULs is no text and is refused, never read as rows of
// Windows-1252 with every other character a NUL.
TEST(SpreadsheetRows, AUtf16CsvWithoutItsMarkIsReadAndAFileOfNulsRefused)
{
    const spreadsheet::Rows expected { { QStringLiteral("Name"), QStringLiteral("City") },
        { QStringLiteral("Jos\u00e9 Mu\u00f1oz"), QStringLiteral("K\u00f6ln") },
        { QStringLiteral("\u674e \u5c0f\u9f99"), QStringLiteral("Z\u00fcrich") } };
    for (const char* file : { "utf16le_bom.csv", "utf16be_bom.csv" }) {
        SCOPED_TRACE(file);
        // The mark is exactly two bytes, so dropping it keeps the pairs aligned and leaves only
        // the text to tell the byte order from.
        const QByteArray unmarked = sheetFixture(file).sliced(2);
        const spreadsheet::ReadResult r = spreadsheet::read(QString::fromLatin1(file), unmarked);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.rows, expected);
        EXPECT_FALSE(r.windows1252);
    }
    // The lengths are given because a QByteArray made from a plain C string ends at the first NUL.
    // The inputs are ASCII with three NULs in a cell, little-endian UTF-16 whose first two
    // characters are themselves NUL, and Windows-1252 text with NULs in an odd number of bytes. A
    // change to a literal needs its length changed too.
    for (const QByteArray& nuls : { QByteArray("name,city\nAda\0\0\0,Oslo\n", 22),
             QByteArray("\0\0\0\0n\0a\0m\0e\0", 12), QByteArray("Jos\xe9\0M\xf6\0\n", 9) }) {
        const spreadsheet::ReadResult r = spreadsheet::readCsv(nuls);
        // The bytes are printed as hex so that the NULs can be seen in the failure text.
        EXPECT_FALSE(r.ok()) << nuls.toHex().toStdString();
        EXPECT_TRUE(r.rows.isEmpty());
        EXPECT_TRUE(r.error.contains(QStringLiteral("not a text file"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("save it as \"CSV UTF-8\""))) << r.error.toStdString();
    }
}

// Without its mark, UTF-16 of any script is known by the characters its
// pairs of bytes make in each order (Cyrillic and CJK hold few NUL bytes,
// some none); the same texts in UTF-8 stay UTF-8.
TEST(SpreadsheetRows, UnmarkedUtf16OfAnyScriptIsReadAndUtf8StaysUtf8)
{
    // The one-cell Cyrillic text has no comma, line break or NUL byte: U+041F is 1F 04, so only
    // the characters can tell the order. The CJK text holds U+4E00, whose low byte is zero, so its
    // NUL falls on the opposite side of the pair from that of a comma and counting NULs by
    // position would mislead.
    const struct {
        const char* script;
        QString text;
    } texts[] = {
        { "Latin", QStringLiteral("Name,City\nJos\u00e9 Mu\u00f1oz,K\u00f6ln\nAda Lovelace,London\n") },
        { "Cyrillic",
            QStringLiteral("\u0418\u043c\u044f,\u0413\u043e\u0440\u043e\u0434\n"
                           "\u0418\u0432\u0430\u043d \u041f\u0435\u0442\u0440\u043e\u0432,"
                           "\u041c\u043e\u0441\u043a\u0432\u0430\n"
                           "\u0401\u043b\u043a\u0430 \u0429\u0443\u043a\u0438\u043d\u0430,"
                           "\u0421\u0430\u043d\u043a\u0442-\u041f\u0435\u0442\u0435\u0440\u0431\u0443\u0440\u0433\n") },
        { "Cyrillic, one cell", QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442") },
        { "CJK",
            QStringLiteral("\u59d3\u540d,\u57ce\u5e02\n\u674e\u5c0f\u9f99,\u9999\u6e2f\n"
                           "\u4e00\u90ce,\u6771\u4eac\n\u5c71\u7530 \u592a\u90ce,\u5927\u962a\u5e9c\n"
                           "\uae40\ubbfc\uc900,\uc11c\uc6b8\n\u3084\u307e\u3060,\u30ab\u30bf\u30ab\u30ca\n") },
    };
    // Writes each UTF-16 unit as two bytes and adds no mark. U+0418 becomes 18 04 in little-endian
    // order and 04 18 in big-endian order.
    const auto utf16 = [](const QString& text, bool littleEndian) {
        QByteArray out;
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            out += littleEndian ? low : high;
            out += littleEndian ? high : low;
        }
        return out;
    };
    // Plain splitting is enough to build the expected rows only while the texts hold no quotes.
    // The empty part after the last line break is skipped, as the reader drops blank rows.
    const auto rowsOf = [](const QString& text) {
        spreadsheet::Rows rows;
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
            rows << line.split(u',');
        return rows;
    };
    for (const auto& t : texts) {
        const struct {
            const char* encoding;
            QByteArray bytes;
        } files[] = { { "UTF-16LE", utf16(t.text, true) }, { "UTF-16BE", utf16(t.text, false) },
            { "UTF-8", t.text.toUtf8() } };
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(t.script) + " in " + f.encoding);
            const spreadsheet::ReadResult r = spreadsheet::read(QStringLiteral("people.csv"), f.bytes);
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            EXPECT_EQ(r.rows, rowsOf(t.text));
            EXPECT_FALSE(r.windows1252);
            EXPECT_TRUE(r.replacedLines.isEmpty());
        }
    }
}

TEST(SpreadsheetRows, AUtf8CsvWithAFewStrayBytesStaysUtf8AndNamesTheirLines)
{
    // Lines 3 and 5 hold bytes of the Windows code page; the accents of the others are UTF-8.
    const spreadsheet::ReadResult r
        = spreadsheet::read(QStringLiteral("stray.csv"), sheetFixture("utf8_stray_bytes.csv"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_FALSE(r.windows1252);
    EXPECT_EQ(r.replacedLines, QList<int>({ 3, 5 }));
    ASSERT_EQ(r.rows.size(), 5);
    EXPECT_EQ(r.rows.at(1), QStringList({ QStringLiteral("Jos\u00e9 Mu\u00f1oz"), QStringLiteral("K\u00f6ln") }));
    EXPECT_EQ(r.rows.at(3).at(0), QStringLiteral("Ren\u00e9e \u00c5ngstr\u00f6m"));
    // One stray byte costs one character: it becomes U+FFFD and the rest of the cell, with its
    // valid accents, is kept.
    EXPECT_EQ(r.rows.at(2).at(0), QStringLiteral("Zo\u00eb K\ufffdhler"));
    EXPECT_EQ(r.rows.at(4).at(0), QStringLiteral("Fran\ufffdois"));

    // One UTF-8 accent and one stray byte: still UTF-8. A file of the code
    // page alone, or with more stray bytes than UTF-8 characters, is not.
    const spreadsheet::ReadResult one = spreadsheet::readCsv(QByteArray("name\nJos\xc3\xa9 Mu\xf1oz\n"));
    EXPECT_FALSE(one.windows1252);
    EXPECT_EQ(one.replacedLines, QList<int>({ 2 }));
    EXPECT_TRUE(spreadsheet::readCsv(QByteArray("name\nJos\xe9 Mu\xf1oz\n")).windows1252);
    // UTF-8 characters are weighed against stray bytes. One against one above stays UTF-8, while
    // none against two, and here one against two, make the whole file Windows-1252.
    EXPECT_TRUE(spreadsheet::readCsv(QByteArray("name\nJos\xc3\xa9 Mu\xf1oz\xf6\n")).windows1252);
}

TEST(SpreadsheetRows, CapsRefuseTheWholeFile)
{
    // Over 10 MB: refused before it is read.
    QByteArray big;
    // At 58 bytes a line the loop stops after 198868 lines, just under the row cap, so the size is
    // the only limit this input passes. A shorter line would run into both caps.
    big.reserve(11 * 1024 * 1024);
    while (big.size() < 11 * 1024 * 1024)
        big += "Ada Lovelace,ada@engines.io,Analytical Engines Ltd,London\n";
    auto r = spreadsheet::read(QStringLiteral("big.csv"), big);
    EXPECT_EQ(r.error, QStringLiteral("it is larger than 10 MB"));
    EXPECT_TRUE(r.rows.isEmpty());

    QByteArray many;
    // The "<=" makes one row more than the cap.
    for (qsizetype i = 0; i <= spreadsheet::kMaxRows; ++i)
        many += "a\n";
    r = spreadsheet::read(QStringLiteral("many.csv"), many);
    EXPECT_EQ(r.error, QStringLiteral("it has more than 200000 rows"));
    EXPECT_TRUE(r.rows.isEmpty());
    // Taking off the last "a\n" leaves exactly the cap, which is still accepted: the limit is
    // inclusive.
    many.chop(2);
    EXPECT_EQ(spreadsheet::read(QStringLiteral("many.csv"), many).rows.size(), spreadsheet::kMaxRows);
}

TEST(SpreadsheetRows, XlsxStartingOnRowThreeKeepsTwoEmptyRows)
{
    const auto r = spreadsheet::read(QStringLiteral("people.xlsx"), xlsx_fixture::startsOnRowThree());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Empty leading rows are kept here, unlike blank rows in a CSV, so a row's index still matches
    // its number in the sheet. They are filled with empty cells to the full width of the table.
    const spreadsheet::Rows expected { { QString(), QString() }, { QString(), QString() },
        { QStringLiteral("Name"), QStringLiteral("Email") },
        { QStringLiteral("Ada Lovelace"), QStringLiteral("ada@engines.io") } };
    EXPECT_EQ(r.rows, expected);
}

TEST(SpreadsheetRows, XlsxCellKinds)
{
    // A cell's s attribute is an index into cellXfs alone. The entry in cellStyleXfs is there to
    // be passed over: if it were counted, every index would shift by one, and G1 with s="1" would
    // land on the general format and read as 45306 instead of a date.
    const QByteArray styles = "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/></numFmts>"
                              "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
                              "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/>"
                              "<xf numFmtId=\"21\"/><xf numFmtId=\"164\"/></cellXfs>";
    // The second shared string is made of two runs that join to "rich text". The phonetic guide in
    // rPh is not part of the text and must be left out.
    const QByteArray shared = "<si><t>plain</t></si><si><r><t>rich </t></r><r><rPr><b/></rPr><t>text</t></r>"
                              "<rPh><t>phonetic</t></rPh></si>";
    // A date is a count of days with the time as its fraction, so 45306.5 is noon and 0.75 under a
    // time format is 18:00:00. J1 carries a formula and a stored result of 44.5, and the formula's
    // text is what is read.
    const QByteArray data = "<row r=\"1\">"
                            "<c r=\"A1\" t=\"s\"><v>0</v></c>"
                            "<c r=\"B1\" t=\"s\"><v>1</v></c>"
                            "<c r=\"C1\"><v>42</v></c>"
                            "<c r=\"D1\"><v>2.5</v></c>"
                            "<c r=\"E1\" t=\"b\"><v>1</v></c>"
                            "<c r=\"F1\" t=\"b\"><v>0</v></c>"
                            "<c r=\"G1\" s=\"1\"><v>45306</v></c>"
                            "<c r=\"H1\" s=\"2\"><v>45306.5</v></c>"
                            "<c r=\"I1\" s=\"3\"><v>0.75</v></c>"
                            "<c r=\"J1\"><f>SUM(C1:D1)</f><v>44.5</v></c>"
                            "<c r=\"K1\" t=\"e\"><v>#DIV/0!</v></c>"
                            "<c r=\"L1\" s=\"4\"><v>45307</v></c>"
                            "<c r=\"M1\" t=\"inlineStr\"><is><t>inline</t></is></c>"
                            "<c r=\"N1\" s=\"1\"/>"
                            "</row>"
                            "<row r=\"2\"><c r=\"B2\"><v>0.1</v></c></row>";
    const auto r = spreadsheet::read(QStringLiteral("kinds.xlsx"), xlsx_fixture::workbook({ data }, shared, styles));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 2);
    const QStringList expected { QStringLiteral("plain"), QStringLiteral("rich text"), QStringLiteral("42"),
        QStringLiteral("2.5"), QStringLiteral("true"), QStringLiteral("false"),
        QStringLiteral("2024-01-15T00:00:00.000Z"), QStringLiteral("2024-01-15T12:00:00.000Z"),
        QStringLiteral("18:00:00"), QStringLiteral("SUM(C1:D1)"), QStringLiteral("#DIV/0!"),
        QStringLiteral("2024-01-16T00:00:00.000Z"), QStringLiteral("inline") };
    // N1 has a date style but no value, so it does not widen the table: the row ends at M with 13
    // cells.
    EXPECT_EQ(r.rows.at(0), expected) << "a styled cell without a value is not used";
    // Every row runs to the last used column.
    EXPECT_EQ(r.rows.at(1).size(), expected.size());
    EXPECT_EQ(r.rows.at(1).at(1), QStringLiteral("0.1"));
    // Row 2 holds only B2, so A2 has to be filled in; without that, 0.1 would slide into the first
    // column.
    EXPECT_EQ(r.rows.at(1).at(0), QString());
}

TEST(SpreadsheetRows, XlsxNumbersReadAsTheirShortestText)
{
    // What a cell's number reads as, however the file wrote it; a value that
    // is no number stays as written, and a date style reads the same number.
    const std::pair<const char*, const char*> cases[] = {
        { "007", "7" },
        { "-0", "0" },
        { "+5", "5" },
        { " 12 ", "12" },
        { "-12", "-12" },
        { "1e3", "1000.0" },
        { "1.5E+3", "1500.0" },
        { "2.50", "2.5" },
        { "0.000", "0.0" },
        { "-1.25e-7", "-1.25e-07" },
        { "1234567890123456789", "1234567890123456789" },
        { "12345678901234567890", "12345678901234567000.0" },
        { "1e400", "1e400" },
        { "abc", "abc" },
    };
    QByteArray data;
    int row = 1;
    for (const auto& [written, read] : cases) {
        // Each case gets a row of its own, from 1 up, with the value twice: unstyled in A and
        // under the date style in B.
        const QByteArray n = QByteArray::number(row++);
        data += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + written + "</v></c><c r=\"B" + n + "\" s=\"1\"><v>"
            + written + "</v></c></row>";
    }
    const QByteArray styles = "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>";
    const auto r = spreadsheet::read(QStringLiteral("numbers.xlsx"), xlsx_fixture::workbook({ data }, {}, styles));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // A fatal check, since the loop and the fixed indexes below would otherwise reach past the end
    // of the rows.
    ASSERT_EQ(r.rows.size(), qsizetype(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(r.rows.at(qsizetype(i)).at(0), QString::fromLatin1(cases[i].second));
    }
    // Days are counted from 1899-12-30, so 7 lands on 6 January 1900. The value was written "007",
    // which shows that the date is made from the number and not from its text.
    EXPECT_EQ(r.rows.at(0).at(1), QStringLiteral("1900-01-06T00:00:00.000Z")) << "7 as a date";
    EXPECT_EQ(r.rows.at(5).at(1), QStringLiteral("1902-09-26T00:00:00.000Z")) << "1000 as a date";
    EXPECT_EQ(r.rows.at(13).at(1), QStringLiteral("abc"));
}

TEST(SpreadsheetRows, XlsxTakesTheFirstSheetEvenWhenEmpty)
{
    const QByteArray data = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>later</t></is></c></row>";
    // The first sheet is empty and the second has a cell, so a reader that looked for the first
    // sheet with data would return "later".
    const auto r = spreadsheet::read(QStringLiteral("two.xlsx"), xlsx_fixture::workbook({ QByteArray(), data }));
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.rows.isEmpty());
    // To the reader an empty sheet is a success without rows; it is the mixin that turns it into a
    // message for the user.
    EXPECT_EQ(CsvFileMixin::parse(QStringLiteral("two.xlsx"), xlsx_fixture::workbook({ QByteArray(), data })).message(),
        QStringLiteral("\"two.xlsx\" was not loaded: it holds no rows"));
}

TEST(SpreadsheetRows, DamagedOrSwollenWorkbooksAreRefused)
{
    struct Case {
        QByteArray bytes;
        QString error;
    };
    QByteArray cut = xlsx_fixture::startsOnRowThree();
    // A zip file keeps its directory at the end, so half of one has lost the list of its entries.
    cut.chop(cut.size() / 2);
    // The c element is never closed, so the zip is sound and the failure comes from parsing the
    // sheet's XML.
    const QByteArray badXml = xlsx_fixture::workbook({ "<row r=\"1\"><c r=\"A1\"><v>1</v></row>" });
    // The caps go by the extent of the table and not by the cells written. A single cell at
    // XFD1000 makes 1000 rows of 16384 columns, 16384000 cells, and is refused before that much is
    // filled in. XFE is column 16385, the first one past the limit.
    const QList<Case> cases {
        { QByteArray("not a zip at all"), QStringLiteral("the workbook is damaged") },
        { cut, QStringLiteral("the workbook is damaged") },
        { badXml, QStringLiteral("the workbook is damaged") },
        { xlsx_fixture::zip({ { QStringLiteral("xl/other.xml"), QByteArray("<x/>") } }),
            QStringLiteral("the workbook is damaged") },
        { xlsx_fixture::bomb(), QStringLiteral("it expands past 100 MB") },
        { xlsx_fixture::workbook({ "<row r=\"300000\"><c r=\"A300000\"><v>1</v></c></row>" }),
            QStringLiteral("it has more than 200000 rows") },
        { xlsx_fixture::workbook({ "<row r=\"1000\"><c r=\"XFD1000\"><v>1</v></c></row>" }),
            QStringLiteral("it has more than 5000000 cells") },
        // Past XFD: no column is counted far enough to overflow or wrap round.
        { xlsx_fixture::workbook({ "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>" }),
            QStringLiteral("it has a cell past the last column, XFD") },
        { xlsx_fixture::workbook({ "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"AAAAAAAA1\"><v>2</v></c></row>" }),
            QStringLiteral("it has a cell past the last column, XFD") },
        { xlsx_fixture::workbook({ "<row r=\"1\"><c r=\"ZZZZZZZZZZZZZZZZ1\"><v>2</v></c></row>" }),
            QStringLiteral("it has a cell past the last column, XFD") },
    };
    for (const Case& c : cases) {
        const auto r = spreadsheet::read(QStringLiteral("book.xlsx"), c.bytes);
        EXPECT_EQ(r.error, c.error);
        // A failure leaves no partial rows, even where a good cell such as A1 came before the bad
        // one.
        EXPECT_TRUE(r.rows.isEmpty());
    }
}

TEST(SpreadsheetRows, DecimalTextIsShortestWithAFraction)
{
    EXPECT_EQ(spreadsheet::decimalText(2.5), QStringLiteral("2.5"));
    // A whole number still gets its ".0", which tells a decimal from an integer in the text.
    EXPECT_EQ(spreadsheet::decimalText(3.0), QStringLiteral("3.0"));
    EXPECT_EQ(spreadsheet::decimalText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(spreadsheet::decimalText(1.0 / 3.0), QStringLiteral("0.3333333333333333"));
    // A large number is written with its shortest digits, not its binary value's exact ones.
    EXPECT_EQ(spreadsheet::decimalText(1.234567890123457e19), QStringLiteral("12345678901234570000.0"));
    EXPECT_EQ(spreadsheet::decimalText(-1.234567890123457e19), QStringLiteral("-12345678901234570000.0"));
    // The literal is 2^53 + 1, which a double cannot hold, so it is already 9007199254740992
    // before it is formatted.
    EXPECT_EQ(spreadsheet::decimalText(9007199254740993.0), QStringLiteral("9007199254740992.0"));
    EXPECT_EQ(spreadsheet::decimalText(123456789.125), QStringLiteral("123456789.125"));
    EXPECT_EQ(spreadsheet::decimalText(-0.5), QStringLiteral("-0.5"));
    // Numbers near 1.2e19 are written out in full above, while 1e20 takes an exponent. The
    // exponent has a sign and at least two digits, as in "1e-07".
    EXPECT_EQ(spreadsheet::decimalText(1e20), QStringLiteral("1e+20"));
    EXPECT_EQ(spreadsheet::decimalText(1e-7), QStringLiteral("1e-07"));
    EXPECT_EQ(spreadsheet::decimalText(0.000015), QStringLiteral("1.5e-05"));
    // The comparison is exact on purpose: the shortest text must still read back to the very same
    // double. The values include the smallest one above zero, 5e-324, and 0.1 + 0.2, which needs
    // 17 digits.
    for (const double v : { 1.234567890123457e19, 2.5e300, 5e-324, 0.1 + 0.2, 98765432109876543210.0 })
        EXPECT_EQ(spreadsheet::decimalText(v).toDouble(), v) << spreadsheet::decimalText(v).toStdString();
}

TEST(SpreadsheetRows, PickAndParseRowsNamesTheFileAndTheReason)
{
    // Setting a picker returns the one it replaces. The lambda is a coroutine and captures
    // nothing, since captures live in the lambda object and not in the coroutine's own frame.
    const auto previous = CsvFileMixin::setFilePicker([]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> {
        co_return CsvFileMixin::PickedFile { QStringLiteral("leads.csv"), QByteArray("a,\"open\n") };
    });
    const SheetPick pick = QCoro::waitFor(CsvFileMixin::pickAndParseRows());
    CsvFileMixin::setFilePicker(previous);
    EXPECT_FALSE(pick.sheet);
    EXPECT_EQ(pick.message(), QStringLiteral("\"leads.csv\" was not loaded: a quoted field is never closed"));

    CsvFileMixin::setFilePicker(
        []() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> { co_return std::nullopt; });
    const SheetPick cancelled = QCoro::waitFor(CsvFileMixin::pickAndParseRows());
    CsvFileMixin::setFilePicker(previous);
    EXPECT_FALSE(cancelled.sheet);
    // Cancelling gives no sheet and no message, which is how a caller tells it from a failed load
    // and stays quiet.
    EXPECT_TRUE(cancelled.message().isEmpty());
}

} // namespace

TEST(SpreadsheetRows, ReportingBrokenRowsKeepsTheOthersWithTheirLines)
{
    const QByteArray bytes = sheetFixture("broken_rows.csv");
    // By default the unclosed quote fails the whole file.
    EXPECT_EQ(spreadsheet::readCsv(bytes).error, QStringLiteral("a quoted field is never closed"));

    const spreadsheet::ReadResult r = spreadsheet::readCsv(bytes, spreadsheet::Broken::ReportRows);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows.at(1).at(1), QStringLiteral("ola.nordmann@fjordfisk.example\nsecond line"));
    EXPECT_EQ(r.rows.at(2).first(), QStringLiteral("Nils Lie"));
    // A row that spans two lines is counted from its first.
    EXPECT_EQ(r.lines, (QList<int> { 1, 2, 7 }));
    const QList<spreadsheet::RowProblem> problems { { 4, QStringLiteral("the row is empty"), true },
        { 5, QStringLiteral("the row is empty"), true }, { 6, QStringLiteral("a quoted field is never closed") } };
    EXPECT_EQ(r.problems, problems);

    // After a "sep=" line the lines still count from the file's first.
    const spreadsheet::ReadResult sep
        = spreadsheet::readCsv(QByteArray("sep=;\na;b\n\"x;y\n1;2\n"), spreadsheet::Broken::ReportRows);
    EXPECT_EQ(sep.lines, (QList<int> { 2, 4 }));
    ASSERT_EQ(sep.problems.size(), 1);
    EXPECT_EQ(sep.problems.first().line, 3);
}
