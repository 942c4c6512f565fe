#include "bindings/invoice_binding.h"

#include "controller/add_invoice_controller.h"
#include "controller/invoice_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

void InvoiceBinding::dependencies()
{
    // Registered already (the list chosen again while it shows): claimed by
    // this opening, so the one it replaces does not take it along.
    core::ServiceLocator::instance().lazyPut<InvoiceController>();
}

QString AddInvoiceBinding::routeTag()
{
    return QStringLiteral("addInvoice#") + QString::number(core::ServiceLocator::instance().currentRoute());
}

void AddInvoiceBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<AddInvoiceController>(
        [] { return std::make_unique<AddInvoiceController>(core::Navigator::instance().arguments()); },
        core::PutOptions { routeTag() });
}
