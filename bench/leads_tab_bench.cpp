// The Leads tab at 500 rows: from the bytes of a 500-lead page to the lead
// table painted once (decode, table model with the stage and call-remark
// codes, one frame of the frozen-column table with two option chips a row),
// against a bare Boost.JSON parse of the same bytes.

#include "app_base_theme.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "models/lead/lead_model.h"
#include "pages/leads/lead_assigned_chip_delegate.h"
#include "pages/leads/leads_table_model.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <stdexcept>

namespace {

const std::string& leadsTabPage500()
{
    static const std::string bytes = [] {
        devserver::DevServer server;
        server.start();
        httplib::Client client("127.0.0.1", server.port());
        const std::string token = server.issueAccessToken(1, 600);
        auto r = client.Get("/records/?page=1&page_size=500&ordering=-createdAt&all=false",
            httplib::Headers { { "Authorization", "Bearer " + token } });
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the lead page");
        server.stop();
        return r->body;
    }();
    return bytes;
}

QList<DtChipOption> leadsTabOptions(const QStringList& values)
{
    static const char* const colours[] = { "#2563EB", "#16A34A", "#F59E0B", "#DC2626", "#7C3AED", "#0891B2" };
    QList<DtChipOption> out;
    for (qsizetype i = 0; i < values.size(); ++i)
        out.append({ values[i], values[i], QString::fromLatin1(colours[i % 6]) });
    return out;
}

void BM_LeadsTabBareParse(benchmark::State& state)
{
    const std::string& bytes = leadsTabPage500();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_LeadsTabBareParse)->Unit(benchmark::kMillisecond);

void BM_LeadPageToPaintedTable(benchmark::State& state)
{
    const QByteArray body = QByteArray::fromStdString(leadsTabPage500());
    LeadsTableModel model;
    DtFrozenTableShell table;
    table.setFrozenWidth(LeadsTableModel::kFrozenWidth);
    table.setScrollMinWidth(LeadsTableModel::kScrollWidth);
    table.setRowHeight(LeadsTableModel::kRowHeight);
    table.setModel(&model, LeadsTableModel::kFrozenColumns);
    table.setColumnDelegate(LeadsTableModel::Select, new DtCheckBoxDelegate(&table));
    table.setColumnDelegate(LeadsTableModel::Name, new DtAvatarDelegate(28, &table));
    DtOptionChipConfig remark;
    remark.options = leadsTabOptions({ "NOT_STARTED", "IN_PROGRESS", "WILLING_TO_MEET", "REFERRED" });
    DtOptionChipConfig stage;
    stage.options = leadsTabOptions({ "LEAD_CAPTURED", "OUTREACH_STARTED", "RESPONDED", "SALES_QUALIFIED", "LOST" });
    table.setColumnDelegate(LeadsTableModel::CallRemark, new DtOptionChipDelegate(remark, &table));
    table.setColumnDelegate(LeadsTableModel::Stage, new DtOptionChipDelegate(stage, &table));
    table.setColumnDelegate(LeadsTableModel::Assigned, new LeadAssignedChipDelegate(&table));
    table.resize(1232, 600);
    table.show();
    QApplication::processEvents();
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto page = LeadsModel::fromBytes(body);
        if (!page || page->results.size() != 500) {
            state.SkipWithError("the page did not decode to 500 rows");
            break;
        }
        model.setRows(std::move(page->results));
        QPainter p(&frame);
        table.render(&p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(body.size()));
}
BENCHMARK(BM_LeadPageToPaintedTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppBaseTheme::apply(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
