// Reading a user's spreadsheet: a 10 MB CSV from bytes to rows against a
// plain split of the same text into lines and commas (the floor: no quotes,
// no delimiter scoring), and a large XLSX workbook from bytes to rows.

#include "../tests/utils/xlsx_fixture.h"

#include "utils/spreadsheet_rows.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

QByteArray tenMegabyteCsv()
{
    QByteArray out = "name,email,company,title,website\n";
    int i = 0;
    while (out.size() < 10 * 1024 * 1024 - 200) {
        out += "Person " + QByteArray::number(i) + ",person" + QByteArray::number(i) + "@example.com,";
        out += (i % 7 == 0) ? QByteArray("\"Quoted, Inc\",") : QByteArray("Plain Co,");
        out += "Head of Sales,https://example.com/" + QByteArray::number(i) + "\n";
        ++i;
    }
    return out;
}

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
    return xlsx_fixture::workbook({ data }, "<si><t>Plain Co</t></si>");
}

void BM_CsvToRows(benchmark::State& state)
{
    const QByteArray bytes = tenMegabyteCsv();
    for (auto _ : state) {
        const spreadsheet::ReadResult r = spreadsheet::read(QStringLiteral("people.csv"), bytes);
        benchmark::DoNotOptimize(r.rows.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_CsvToRows)->Unit(benchmark::kMillisecond);

void BM_PlainLineSplit(benchmark::State& state)
{
    const QByteArray bytes = tenMegabyteCsv();
    for (auto _ : state) {
        const QString text = QString::fromUtf8(bytes);
        QList<QStringList> rows;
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
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_XlsxToRows)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
