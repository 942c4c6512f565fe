#include "dev_server.h"

#include "core/auth.h"
#include "core/context.h"
#include "core/controls.h"
#include "core/features.h"
#include "core/http.h"
#include "core/one_time_codes.h"
#include "core/keep_alive_server.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/state_snapshot.h"

#include <httplib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#ifndef DEVSERVER_DEFAULT_SEED_DIR
#error "DEVSERVER_DEFAULT_SEED_DIR must point at devserver/seed"
#endif

namespace devserver {

namespace {

// What a broken upstream looks like: a JSON answer cut off mid-way.
constexpr const char* kTruncatedBody = R"({"count": 3, "next": null, "results": [{"id": 1, "name": "Trunc)";

std::string fromEnv(const char* name, std::string fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

bool isLoopbackHost(const std::string& host)
{
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written to a new file readable only by the user, then moved over the old
// one, so a crash mid-write never leaves half a file.
void writeWholeFile(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + temp.string());
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + temp.string());
        }
        written += std::size_t(n);
    }
    ::close(fd);
    std::filesystem::rename(temp, path);
}

// The signing key: the configured one, else the kept one (made on the first
// start), else a fresh one for this server only.
std::string signingKey(const Options& options)
{
    if (!options.jwtSecret.empty())
        return options.jwtSecret;
    const std::string configured = fromEnv("DEVSERVER_JWT_SECRET", {});
    if (!configured.empty())
        return configured;
    if (options.stateDir.empty())
        return Auth::randomSecret();
    const std::filesystem::path dir(options.stateDir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "signing-key";
    std::string key = std::filesystem::exists(file) ? readWholeFile(file) : std::string();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r'))
        key.pop_back();
    if (key.empty()) {
        key = Auth::randomSecret();
        writeWholeFile(file, key + '\n');
    }
    return key;
}

} // namespace

namespace {

// The bounds of a request body: a JSON one, and any other (file uploads).
constexpr std::size_t kJsonBodyLimit = std::size_t(1) << 20;
constexpr std::size_t kUploadBodyLimit = std::size_t(25) << 20;

bool isJsonBody(const httplib::Request& req)
{
    std::string type = req.get_header_value("Content-Type");
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return type.rfind("application/json", 0) == 0;
}

std::size_t declaredLength(const httplib::Request& req)
{
    const std::string text = req.get_header_value("Content-Length");
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

void refuseLargeBody(httplib::Response& res, std::size_t limit)
{
    sendDetail(res, 413, "Request body is too large (at most " + std::to_string(limit >> 20) + " MB).");
    // What is left of the body is never read: the connection ends with the answer.
    res.set_header("Connection", "close");
}

} // namespace

struct DevServer::Impl {
    explicit Impl(Options o)
        : options(std::move(o))
        , seedDir(options.seedDir.empty() ? std::string(DEVSERVER_DEFAULT_SEED_DIR) : options.seedDir)
        , seedPassword(
              !options.seedPassword.empty() ? options.seedPassword : fromEnv("DEVSERVER_SEED_PASSWORD", "kestrum-dev"))
        , auth(signingKey(options), options.accessTokenLifetimeSeconds, options.refreshTokenLifetimeSeconds)
        , ctx { store, auth, controls, options, [this] { loadSeed(); } }
    {
        controls.setStreamPauseDefault(options.streamPauseMs);
        if (options.startAt)
            startClockAt(*options.startAt);
        loadSeed();
        restoreKeptState();
    }

    std::filesystem::path keptDataFile() const { return std::filesystem::path(options.stateDir) / "data.json"; }

    void restoreKeptState()
    {
        if (options.stateDir.empty() || !std::filesystem::exists(keptDataFile()))
            return;
        const std::string text = readWholeFile(keptDataFile());
        std::string error;
        if (store.write([&](StoreData& data) { return restoreSnapshot(data, text, error); }))
            return;
        // Kept for a look, out of the way of the next save.
        const std::filesystem::path aside = keptDataFile().string() + ".unreadable";
        std::filesystem::rename(keptDataFile(), aside);
        std::cerr << "devserver: the kept data could not be read (" << error << "); starting from the seed. It is in "
                  << aside << std::endl;
    }

    void keepState()
    {
        if (options.stateDir.empty())
            return;
        std::lock_guard lock(keepMutex);
        const std::string text = store.read([](const StoreData& data) { return saveSnapshot(data); });
        try {
            writeWholeFile(keptDataFile(), text);
        } catch (const std::exception& e) {
            std::cerr << "devserver: " << e.what() << std::endl;
        }
    }

    bool servesTestControls() const { return options.testControls && isLoopbackHost(options.host); }

    // `keep`: the seed is also kept, for the resets that follow.
    void loadSeed(bool keep = false)
    {
        std::lock_guard lock(seedMutex);
        seededAt.store(nowMicros());
        StoreData fresh;
        const SeedFiles files(seedDir, seedPassword);
        for (const Feature& feature : builtInFeatures())
            if (feature.seed)
                feature.seed(fresh, files);
        seed = keep ? std::make_unique<StoreData>(fresh) : nullptr;
        store.replace(std::move(fresh));
    }

    // The tests' reset: the data as the last seed made it, copied from the
    // seed kept while it is fresh (a copy costs a fraction of making one).
    void resetToSeed()
    {
        if (store.untouchedSinceReplace() && seedStillFresh())
            return;
        {
            std::lock_guard lock(seedMutex);
            if (seed && seedStillFresh()) {
                store.replace(StoreData(*seed));
                return;
            }
        }
        loadSeed(true);
    }

    // The seed is dated from when it was made ("due today", "an hour ago"),
    // so one left unchanged stands for a fresh one only for half a minute
    // and on the same date, local and UTC.
    bool seedStillFresh() const
    {
        const Micros made = seededAt.load();
        const Micros now = nowMicros();
        const auto date = [](Micros t) {
            const std::time_t s = std::time_t(t / 1000000);
            std::tm local {};
            std::tm utc {};
            localtime_r(&s, &local);
            gmtime_r(&s, &utc);
            return std::array { local.tm_year, local.tm_yday, utc.tm_year, utc.tm_yday };
        };
        return now >= made && now - made < 30'000'000 && date(now) == date(made);
    }

    void buildRouter()
    {
        router = Router();
        for (const Feature& feature : builtInFeatures())
            if (feature.routes && (servesTestControls() || std::string_view(feature.name) != "dev-controls"))
                feature.routes(router, ctx);
        for (const RouteInstaller& install : extraRoutes)
            install(router, ctx);
    }

    // Waits for releaseHeld, cut short when the server stops.
    void hold()
    {
        std::unique_lock lock(pauseMutex);
        const int generation = releases;
        ++holding;
        pauseCv.notify_all();
        pauseCv.wait(lock, [this, generation] { return stopping || releases != generation; });
        --holding;
    }

    bool waitUntilHeld(std::chrono::milliseconds limit)
    {
        std::unique_lock lock(pauseMutex);
        return pauseCv.wait_for(lock, limit, [this] { return stopping || holding > 0; }) && holding > 0;
    }

    void release()
    {
        {
            std::lock_guard lock(pauseMutex);
            ++releases;
        }
        pauseCv.notify_all();
    }

    // Waits for a delay control, cut short when the server stops.
    void pause(int milliseconds)
    {
        std::unique_lock lock(pauseMutex);
        pauseCv.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping; });
    }

    static void inflateRows(httplib::Response& res, int rows)
    {
        boost::system::error_code ec;
        boost::json::value page = boost::json::parse(res.body, ec);
        if (ec || !page.is_object())
            return;
        boost::json::value* results = page.as_object().if_contains("results");
        if (!results || !results->is_array() || results->as_array().empty())
            return;
        const boost::json::array sample = results->as_array();
        boost::json::array grown;
        grown.reserve(std::size_t(rows));
        for (int i = 0; i < rows; ++i)
            grown.push_back(sample[std::size_t(i) % sample.size()]);
        *results = std::move(grown);
        page.as_object()["count"] = rows;
        res.set_content(boost::json::serialize(page), "application/json");
    }

    void handle(const httplib::Request& req, httplib::Response& res)
    {
        try {
            // The control routes themselves are never counted nor controlled,
            // so a script cannot lock itself out of them.
            // A chunked JSON body has no length to refuse it by beforehand.
            if (isJsonBody(req) && req.body.size() > kJsonBodyLimit)
                return refuseLargeBody(res, kJsonBodyLimit);
            ControlPlan plan;
            if (req.path.rfind("/__dev/", 0) != 0) {
                plan = controls.admit(req);
                if (plan.held)
                    hold();
                if (plan.delayMs > 0)
                    pause(plan.delayMs);
                if (plan.failStatus != 0) {
                    sendStatus(res, plan.failStatus);
                    return;
                }
                if (plan.malformed) {
                    res.status = 200;
                    res.set_content(kTruncatedBody, "application/json");
                    return;
                }
            }
            router.dispatch(req, res, ctx);
            if (plan.inflateRows > 0 && res.status == 200)
                inflateRows(res, plan.inflateRows);
            if (plan.rewrite && res.status == 200) {
                const std::string type = res.get_header_value("Content-Type");
                res.set_content(plan.rewrite(res.body), type.empty() ? "application/json" : type);
            }
            const bool changes = req.method != "GET" && req.method != "HEAD" && req.method != "OPTIONS";
            if ((store.takeChanged() || changes) && res.status < 400)
                keepState();
        } catch (const std::exception& e) {
            std::cerr << "devserver: " << req.method << ' ' << req.path << ": " << e.what() << std::endl;
            res.headers.clear();
            sendStatus(res, 500);
        } catch (...) {
            std::cerr << "devserver: " << req.method << ' ' << req.path << ": unknown exception" << std::endl;
            res.headers.clear();
            sendStatus(res, 500);
        }
    }

    void configure(httplib::Server& server)
    {
        // Every request goes through handle(): the controls and call counts
        // must see paths that have no route as well.
        auto entry = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
        server.Get(".*", entry);
        server.Post(".*", entry);
        server.Put(".*", entry);
        server.Patch(".*", entry);
        server.Delete(".*", entry);
        server.Options(".*", entry);

        // httplib's own refusals (bad request line, unreadable multipart...)
        // come without a body; give them the JSON shape of the main API.
        server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (res.body.empty())
                sendStatus(res, res.status);
        });
        server.set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, std::exception_ptr) { sendStatus(res, 500); });
        if (options.logRequests) {
            server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
                std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
            });
        }

        // Answers go uncompressed, as the client may ask: on loopback
        // compression buys nothing, and httplib's choice (brotli at its
        // slowest level) took a fifth of the tests' CPU time. httplib hands
        // the handlers its own request object, which is not const.
        // A JSON body over its bound is refused before it is read.
        server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
            if (isJsonBody(req) && declaredLength(req) > kJsonBodyLimit) {
                refuseLargeBody(res, kJsonBodyLimit);
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });

        // Delayed answers and the app's keep-alive connections each hold a worker.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server.set_keep_alive_max_count(1000);
        // httplib's default adds SO_REUSEPORT, which lets a second devserver
        // share the port with a stale one and split the requests between them.
        server.set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        // Any other body (the file uploads) is bounded by httplib, with 413.
        server.set_payload_max_length(kUploadBodyLimit);
    }

    Options options;
    std::string seedDir;
    std::string seedPassword;
    std::mutex seedMutex;
    std::unique_ptr<StoreData> seed; // as made, under the mutex
    std::atomic<Micros> seededAt { 0 }; // when it was made, by the stand-in's clock
    Store store;
    Auth auth;
    Controls controls;
    Context ctx;
    std::vector<RouteInstaller> extraRoutes;
    Router router;

    std::mutex lifecycle;
    std::unique_ptr<KeepAliveServer> server;
    std::thread thread;
    std::atomic<int> port { 0 };

    std::mutex keepMutex;

    std::mutex pauseMutex;
    std::condition_variable pauseCv;
    bool stopping = false;
    int releases = 0; // releaseHeld calls so far
    int holding = 0; // requests waiting for releaseHeld
};

DevServer::DevServer(Options options)
    : d(std::make_unique<Impl>(std::move(options)))
{
}

DevServer::~DevServer()
{
    stop();
    if (d->options.startAt)
        useSystemClock();
}

int DevServer::start()
{
    std::lock_guard lock(d->lifecycle);
    if (d->server)
        return d->port.load();

    d->buildRouter();
    auto server = std::make_unique<KeepAliveServer>();
    d->configure(*server);

    const std::string& host = d->options.host;
    int port = d->options.port;
    if (port == 0)
        port = server->bind_to_any_port(host);
    else if (!server->bind_to_port(host, port))
        port = -1;
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + host + ':' + std::to_string(d->options.port));

    // The socket already listens, so connections queue up from here on; waiting
    // for the accept loop makes stop() right after start() safe.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    KeepAliveServer* raw = server.get();
    d->thread = std::thread([raw, finished] {
        raw->listen_after_bind();
        finished->store(true);
    });
    while (!raw->is_running() && !finished->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (finished->load() && !raw->is_running()) {
        d->thread.join();
        throw std::runtime_error("the accept loop did not start");
    }

    d->server = std::move(server);
    d->port = port;
    return port;
}

std::vector<DevServer::RouteRule> DevServer::routeTable() const
{
    std::lock_guard lock(d->lifecycle);
    std::vector<RouteRule> out;
    for (const Router::Entry& e : d->router.entries()) {
        const bool bearer = e.access == Access::Bearer;
        out.push_back({ e.method, e.pattern, bearer, bearer && hasAccessRule(e.method, e.pattern) });
    }
    return out;
}

void DevServer::stop()
{
    std::lock_guard lock(d->lifecycle);
    if (!d->server)
        return;
    {
        std::lock_guard pauseLock(d->pauseMutex);
        d->stopping = true;
    }
    d->pauseCv.notify_all();
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
    d->server.reset();
    d->port = 0;
    std::lock_guard pauseLock(d->pauseMutex);
    d->stopping = false;
}

int DevServer::port() const
{
    return d->port.load();
}

std::string DevServer::baseUrl() const
{
    std::string host = d->options.host;
    if (host == "0.0.0.0" || host.empty())
        host = "127.0.0.1";
    else if (host == "::")
        host = "[::1]";
    else if (host.find(':') != std::string::npos)
        host = '[' + host + ']';
    return "http://" + host + ':' + std::to_string(port());
}

void DevServer::failNext(const std::string& path, int status, int count)
{
    d->controls.failNext(path, status, count);
}

void DevServer::delayNext(const std::string& path, int milliseconds, int count)
{
    d->controls.delayNext(path, milliseconds, count);
}

void DevServer::holdNext(const std::string& path, int count)
{
    d->controls.holdNext(path, count);
}

void DevServer::releaseHeld()
{
    d->release();
}

bool DevServer::waitUntilHeld(std::chrono::milliseconds limit)
{
    return d->waitUntilHeld(limit);
}

void DevServer::malformNext(const std::string& path, int count)
{
    d->controls.malformNext(path, count);
}

void DevServer::rewriteNext(const std::string& path, BodyRewrite rewrite, int count)
{
    d->controls.rewriteNext(path, std::move(rewrite), count);
}

void DevServer::inflateNext(const std::string& path, int rows, int count)
{
    d->controls.inflateNext(path, rows, count);
}

int DevServer::callCount(const std::string& path) const
{
    return d->controls.callCount(path);
}

std::map<std::string, int> DevServer::callCounts() const
{
    return d->controls.callCounts();
}

void DevServer::resetCounts()
{
    d->controls.resetCounts();
}

void DevServer::setStreamPause(int milliseconds)
{
    d->controls.setStreamPause(milliseconds);
}

void DevServer::resetControls()
{
    d->controls.reset();
    d->release();
}

void DevServer::resetData()
{
    // Remaking the seed was most of what a screen test's set-up cost; many
    // screen tests only read, and leave the data as the last reset made it.
    d->resetToSeed();
    d->keepState();
}

bool DevServer::servesTestControls() const
{
    return d->servesTestControls();
}

std::optional<SeenRequest> DevServer::lastRequest(const std::string& path, const std::string& method) const
{
    return d->controls.lastRequest(path, method);
}

std::vector<SeenRequest> DevServer::requests(const std::string& path) const
{
    return d->controls.requests(path);
}

std::optional<std::string> DevServer::lastOneTimeCode(const std::string& emailOrPhone) const
{
    const std::string key = emailOrPhone.find('@') != std::string::npos ? OneTimeCodes::emailKey(emailOrPhone)
                                                                        : OneTimeCodes::phoneKey(emailOrPhone);
    return d->store.read([&](const StoreData& data) -> std::optional<std::string> {
        const auto* codes = data.findTable<OneTimeCodes>();
        return codes ? codes->last(key) : std::nullopt;
    });
}

std::string DevServer::issueAccessToken(int userId, int lifetimeSeconds) const
{
    return d->auth.issue("access", userId, lifetimeSeconds);
}

std::string DevServer::issueRefreshToken(int userId, int lifetimeSeconds) const
{
    return d->auth.issue("refresh", userId, lifetimeSeconds);
}

void DevServer::setAccessTokenLifetime(int seconds)
{
    d->auth.setAccessLifetime(seconds);
}

void DevServer::revokeToken(const std::string& token)
{
    d->auth.revoke(token);
}

void DevServer::addRoutes(RouteInstaller installer)
{
    std::lock_guard lock(d->lifecycle);
    if (d->server)
        throw std::logic_error("addRoutes() after start()");
    d->extraRoutes.push_back(std::move(installer));
}

} // namespace devserver
