#include "models/auth/verify_email_response.h"
#include "models/record_rows.h"

std::optional<VerifyEmailResponse> VerifyEmailResponse::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    VerifyEmailResponse v;
    v.message = r.string("message");
    v.token = r.string("token");
    return record_rows::checked(r, std::move(v), error);
}

json::Object VerifyEmailResponse::toJson() const
{
    json::Object o;
    o["message"] = json::toJsonString(message);
    o["token"] = json::toJsonString(token);
    return o;
}
