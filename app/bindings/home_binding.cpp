#include "bindings/home_binding.h"

#include "controller/bottom_nav_controller.h"
#include "controller/contact_list_controller.h"
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"

void HomeBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    // The contact, company, lead, deal, team, partner and business
    // controllers join here, in the home area's order, as they land.
    // CompaniesController (lazy) comes first.
    locator.put(std::make_unique<MyContactsController>());
    locator.put(std::make_unique<ContactListController>());
    locator.lazyPut<BottomNavController>([] { return std::make_unique<BottomNavController>(0); });
    // Then HomeController (immediate), DealsController, TeamsController,
    // PartnersController, BusinessController, CountryController (lazy),
    // LeadsController, MyLeadsController, LeadListController (immediate),
    // MyDealsController and DealListController (lazy).
}
