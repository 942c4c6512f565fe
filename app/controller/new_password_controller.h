#pragma once

// The new-password page. It is reached only from a reset code that the
// server has checked, and the main API offers no such check (see
// OtpVerificationController), so the update reports failure and sets nothing.

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

#include <optional>

class TextEditingController;

class NewPasswordController : public core::Controller {
    Q_OBJECT
public:
    static constexpr int kMinimumLength = 8;

    NewPasswordController();

    TextEditingController* passwordController;
    TextEditingController* confirmPasswordController;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isPasswordVisible { false };
    core::Rx<bool> isConfirmPasswordVisible { false };

    static std::optional<QString> validatePassword(const QString& text);
    std::optional<QString> validateConfirmPassword(const QString& text) const;
    void togglePasswordVisibility() { isPasswordVisible = !isPasswordVisible.peek(); }
    void toggleConfirmPasswordVisibility() { isConfirmPasswordVisible = !isConfirmPasswordVisible.peek(); }
    QCoro::Task<> updatePassword();

protected:
    void onClose() override;
};
