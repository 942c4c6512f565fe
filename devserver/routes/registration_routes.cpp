// The business sign-up chain: e-mail verification by code, then the
// multipart sign-up form that creates the business and its first user.
// Nobody is signed in by it: the answer carries no token.

#include "core/auth.h"
#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/one_time_codes.h"
#include "core/router.h"
#include "core/store.h"

#include <algorithm>
#include <map>

namespace json = boost::json;

namespace devserver {

namespace {

constexpr const char* kSignUpPurpose = "signup";
// 5 * 1024 * 1024 is 5242880 bytes. signUp tests with a plain greater-than, so a picture of
// exactly that size still passes.
constexpr std::size_t kMaxPictureBytes = 5 * 1024 * 1024;

// Verification tokens handed out by /verify_email/, and the addresses whose
// code was confirmed by /otp_verify/.
struct SignUpVerifications {
    // Random token to normalised address (the result of OneTimeCodes::emailKey). verifyEmail keeps
    // at most one token per address, and otpVerify finds the address through it.
    std::map<std::string, std::string> emailByToken;
    // False once a code is issued, true after otpVerify accepts it, and erased when signUp has
    // used it.
    std::map<std::string, bool> verified; // e-mail key -> confirmed
};

// What the sign-up form carried beyond the core tables.
struct SignedUpBusiness {
    int businessId = 0;
    std::string website;
    std::string industry;
    std::string role;
    std::string pictureName;
    // Only the file name and the size of the picture are kept here, not its content.
    std::size_t pictureBytes = 0;
};
// Sits beside data.businesses in the store; a row belongs to the business whose id it carries in
// businessId.
struct SignedUpBusinesses {
    std::vector<SignedUpBusiness> rows;
};

// A missing key and a value that is not a string both give nothing. An empty string comes back as
// a present value, so callers that need text must also test for empty.
std::optional<std::string> textRegistrationRoutes(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return std::string(v->get_string());
}

void sendMessageRegistrationRoutes(httplib::Response& res, int status, std::string_view message)
{
    json::object body;
    body["message"] = message;
    sendJson(res, status, body);
}

bool looksLikeEmail(const std::string& email)
{
    const auto at = email.find('@');
    // The order matters for empty input: find gives npos, the chain stops at its first test, and
    // back() is never called on an empty string.
    return at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos
        && email.find(' ') == std::string::npos && email.back() != '.';
}

// `key` must already have gone through emailKey, since each stored address is normalised the same
// way before the comparison.
bool emailTaken(const StoreData& data, const std::string& key)
{
    return std::any_of(
        data.users.begin(), data.users.end(), [&](const User& u) { return OneTimeCodes::emailKey(u.email) == key; });
}

void verifyEmail(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto email = textRegistrationRoutes(*body, "email");
    if (!email || email->empty()) {
        sendMessageRegistrationRoutes(ex.res, 400, "Email is required.");
        return;
    }
    if (!looksLikeEmail(*email)) {
        sendMessageRegistrationRoutes(ex.res, 400, "Enter a valid email address.");
        return;
    }
    // Only the presence of the two keys is compared: both or neither is accepted, and their values
    // are not looked at.
    if (body->contains("phone") != body->contains("code")) {
        sendMessageRegistrationRoutes(ex.res, 400, "Phone number and country code go together.");
        return;
    }
    const std::string key = OneTimeCodes::emailKey(*email);
    // The taken check, the new code and the token swap share one write call, so they act on the
    // same state of the store. An empty result means the address already has a user.
    const auto token = ex.ctx.store.write([&](StoreData& data) -> std::optional<std::string> {
        if (emailTaken(data, key))
            return std::nullopt;
        // The code is filed under purpose and address; otpVerify has to check with the same pair
        // to find it.
        data.table<OneTimeCodes>().issue(kSignUpPurpose, key);
        auto& v = data.table<SignUpVerifications>();
        // A new request replaces the earlier token of the same address.
        std::erase_if(v.emailByToken, [&](const auto& entry) { return entry.second == key; });
        std::string t = randomHex(24);
        v.emailByToken[t] = key;
        // Asking for a new code also withdraws an earlier confirmation, so signUp refuses the
        // address until the new code is entered.
        v.verified[key] = false;
        return t;
    });
    if (!token) {
        sendMessageRegistrationRoutes(ex.res, 400, "User with this email already exists.");
        return;
    }
    json::object out;
    out["message"] = "OTP sent to your email";
    out["token"] = *token;
    sendJson(ex.res, 200, out);
}

// The client sends the token and the code but no address; the token alone decides which address
// gets confirmed. It stays valid after a success and goes away when signUp completes or
// verifyEmail replaces it.
void otpVerify(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto otp = textRegistrationRoutes(*body, "otp");
    const auto token = textRegistrationRoutes(*body, "token");
    if (!otp || otp->empty() || !token) {
        sendMessageRegistrationRoutes(ex.res, 400, "OTP and token are required.");
        return;
    }
    // An empty result stands for an unknown token, which keeps that case apart from a known token
    // with a refused code.
    const auto outcome = ex.ctx.store.write([&](StoreData& data) -> std::optional<OneTimeCodes::Check> {
        auto& v = data.table<SignUpVerifications>();
        const auto it = v.emailByToken.find(*token);
        if (it == v.emailByToken.end())
            return std::nullopt;
        const auto check = data.table<OneTimeCodes>().check(kSignUpPurpose, it->second, *otp);
        // Only Ok touches the flag, so a wrong code sent later does not undo a confirmation
        // already made.
        if (check == OneTimeCodes::Check::Ok)
            v.verified[it->second] = true;
        return check;
    });
    if (!outcome) {
        sendMessageRegistrationRoutes(ex.res, 400, "Invalid or expired token.");
        return;
    }
    switch (*outcome) {
    case OneTimeCodes::Check::Ok:
        sendMessageRegistrationRoutes(ex.res, 200, "Email verified successfully");
        return;
    case OneTimeCodes::Check::Expired:
        sendMessageRegistrationRoutes(ex.res, 400, "OTP has expired. Please request a new one.");
        return;
    case OneTimeCodes::Check::Locked:
        sendMessageRegistrationRoutes(ex.res, 400, "Too many attempts. Please request a new OTP.");
        return;
    default:
        sendMessageRegistrationRoutes(ex.res, 400, "Invalid OTP");
        return;
    }
}

void signUp(Exchange& ex)
{
    if (!ex.req.is_multipart_form_data()) {
        sendDetail(
            ex.res, 415, "Unsupported media type \"" + ex.req.get_header_value("Content-Type") + "\" in request.");
        return;
    }
    // Reads a text part of the form. A part that carries a file name is an upload and counts as
    // absent, so a file sent as "email" ends in the required-field error.
    auto field = [&](const char* name) -> std::optional<std::string> {
        if (!ex.req.has_file(name))
            return std::nullopt;
        const auto part = ex.req.get_file_value(name);
        if (!part.filename.empty())
            return std::nullopt;
        return part.content;
    };

    json::object errors;
    // Records the error and returns an empty string instead of stopping, so one reply can name all
    // the missing fields. The format checks below skip empty values, which keeps them from
    // overwriting this message.
    auto require = [&](const char* name) {
        auto v = field(name);
        if (!v || v->empty()) {
            errors[name] = json::array { "This field is required." };
            return std::string();
        }
        return *v;
    };
    const std::string businessName = require("businessName");
    const std::string website = require("website");
    const std::string contactPerson = require("contactPerson");
    const std::string email = require("email");
    const std::string password = require("password");
    const std::string industry = require("industry");
    const std::string role = require("role");
    if (!website.empty() && website.rfind("https://", 0) != 0 && website.rfind("http://", 0) != 0)
        errors["website"] = json::array { "Enter a valid URL." };
    if (!email.empty() && !looksLikeEmail(email))
        errors["email"] = json::array { "Enter a valid email address." };
    // size() counts bytes, so 7 ASCII letters are refused and 8 pass; a non-ASCII character in
    // UTF-8 counts more than once.
    if (!password.empty() && password.size() < 8)
        errors["password"] = json::array { "This password is too short. It must contain at least 8 characters." };

    std::string pictureName;
    std::size_t pictureBytes = 0;
    // The picture is optional. Without the part the name stays empty and the size 0, which later
    // gives a null "picture" in the answer.
    if (ex.req.has_file("picture")) {
        const auto picture = ex.req.get_file_value("picture");
        pictureName = picture.filename;
        pictureBytes = picture.content.size();
        if (pictureName.empty())
            errors["picture"]
                = json::array { "The submitted data was not a file. Check the encoding type on the form." };
        else if (pictureBytes == 0)
            errors["picture"] = json::array { "The submitted file is empty." };
        else if (pictureBytes > kMaxPictureBytes)
            errors["picture"] = json::array { "The picture may be at most 5 MB." };
    }
    // The form errors go out together, before the store is opened for writing.
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }

    const std::string key = OneTimeCodes::emailKey(email);
    json::object out;
    // Returns the error object, or nothing on success, when `out` has been filled through the
    // capture. Both refusals come before the first push_back, so a refused form adds neither a
    // business nor a user.
    const auto problem = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        // Tested again because the address may have gained a user since verifyEmail looked.
        if (emailTaken(data, key)) {
            json::object e;
            e["email"] = json::array { "user with this email already exists." };
            return e;
        }
        auto& v = data.table<SignUpVerifications>();
        // operator[] yields false for an address that never asked for a code, so unknown and
        // unconfirmed addresses get the same answer.
        if (!v.verified[key]) {
            json::object e;
            e["email"] = json::array { "Email is not verified." };
            return e;
        }
        int businessId = 0;
        // The next id is the highest one plus one: ids 1 and 4 give 5, and an empty list gives 1.
        for (const Business& b : data.businesses)
            businessId = std::max(businessId, b.id);
        ++businessId;
        data.businesses.push_back({ businessId, businessName });

        User u;
        for (const User& other : data.users)
            u.id = std::max(u.id, other.id);
        ++u.id;
        u.email = email;
        // Splits at the first space: "Ana Maria Silva" becomes "Ana" and "Maria Silva". With no
        // space, substr(0, npos) takes the whole text as first name and the last name stays empty.
        const auto space = contactPerson.find(' ');
        u.firstName = contactPerson.substr(0, space);
        u.lastName = space == std::string::npos ? std::string() : contactPerson.substr(space + 1);
        u.username = key.substr(0, key.find('@'));
        u.business = businessId;
        // The group is found by its name, not by a fixed id; if no group is called "Admin", the
        // user is created without one.
        for (const Group& g : data.groups)
            if (g.name == "Admin")
                u.groups.push_back(g.id);
        u.passwordHash = Auth::hashPassword(password);
        data.users.push_back(u);
        data.table<SignedUpBusinesses>().rows.push_back(
            { businessId, website, industry, role, pictureName, pictureBytes });
        // The verification is spent; the code and the token go with it.
        v.verified.erase(key);
        std::erase_if(v.emailByToken, [&](const auto& entry) { return entry.second == key; });

        json::object business;
        business["id"] = businessId;
        business["businessName"] = businessName;
        business["website"] = website;
        business["industry"] = industry;
        business["picture"]
            = pictureName.empty() ? json::value(nullptr) : json::value("/media/business/" + pictureName);
        json::object user;
        user["id"] = u.id;
        user["email"] = u.email;
        user["contactPerson"] = contactPerson;
        user["role"] = role;
        out["message"] = "Business registered successfully";
        out["business"] = std::move(business);
        out["user"] = std::move(user);
        return std::nullopt;
    });
    if (problem) {
        sendJson(ex.res, 400, *problem);
        return;
    }
    sendJson(ex.res, 201, out);
}

// The three routes are public because a caller has no account yet at this stage; the confirmed
// address is what signUp relies on instead.
void installRegistrationRoutes(Router& router, Context&)
{
    router.post("/verify_email/", Access::Public, verifyEmail);
    router.post("/otp_verify/", Access::Public, otpVerify);
    router.post("/business/sign_up/", Access::Public, signUp);
}

} // namespace

// The null is the slot where taskFeature passes its seed function: this feature seeds nothing.
Feature registrationFeature()
{
    return { "registration", nullptr, &installRegistrationRoutes };
}

} // namespace devserver
