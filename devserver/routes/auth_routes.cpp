// Sign-in (password or one-time code), token refresh and the reset-link request.

#include "core/auth.h"
#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/one_time_codes.h"
#include "core/router.h"
#include "core/store.h"

#include <QtCore/QString>

namespace json = boost::json;

namespace devserver {

namespace {

// A missing key, a value of another type and an empty text all come back as none, so callers need
// one test for the three. A text of blanks counts as given.
std::optional<std::string> nonEmptyString(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || !v->is_string() || v->get_string().empty())
        return std::nullopt;
    return std::string(v->get_string());
}

// Surrounding blanks and letter case do not count. Going through QString makes the case comparison
// cover letters outside ASCII too.
bool sameEmail(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// Answers 400 with the field name as key and a list of one message, unlike sendDetail, whose
// callers name no field.
void fieldError(httplib::Response& res, const char* field, const char* message)
{
    json::object body;
    body[field] = json::array { message };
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

    // The first user with a matching e-mail is copied out, so the password check below runs on the
    // copy after the read callback has ended.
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
    // Numbers are let through here on purpose of the later branch: 123 is treated as a bad token
    // and gets the 401 below, while true or a list gets this 400.
    if (!v->is_string() && !v->is_number()) {
        fieldError(ex.res, "refresh", "Not a valid string.");
        return;
    }
    if (v->is_string() && v->get_string().empty()) {
        fieldError(ex.res, "refresh", "This field may not be blank.");
        return;
    }

    // Only a text reaches verify, which is told to expect a refresh token; a number becomes none
    // without being looked at.
    const auto claims
        = v->is_string() ? ex.ctx.auth.verify(std::string_view(v->get_string()), "refresh") : std::nullopt;
    if (!claims) {
        json::object err;
        err["detail"] = "Token is invalid or expired";
        err["code"] = "token_not_valid";
        sendJson(ex.res, 401, err);
        ex.res.set_header("WWW-Authenticate", "Bearer realm=\"api\"");
        return;
    }
    // The token holds just a user id, so the account is looked up again: one removed or disabled
    // since the token was issued gets no new access token.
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

// The one-time-code sign-in: who asks, by which channel.
struct CodeContact {
    std::string key; // OneTimeCodes key: the e-mail or "+" and the digits
    // Tells activeUserFor which field of the user to compare the key with.
    bool phone = false;
};

// Finds the first active user whose own e-mail or phone gives the same key. Both sides go through
// the same OneTimeCodes function, so c.key must have been made by emailKey or phoneKey and not be
// the raw input.
std::optional<User> activeUserFor(const StoreData& data, const CodeContact& c)
{
    for (const User& u : data.users) {
        if (!u.active)
            continue;
        if (!c.phone && OneTimeCodes::emailKey(u.email) == c.key)
            return u;
        // The stored contact is a JSON value that may hold something other than text. get_string
        // does not check the type, so is_string has to come first.
        if (c.phone && u.contact.is_string() && OneTimeCodes::phoneKey(std::string(u.contact.get_string())) == c.key)
            return u;
    }
    return std::nullopt;
}

void sendMessage(httplib::Response& res, int status, std::string_view message)
{
    json::object body;
    body["message"] = message;
    sendJson(res, status, body);
}

void loginOtp(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto type = nonEmptyString(*body, "login_type");
    CodeContact contact;
    if (type && *type == "email") {
        const auto email = nonEmptyString(*body, "email");
        if (!email) {
            sendDetail(ex.res, 400, "Email is required.");
            return;
        }
        contact.key = OneTimeCodes::emailKey(*email);
    } else if (type && *type == "phone") {
        const auto phone = nonEmptyString(*body, "phone");
        const auto code = nonEmptyString(*body, "country_code");
        // nonEmptyString has ruled out an empty code, so front() has a character to read.
        if (!phone || !code || code->front() != '+') {
            sendDetail(ex.res, 400, "Phone number and country code are required.");
            return;
        }
        // Code and number are joined before the key is made: "+31" and "612" give
        // phoneKey("+31612"). verifyLoginOtp gets one text, emailOrPhone, so the client has to
        // send the number there with its country code to reach the same key.
        contact.key = OneTimeCodes::phoneKey(*code + *phone);
        contact.phone = true;
    } else {
        sendDetail(ex.res, 400, "login_type must be \"email\" or \"phone\".");
        return;
    }

    // Looking up the account and issuing the code share one write callback, and a contact with no
    // active account gets no code. The purpose "login" and the key have to be the same ones that
    // verifyLoginOtp checks.
    const bool known = ex.ctx.store.write([&](StoreData& data) {
        if (!activeUserFor(data, contact))
            return false;
        data.table<OneTimeCodes>().issue("login", contact.key);
        return true;
    });
    if (!known) {
        sendMessage(ex.res, 404,
            contact.phone ? "No account found with this phone number." : "No account found with this email.");
        return;
    }
    sendMessage(
        ex.res, 200, contact.phone ? "OTP sent successfully to your phone" : "OTP sent successfully to your email");
}

void verifyLoginOtp(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto who = nonEmptyString(*body, "emailOrPhone");
    const auto otp = nonEmptyString(*body, "otp");
    const auto type = nonEmptyString(*body, "login_type");
    if (!who || !otp || !type || (*type != "email" && *type != "phone")) {
        sendDetail(ex.res, 400, "emailOrPhone, otp and login_type are required.");
        return;
    }
    CodeContact contact;
    contact.phone = *type == "phone";
    contact.key = contact.phone ? OneTimeCodes::phoneKey(*who) : OneTimeCodes::emailKey(*who);

    // Filled only when the code is accepted, and in the same callback as the check; it can still
    // be empty after Ok, which is handled below.
    std::optional<User> user;
    const auto result = ex.ctx.store.write([&](StoreData& data) {
        const auto check = data.table<OneTimeCodes>().check("login", contact.key, *otp);
        if (check == OneTimeCodes::Check::Ok)
            user = activeUserFor(data, contact);
        return check;
    });
    switch (result) {
    case OneTimeCodes::Check::Ok:
        break;
    case OneTimeCodes::Check::Expired:
        sendMessage(ex.res, 400, "OTP has expired. Please request a new one.");
        return;
    case OneTimeCodes::Check::Locked:
        sendMessage(ex.res, 400, "Too many attempts. Please request a new OTP.");
        return;
    // Whatever else check reports ends in the same message as a wrong code.
    default:
        sendMessage(ex.res, 400, "Invalid OTP");
        return;
    }
    // The code was right but no active account matches any more, for example one disabled after
    // the code was issued. The answer is the one for a wrong code.
    if (!user) {
        sendMessage(ex.res, 400, "Invalid OTP");
        return;
    }
    // The code sign-in answers with the long key names.
    json::object out;
    out["message"] = "Login successful";
    out["access_token"] = ex.ctx.auth.issueAccess(user->id);
    out["refresh_token"] = ex.ctx.auth.issueRefresh(user->id);
    out["token_type"] = "Bearer";
    out["expires_in"] = ex.ctx.auth.accessLifetime();
    sendJson(ex.res, 200, out);
}

void forgotPassword(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto email = nonEmptyString(*body, "email");
    if (!email) {
        sendDetail(ex.res, 400, "Email is required.");
        return;
    }
    // activeUserFor skips disabled accounts, so such an account gets the same 404 as an unknown
    // e-mail.
    const bool known = ex.ctx.store.read([&](const StoreData& data) {
        return activeUserFor(data, CodeContact { OneTimeCodes::emailKey(*email), false }).has_value();
    });
    if (!known) {
        sendDetail(ex.res, 404, "No user found with this email address.");
        return;
    }
    // The link itself goes out by mail; nothing of it is in the answer.
    sendMessage(ex.res, 200, "Password reset link has been sent to your email.");
}

// These routes are public because their callers have no access token yet, or an expired one; each
// handler judges the request by its body alone.
void installAuthRoutes(Router& router, Context&)
{
    router.post("/token/obtain/", Access::Public, obtain);
    router.post("/token/refresh/", Access::Public, refresh);
    router.post("/login_otp", Access::Public, loginOtp);
    router.post("/verify_login_otp", Access::Public, verifyLoginOtp);
    router.post("/forgot_password/", Access::Public, forgotPassword);
}

} // namespace

Feature authFeature()
{
    return { "auth", nullptr, &installAuthRoutes };
}

} // namespace devserver
