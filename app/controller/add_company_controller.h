#pragma once

// The form state behind the desktop "Add New Company" page: the field texts,
// the country and the phone's dial code, and the create request. One
// instance stays registered for the run; the page empties its texts each
// time it opens and keeps the country and dial code chosen before.
//
// What a company form sends that differs from a plain copy of its fields:
// a typed Contact Person is the `contact_person` (the chosen contact names
// when it is blank), the phone carries the dial code its field shows, links
// go out with "https://" in front of a bare host, and an update leaves out
// what the form cannot have filled (`employees`, `partner_id`,
// `contact_person_id`), so the record keeps it.

#include "core/controller.h"
#include "core/observable.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

class AppForm;
class TextEditingController;

class AddCompanyController : public core::Controller {
    Q_OBJECT
public:
    AddCompanyController();
    ~AddCompanyController() override;

    AppForm* formKey = nullptr; // owned; the page adds its fields to it
    core::Rx<bool> isLoading { false };
    std::optional<qint64> companyId;

    TextEditingController* companyNameController;
    TextEditingController* websiteController;
    TextEditingController* emailController;
    TextEditingController* phoneController; // without its dial code
    TextEditingController* contactPersonController;
    TextEditingController* annualRevenueController;
    TextEditingController* technologyController;
    TextEditingController* industryController;
    TextEditingController* linkedinController;
    TextEditingController* facebookController;
    TextEditingController* twitterController;

    core::Rx<std::optional<QString>> selectedCountry;
    core::Rx<std::optional<QString>> phoneCountry;
    core::Rx<std::optional<QString>> selectedDialCode; // digits, no "+"

    // Empties the texts and the company id; the country and dial code stay.
    void resetForm();
    bool isUpdate() const { return companyId && *companyId > 0; }

    // The body the next save sends, with the chosen contact names and the
    // page's Employees text.
    json::Object buildBody(const QStringList& contactNames, const QString& employees) const;
    // Validates the form and sends it; true when the server took it (its
    // toast is shown either way).
    QCoro::Task<bool> validateAndSaveAddCompany(QStringList contactNames, QString employees);

    // Blank: ""; starting with http:// or https:// (any case): trimmed;
    // anything else gets "https://" in front.
    static QString withScheme(const QString& link);
    // Trimmed, without one leading lower-case "http://" or "https://".
    static QString removeHttpsPrefix(const QString& link);
    // The phone text after an edit from `before` to `after` with `dialCode`:
    // a number pasted in its international form (the dial code, then more
    // digits, arriving in one edit) loses the dial code; typing never does.
    static QString strippedPaste(const QString& before, const QString& after, const QString& dialCode);

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<bool> submitAddCompany(json::Object body);
    QString m_lastPhone;
};
