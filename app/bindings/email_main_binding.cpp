#include "bindings/email_main_binding.h"

#include "controller/email/email_main_controller.h"
#include "controller/email/outreach_settings_controller.h"
#include "core/service_locator.h"

void EmailMainBinding::dependencies()
{
    if (!core::isRegistered<EmailMainController>())
        core::put<EmailMainController>();
    if (!core::isRegistered<OutreachSettingsController>())
        core::put<OutreachSettingsController>();
}
