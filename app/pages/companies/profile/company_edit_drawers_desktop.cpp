/*
 * Provides the three drawers that edit a company: details, financial info and social media. Each
 * form fills its fields from a copy of the company and builds the request in body(); the shared
 * base form checks the fields, sends the request and reports the outcome. Saving runs once at a
 * time, and the drawer closes only on success, after which the caller's callback runs. Each
 * request also carries the stored company name, which none of the drawers lets the user edit.
 */
#include "pages/companies/profile/company_edit_drawers_desktop.h"

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/add_company_controller.h"
#include "controller/contact_profile_writes.h"
#include "controller/country_controller.h"
#include "controller/home_options.h"
#include "core/app_form.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/company/company_details.h"
#include "pages/companies/profile/company_profile_columns.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"

#include <QPointer>
#include <QRegularExpression>

namespace company_drawers {

bool isValidUrl(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t.isEmpty() || t.startsWith(u"https://") || t.contains(u'.');
}

} // namespace company_drawers

namespace {

// The drawer's title and its messages: `done` after a success, `refused` handed to the save call
// as its failure text, and `errorPrefix` put before the error when no answer came.
struct CompanyDrawerTexts {
    QString title;
    QString done;
    QString refused;
    QString errorPrefix;
};

// A phone field's state: the stored number split for the field; unchanged,
// the stored text goes back as it was, otherwise with the code the field shows.
struct CompanyPhoneState {
    // Must be set before load(), which writes the number into it.
    TextEditingController* controller = nullptr;
    core::Rx<std::optional<QString>> code; // digits, no "+"
    QString stored;
    // Together with initialCode, this records what the field showed at first; value() compares
    // against both to tell whether the user changed anything.
    QString shownNumber;
    // Stays in force when the stored text cannot be split, an empty one included.
    QString initialCode = QStringLiteral("91");

    void load(const QString& storedText)
    {
        stored = storedText;
        if (const auto parsed = CountryCodePickerField::parsePhoneNumber(storedText)) {
            initialCode = parsed->countryCode;
            shownNumber = parsed->number;
        } else {
            shownNumber = storedText.trimmed();
        }
        code = std::optional<QString>(initialCode);
        controller->setText(shownNumber);
    }
    // If a stored "9876543210" could not be split, it is shown with code 91 and goes back without
    // a code when left alone; edited to "9876500000" it becomes "+919876500000". Changing only the
    // code also counts as an edit. An emptied number is returned empty, without the code, and a
    // typed "+" means the user wrote the code himself.
    QString value() const
    {
        const QString typed = controller->text().trimmed();
        const QString dial = code.peek().value_or(QString());
        if (typed == shownNumber && dial == initialCode)
            return stored.trimmed();
        if (typed.isEmpty() || typed.startsWith(u'+') || dial.isEmpty())
            return typed;
        return QStringLiteral("+") + dial + typed;
    }
};

class CompanyDrawerForm : public EditDrawerForm {
public:
    // The base is built first, so the title is read from `texts` before the member below takes it
    // over. The two button functions use the form only when pressed, when it is fully built. The
    // m_saving test keeps a second press from sending the same change twice.
    CompanyDrawerForm(const CompanyDetailsModel& company, CompanyDrawerTexts texts, CompanyDrawerSaved onSaved)
        : EditDrawerForm(
            texts.title, QStringLiteral("SAVE"), [this] { closeDesktopEditDrawer(this); },
            [this] {
                if (!m_saving)
                    QCoro::connect(save(), this, [] {});
            })
        , m_company(company)
        , m_texts(std::move(texts))
        , m_onSaved(std::move(onSaved))
    {
        setObjectName(QStringLiteral("companyEditDrawer"));
    }

protected:
    // A form without validators can override this to skip the check.
    virtual bool validate() { return form()->validate(); }
    virtual json::Object body() const = 0;

    // The controller is a child of the drawer and is deleted with it.
    TextEditingController* text(const QString& value) { return new TextEditingController(value, this); }
    DrawerTextField* field(const QString& name, TextEditingController* c, const QString& hint,
        TextInputType type = TextInputType::text, Validator validator = {}, bool digitsOnly = false)
    {
        DrawerTextField::Options o;
        o.controller = c;
        o.hint = hint;
        o.keyboardType = type;
        o.digitsOnly = digitsOnly;
        o.validator = std::move(validator);
        // Ties the field to the drawer's form, which is how validate() reaches its validator.
        o.form = form();
        auto* f = new DrawerTextField(std::move(o));
        f->setObjectName(name);
        return f;
    }
    // Employees are stored as ranges ("1-10", "10001+"), so the field shows
    // and takes them as written: the number keyboard, no digit filter.
    DrawerTextField* employeesField(TextEditingController* c)
    {
        return field(QStringLiteral("employees"), c, QStringLiteral("eg: 1000"), TextInputType::number);
    }
    // Writes the key even for an empty value, so a field the user cleared is sent as empty and not
    // left out.
    static void put(json::Object& body, std::string_view key, const QString& value)
    {
        body[key] = json::fromQString(value);
    }

    // A copy taken when the drawer opens, so the caller's object need not outlive the call.
    CompanyDetailsModel m_company;

private:
    // A failed check ends here, before the drawer is marked as saving. The request is built from
    // the fields as they are at that moment. After the wait there are three outcomes: no answer,
    // success and refusal. Only success closes the drawer; the other two leave it open with what
    // was typed, ready for another try.
    QCoro::Task<> save()
    {
        if (!validate()) {
            customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
            co_return;
        }
        m_saving = true;
        setSaving(true);
        // The drawer can be closed while the request runs. This pointer and the copied texts live
        // in the coroutine, so the test after the wait reads nothing from a deleted form.
        QPointer<CompanyDrawerForm> self(this);
        const CompanyDrawerTexts texts = m_texts;
        const EndpointReply r = co_await contact_profile_writes::saveCompany(m_company.id, body(), texts.refused);
        // Closed during the save: the answer is dropped.
        if (!self)
            co_return;
        // Reset before the outcome is looked at, so SAVE works again after a failure.
        m_saving = false;
        setSaving(false);
        if (r.unanswered()) {
            customSnackBar(texts.errorPrefix + r.error, ToastType::failed);
        } else if (r.ok()) {
            // Copied first because closing may delete the drawer and the member with it. From the
            // close on, only local values are used.
            const CompanyDrawerSaved saved = m_onSaved;
            closeDesktopEditDrawer(this);
            if (saved)
                saved();
            customSnackBar(texts.done, ToastType::success);
        } else {
            customSnackBar(r.error, ToastType::failed);
        }
    }

    CompanyDrawerTexts m_texts;
    CompanyDrawerSaved m_onSaved;
    bool m_saving = false;
};

// The constructor seeds controllers, phone states and picker values, and body() reads them back at
// save time. Only the e-mail can stop a save, as it is the one field whose validator can return an
// error.
class CompanyDetailsForm : public CompanyDrawerForm {
public:
    CompanyDetailsForm(const CompanyDetailsModel& c, CompanyDrawerSaved onSaved)
        : CompanyDrawerForm(c,
            { QStringLiteral("Edit Company Details"), QStringLiteral("Company details updated successfully"),
                QStringLiteral("Failed to update company details"),
                QStringLiteral("Error updating company details: ") },
            std::move(onSaved))
    {
        const QString email = company_profile::primaryEmail(c);
        m_email = text(email);
        m_employees = text(c.employees);
        m_state = text(c.companyState.value_or(QString()));
        m_city = text(c.companyCity.value_or(QString()));
        m_companyPhone.controller = text({});
        m_companyPhone.load(c.companyPhone);
        m_corporatePhone.controller = text({});
        // Text with an "@" is not taken as a phone number: the field starts empty, and unless a
        // number is typed, an empty value is sent.
        m_corporatePhone.load(c.corporatePhone.contains(u'@') ? QString() : c.corporatePhone);
        // No value, unlike an empty one, lets the picker show its hint.
        m_industry = c.industry.isEmpty() ? std::nullopt : std::optional<QString>(c.industry);
        m_country = c.companyCountry;
        CountryController* countries = core::findOrPut<CountryController>();
        if (countries->countries.peek().isEmpty())
            QCoro::connect(countries->loadCountries(), countries, [] {});
        // A company without a country takes the country controller's current name, and that name
        // is sent on save even if the picker is never touched.
        if (m_country.trimmed().isEmpty())
            m_country = countries->countryName.peek();

        addField(QStringLiteral("Email"), true,
            field(QStringLiteral("email"), m_email, QStringLiteral("eg: hello@harborpine.example"),
                TextInputType::emailAddress, [](const QString& v) -> std::optional<QString> {
                    // Static, so the pattern is built once. It asks for an ending of at least two
                    // letters after the last dot: ".co" passes, ".c" does not.
                    static const QRegularExpression re(
                        QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
                    return patterns::checkedText(
                        v, re, QStringLiteral("Please enter email"), QStringLiteral("Please enter a valid email"));
                }));
        QStringList industries;
        if (auto* home = HomeOptions::find()) {
            industries = home->industryNameList();
            QCoro::connect(home->ensureIndustriesLoaded(), home, [] {});
        }
        // Keeps the stored industry among the choices when the list lacks it, for instance when
        // there are no home options or their names are not loaded yet.
        if (m_industry && !industries.contains(*m_industry))
            industries.prepend(*m_industry);
        auto* industry = new DrawerPickerField<QString>(
            m_industry, QStringLiteral("eg: Technology"), industries, [this](const QString& v) { m_industry = v; });
        industry->setObjectName(QStringLiteral("industry"));
        addField(QStringLiteral("Industry"), false, industry);
        addField(QStringLiteral("Employees"), false, employeesField(m_employees));
        addField(QStringLiteral("Company Phone"), false, phoneField(m_companyPhone, QStringLiteral("companyPhone")));
        addField(
            QStringLiteral("Corporate Phone"), false, phoneField(m_corporatePhone, QStringLiteral("corporatePhone")));
        const QStringList names = countries->countries.peek();
        // A country missing from the names held at this moment leaves the picker on its hint, but
        // m_country keeps it and sends it back unless another is picked.
        auto* country = new DrawerPickerField<QString>(
            names.contains(m_country) ? std::optional<QString>(m_country) : std::nullopt, QStringLiteral("India"),
            names, [this](const QString& v) { m_country = v; });
        country->setObjectName(QStringLiteral("country"));
        addField(QStringLiteral("Country"), false, country);
        addField(
            QStringLiteral("State"), false, field(QStringLiteral("state"), m_state, QStringLiteral("eg: California")));
        addField(
            QStringLiteral("City"), false, field(QStringLiteral("city"), m_city, QStringLiteral("eg: Los Angeles")));
    }

protected:
    json::Object body() const override
    {
        json::Object b;
        put(b, "company_name", m_company.companyName.trimmed());
        put(b, "email", m_email->text().trimmed());
        put(b, "industry", m_industry.value_or(QString()).trimmed());
        put(b, "employees", m_employees->text().trimmed());
        put(b, "phone", m_companyPhone.value());
        put(b, "corporate_phone", m_corporatePhone.value());
        put(b, "company_country", m_country.trimmed());
        put(b, "company_state", m_state->text().trimmed());
        put(b, "company_city", m_city->text().trimmed());
        return b;
    }

private:
    // The field gets the address of state.code, so `state` has to be a member of the form and not
    // a local variable. load() must have run on it beforehand.
    QWidget* phoneField(CompanyPhoneState& state, const QString& name)
    {
        CountryCodePickerField::Binding pb;
        pb.controller = state.controller;
        pb.countryCode = &state.code;
        pb.hint = QStringLiteral("eg: 9876543210");
        // Accepts any text, so a phone number never blocks the save.
        pb.validator = [](const QString&) { return std::optional<QString>(); };
        pb.form = form();
        auto* f = new CountryCodePickerField(pb);
        f->setObjectName(name);
        return f;
    }

    // Set in the constructor and owned by the drawer, as are the controllers of the other two
    // forms.
    TextEditingController *m_email, *m_employees, *m_state, *m_city;
    CompanyPhoneState m_companyPhone;
    CompanyPhoneState m_corporatePhone;
    std::optional<QString> m_industry;
    QString m_country;
};

// Shows the funding values as plain text and sends them back as typed, apart from trimming.
// Amounts such as "$50M" and dates such as "2023-01-15" are not checked or converted; only the
// retail locations field is limited to digits.
class CompanyFinancialForm : public CompanyDrawerForm {
public:
    CompanyFinancialForm(const CompanyDetailsModel& c, CompanyDrawerSaved onSaved)
        : CompanyDrawerForm(c,
            { QStringLiteral("Edit Financial Info"), QStringLiteral("Financial information updated successfully"),
                QStringLiteral("Failed to update financial information"),
                QStringLiteral("Error updating financial information: ") },
            std::move(onSaved))
    {
        using company_profile::valueText;
        m_employees = text(c.employees);
        m_total = text(valueText(c.totalFunding));
        m_latest = text(valueText(c.latestFunding));
        m_latestAmount = text(valueText(c.latestFundingAmount));
        m_raisedAt = text(valueText(c.lastRaisedAt));
        m_retail = text(valueText(c.numberOfRetailLocations));
        addField(QStringLiteral("Employees"), false, employeesField(m_employees));
        addField(QStringLiteral("Total Funding"), false,
            field(QStringLiteral("totalFunding"), m_total, QStringLiteral("eg: $50M")));
        addField(QStringLiteral("Latest Funding"), false,
            field(QStringLiteral("latestFunding"), m_latest, QStringLiteral("eg: Series C")));
        addField(QStringLiteral("Latest Funding Amount"), false,
            field(QStringLiteral("latestFundingAmount"), m_latestAmount, QStringLiteral("eg: $20M")));
        addField(QStringLiteral("Last Raised At"), false,
            field(QStringLiteral("lastRaisedAt"), m_raisedAt, QStringLiteral("eg: 2023-01-15")));
        addField(QStringLiteral("Retail Locations"), false,
            field(QStringLiteral("retailLocations"), m_retail, QStringLiteral("eg: 50"), TextInputType::number, {},
                true));
    }

protected:
    // None of these fields has a validator, so there is nothing to check and any input can be
    // saved.
    bool validate() override { return true; }
    json::Object body() const override
    {
        json::Object b;
        put(b, "company_name", m_company.companyName.trimmed());
        put(b, "employees", m_employees->text().trimmed());
        // An emptied field is sent empty, so the stored value goes too.
        put(b, "total_funding", m_total->text().trimmed());
        put(b, "latest_funding", m_latest->text().trimmed());
        put(b, "latest_funding_amount", m_latestAmount->text().trimmed());
        put(b, "last_raised_at", m_raisedAt->text().trimmed());
        put(b, "number_of_retail_locations", m_retail->text().trimmed());
        return b;
    }

private:
    TextEditingController *m_employees, *m_total, *m_latest, *m_latestAmount, *m_raisedAt, *m_retail;
};

// Edits a single link. removeHttpsPrefix() prepares the stored link for the field and withScheme()
// prepares the typed one for the request, so a change to one of them has to be matched in the
// other.
class CompanySocialForm : public CompanyDrawerForm {
public:
    CompanySocialForm(const CompanyDetailsModel& c, CompanyDrawerSaved onSaved)
        : CompanyDrawerForm(c,
            { QStringLiteral("Edit Social Media"), QStringLiteral("Social media updated successfully"),
                QStringLiteral("Failed to update social media"), QStringLiteral("Error updating social media: ") },
            std::move(onSaved))
    {
        m_linkedin = text(AddCompanyController::removeHttpsPrefix(c.companyLinkedinUrl.value_or(QString())));
        addField(QStringLiteral("LinkedIn URL"), false,
            field(QStringLiteral("linkedin"), m_linkedin, QStringLiteral("eg: linkedin.com/company/harborpine"),
                TextInputType::url, [](const QString& v) -> std::optional<QString> {
                    // Empty text passes this test, which is what lets the user remove the link.
                    if (!company_drawers::isValidUrl(v))
                        return QStringLiteral("Please enter a valid URL");
                    return std::nullopt;
                }));
    }

protected:
    json::Object body() const override
    {
        json::Object b;
        put(b, "company_name", m_company.companyName.trimmed());
        // Emptied, the link is sent empty and the stored one goes.
        put(b, "linkedin", AddCompanyController::withScheme(m_linkedin->text()));
        return b;
    }

private:
    TextEditingController* m_linkedin;
};

// The value the drawer closes with is ignored, because a successful save is reported through
// onSaved. The coroutine is tied to `context`, the widget the drawer was opened from.
void openCompanyDrawer(QWidget* context, QWidget* form)
{
    QCoro::connect(showDesktopEditDrawerValue(context, form), context, [](const std::optional<QVariant>&) {});
}

} // namespace

// The form copies the company and takes over the callback, so neither has to be kept by the caller
// while the drawer is open.
void showCompanyDetailsEditDrawer(const CompanyDetailsModel& company, QWidget* context, CompanyDrawerSaved onSaved)
{
    openCompanyDrawer(context, new CompanyDetailsForm(company, std::move(onSaved)));
}

void showCompanyFinancialInfoEditDrawer(
    const CompanyDetailsModel& company, QWidget* context, CompanyDrawerSaved onSaved)
{
    openCompanyDrawer(context, new CompanyFinancialForm(company, std::move(onSaved)));
}

void showCompanySocialMediaEditDrawer(const CompanyDetailsModel& company, QWidget* context, CompanyDrawerSaved onSaved)
{
    openCompanyDrawer(context, new CompanySocialForm(company, std::move(onSaved)));
}
