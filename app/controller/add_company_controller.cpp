#include "controller/add_company_controller.h"

#include "controller/country_controller.h"
#include "core/app_form.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "service/api_response.h"
#include "service/company_service.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

QString addCompanyTrimmed(const TextEditingController* c)
{
    return c->text().trimmed();
}

} // namespace

AddCompanyController::AddCompanyController()
{
    formKey = new AppForm(this);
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
            if (!c || code.isEmpty() || selectedDialCode.peek())
                return;
            selectedDialCode = std::optional<QString>(code);
            const QString name = c->countryName.peek();
            if (!name.isEmpty()) {
                selectedCountry = std::optional<QString>(name);
                phoneCountry = std::optional<QString>(name);
            }
        };
        apply(countries->dialCode.peek());
        countries->dialCode.changes(lifetime(), apply);
    }
    connect(phoneController, &TextEditingController::textChanged, this, [this](const QString& text, bool fromUser) {
        const QString before = m_lastPhone;
        m_lastPhone = text;
        if (!fromUser || !selectedDialCode.peek())
            return;
        const QString stripped = strippedPaste(before, text, *selectedDialCode.peek());
        if (stripped != text) {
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
    m_lastPhone.clear();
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
    if (t.startsWith(u"https://"))
        return t.mid(8);
    if (t.startsWith(u"http://"))
        return t.mid(7);
    return t;
}

QString AddCompanyController::strippedPaste(const QString& before, const QString& after, const QString& dialCode)
{
    if (dialCode.isEmpty() || after.size() <= before.size() + 1)
        return after; // one keystroke, or text taken away
    if (!after.startsWith(dialCode) || after.size() <= dialCode.size())
        return after;
    return after.mid(dialCode.size());
}

json::Object AddCompanyController::buildBody(const QStringList& contactNames, const QString& employees) const
{
    QString phone = addCompanyTrimmed(phoneController);
    if (const auto& code = selectedDialCode.peek(); code && !code->isEmpty() && !phone.isEmpty())
        phone = QStringLiteral("+") + *code + phone;
    const QString typedPerson = addCompanyTrimmed(contactPersonController);
    const QString person = typedPerson.isEmpty() ? contactNames.join(QStringLiteral(", ")) : typedPerson;
    const bool update = isUpdate();

    json::Object body;
    const auto put = [&body](std::string_view key, const QString& value) { body[key] = json::fromQString(value); };
    put("company_name", addCompanyTrimmed(companyNameController));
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
    if (!update) {
        body["partner_id"] = nullptr;
        body["contact_person_id"] = nullptr;
    }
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
    const bool update = isUpdate();
    ApiResponse r;
    if (update)
        r = co_await CompanyService().updateCompany(*companyId, std::move(body));
    else
        r = co_await CompanyService().createCompany(std::move(body));
    if (!self)
        co_return false;
    qCDebug(lcApp).noquote() << "Company request status => " << r.statusCode;
    bool ok = false;
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Company submit error => " << r.transportError;
        customSnackBar(update ? QStringLiteral("Something went wrong while updating company")
                              : QStringLiteral("Something went wrong while creating company"),
            ToastType::failed);
    } else if (r.statusCode == 200 || r.statusCode == 201) {
        ok = true;
        customSnackBar(
            update ? QStringLiteral("Company updated successfully") : QStringLiteral("Company created successfully"),
            ToastType::success);
    } else if (!json::parseObject(r.body)) {
        customSnackBar(update ? QStringLiteral("Something went wrong while updating company")
                              : QStringLiteral("Something went wrong while creating company"),
            ToastType::failed);
    } else {
        customSnackBar(r.toastText(update ? QStringLiteral("Failed to update company")
                                          : QStringLiteral("Failed to create company")),
            ToastType::failed);
    }
    isLoading = false;
    co_return ok;
}
