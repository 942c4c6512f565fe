/*
 * Builds the desktop form for a new team member and submits it. The form's values live in the
 * teams controller: text fields edit its text controllers and dropdowns write to its observables,
 * which is why saving passes no arguments. The constructor resets most of these values, builds the
 * widgets and only then subscribes to the roles and the saving flag, as those callbacks use the
 * widgets. Saving validates the form, waits for the controller, and closes the page on success or
 * reports the failure.
 */
#include "pages/teams/add_team_member_screen_desktop.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "pages/shared/members/member_form_page.h"
#include "pages/shared/members/member_form_fields.h"
#include "controller/teams_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

// The controllers are held by guarded pointers because they are not owned here and may go first.
// The back pointer and the controllers must be set before the build, which uses them without
// further setup.
struct AddTeamMemberScreenDesktop::Private {
    AddTeamMemberScreenDesktop* q = nullptr;
    QPointer<TeamsController> ctrl;
    QPointer<CountryController> countries;
    QPointer<BusinessController> business;
    AppForm* form = nullptr;
    QAbstractButton* save = nullptr;
    QWidget* grid = nullptr;
    QGridLayout* layout = nullptr;
    SearchableDropdownFormField<QString>* businessField = nullptr;
    SearchableDropdownFormField<QString>* roleField = nullptr;
    DrawerTextField* password = nullptr;

    // Passes the shared form along with the field, so it can be used only after the build has
    // created that form.
    DrawerTextField* text(TextEditingController* c, const QString& hint, TextInputType type = TextInputType::text,
        Validator validator = {}, bool obscure = false)
    {
        return member_form::text(form, c, hint, type, std::move(validator), obscure);
    }
    // The widget is created without a parent and gets one when it is added to a grid. The stretch
    // keeps label and field at the top when the neighbouring cell is taller.
    static QWidget* labelled(const QString& label, bool isRequired, QWidget* field)
    {
        auto* w = new QWidget;
        auto* v = box::column(w, QMargins(0, 0, 0, 0), 6);
        v->addWidget(new DrawerFieldLabel(label, isRequired));
        v->addWidget(field);
        v->addStretch(1);
        return w;
    }

    static void closePage() { member_form::closePage(); }

    // The role dropdown works with names alone, so its handler has to find the model again by
    // name. The controller must still be alive here.
    QStringList roleNames() const
    {
        QStringList out;
        for (const RoleModel& r : ctrl->roles.peek())
            out << r.name;
        return out;
    }

    SearchableDropdownFormField<QString>* dropdown(const QString& hint, QStringList items, std::optional<QString> value,
        std::function<void(const QString&)> onChanged, const QString& required)
    {
        return member_form::dropdown(form, hint, std::move(items), std::move(value), std::move(onChanged), required);
    }

    void build()
    {
        q->setObjectName(QStringLiteral("addTeamMemberScreenDesktop"));
        // Created first because every field helper below takes it.
        form = new AppForm(q);
        auto* outer = box::column(q, QMargins(0, 0, 0, 0), 0);
        auto* bar = new QWidget(q);
        dtFillBackground(bar, Qt::white);
        auto* header = box::row(bar, QMargins(24, 16, 24, 14));
        header->addWidget(dt::label(QStringLiteral("Add Team Member"), 18, 700, tokens::kTextOnSurface, bar));
        header->addStretch(1);
        auto* close = new CustomTextButton(
            QStringLiteral("Close"), [] { closePage(); }, bar);
        close->setObjectName(QStringLiteral("addMemberCloseButton"));
        header->addWidget(close);
        header->addSpacing(8);
        QPointer<AddTeamMemberScreenDesktop> guard(q);
        // The handler goes through a guarded pointer to the page, and the page is also the context
        // of the task, so a click or a finished save does nothing once the page is gone.
        auto* saveButton = new DtPrimaryButton(
            QString(), QStringLiteral("Save"),
            [guard] {
                if (guard)
                    QCoro::connect(guard->save(), guard.data(), [] {});
            },
            38, bar);
        saveButton->setObjectName(QStringLiteral("addMemberSaveButton"));
        save = saveButton;
        header->addWidget(saveButton);
        outer->addWidget(bar);

        layout = member_form::addCard(q, outer, false);
        // The fields start at grid row 2; here row 1 only gets a minimum height of 4 pixels.
        layout->setRowMinimumHeight(1, 4);

        auto* email = text(ctrl->emailController, QStringLiteral("eg: priya@example.com"), TextInputType::emailAddress,
            &member_form::emailRule);
        email->setObjectName(QStringLiteral("memberEmailField"));
        password = text(ctrl->passwordController, QString(), TextInputType::text, &member_form::passwordRule, true);
        password->setObjectName(QStringLiteral("memberPasswordField"));
        layout->addWidget(labelled(QStringLiteral("Email"), true, email), 2, 0);
        layout->addWidget(labelled(QStringLiteral("Password"), true, password), 2, 1);

        // The handlers below capture this guarded copy instead of the page's private data, so each
        // can check whether the controller still exists.
        QPointer<TeamsController> tc = ctrl;
        businessField = member_form::businessDropdown(form, business, tc);
        businessField->setObjectName(QStringLiteral("memberBusinessField"));
        auto* person = text(ctrl->contactPersonController, QStringLiteral("eg: Priya"), TextInputType::name,
            [](const QString& v) -> std::optional<QString> {
                // Trimming makes a name of spaces alone count as missing. An empty optional means
                // the value is accepted.
                return v.trimmed().isEmpty() ? std::optional<QString>(QStringLiteral("Contact person is required"))
                                             : std::nullopt;
            });
        person->setObjectName(QStringLiteral("memberPersonField"));
        layout->addWidget(labelled(QStringLiteral("Business Name"), true, businessField), 3, 0);
        layout->addWidget(labelled(QStringLiteral("Contact Person"), true, person), 3, 1);

        PhoneNumberField::Options po;
        po.controller = ctrl->phoneController;
        po.dialCode = ctrl->selectedDialCode.peek().value_or(QString());
        po.hintText = QStringLiteral("eg: 9876543210");
        po.form = form;
        po.onCountryChanged = [tc](const QString& code) {
            // The code is stored without plus sign or spaces, so "+1 684" becomes "1684".
            if (tc)
                tc->selectedDialCode = std::optional<QString>(QString(code).remove(u'+').remove(u' ').trimmed());
        };
        auto* phone = new PhoneNumberField(std::move(po));
        phone->setObjectName(QStringLiteral("memberPhoneField"));
        // What the field shows is what is sent, also before a country is picked.
        ctrl->selectedDialCode = std::optional<QString>(phone->dialCode().remove(u'+').trimmed());
        roleField = dropdown(
            QStringLiteral("eg: Select Role"), roleNames(), std::nullopt,
            [tc](const QString& name) {
                if (!tc)
                    return;
                // Finds the chosen role in the list as it is now, which may be newer than the one
                // the form was built with. If two roles share a name, the first is taken.
                for (const RoleModel& r : tc->roles.peek())
                    if (r.name == name) {
                        tc->selectedRole = std::optional<RoleModel>(r);
                        break;
                    }
            },
            QStringLiteral("Role is required"));
        roleField->setObjectName(QStringLiteral("memberRoleField"));
        layout->addWidget(labelled(QStringLiteral("Phone"), false, phone), 4, 0);
        layout->addWidget(labelled(QStringLiteral("Role"), true, roleField), 4, 1);

        // Without a country controller the list is simply empty and the form can still be built.
        const QStringList names = countries ? countries->countryNames.peek() : QStringList();
        // The country remembered from an earlier form is preselected only if the list contains it;
        // otherwise the field opens without a choice.
        const std::optional<QString> chosen
            = ctrl->selectedCountry.peek() && names.contains(*ctrl->selectedCountry.peek())
            ? ctrl->selectedCountry.peek()
            : std::nullopt;
        auto* country = dropdown(
            QStringLiteral("eg: India"), names, chosen,
            [tc](const QString& name) {
                if (tc)
                    tc->selectedCountry = std::optional<QString>(name);
            },
            QString());
        country->setObjectName(QStringLiteral("memberCountryField"));
        layout->addWidget(labelled(QStringLiteral("Country"), false, country), 5, 0);
        layout->addWidget(
            labelled(QStringLiteral("State"), false, text(ctrl->stateController, QStringLiteral("eg: Maharashtra"))), 5,
            1);
        layout->addWidget(
            labelled(QStringLiteral("City"), false, text(ctrl->cityController, QStringLiteral("eg: Mumbai"))), 6, 0, 1,
            2);
    }

    // Roles may arrive after the form is on screen, since the constructor only starts their
    // loading. This replaces the entries on offer without rebuilding the form.
    void refreshChoices()
    {
        if (roleField)
            roleField->field()->setItems(roleNames());
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

// The controller must not be null: its roles and fields are read directly while the page is being
// constructed.
AddTeamMemberScreenDesktop::AddTeamMemberScreenDesktop(TeamsController* ctrl, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = ctrl;
    d->countries = core::findOrPut<CountryController>();
    d->business = core::findOrPut<BusinessController>();
    member_form::loadChoices(d->countries);
    // Roles already held are used again. The task is tied to the controller and not to the page,
    // so closing the page early does not cut the link to it.
    if (ctrl->roles.peek().isEmpty())
        QCoro::connect(ctrl->fetchRoles(), ctrl, [] {});
    // A fresh form; the chosen country and dial code stay.
    for (TextEditingController* field : { ctrl->emailController, ctrl->passwordController,
             ctrl->contactPersonController, ctrl->phoneController, ctrl->stateController, ctrl->cityController })
        field->clear();
    // Role and business are reset before the build so that the controller agrees with the role
    // field, which starts without a value. A role left from an earlier form would otherwise pass
    // the check made when saving.
    ctrl->selectedRole = std::nullopt;
    ctrl->selectedBusiness = std::nullopt;
    d->build();
    core::onChange(ctrl->roles.notifier(), d->lifetime, [this] { d->refreshChoices(); });
    // The button is disabled while the controller reports a creation in progress, which stops a
    // second click from sending the form twice. If the controller is gone, the button counts as
    // enabled.
    core::onChange(ctrl->isCreating.notifier(), d->lifetime,
        [this] { d->save->setEnabled(!d->ctrl || !d->ctrl->isCreating.peek()); });
}

// The password text belongs to the controller, which can live longer than the page, so destroying
// the fields would not clear it.
AddTeamMemberScreenDesktop::~AddTeamMemberScreenDesktop()
{
    // The password goes with the page.
    if (d->ctrl)
        d->ctrl->clearPassword();
}

// The guarded pointer is made before the wait because the page can be closed while the request
// runs. After the wait, no member may be used until it has been checked.
QCoro::Task<> AddTeamMemberScreenDesktop::save()
{
    QPointer<AddTeamMemberScreenDesktop> self(this);
    const bool valid = d->form->validate();
    // The role is checked in addition to the form's own rules, because the field holds only a name
    // while the controller needs the matching model.
    if (!valid || !d->ctrl || !d->ctrl->selectedRole.peek())
        co_return;
    const bool ok = co_await d->ctrl->saveTeam();
    if (!self)
        co_return;
    // Only success closes the page; after a failure it stays open so that the user can try again.
    if (ok) {
        customSnackBar(QStringLiteral("Team member created successfully"), ToastType::success);
        d->closePage();
    } else {
        customSnackBar(QStringLiteral("Operation failed"), ToastType::failed);
    }
}

void AddTeamMemberScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kShellBackground));
}
