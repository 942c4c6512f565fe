#pragma once

#include "dev_server.h"

#include <httplib.h>

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// What the test controls want done with one request.
struct ControlPlan {
    int delayMs = 0;
    int failStatus = 0; // 0: no forced failure
    bool malformed = false;
    int inflateRows = 0; // 0: the answer as the route gives it
    BodyRewrite rewrite; // empty: the body as the route gives it
    bool held = false; // waits for DevServer::releaseHeld before anything else
};

// The test controls behind DevServer::failNext() and friends and the
// /__dev/ routes. Thread-safe.
class Controls {
public:
    // Counts and records the request and takes the controls it consumes.
    ControlPlan admit(const httplib::Request& req);

    void failNext(const std::string& path, int status, int count);
    void delayNext(const std::string& path, int milliseconds, int count);
    void holdNext(const std::string& path, int count);
    void malformNext(const std::string& path, int count);
    void inflateNext(const std::string& path, int rows, int count);
    void rewriteNext(const std::string& path, BodyRewrite rewrite, int count);

    // For a route that answers badly after doing its work: takes one
    // malformed answer queued under `key` (malformNext(key)), which no
    // request path matches.
    bool takeMalformed(const std::string& key);

    // The pause after each event of a streamed answer; `reset` brings back
    // the default given first.
    void setStreamPauseDefault(int milliseconds);
    void setStreamPause(int milliseconds);
    int streamPause() const;

    int callCount(const std::string& path) const;
    std::map<std::string, int> callCounts() const;
    void resetCounts();
    void reset();
    // The newest request to `path`; with a method, the newest of that method.
    std::optional<SeenRequest> lastRequest(const std::string& path, const std::string& method = {}) const;
    std::vector<SeenRequest> requests(const std::string& path) const;

private:
    struct Pending {
        int value = 0;
        int remaining = 0;
    };

    struct PathState {
        int calls = 0;
        std::deque<Pending> fails;
        std::deque<Pending> delays;
        int holds = 0;
        int malformed = 0;
        std::deque<Pending> inflations;
        std::deque<std::pair<BodyRewrite, int>> rewrites;
        std::optional<SeenRequest> last;
        std::map<std::string, SeenRequest> lastByMethod;
        std::deque<SeenRequest> log; // without bodies, the newest kRequestLog
    };
    static constexpr size_t kRequestLog = 500;

    static int take(std::deque<Pending>& queue);

    mutable std::mutex mutex_;
    std::map<std::string, PathState> paths_;
    int streamPauseDefault_ = 0;
    int streamPause_ = 0;
};

} // namespace devserver
