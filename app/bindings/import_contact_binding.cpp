/*
 * Registers the deals and access controllers lazily, then looks both up straight away so that they
 * exist before the import controller is requested.
 */
#include "bindings/import_contact_binding.h"

#include "controller/access/access_controller.h"
#include "controller/bulk_import_controller.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"

void ImportContactBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    locator.lazyPut<DealsController>();
    locator.lazyPut<AccessController>();
    locator.find<DealsController>();
    locator.find<AccessController>();
    core::findOrPut<BulkImportController>();
}
