// Decoding the pages of the areas with a reader of their own, each against
// a bare Boost.JSON parse of the same bytes: invoices, invitations, a
// business list's records, find-leads runs and a run's leads, LinkedIn
// leads and statistics, ICPs, the dashboard's analytics, workflow lists and
// a workflow's lead runs, and an option list. The rows are the stand-in's
// own answers, repeated under new ids to fill 500 where the answer is a
// list; an answer of one record (statistics, analytics) is read as sent.
//
// Each area gives BM_BareParse/<area> and BM_DecodeOverParse/<area>; the
// latter's decode_over_parse counter is the ratio.

#include "common_model/dropdown_option_model.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "decode_bench.h"
#include "models/brain/user_icp_model.h"
#include "models/business/business_list_detail.h"
#include "models/dashboard/dashboard_analytics_model.h"
#include "models/find_leads/find_leads_records.h"
#include "models/invites/invitation.h"
#include "models/invoices/invoice.h"
#include "models/linkedin/linkedin_leads_model.h"
#include "models/linkedin/linkedin_stat_model.h"
#include "models/paged_response.h"
#include "models/workflow/workflow_list_model.h"
#include "models/workflow/workflow_run_models.h"

#include <dev_server.h>

#include <httplib.h>

#include <boost/json.hpp>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

constexpr std::size_t kRows = 500;

class StandIn {
public:
    StandIn()
    {
        m_server.start();
        m_token = m_server.issueAccessToken(1, 600);
    }
    ~StandIn() { m_server.stop(); }

    // The answer of `path`, or none when it is not 200.
    std::optional<std::string> get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", m_server.port());
        auto r = client.Get(path, httplib::Headers { { "Authorization", "Bearer " + m_token } });
        if (!r || r->status != 200)
            return std::nullopt;
        return r->body;
    }

    // The status of a POST of `body` to `path`, and its answer.
    std::pair<int, std::string> post(const std::string& path, const std::string& body)
    {
        httplib::Client client("127.0.0.1", m_server.port());
        auto r = client.Post(
            path, httplib::Headers { { "Authorization", "Bearer " + m_token } }, body, "application/json");
        return r ? std::pair { r->status, r->body } : std::pair { 0, std::string() };
    }

private:
    devserver::DevServer m_server;
    std::string m_token;
};

// The answer of `path`, which must be 200.
std::string answer(StandIn& standIn, const std::string& path)
{
    if (std::optional<std::string> body = standIn.get(path))
        return *body;
    throw std::runtime_error("the stand-in did not answer " + path);
}

// `seen` repeated to kRows, each copy under a new id where the row has one.
boost::json::array repeated(const boost::json::array& seen)
{
    if (seen.empty())
        throw std::runtime_error("the stand-in answered no rows");
    boost::json::array rows;
    for (std::size_t i = 0; i < kRows; ++i) {
        boost::json::value row = seen[i % seen.size()];
        if (row.is_object())
            if (auto* id = row.as_object().if_contains("id"); id && (id->is_int64() || id->is_uint64()))
                *id = std::int64_t(i + 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The answer of `path` with its rows (`rowsKey` of the object, or the
// answer itself when it is a list) filled to kRows.
std::string filled(StandIn& standIn, const std::string& path, const char* rowsKey)
{
    const std::optional<std::string> body = standIn.get(path);
    if (!body)
        throw std::runtime_error("the stand-in did not answer " + path);
    boost::json::value v = boost::json::parse(*body);
    if (v.is_array())
        return boost::json::serialize(repeated(v.as_array()));
    if (!rowsKey)
        return *body;
    boost::json::object& page = v.as_object();
    page[rowsKey] = repeated(page.at(rowsKey).as_array());
    if (page.contains("count"))
        page["count"] = kRows;
    if (page.contains("next"))
        page["next"] = nullptr;
    return boost::json::serialize(page);
}

// A business list's detail: a list of business records made for it, of the
// stand-in's records, its members repeated to kRows.
std::string businessList(StandIn& standIn)
{
    const auto [status, created] = standIn.post(
        "/lists/", R"({"list_name": "Bench", "list_description": "", "source_model_name": "lead.BusinessRecord"})");
    if (status != 201 && status != 200)
        throw std::runtime_error("the stand-in made no business list");
    const std::string path
        = "/lists/" + std::to_string(boost::json::parse(created).at("id").to_number<std::int64_t>()) + "/";
    for (int id = 1; id < 100; ++id)
        standIn.post(path + "add_records/", R"({"record_ids": [)" + std::to_string(id) + "]}");
    boost::json::value v = boost::json::parse(answer(standIn, path));
    const auto* records = v.as_object().if_contains("list_records");
    if (!records || !records->is_array() || records->as_array().empty())
        throw std::runtime_error("the stand-in has no business records to list");
    v.as_object()["list_records"] = repeated(records->as_array());
    return boost::json::serialize(v);
}

// The bytes as the readers that take the answer's QByteArray are handed
// them: the answer is one already, so no copy is made here either.
QByteArray bytesOf(QByteArrayView view)
{
    return QByteArray::fromRawData(view.data(), view.size());
}

struct Area {
    const char* name;
    std::function<std::string(StandIn&)> bytes;
    std::function<std::size_t(QByteArrayView)> decode; // the rows (or fields) read
};

template <class T> std::size_t rowsOf(const std::optional<T>& page)
{
    return page ? std::size_t(page->results.size()) : 0;
}

const std::vector<Area>& areas()
{
    static const std::vector<Area> all {
        { "invoices", [](StandIn& s) { return filled(s, "/invoices/?page=1&page_size=100", "results"); },
            [](QByteArrayView v) { return rowsOf(InvoiceListResponse::fromBytes(bytesOf(v))); } },
        { "invitations",
            [](StandIn& s) { return filled(s, "/invitation/?ordering=-invited_date&page=1&page_size=100", "results"); },
            [](QByteArrayView v) { return rowsOf(InvitationResponse::fromBytes(bytesOf(v))); } },
        { "business_records", [](StandIn& s) { return businessList(s); },
            [](QByteArrayView v) {
                const auto o = json::parseObject(v);
                const auto detail = o ? BusinessListDetail::fromJson(*o) : std::nullopt;
                return detail ? std::size_t(detail->records.size()) : 0;
            } },
        { "find_leads_runs", [](StandIn& s) { return filled(s, "/find-leads/runs/?page=1", "results"); },
            [](QByteArrayView v) { return rowsOf(FindLeadsRunModel::pageFromBytes(v)); } },
        { "find_leads_run_leads",
            [](StandIn& s) {
                const auto runs = boost::json::parse(answer(s, "/find-leads/runs/?page=1"));
                for (const auto& run : runs.at("results").as_array()) {
                    const std::string path
                        = "/find-leads/runs/" + std::to_string(run.at("id").to_number<std::int64_t>()) + "/leads/";
                    if (const auto body = s.get(path); body && !boost::json::parse(*body).as_array().empty())
                        return filled(s, path, nullptr);
                }
                throw std::runtime_error("the stand-in has no run with leads");
            },
            [](QByteArrayView v) {
                const auto leads = FindLeadsRunLeadModel::listFromBytes(v);
                return leads ? std::size_t(leads->size()) : 0;
            } },
        { "linkedin_leads", [](StandIn& s) { return filled(s, "/ai-sdr/leads/?page=1&page_size=100", "results"); },
            [](QByteArrayView v) { return rowsOf(LinkedinLeadModel::pageFromBytes(bytesOf(v))); } },
        { "linkedin_stats", [](StandIn& s) { return filled(s, "/ai-sdr/dashboard/stats/", nullptr); },
            [](QByteArrayView v) {
                bool empty = false;
                return std::size_t(LinkedinStatsModel::fromBytes(v, &empty).has_value());
            } },
        { "icps", [](StandIn& s) { return filled(s, "/leads/user-icps/", "results"); },
            [](QByteArrayView v) {
                // A bare list, or a page of `results`, as the ICP screens read either.
                const auto icps = UserIcpModel::listFromBytes(v);
                return icps ? std::size_t(icps->size()) : 0;
            } },
        { "dashboard_analytics",
            [](StandIn& s) {
                return filled(s, "/dashboard-analytics/?startDate=2026-01-01&endDate=2026-12-31", nullptr);
            },
            [](QByteArrayView v) { return std::size_t(DashboardAnalyticsModel::fromBytes(bytesOf(v)).has_value()); } },
        { "dashboard_entity_analytics",
            [](StandIn& s) {
                boost::json::value v = boost::json::parse(answer(s,
                    "/dashboard-analytics/entity-analytics/?startDate=2026-01-01&endDate=2026-12-31&page=1"
                    "&page_size=100&sort_by=total_activity"));
                boost::json::object& page = v.at("businesses").as_object();
                page["results"] = repeated(page.at("results").as_array());
                page["count"] = kRows;
                return boost::json::serialize(v);
            },
            [](QByteArrayView v) {
                const auto page = EntityAnalyticsModel::fromBytes(bytesOf(v));
                return page ? std::size_t(page->businesses.results.size()) : 0;
            } },
        { "workflow_list", [](StandIn& s) { return filled(s, "/workflows/?page=1&page_size=100", "results"); },
            [](QByteArrayView v) { return rowsOf(WorkflowListModel::readPage(bytesOf(v), int(kRows))); } },
        { "workflow_lead_runs",
            [](StandIn& s) {
                const auto list = boost::json::parse(answer(s, "/workflows/?page=1&page_size=100"));
                const auto& rows = list.is_array() ? list.as_array() : list.at("results").as_array();
                for (const auto& w : rows) {
                    const auto& id = w.at("id");
                    const std::string path = "/workflows/"
                        + (id.is_string() ? std::string(id.as_string()) : std::to_string(id.to_number<std::int64_t>()))
                        + "/runs/?page=1&page_size=20";
                    if (const auto body = s.get(path)) {
                        const auto v = boost::json::parse(*body);
                        const auto* results = v.is_object() ? v.as_object().if_contains("results") : nullptr;
                        if (results && results->is_array() && !results->as_array().empty())
                            return filled(s, path, "results");
                    }
                }
                throw std::runtime_error("the stand-in has no workflow with runs");
            },
            [](QByteArrayView v) {
                const auto runs = WorkflowAnalysisController::parseRuns(bytesOf(v));
                return runs ? std::size_t(runs->size()) : 0;
            } },
        { "option_list", [](StandIn& s) { return filled(s, "/contacts/call_status/", nullptr); },
            [](QByteArrayView v) {
                const auto options = dropdown_options::visibleOptions(bytesOf(v));
                return options ? std::size_t(options->size()) : 0;
            } },
    };
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The bytes are read from one stand-in before any timing.
    static std::vector<std::string> bytes;
    {
        StandIn standIn;
        for (const Area& area : areas()) {
            try {
                bytes.push_back(area.bytes(standIn));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", area.name, e.what());
                return 1;
            }
        }
    }
    for (std::size_t i = 0; i < areas().size(); ++i) {
        const Area& area = areas()[i];
        const std::string& b = bytes[i];
        if (area.decode(QByteArrayView(b.data(), qsizetype(b.size()))) == 0)
            throw std::runtime_error(std::string("the reader read nothing of ") + area.name);
        benchmark::RegisterBenchmark((std::string("BM_BareParse/") + area.name).c_str(),
            [&b](benchmark::State& state) { decode_bench::bareParse(state, b); });
        benchmark::RegisterBenchmark((std::string("BM_DecodeOverParse/") + area.name).c_str(),
            [&b, &area](benchmark::State& state) { decode_bench::decodeOverParse(state, b, area.decode); });
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
