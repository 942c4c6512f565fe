#pragma once

// The forgot-password page: the reset-link request for a registered e-mail.

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

#include <optional>

class TextEditingController;

class ForgotPasswordController : public core::Controller {
    Q_OBJECT
public:
    ForgotPasswordController();

    TextEditingController* emailController;
    core::Rx<bool> isLoading { false };

    // A message, or nothing when the text (not trimmed) is a valid address.
    static std::optional<QString> validateEmail(const QString& text);
    QCoro::Task<> resetPassword();
};
