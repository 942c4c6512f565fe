/*
 * Turns route patterns into regular expressions and sends each request to the first fitting route,
 * literal patterns before those with placeholders. add compiles a pattern once; dispatch matches
 * the path, fills an Exchange, runs authentication and gates where the route asks for them, and
 * calls the handler. Without a route to run it answers 405, a redirect or 404. Nothing here is
 * locked, so routes and gates must be registered before requests are dispatched on other threads.
 */
#include "core/router.h"

#include "core/auth.h"
#include "core/http.h"

#include <charconv>
#include <stdexcept>

namespace json = boost::json;

namespace devserver {

std::optional<int> Exchange::intParam(const std::string& name) const
{
    auto it = params.find(name);
    if (it == params.end())
        return std::nullopt;
    int value = 0;
    const std::string& text = it->second;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "99999999999" sets ec because it exceeds int, while "12a" parses as
    // 12 but leaves ptr before the end.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

Router& Router::get(const std::string& pattern, Access access, Handler handler)
{
    return add("GET", pattern, access, std::move(handler));
}

Router& Router::post(const std::string& pattern, Access access, Handler handler)
{
    return add("POST", pattern, access, std::move(handler));
}

Router& Router::put(const std::string& pattern, Access access, Handler handler)
{
    return add("PUT", pattern, access, std::move(handler));
}

Router& Router::patch(const std::string& pattern, Access access, Handler handler)
{
    return add("PATCH", pattern, access, std::move(handler));
}

Router& Router::del(const std::string& pattern, Access access, Handler handler)
{
    return add("DELETE", pattern, access, std::move(handler));
}

Router& Router::gate(Gate gate)
{
    gates_.push_back(std::move(gate));
    return *this;
}

std::vector<Router::Entry> Router::entries() const
{
    std::vector<Entry> out;
    out.reserve(routes_.size());
    for (const Route& route : routes_)
        out.push_back({ route.method, route.pattern, route.access });
    return out;
}

// "/contacts/{id:int}/" becomes "^/contacts/([0-9]+)/$" with names holding "id". A bad pattern
// throws before the route is stored, so the table stays as it was.
Router& Router::add(const std::string& method, const std::string& pattern, Access access, Handler handler)
{
    Route route;
    route.method = method;
    route.pattern = pattern;
    route.access = access;
    route.handler = std::move(handler);

    std::string re = "^";
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            if (close == std::string::npos)
                throw std::invalid_argument("unclosed placeholder in route " + pattern);
            std::string name = pattern.substr(i + 1, close - i - 1);
            bool digits = false;
            if (const size_t colon = name.find(':'); colon != std::string::npos) {
                const std::string type = name.substr(colon + 1);
                // "int" narrows the match to digits. "segment" switches the whole route to the
                // undecoded path, its literal parts and other placeholders included.
                if (type == "int")
                    digits = true;
                else if (type == "segment")
                    route.raw = true;
                else
                    throw std::invalid_argument("unknown placeholder type in route " + pattern);
                name.resize(colon);
            }
            // Each placeholder adds one name and one capture group, in step; dispatch relies on
            // this to pair names[i] with group i + 1.
            route.names.push_back(name);
            re += digits ? "([0-9]+)" : "([^/]+)";
            route.literal = false;
            i = close + 1;
            continue;
        }
        const char c = pattern[i++];
        // Escaped so that a dot in a pattern matches only a dot.
        if (std::string_view(".^$|()[]*+?\\").find(c) != std::string_view::npos)
            re += '\\';
        re += c;
    }
    re += '$';
    route.regex = std::regex(re);
    routes_.push_back(std::move(route));
    return *this;
}

void Router::dispatch(const httplib::Request& req, httplib::Response& res, Context& ctx) const
{
    // HEAD runs the GET handler; req.method still says HEAD.
    const std::string method = req.method == "HEAD" ? "GET" : req.method;
    std::vector<std::string> allowed;

    // A "{name:segment}" route reads the path as sent, so that an encoded
    // slash stays inside its segment; its values are decoded afterwards.
    const std::string rawPath = req.target.substr(0, req.target.find('?'));
    // Pass 0 tries the literal routes, pass 1 those with placeholders, each in registration order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Route& route : routes_) {
            if (route.literal != (pass == 0))
                continue;
            std::smatch m;
            if (!std::regex_match(route.raw ? rawPath : req.path, m, route.regex))
                continue;
            if (route.method != method) {
                // Only noted for now: a later route may match the same path with the right method.
                allowed.push_back(route.method);
                continue;
            }
            // The Exchange refers to the request, the response and the route's pattern without
            // owning them, so a handler must not keep it beyond the call.
            Exchange ex { req, res, ctx, {}, std::nullopt, route.pattern };
            for (size_t i = 0; i < route.names.size(); ++i) {
                const std::string value = m[static_cast<int>(i) + 1].str();
                // "a%2Fb" is matched as one segment and only then decoded to "a/b". The false
                // keeps a plus sign as it is.
                ex.params[route.names[i]] = route.raw ? httplib::detail::decode_url(value, false) : value;
            }
            // A failed authentication or the first refusing gate ends the dispatch. Public routes
            // skip both, so their ex.user stays empty and me() must not be called there.
            if (route.access == Access::Bearer) {
                if (!authenticate(ex))
                    return;
                for (const Gate& gate : gates_)
                    if (!gate(ex))
                        return;
            }
            route.handler(ex);
            return;
        }
    }

    // The path is known but not for this method. Routes for GET and POST give "GET, HEAD, POST,
    // OPTIONS".
    if (!allowed.empty()) {
        std::string allow;
        for (const std::string& m : allowed) {
            allow += allow.empty() ? "" : ", ";
            allow += m;
            if (m == "GET")
                allow += ", HEAD";
        }
        allow += ", OPTIONS";
        res.set_header("Allow", allow);
        // Answered without authentication, as no route's access is looked at here.
        if (req.method == "OPTIONS") {
            sendJson(res, 200, json::object());
            return;
        }
        sendDetail(res, 405, "Method \"" + req.method + "\" not allowed.");
        return;
    }

    // The main API appends the slash by redirecting, for every method.
    if (!req.path.empty() && req.path.back() != '/') {
        const std::string withSlash = req.path + '/';
        for (const Route& route : routes_) {
            if (std::regex_match(withSlash, route.regex)) {
                // The query is carried over with its question mark: "/contacts?page=2" leads to
                // "/contacts/?page=2".
                const size_t q = req.target.find('?');
                res.status = 301;
                res.set_header("Location", withSlash + (q == std::string::npos ? "" : req.target.substr(q)));
                return;
            }
        }
    }

    sendDetail(res, 404, "Not found.");
}

} // namespace devserver
