#include "pages/forgotpassword/forgot_password_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "controller/new_password_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

AuthTextField::Options passwordOptions(
    const QString& hint, TextEditingController* controller, Validator validator, AppForm* form)
{
    AuthTextField::Options o;
    o.controller = controller;
    o.hint = hint;
    o.validator = std::move(validator);
    o.autovalidateMode = AutovalidateMode::onUserInteraction;
    o.form = form;
    return o;
}

} // namespace

QWidget* createNewPasswordScreen()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("newPasswordScreen"));
    QPointer<NewPasswordController> c = core::find<NewPasswordController>();
    auto* form = authForm(page);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/shield.svg"), content), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(authTitle(QStringLiteral("Create A New Password"), 24, content));
    column->addSpacing(8);
    column->addWidget(
        authSubtitle(QStringLiteral("Your password should be unique don\u2019t reuse old ones."), content));
    column->addSpacing(24);
    if (c) {
        column->addWidget(authLabel(QStringLiteral("New Password"), content));
        column->addSpacing(6);
        column->addWidget(authPasswordField(
            passwordOptions(QStringLiteral("Please enter new password"), c->passwordController,
                &NewPasswordController::validatePassword, form),
            c->isPasswordVisible,
            [c] {
                if (c)
                    c->togglePasswordVisibility();
            },
            content));
        column->addSpacing(16);
        column->addWidget(authLabel(QStringLiteral("Confirm Password"), content));
        column->addSpacing(6);
        column->addWidget(authPasswordField(
            passwordOptions(
                QStringLiteral("Please confirm your password"), c->confirmPasswordController,
                [c](const QString& t) { return c ? c->validateConfirmPassword(t) : std::nullopt; }, form),
            c->isConfirmPasswordVisible,
            [c] {
                if (c)
                    c->toggleConfirmPasswordVisibility();
            },
            content));
    }
    column->addSpacing(24);
    auto* reset = new AuthPrimaryButton(
        QStringLiteral("Reset Password"),
        [c, form] {
            if (c && form->validate())
                QCoro::connect(c->updatePassword(), c.data(), [] {});
        },
        content);
    column->addWidget(reset);
    column->addSpacing(12);
    column->addWidget(new CustomTextButton(
                          QStringLiteral("Back to Login"), [] { core::Navigator::instance().back(); },
                          CustomTextButton::Style { tokens::color(tokens::kBrandBlue), 13, 500 }, content),
        0, Qt::AlignHCenter);
    if (c)
        c->isLoading.subscribe(core::lifetimeOf(reset), [reset](bool busy) { reset->setBusy(busy); });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DesktopAuthLayout(content, page));
    return page;
}
