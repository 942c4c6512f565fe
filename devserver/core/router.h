#pragma once

#include "core/store.h"

#include <httplib.h>

#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct Context;

// One request being answered.
struct Exchange {
    const httplib::Request& req;
    httplib::Response& res;
    Context& ctx;
    std::map<std::string, std::string> params; // from the route pattern
    std::optional<User> user; // the bearer's user on Access::Bearer routes
    std::string_view route; // the pattern of the route answering, as registered

    // A "{name:int}" parameter; patterns guarantee digits, this guards the range.
    std::optional<int> intParam(const std::string& name) const;
    const User& me() const { return *user; }
};

enum class Access {
    Public,
    Bearer, // the handler only runs with a valid access token
};

using Handler = std::function<void(Exchange&)>;
// Runs before an Access::Bearer handler, once the bearer is known: false when
// it has answered the request itself (a refusal) and the handler must not run.
using Gate = std::function<bool(Exchange&)>;

// Patterns are request paths with "{name}" (one segment), "{name:segment}"
// (one segment of the path as sent, decoded after the match) or "{name:int}"
// (digits) placeholders: "/contacts/{id:int}/". Literal patterns win over
// placeholder ones, otherwise the first registered route wins.
class Router {
public:
    Router& get(const std::string& pattern, Access access, Handler handler);
    Router& post(const std::string& pattern, Access access, Handler handler);
    Router& put(const std::string& pattern, Access access, Handler handler);
    Router& patch(const std::string& pattern, Access access, Handler handler);
    Router& del(const std::string& pattern, Access access, Handler handler);
    Router& add(const std::string& method, const std::string& pattern, Access access, Handler handler);
    // Gates run in the order added, on every Access::Bearer route.
    Router& gate(Gate gate);

    struct Entry {
        std::string method;
        std::string pattern;
        Access access;
    };
    // Every route, in the order registered.
    std::vector<Entry> entries() const;

    // Answers 404 / 405 / 301 (missing trailing slash on GET) like the main API.
    void dispatch(const httplib::Request& req, httplib::Response& res, Context& ctx) const;

private:
    struct Route {
        std::string method;
        std::string pattern;
        std::regex regex;
        std::vector<std::string> names;
        bool literal = true;
        bool raw = false; // matched against the undecoded path ("{name:segment}")
        Access access = Access::Public;
        Handler handler;
    };

    std::vector<Route> routes_;
    std::vector<Gate> gates_;
};

} // namespace devserver
