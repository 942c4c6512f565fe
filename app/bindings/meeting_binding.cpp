#include "bindings/meeting_binding.h"

#include "controller/integration_controller.h"
#include "controller/login_controller.h"
#include "controller/meeting_controller.h"
#include "core/service_locator.h"

namespace {

// A new one is kept for the run, so no meeting route takes the shared
// controller with it when it closes; one registered already is claimed by
// the route, so the page that made it does not take it along either.
template <class C> void meetingBindingLazyForTheRun()
{
    core::ServiceLocator::instance().lazyPut<C>(core::PutOptions { QString(), true });
}

} // namespace

void MeetingBinding::dependencies()
{
    meetingBindingLazyForTheRun<MeetingController>();
    meetingBindingLazyForTheRun<IntegrationController>();
    core::ServiceLocator::instance().lazyPut<LoginController>();
}
