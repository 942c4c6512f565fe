#include "pages/forgotpassword/forgot_password_screens.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "controller/forgot_password_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"

#include <QPointer>
#include <QVBoxLayout>

QWidget* createForgotPasswordScreen()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("forgotPasswordScreen"));
    QPointer<ForgotPasswordController> c = core::find<ForgotPasswordController>();
    auto* form = authForm(page);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/lock.svg"), content), 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(authTitle(QStringLiteral("Forgot Password"), 24, content));
    column->addSpacing(8);
    column->addWidget(
        authSubtitle(QStringLiteral("Enter registered email ID to receive password reset link."), content));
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
    auto* email = new AuthTextField(std::move(o), content);
    email->setObjectName(QStringLiteral("forgotEmailField"));
    column->addWidget(email);
    column->addSpacing(24);
    auto* send = new AuthPrimaryButton(
        QStringLiteral("Send Reset Link"),
        [c, form] {
            if (c && form->validate())
                QCoro::connect(c->resetPassword(), c.data(), [] {});
        },
        content);
    send->setObjectName(QStringLiteral("sendResetLinkButton"));
    column->addWidget(send);
    column->addSpacing(12);
    auto* back = new CustomTextButton(
        QStringLiteral("Back to Login"), [] { core::Navigator::instance().back(); },
        CustomTextButton::Style { tokens::color(tokens::kBrandBlue), 13, 500 }, content);
    back->setObjectName(QStringLiteral("backToLoginButton"));
    column->addWidget(back, 0, Qt::AlignHCenter);
    if (c)
        c->isLoading.subscribe(core::lifetimeOf(send), [send](bool busy) { send->setBusy(busy); });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DesktopAuthLayout(content, page));
    return page;
}
