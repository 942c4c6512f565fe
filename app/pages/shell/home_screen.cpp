#include "pages/shell/home_screen.h"

#include "controller/access/access_controller.h"
#include "controller/bottom_nav_controller.h"
#include "controller/contact_list_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/deal_list_controller.h"
#include "controller/deals_controller.h"
#include "controller/my_deals_controller.h"
#include "controller/lead_list_controller.h"
#include "controller/leads_controller.h"
#include "controller/my_leads_controller.h"
#include "controller/my_contacts_controller.h"
#include "controller/request_path.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_home_screen.h"

namespace {
template <class T, class... Args> void ensure(Args&&... args)
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<T>())
        locator.put(std::make_unique<T>(std::forward<Args>(args)...));
}
} // namespace

QWidget* createHomeScreen()
{
    // In this order: the home controller's start looks up those before it.
    // The feature controllers of the home area join this list as they land.
    ensureRequestPath();
    ensure<AccessController>();
    ensure<MyContactsController>();
    ensure<ContactListController>();
    // No home tab shows companies: the companies page's controllers go with it.
    ensure<LeadsController>();
    ensure<MyLeadsController>();
    ensure<LeadListController>();
    ensure<DealsController>();
    ensure<MyDealsController>();
    ensure<DealListController>();
    ensure<BottomNavController>(0);
    ensure<DashboardController>();
    // Built inside the route host when it opens there: not restyled again on
    // being added to it.
    return createDesktopHomeScreen(core::Navigator::instance().pageParent());
}
