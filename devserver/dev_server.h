#pragma once

// Local stand-in for the main API: same wire formats, in-memory data loaded
// from the seed directory. Used in-process by the tests and as the
// `devserver` program by scripts/run.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class Router;
struct Context;
// Turns an answer's body into another (see DevServer::rewriteNext).
using BodyRewrite = std::function<std::string(const std::string& body)>;

struct Options {
    std::string host = "127.0.0.1";
    int port = 0; // 0: pick a free port
    std::string seedDir; // empty: the compiled-in default
    int accessTokenLifetimeSeconds = 900;
    int refreshTokenLifetimeSeconds = 7 * 24 * 3600;
    std::string jwtSecret; // empty: DEVSERVER_JWT_SECRET, else random per server
    std::string seedPassword; // empty: DEVSERVER_SEED_PASSWORD, else "kestrum-dev"
    bool logRequests = false; // one line per request on stderr (never bodies)
    // The /__dev/ control routes, for tests and the local run. Never served
    // on an address other than a loopback one, whatever this says.
    bool testControls = false;
    // Empty: everything in memory, fresh from the seed (tests). Otherwise a
    // folder that keeps the signing key and the data between starts; the
    // data is written after every change.
    std::string stateDir;
    // The pause after each event of a streamed answer (the onboarding chat),
    // so that its words are seen arriving; 0: sent as fast as it goes.
    int streamPauseMs = 0;
    // How long a LinkedIn search runs, and how long a lead sent into the
    // pipeline (or imported) takes to show in its agent's list; 0: at once.
    int pipelineMs = 3000;
    // The instant the stand-in's clock reads when it is made (microseconds
    // since the epoch, UTC); it runs on from there, the seed dated from it.
    // None: the system's clock.
    std::optional<std::int64_t> startAt;
};

struct SeenPart {
    std::string name;
    std::string fileName; // empty for plain text fields
    std::string contentType;
    std::string content;
};

struct SeenRequest {
    std::string method;
    std::string path;
    std::string query; // raw, without '?'
    std::map<std::string, std::string> headers; // lower-cased names; repeated headers joined by ", "
    std::string body; // empty for multipart requests: see parts
    std::string contentType;
    std::vector<SeenPart> parts; // multipart/form-data requests only
};

// Adds routes to one server instance, after the built-in ones. The Router and
// Context types live in core/router.h and core/context.h.
using RouteInstaller = std::function<void(Router&, Context&)>;

class DevServer {
public:
    // Loads the seed, then the kept state when there is one; throws
    // std::runtime_error when the seed is missing or broken. Kept state that
    // cannot be read is set aside with a warning and the seed is used.
    explicit DevServer(Options options = {});
    ~DevServer(); // stops

    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int start(); // listens in a background thread; returns the port once it accepts connections
    void stop();
    int port() const;
    std::string baseUrl() const; // "http://127.0.0.1:<port>"
    bool servesTestControls() const; // the /__dev/ routes answer

    // Test controls. Paths are matched exactly against the request path
    // without the query. A count <= 0 clears that kind of control for the path.
    // Controls queue up: failNext(p, 401); failNext(p, 500) answers 401, then 500.
    void failNext(const std::string& path, int status, int count = 1);
    void delayNext(const std::string& path, int milliseconds, int count = 1);
    // The next requests of `path` are answered only once releaseHeld() is
    // called (or the controls are reset, or the server stops): a request
    // that is still on its way for as long as a test looks at it.
    void holdNext(const std::string& path, int count = 1);
    void releaseHeld();
    // Waits until a held request is waiting for releaseHeld(); false when
    // none came within `limit`.
    bool waitUntilHeld(std::chrono::milliseconds limit);
    void malformNext(const std::string& path, int count = 1);
    // The next list answers of `path` carry `rows` rows, whatever page size
    // was asked: its rows repeated in turn, and "count" to match (a server
    // that answers megabytes to a page of twenty).
    void inflateNext(const std::string& path, int rows, int count = 1);
    // The next successful answers of `path` carry `rewrite(body)` in place of
    // the body the route gave (a server whose answers are odd in one way).
    void rewriteNext(const std::string& path, BodyRewrite rewrite, int count = 1);
    // The pause after each event of a streamed answer from now on (until
    // resetControls, which brings back the options' one).
    void setStreamPause(int milliseconds);
    int callCount(const std::string& path) const;
    // Every path asked since the last reset of the counts, with how often.
    std::map<std::string, int> callCounts() const;
    void resetCounts();
    void resetControls(); // pending fail/delay/malformed, counts and seen requests
    // Reloads the seed, dropping every change (also the kept state); data no
    // request changed since the last reset, from a seed of the last half
    // minute, is kept as it is.
    void resetData();
    // The newest request to `path`; with a method ("POST"), the newest of that method.
    std::optional<SeenRequest> lastRequest(const std::string& path, const std::string& method = {}) const;
    // The requests to `path` since the last resetControls, oldest first: the
    // newest 500, without their bodies.
    std::vector<SeenRequest> requests(const std::string& path) const;
    // The newest one-time code "sent" to an e-mail address or a phone number
    // ("+" and digits), as a mail or a text message would carry it.
    std::optional<std::string> lastOneTimeCode(const std::string& emailOrPhone) const;

    std::string issueAccessToken(int userId, int lifetimeSeconds) const;
    std::string issueRefreshToken(int userId, int lifetimeSeconds) const;
    void setAccessTokenLifetime(int seconds);
    // From now on the server no longer takes this token (401), as after a
    // sign-out elsewhere; tokens issued later are not affected.
    void revokeToken(const std::string& token);

    // Every route this server answers, once started, and whether the access
    // table has a rule for it (a route behind the token must have one).
    struct RouteRule {
        std::string method;
        std::string pattern;
        bool bearer = false;
        bool ruled = false;
    };
    std::vector<RouteRule> routeTable() const;

    // Extra routes for this instance (e.g. a test stubbing an endpoint that
    // has no built-in route yet). Call before start(). Features that belong
    // to the stand-in itself go in the built-in list, see core/features.cpp.
    void addRoutes(RouteInstaller installer);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace devserver
