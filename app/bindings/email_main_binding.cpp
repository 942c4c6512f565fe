#include "bindings/email_main_binding.h"

#include "controller/email/email_main_controller.h"
#include "controller/email/outreach_settings_controller.h"
#include "core/service_locator.h"

void EmailMainBinding::dependencies()
{
    // Registered already (the agent chosen again while it shows): claimed by
    // this opening, so the one it replaces does not take them along.
    core::put<EmailMainController>();
    core::put<OutreachSettingsController>();
}
