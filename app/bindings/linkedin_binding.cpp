/*
 * Installs the area's screens before registering the dashboard controller, which then answers
 * lookups of two types.
 */
#include "bindings/linkedin_binding.h"

#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "core/service_locator.h"
#include "pages/linkedin/linkedin_connect_page.h"

void LinkedinBinding::installUi()
{
    LinkedinConnectPage::installControllerScreens();
}

void LinkedinBinding::desktopHome()
{
    installUi();
    core::put<LinkedinDashboardController>();
    // Comes after put, so the alias points to a controller already registered.
    core::ServiceLocator::instance().alias<LinkedinMainController, LinkedinDashboardController>();
}
