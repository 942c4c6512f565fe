/*
 * Pairs a tagged detail controller with an untagged deals controller, which is looked up by type
 * alone.
 */
#include "bindings/contact_profile_binding.h"

#include "controller/contact_detail_controller.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"

void ContactProfileBinding::dependencies(const QString& tag)
{
    core::put<ContactDetailController>(tag);
    core::put<DealsController>();
}
