// /__dev/: the test controls over HTTP, for shell scripts. Only the stand-in
// has these; the app must never call them.

#include "core/auth.h"
#include "core/context.h"
#include "core/controls.h"
#include "core/features.h"
#include "core/http.h"
#include "core/one_time_codes.h"
#include "core/router.h"

#include "dev_server.h"

#include <stdexcept>

namespace json = boost::json;

namespace devserver {

namespace {

// Lenient on purpose: `curl -d '{...}'` sends form content type.
std::optional<json::object> body(Exchange& ex)
{
    // An empty body counts as {}, so a bare POST works where no field is required, as with reset.
    // Where one is, pathArg or intArg reports the missing key.
    if (ex.req.body.empty())
        return json::object();
    // Passing an error_code makes a parse failure come back as a value instead of an exception, so
    // it can be answered with 400 here.
    boost::system::error_code ec;
    json::value v = json::parse(ex.req.body, ec);
    // Valid JSON of another kind, such as [] or 3, is refused too, which lets callers look up keys
    // without checking the type again.
    if (ec || !v.is_object()) {
        sendDetail(ex.res, 400, "Malformed JSON.");
        return std::nullopt;
    }
    return std::move(v.get_object());
}

// An empty result means the 400 has already been sent, so the caller must return without writing
// another answer. intArg keeps the same contract.
std::optional<std::string> pathArg(Exchange& ex, const json::object& o)
{
    const json::value* v = o.if_contains("path");
    if (!v || !v->is_string() || !v->get_string().starts_with("/")) {
        sendDetail(ex.res, 400, "path is required and must start with \"/\".");
        return std::nullopt;
    }
    return std::string(v->get_string());
}

// Passing nullopt as the fallback makes the key required. A fallback only stands in for a missing
// key: one that is present but refused by jsonInt still answers 400.
std::optional<int> intArg(Exchange& ex, const json::object& o, const char* key, std::optional<int> fallback)
{
    const json::value* v = o.if_contains(key);
    if (!v && fallback)
        return fallback;
    const auto n = v ? jsonInt(*v) : std::nullopt;
    if (!n) {
        sendDetail(ex.res, 400, std::string(key) + " must be an integer.");
        return std::nullopt;
    }
    return n;
}

void ok(Exchange& ex)
{
    json::object out;
    out["ok"] = true;
    sendJson(ex.res, 200, out);
}

// Uploaded parts are described by name, type and size. Their content is left out of the answer.
json::object seenJson(const SeenRequest& seen)
{
    json::object o;
    o["method"] = seen.method;
    o["path"] = seen.path;
    o["query"] = seen.query;
    json::object headers;
    // Headers become keys of one object, so a name that occurs twice would keep its last value.
    for (const auto& [name, value] : seen.headers)
        headers[name] = value;
    o["headers"] = std::move(headers);
    o["body"] = seen.body;
    o["content_type"] = seen.contentType;
    json::array parts;
    for (const SeenPart& p : seen.parts) {
        json::object po;
        po["name"] = p.name;
        po["file_name"] = p.fileName;
        po["content_type"] = p.contentType;
        po["size"] = static_cast<std::int64_t>(p.content.size());
        parts.push_back(std::move(po));
    }
    o["parts"] = std::move(parts);
    return o;
}

void installDevRoutes(Router& router, Context&)
{
    router.post("/__dev/fail", Access::Public, [](Exchange& ex) {
        const auto o = body(ex);
        if (!o)
            return;
        const auto path = pathArg(ex, *o);
        // Each argument is read only if the one before it was accepted, because a failed helper
        // has already sent its 400. Checking the last one is therefore enough: a set count proves
        // that path and status are set as well.
        const auto status = path ? intArg(ex, *o, "status", std::nullopt) : std::nullopt;
        const auto count = status ? intArg(ex, *o, "count", 1) : std::nullopt;
        if (!count)
            return;
        // The status range matters only when there is something to fail. With {"path": "/x",
        // "status": 0, "count": 0} the check is skipped and the call still reaches failNext.
        if (*count > 0 && (*status < 200 || *status > 599)) {
            sendDetail(ex.res, 400, "status must be 200..599.");
            return;
        }
        ex.ctx.controls.failNext(*path, *status, *count);
        ok(ex);
    });

    router.post("/__dev/delay", Access::Public, [](Exchange& ex) {
        const auto o = body(ex);
        if (!o)
            return;
        const auto path = pathArg(ex, *o);
        // ms has no default and must be given, while count falls back to 1, so {"path": "/x",
        // "ms": 500} asks for one delayed request.
        const auto ms = path ? intArg(ex, *o, "ms", std::nullopt) : std::nullopt;
        const auto count = ms ? intArg(ex, *o, "count", 1) : std::nullopt;
        if (!count)
            return;
        ex.ctx.controls.delayNext(*path, *ms, *count);
        ok(ex);
    });

    router.post("/__dev/malformed", Access::Public, [](Exchange& ex) {
        const auto o = body(ex);
        if (!o)
            return;
        const auto path = pathArg(ex, *o);
        const auto count = path ? intArg(ex, *o, "count", 1) : std::nullopt;
        if (!count)
            return;
        ex.ctx.controls.malformNext(*path, *count);
        ok(ex);
    });

    // The code a mail or text message would have carried: ?email= or ?phone=.
    router.get("/__dev/last_code", Access::Public, [](Exchange& ex) {
        // The key stays empty when neither parameter is given, and email wins when both are.
        std::string key;
        if (ex.req.has_param("email"))
            key = OneTimeCodes::emailKey(ex.req.get_param_value("email"));
        else if (ex.req.has_param("phone"))
            key = OneTimeCodes::phoneKey(ex.req.get_param_value("phone"));
        // An empty key skips the store. That case, a table that does not exist yet and a key
        // without a code all end in the same 404 below.
        const auto code = key.empty() ? std::nullopt : ex.ctx.store.read([&](const StoreData& data) {
            const auto* codes = data.findTable<OneTimeCodes>();
            return codes ? codes->last(key) : std::nullopt;
        });
        if (!code) {
            sendDetail(ex.res, 404, "No code was sent to that address.");
            return;
        }
        json::object out;
        out["code"] = *code;
        sendJson(ex.res, 200, out);
    });

    router.get("/__dev/calls", Access::Public, [](Exchange& ex) {
        json::object out;
        // With ?path= the answer holds one count, without it an object of counts keyed by path.
        if (ex.req.has_param("path")) {
            const std::string path = ex.req.get_param_value("path");
            out["path"] = path;
            out["count"] = ex.ctx.controls.callCount(path);
        } else {
            json::object calls;
            for (const auto& [path, n] : ex.ctx.controls.callCounts())
                calls[path] = n;
            out["calls"] = std::move(calls);
        }
        sendJson(ex.res, 200, out);
    });

    router.get("/__dev/last", Access::Public, [](Exchange& ex) {
        const auto seen = ex.ctx.controls.lastRequest(ex.req.get_param_value("path"));
        if (!seen) {
            sendDetail(ex.res, 404, "No request seen for this path.");
            return;
        }
        sendJson(ex.res, 200, seenJson(*seen));
    });

    // {"data": true} also reloads the seed, dropping every change.
    router.post("/__dev/reset", Access::Public, [](Exchange& ex) {
        const auto o = body(ex);
        if (!o)
            return;
        ex.ctx.controls.reset();
        // Only a JSON true reloads the seed. Other values, such as "true" or 1, are ignored rather
        // than refused, and the controls have been reset by then in either case.
        if (const json::value* data = o->if_contains("data"); data && data->is_bool() && data->get_bool())
            ex.ctx.reloadSeed();
        ok(ex);
    });

    router.post("/__dev/token", Access::Public, [](Exchange& ex) {
        const auto o = body(ex);
        if (!o)
            return;
        const auto userId = intArg(ex, *o, "user_id", std::nullopt);
        if (!userId)
            return;
        if (*userId < 1) {
            sendDetail(ex.res, 400, "user_id must be a positive integer.");
            return;
        }
        // A missing type, or one that is not a string, means "access". A string other than the two
        // known ones is refused below.
        std::string type = "access";
        if (const json::value* t = o->if_contains("type"); t && t->is_string())
            type = std::string(t->get_string());
        if (type != "access" && type != "refresh") {
            sendDetail(ex.res, 400, "type must be \"access\" or \"refresh\".");
            return;
        }
        // The default lifetime depends on the token type, so it can only be chosen after type has
        // been checked.
        const int fallback
            = type == "access" ? ex.ctx.auth.accessLifetime() : ex.ctx.options.refreshTokenLifetimeSeconds;
        // No range is applied here: a zero or negative lifetime is handed to issue as it is.
        const auto lifetime = intArg(ex, *o, "lifetime", fallback);
        if (!lifetime)
            return;
        json::object out;
        out["token"] = ex.ctx.auth.issue(type, *userId, *lifetime);
        sendJson(ex.res, 200, out);
    });

    router.post("/__dev/access_lifetime", Access::Public, [](Exchange& ex) {
        const auto o = body(ex);
        if (!o)
            return;
        const auto seconds = intArg(ex, *o, "seconds", std::nullopt);
        if (!seconds)
            return;
        ex.ctx.auth.setAccessLifetime(*seconds);
        ok(ex);
    });
}

} // namespace

Feature devControlFeature()
{
    // The second member is the seed function. These routes have no data of their own to seed, so
    // it is null.
    return { "dev-controls", nullptr, &installDevRoutes };
}

} // namespace devserver
