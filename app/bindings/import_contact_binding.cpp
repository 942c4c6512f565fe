#include "bindings/import_contact_binding.h"

#include "controller/access/access_controller.h"
#include "controller/bulk_import_controller.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"

void ImportContactBinding::dependencies()
{
    if (!core::isRegistered<DealsController>())
        core::put<DealsController>();
    if (!core::isRegistered<AccessController>())
        core::put<AccessController>();
    core::findOrPut<BulkImportController>();
}
