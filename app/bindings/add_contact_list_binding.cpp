/*
 * Registers the contact list controller lazily, so running the binding constructs nothing yet.
 */
#include "bindings/add_contact_list_binding.h"

#include "controller/add_contact_list_controller.h"
#include "core/service_locator.h"

void AddContactListBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<AddContactListController>();
}
