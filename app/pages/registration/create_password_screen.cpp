#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/registration/registration_step.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

AuthTextField* passwordField(const QString& name, const QString& hint, TextEditingController* controller,
    Validator validator, const core::Rx<bool>& visible, std::function<void()> toggle, AppForm* form, QWidget* parent)
{
    AuthTextField::Options o;
    o.controller = controller;
    o.hint = hint;
    o.validator = std::move(validator);
    o.autovalidateMode = AutovalidateMode::onUserInteraction;
    o.form = form;
    auto* field = authPasswordField(std::move(o), visible, std::move(toggle), parent);
    field->setObjectName(name);
    return field;
}

} // namespace

QWidget* createCreatePasswordScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);

    column->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/shield.svg"), content), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(authTitle(QStringLiteral("Create a new password"), 24, content));
    column->addSpacing(8);
    column->addWidget(authSubtitle(QStringLiteral("Create a strong password to keep your account safe."), content));
    column->addSpacing(24);
    column->addWidget(authLabel(QStringLiteral("New Password"), content));
    column->addSpacing(6);
    column->addWidget(passwordField(
        QStringLiteral("newPasswordField"), QStringLiteral("Please enter new password"), c->passwordController,
        &RegistrationController::validatePassword, c->isPasswordVisible,
        [c] {
            if (c)
                c->togglePasswordVisibility();
        },
        form, content));
    column->addSpacing(16);
    column->addWidget(authLabel(QStringLiteral("Confirm Password"), content));
    column->addSpacing(6);
    column->addWidget(passwordField(
        QStringLiteral("confirmPasswordField"), QStringLiteral("Please confirm your password"),
        c->confirmPasswordController,
        [c](const QString& t) { return c ? c->validateConfirmPassword(t) : std::nullopt; }, c->isConfirmPasswordVisible,
        [c] {
            if (c)
                c->toggleConfirmPasswordVisibility();
        },
        form, content));
    column->addSpacing(24);
    auto* next = new AuthPrimaryButton(
        QStringLiteral("Next"),
        [c, form] {
            if (c && form->validate())
                QCoro::connect(c->updatePassword(), c.data(), [] {});
        },
        content);
    next->setObjectName(QStringLiteral("stepNextButton"));
    column->addWidget(next);
    c->isLoading.subscribe(core::lifetimeOf(next), [next](bool busy) { next->setBusy(busy); });
    column->addSpacing(12);
    column->addWidget(registration_step::backButton(content), 0, Qt::AlignHCenter);
    return registration_step::framedPage(QStringLiteral("createPasswordScreen"), content);
}

QWidget* createCreateFLNameScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);

    column->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/avatar.svg"), content), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(authTitle(QStringLiteral("Let's Get To Know You"), 24, content));
    column->addSpacing(24);
    auto nameField = [&](const QString& label, const QString& name, const QString& hint,
                         TextEditingController* controller, const QString& message) {
        column->addWidget(authLabel(label, content));
        column->addSpacing(6);
        AuthTextField::Options o;
        o.controller = controller;
        o.hint = hint;
        o.keyboardType = TextInputType::name;
        o.validator = [message](const QString& text) -> std::optional<QString> {
            if (text.isEmpty())
                return message;
            return std::nullopt;
        };
        o.form = form;
        auto* field = new AuthTextField(std::move(o), content);
        field->setObjectName(name);
        column->addWidget(field);
    };
    nameField(QStringLiteral("First Name"), QStringLiteral("firstNameField"), QStringLiteral("Enter your first name"),
        c->firstNameController, QStringLiteral("Please enter your first name"));
    column->addSpacing(16);
    nameField(QStringLiteral("Last Name"), QStringLiteral("lastNameField"), QStringLiteral("Enter your last name"),
        c->lastNameController, QStringLiteral("Please enter your last name"));
    column->addSpacing(24);
    auto* next = new AuthPrimaryButton(
        QStringLiteral("Next"),
        [form] {
            if (form->validate())
                core::Navigator::instance().to(QStringLiteral("/create-industry"));
        },
        content);
    next->setObjectName(QStringLiteral("stepNextButton"));
    column->addWidget(next);
    c->isLoading.subscribe(core::lifetimeOf(next), [next](bool busy) { next->setBusy(busy); });
    column->addSpacing(12);
    column->addWidget(registration_step::backButton(content), 0, Qt::AlignHCenter);
    return registration_step::framedPage(QStringLiteral("createFLNameScreen"), content);
}
