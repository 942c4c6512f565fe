#include "bindings/meeting_binding.h"

#include "controller/integration_controller.h"
#include "controller/login_controller.h"
#include "controller/meeting_controller.h"
#include "core/service_locator.h"

namespace {

// One registered already stays as it is; a new one is kept for the run, so
// no meeting route takes the shared controller with it when it closes.
template <class C> void meetingBindingLazyForTheRun()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<C>())
        locator.lazyPut<C>(core::PutOptions { QString(), true });
}

} // namespace

void MeetingBinding::dependencies()
{
    meetingBindingLazyForTheRun<MeetingController>();
    meetingBindingLazyForTheRun<IntegrationController>();
    if (!core::isRegistered<LoginController>())
        core::ServiceLocator::instance().lazyPut<LoginController>();
}
