// Sign-in and token refresh.

#include "core/auth.h"
#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"

#include <QtCore/QString>

namespace json = boost::json;

namespace devserver {

namespace {

std::optional<std::string> nonEmptyString(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || !v->is_string() || v->get_string().empty())
        return std::nullopt;
    return std::string(v->get_string());
}

bool sameEmail(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

void fieldError(httplib::Response& res, const char* field, const char* message)
{
    json::object body;
    body[field] = json::array{message};
    sendJson(res, 400, body);
}

void obtain(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto email = nonEmptyString(*body, "email");
    const auto password = nonEmptyString(*body, "password");
    if (!email || !password) {
        sendDetail(ex.res, 400, "Email and password are required.");
        return;
    }

    const auto user = ex.ctx.store.read([&](const StoreData& data) -> std::optional<User> {
        for (const User& u : data.users)
            if (sameEmail(u.email, *email))
                return u;
        return std::nullopt;
    });
    // One answer for unknown e-mail, wrong password and disabled account alike.
    if (!user || !user->active || !Auth::checkPassword(*password, user->passwordHash)) {
        sendDetail(ex.res, 400, "Invalid email or password.");
        return;
    }

    json::object out;
    out["refresh"] = ex.ctx.auth.issueRefresh(user->id);
    out["access"] = ex.ctx.auth.issueAccess(user->id);
    out["name"] = user->fullName();
    out["email"] = user->email;
    sendJson(ex.res, 200, out);
}

void refresh(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* v = body->if_contains("refresh");
    if (!v) {
        fieldError(ex.res, "refresh", "This field is required.");
        return;
    }
    if (v->is_null()) {
        fieldError(ex.res, "refresh", "This field may not be null.");
        return;
    }
    if (!v->is_string() && !v->is_number()) {
        fieldError(ex.res, "refresh", "Not a valid string.");
        return;
    }
    if (v->is_string() && v->get_string().empty()) {
        fieldError(ex.res, "refresh", "This field may not be blank.");
        return;
    }

    const auto claims =
        v->is_string() ? ex.ctx.auth.verify(std::string_view(v->get_string()), "refresh") : std::nullopt;
    if (!claims) {
        json::object err;
        err["detail"] = "Token is invalid or expired";
        err["code"] = "token_not_valid";
        sendJson(ex.res, 401, err);
        ex.res.set_header("WWW-Authenticate", "Bearer realm=\"api\"");
        return;
    }
    const bool active = ex.ctx.store.read([&](const StoreData& data) {
        const User* u = data.user(claims->userId);
        return u && u->active;
    });
    if (!active) {
        json::object err;
        err["detail"] = "No active account found for the given token.";
        err["code"] = "no_active_account";
        sendJson(ex.res, 401, err);
        return;
    }

    // The refresh token is not rotated: the client keeps using the one it has.
    json::object out;
    out["access"] = ex.ctx.auth.issueAccess(claims->userId);
    sendJson(ex.res, 200, out);
}

void installAuthRoutes(Router& router, Context&)
{
    router.post("/token/obtain/", Access::Public, obtain);
    router.post("/token/refresh/", Access::Public, refresh);
}

} // namespace

Feature authFeature()
{
    return {"auth", nullptr, &installAuthRoutes};
}

} // namespace devserver
