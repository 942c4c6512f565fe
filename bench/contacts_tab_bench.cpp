// From the bytes of a 500-row contacts page to the contacts table painted
// once (decode, table model, one frame of the frozen-column table), against
// a bare Boost.JSON parse of the same bytes. The page is a real one of the
// local stand-in.

#include "models/contact/contact_model.h"
#include "pages/contacts/contacts_table.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace {

const std::string& page500()
{
    static const std::string bytes = [] {
        devserver::DevServer server;
        server.start();
        httplib::Client client("127.0.0.1", server.port());
        const std::string token = server.issueAccessToken(1, 600);
        auto r = client.Get(
            "/contacts/?page=1&page_size=500", httplib::Headers { { "Authorization", "Bearer " + token } });
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the contact page");
        server.stop();
        return r->body;
    }();
    return bytes;
}

void BM_BareParse(benchmark::State& state)
{
    const std::string& bytes = page500();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_PageToPaintedTable(benchmark::State& state)
{
    const std::string& bytes = page500();
    const QByteArray body = QByteArray::fromStdString(bytes);
    ContactsTable table(ContactsTableModel::Kind::Workspace);
    table.resize(1232, 600);
    table.show();
    QApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto page = ContactModel::fromBytes(body);
        if (!page || page->results.size() != 500) {
            state.SkipWithError("the page did not decode to 500 rows");
            break;
        }
        table.model()->setRows(ContactsTableModel::sorted(std::move(page->results), QString(), true));
        QPainter p(&frame);
        table.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_PageToPaintedTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
