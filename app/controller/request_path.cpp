/*
 * Asks the locator first, so repeated calls leave an already registered ApiService in place.
 */
#include "controller/request_path.h"

#include "core/service_locator.h"
#include "service/api_service.h"

void ensureRequestPath()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<ApiService>())
        locator.put(std::make_unique<ApiService>());
}
