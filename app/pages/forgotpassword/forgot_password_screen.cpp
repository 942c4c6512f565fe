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
#include "controller/forgot_password_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kForgotSubtitle = QStringLiteral("Enter registered email ID to receive password reset link.");

void sendResetLink(const QPointer<ForgotPasswordController>& c, AppForm* form)
{
    if (c && !c->isLoading.peek() && form->validate())
        QCoro::connect(c->resetPassword(), c.data(), [] {});
}

QWidget* forgotPasswordDesktop(const QPointer<ForgotPasswordController>& c)
{
    auto* content = new QWidget;
    auto* form = authForm(content);
    QVBoxLayout* column = password_pages::desktopHeading(
        content, QStringLiteral("assets/svg/lock.svg"), QStringLiteral("Forgot Password"), kForgotSubtitle);
    column->addSpacing(26);
    column->addWidget(authLabel(QStringLiteral("Email"), content));
    column->addSpacing(6);
    AuthTextField::Options o;
    o.controller = c ? c->emailController : nullptr;
    o.hint = QStringLiteral("Please enter your email");
    o.keyboardType = TextInputType::emailAddress;
    o.validator = &ForgotPasswordController::validateEmail;
    o.autovalidateMode = AutovalidateMode::onUserInteraction;
    o.form = form;
    o.onSubmitted = [c, form](const QString&) { sendResetLink(c, form); };
    auto* email = new AuthTextField(std::move(o), content);
    email->setObjectName(QStringLiteral("forgotEmailField"));
    column->addWidget(email);
    column->addSpacing(24);
    auto* send = new AuthPrimaryButton(
        QStringLiteral("Send Reset Link"), [c, form] { sendResetLink(c, form); }, content);
    send->setObjectName(QStringLiteral("sendResetLinkButton"));
    column->addWidget(send);
    column->addSpacing(12);
    password_pages::addBackToLogin(column, content, QStringLiteral("backToLoginButton"));
    if (c)
        c->isLoading.subscribe(core::lifetimeOf(send), [send](bool busy) { send->setBusy(busy); });
    return new DesktopAuthLayout(content);
}

QWidget* forgotPasswordCompact(const QPointer<ForgotPasswordController>& c)
{
    auto* content = new QWidget;
    auto* form = authForm(content);
    QVBoxLayout* column = password_pages::compactHeading(
        content, QStringLiteral("assets/svg/lock.svg"), QStringLiteral("Forgot Password"), kForgotSubtitle);
    column->addSpacing(qRound(ScreenUtil::h(28)));
    column->addWidget(mobileLabel(QStringLiteral("Email"), content));
    column->addSpacing(8);
    AppTextField::Options o;
    o.controller = c ? c->emailController : nullptr;
    o.hintText = QStringLiteral("Please enter your email");
    o.keyboardType = TextInputType::emailAddress;
    o.validator = &ForgotPasswordController::validateEmail;
    o.autovalidateMode = AutovalidateMode::onUserInteraction;
    o.form = form;
    o.onFieldSubmitted = [c, form](const QString&) { sendResetLink(c, form); };
    auto* email = new AppTextField(std::move(o), content);
    email->setObjectName(QStringLiteral("forgotEmailField"));
    column->addWidget(email);
    column->addSpacing(qRound(ScreenUtil::h(28)));
    auto* send = mobilePrimaryButton(
        QStringLiteral("Send Reset Link"), [c, form] { sendResetLink(c, form); }, c ? &c->isLoading : nullptr, 50, 0,
        content);
    send->setObjectName(QStringLiteral("sendResetLinkButton"));
    column->addWidget(send);

    auto* back = mobileTextButton(QStringLiteral("Back to Login"), [] { core::Navigator::instance().back(); });
    back->setObjectName(QStringLiteral("backToLoginButton"));
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(back, 0, Qt::AlignHCenter);
    MobileAuthPage::Options frame;
    frame.backBar = true;
    frame.footer = footer;
    return new MobileAuthPage(content, frame);
}

} // namespace

QWidget* createForgotPasswordScreen()
{
    QPointer<ForgotPasswordController> c = core::find<ForgotPasswordController>();
    auto* page = new ResponsiveAuthPage(
        [c](bool compact) { return compact ? forgotPasswordCompact(c) : forgotPasswordDesktop(c); });
    page->setObjectName(QStringLiteral("forgotPasswordScreen"));
    return page;
}
