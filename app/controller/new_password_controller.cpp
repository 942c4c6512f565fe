/*
 * Checks the two password fields and answers an update request with a fixed failure message,
 * without contacting a server.
 */
#include "controller/new_password_controller.h"

#include "controller/password_confirm.h"
#include "core/text_editing_controller.h"
#include "utils/toast.h"

NewPasswordController::NewPasswordController()
    : passwordController(new TextEditingController(this))
    , confirmPasswordController(new TextEditingController(this))
{
}

void NewPasswordController::onClose()
{
    // Typed passwords do not stay in the fields once the page closes.
    passwordController->clear();
    confirmPasswordController->clear();
}

// An empty result means the text is valid. Seven characters fail and eight pass; the message
// spells out 8 itself, so it must change together with kMinimumLength.
std::optional<QString> NewPasswordController::validatePassword(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your password");
    if (text.size() < kMinimumLength)
        return QStringLiteral("Password must be at least 8 characters");
    return std::nullopt;
}

std::optional<QString> NewPasswordController::validateConfirmPassword(const QString& text) const
{
    // Compared with the password field as it is at the time of the call, so a later edit there
    // needs a new check.
    return confirmPasswordError(text, passwordController->text());
}

QCoro::Task<> NewPasswordController::updatePassword()
{
    isLoading = true;
    customSnackBar(
        QStringLiteral("A new password can only be set from the reset link sent to your email."), ToastType::failed);
    isLoading = false;
    co_return;
}
