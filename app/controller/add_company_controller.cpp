/*
 * Backs the form that creates a company or edits an existing one. The form can be prefilled from a
 * list row, a map of initial values or a record fetched by id, and didPrefill keeps a later
 * prefill from overwriting what is there. Saving validates the form, builds the JSON body from the
 * text fields and hands it to the submit step, which chooses between create and update. isLoading
 * spans both the fetch and the save, so a save is refused while either runs. A phone number is
 * split into dial code and national part for editing and joined again for sending.
 */
#include "controller/add_company_controller.h"

#include "controller/country_controller.h"
#include "core/app_form.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/company/company_details.h"
#include "models/company/company_model.h"
#include "service/api_path.h"
#include "service/api_response.h"
#include "service/api_service.h"
#include "service/company_service.h"
#include "utils/log.h"
#include "utils/phone_numbers.h"
#include "utils/toast.h"
#include "service/endpoint.h"
#include "service/failure_text.h"

#include <QPointer>

namespace {

QString addCompanyTrimmed(const TextEditingController* c)
{
    return c->text().trimmed();
}

// An initial-values map as the JSON row it stands for: whole numbers,
// flags and texts; anything else (nested maps, lists) is left out.
json::Object addCompanyInitialRow(const QVariantMap& initial)
{
    json::Object row;
    for (auto it = initial.cbegin(); it != initial.cend(); ++it) {
        const QVariant& v = it.value();
        const std::string key = it.key().toStdString();
        // Each type is converted on its own, so that numbers and flags reach the row as JSON
        // numbers and booleans rather than as texts.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            row[key] = v.toLongLong();
            break;
        case QMetaType::Bool:
            row[key] = v.toBool();
            break;
        case QMetaType::Double:
            row[key] = v.toDouble();
            break;
        case QMetaType::QString:
            row[key] = json::fromQString(v.toString());
            break;
        default:
            break;
        }
    }
    return row;
}

// The type is tested because QVariant would also convert a text: the string "12" gives 12 through
// toLongLong, but is not accepted as an id here.
bool addCompanyIsWholeNumber(const QVariant& v)
{
    const int type = v.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::ULongLong;
}

} // namespace

AddCompanyController::AddCompanyController()
{
    formKey = new AppForm(this);
    // The loop goes over the addresses of the member pointers because it assigns them. Each
    // controller is owned by this object as its QObject parent.
    for (TextEditingController** c : { &companyNameController, &websiteController, &emailController, &phoneController,
             &contactPersonController, &annualRevenueController, &technologyController, &industryController,
             &linkedinController, &facebookController, &twitterController })
        *c = new TextEditingController(this);
}

AddCompanyController::~AddCompanyController() = default;

void AddCompanyController::onInit()
{
    // The detected country gives the first dial code, unless one was chosen.
    if (core::isRegistered<CountryController>()) {
        auto* countries = core::find<CountryController>();
        QPointer<CountryController> c(countries);
        const auto apply = [this, c](const QString& code) {
            // An existing dial code is never replaced here, whether the user chose it, a prefill
            // set it or an earlier detection did.
            if (!c || code.isEmpty() || selectedDialCode.peek())
                return;
            selectedDialCode = std::optional<QString>(code);
            const QString name = c->countryName.peek();
            if (!name.isEmpty()) {
                selectedCountry = std::optional<QString>(name);
                phoneCountry = std::optional<QString>(name);
            }
        };
        // Applied once for a country that is already known, then on changes for one detected
        // later.
        apply(countries->dialCode.peek());
        countries->dialCode.changes(lifetime(), apply);
    }
    connect(phoneController, &TextEditingController::textChanged, this, [this](const QString& text, bool fromUser) {
        const QString before = m_lastPhone;
        // Recorded for changes made by code too, so that the next user edit is compared with the
        // text that was really in the field before it.
        m_lastPhone = text;
        if (!fromUser || !selectedDialCode.peek())
            return;
        // Only user edits get this far, and only with a dial code chosen, since the pasted number
        // is examined against that code.
        const QString stripped = strippedPaste(before, text, *selectedDialCode.peek());
        if (stripped != text) {
            // Updated before setText, which may call this handler again, so the handler then sees
            // the stripped text as the previous one.
            m_lastPhone = stripped;
            phoneController->setText(stripped);
        }
    });
}

void AddCompanyController::onClose()
{
    // The text controllers are children of this object and go with it.
}

void AddCompanyController::resetForm()
{
    companyId.reset();
    for (TextEditingController* c : { companyNameController, websiteController, emailController, phoneController,
             contactPersonController, annualRevenueController, technologyController, industryController,
             linkedinController, facebookController, twitterController })
        c->clear();
    // The next paste is compared with an empty field, in line with the cleared text.
    m_lastPhone.clear();
}

void AddCompanyController::fillPhone(const QString& stored)
{
    const QString t = stored.trimmed();
    // A number that can be split sets both parts, replacing any detected dial code. buildBody
    // later joins them again.
    if (const auto split = phone::splitInternational(t)) {
        selectedDialCode = std::optional<QString>(split->callingCode);
        phoneController->setText(split->national.trimmed());
        return;
    }
    // Otherwise only the digits 0 to 9 are kept and the dial code stays as it was: "(555)
    // 010-0199" becomes "5550100199".
    QString digits;
    for (QChar c : t)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    phoneController->setText(digits);
}

void AddCompanyController::fillCountry(const QString& country)
{
    selectedCountry = std::optional<QString>(country.trimmed());
    // The company's country always follows the record, but a phone country already detected or
    // chosen is kept, as the two may differ.
    if (!phoneCountry.peek())
        phoneCountry = std::optional<QString>(country.trimmed());
}

void AddCompanyController::prefillFromModel(const CompanyData& row)
{
    if (didPrefill)
        return;
    didPrefill = true;
    // companyId is left alone for a row without a positive id, because an update dereferences it
    // to address the record.
    if (row.id > 0)
        companyId = row.id;
    companyNameController->setText(row.companyName);
    websiteController->setText(row.website.trimmed());
    emailController->setText(row.companyEmail.value_or(QString()));
    fillPhone(row.contactNumber.value_or(QString()));
    fillCountry(row.companyCountry);
    industryController->setText(row.industry.trimmed());
    technologyController->setText(row.technologies.trimmed());
}

void AddCompanyController::prefillFromInitial(const QVariantMap& initial)
{
    if (didPrefill)
        return;
    // A map that is no company row fills nothing, and is not tried again.
    if (const auto row = CompanyData::fromJson(addCompanyInitialRow(initial)))
        prefillFromModel(*row);
    // Set after the call above, not before it: prefillFromModel returns at once when the flag is
    // already true and would fill nothing.
    didPrefill = true;
    // The id and the social links are read from the map itself, so they are filled even when the
    // map is no readable company row.
    const QVariant id = initial.value(QStringLiteral("id"));
    if (addCompanyIsWholeNumber(id) && id.toLongLong() > 0)
        companyId = id.toLongLong();
    linkedinController->setText(initial.value(QStringLiteral("linkedin")).toString().trimmed());
    facebookController->setText(initial.value(QStringLiteral("facebook")).toString().trimmed());
    twitterController->setText(initial.value(QStringLiteral("twitter")).toString().trimmed());
}

QCoro::Task<QString> AddCompanyController::fetchAndPrefillCompanyById(qint64 id)
{
    // An empty result means there is nothing to report: the form was filled, was filled before, or
    // the id was not positive. A non-empty result is the failure text.
    if (didPrefill || id <= 0)
        co_return QString();
    isLoading = true;
    QPointer<AddCompanyController> self(this);
    const EndpointReply r = co_await endpoint::get(ApiPath::updateCompany(id), failure_text::refused());
    if (!self)
        co_return QString();
    isLoading = false;
    if (!r.ok()) {
        qCDebug(lcApp).noquote() << "Error fetching company by ID: " << r.error;
        co_return r.error;
    }
    QString error;
    const auto record = CompanyDetailsModel::fromBytes(r.body, &error);
    if (!record)
        co_return failure_text::unreadable(error, u"company unreadable:");
    // Set only once the record has been read, so a failed request or an unreadable answer can be
    // tried again.
    didPrefill = true;
    prefillFromDetailsModel(*record);
    co_return QString();
}

void AddCompanyController::prefillFromDetailsModel(const CompanyDetailsModel& record)
{
    if (record.id > 0)
        companyId = record.id;
    companyNameController->setText(record.companyName.trimmed());
    websiteController->setText(removeHttpsPrefix(record.website));
    QString email;
    // The emails are a raw JSON value, so its kind and size are tested before front() is used.
    // Only the first address is shown; without one the field is emptied.
    if (record.emails.is_array() && !record.emails.as_array().empty())
        email = json::displayText(record.emails.as_array().front()).trimmed();
    emailController->setText(email);
    fillPhone(record.companyPhone);
    fillCountry(record.companyCountry);
    contactPersonController->setText(record.contactPerson.trimmed());
    annualRevenueController->setText(record.annualRevenue.trimmed());
    industryController->setText(record.industry.trimmed());
    technologyController->setText(record.technologies.trimmed());
    linkedinController->setText(removeHttpsPrefix(record.companyLinkedinUrl.value_or(QString())));
    QString facebook;
    QString twitter;
    // Anything but an object, such as null, leaves both texts empty and so clears the two fields.
    if (record.social.is_object()) {
        const json::Object& social = record.social.as_object();
        if (const auto* f = social.if_contains("facebook"))
            facebook = json::displayText(*f);
        if (const auto* t = social.if_contains("twitter"))
            twitter = json::displayText(*t);
    }
    facebookController->setText(removeHttpsPrefix(facebook));
    twitterController->setText(removeHttpsPrefix(twitter));
}

QString AddCompanyController::withScheme(const QString& link)
{
    const QString t = link.trimmed();
    if (t.isEmpty())
        return {};
    if (t.startsWith(u"http://", Qt::CaseInsensitive) || t.startsWith(u"https://", Qt::CaseInsensitive))
        return t;
    return QStringLiteral("https://") + t;
}

QString AddCompanyController::removeHttpsPrefix(const QString& link)
{
    const QString t = link.trimmed();
    // The lengths of the two prefixes are 8 and 7 characters. The test is case-sensitive: an
    // upper-case scheme stays visible in the field, and withScheme recognises it when the form is
    // sent.
    if (t.startsWith(u"https://"))
        return t.mid(8);
    if (t.startsWith(u"http://"))
        return t.mid(7);
    return t;
}

QString AddCompanyController::strippedPaste(const QString& before, const QString& after, const QString& dialCode)
{
    // When no pasted international number is recognised the text is returned unchanged, which
    // tells the caller that there is nothing to rewrite.
    return phone::nationalOfPastedNumber(before, after, dialCode).value_or(after);
}

json::Object AddCompanyController::buildBody(const QStringList& contactNames, const QString& employees) const
{
    QString phone = addCompanyTrimmed(phoneController);
    // An empty phone stays empty rather than becoming a bare dial code. Code "1" with "5550100"
    // gives "+15550100".
    if (const auto& code = selectedDialCode.peek(); code && !code->isEmpty() && !phone.isEmpty())
        phone = QStringLiteral("+") + *code + phone;
    const QString typedPerson = addCompanyTrimmed(contactPersonController);
    // A typed contact person wins over the chosen contacts; with none typed, "Ann" and "Bo" are
    // sent as "Ann, Bo".
    const QString person = typedPerson.isEmpty() ? contactNames.join(QStringLiteral(", ")) : typedPerson;
    const bool update = isUpdate();

    json::Object body;
    const auto put = [&body](std::string_view key, const QString& value) { body[key] = json::fromQString(value); };
    put("company_name", addCompanyTrimmed(companyNameController));
    // A create sends the key even when it is empty; an update leaves a blank person out. The
    // annual revenue follows the same rule.
    if (!update || !person.isEmpty())
        put("contact_person", person);
    if (!update)
        put("employees", employees.trimmed());
    put("email", addCompanyTrimmed(emailController));
    put("phone", phone);
    if (!update || !addCompanyTrimmed(annualRevenueController).isEmpty())
        put("annual_revenue", addCompanyTrimmed(annualRevenueController));
    put("industry", addCompanyTrimmed(industryController));
    put("technology", addCompanyTrimmed(technologyController));
    put("company_country", selectedCountry.peek().value_or(QString()).trimmed());
    // A new company names these two keys with an explicit null, while an update does not mention
    // them.
    if (!update) {
        body["partner_id"] = nullptr;
        body["contact_person_id"] = nullptr;
    }
    // A blank link adds no key, for a create and an update alike; any other link is sent with a
    // scheme.
    const auto link = [&put](std::string_view key, const TextEditingController* c) {
        if (const QString v = withScheme(c->text()); !v.isEmpty())
            put(key, v);
    };
    link("website", websiteController);
    link("linkedin", linkedinController);
    link("facebook", facebookController);
    link("twitter", twitterController);
    return body;
}

QCoro::Task<bool> AddCompanyController::validateAndSaveAddCompany(QStringList contactNames, QString employees)
{
    if (isLoading.peek())
        co_return false;
    // Raised before validation and lowered here only if that fails. After a valid form it stays
    // up, and submitAddCompany lowers it when the answer is in.
    isLoading = true;
    if (!formKey->validate()) {
        isLoading = false;
        customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
        co_return false;
    }
    co_return co_await submitAddCompany(buildBody(contactNames, employees));
}

QCoro::Task<bool> AddCompanyController::submitAddCompany(json::Object body)
{
    QPointer<AddCompanyController> self(this);
    // Decided once before the request, so that the call and the message shown afterwards agree
    // even if companyId changes meanwhile.
    const bool update = isUpdate();
    const QString refused
        = update ? QStringLiteral("Failed to update company") : QStringLiteral("Failed to create company");
    EndpointReply r;
    if (update)
        r = co_await CompanyService().updateCompany(*companyId, std::move(body), refused);
    else
        r = co_await CompanyService().createCompany(std::move(body), refused);
    if (!self)
        co_return false;
    qCDebug(lcApp).noquote() << "Company request status => " << r.status;
    bool ok = false;
    // The order matters: a request without an answer has no body to judge, and a success needs
    // none. Of the refusals, one whose body is not a JSON object gets a general text; the others
    // show the error of the reply.
    if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "Company submit error => " << r.error;
        customSnackBar(r.error, ToastType::failed);
    } else if (r.ok()) {
        ok = true;
        customSnackBar(
            update ? QStringLiteral("Company updated successfully") : QStringLiteral("Company created successfully"),
            ToastType::success);
    } else if (!json::parseObject(r.body)) {
        customSnackBar(update ? QStringLiteral("Something went wrong while updating company")
                              : QStringLiteral("Something went wrong while creating company"),
            ToastType::failed);
    } else {
        customSnackBar(r.error, ToastType::failed);
    }
    // Each outcome above ends here, so the form can be sent again after a failure.
    isLoading = false;
    co_return ok;
}
