#include "bindings/home_binding.h"

#include "controller/bottom_nav_controller.h"
#include "core/service_locator.h"

void HomeBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    // The contact, company, lead, deal, team, partner and business
    // controllers join here, in the home area's order, as they land.
    locator.lazyPut<BottomNavController>([] { return std::make_unique<BottomNavController>(0); });
}
