#include "pages/forgotpassword/forgot_password_screens.h"
#include "pages/forgotpassword/password_page_parts.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_page.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/new_password_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kNewPasswordTitle = QStringLiteral("Create A New Password");
const QString kNewPasswordSubtitle = QStringLiteral("Your password should be unique don\u2019t reuse old ones.");

AuthTextField::Options newPasswordOptions(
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

void resetPasswordPressed(const QPointer<NewPasswordController>& c, AppForm* form)
{
    if (c && !c->isLoading.peek() && form->validate())
        QCoro::connect(c->updatePassword(), c.data(), [] {});
}

QWidget* newPasswordDesktop(const QPointer<NewPasswordController>& c)
{
    auto* content = new QWidget;
    auto* form = authForm(content);
    QVBoxLayout* column = password_pages::desktopHeading(
        content, QStringLiteral("assets/svg/shield.svg"), kNewPasswordTitle, kNewPasswordSubtitle);
    column->addSpacing(24);
    if (c) {
        column->addWidget(authLabel(QStringLiteral("New Password"), content));
        column->addSpacing(6);
        column->addWidget(authPasswordField(
            newPasswordOptions(QStringLiteral("Please enter new password"), c->passwordController,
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
            newPasswordOptions(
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
        QStringLiteral("Reset Password"), [c, form] { resetPasswordPressed(c, form); }, content);
    column->addWidget(reset);
    column->addSpacing(12);
    password_pages::addBackToLogin(column, content);
    if (c)
        c->isLoading.subscribe(core::lifetimeOf(reset), [reset](bool busy) { reset->setBusy(busy); });
    return new DesktopAuthLayout(content);
}

QWidget* newPasswordCompact(const QPointer<NewPasswordController>& c)
{
    auto* content = new QWidget;
    auto* form = authForm(content);
    QVBoxLayout* column = password_pages::compactHeading(
        content, QStringLiteral("assets/svg/shield.svg"), kNewPasswordTitle, kNewPasswordSubtitle);
    column->addSpacing(qRound(ScreenUtil::h(28)));
    if (c) {
        auto field = [&](const QString& label, const QString& hint, TextEditingController* controller,
                         Validator validator, const core::Rx<bool>& visible, std::function<void()> toggle) {
            column->addWidget(mobileLabel(label, content));
            column->addSpacing(8);
            AppTextField::Options o;
            o.controller = controller;
            o.hintText = hint;
            o.validator = std::move(validator);
            o.autovalidateMode = AutovalidateMode::onUserInteraction;
            o.form = form;
            column->addWidget(mobilePasswordField(std::move(o), visible, std::move(toggle), content));
        };
        field(QStringLiteral("New Password"), QStringLiteral("Please enter new password"), c->passwordController,
            &NewPasswordController::validatePassword, c->isPasswordVisible, [c] {
                if (c)
                    c->togglePasswordVisibility();
            });
        column->addSpacing(qRound(ScreenUtil::h(16)));
        field(
            QStringLiteral("Confirm Password"), QStringLiteral("Please confirm your password"),
            c->confirmPasswordController,
            [c](const QString& t) { return c ? c->validateConfirmPassword(t) : std::nullopt; },
            c->isConfirmPasswordVisible,
            [c] {
                if (c)
                    c->toggleConfirmPasswordVisibility();
            });
    }
    column->addSpacing(qRound(ScreenUtil::h(28)));
    column->addWidget(mobilePrimaryButton(
        QStringLiteral("Reset Password"), [c, form] { resetPasswordPressed(c, form); }, c ? &c->isLoading : nullptr, 50,
        0, content));
    // No "Back to Login" here: the app bar's arrow is the way back.
    MobileAuthPage::Options frame;
    frame.backBar = true;
    return new MobileAuthPage(content, frame);
}

} // namespace

QWidget* createNewPasswordScreen()
{
    QPointer<NewPasswordController> c = core::find<NewPasswordController>();
    auto* page
        = new ResponsiveAuthPage([c](bool compact) { return compact ? newPasswordCompact(c) : newPasswordDesktop(c); });
    page->setObjectName(QStringLiteral("newPasswordScreen"));
    return page;
}
