#include "models/auth/auth_response.h"
#include "models/record_rows.h"

std::optional<AuthResponse> AuthResponse::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    auto firstText = [&](std::initializer_list<std::string_view> keys) {
        for (auto key : keys)
            if (auto v = r.optString(key))
                return *v;
        return QString();
    };
    AuthResponse a;
    a.refreshToken = firstText({ "refresh_token", "refresh" });
    a.accessToken = firstText({ "access_token", "access" });
    a.name = firstText({ "name" });
    a.email = firstText({ "email" });
    a.expiresIn = r.number("expires_in", 0);
    return record_rows::checked(r, std::move(a), error);
}

json::Object AuthResponse::toJson() const
{
    json::Object o { { "refresh", json::toJsonString(refreshToken) }, { "access", json::toJsonString(accessToken) },
        { "name", json::toJsonString(name) }, { "email", json::toJsonString(email) }, { "expires_in", expiresIn } };
    return o;
}
