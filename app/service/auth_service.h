#pragma once

// The sign-in, recovery and registration steps of the main API, and the
// token refresh. Each call answers with its verdict (200 or 201 is success);
// reading the body is the caller's. The steps go without the bearer token
// (the user is not signed in); the signed-in user's own record goes with it.

#include "service/endpoint.h"
#include "utils/json.h"

#include <QCoroTask>

namespace auth_calls {

QCoro::Task<EndpointReply> login(json::Object body);
QCoro::Task<EndpointReply> sendLoginOtp(json::Object body);
QCoro::Task<EndpointReply> verifyLoginOtp(json::Object body);
QCoro::Task<EndpointReply> forgotPassword(json::Object body);
QCoro::Task<EndpointReply> verifyEmail(json::Object body);
QCoro::Task<EndpointReply> verifyRegistrationOtp(json::Object body);
// Without the refresh-and-retry step: this call is that step.
QCoro::Task<EndpointReply> refreshToken(json::Object body);
QCoro::Task<EndpointReply> selfDetail();

} // namespace auth_calls
