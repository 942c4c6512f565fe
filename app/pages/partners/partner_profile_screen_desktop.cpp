/*
 * Fits the shared member profile page to partners by filling its Source with callbacks over
 * PartnersController. The page asks these callbacks for the held record, the loading state, the
 * leads and the edit drawer; the class itself adds only the id. The controller holds one profile
 * at a time, so the callbacks compare ids where another partner's data could be meant.
 */
#include "pages/partners/partner_profile_screen_desktop.h"

#include "controller/partners_controller.h"
#include "pages/partners/widgets/partner_personal_details_drawer.h"
#include "utils/methods.h"

namespace {

// Text that is empty or only blanks becomes "Not Available" before the formatter sees it.
QString partnerInfoDate(const QString& text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Not Available") : formatDateTimeReadable(text);
}

// The callbacks run long after this function returns, so they capture the guarded pointer and the
// id by value.
MemberProfilePage::Source partnerSource(PartnersController* c, qint64 partnerId)
{
    QPointer<PartnersController> ctrl(c);
    MemberProfilePage::Source s;
    s.owner = c;
    s.pageName = QStringLiteral("PartnerProfileScreenDesktop");
    s.partPrefix = QStringLiteral("partner");
    s.notFoundText = QStringLiteral("Partner not found");
    // Returns null while no record is held. Otherwise the pointer leads into the controller's own
    // optional, so it is good only until partnerDetails is next replaced and must not be kept.
    s.held = [ctrl]() -> const TeamDetails* {
        const std::optional<PartnerDetails>& held = ctrl->partnerDetails.peek();
        return held ? &*held : nullptr;
    };
    // The loading flag is shared by all profiles, so the id is compared too: while the controller
    // loads partner 9, the page of partner 5 gets false.
    s.loadingOwn
        = [ctrl, partnerId] { return ctrl->isProfileLoading.peek() && ctrl->profilePartnerId.peek() == partnerId; };
    // The id is set before the fetch starts, since loadingOwn would not recognise the load as this
    // page's without it.
    s.load = [ctrl, partnerId]() -> QCoro::Task<> {
        ctrl->profilePartnerId = std::optional<qint64>(partnerId);
        return ctrl->fetchPartnerById(partnerId);
    };
    s.loadLeads = [ctrl, partnerId] { return ctrl->fetchAssignedLeads(partnerId); };
    // Either value can change what the page shows, so both call the same function; the lifetime
    // passed in bounds both subscriptions.
    s.watch = [ctrl](core::Lifetime& lifetime, std::function<void()> changed) {
        ctrl->partnerDetails.changes(lifetime, [changed](const auto&) { changed(); });
        ctrl->isProfileLoading.changes(lifetime, [changed](bool) { changed(); });
    };
    s.leads = member_leads::sourceOf(
        c,
        [ctrl, partnerId](qint64 leadId) -> QCoro::Task<bool> {
            // The caller awaits a task in any case, so a missing controller yields one that
            // finishes with false. The inner lambda captures nothing, so its coroutine does not
            // depend on the temporary lambda object.
            if (!ctrl)
                return []() -> QCoro::Task<bool> { co_return false; }();
            return ctrl->unassignLeadFromPartner(leadId, partnerId);
        },
        s.pageName);
    s.whatsApp = true;
    s.edit = [ctrl](QWidget* page, const TeamDetails& shown, std::function<void()> saved) {
        // The drawer edits the record of the shown id only.
        if (!ctrl || !ctrl->partnerDetails.peek() || ctrl->partnerDetails.peek()->id != shown.id)
            return;
        showPartnerPersonalDetailsEditDrawer(page, *ctrl->partnerDetails.peek(), std::move(saved));
    };
    // Built from the record passed in and not from the controller; a missing leads count shows as
    // 0.
    s.recordInfo = [](const TeamDetails& t) -> QList<QPair<QString, QString>> {
        return { { QStringLiteral("Created On"), partnerInfoDate(t.createdOn) },
            { QStringLiteral("Updated At"), partnerInfoDate(t.updatedAt) },
            { QStringLiteral("Assigned Leads"), QString::number(t.leadsCount.value_or(0)) },
            { QStringLiteral("NDA Confirmed"), t.ndaConfirmed ? QStringLiteral("Yes") : QStringLiteral("No") } };
    };
    return s;
}

} // namespace

PartnerProfileScreenDesktop::PartnerProfileScreenDesktop(
    PartnersController* controller, qint64 partnerId, QWidget* parent)
    : MemberProfilePage(partnerSource(controller, partnerId), partnerId, parent)
{
}
