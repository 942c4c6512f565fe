/*
 * Builds the page where a new password is typed twice and submitted. The screen function looks up
 * the controller once and gives ResponsiveAuthPage a builder, which makes the compact or the
 * desktop version on request. The typed text, the visibility flags and the loading flag all belong
 * to the controller, so either version of the page works on the same state. The controller is held
 * through a QPointer, because the widgets do not own it and their callbacks can run after it has
 * gone.
 */
#include "pages/forgotpassword/forgot_password_screens.h"
#include "pages/shared/sign_in/password_page_parts.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "controller/new_password_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/sign_in/submit_when_valid.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kNewPasswordTitle = QStringLiteral("Create A New Password");
const QString kNewPasswordSubtitle = QStringLiteral("Your password should be unique don\u2019t reuse old ones.");

QWidget* newPasswordPage(const QPointer<NewPasswordController>& c, bool compact)
{
    auto* content = new QWidget;
    auto* form = authForm(content);
    AuthStepColumn step = password_pages::heading(
        content, compact, QStringLiteral("assets/svg/shield.svg"), kNewPasswordTitle, kNewPasswordSubtitle);
    step.gap(24, 28);
    // Without a controller there is nothing to bind the fields to, so the page shows just its
    // heading and buttons.
    if (c) {
        auto field = [&](const QString& label, const QString& hint, TextEditingController* controller,
                         Validator validator, const core::Rx<bool>& visible, std::function<void()> toggle) {
            step.caption(label);
            AuthStepColumn::Field f;
            f.controller = controller;
            f.hint = hint;
            f.validator = std::move(validator);
            f.autovalidateMode = AutovalidateMode::onUserInteraction;
            f.form = form;
            step.passwordField(std::move(f), visible, std::move(toggle));
        };
        // Each field gets its own visibility flag, so revealing one password leaves the other
        // hidden.
        field(QStringLiteral("New Password"), QStringLiteral("Please enter new password"), c->passwordController,
            &NewPasswordController::validatePassword, c->isPasswordVisible, [c] {
                if (c)
                    c->togglePasswordVisibility();
            });
        step.gap(16);
        // This check runs on the controller instance, unlike the one for the first field, so it is
        // wrapped in a lambda that returns nullopt once the controller has gone.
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
    step.gap(24, 28);
    step.primaryButton(
        QStringLiteral("Reset Password"),
        [c, form] { submitWhenValid(c, form, &NewPasswordController::updatePassword); }, c ? &c->isLoading : nullptr);
    // No "Back to Login" on the compact page: the app bar's arrow is the way back.
    if (!compact) {
        step.layout()->addSpacing(12);
        password_pages::addBackToLogin(step.layout(), content);
    }
    return password_pages::page(content, compact);
}

} // namespace

QWidget* createNewPasswordScreen()
{
    QPointer<NewPasswordController> c = core::find<NewPasswordController>();
    // The lambda copies the QPointer instead of referring to the local `c`, which ends with this
    // function.
    auto* page = new ResponsiveAuthPage([c](bool compact) { return newPasswordPage(c, compact); });
    page->setObjectName(QStringLiteral("newPasswordScreen"));
    return page;
}
