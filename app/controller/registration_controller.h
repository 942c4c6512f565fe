#pragma once

// The one controller of the business sign-up chain: every step reads and
// writes its fields, so entries survive going back and forth. Only the
// e-mail verification, the code check and the final sign-up talk to the
// server, all without a bearer token; the chain signs nobody in. Nothing of
// it is stored, and no code, token or password is logged.

#include "core/controller.h"
#include "core/observable.h"
#include "models/auth/verify_email_response.h"
#include "utils/image_picker.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

class TextEditingController;

class RegistrationController : public core::Controller {
    Q_OBJECT
public:
    RegistrationController();
    ~RegistrationController() override;

    core::Rx<bool> isDomainFocused { false };
    std::optional<VerifyEmailResponse> verifyEmailResponse;
    TextEditingController* emailController;
    TextEditingController* phoneController;
    core::Rx<std::optional<QString>> selectedDialCode; // digits without "+"
    core::Rx<std::optional<QString>> selectedCountryName;
    TextEditingController* passwordController;
    TextEditingController* confirmPasswordController;
    core::Rx<bool> isPasswordVisible { false };
    core::Rx<bool> isConfirmPasswordVisible { false };
    TextEditingController* firstNameController;
    TextEditingController* lastNameController;
    TextEditingController* companyNameController;
    TextEditingController* companyDomainController;
    TextEditingController* roleSearchController;
    core::RxList<QString> filteredRoles;
    core::Rx<QString> selectedRole;
    TextEditingController* industrySearchController;
    core::RxList<QString> filteredIndustries;
    core::Rx<QString> selectedIndustry;
    core::Rx<bool> isLoading { false };
    core::Rx<QString> selectedImagePath;

    // The e-mail verification; true when the code page was opened.
    QCoro::Task<bool> registerEmail();
    QCoro::Task<> verifyRegistrationOtp(QString code);

    static std::optional<QString> validatePassword(const QString& text);
    std::optional<QString> validateConfirmPassword(const QString& text) const;
    void togglePasswordVisibility() { isPasswordVisible = !isPasswordVisible.peek(); }
    void toggleConfirmPasswordVisibility() { isConfirmPasswordVisible = !isConfirmPasswordVisible.peek(); }
    QCoro::Task<> updatePassword();

    void filterRoles(const QString& query);
    void filterIndustries(const QString& query);

    // The company step: the picture (its page asks where it comes from) and
    // the sign-up request.
    QCoro::Task<> pickImage(ImageSource source);
    QCoro::Task<bool> signUpUser();

    // The phone rule of the first step: the national number checked against
    // the chosen country's numbering plan (digit counts differ by country).
    std::optional<QString> validatePhone(const QString& text) const;
    // The dial code the box shows: the chosen one, else that of the chosen
    // country's name, else "91".
    QString shownDialCode() const;

    static const QString kWebsiteFallback;

    // Tests replace the platform picker.
    void setImagePicker(std::unique_ptr<ImagePicker> picker);

protected:
    void onInit() override;
    void onClose() override;

private:
    void initializeCountryCode();
    static QStringList filtered(const QStringList& all, const QString& query);

    std::unique_ptr<ImagePicker> m_imagePicker;
    QMetaObject::Connection m_dialCodeSubscription;
};
