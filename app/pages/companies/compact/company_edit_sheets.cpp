/*
 * Shows three bottom sheets that edit parts of a company and send the changed values to the
 * server. Each `show` builds a `SheetFrame`, fills it with the company's stored values and hands
 * it to the overlay host. SAVE starts the sheet's own save coroutine, which collects the fields
 * into a JSON body and passes it to `sendUpdate`; that call handles the busy state, the messages,
 * the closing and `onSaved`. The phone and link helpers turn stored text into what the fields show
 * and back again. Since a sheet can be closed while a request or picker is open, the coroutines
 * check a QPointer before touching it again.
 */
#include "pages/companies/compact/company_edit_sheets.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/sheet_header.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/contact_profile_writes.h"
#include "controller/country_controller.h"
#include "controller/home_options.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/company/company_details.h"
#include "pages/shared/records/compact_form_parts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"
#include "pages/shared/records/option_pick.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace compact_company_sheets {

// Doubles as the object name and as the mark by which `addField` exempts this field from the
// digits filter, so both employee fields must use it.
constexpr const char* kEmployeesField = "employeesField";

// The frame of the sheets: the title, CLOSE and SAVE over the scrolling form.
class SheetFrame : public QWidget {
public:
    // `save` is handed in before the fields exist and runs only on a click. It receives the sheet
    // as its argument, so a closure needs no pointer to a sheet that is still being built.
    SheetFrame(const QString& title, std::function<QCoro::Task<>(SheetFrame*)> save)
        : m_save(std::move(save))
    {
        setObjectName(QStringLiteral("companyEditSheet"));
        form = new AppForm(this);
        auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
        header = new SheetHeader(title, this);
        v->addWidget(header);
        v->addWidget(profile::rule(tokens::kPanelBorder));
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget;
        fields = box::column(body, QMargins(16, 16, 16, 24), 8);
        scroll->setWidget(body);
        v->addWidget(scroll, 1);
        connect(header->closeButton(), &QPushButton::clicked, this, [this] { dismiss(); });
        connect(header->saveButton(), &QPushButton::clicked, this, [this] {
            // Ignores further clicks while a request is out, so one sheet does not send two
            // updates at once. The flag is set in `sendUpdate`, after the form has been checked.
            if (!saving)
                core::lifetimeOf(this).start(m_save(this));
        });
    }

    AppTextField* addField(const QString& caption, const QString& value, const QString& hint, const char* name,
        TextInputType keyboard = TextInputType::text, Validator validator = {}, const QString& prefix = {})
    {
        AppTextField::Options o;
        o.initialValue = value;
        o.hintText = hint;
        o.keyboardType = keyboard;
        // Employees are stored as ranges ("1-10", "10001+"): typed as written.
        if (keyboard == TextInputType::number && qstrcmp(name, kEmployeesField) != 0)
            o.inputFormatters = { InputFormatters::digitsOnly() };
        o.validator = std::move(validator);
        o.prefixText = prefix;
        // Ties the field to the sheet's form, which is how `form->validate()` reaches its
        // validator.
        o.form = form;
        o.borderRadius = 8;
        auto* f = new AppTextField(o, this);
        f->setObjectName(QString::fromLatin1(name));
        addCaptioned(caption, f);
        return f;
    }

    void addCaptioned(const QString& caption, QWidget* input) { compact_form::addCaptioned(fields, caption, input, 8); }

    void setSaving(bool on)
    {
        saving = on;
        header->setSaving(on);
    }

    void dismiss()
    {
        // Does nothing when the sheet is not inside a bottom sheet frame.
        if (auto* frame = BottomSheetFrame::enclosing(this))
            frame->dismiss();
    }

    // Takes over the sheet: it is either handed to the bottom sheet or deleted here. Callers pass
    // the null result on, so `show` returns null when there is no overlay host.
    static SheetFrame* open(SheetFrame* sheet, double heightFactor)
    {
        OverlayHost* host = OverlayHost::instance();
        if (!host) {
            delete sheet;
            return nullptr;
        }
        BottomSheetOptions o;
        // A share of the host's height with the fraction cut off: a host 801 high and a factor of
        // 0.85 give 680.
        o.height = int(host->height() * heightFactor);
        BottomSheetFrame::open(sheet, o);
        return sheet;
    }

    AppForm* form = nullptr;
    QVBoxLayout* fields = nullptr;
    SheetHeader* header = nullptr;
    bool saving = false;

private:
    std::function<QCoro::Task<>(SheetFrame*)> m_save;
};

// The messages of one save. They are passed by value because `sendUpdate` still needs them after
// its wait.
struct SheetTexts {
    QString success;
    QString fallback; // a refusal without a readable reason
    QString errorPrefix; // before the transport error
};

// Sends `body`; closes and runs `onSaved` on success, else tells why.
QCoro::Task<> sendUpdate(
    QPointer<SheetFrame> sheet, qint64 id, json::Object body, SheetTexts texts, std::function<void()> onSaved)
{
    // Used without a check, so the sheet must be alive when this is called. The arguments are
    // copies owned by the coroutine, which keeps them valid even if the sheet and its save closure
    // are gone after the wait.
    sheet->setSaving(true);
    const EndpointReply r = co_await contact_profile_writes::saveCompany(id, std::move(body), texts.fallback);
    // Dismissed meanwhile: the answer is dropped.
    if (!sheet)
        co_return;
    sheet->setSaving(false);
    // No answer is told apart from a refusal: here the transport error gets the prefix, while a
    // refusal at the end shows its own text. In both cases the sheet stays open with what the user
    // typed, ready for another SAVE.
    if (r.unanswered()) {
        customSnackBar(texts.errorPrefix + r.error, ToastType::failed);
        co_return;
    }
    if (r.ok()) {
        customSnackBar(texts.success, ToastType::success);
        sheet->dismiss();
        // Runs after the closing and touches only the coroutine's own copy, so it does not depend
        // on the sheet still existing.
        if (onSaved)
            onSaved();
        co_return;
    }
    customSnackBar(r.error, ToastType::failed);
}

// Trimmed so that a value of nothing but spaces counts as not stored when the financial sheet
// decides which keys to send.
QString storedText(const json::Value& v)
{
    return json::displayText(v).trimmed();
}

// The core details: name, e-mail, industry, employees, the two phones and
// the place. Every key goes in the body, an emptied field as "".
class CompanyDetailsSheet : public SheetFrame {
public:
    CompanyDetailsSheet(const CompanyDetailsModel& company, std::function<void()> onSaved)
        : SheetFrame(QStringLiteral("Edit Company Details"),
            [](SheetFrame* s) { return static_cast<CompanyDetailsSheet*>(s)->save(); })
        , m_id(company.id)
        , m_onSaved(std::move(onSaved))
    {
        m_countries = core::findOrPut<CountryController>();
        // The controller is shared, so the list is loaded only if it is empty and no one else is
        // loading it.
        if (m_countries->countries.peek().isEmpty() && !m_countries->isLoading.peek())
            core::lifetimeOf(this).start(m_countries->loadCountries());

        m_storedIndustry = company.industry;
        if (!company.industry.isEmpty())
            m_industry = std::optional<QString>(company.industry);
        // The e-mail a record keeps in its corporate phone is its e-mail.
        QString email;
        if (company.emails.is_array() && !company.emails.as_array().empty())
            email = json::displayText(company.emails.as_array().front());
        // An "@" marks the corporate phone as an e-mail address. It fills the e-mail field only if
        // the record has no e-mail of its own.
        const bool mailInPhone = company.corporatePhone.contains(u'@');
        if (email.trimmed().isEmpty() && mailInPhone)
            email = company.corporatePhone.trimmed();
        fillPhone(m_companyPhone, m_companyCode, m_companyStored, company.companyPhone);
        // The corporate phone field then starts empty with nothing stored behind it, so a save
        // sends "" for that key unless a number is typed.
        if (mailInPhone)
            m_corporateCode = std::nullopt;
        else
            fillPhone(m_corporatePhone, m_corporateCode, m_corporateStored, company.corporatePhone);
        // No country of its own: the detected one.
        const QString country
            = company.companyCountry.isEmpty() ? m_countries->countryName.peek() : company.companyCountry;
        // Set before the phone fields are built, because both of them are bound to this same
        // value.
        m_country = country.isEmpty() ? std::nullopt : std::optional<QString>(country);

        m_name = addField(QStringLiteral("Company Name *"), company.companyName,
            QStringLiteral("eg: www.harborpine.example"), "companyNameField", TextInputType::text,
            requiredRule(QStringLiteral("Please enter company name")));
        m_email = addField(QStringLiteral("Email *"), email, QStringLiteral("eg: hello@harborpine.example"),
            "emailField", TextInputType::emailAddress, &patterns::recordEmailMessage);
        m_industryField = new CustomPickerField(m_industry.peek(), QStringLiteral("eg: Technology"), std::nullopt,
            [this] { core::lifetimeOf(this).start(pickIndustry()); });
        m_industryField->setBorderRadius(8);
        m_industryField->setObjectName(QStringLiteral("industryField"));
        addCaptioned(QStringLiteral("Industry"), m_industryField);
        m_employees = addField(QStringLiteral("Employees"), company.employees, QStringLiteral("eg: 1000"),
            kEmployeesField, TextInputType::number);
        addCaptioned(QStringLiteral("Company Phone"),
            phoneField(m_companyPhone, m_companyCode, m_companyStored, "companyPhoneField"));
        addCaptioned(QStringLiteral("Corporate Phone"),
            phoneField(m_corporatePhone, m_corporateCode, m_corporateStored, "corporatePhoneField"));
        // Reads the country after the phone fields exist, so it starts from whatever value they
        // left in it. Later changes arrive through the subscription below, which ends with this
        // field.
        m_countryField = new CustomPickerField(m_country.peek(), QStringLiteral("India"), std::nullopt,
            [this] { core::lifetimeOf(this).start(pickCountry()); });
        m_countryField->setBorderRadius(8);
        m_countryField->setObjectName(QStringLiteral("countryField"));
        addCaptioned(QStringLiteral("Country"), m_countryField);
        // A dial code picked in a phone field picks its country too.
        m_country.changes(
            core::lifetimeOf(m_countryField), [this](const std::optional<QString>& v) { m_countryField->setValue(v); });
        m_state = addField(QStringLiteral("State"), company.companyState.value_or(QString()),
            QStringLiteral("eg: California"), "stateField");
        m_city = addField(QStringLiteral("City"), company.companyCity.value_or(QString()),
            QStringLiteral("eg: Los Angeles"), "cityField");
        fields->addStretch(1);
    }

    // Empty passes; else a dial code and exactly ten digits.
    static std::optional<QString> phoneRule(const QString& text, const std::optional<QString>& dialCode)
    {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        if (!dialCode || dialCode->isEmpty())
            return QStringLiteral("Please select country code");
        int digits = 0;
        // Counts ASCII digits and skips everything else, so "98765 43210" passes with ten. A
        // number typed with its country code, such as "+91 98765 43210", has twelve and is
        // refused.
        for (QChar c : text)
            if (c >= u'0' && c <= u'9')
                ++digits;
        if (digits != 10)
            return QStringLiteral("Please enter a valid 10-digit phone number");
        return std::nullopt;
    }

private:
    // A stored phone as the sheet opened it: while neither its number nor
    // its code is changed it is sent back as it came, and the form's rules
    // (ten digits, a code) do not hold it back.
    struct StoredPhone {
        QString stored;
        QString shownNumber;
        std::optional<QString> shownCode;

        bool untouched(const TextEditingController& field, const std::optional<QString>& code) const
        {
            // A blank stored phone never counts as untouched, so an empty field goes through the
            // ordinary rule, which accepts it. Both number and code must match: choosing another
            // code for the same number is an edit.
            return !stored.trimmed().isEmpty() && field.text() == shownNumber && code == shownCode;
        }
    };

    static void fillPhone(
        TextEditingController& field, core::Rx<std::optional<QString>>& code, StoredPhone& kept, const QString& stored)
    {
        // Text that cannot be split into code and number is shown whole with no code. It can still
        // be saved as long as it is left alone; once edited, it needs a code and ten digits.
        if (const auto split = CountryCodePickerField::parsePhoneNumber(stored)) {
            code = std::optional<QString>(split->countryCode);
            field.setText(split->number.trimmed());
        } else {
            code = std::nullopt;
            field.setText(stored);
        }
        kept = { stored, field.text(), code.peek() };
    }

    QWidget* phoneField(
        TextEditingController& field, core::Rx<std::optional<QString>>& code, StoredPhone& kept, const char* name)
    {
        CountryCodePickerField::Binding b;
        b.compact = true;
        b.controller = &field;
        b.countryCode = &code;
        b.countryName = &m_country;
        b.hint = QStringLiteral("eg: +91 9876543210");
        // Captures references to the sheet's members, so the number, the code and the kept phone
        // are read as they are at the moment of checking.
        b.validator = [&field, &code, &kept](const QString& v) -> std::optional<QString> {
            if (kept.untouched(field, code.peek()))
                return std::nullopt;
            return phoneRule(v, code.peek());
        };
        b.form = form;
        auto* f = new CountryCodePickerField(std::move(b), this);
        f->setObjectName(QString::fromLatin1(name));
        // As the field shows it, should it have tidied the stored text.
        kept.shownNumber = field.text();
        kept.shownCode = code.peek();
        return f;
    }

    static QString composed(
        const TextEditingController& field, const std::optional<QString>& code, const StoredPhone& kept)
    {
        // Returns the stored text exactly, with its own spacing and prefix, so saving other fields
        // does not rewrite the phone.
        if (kept.untouched(field, code))
            return kept.stored;
        const QString typed = field.text().trimmed();
        // Code "91" with "9876543210" gives "+919876543210". An emptied number gives "" even if a
        // code is still chosen, so a bare code is not sent.
        if (code && !code->isEmpty() && !typed.isEmpty())
            return QStringLiteral("+") + *code + typed;
        return typed;
    }

    QCoro::Task<> pickCountry()
    {
        QPointer<CompanyDetailsSheet> self(this);
        const QPointer<CountryController> countries(m_countries);
        const auto picked = co_await option_pick::pickCountry(countries, QStringLiteral("Select Country"));
        // Setting the value is enough: the subscription made in the constructor updates the field,
        // and the phone fields share the same value. A closed picker leaves the country as it was.
        if (self && picked)
            m_country = std::optional<QString>(*picked);
    }

    QCoro::Task<> pickIndustry()
    {
        QPointer<CompanyDetailsSheet> self(this);
        const QPointer<QObject> owner(this);
        const auto picked = co_await option_pick::pickIndustry(owner, false);
        if (!self || !picked)
            co_return;
        // Nothing listens to this value, so the field has to be updated by hand in the next line.
        m_industry = std::optional<QString>(*picked);
        m_industryField->setValue(*picked);
    }

    QCoro::Task<> save()
    {
        // Checks the whole form first, so nothing is sent while a name, e-mail or phone breaks its
        // rule.
        if (!form->validate()) {
            customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
            co_return;
        }
        json::Object body;
        const auto put = [&body](std::string_view key, const QString& value) { body[key] = json::fromQString(value); };
        put("company_name", m_name->text().trimmed());
        put("email", m_email->text().trimmed());
        // With nothing picked or stored this comes out as "", which is still sent.
        put("industry", m_industry.peek().value_or(m_storedIndustry).trimmed());
        put("employees", m_employees->text().trimmed());
        // Each phone must go with its own code and kept record, the same three that `phoneField`
        // was given.
        put("phone", composed(m_companyPhone, m_companyCode.peek(), m_companyStored));
        put("corporate_phone", composed(m_corporatePhone, m_corporateCode.peek(), m_corporateStored));
        put("company_country", m_country.peek().value_or(QString()).trimmed());
        put("company_state", m_state->text().trimmed());
        put("company_city", m_city->text().trimmed());
        co_await sendUpdate(QPointer<SheetFrame>(this), m_id, std::move(body),
            { QStringLiteral("Company details updated successfully"),
                QStringLiteral("Failed to update company details"),
                QStringLiteral("Error updating company details: ") },
            m_onSaved);
    }

    qint64 m_id = 0;
    std::function<void()> m_onSaved;
    QPointer<CountryController> m_countries;
    QString m_storedIndustry; // the fallback when no industry is picked
    TextEditingController m_companyPhone;
    TextEditingController m_corporatePhone;
    core::Rx<std::optional<QString>> m_companyCode; // digits, no "+"
    core::Rx<std::optional<QString>> m_corporateCode;
    StoredPhone m_companyStored;
    StoredPhone m_corporateStored;
    core::Rx<std::optional<QString>> m_country;
    core::Rx<std::optional<QString>> m_industry;
    AppTextField* m_name = nullptr;
    AppTextField* m_email = nullptr;
    AppTextField* m_employees = nullptr;
    AppTextField* m_state = nullptr;
    AppTextField* m_city = nullptr;
    CustomPickerField* m_industryField = nullptr;
    CustomPickerField* m_countryField = nullptr;
};

} // namespace compact_company_sheets

QWidget* CompanyDetailsBottomSheet::show(const CompanyDetailsModel& company, std::function<void()> onSaved)
{
    using compact_company_sheets::SheetFrame;
    // The height factor leaves part of the page visible above the sheet: 680 of a host 800 high.
    return SheetFrame::open(new compact_company_sheets::CompanyDetailsSheet(company, std::move(onSaved)), 0.85);
}

std::optional<QString> CompanyDetailsBottomSheet::phoneRule(const QString& text, const std::optional<QString>& dialCode)
{
    // Makes the rule available without opening a sheet.
    return compact_company_sheets::CompanyDetailsSheet::phoneRule(text, dialCode);
}

QWidget* CompanyFinancialInfoBottomSheet::show(const CompanyDetailsModel& company, std::function<void()> onSaved)
{
    using compact_company_sheets::SheetFrame;
    // Joins a body key to its field and to the trimmed text the record held when the sheet opened.
    // The keys point to string literals, so they outlive the local table below.
    struct Row {
        const char* key;
        AppTextField* field;
        QString stored;
    };
    // Shared with the save closure, which has to be made before the frame and therefore before the
    // fields. Both holders are filled below, ahead of any click.
    auto rows = std::make_shared<QList<Row>>();
    auto fields = std::make_shared<std::pair<AppTextField*, AppTextField*>>();
    const qint64 id = company.id;
    const QString name = company.companyName.trimmed();
    auto* sheet = new SheetFrame(
        QStringLiteral("Edit Financial Info"), [rows, fields, id, name, onSaved](SheetFrame* s) -> QCoro::Task<> {
            // These three keys are in every request, even when empty. The name is not editable
            // here and goes along as stored.
            json::Object body { { "company_name", json::fromQString(name) },
                { "employees", json::fromQString(fields->first->text().trimmed()) },
                { "annual_revenue", json::fromQString(fields->second->text().trimmed()) } };
            for (const Row& r : *rows) {
                // The key is left out only if the field was blank and still is. A stored "$50M"
                // that is emptied sends "", while a figure that was never there is not mentioned.
                const QString typed = r.field->text().trimmed();
                // A figure the user emptied goes as "", so the stored one goes too.
                if (!typed.isEmpty() || !r.stored.isEmpty())
                    body[r.key] = json::fromQString(typed);
            }
            // The closure and its captures live inside the sheet, which may be gone after this
            // wait, so nothing here reads them afterwards.
            co_await compact_company_sheets::sendUpdate(QPointer<SheetFrame>(s), id, std::move(body),
                { QStringLiteral("Financial information updated successfully"),
                    QStringLiteral("Failed to update financial information"),
                    QStringLiteral("Error updating financial information: ") },
                onSaved);
        });
    fields->first = sheet->addField(QStringLiteral("Employees"), company.employees, QStringLiteral("eg: 1000"),
        compact_company_sheets::kEmployeesField, TextInputType::number);
    fields->second = sheet->addField(
        QStringLiteral("Annual Revenue"), company.annualRevenue, QStringLiteral("eg: $10M"), "annualRevenueField");
    // One row per optional figure. The key serves as the field's object name too, and the value
    // pointers into `company` are read only before `show` returns.
    const struct {
        const char* key;
        const char* label;
        const char* hint;
        const json::Value* value;
        TextInputType keyboard;
    } table[] = {
        { "total_funding", "Total Funding", "eg: $50M", &company.totalFunding, TextInputType::text },
        { "latest_funding", "Latest Funding", "eg: Series C", &company.latestFunding, TextInputType::text },
        { "latest_funding_amount", "Latest Funding Amount", "eg: $20M", &company.latestFundingAmount,
            TextInputType::text },
        { "last_raised_at", "Last Raised At", "eg: 2023-01-15", &company.lastRaisedAt, TextInputType::text },
        { "number_of_retail_locations", "Retail Locations", "eg: 50", &company.numberOfRetailLocations,
            TextInputType::number },
    };
    for (const auto& t : table) {
        const QString stored = compact_company_sheets::storedText(*t.value);
        // The number keyboard also brings the digits filter of `addField`, so free text such as
        // "Series C" needs the text type.
        AppTextField* f = sheet->addField(
            QString::fromLatin1(t.label), json::displayText(*t.value), QString::fromLatin1(t.hint), t.key, t.keyboard);
        rows->append({ t.key, f, stored });
    }
    sheet->fields->addStretch(1);
    return SheetFrame::open(sheet, 0.85);
}

QString CompanySocialMediaBottomSheet::editableLink(const QString& stored)
{
    // The field shows the https scheme as a fixed prefix, so it is cut from the text to avoid
    // showing it twice. The cuts of 8 and 7 are the lengths of the two schemes.
    QString t = stored.trimmed();
    if (t.startsWith(QLatin1String("https://")))
        t = t.mid(8);
    else if (t.startsWith(QLatin1String("http://")))
        t = t.mid(7);
    return t;
}

QString CompanySocialMediaBottomSheet::completedLink(const QString& typed)
{
    const QString t = typed.trimmed();
    // Blank stays blank instead of turning into a bare scheme; the save relies on this to
    // recognise an emptied link.
    if (t.isEmpty())
        return QString();
    // A pasted address with its own scheme is kept as typed, in any letter case. Anything else
    // gets the https scheme in front.
    if (t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return t;
    return QStringLiteral("https://") + t;
}

std::optional<QString> CompanySocialMediaBottomSheet::validateLink(const QString& text)
{
    // Both links are optional. Only a truly empty text passes here: a text of spaces goes on and
    // is refused, having neither scheme nor dot.
    if (text.isEmpty())
        return std::nullopt;
    const QString t = text.trimmed().toLower();
    // A light check, not a full parse: a dot anywhere or the https scheme is enough. "localhost"
    // alone is refused, but passes with the https scheme in front.
    if (t.startsWith(QLatin1String("https://")) || text.contains(u'.'))
        return std::nullopt;
    return QStringLiteral("Please enter a valid URL");
}

QWidget* CompanySocialMediaBottomSheet::show(const CompanyDetailsModel& company, std::function<void()> onSaved)
{
    using compact_company_sheets::SheetFrame;
    // Shared for the same reason as in the financial sheet: the closure exists before the two
    // fields do.
    auto fields = std::make_shared<std::pair<AppTextField*, AppTextField*>>();
    const qint64 id = company.id;
    const QString name = company.companyName.trimmed();
    // Kept trimmed for two uses: the text shown in the field, and the later test whether there was
    // a link to clear.
    const QString storedSite = company.website.trimmed();
    const QString storedLinkedin = company.companyLinkedinUrl.value_or(QString()).trimmed();
    auto* sheet = new SheetFrame(QStringLiteral("Edit Social Media"),
        [fields, id, name, onSaved, storedSite, storedLinkedin](SheetFrame* s) -> QCoro::Task<> {
            // Runs the link rules before anything is completed or sent, so they judge the text as
            // typed, without the added scheme.
            if (!s->form->validate()) {
                customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
                co_return;
            }
            json::Object body;
            body["company_name"] = json::fromQString(name);
            const QString website = completedLink(fields->first->text());
            const QString linkedin = completedLink(fields->second->text());
            // An emptied link goes as "", so the stored one goes too.
            if (!website.isEmpty() || !storedSite.isEmpty())
                body["website"] = json::fromQString(website);
            if (!linkedin.isEmpty() || !storedLinkedin.isEmpty())
                body["linkedin"] = json::fromQString(linkedin);
            co_await compact_company_sheets::sendUpdate(QPointer<SheetFrame>(s), id, std::move(body),
                { QStringLiteral("Social media updated successfully"), QStringLiteral("Failed to update social media"),
                    QStringLiteral("Error updating social media: ") },
                onSaved);
        });
    fields->first
        = sheet->addField(QStringLiteral("Website"), editableLink(storedSite), QStringLiteral("harborpine.example"),
            "websiteField", TextInputType::url, &validateLink, QStringLiteral("https://"));
    fields->second = sheet->addField(QStringLiteral("LinkedIn URL"), editableLink(storedLinkedin),
        QStringLiteral("eg: linkedin.com/company/harbor-pine"), "linkedinField", TextInputType::url, &validateLink,
        QStringLiteral("https://"));
    sheet->fields->addStretch(1);
    // Two fields need less room, so this sheet takes half of the host's height: 400 of 800.
    return SheetFrame::open(sheet, 0.5);
}
