/*
 * Lists the Brain's compact screens and opens them on records the controller holds. The gallery's
 * `open` is openBrainEntry rather than the default push, since three of the four routes need an
 * argument that comes from loaded data. For those, a click looks up BrainController, pushes at
 * once when the needed record is there, and otherwise starts the matching fetch and pushes when
 * that ends.
 */
#include "pages/dev/brain_screens_gallery.h"

#include "controller/brain/brain_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/brain/desktop/brain_onboarding_tab_desktop.h"

#include <QPointer>

namespace brain_screens_gallery {

namespace {

void openBrainEntry(const Entry& entry)
{
    // This route takes no record, so it is pushed without registering or looking up the
    // controller.
    if (entry.route == QLatin1String("/brain")) {
        core::Navigator::instance().to(entry.route);
        return;
    }
    // The others open on what the brain has loaded: its first ICP, its
    // selected agent's chat, its first lead plan.
    brain_bindings::registerBrainController();
    // The pointer is captured by a continuation that can run after a fetch, so it has to notice
    // when the controller has been deleted meanwhile.
    QPointer<BrainController> c = core::find<BrainController>();
    if (!c)
        return;
    const QString route = entry.route;
    // Each branch tests its record again, because this also runs after a fetch that may have
    // brought nothing. In that case no branch matches and the click pushes no route.
    const auto go = [c, route] {
        if (!c)
            return;
        auto& nav = core::Navigator::instance();
        if (route == QLatin1String("/icp-detail") && !c->userIcps.peek().isEmpty())
            nav.to(
                route, QVariantMap { { QStringLiteral("icp"), QVariant::fromValue(c->userIcps.peek().constFirst()) } });
        else if (route == QLatin1String("/lead-plan-detail") && !c->leadPlans.state.rows.peek().isEmpty())
            nav.to(route, QVariant::fromValue(c->leadPlans.state.rows.peek().constFirst()));
        else if (route == QLatin1String("/onboard-chat") && c->selectedAgent.peek()) {
            const LinkedinAccountModel& a = *c->selectedAgent.peek();
            nav.to(route,
                QVariantMap { { QStringLiteral("agentId"), a.id }, { QStringLiteral("agentName"), a.agentName },
                    { QStringLiteral("companyName"),
                        a.companyName.isEmpty() ? QStringLiteral("your company") : a.companyName },
                    { QStringLiteral("companyDomain"), brain_onboarding::companyDomain(&a) } });
        }
    };
    // Mirrors the conditions in `go`. Any route other than the two named here counts as the agent
    // chat, so a new entry needs a case here, in `go` and in the fetches below.
    const bool ready = route == QLatin1String("/icp-detail") ? !c->userIcps.peek().isEmpty()
        : route == QLatin1String("/lead-plan-detail")        ? !c->leadPlans.state.rows.peek().isEmpty()
                                                             : c->selectedAgent.peek().has_value();
    if (ready) {
        go();
        return;
    }
    if (route == QLatin1String("/icp-detail"))
        QCoro::connect(c->fetchUserIcps(), c.data(), go);
    else if (route == QLatin1String("/lead-plan-detail"))
        QCoro::connect(c->fetchLeadPlanLeads(), c.data(), go);
    else
        QCoro::connect(c->fetchAgents(), c.data(), go);
}

} // namespace

// The entries leave `arguments` out, so it stays an invalid variant; openBrainEntry works out what
// to pass.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("brainScreens"),
    .heading = QStringLiteral("Compact Brain screens (sign in first)"),
    .entries = {
        { QStringLiteral("Brain"), QStringLiteral("/brain") },
        { QStringLiteral("ICP detail"), QStringLiteral("/icp-detail") },
        { QStringLiteral("Onboarding chat"), QStringLiteral("/onboard-chat") },
        { QStringLiteral("Lead plan detail"), QStringLiteral("/lead-plan-detail") },
    },
    .open = &openBrainEntry,
};

} // namespace brain_screens_gallery
