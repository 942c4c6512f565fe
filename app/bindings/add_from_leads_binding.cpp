/*
 * Registers the leads controller by type alone, deferring its construction to a lookup.
 */
#include "bindings/add_from_leads_binding.h"

#include "controller/add_from_leads_controller.h"
#include "core/service_locator.h"

void AddFromLeadsBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<AddFromLeadsController>();
}
