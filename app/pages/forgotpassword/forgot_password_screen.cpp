#include "pages/forgotpassword/forgot_password_screens.h"
#include "pages/shared/sign_in/password_page_parts.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/forgot_password_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/sign_in/submit_when_valid.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kForgotSubtitle = QStringLiteral("Enter registered email ID to receive password reset link.");

void sendResetLink(const QPointer<ForgotPasswordController>& c, AppForm* form)
{
    submitWhenValid(c, form, &ForgotPasswordController::resetPassword);
}

QWidget* forgotPasswordPage(const QPointer<ForgotPasswordController>& c, bool compact)
{
    auto* content = new QWidget;
    auto* form = authForm(content);
    AuthStepColumn step = password_pages::heading(
        content, compact, QStringLiteral("assets/svg/lock.svg"), QStringLiteral("Forgot Password"), kForgotSubtitle);
    step.gap(26, 28);
    step.caption(QStringLiteral("Email"));
    step.field(AuthStepColumn::emailField(QStringLiteral("forgotEmailField"), c ? c->emailController : nullptr,
        &ForgotPasswordController::validateEmail, form, [c, form](const QString&) { sendResetLink(c, form); }));
    step.gap(24, 28);
    step.primaryButton(
            QStringLiteral("Send Reset Link"), [c, form] { sendResetLink(c, form); }, c ? &c->isLoading : nullptr)
        ->setObjectName(QStringLiteral("sendResetLinkButton"));
    if (!compact) {
        step.layout()->addSpacing(12);
        password_pages::addBackToLogin(step.layout(), content, QStringLiteral("backToLoginButton"));
        return password_pages::page(content, false);
    }
    auto* back = mobileTextButton(QStringLiteral("Back to Login"), [] { core::Navigator::instance().back(); });
    back->setObjectName(QStringLiteral("backToLoginButton"));
    // The page's own way back to the sign-in, beside the bar's arrow.
    back->setProperty("secondWayBack", true);
    auto* footer = new QWidget;
    auto* row = box::row(footer, QMargins(0, 0, 0, 0));
    row->addWidget(back, 0, Qt::AlignHCenter);
    return password_pages::page(content, true, footer);
}

} // namespace

QWidget* createForgotPasswordScreen()
{
    QPointer<ForgotPasswordController> c = core::find<ForgotPasswordController>();
    auto* page = new ResponsiveAuthPage([c](bool compact) { return forgotPasswordPage(c, compact); });
    page->setObjectName(QStringLiteral("forgotPasswordScreen"));
    return page;
}
