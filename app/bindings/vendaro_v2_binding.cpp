#include "bindings/vendaro_v2_binding.h"

#include "controller/master_contacts_controller.h"
#include "controller/vendaro_v2/vendaro_v2_activity_controller.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "controller/vendaro_v2/vendaro_v2_csv_import_controller.h"
#include "core/service_locator.h"

void VendaroV2Binding::dependencies()
{
    // Registered already (the agent chosen again while it shows): claimed by
    // this opening, so the one it replaces does not take them along.
    auto& locator = core::ServiceLocator::instance();
    locator.lazyPut<VendaroV2Controller>();
    locator.lazyPut<VendaroV2ActivityController>();
    locator.lazyPut<VendaroV2CsvImportController>();
    locator.lazyPut<MasterContactsController>();
}
