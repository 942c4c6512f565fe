#include "bindings/campaign_binding.h"

#include "controller/campaigns/add_edit_campaign_controller.h"
#include "controller/campaigns/campaign_controller.h"
#include "controller/campaigns/campaign_detail_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"

namespace {

// The route that ran the shell's binding (0: none).
quint64 gCampaignShellOwner = 0;

} // namespace

void CampaignBinding::registerForShell()
{
    auto& locator = core::ServiceLocator::instance();
    gCampaignShellOwner = locator.currentRoute();
    locator.lazyPut<CampaignController>();
}

void CampaignBinding::dependencies()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<CampaignController>()) {
        locator.lazyPut<CampaignController>();
        return;
    }
    // A lazy instance belongs to the owner current when it is made.
    if (!locator.isPrepared<CampaignController>() && gCampaignShellOwner != 0) {
        core::OwnerScope scope(gCampaignShellOwner);
        locator.find<CampaignController>();
    }
}

QString CampaignBinding::compactTag()
{
    // One per route: a detail or form opened while another is on the stack
    // gets a controller of its own, never the one of the campaign before.
    return QStringLiteral("compact/") + QString::number(core::ServiceLocator::instance().currentRoute());
}

void CampaignBinding::compactDetailDependencies()
{
    core::ServiceLocator::instance().lazyPut<CampaignDetailController>(
        [] { return std::make_unique<CampaignDetailController>(core::Navigator::instance().arguments()); },
        core::PutOptions { compactTag(), false });
    core::find<CampaignDetailController>(compactTag());
}

void CampaignBinding::compactSetupDependencies()
{
    dependencies(); // a save refreshes the shared list
    core::ServiceLocator::instance().lazyPut<AddEditCampaignController>(
        [] { return std::make_unique<AddEditCampaignController>(core::Navigator::instance().arguments()); },
        core::PutOptions { compactTag(), false });
    core::find<AddEditCampaignController>(compactTag());
}
