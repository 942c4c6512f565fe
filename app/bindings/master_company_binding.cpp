/*
 * Registers the company controller lazily; running the binding does not construct it.
 */
#include "bindings/master_company_binding.h"

#include "controller/master_company_controller.h"
#include "core/service_locator.h"

void MasterCompanyBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<MasterCompanyController>();
}
