/*
 * Constructs the contacts controller immediately, since put is given a finished object here.
 */
#include "bindings/master_contacts_binding.h"

#include "controller/master_contacts_controller.h"
#include "core/service_locator.h"

void MasterContactsBinding::dependencies()
{
    core::ServiceLocator::instance().put(std::make_unique<MasterContactsController>());
}
