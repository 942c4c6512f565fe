/*
 * Fills the service locator, constructing the permanent entries at once in the order written and
 * leaving the lazy ones to their first lookup.
 */
#include "bindings/bindings_controller.h"

#include "controller/account_controller.h"
#include "controller/auth_controller.h"
#include "controller/country_controller.h"
#include "controller/forgot_password_controller.h"
#include "controller/login_controller.h"
#include "controller/new_password_controller.h"
#include "controller/registration_controller.h"
#include "controller/sub_category_controller.h"
#include "core/service_locator.h"
#include "service/api_service.h"
#include "service/deal_service.h"

void BindingsController::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    // Registered ahead of everything else, so a later constructor that looks up ApiService finds
    // it.
    locator.putPermanent(std::make_unique<ApiService>());
    locator.putPermanent(std::make_unique<AuthController>());
    locator.putPermanent(std::make_unique<DealService>());
    locator.lazyPut<CountryController>();
    // Constructed while CountryController, listed just before it, is still only a lazy
    // registration.
    locator.putPermanent(std::make_unique<AccountController>());
    locator.lazyPut<LoginController>();
    locator.lazyPut<ForgotPasswordController>();
    locator.lazyPut<NewPasswordController>();
    locator.lazyPut<RegistrationController>();
    locator.lazyPut<SubCategoryController>();
}
