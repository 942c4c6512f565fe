#pragma once

// A stand-in of a test file's own, asked over 127.0.0.1 with a user's
// token. Each answer's body is read as JSON, or kept as its text when it
// is none.

#include "dev_server.h"

#include <boost/json.hpp>
#include <httplib.h>

#include <string>
#include <utility>

namespace stand_in_tests {

struct JsonAnswer {
    int status = 0;
    boost::json::value body;
};

// One call with `token`, its status and body text; status 0 when nothing
// answered.
struct TextAnswer {
    int status = 0;
    std::string body;
};
inline TextAnswer sendTo(int port, const std::string& method, const std::string& path, const std::string& token,
    const std::string& body = {})
{
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(120, 0);
    const httplib::Headers headers { { "Authorization", "Bearer " + token } };
    const httplib::Result r = method == "POST" ? c.Post(path, headers, body, "application/json")
        : method == "PUT"                      ? c.Put(path, headers, body, "application/json")
        : method == "PATCH"                    ? c.Patch(path, headers, body, "application/json")
        : method == "DELETE"                   ? c.Delete(path, headers, body, "application/json")
                                               : c.Get(path, headers);
    return r ? TextAnswer { r->status, r->body } : TextAnswer {};
}

class JsonStandIn {
public:
    explicit JsonStandIn(devserver::Options options = {})
        : server(std::move(options))
    {
        port = server.start();
    }

    JsonAnswer send(const std::string& method, const std::string& path, const std::string& token,
        const std::string& body = {}) const
    {
        const TextAnswer r = sendTo(port, method, path, token, body);
        if (r.status == 0)
            return {};
        boost::system::error_code ec;
        boost::json::value parsed = boost::json::parse(r.body, ec);
        return { r.status, ec ? boost::json::value(r.body) : std::move(parsed) };
    }
    std::string token(int user) const { return server.issueAccessToken(user, 900); }

    devserver::DevServer server;
    int port = 0;
};

} // namespace stand_in_tests
