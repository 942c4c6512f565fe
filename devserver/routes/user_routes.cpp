// Users, their groups and businesses (users.json), and /user/self_detail/.

#include "core/auth.h"
#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"

#include <set>
#include <stdexcept>

namespace json = boost::json;

namespace devserver {

namespace {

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
            if (!g.is_int64() || !data.group(static_cast<int>(g.get_int64())))
                throw std::runtime_error("users.json: user " + std::to_string(u.id) + " has an unknown group");
            u.groups.push_back(static_cast<int>(g.get_int64()));
        }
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
        if (!ids.insert(u.id).second || !emails.insert(u.email).second)
            throw std::runtime_error("users.json: duplicate user id or e-mail " + u.email);
        data.users.push_back(std::move(u));
    }
}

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

void installUserRoutes(Router& router, Context&)
{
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
