#include "bindings/meeting_binding.h"

#include "controller/integration_controller.h"
#include "controller/login_controller.h"
#include "controller/meeting_controller.h"
#include "core/service_locator.h"

namespace {

template <class C> void meetingBindingLazyOrClaim()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<C>())
        locator.lazyPut<C>();
    else if (locator.isPrepared<C>())
        locator.put(std::make_unique<C>()); // the registered one stays and is claimed
}

} // namespace

void MeetingBinding::dependencies()
{
    meetingBindingLazyOrClaim<MeetingController>();
    meetingBindingLazyOrClaim<IntegrationController>();
    if (!core::isRegistered<LoginController>())
        core::ServiceLocator::instance().lazyPut<LoginController>();
}
