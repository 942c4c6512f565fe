#include "bindings/home_binding.h"

#include "bindings/campaign_binding.h"
#include "bindings/template_binding.h"

#include "controller/bottom_nav_controller.h"
#include "controller/contact_list_controller.h"
#include "controller/country_controller.h"
#include "controller/deal_list_controller.h"
#include "controller/deals_controller.h"
#include "controller/home_controller.h"
#include "controller/lead_list_controller.h"
#include "controller/leads_controller.h"
#include "controller/my_leads_controller.h"
#include "controller/my_contacts_controller.h"
#include "controller/my_deals_controller.h"
#include "core/service_locator.h"

void HomeBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    // The contact, lead and deal controllers join here, in the home area's
    // order, as they land; the companies page's go with that page.
    locator.put(std::make_unique<MyContactsController>());
    locator.put(std::make_unique<ContactListController>());
    locator.lazyPut<BottomNavController>([] { return std::make_unique<BottomNavController>(0); });
    locator.put(std::make_unique<HomeController>());
    locator.lazyPut<DealsController>();
    // Then TeamsController, PartnersController and
    // BusinessController (lazy).
    locator.lazyPut<CountryController>();
    // Made when a Templates page first needs it, but kept by the shell.
    TemplateBinding::registerForShell();
    CampaignBinding::registerForShell();
    locator.put(std::make_unique<LeadsController>());
    locator.put(std::make_unique<MyLeadsController>());
    locator.put(std::make_unique<LeadListController>());
    locator.lazyPut<MyDealsController>();
    locator.lazyPut<DealListController>();
}
