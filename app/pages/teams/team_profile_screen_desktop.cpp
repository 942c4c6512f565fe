/*
 * Builds a MemberProfilePage::Source whose callbacks read and drive the teams controller, then
 * hands it to the base page; the screen adds no state of its own. The load callback stores the
 * member id and fetches the record, the watch callback reports changes of the record or the
 * loading flag, and the held callback reads what the controller now has.
 */
#include "pages/teams/team_profile_screen_desktop.h"

#include "controller/teams_controller.h"
#include "core/service_locator.h"
#include "pages/teams/widgets/team_personal_details_drawer.h"

namespace {

QString teamRecordInfoDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Not Available");
    return MemberProfilePage::overviewDate(text);
}

MemberProfilePage::Source teamSource(TeamsController* c, qint64 teamId)
{
    QPointer<TeamsController> ctrl(c);
    MemberProfilePage::Source s;
    s.owner = c;
    s.pageName = QStringLiteral("TeamProfileScreenDesktop");
    s.partPrefix = QStringLiteral("team");
    s.notFoundText = QStringLiteral("Team member not found");
    // Points into the controller's own optional, so the pointer is good only while that record
    // stays held; null when there is none.
    s.held = [ctrl]() -> const TeamDetails* {
        const std::optional<TeamDetails>& held = ctrl->teamDetail.peek();
        return held ? &*held : nullptr;
    };
    // A load running for another member doesn't count as this page's, which is why the load
    // callback sets profileId before it fetches.
    s.loadingOwn = [ctrl, teamId] { return ctrl->isProfileLoading.peek() && ctrl->profileId.peek() == teamId; };
    s.load = [ctrl, teamId]() -> QCoro::Task<> {
        ctrl->profileId = std::optional<qint64>(teamId);
        return ctrl->fetchTeamById(teamId);
    };
    s.loadLeads = [ctrl, teamId] { return ctrl->fetchAssignedLeads(teamId); };
    s.watch = [ctrl](core::Lifetime& lifetime, std::function<void()> changed) {
        ctrl->teamDetail.changes(lifetime, [changed](const auto&) { changed(); });
        ctrl->isProfileLoading.changes(lifetime, [changed](bool) { changed(); });
    };
    s.leads = member_leads::sourceOf(
        c,
        [ctrl, teamId](qint64 leadId) -> QCoro::Task<bool> {
            // This lambda isn't a coroutine itself, so a controller that is gone is answered by a
            // small one that yields false.
            if (!ctrl)
                return []() -> QCoro::Task<bool> { co_return false; }();
            return ctrl->unassignLeadFromTeam(leadId, teamId);
        },
        s.pageName);
    s.edit = [](QWidget* page, const TeamDetails& record, std::function<void()> saved) {
        showTeamPersonalDetailsEditDrawer(page, std::move(saved), record);
    };
    s.recordInfo = [](const TeamDetails& t) -> QList<QPair<QString, QString>> {
        const QString login = t.user.customLastLogin.trimmed();
        return { { QStringLiteral("Created On"), teamRecordInfoDate(t.createdOn) },
            { QStringLiteral("Updated At"), teamRecordInfoDate(t.updatedAt) },
            { QStringLiteral("Last Login"), login.isEmpty() ? QStringLiteral("Not Available") : login } };
    };
    return s;
}

} // namespace

TeamProfileScreenDesktop::TeamProfileScreenDesktop(TeamsController* controller, qint64 teamId, QWidget* parent)
    : MemberProfilePage(teamSource(controller, teamId), teamId, parent)
{
}
