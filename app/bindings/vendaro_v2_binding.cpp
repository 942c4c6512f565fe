#include "bindings/vendaro_v2_binding.h"

#include "controller/master_contacts_controller.h"
#include "controller/vendaro_v2/vendaro_v2_activity_controller.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "controller/vendaro_v2/vendaro_v2_csv_import_controller.h"
#include "core/service_locator.h"

namespace vendaro_binding {

template <class C> void lazyUnlessRegistered()
{
    if (!core::isRegistered<C>())
        core::ServiceLocator::instance().lazyPut<C>();
}

} // namespace vendaro_binding

void VendaroV2Binding::dependencies()
{
    vendaro_binding::lazyUnlessRegistered<VendaroV2Controller>();
    vendaro_binding::lazyUnlessRegistered<VendaroV2ActivityController>();
    vendaro_binding::lazyUnlessRegistered<VendaroV2CsvImportController>();
    vendaro_binding::lazyUnlessRegistered<MasterContactsController>();
}
