/*
 * Looks up or registers the untagged company controller first, then registers a contact controller
 * under the caller's tag.
 */
#include "bindings/add_company_binding.h"

#include "controller/add_company_controller.h"
#include "controller/add_contact_controller.h"
#include "core/service_locator.h"

void AddCompanyBinding::dependencies(const QString& tag)
{
    core::findOrPut<AddCompanyController>();
    core::put<AddContactController>(tag);
}
