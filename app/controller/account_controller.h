#pragma once

// The signed-in user's account: the loaded record, the ten fields the account
// page edits, the three password fields of the change-password page, the
// version text, the workflows the sidebar lists, the updates, the password
// change and the account deletion. Permanent; a logout clears its state.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/account/account_model.h"

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <map>
#include <optional>

class AccountController : public core::Controller {
    Q_OBJECT
public:
    AccountController();

    core::Rx<std::optional<AccountModel>> account;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isUpdating { false };
    core::Rx<bool> isChangingPassword { false };
    core::Rx<bool> isDeleting { false };
    core::RxList<ActiveWorkflow> sidebarWorkflows;
    // The entries of the last sidebar preference that could not be read (left out).
    core::Rx<qint64> sidebarWorkflowsUnreadable { 0 };
    core::Rx<QString> errorMessage;
    // Why the last load of the account failed; empty while it loads and
    // after a load that succeeded. The page shows it with a Refresh.
    core::Rx<QString> loadError;
    core::Rx<QString> appVersion;
    core::Rx<bool> obscureOldPassword { true };
    core::Rx<bool> obscureNewPassword { true };
    core::Rx<bool> obscureConfirmPassword { true };
    core::Rx<std::optional<QString>> selectedCountry;
    core::Rx<std::optional<QString>> dialCode; // digits without "+"

    // The ten edited fields under "firstName", "lastName", "email", "phone",
    // "country", "state", "city", "contactPerson", "businessName", "website".
    TextEditingController* field(const QString& key) const;
    TextEditingController* firstNameCtrl() const { return field(QStringLiteral("firstName")); }
    TextEditingController* lastNameCtrl() const { return field(QStringLiteral("lastName")); }
    TextEditingController* emailCtrl() const { return field(QStringLiteral("email")); }
    TextEditingController* phoneCtrl() const { return field(QStringLiteral("phone")); }
    TextEditingController* countryCtrl() const { return field(QStringLiteral("country")); }
    TextEditingController* stateCtrl() const { return field(QStringLiteral("state")); }
    TextEditingController* cityCtrl() const { return field(QStringLiteral("city")); }
    TextEditingController* contactPersonCtrl() const { return field(QStringLiteral("contactPerson")); }
    TextEditingController* companyNameCtrl() const { return field(QStringLiteral("businessName")); }
    TextEditingController* companyDomainCtrl() const { return field(QStringLiteral("website")); }

    TextEditingController oldPasswordCtrl;
    TextEditingController newPasswordCtrl;
    TextEditingController confirmPasswordCtrl;

    // Returns at once: the version now, the account and the sidebar after the
    // current work (only with a stored token).
    void loadData();
    void loadAppVersion();
    QCoro::Task<> fetchAccountDetails(std::optional<qint64> id = std::nullopt);
    // The account load again, for the record asked for last.
    QCoro::Task<> retryAccountDetails() { return fetchAccountDetails(m_detailsId); }
    QCoro::Task<> getWorkflowSidebar();
    // The basic details (`isCompany` false) or the company details; a success
    // (true) reloads the record, and the drawer that asked closes.
    QCoro::Task<bool> updateAccount(bool isCompany);
    // The body of an update, keys in the server's order.
    boost::json::object buildAccountBody(bool isCompany) const;
    // True when the server took the new password (the fields are then emptied).
    QCoro::Task<bool> changePassword();
    void clearPasswordFields();
    // Deletes the account after the server re-checked `password`, then signs
    // out through the one teardown of a logout.
    QCoro::Task<> deleteAccount(QString password);
    void clearState();

protected:
    void onInit() override;
    void onClose() override;

private:
    void applyAccount(const AccountModel& record);
    std::optional<qint64> m_detailsId; // the record the last load asked for
    void initializeCountryCode();

    std::map<QString, TextEditingController*> m_fields;
};

// The password rule of the change: at least 8 characters with a capital A-Z,
// a small letter a-z, a digit and one of ! @ # $ % ^ & *; checked as typed.
struct PasswordChecks {
    bool minLength = false;
    bool hasUpper = false;
    bool hasLower = false;
    bool hasDigit = false;
    bool hasSpecial = false;
    bool differsFromOld = false;
    bool matchesConfirm = false;
    bool hasOldPassword = false;

    static PasswordChecks of(const QString& oldPassword, const QString& newPassword, const QString& confirm);
    bool strong() const { return minLength && hasUpper && hasLower && hasDigit && hasSpecial; }
    bool allMet() const { return strong() && differsFromOld && matchesConfirm && hasOldPassword; }
};
