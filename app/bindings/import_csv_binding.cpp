/*
 * Registers the import controller without a tag, so a lookup needs only its type.
 */
#include "bindings/import_csv_binding.h"

#include "controller/vendaro_v2/vendaro_v2_csv_import_controller.h"
#include "core/service_locator.h"

void ImportCsvBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<VendaroV2CsvImportController>();
}
