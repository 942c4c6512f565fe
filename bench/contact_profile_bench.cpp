// Opening a contact profile from a detail answer already received: decoding
// the bytes into ContactDetails, then building the three columns and the
// Overview body the page shows. The answer is one the local stand-in serves.

#include "controller/contact_detail_controller.h"
#include "models/contact/contact_details.h"
#include "pages/contacts/profile/contact_profile_columns.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

const QByteArray& detailAnswer()
{
    static const QByteArray bytes = [] {
        devserver::DevServer server;
        server.start();
        httplib::Client client("127.0.0.1", server.port());
        const httplib::Headers auth { { "Authorization", "Bearer " + server.issueAccessToken(1, 600) } };
        auto list = client.Get("/contacts/?page_size=1", auth);
        if (!list || list->status != 200)
            throw std::runtime_error("the stand-in did not answer the contact list");
        const auto id = boost::json::parse(list->body).at("results").at(0).at("id").as_int64();
        auto r = client.Get("/contacts/" + std::to_string(id) + "/", auth);
        if (!r || r->status != 200)
            throw std::runtime_error("the stand-in did not answer the contact");
        return QByteArray::fromStdString(r->body);
    }();
    return bytes;
}

void BM_DecodeDetail(benchmark::State& state)
{
    const QByteArray& bytes = detailAnswer();
    for (auto _ : state) {
        auto object = json::parseObject(bytes);
        auto details = ContactDetails::fromJson(*object);
        benchmark::DoNotOptimize(details);
    }
}
BENCHMARK(BM_DecodeDetail);

void BM_OpenProfileFromLoadedDetail(benchmark::State& state)
{
    const QByteArray& bytes = detailAnswer();
    ContactDetailController controller;
    for (auto _ : state) {
        const auto details = ContactDetails::fromJson(*json::parseObject(bytes));
        auto page = std::make_unique<QWidget>();
        profile::buildLeftSidebar(*details)->setParent(page.get());
        profile::buildOverviewBody(&controller, *details, page.get(), [] {})->setParent(page.get());
        profile::buildRightSidebar(&controller, *details, page.get(), [] {})->setParent(page.get());
        benchmark::DoNotOptimize(page.get());
    }
}
BENCHMARK(BM_OpenProfileFromLoadedDetail)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
