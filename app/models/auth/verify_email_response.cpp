#include "models/auth/verify_email_response.h"

std::optional<VerifyEmailResponse> VerifyEmailResponse::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    VerifyEmailResponse v;
    v.message = r.string("message");
    v.token = r.string("token");
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return v;
}

json::Object VerifyEmailResponse::toJson() const
{
    json::Object o;
    o["message"] = json::toJsonString(message);
    o["token"] = json::toJsonString(token);
    return o;
}
