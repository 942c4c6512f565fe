/*
 * Supplies the team member's version of the shared details form: body() turns the fields into the
 * update request and save() sends it through the teams controller. The form reports back by toast
 * or by finishing, and the drawer function only creates and opens it.
 */
#include "pages/teams/widgets/team_personal_details_drawer.h"

#include "controller/teams_controller.h"
#include "core/service_locator.h"
#include "models/associated/associated_records.h"
#include "pages/shared/members/member_profile/member_details_form.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

class TeamPersonalDetailsForm : public MemberDetailsForm {
public:
    TeamPersonalDetailsForm(const TeamDetails& details, std::function<void()> onSaved)
        : MemberDetailsForm(details,
            { QStringLiteral("teamPersonalDetailsDrawer"), QStringLiteral("Name"), QStringLiteral("eg: Priya Sharma"),
                QStringLiteral("Please enter name") },
            std::move(onSaved))
    {
    }

    // What a save sends: a cleared phone or country goes as "", so the
    // server drops the old value.
    json::Object body() const
    {
        json::Object b;
        b["contactPerson"] = json::fromQString(m_name->text().trimmed());
        b["email"] = json::fromQString(m_email->text().trimmed());
        const QString number = m_phone->text().trimmed();
        QString phone = number;
        // Dial code "1" and number "5550100" give "+15550100". A number that already starts with
        // "+" is kept, and an empty one stays empty rather than becoming a bare code.
        if (m_dialCode && !m_dialCode->isEmpty() && !number.isEmpty() && !number.startsWith(QLatin1Char('+')))
            phone = QStringLiteral("+") + *m_dialCode + number;
        b["phone"] = json::fromQString(phone);
        b["country"] = json::fromQString(m_country.value_or(QString()).trimmed());
        b["nda_signed"] = m_nda;
        b["partnership_agreement"] = m_partnership;
        return b;
    }

protected:
    QCoro::Task<> save() override
    {
        if (!beginValidSave())
            co_return;
        QPointer<TeamPersonalDetailsForm> self(this);
        QPointer<TeamsController> teams(core::findOrPut<TeamsController>());
        // The form may be destroyed while the request runs, so members are touched again only
        // after self is checked.
        const bool ok = co_await teams->updateTeam(m_id, body());
        if (!self)
            co_return;
        // Ends the saving state on success and failure alike, before either outcome is shown.
        endSave();
        if (ok) {
            finish(QStringLiteral("Personal details updated successfully"));
            co_return;
        }
        // The controller's message is preferred; the fixed text covers an empty one or a
        // controller that has gone meanwhile.
        const QString error = teams ? teams->errorMessage.peek() : QString();
        customSnackBar(
            error.isEmpty() ? QStringLiteral("Failed to update personal details") : error, ToastType::failed);
    }
};

} // namespace

void showTeamPersonalDetailsEditDrawer(QWidget* context, std::function<void()> onSaved, const TeamDetails& details)
{
    contact_drawers::openDrawer(context, new TeamPersonalDetailsForm(details, std::move(onSaved)));
}
