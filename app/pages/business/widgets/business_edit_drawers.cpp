/*
 * Turns the fields of three edit drawers into update bodies and sends them through one shared save
 * path. Each form copies the record, fills its text controllers from it and overrides body(),
 * which calls the matching builder in business_drawers. BusinessDrawerForm::save() validates,
 * sends that body with the record's id and reports the outcome. The builders depend only on their
 * arguments, so they can be used without a drawer.
 */
#include "pages/business/widgets/business_edit_drawers.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "core/service_locator.h"
#include "pages/shared/profile/contact_drawer_form.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"

#include <QPointer>

namespace business_drawers {

// The base of all three bodies: an update carries these four keys even when its drawer edits none
// of them. The status is worked out from isActive, not copied from the record's status text.
json::Object identityKeys(const Business& record)
{
    json::Object b { { "business_name", json::fromQString(record.businessName.trimmed()) },
        { "contact_person", json::fromQString(record.user.name.trimmed()) },
        { "email", json::fromQString(record.user.email.trimmed()) },
        { "status", record.isActive ? "Active" : "Inactive" } };
    return b;
}

json::Object detailsBody(const Business& record, const QString& name, const QString& address, const QString& city,
    const QString& state, const std::optional<QString>& country, const QString& zip)
{
    // The stored values go in first and the edited ones replace them, so the order matters:
    // reversed, the old business name would overwrite the new one.
    json::Object b = identityKeys(record);
    b["business_name"] = json::fromQString(name.trimmed());
    b["address"] = json::fromQString(address.trimmed());
    b["city"] = json::fromQString(city.trimmed());
    b["state"] = json::fromQString(state.trimmed());
    // No country is sent as an empty string; the key itself is always present. A cleared address,
    // city, state or zip code goes out as an empty string in the same way.
    b["country"] = json::fromQString(country.value_or(QString()).trimmed());
    b["zip_code"] = json::fromQString(zip.trimmed());
    return b;
}

json::Object contactBody(const Business& record, const QString& name, const QString& email, const QString& phone)
{
    // Name and e-mail from the form replace the stored ones, while the business name and status go
    // out as the record has them.
    json::Object b = identityKeys(record);
    b["contact_person"] = json::fromQString(name.trimmed());
    b["email"] = json::fromQString(email.trimmed());
    b["phone_number"] = json::fromQString(phone.trimmed());
    return b;
}

json::Object socialBody(
    const Business& record, const QString& website, const QString& linkedin, const QString& facebook, const QString& x)
{
    // None of the four links belongs to the identity keys, so these lines add to the body and
    // replace nothing in it.
    json::Object b = identityKeys(record);
    b["website_url"] = json::fromQString(ensureHttps(website));
    b["linkedin_url"] = json::fromQString(ensureHttps(linkedin));
    b["facebook_url"] = json::fromQString(ensureHttps(facebook));
    b["twitter_url"] = json::fromQString(ensureHttps(x));
    return b;
}

QString ensureHttps(const QString& link)
{
    const QString t = link.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://")))
        return t;
    return QStringLiteral("https://") + t;
}

} // namespace business_drawers

namespace {

// Blanks alone count as missing: "  " returns the message. No value means the field passes, as the
// form's validators expect.
std::optional<QString> businessRequired(const QString& value, const QString& message)
{
    if (value.trimmed().isEmpty())
        return message;
    return std::nullopt;
}

// What the three drawers share: the record, the one update and its outcome.
class BusinessDrawerForm : public contact_drawers::DrawerFormBase {
public:
    // The record is copied into the form, so the caller's reference need not outlive the
    // constructor, and later changes to the caller's record do not reach the drawer.
    BusinessDrawerForm(const Business& record, const QString& title, const QString& objectName,
        std::function<void()> onSaved, QString failure, QString success)
        : DrawerFormBase(title, QStringLiteral("UPDATE"), std::move(onSaved))
        , m_record(record)
        , m_failure(std::move(failure))
        , m_success(std::move(success))
    {
        setObjectName(objectName);
    }

protected:
    // Called by save() once validation has passed, so an override can read its fields without
    // checking them again.
    virtual json::Object body() const = 0;

    QCoro::Task<> save() override
    {
        // A failed check ends here, before beginSave(), so there is no saving state to undo.
        if (!form()->validate()) {
            customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
            co_return;
        }
        beginSave();
        // The drawer can be destroyed while the request is under way, so no member may be touched
        // after the wait until this guard is tested. The update itself belongs to the controller.
        // body() is evaluated before the wait, so text typed later is not part of this request.
        QPointer<BusinessDrawerForm> self(this);
        const EndpointReply r = co_await core::findOrPut<BusinessController>()->updateFromDrawer(m_record.id, body());
        if (!self)
            co_return;
        // Ends the saving state for every outcome, so after a failure the user can correct the
        // fields and try again.
        endSave();
        // Three outcomes: success finishes the drawer with its message; no answer shows the
        // failure text with the transport error after it; a refusal takes its text from the
        // reply's body, with the failure text handed along.
        if (r.ok())
            finish(m_success);
        else if (r.unanswered())
            customSnackBar(m_failure + QStringLiteral(": ") + r.error, ToastType::failed);
        else
            customSnackBar(contact_drawers::refusalText(r.body, m_failure), ToastType::failed);
    }

    Business m_record;
    QString m_failure;
    QString m_success;
};

class BusinessDetailsForm : public BusinessDrawerForm {
public:
    BusinessDetailsForm(const Business& record, std::function<void()> onSaved)
        : BusinessDrawerForm(record, QStringLiteral("Edit Business Details"), QStringLiteral("businessDetailsDrawer"),
            std::move(onSaved), QStringLiteral("Failed to update business details"),
            QStringLiteral("Business details updated successfully"))
    {
        m_countries = core::findOrPut<CountryController>();
        m_name = text(record.businessName);
        // Each text controller is filled from the record before its field is built, so the drawer
        // opens with the stored values and an untouched field sends its old value back.
        m_address = text(record.address);
        m_city = text(record.city);
        m_state = text(record.state);
        m_zip = text(record.zipCode.value_or(QString()));
        // A record without a country keeps none until one is picked.
        if (!record.country.trimmed().isEmpty())
            m_country = record.country.trimmed();
        addField(QStringLiteral("Business Name"), true,
            field(m_name, QStringLiteral("eg: Morvant Pvt Ltd"), TextInputType::text,
                [](const QString& v) { return businessRequired(v, QStringLiteral("Please enter business name")); }));
        // Built by hand instead of through field(), because the address needs three lines. It
        // therefore has to be given the form explicitly.
        DrawerTextField::Options address;
        address.controller = m_address;
        address.hint = QStringLiteral("eg: 123 Main St, Suite 100");
        address.maxLines = 3;
        address.form = form();
        addField(QStringLiteral("Address"), false, new DrawerTextField(std::move(address)));
        addField(QStringLiteral("City"), false, field(m_city, QStringLiteral("eg: Los Angeles")));
        addField(QStringLiteral("State"), false, field(m_state, QStringLiteral("eg: California")));
        // The names are those already loaded when the drawer opens; a missing controller counts as
        // none. With no names the hint says that they are loading, otherwise it shows an example.
        const QStringList names = m_countries ? QStringList(m_countries->countries.peek()) : QStringList();
        auto* picker = new DrawerPickerField<QString>(
            m_country, names.isEmpty() ? QStringLiteral("Loading countries…") : QStringLiteral("India"), names, {});
        // The choice is kept in m_country because the picker has no text controller; body() reads
        // it from there.
        picker->setOnChanged([this](const QString& name) { m_country = name; });
        picker->setObjectName(QStringLiteral("countryPicker"));
        addField(QStringLiteral("Country"), false, picker);
        addField(QStringLiteral("Zip Code"), false, field(m_zip, QStringLiteral("eg: 90001")));
        // Countries are requested only if the shared controller has none yet, so opening the
        // drawer again does not load them a second time.
        if (m_countries && m_countries->countries.peek().isEmpty())
            m_lifetime.start(m_countries->loadCountries());
    }

protected:
    json::Object body() const override
    {
        return business_drawers::detailsBody(
            m_record, m_name->text(), m_address->text(), m_city->text(), m_state->text(), m_country, m_zip->text());
    }

private:
    QPointer<CountryController> m_countries;
    // Left unset until the constructor body runs. body() dereferences all five, so a new field
    // must be created there too.
    TextEditingController *m_name, *m_address, *m_city, *m_state, *m_zip;
    std::optional<QString> m_country;
    // Declared last and so destroyed first, while the members above still exist.
    core::Lifetime m_lifetime { this };
};

class BusinessContactForm : public BusinessDrawerForm {
public:
    BusinessContactForm(const Business& record, std::function<void()> onSaved)
        : BusinessDrawerForm(record, QStringLiteral("Edit Contact Person"), QStringLiteral("businessContactDrawer"),
            std::move(onSaved), QStringLiteral("Failed to update contact person"),
            QStringLiteral("Contact person updated successfully"))
    {
        m_name = text(record.user.name);
        m_email = text(record.user.email);
        // The phone state gets an empty text controller first, and load() then receives the stored
        // contact. The options below copy the controller and the dial code, so they must be filled
        // after load().
        m_phone.controller = text(QString());
        m_phone.load(record.user.contact);
        addField(QStringLiteral("Name"), true,
            field(m_name, QStringLiteral("eg: Priya Sharma"), TextInputType::name, [](const QString& v) {
                return businessRequired(v, QStringLiteral("Please enter contact person name"));
            }));
        addField(QStringLiteral("Email"), true,
            field(m_email, QStringLiteral("eg: priya.sharma@example.com"), TextInputType::emailAddress,
                &patterns::recordEmailMessage));
        PhoneNumberField::Options po;
        po.controller = m_phone.controller;
        po.dialCode = m_phone.dial;
        po.hintText = QStringLiteral("eg: 9876543210");
        // Accepts any text, so the phone number never keeps the drawer from being saved.
        po.validator = [](const QString&) { return std::optional<QString>(); };
        po.form = form();
        // Keeps the dial code in one form with a leading "+": "91" is stored as "+91", and "+91"
        // stays unchanged. body() gets the number through m_phone, so a new code must be written
        // there.
        po.onCountryChanged
            = [this](const QString& code) { m_phone.dial = code.startsWith(u'+') ? code : QStringLiteral("+") + code; };
        auto* phoneField = new PhoneNumberField(std::move(po));
        phoneField->setObjectName(QStringLiteral("contactPhoneField"));
        phoneField->setFixedHeight(44);
        addField(QStringLiteral("Contact"), false, phoneField);
    }

protected:
    json::Object body() const override
    {
        return business_drawers::contactBody(m_record, m_name->text(), m_email->text(), m_phone.value());
    }

private:
    TextEditingController *m_name, *m_email;
    contact_drawers::PhoneState m_phone;
};

class BusinessSocialForm : public BusinessDrawerForm {
public:
    BusinessSocialForm(const Business& record, std::function<void()> onSaved)
        : BusinessDrawerForm(record, QStringLiteral("Edit Social Media"), QStringLiteral("businessSocialDrawer"),
            std::move(onSaved), QStringLiteral("Failed to update social media"),
            QStringLiteral("Social media updated successfully"))
    {
        // An absent link opens as an empty field and is sent back as an empty string. These fields
        // have no validator; ensureHttps() completes the links when the body is built.
        m_website = text(record.websiteUrl.value_or(QString()));
        m_linkedin = text(record.linkedinUrl.value_or(QString()));
        m_facebook = text(record.facebookUrl.value_or(QString()));
        m_x = text(record.xTwitterUrl.value_or(QString()));
        addField(QStringLiteral("Website"), false,
            field(m_website, QStringLiteral("eg: https://www.example.com"), TextInputType::url));
        addField(QStringLiteral("LinkedIn URL"), false,
            field(m_linkedin, QStringLiteral("eg: https://www.linkedin.com/company/example"), TextInputType::url));
        addField(QStringLiteral("Facebook URL"), false,
            field(m_facebook, QStringLiteral("eg: https://www.facebook.com/example"), TextInputType::url));
        addField(QStringLiteral("X (Twitter) URL"), false,
            field(m_x, QStringLiteral("eg: https://x.com/example"), TextInputType::url));
    }

protected:
    json::Object body() const override
    {
        return business_drawers::socialBody(
            m_record, m_website->text(), m_linkedin->text(), m_facebook->text(), m_x->text());
    }

private:
    TextEditingController *m_website, *m_linkedin, *m_facebook, *m_x;
};

} // namespace

void showBusinessDetailsEditDrawer(const Business& record, QWidget* context, std::function<void()> onSaved)
{
    // The form is created without a parent and handed straight to openDrawer(), together with the
    // widget it is opened from. The callback is moved along, not copied.
    contact_drawers::openDrawer(context, new BusinessDetailsForm(record, std::move(onSaved)));
}

void showBusinessContactPersonEditDrawer(const Business& record, QWidget* context, std::function<void()> onSaved)
{
    contact_drawers::openDrawer(context, new BusinessContactForm(record, std::move(onSaved)));
}

void showBusinessSocialMediaEditDrawer(const Business& record, QWidget* context, std::function<void()> onSaved)
{
    contact_drawers::openDrawer(context, new BusinessSocialForm(record, std::move(onSaved)));
}
