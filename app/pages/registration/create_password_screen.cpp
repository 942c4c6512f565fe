#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_step_column.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/registration/registration_step.h"
#include "pages/shared/sign_in/submit_when_valid.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

void nameStepNext(AppForm* form)
{
    if (form->validate())
        core::Navigator::instance().to(QStringLiteral("/create-industry"));
}

// Nothing is trimmed: a name of blanks passes.
Validator signUpNameRule(const QString& message)
{
    return [message](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return message;
        return std::nullopt;
    };
}

QWidget* createPasswordContent(const QPointer<RegistrationController>& c, bool compact)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);
    AuthStepColumn step(column, content, compact);
    step.heading(QStringLiteral("assets/svg/shield.svg"), QStringLiteral("Create a new password"),
        QStringLiteral("Create a strong password to keep your account safe."));
    step.gap(24);
    // The compact page uses the kit's own password mode: each field's eye is its own, the
    // controller's flags stay as they are.
    auto field = [&](const QString& label, const QString& name, const QString& hint, TextEditingController* controller,
                     Validator validator, const core::Rx<bool>& visible, std::function<void()> toggle) {
        step.caption(label);
        AuthStepColumn::Field f;
        f.name = name;
        f.hint = hint;
        f.controller = controller;
        f.validator = std::move(validator);
        f.autovalidateMode = AutovalidateMode::onUserInteraction;
        f.form = form;
        f.masked = true;
        if (compact)
            step.field(std::move(f));
        else
            step.passwordField(std::move(f), visible, std::move(toggle));
    };
    field(QStringLiteral("New Password"), QStringLiteral("newPasswordField"),
        QStringLiteral("Please enter new password"), c->passwordController, &RegistrationController::validatePassword,
        c->isPasswordVisible, [c] {
            if (c)
                c->togglePasswordVisibility();
        });
    step.gap(16);
    field(
        QStringLiteral("Confirm Password"), QStringLiteral("confirmPasswordField"),
        QStringLiteral("Please confirm your password"), c->confirmPasswordController,
        [c](const QString& t) { return c ? c->validateConfirmPassword(t) : std::nullopt; }, c->isConfirmPasswordVisible,
        [c] {
            if (c)
                c->toggleConfirmPasswordVisibility();
        });
    step.gap(24, 28);
    registration_step::addNext(
        column, content, compact, [c, form] { submitWhenValid(c, form, &RegistrationController::updatePassword); },
        &c->isLoading);
    return content;
}

QWidget* createFLNameContent(const QPointer<RegistrationController>& c, bool compact)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);
    AuthStepColumn step(column, content, compact);
    step.heading(QStringLiteral("assets/svg/avatar.svg"), QStringLiteral("Let's Get To Know You"));
    step.gap(24);
    auto nameField = [&](const QString& label, const QString& name, const QString& hint,
                         TextEditingController* controller, const QString& message) {
        step.caption(label);
        AuthStepColumn::Field f;
        f.name = name;
        f.hint = hint;
        f.controller = controller;
        f.keyboardType = TextInputType::name;
        f.validator = signUpNameRule(message);
        f.form = form;
        f.onSubmitted = [form](const QString&) { nameStepNext(form); };
        step.field(std::move(f));
    };
    nameField(QStringLiteral("First Name"), QStringLiteral("firstNameField"), QStringLiteral("Enter your first name"),
        c->firstNameController, QStringLiteral("Please enter your first name"));
    step.gap(16);
    nameField(QStringLiteral("Last Name"), QStringLiteral("lastNameField"), QStringLiteral("Enter your last name"),
        c->lastNameController, QStringLiteral("Please enter your last name"));
    step.gap(24, 28);
    registration_step::addNext(
        column, content, compact, [form] { nameStepNext(form); }, &c->isLoading);
    return content;
}

} // namespace

QWidget* createCreatePasswordScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    // The compact password step has no "Back": its app-bar arrow is the way back.
    return registration_step::stepPage(
        QStringLiteral("createPasswordScreen"), [c](bool compact) { return createPasswordContent(c, compact); });
}

QWidget* createCreateFLNameScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    return registration_step::stepPage(
        QStringLiteral("createFLNameScreen"), [c](bool compact) { return createFLNameContent(c, compact); },
        [] {
            registration_step::CompactFrame frame;
            frame.backButton = true;
            return frame;
        });
}
