// Decoding the partners' pages from their bytes, each against a bare
// Boost.JSON parse of the same bytes: a 500-partner page into PartnersModel
// and a 500-lead answer of a partner's assigned leads into
// AssignedLeadsPage. The rows are the stand-in's own, repeated under new ids
// to fill 500.

#include "decode_bench.h"
#include "models/lead/lead_model.h"
#include "models/partners/partner_model.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <stdexcept>

namespace {

// The stand-in's answer of `path`, its rows repeated to 500.
std::string filledTo500(const std::string& path)
{
    // The server lives only for this call: each path gets one of its own, stopped as soon as the
    // answer is held in `r`.
    devserver::DevServer server;
    server.start();
    httplib::Client client("127.0.0.1", server.port());
    const std::string token = server.issueAccessToken(1, 600);
    auto r = client.Get(path, httplib::Headers { { "Authorization", "Bearer " + token } });
    if (!r || r->status != 200)
        throw std::runtime_error("the stand-in did not answer " + path);
    server.stop();
    boost::json::object page = boost::json::parse(r->body).as_object();
    const boost::json::array seen = page.at("results").as_array();
    // An empty list must end here, since the loop below takes the row number modulo the size of
    // `seen`.
    if (seen.empty())
        throw std::runtime_error("the stand-in has no rows at " + path);
    boost::json::array rows;
    for (std::int64_t i = 0; i < 500; ++i) {
        // Each row is a copy, so writing its id leaves `seen` as it was for the next turn. With
        // 100 rows seen, i = 100 takes row 0 again and gives it id 101; ids run from 1 to 500
        // without a repeat.
        boost::json::object row = seen[std::size_t(i) % seen.size()].as_object();
        row["id"] = i + 1;
        rows.push_back(std::move(row));
    }
    // The count and the absent next page agree with the 500 rows, though the query asked for 100;
    // the page's other fields stay as answered.
    page["count"] = 500;
    page["next"] = nullptr;
    page["results"] = std::move(rows);
    return boost::json::serialize(page);
}

const std::string& partnerPage500()
{
    // Filled on the first call and kept, so both partner benchmarks read the same bytes. The
    // callers pass it as an argument, which puts the fetch ahead of their timing loops.
    static const std::string bytes
        = filledTo500("/partners/?user_group=Partner&all=false&page_size=100&page=1&ordering=-createdAt");
    return bytes;
}

const std::string& leadPage500()
{
    static const std::string bytes = filledTo500("/records/?ordering=-createdAt&all=false&page_size=100");
    return bytes;
}

void BM_BareParsePartners(benchmark::State& state)
{
    decode_bench::bareParse(state, partnerPage500());
}
BENCHMARK(BM_BareParsePartners);

void BM_PartnerDecodeOverParseRatio(benchmark::State& state)
{
    // Building a QByteArray from pointer and size copies the page on every decode; the leads
    // reader below is handed the view itself.
    decode_bench::decodeOverParse(state, partnerPage500(),
        [](QByteArrayView view) { return PartnersModel::fromBytes(QByteArray(view.data(), view.size())); });
}
BENCHMARK(BM_PartnerDecodeOverParseRatio);

void BM_BareParseAssignedLeads(benchmark::State& state)
{
    decode_bench::bareParse(state, leadPage500());
}
BENCHMARK(BM_BareParseAssignedLeads);

void BM_AssignedLeadsDecodeOverParseRatio(benchmark::State& state)
{
    decode_bench::decodeOverParse(
        state, leadPage500(), [](QByteArrayView view) { return AssignedLeadsPage::fromBytes(view); });
}
BENCHMARK(BM_AssignedLeadsDecodeOverParseRatio);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so a mistyped one ends the run before a server
    // is started.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
