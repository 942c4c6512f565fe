/*
 * Registers a contact controller under the tag its page passes in.
 */
#include "bindings/add_contact_binding.h"

#include "controller/add_contact_controller.h"
#include "core/service_locator.h"

void AddContactBinding::dependencies(const QString& tag)
{
    core::put<AddContactController>(tag);
}
