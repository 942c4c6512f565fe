#include "service/auth_service.h"

#include "service/api_path.h"
#include "service/api_service.h"

namespace auth_calls {

QCoro::Task<EndpointReply> login(json::Object body)
{
    co_return co_await endpoint::create(ApiPath::login(), std::move(body), {}, Bearer::Omit);
}

QCoro::Task<EndpointReply> sendLoginOtp(json::Object body)
{
    co_return co_await endpoint::create(ApiPath::loginOtp(), std::move(body), {}, Bearer::Omit);
}

QCoro::Task<EndpointReply> verifyLoginOtp(json::Object body)
{
    co_return co_await endpoint::create(ApiPath::verifyLoginOtp(), std::move(body), {}, Bearer::Omit);
}

QCoro::Task<EndpointReply> forgotPassword(json::Object body)
{
    co_return co_await endpoint::create(ApiPath::forgotPassword(), std::move(body), {}, Bearer::Omit);
}

QCoro::Task<EndpointReply> verifyEmail(json::Object body)
{
    co_return co_await endpoint::create(ApiPath::verifyEmail(), std::move(body), {}, Bearer::Omit);
}

QCoro::Task<EndpointReply> verifyRegistrationOtp(json::Object body)
{
    co_return co_await endpoint::create(ApiPath::otpVerify(), std::move(body), {}, Bearer::Omit);
}

QCoro::Task<EndpointReply> refreshToken(json::Object body)
{
    const ApiResponse r = co_await ApiService().postRefreshToken(std::move(body), ApiPath::tokenRefresh());
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<EndpointReply> selfDetail()
{
    co_return co_await endpoint::get(ApiPath::userSelfDetail(), {});
}

} // namespace auth_calls
