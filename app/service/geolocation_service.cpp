/*
 * Fetches one outside address through a temporary ApiService and takes 200 alone as success.
 */
#include "service/geolocation_service.h"

#include "service/api_service.h"

namespace geolocation {

QCoro::Task<EndpointReply> lookup(QString url, int timeoutMs)
{
    const ApiResponse r = co_await ApiService().getExternal(std::move(url), timeoutMs);
    co_return endpoint::judge(r, { 200 }, {});
}

} // namespace geolocation
