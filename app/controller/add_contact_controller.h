#pragma once

// The form state behind every contact create and edit form, and the holder
// of a company form's contact-person names. One shared instance lives in the
// service locator; the desktop add page resets it when it opens.
//
// An update sends only what a form showed: the fields the prefill filled (or
// the user typed into), so stored values the form never showed are kept.

#include "core/controller.h"
#include "core/observable.h"
#include "models/contact/contact_model.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <optional>

class AppForm;
class TextEditingController;
struct ContactDetails;

struct SplitPhone {
    std::optional<QString> countryCode; // digits, no "+"
    QString number;
    bool operator==(const SplitPhone&) const = default;
};

class AddContactController : public core::Controller {
    Q_OBJECT
public:
    AddContactController();
    ~AddContactController() override;

    AppForm* formKey = nullptr; // owned; the form screens add their fields to it
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isDepartmentLoading { false };
    // Closes the form once saved when no route lies under it (a page of the
    // desktop page stack); the page that shows it there sets it.
    std::function<void()> closeDesktopPage;
    core::RxList<QString> departmentOptions;

    TextEditingController* firstNameController;
    TextEditingController* lastNameController;
    TextEditingController* emailController;
    TextEditingController* phoneController;
    TextEditingController* titleController;
    TextEditingController* departmentController;
    TextEditingController* seniorityController;
    TextEditingController* mobilePhoneController;
    TextEditingController* otherPhoneController;
    TextEditingController* workDirectPhoneController;
    TextEditingController* keywordsController;
    TextEditingController* companyNameController;
    TextEditingController* companyEmailController;
    TextEditingController* linkedinController;
    TextEditingController* facebookController;
    TextEditingController* twitterController;

    core::Rx<std::optional<QString>> mobileDialCode;
    core::Rx<std::optional<QString>> otherPhoneDialCode;
    core::Rx<std::optional<QString>> workDirectDialCode;
    core::Rx<std::optional<QString>> selectedCountry;
    core::Rx<std::optional<QString>> phoneCountryName;
    core::Rx<std::optional<QString>> phoneDialCode;
    core::Rx<std::optional<QString>> selectedCompanyName;
    // The company picked under "Associate company with": linked to the
    // contact once it is saved (the contact body has no company key).
    std::optional<qint64> selectedCompanyId;
    core::RxList<QString> availableContactNames;
    core::RxList<QString> selectedContactNames;

    std::optional<qint64> contactId;
    bool isPrefilled = false;

    QCoro::Task<> getDepartmentDrop();
    void syncAvailableContactNamesFromHome();
    void setSelectedContactNames(const QStringList& names);
    QCoro::Task<Result<QList<ContactData>>> searchContacts(QString query);

    void prefillFromDetails(const ContactDetails& details);
    void prefillFromModel(const ContactData& data);
    void prefillFromInitial(const QVariantMap& initial);

    // A stored number split at its calling code; without "+" and a known
    // code, no code and the whole trimmed text.
    static SplitPhone parsePhoneNumber(const QString& phone);

    QCoro::Task<> validateAndSaveAddContact();
    QCoro::Task<> submitAddContact();
    void resetForm();

    bool isUpdate() const { return contactId && *contactId > 0; }
    // The body the next save sends (create: every key; update: what the form showed).
    json::Object buildBody() const;

    // "https://" in front unless the text starts with http:// or https:// (any case).
    static QString withScheme(const QString& link);

protected:
    void onInit() override;
    void onClose() override;

private:
    // The names trimmed, without blanks and repeats, in their first order.
    static QStringList distinctNames(const QStringList& names);
    void prefillCommon(qint64 id, const QString& name, const QString& email, const QString& mobile,
        const QString& corporate, const QString& title, const QString& departments, const QString& country);

    // Server keys whose field the prefill filled; an update sends these and
    // whatever else the user typed.
    QSet<QString> m_shownKeys;
    // The key the prefilled phone came from: it goes back where it was read.
    QString m_phoneKey = QStringLiteral("corporate_phone");
    // The prefilled phone as stored and as split: unchanged, it is sent back
    // as it was stored.
    QString m_storedPhone;
    SplitPhone m_storedSplit;
};
