// Reading a user's spreadsheet: a 10 MB CSV and a 50,000-row CSV from bytes
// to rows against a plain split of the same text into lines and commas (the
// floor: no quotes, no delimiter scoring); a 20,000-row XLSX workbook from
// bytes to rows against a bare unzip of its sheet read by QXmlStreamReader
// (no shared strings, styles or dates), also in one loop with the ratio
// (xlsx_over_bare); and the bulk import's re-encode of
// 50,000 mapped rows into its upload CSV against a plain join of the same
// cells (no quoting, every column kept).

#include "../tests/utils/xlsx_fixture.h"

#include "controller/bulk_import_controller.h"
#include "utils/spreadsheet_rows.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Rows are appended until the text is within 200 bytes of 10 MiB. A row here is under 100 bytes,
// so the last one cannot carry the result past 10 MiB, and the row count follows from the size
// instead of being fixed.
QByteArray tenMegabyteCsv()
{
    QByteArray out = "name,email,company,title,website\n";
    int i = 0;
    while (out.size() < 10 * 1024 * 1024 - 200) {
        out += "Person " + QByteArray::number(i) + ",person" + QByteArray::number(i) + "@example.com,";
        // Rows 0, 7, 14 and so on hold a comma inside quotes. Such a row has five columns, but a
        // split on commas alone cuts it into six pieces.
        out += (i % 7 == 0) ? QByteArray("\"Quoted, Inc\",") : QByteArray("Plain Co,");
        out += "Head of Sales,https://example.com/" + QByteArray::number(i) + "\n";
        ++i;
    }
    return out;
}

// Builds one sheet whose rows count from 1, as cell references do. Each row mixes the kinds of
// cell a reader has to tell apart: A and B carry inline text, C an index into the shared strings,
// D a whole number and E a decimal. Row 3, for instance, ends with D3 = 3 and E3 = 3.25.
QByteArray largeWorkbook(int rows)
{
    QByteArray data;
    data.reserve(rows * 220);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        data += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>Person " + n + "</t></is></c>"
            + "<c r=\"B" + n + "\" t=\"inlineStr\"><is><t>person" + n + "@example.com</t></is></c>" + "<c r=\"C" + n
            + "\" t=\"s\"><v>0</v></c><c r=\"D" + n + "\"><v>" + n + "</v></c>" + "<c r=\"E" + n + "\"><v>" + n
            + ".25</v></c></row>";
    }
    // The second argument is the single shared string that index 0 in every C cell refers to.
    return xlsx_fixture::workbook({ data }, "<si><t>Plain Co</t></si>");
}

void BM_CsvToRows(benchmark::State& state)
{
    // The input is built before the loop, so generating it is not timed.
    const QByteArray bytes = tenMegabyteCsv();
    for (auto _ : state) {
        // The result is destroyed at the end of each pass, so the time includes freeing the rows
        // as well as building them.
        const spreadsheet::ReadResult r = spreadsheet::read(QStringLiteral("people.csv"), bytes);
        benchmark::DoNotOptimize(r.rows.size());
    }
    // The throughput needs the total over all passes, hence the size of one input times the
    // iteration count.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_CsvToRows)->Unit(benchmark::kMillisecond);

void BM_PlainLineSplit(benchmark::State& state)
{
    const QByteArray bytes = tenMegabyteCsv();
    for (auto _ : state) {
        const QString text = QString::fromUtf8(bytes);
        QList<QStringList> rows;
        // The text ends in a newline; skipping empty parts keeps that from adding an empty last
        // row.
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
            rows.append(line.split(u','));
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PlainLineSplit)->Unit(benchmark::kMillisecond);

void BM_XlsxToRows(benchmark::State& state)
{
    const QByteArray bytes = largeWorkbook(int(state.range(0)));
    for (auto _ : state) {
        const spreadsheet::ReadResult r = spreadsheet::read(QStringLiteral("people.xlsx"), bytes);
        benchmark::DoNotOptimize(r.rows.size());
    }
    // This is the requested row count from Arg, not the number of rows the reader returned.
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_XlsxToRows)->Arg(50000)->Unit(benchmark::kMillisecond);

QByteArray csvOfRows(int rows)
{
    QByteArray out = "Name,Last,Email,Mobile,Company,Notes\r\n";
    out.reserve(rows * 96);
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "Person " + n + ",Vale" + n + ",person" + n + "@example.com,98450 " + n + ",";
        out += (i % 7 == 0) ? QByteArray("\"Quoted, Inc\",") : QByteArray("Plain Co,");
        out += "met at the fair\r\n";
    }
    return out;
}

void BM_Csv50kToRows(benchmark::State& state)
{
    const QByteArray bytes = csvOfRows(50000);
    for (auto _ : state) {
        const spreadsheet::ReadResult r = spreadsheet::read(QStringLiteral("fair.csv"), bytes);
        benchmark::DoNotOptimize(r.rows.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Csv50kToRows)->Unit(benchmark::kMillisecond);

void BM_Csv50kPlainLineSplit(benchmark::State& state)
{
    const QByteArray bytes = csvOfRows(50000);
    for (auto _ : state) {
        const QString text = QString::fromUtf8(bytes);
        QList<QStringList> rows;
        // Splitting on the newline alone would leave a carriage return at the end of each row's
        // last cell.
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            rows.append(line.split(u','));
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Csv50kPlainLineSplit)->Unit(benchmark::kMillisecond);

// A second registration at the size BM_XlsxBareUnzipAndXml uses, so the two times can be compared
// directly.
BENCHMARK(BM_XlsxToRows)->Arg(20000)->Unit(benchmark::kMillisecond);

// The floor of reading a workbook: unzip the first sheet and collect each
// row's cell texts with QXmlStreamReader; shared strings stay indexes.
qsizetype bareUnzipAndXml(const QByteArray& bytes)
{
    // The buffer, the archive and the file each rely on the one declared before. Destruction runs
    // in reverse, so keep this order.
    QBuffer buffer;
    buffer.setData(bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdUnzip);
    // The file object below reads whichever entry is current in the archive, so the sheet must be
    // selected before it is opened.
    zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml"));
    QuaZipFile file(&zip);
    file.open(QIODevice::ReadOnly);
    const QByteArray xml = file.readAll();
    QXmlStreamReader reader(xml);
    QList<QStringList> rows;
    // atEnd() also turns true after a parse error, so malformed XML ends the loop instead of
    // spinning.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"row")
            rows.append(QStringList());
        else if ((reader.name() == u"v" || reader.name() == u"t") && !rows.isEmpty())
            rows.last().append(reader.readElementText());
    }
    return rows.size();
}

void BM_XlsxBareUnzipAndXml(benchmark::State& state)
{
    const QByteArray bytes = largeWorkbook(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareUnzipAndXml(bytes));
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_XlsxBareUnzipAndXml)->Arg(20000)->Unit(benchmark::kMillisecond);

// The workbook read to rows and its floor in one loop, each first every
// other time (so neither always meets the other's freed memory), reported
// as the reader's time over the floor's.
void BM_XlsxToRowsOverBareRead(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray bytes = largeWorkbook(int(state.range(0)));
    Clock::duration reading {}, floor {};
    // The temporary result dies at the end of its statement, before the clock is read again, so
    // freeing it counts towards the reader. bareUnzipAndXml likewise frees its rows before
    // returning.
    const auto read = [&] {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(spreadsheet::read(QStringLiteral("people.xlsx"), bytes).rows.size());
        reading += Clock::now() - t0;
    };
    const auto bare = [&] {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(bareUnzipAndXml(bytes));
        floor += Clock::now() - t0;
    };
    bool readFirst = true;
    for (auto _ : state) {
        if (readFirst) {
            read();
            bare();
        } else {
            bare();
            read();
        }
        readFirst = !readFirst;
    }
    const double r = std::chrono::duration<double, std::milli>(reading).count();
    const double b = std::chrono::duration<double, std::milli>(floor).count();
    // The totals are divided by the iteration count when reported: 600 ms over 3 passes shows as
    // 200.
    state.counters["xlsx_ms"] = benchmark::Counter(r, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(b, benchmark::Counter::kAvgIterations);
    // A ratio of the two totals, not an average of per-pass ratios: 600 ms over 200 ms gives 3. A
    // floor of zero reports 0 instead of dividing by it.
    state.counters["xlsx_over_bare"] = b > 0 ? r / b : 0;
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_XlsxToRowsOverBareRead)->Arg(20000)->Unit(benchmark::kMillisecond);

spreadsheet::Rows mappedRows(int rows)
{
    return spreadsheet::read(QStringLiteral("fair.csv"), csvOfRows(rows)).rows;
}

// The keys are zero-based column positions in csvOfRows, from 0 for Name to 5 for Notes, so both
// must change together. Only the Mobile column carries a second value.
ColumnMapping sixColumnMapping()
{
    ColumnMapping m;
    m.insert(0, { QStringLiteral("First Name"), std::nullopt });
    m.insert(1, { QStringLiteral("Last Name"), std::nullopt });
    m.insert(2, { QStringLiteral("Email"), std::nullopt });
    m.insert(3, { QStringLiteral("Mobile Phone"), QStringLiteral("91") });
    m.insert(4, { QStringLiteral("Do not import"), std::nullopt });
    m.insert(5, { BulkImportController::kIgnore, std::nullopt }); // skipped
    return m;
}

void BM_ReencodeMapped50k(benchmark::State& state)
{
    const spreadsheet::Rows rows = mappedRows(50000);
    const ColumnMapping mapping = sixColumnMapping();
    // Rows, mapping and attributes are all prepared outside the loop, which leaves encodeUpload as
    // the timed work.
    const QList<DropdownOptionModel> attributes = BulkImportController::attributeList();
    for (auto _ : state) {
        const auto upload = BulkImportController::encodeUpload(rows, mapping, attributes);
        benchmark::DoNotOptimize(upload.csv.size());
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_ReencodeMapped50k)->Unit(benchmark::kMillisecond);

// The floor of the re-encode: every row's cells joined by commas and CR LF, no quoting, no column choice.
void BM_PlainJoin50k(benchmark::State& state)
{
    const spreadsheet::Rows rows = mappedRows(50000);
    for (auto _ : state) {
        QStringList lines;
        lines.reserve(rows.size());
        for (const QStringList& row : rows)
            lines.append(row.join(u','));
        // The join puts CR LF between rows only, so none follows the last. The conversion to UTF-8
        // is timed too, since the result has to be bytes.
        const QByteArray csv = lines.join(QStringLiteral("\r\n")).toUtf8();
        benchmark::DoNotOptimize(csv.size());
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_PlainJoin50k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object keeps referring to argc and argv, which therefore have to outlive it,
    // and it exists before any benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
