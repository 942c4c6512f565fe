#include "bindings/template_binding.h"

#include "controller/templates/template_controller.h"
#include "core/service_locator.h"

namespace {

// The route that ran the shell's binding (0: none).
quint64 gTemplateShellOwner = 0;

} // namespace

void TemplateBinding::registerForShell()
{
    auto& locator = core::ServiceLocator::instance();
    gTemplateShellOwner = locator.currentRoute();
    locator.lazyPut<TemplateController>();
}

void TemplateBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<TemplateController>()) {
        locator.lazyPut<TemplateController>();
        return;
    }
    // A lazy instance belongs to the owner current when it is made.
    if (!locator.isPrepared<TemplateController>() && gTemplateShellOwner != 0) {
        core::OwnerScope scope(gTemplateShellOwner);
        locator.find<TemplateController>();
    }
}
