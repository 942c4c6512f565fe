#include "bindings/find_leads_binding.h"

#include "controller/find_leads/add_schedule_controller.h"
#include "controller/find_leads/find_leads_controller.h"
#include "controller/find_leads/find_leads_desktop_controllers.h"
#include "controller/find_leads/history_tab_controller.h"
#include "controller/find_leads/run_leads_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

namespace {

// Registered already (the area chosen again while it shows): claimed by
// this opening, so the one it replaces does not take it along.
template <class C> void lazyOrClaimed()
{
    core::ServiceLocator::instance().lazyPut<C>();
}

} // namespace

void FindLeadsBinding::dependencies()
{
    lazyOrClaimed<FindLeadsController>();
    lazyOrClaimed<HistoryTabController>();
    lazyOrClaimed<FindLeadsAddLeadsController>();
    lazyOrClaimed<FindLeadsScheduleDesktopController>();
    lazyOrClaimed<FindLeadsHistoryDesktopController>();
    lazyOrClaimed<FindLeadsLeadsDesktopController>();
    lazyOrClaimed<FindLeadsAnalyticsDesktopController>();
}

void RunLeadsBinding::dependencies()
{
    lazyOrClaimed<FindLeadsController>();
    // The route's own: a second run page above a first shows its own run.
    core::putOwn(
        std::make_unique<RunLeadsController>(core::Navigator::instance().arguments().value<FindLeadsRunModel>()));
}

void AddScheduleBinding::dependencies()
{
    lazyOrClaimed<FindLeadsController>();
    const QVariant arg = core::Navigator::instance().arguments();
    std::optional<FindLeadsScheduleModel> schedule;
    if (arg.canConvert<FindLeadsScheduleModel>() && arg.metaType() == QMetaType::fromType<FindLeadsScheduleModel>())
        schedule = arg.value<FindLeadsScheduleModel>();
    // The route's own: an editor opened above another edits its own schedule.
    core::putOwn(std::make_unique<AddScheduleController>(schedule));
}
