/*
 * Keeps, per request path and under one mutex, what tests have queued for coming requests and what
 * past requests looked like. The methods ending in Next fill a path's queues and counters; admit()
 * takes from them while it counts and records the request. Lookups hand back copies, so a later
 * request can't change what a caller holds. Paths are matched exactly, without the query string.
 */
#include "core/controls.h"

#include "core/http.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace devserver {

namespace {

// httplib puts the peer and local addresses among the request headers; they
// never came over the wire, so tests checking exact header sets must not see them.
bool addedByHttplib(const std::string& name)
{
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

SeenRequest record(const httplib::Request& req)
{
    SeenRequest seen;
    seen.method = req.method;
    seen.path = req.path;
    // A target of "/x?a=1" gives the query "a=1"; without a question mark the query stays empty.
    if (const size_t q = req.target.find('?'); q != std::string::npos)
        seen.query = req.target.substr(q + 1);
    for (const auto& [name, value] : req.headers) {
        if (addedByHttplib(name))
            continue;
        // Lower-cased names spare lookups from the client's spelling. A header sent twice, with
        // "a" and "b", becomes one entry "a, b".
        auto [it, inserted] = seen.headers.emplace(lower(name), value);
        if (!inserted)
            it->second += ", " + value;
    }
    seen.contentType = req.get_header_value("Content-Type");
    if (req.is_multipart_form_data()) {
        // httplib has already split the body into parts and kept no raw copy.
        for (const auto& [name, part] : req.files)
            seen.parts.push_back({ part.name, part.filename, part.content_type, part.content });
    } else {
        seen.body = req.body;
    }
    return seen;
}

} // namespace

// Uses up one count of the oldest entry and returns its value, or 0 when nothing is queued. With
// {503, 2} and {404, 1} queued, four calls give 503, 503, 404 and 0. The caller must hold mutex_.
int Controls::take(std::deque<Pending>& queue)
{
    if (queue.empty())
        return 0;
    Pending& front = queue.front();
    // Read before pop_front(), which destroys the entry that front refers to.
    const int value = front.value;
    if (--front.remaining <= 0)
        queue.pop_front();
    return value;
}

ControlPlan Controls::admit(const httplib::Request& req)
{
    SeenRequest seen = record(req);
    std::lock_guard lock(mutex_);
    PathState& state = paths_[req.path];
    ++state.calls;
    // The copies for this map and the log must come before seen is moved into state.last.
    state.lastByMethod[seen.method] = seen;
    SeenRequest logged { seen.method, seen.path, seen.query, seen.headers, {}, seen.contentType, {} };
    state.log.push_back(std::move(logged));
    if (state.log.size() > kRequestLog)
        state.log.pop_front();
    state.last = std::move(seen);

    // Taken under the same lock as the count, so two simultaneous requests can't use up the same
    // turn. A forced failure still consumes a delay, hold, inflation and rewrite if they are
    // queued.
    ControlPlan plan;
    plan.delayMs = take(state.delays);
    if (state.holds > 0) {
        --state.holds;
        plan.held = true;
    }
    plan.failStatus = take(state.fails);
    plan.inflateRows = take(state.inflations);
    if (!state.rewrites.empty()) {
        plan.rewrite = state.rewrites.front().first;
        if (--state.rewrites.front().second <= 0)
            state.rewrites.pop_front();
    }
    // A forced status wins; the malformed answer waits for the next request.
    if (plan.failStatus == 0 && state.malformed > 0) {
        --state.malformed;
        plan.malformed = true;
    }
    return plan;
}

void Controls::failNext(const std::string& path, int status, int count)
{
    // A status of 0 would read as no failure in the plan. A call that clears the queue may pass
    // any status.
    if (count > 0 && (status < 200 || status > 599))
        throw std::invalid_argument("status must be 200..599");
    std::lock_guard lock(mutex_);
    auto& fails = paths_[path].fails;
    if (count <= 0)
        fails.clear();
    else
        fails.push_back({ status, count });
}

void Controls::delayNext(const std::string& path, int milliseconds, int count)
{
    std::lock_guard lock(mutex_);
    auto& delays = paths_[path].delays;
    // New entries wait behind earlier ones; a count of zero or less drops the whole queue.
    if (count <= 0)
        delays.clear();
    else
        delays.push_back({ std::max(0, milliseconds), count });
}

void Controls::holdNext(const std::string& path, int count)
{
    std::lock_guard lock(mutex_);
    // Replaces the number still waiting instead of adding to it: 3 and then 1 leaves one hold.
    paths_[path].holds = std::max(0, count);
}

bool Controls::takeMalformed(const std::string& key)
{
    std::lock_guard lock(mutex_);
    // find() keeps an unknown key from gaining an entry, as operator[] would give it.
    const auto it = paths_.find(key);
    if (it == paths_.end() || it->second.malformed <= 0)
        return false;
    --it->second.malformed;
    return true;
}

void Controls::malformNext(const std::string& path, int count)
{
    std::lock_guard lock(mutex_);
    // Positive counts add up, so 2 and then 3 give five malformed answers; zero or less cancels
    // them all.
    paths_[path].malformed = std::max(0, count) == 0 ? 0 : paths_[path].malformed + count;
}

void Controls::inflateNext(const std::string& path, int rows, int count)
{
    std::lock_guard lock(mutex_);
    auto& inflations = paths_[path].inflations;
    // Stored rows are at least 1, because 0 in the plan means no inflation.
    if (count <= 0)
        inflations.clear();
    else
        inflations.push_back({ std::max(1, rows), count });
}

void Controls::rewriteNext(const std::string& path, BodyRewrite rewrite, int count)
{
    std::lock_guard lock(mutex_);
    auto& rewrites = paths_[path].rewrites;
    // An empty function clears the queue too, since the plan uses one to mean that the body stays
    // as it is.
    if (count <= 0 || !rewrite)
        rewrites.clear();
    else
        rewrites.emplace_back(std::move(rewrite), count);
}

int Controls::callCount(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    auto it = paths_.find(path);
    return it == paths_.end() ? 0 : it->second.calls;
}

std::map<std::string, int> Controls::callCounts() const
{
    std::lock_guard lock(mutex_);
    std::map<std::string, int> counts;
    // A path can be present with zero calls, after a control was queued for it or the counts were
    // reset.
    for (const auto& [path, state] : paths_)
        if (state.calls > 0)
            counts[path] = state.calls;
    return counts;
}

void Controls::resetCounts()
{
    std::lock_guard lock(mutex_);
    // Queued controls and recorded requests survive this; reset() drops them as well.
    for (auto& [path, state] : paths_)
        state.calls = 0;
}

void Controls::reset()
{
    std::lock_guard lock(mutex_);
    paths_.clear();
    streamPause_ = streamPauseDefault_;
}

void Controls::setStreamPauseDefault(int milliseconds)
{
    std::lock_guard lock(mutex_);
    // Also replaces the pause in force, so a value from setStreamPause() must be set after this
    // call.
    streamPauseDefault_ = streamPause_ = std::max(0, milliseconds);
}

void Controls::setStreamPause(int milliseconds)
{
    std::lock_guard lock(mutex_);
    streamPause_ = std::max(0, milliseconds);
}

int Controls::streamPause() const
{
    std::lock_guard lock(mutex_);
    return streamPause_;
}

std::optional<SeenRequest> Controls::lastRequest(const std::string& path, const std::string& method) const
{
    std::lock_guard lock(mutex_);
    auto it = paths_.find(path);
    if (it == paths_.end())
        return std::nullopt;
    // May be empty even for a known path, as queuing a control creates the entry before a request
    // arrives.
    if (method.empty())
        return it->second.last;
    const auto seen = it->second.lastByMethod.find(method);
    return seen == it->second.lastByMethod.end() ? std::nullopt : std::optional<SeenRequest>(seen->second);
}

std::vector<SeenRequest> Controls::requests(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    auto it = paths_.find(path);
    if (it == paths_.end())
        return {};
    // Oldest first, in the order admit() logged them.
    return { it->second.log.begin(), it->second.log.end() };
}

} // namespace devserver
