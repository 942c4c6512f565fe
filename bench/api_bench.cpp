// The cost of the request road: a request through ApiService against the same
// request on a bare QNetworkAccessManager, both to the local stand-in, and the
// refresh storm (N concurrent requests that all meet 401).

#include "controller/auth_controller.h"
#include "core/service_locator.h"
#include "service/api_service.h"
#include "utils/env.h"
#include "utils/shared_pref.h"

#include <dev_server.h>

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

namespace {

// Started on first use and kept for the whole process without being deleted. The benchmarks share
// its tokens and call counts, so a case that reads the counts has to reset them first.
devserver::DevServer& server()
{
    static devserver::DevServer* s = [] {
        auto* srv = new devserver::DevServer();
        srv->start();
        return srv;
    }();
    return *s;
}

// Points the environment at the running server and stores a fresh pair of tokens. A negative
// lifetime gives an access token that has already expired while the refresh token stays good for
// an hour, which is how the storm gets its 401s.
void prepare(int accessLifetime)
{
    env::resetForTests();
    env::loadText(QStringLiteral("BASE_URL=") + QString::fromStdString(server().baseUrl()));
    env::captureServerAddresses();
    SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey),
        QString::fromStdString(server().issueAccessToken(1, accessLifetime)));
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::refreshTokenKey), QString::fromStdString(server().issueRefreshToken(1, 3600)));
    // The controller outlives a single case, and the storm calls this function once per round, so
    // it is registered only the first time.
    if (!core::isRegistered<AuthController>())
        core::ServiceLocator::instance().putPermanent(std::make_unique<AuthController>());
}

QString selfDetail()
{
    return env::baseUrl() + QStringLiteral("/user/self_detail/");
}

void BM_ApiServiceGet(benchmark::State& state)
{
    prepare(3600);
    ApiService api;
    for (auto _ : state) {
        const auto r = QCoro::waitFor(api.getRequest(selfDetail(), true));
        benchmark::DoNotOptimize(r.body.size());
    }
}
BENCHMARK(BM_ApiServiceGet)->Unit(benchmark::kMicrosecond);

// The request is taken by value so that the coroutine's frame holds its own copy across the wait.
// The manager is only referenced and must outlive the task.
QCoro::Task<int> bareGet(QNetworkAccessManager& nam, QNetworkRequest request)
{
    QNetworkReply* reply = nam.get(request);
    co_await reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->readAll();
    // The caller owns a finished reply; without this, one would pile up per iteration until the
    // manager is destroyed.
    reply->deleteLater();
    co_return status;
}

void BM_BareNetworkManagerGet(benchmark::State& state)
{
    prepare(3600);
    QNetworkAccessManager nam;
    QNetworkRequest request { QUrl(selfDetail()) };
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json, text/plain, */*");
    // The token is read once, before the loop, so the preference lookup is not part of the
    // reference time.
    request.setRawHeader("Authorization",
        "Bearer " + SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).toUtf8());
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(bareGet(nam, request)));
}
BENCHMARK(BM_BareNetworkManagerGet)->Unit(benchmark::kMicrosecond);

// QCoro tasks start running when called, so the first loop gets all n requests under way before
// the second awaits any of them. Collecting the tasks first is what makes the requests concurrent.
QCoro::Task<int> storm(int n)
{
    ApiService api;
    std::vector<QCoro::Task<ApiResponse>> tasks;
    for (int i = 0; i < n; ++i)
        tasks.push_back(api.getRequest(selfDetail(), true));
    int ok = 0;
    for (auto& t : tasks)
        ok += (co_await t).statusCode == 200;
    co_return ok;
}

void BM_RefreshStorm(benchmark::State& state)
{
    const int n = int(state.range(0));
    int refreshCalls = 0;
    int succeeded = 0;
    for (auto _ : state) {
        // Expiring the token and clearing the counts stay outside the timing. Both are needed in
        // each round, since the refresh of the round before leaves a valid token and a count
        // behind. The two counters therefore describe the last round alone.
        state.PauseTiming();
        prepare(-60);
        server().resetCounts();
        state.ResumeTiming();
        succeeded = QCoro::waitFor(storm(n));
        refreshCalls = server().callCount("/token/refresh/");
    }
    state.counters["refresh_calls"] = refreshCalls; // must be 1
    state.counters["succeeded"] = succeeded;
}
BENCHMARK(BM_RefreshStorm)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrum.*=false"));
    // Chosen before any case runs, because prepare() writes its tokens through SharedPref.
    SharedPref::useMemoryBackend();
    KeyValueBox::open(QString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
