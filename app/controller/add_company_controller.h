#pragma once

// The form state behind the company forms: the field texts, the country and
// the phone's dial code, the id of the company being edited, and the create
// or update request. The desktop "Add New Company" page keeps one instance
// for the run and empties its texts each time it opens (the country and
// dial code stay); the compact form has a fresh one per visit, filled once
// by one of the prefills (`didPrefill`), so a rebuild never overwrites what
// the user typed.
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
#include <QVariantMap>

#include <optional>

class AppForm;
class TextEditingController;
struct CompanyData;
struct CompanyDetailsModel;

class AddCompanyController : public core::Controller {
    Q_OBJECT
public:
    AddCompanyController();
    ~AddCompanyController() override;

    AppForm* formKey = nullptr; // owned; the page adds its fields to it
    core::Rx<bool> isLoading { false };
    std::optional<qint64> companyId;
    bool didPrefill = false; // set by the first list-row, initial-map or fetch prefill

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

    // The prefills of an edit. The first three run once per controller;
    // a fetch that fails may be tried again, and says why (empty once the
    // form holds a record).
    void prefillFromModel(const CompanyData& row);
    void prefillFromInitial(const QVariantMap& initial);
    QCoro::Task<QString> fetchAndPrefillCompanyById(qint64 id);
    void prefillFromDetailsModel(const CompanyDetailsModel& record);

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
    // A stored phone split at its dial code; unsplit, its digits alone.
    void fillPhone(const QString& stored);
    void fillCountry(const QString& country);
    QString m_lastPhone;
};
