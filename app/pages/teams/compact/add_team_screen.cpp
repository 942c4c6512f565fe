/*
 * Builds a compact form that creates or updates a team member, with the chosen and typed values
 * kept in TeamsController rather than in the screen. The constructor lays out the fields, listens
 * to the controller and starts the loads the pickers need; taps on a picker or on Save start
 * coroutines on the screen's lifetime. A chosen role is written to the controller, whose notifier
 * calls sync, and sync puts it on the field. Save has to pass the gate, the form's validation and
 * the role test before saveTeam is awaited, and the screen goes back only when tellSave returns
 * true.
 */
#include "pages/teams/compact/add_team_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "controller/list/record_profile_load.h"
#include "controller/teams_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/shared/members/compact_member_form.h"
#include "pages/shared/members/member_form_pickers.h"
#include "utils/toast.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>

struct AddTeamScreen::Private : compact_member_form::Parts<AddTeamScreen, TeamsController> {
    // The three pickers are null until the constructor creates them, and sync uses role without a
    // null test.
    CustomPickerField* role = nullptr;
    CustomPickerField* business = nullptr;
    CustomPickerField* country = nullptr;
    core::Lifetime lifetime { q };

    // Brings the Save button and the three pickers in line with the controller. It runs once from
    // the constructor and again on each change listened to there. With no role selected the field
    // is given nullopt.
    void sync()
    {
        if (!c)
            return;
        showSaving();
        const auto& r = c->selectedRole.peek();
        role->setValue(r ? std::optional<QString>(r->name) : std::nullopt);
        showBusiness(business);
        showCountry(country);
    }

    QCoro::Task<> pickRole()
    {
        QPointer<TeamsController> guard(c);
        // Loading is tested before emptiness, because a list still on its way may be empty too and
        // deserves the other message. Either way no sheet is opened.
        if (c->isRolesLoading.peek()) {
            SnackBar::show(q, QStringLiteral("Loading roles..."));
            co_return;
        }
        if (c->roles.peek().isEmpty()) {
            SnackBar::show(q, QStringLiteral("No roles available"));
            co_return;
        }
        QStringList names;
        for (const RoleModel& r : c->roles.peek())
            names << r.name;
        const auto chosen = co_await CustomBottomSheet::showSingle<QString>(
            [](const QString& n) { return n; }, names, QStringLiteral("Select Role"));
        // The sheet may stay open for a long time, so the controller can be gone by now. An empty
        // choice leaves the earlier role selected.
        if (!guard || !chosen)
            co_return;
        // The sheet returns only a name, so the role is looked up again in the present list, which
        // may have changed during the wait. The first match wins; without a match the selection
        // stays as it was.
        for (const RoleModel& r : guard->roles.peek())
            if (r.name == *chosen) {
                guard->selectedRole = std::optional<RoleModel>(r);
                break;
            }
    }

    QCoro::Task<> pickBusiness()
    {
        // No sync follows here: a change of selectedBusiness reaches the field through the
        // listener set up in the constructor.
        co_await member_pickers::pickBusiness(c, businesses, QStringLiteral("Select Business"));
    }

    QCoro::Task<> pickCountry()
    {
        co_await member_pickers::pickCountry<TeamsController>(q, c, countries);
        sync();
    }

    QCoro::Task<> onSave()
    {
        if (!c || !form->validate())
            co_return;
        // The role picker is built without a validator and without the form, so validate() does
        // not cover it and it needs this test of its own.
        if (!c->selectedRole.peek()) {
            SnackBar::show(q, QStringLiteral("Please select a role"), std::chrono::milliseconds(4000));
            co_return;
        }
        QPointer<TeamsController> guard(c);
        QPointer<AddTeamScreen> self(q);
        // Taken before the await, so that the wording afterwards does not depend on the screen's
        // data. With an editingId of 12 it is true and the message says "updated".
        const bool update = editingId.has_value();
        const bool ok = co_await c->saveTeam(editingId);
        const QString done = update ? QStringLiteral("Team member updated successfully")
                                    : QStringLiteral("Team member created successfully");
        // The order counts: errorMessage can be read only from a living controller, the result is
        // reported whether or not the screen is still there, and self is tested last so that
        // back() is not called for a screen that has gone.
        if (guard && compact_member_form::tellSave(ok, done, guard->errorMessage.peek()) && self)
            core::Navigator::instance().back();
    }
};

AddTeamScreen::AddTeamScreen(TeamsController* controller, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller);
    // start receives the route arguments and returns the column that the fields are added to.
    // editingId is read only after it has run.
    QVBoxLayout* v = d->start(this, controller, arguments, QStringLiteral("addTeam"), QStringLiteral("Add Team Member"),
        QStringLiteral("Update Team Member"));
    d->businesses = core::findOrPut<BusinessController>();
    const bool adding = !d->editingId;
    d->text(v, QStringLiteral("Email *"), controller->emailController, QStringLiteral("Enter email"),
        compact_member_form::emailRule(), QStringLiteral("teamEmailField"), TextInputType::emailAddress);
    // The password rule is the one rule here that is told whether a member is being added or
    // updated.
    d->text(v, QStringLiteral("Password *"), controller->passwordController,
        QStringLiteral("Please enter your password"), compact_member_form::passwordRule(adding),
        QStringLiteral("teamPasswordField"), TextInputType::text, true);
    d->text(v, QStringLiteral("Contact Person *"), controller->contactPersonController,
        QStringLiteral("Enter contact person"), requiredRule(QStringLiteral("Enter contact person")),
        QStringLiteral("teamContactPersonField"));
    d->role = new CustomPickerField(
        std::nullopt, QStringLiteral("Select Role"), std::nullopt, [this] { d->lifetime.start(d->pickRole()); });
    d->role->setObjectName(QStringLiteral("teamRoleField"));
    d->role->setBorderRadius(8);
    compact_form::addCaptioned(v, QStringLiteral("Role *"), d->role, 14);
    d->business = new CustomPickerField(std::nullopt, QStringLiteral("Select Business"), std::nullopt,
        [this] { d->lifetime.start(d->pickBusiness()); });
    d->business->setObjectName(QStringLiteral("teamBusinessField"));
    d->business->setBorderRadius(8);
    compact_form::addCaptioned(v, QStringLiteral("Business Name"), d->business, 14);
    // The dial code and phone country are passed by address, so the phone field works on the
    // controller's own values.
    compact_member_form::phone(v, d->form, controller->phoneController, &controller->selectedDialCode,
        &controller->phoneCountry, QStringLiteral("teamPhoneField"));
    d->country = new CustomPickerField(
        std::nullopt, QStringLiteral("Select Country"), std::nullopt, [this] { d->lifetime.start(d->pickCountry()); });
    d->country->setObjectName(QStringLiteral("teamCountryField"));
    d->country->setBorderRadius(8);
    compact_form::addCaptioned(v, QStringLiteral("Country"), d->country, 14);
    d->text(v, QStringLiteral("State"), controller->stateController, QStringLiteral("Enter state"), {},
        QStringLiteral("teamStateField"));
    d->text(v, QStringLiteral("City"), controller->cityController, QStringLiteral("Enter city"), {},
        QStringLiteral("teamCityField"));
    v->addStretch(1);

    connect(d->save.button, &QPushButton::clicked, this, [this] {
        // An edit whose record is not in the form sends nothing.
        if (d->gate.isFilled())
            d->lifetime.start(d->onSave());
    });
    // The role list is not among these, since pickRole reads it at the moment of the tap.
    for (const core::RxNotifier* n :
        { controller->isCreating.notifier(), controller->isUpdating.notifier(), controller->selectedRole.notifier(),
            controller->selectedBusiness.notifier(), controller->selectedCountry.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    d->sync();
    // Roles already held by the controller are reused, and a load under way is not started a
    // second time.
    if (controller->roles.peek().isEmpty() && !controller->isRolesLoading.peek())
        d->lifetime.start(controller->fetchRoles());
    if (d->countries && d->countries->countries.peek().isEmpty())
        d->lifetime.start(d->countries->loadCountries());

    // This comes last, when the fields and listeners exist to receive the values. The gate passed
    // here is the one the Save handler tests.
    compact_member_form::fillWhenOpened(this, d->lifetime, controller, d->editingId, &TeamsController::clearTeamForm,
        &TeamsController::teamDetail, &TeamsController::fetchTeamById, &TeamsController::prefillFromTeamDetail,
        &TeamsController::profileError, &d->gate, [this] { d->sync(); });
}

// The body runs before d is destroyed, so the controller can still be reached through it.
AddTeamScreen::~AddTeamScreen()
{
    // The password never outlives the form that showed it.
    if (d->c)
        d->c->clearPassword();
}

AddTeamScreen* AddTeamScreen::fromRoute()
{
    return new AddTeamScreen(core::findOrPut<TeamsController>(), core::Navigator::instance().arguments());
}

bool AddTeamScreen::isUpdateMode() const
{
    return d->editingId.has_value();
}
