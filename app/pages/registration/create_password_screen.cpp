#include "pages/registration/registration_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "pages/registration/registration_step.h"
#include "utils/screen_util.h"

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

void passwordStepNext(const QPointer<RegistrationController>& c, AppForm* form)
{
    if (c && !c->isLoading.peek() && form->validate())
        QCoro::connect(c->updatePassword(), c.data(), [] {});
}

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

QWidget* createPasswordDesktop(const QPointer<RegistrationController>& c)
{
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
    registration_step::addDesktopNext(
        column, content, [c, form] { passwordStepNext(c, form); }, &c->isLoading);
    return content;
}

QWidget* createPasswordCompact(const QPointer<RegistrationController>& c)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);
    column->addWidget(mobileRoundIcon(QStringLiteral("assets/svg/shield.svg"), content), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(ScreenUtil::h(20)));
    column->addWidget(mobileTitle(QStringLiteral("Create a new password"), content));
    column->addSpacing(8);
    column->addWidget(mobileSubtitle(QStringLiteral("Create a strong password to keep your account safe."), content));
    column->addSpacing(qRound(ScreenUtil::h(24)));
    // The kit's own password mode: each field's eye is its own, the controller's flags stay as they are.
    auto field = [&](const QString& label, const QString& name, const QString& hint, TextEditingController* controller,
                     Validator validator) {
        column->addWidget(mobileLabel(label, content));
        column->addSpacing(8);
        AppTextField::Options o;
        o.controller = controller;
        o.hintText = hint;
        o.isPassword = true;
        o.validator = std::move(validator);
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.form = form;
        auto* f = new AppTextField(std::move(o), content);
        f->setObjectName(name);
        column->addWidget(f);
    };
    field(QStringLiteral("New Password"), QStringLiteral("newPasswordField"),
        QStringLiteral("Please enter new password"), c->passwordController, &RegistrationController::validatePassword);
    column->addSpacing(qRound(ScreenUtil::h(16)));
    field(QStringLiteral("Confirm Password"), QStringLiteral("confirmPasswordField"),
        QStringLiteral("Please confirm your password"), c->confirmPasswordController,
        [c](const QString& t) { return c ? c->validateConfirmPassword(t) : std::nullopt; });
    column->addSpacing(qRound(ScreenUtil::h(28)));
    registration_step::addCompactNext(
        column, content, [c, form] { passwordStepNext(c, form); }, &c->isLoading);
    return content;
}

// The first and the last name, `gap` between them.
template <class Field> void addNameFields(const QPointer<RegistrationController>& c, Field& field, auto gap)
{
    field(QStringLiteral("First Name"), QStringLiteral("firstNameField"), QStringLiteral("Enter your first name"),
        c->firstNameController, QStringLiteral("Please enter your first name"));
    gap();
    field(QStringLiteral("Last Name"), QStringLiteral("lastNameField"), QStringLiteral("Enter your last name"),
        c->lastNameController, QStringLiteral("Please enter your last name"));
}

QWidget* createFLNameDesktop(const QPointer<RegistrationController>& c)
{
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
        o.validator = signUpNameRule(message);
        o.form = form;
        o.onSubmitted = [form](const QString&) { nameStepNext(form); };
        auto* field = new AuthTextField(std::move(o), content);
        field->setObjectName(name);
        column->addWidget(field);
    };
    addNameFields(c, nameField, [column] { column->addSpacing(16); });
    column->addSpacing(24);
    registration_step::addDesktopNext(
        column, content, [form] { nameStepNext(form); }, &c->isLoading);
    return content;
}

QWidget* createFLNameCompact(const QPointer<RegistrationController>& c)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = registration_step::content(&column);
    auto* form = authForm(content);
    column->addWidget(mobileRoundIcon(QStringLiteral("assets/svg/avatar.svg"), content), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(ScreenUtil::h(20)));
    column->addWidget(mobileTitle(QStringLiteral("Let's Get To Know You"), content));
    column->addSpacing(qRound(ScreenUtil::h(24)));
    auto nameField = [&](const QString& label, const QString& name, const QString& hint,
                         TextEditingController* controller, const QString& message) {
        column->addWidget(mobileLabel(label, content));
        column->addSpacing(8);
        AppTextField::Options o;
        o.controller = controller;
        o.hintText = hint;
        o.keyboardType = TextInputType::name;
        o.validator = signUpNameRule(message);
        o.form = form;
        o.onFieldSubmitted = [form](const QString&) { nameStepNext(form); };
        auto* field = new AppTextField(std::move(o), content);
        field->setObjectName(name);
        column->addWidget(field);
    };
    addNameFields(c, nameField, [column] { column->addSpacing(qRound(ScreenUtil::h(16))); });
    column->addSpacing(qRound(ScreenUtil::h(28)));
    registration_step::addCompactNext(
        column, content, [form] { nameStepNext(form); }, &c->isLoading);
    return content;
}

} // namespace

QWidget* createCreatePasswordScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    // The compact password step has no "Back": its app-bar arrow is the way back.
    return registration_step::stepPage(QStringLiteral("createPasswordScreen"),
        [c](bool compact) { return compact ? createPasswordCompact(c) : createPasswordDesktop(c); });
}

QWidget* createCreateFLNameScreen()
{
    QPointer<RegistrationController> c = registration_step::chainController();
    return registration_step::stepPage(
        QStringLiteral("createFLNameScreen"),
        [c](bool compact) { return compact ? createFLNameCompact(c) : createFLNameDesktop(c); },
        [] {
            registration_step::CompactFrame frame;
            frame.backButton = true;
            return frame;
        });
}
