#include "bindings/bindings_controller.h"

#include "controller/auth_controller.h"
#include "core/service_locator.h"
#include "service/api_service.h"

void BindingsController::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    locator.putPermanent(std::make_unique<ApiService>());
    locator.putPermanent(std::make_unique<AuthController>());
}
