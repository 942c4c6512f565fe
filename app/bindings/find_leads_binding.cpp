#include "bindings/find_leads_binding.h"

#include "controller/find_leads/find_leads_controller.h"
#include "core/service_locator.h"

void FindLeadsBinding::dependencies()
{
    if (!core::isRegistered<FindLeadsController>())
        core::ServiceLocator::instance().lazyPut<FindLeadsController>();
}
