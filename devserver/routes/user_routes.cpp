// Users, their groups and businesses (users.json), and /user/self_detail/.

#include "core/auth.h"
#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace json = boost::json;

namespace devserver {

namespace {

// Loads users, groups and businesses into the store, and serves the signed-in user's own record,
// password change and account deletion. seedUsers() reads groups and businesses first because each
// user is checked against them; an unknown reference or a duplicate id or e-mail throws and stops
// the seeding. It appends to the data without clearing it. The handlers take the user from the
// bearer, look the row up again by id inside one store call, and send the answer after that call
// has returned. Both changing handlers ask for the current password, checked against the stored
// hash.
void seedUsers(StoreData& data, const SeedFiles& files)
{
    const json::value root = files.load("users.json");
    const json::object& top = seed::object(root, "users.json");

    for (const json::value& v : seed::array(top, "groups")) {
        const json::object& o = seed::object(v, "groups[]");
        data.groups.push_back({ seed::integer(o, "id"), seed::string(o, "name") });
    }
    for (const json::value& v : seed::array(top, "businesses")) {
        const json::object& o = seed::object(v, "businesses[]");
        data.businesses.push_back({ seed::integer(o, "id"), seed::string(o, "name") });
    }

    // Both sets live for this load only and exist to catch duplicates. E-mails are compared
    // exactly as written, so two that differ in capitals count as different.
    std::set<int> ids;
    std::set<std::string> emails;
    for (const json::value& v : seed::array(top, "users")) {
        const json::object& o = seed::object(v, "users[]");
        User u;
        u.id = seed::integer(o, "id");
        u.email = seed::string(o, "email");
        u.firstName = seed::string(o, "first_name");
        u.lastName = seed::string(o, "last_name");
        u.username = seed::string(o, "username");
        u.business = seed::integer(o, "business");
        for (const json::value& g : seed::array(o, "groups")) {
            // The kind is tested before get_int64(), which requires an integer value. A group id
            // written as text is therefore reported as unknown too.
            if (!g.is_int64() || !data.group(static_cast<int>(g.get_int64())))
                throw std::runtime_error("users.json: user " + std::to_string(u.id) + " has an unknown group");
            u.groups.push_back(static_cast<int>(g.get_int64()));
        }
        // Without the key the user keeps the default of User::active. A value that is not a
        // boolean makes as_bool() throw.
        if (const json::value* active = o.if_contains("is_active"))
            u.active = active->as_bool();
        u.formId = seed::raw(o, "form_id");
        u.partnerId = seed::raw(o, "partner_id");
        u.contact = seed::raw(o, "contact");
        u.inviteCode = seed::raw(o, "invite_code");
        // Only hashes are ever kept; a user without its own gets the documented
        // seed password, hashed here with a fresh salt.
        u.passwordHash
            = o.contains("password_hash") ? seed::string(o, "password_hash") : Auth::hashPassword(files.password());

        if (!data.business(u.business))
            throw std::runtime_error("users.json: user " + std::to_string(u.id) + " has an unknown business");
        // insert() returns false in `second` when the value was already there. The check comes
        // before the push_back, so a duplicate is not added.
        if (!ids.insert(u.id).second || !emails.insert(u.email).second)
            throw std::runtime_error("users.json: duplicate user id or e-mail " + u.email);
        data.users.push_back(std::move(u));
    }
}

// Builds the JSON from the row plus lookups of its business and groups, so it has to run inside a
// store call. The password hash is left out of the answer.
json::object userJson(const StoreData& data, const User& u)
{
    json::object o;
    o["id"] = u.id;
    o["form_id"] = u.formId;
    o["partner_id"] = u.partnerId;
    o["email"] = u.email;
    o["first_name"] = u.firstName;
    o["last_name"] = u.lastName;
    o["full_name"] = u.fullName();
    o["name"] = u.fullName();
    o["username"] = u.username;
    o["contact"] = u.contact;
    // The name falls back to null when the id finds no business, while the id itself is still
    // written. A group id that finds nothing is skipped below instead.
    const Business* b = data.business(u.business);
    o["business_name"] = b ? json::value(b->name) : json::value(nullptr);
    o["business"] = u.business;
    o["invite_code"] = u.inviteCode;
    json::array groups;
    for (int id : u.groups) {
        if (const Group* g = data.group(id)) {
            json::object go;
            go["id"] = g->id;
            go["name"] = g->name;
            groups.push_back(std::move(go));
        }
    }
    o["groups"] = std::move(groups);
    return o;
}

// A missing key and a value of another kind both give nullopt, so callers answer them alike. An
// empty string does come through, which is why callers test empty() themselves.
std::optional<std::string> bodyText(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return std::string(v->get_string());
}

// At least 8 characters with a capital, a small letter, a digit and one of !@#$%^&*.
bool passwordStrongEnough(const std::string& p)
{
    // Each call scans the whole text for one character class. "Abcdef1!" has 8 characters and
    // passes; "Abcdefg1" has no symbol and fails. size() counts bytes, so a letter of several
    // bytes counts more than once.
    const auto has = [&](auto pred) { return std::any_of(p.begin(), p.end(), pred); };
    return p.size() >= 8 && has([](char c) { return c >= 'A' && c <= 'Z'; })
        && has([](char c) { return c >= 'a' && c <= 'z'; }) && has([](char c) { return c >= '0' && c <= '9'; })
        && has([](char c) { return std::string_view("!@#$%^&*").find(c) != std::string_view::npos; });
}

void sendMessage(Exchange& ex, int status, const std::string& message)
{
    sendJson(ex.res, status, json::object { { "message", message } });
}

// The bearer's own password, re-checked: the old one must be right and the new
// one strong and different.
void resetOldPassword(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto oldPassword = bodyText(*body, "old_password");
    const auto newPassword = bodyText(*body, "new_password");
    if (!oldPassword || !newPassword || oldPassword->empty() || newPassword->empty())
        return sendMessage(ex, 400, "old_password and new_password are required.");
    enum class Outcome { Done, WrongOld, Weak, Same };
    // Lookup, check and change share one write, so no other write falls between checking the old
    // password and storing the new hash. The lambda only returns an outcome; the answer is sent
    // afterwards.
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        auto it = std::find_if(data.users.begin(), data.users.end(), [&](const User& u) { return u.id == ex.me().id; });
        if (it == data.users.end() || !Auth::checkPassword(*oldPassword, it->passwordHash))
            return Outcome::WrongOld;
        // The plain texts are compared, since hashes with fresh salts differ even for equal
        // passwords. This comes before the strength test, so repeating a weak old password is
        // answered as "must differ".
        if (*oldPassword == *newPassword)
            return Outcome::Same;
        if (!passwordStrongEnough(*newPassword))
            return Outcome::Weak;
        it->passwordHash = Auth::hashPassword(*newPassword);
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::WrongOld:
        return sendMessage(ex, 400, "Old password is incorrect.");
    case Outcome::Same:
        return sendMessage(ex, 400, "New password must differ from the old password.");
    case Outcome::Weak:
        return sendMessage(ex, 400, "Password must meet all requirements.");
    case Outcome::Done:
        return sendMessage(ex, 200, "Your password has been updated successfully");
    }
}

// The bearer's own account, only with its password given again; the user
// can no longer sign in afterwards.
void deleteOwnAccount(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto password = bodyText(*body, "password");
    if (!password || password->empty())
        return sendDetail(ex.res, 400, "Password is required to delete the account.");
    // A user no longer in the table and a wrong password both give false, and so the same 400
    // answer.
    const bool deleted = ex.ctx.store.write([&](StoreData& data) {
        auto it = std::find_if(data.users.begin(), data.users.end(), [&](const User& u) { return u.id == ex.me().id; });
        if (it == data.users.end() || !Auth::checkPassword(*password, it->passwordHash))
            return false;
        // The row stays, so its id and e-mail remain in the table; only the flag changes.
        it->active = false;
        return true;
    });
    if (!deleted)
        return sendDetail(ex.res, 400, "Incorrect password.");
    sendMessage(ex, 200, "Account deleted successfully");
}

void installUserRoutes(Router& router, Context&)
{
    router.post("/reset_old_password/", Access::Bearer, resetOldPassword);
    router.del("/user/delete_account/", Access::Bearer, deleteOwnAccount);
    // The bearer decides whose record this is; nothing in the request can ask for another.
    router.get("/user/self_detail/", Access::Bearer, [](Exchange& ex) {
        const json::object body = ex.ctx.store.read([&](const StoreData& data) { return userJson(data, ex.me()); });
        sendJson(ex.res, 200, body);
    });
}

} // namespace

Feature userFeature()
{
    return { "users", &seedUsers, &installUserRoutes };
}

} // namespace devserver
