#include "bindings/invoice_binding.h"

#include "controller/add_invoice_controller.h"
#include "controller/invoice_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

void InvoiceBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<InvoiceController>())
        locator.lazyPut<InvoiceController>();
}

void AddInvoiceBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<AddInvoiceController>())
        locator.lazyPut<AddInvoiceController>(
            [] { return std::make_unique<AddInvoiceController>(core::Navigator::instance().arguments()); });
}
