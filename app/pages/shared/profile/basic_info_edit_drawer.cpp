// The contact's basic information: names, e-mail, phones, job and location.

#include "pages/shared/profile/contact_edit_drawers_desktop.h"

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/contact_profile_writes.h"
#include "controller/deals_controller.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_drawer_form.h"
#include "utils/toast.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using contact_drawers::DrawerFormBase;
using contact_drawers::isValidEmail;
using contact_drawers::openDrawer;
using contact_drawers::PhoneState;

namespace {

// Edits a contact's basic details and sends them as one update. Some inputs differ in shape from
// the stored values: first and last name share one field, tags are a comma-separated line, and
// each phone keeps its dial code apart in a PhoneState. The country picker is rebuilt whenever the
// shared country list or its loading flag changes.
class BasicInfoForm : public DrawerFormBase {
public:
    BasicInfoForm(const ContactDetails& c, DrawerSaved onSaved)
        : DrawerFormBase(QStringLiteral("Basic Information"), QStringLiteral("SAVE"), std::move(onSaved))
        , m_id(c.id)
    {
        // This is a shared instance, so the country list may already be loaded, or be loading,
        // when the form opens.
        m_dd = ContactEditDropdownsController::instance();
        // Both names are joined for editing and split again in save(): "Arjun" with "Mehta" shows
        // as "Arjun Mehta". A missing or empty last name adds no trailing space.
        QString name = c.name;
        if (c.lastName && !c.lastName->isEmpty())
            name += QLatin1Char(' ') + *c.lastName;
        m_name = text(name.trimmed());
        m_title = text(c.title.value_or(QString()));
        m_seniority = text(c.seniority.value_or(QString()));
        m_state = text(c.state);
        m_city = text(c.city);
        // The field edits the contact's tags (sent back as `product_tags`).
        m_tags = text(c.tagNames.join(QStringLiteral(", ")));
        m_email = text(c.email.value_or(QString()));
        m_secondary = text(c.secondaryEmail);
        // Both controllers are set before load() runs and before phoneField() copies the pointer
        // into the field's options.
        m_mobile.controller = text({});
        m_work.controller = text({});
        m_mobile.load(c.mobilePhone.value_or(QString()));
        m_work.load(c.corporatePhone.value_or(QString()));
        // An empty stored country is treated as none, so m_country stays unset.
        if (c.country && !c.country->isEmpty())
            m_country = *c.country;

        // Both e-mail fields may be blank, so only non-blank text is checked. It is trimmed first,
        // matching what save() sends.
        const auto emailRule = [](const QString& v) -> std::optional<QString> {
            if (!v.trimmed().isEmpty() && !isValidEmail(v.trimmed()))
                return QStringLiteral("Please enter a valid email");
            return std::nullopt;
        };
        addField(QStringLiteral("Name"), true,
            field(m_name, QStringLiteral("eg: Arjun Mehta"), TextInputType::name,
                requiredRule(QStringLiteral("Please enter name"))));
        addField(QStringLiteral("Job Title"), false, field(m_title, QStringLiteral("eg: CTO")));
        addField(QStringLiteral("Seniority"), false, field(m_seniority, QStringLiteral("eg: Manager")));
        // The holder keeps the country's place in the form while the picker inside it is thrown
        // away and rebuilt. Its layout must exist before rebuildCountry() first runs.
        m_countryHolder = new QWidget;
        box::column(m_countryHolder, QMargins(0, 0, 0, 0));
        addField(QStringLiteral("Country"), false, m_countryHolder);
        addField(QStringLiteral("State"), false, field(m_state, QStringLiteral("eg: Karnataka")));
        addField(QStringLiteral("City"), false, field(m_city, QStringLiteral("eg: Bangalore")));
        addField(QStringLiteral("Product Tags"), false,
            field(m_tags, QStringLiteral("Select existing tag or type to create new…")));
        addField(QStringLiteral("Email"), false,
            field(m_email, QStringLiteral("eg: arjun.mehta@example.com"), TextInputType::emailAddress, emailRule));
        addField(QStringLiteral("Secondary Email"), false,
            field(m_secondary, QStringLiteral("eg: arjun.work@example.com"), TextInputType::emailAddress, emailRule));
        addField(QStringLiteral("Mobile Phone"), false, phoneField(m_mobile, &m_mobilePhoneField));
        addField(QStringLiteral("Work Direct Phone"), false, phoneField(m_work, &m_workPhoneField));

        // The watches are set before the load starts, so its changes reach the picker. The direct
        // call to rebuildCountry() fills the holder at once with whatever the controller has now.
        m_dd->countries.changes(m_lifetime, [this](const auto&) { rebuildCountry(); });
        m_dd->countriesLoading.changes(m_lifetime, [this](bool) { rebuildCountry(); });
        rebuildCountry();
        m_lifetime.start(m_dd->ensureCountries());
    }

protected:
    QCoro::Task<> save() override
    {
        if (!form()->validate())
            co_return;
        beginSave();
        static const QRegularExpression ws(QStringLiteral("\\s+"));
        const QStringList words = m_name->text().trimmed().split(ws, Qt::SkipEmptyParts);
        json::Array tags;
        // Skipping empty parts does not drop pieces made of spaces, so each piece is trimmed and
        // tested again: "vip, , new" gives "vip" and "new".
        for (const QString& piece : m_tags->text().trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!piece.trimmed().isEmpty())
                tags.push_back(json::Value(piece.trimmed().toStdString()));
        // The first word becomes the name and the rest the last name: "Anna Maria Lopez" sends
        // "Anna" and "Maria Lopez". A single word sends an empty last name, and an unset country
        // goes out as an empty string.
        json::Object body { { "name", words.value(0).toStdString() },
            { "last_name", words.mid(1).join(QLatin1Char(' ')).toStdString() },
            { "title", m_title->text().trimmed().toStdString() },
            { "seniority", m_seniority->text().trimmed().toStdString() },
            { "country", m_country.value_or(QString()).toStdString() },
            { "state", m_state->text().trimmed().toStdString() }, { "city", m_city->text().trimmed().toStdString() },
            { "product_tags", tags }, { "email", m_email->text().trimmed().toStdString() },
            { "secondary_email", m_secondary->text().trimmed().toStdString() },
            { "mobile_phone", m_mobile.value().toStdString() }, { "corporate_phone", m_work.value().toStdString() } };
        // No member is touched after this await, so no guard on the form is needed here.
        co_await sendContactUpdate(m_id, std::move(body), QStringLiteral("Contact updated successfully"),
            QStringLiteral("Failed to update contact"));
    }

private:
    // The callback below keeps the address of state, so it must be a member of the form and not a
    // local. The built field is also stored through out, so that code outside can change the dial
    // code it shows.
    QWidget* phoneField(PhoneState& state, PhoneNumberField** out)
    {
        PhoneNumberField::Options o;
        o.controller = state.controller;
        o.dialCode = state.dial;
        o.hintText = QStringLiteral("eg. 9876543210");
        // Accepts any text, so this validator does not hold back a save over a phone number.
        o.validator = [](const QString&) { return std::optional<QString>(); };
        o.form = form();
        PhoneState* s = &state;
        // A code picked in the field is written back to the state, which is what save() reads.
        o.onCountryChanged = [s](const QString& code) { s->dial = code; };
        auto* f = new PhoneNumberField(std::move(o));
        // Shows the state's code also when a stored number split to a code no country has.
        f->showDialCode(state.dial);
        *out = f;
        return f;
    }

    void rebuildCountry()
    {
        QLayout* l = m_countryHolder->layout();
        // takeAt() only detaches the item, and deleting a layout item does not delete its widget,
        // so both are deleted. The loop ends when the layout is empty.
        while (QLayoutItem* item = l->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        QStringList names;
        for (const CountryOption& c : m_dd->countries.peek())
            names.append(c.name);
        const QString hint
            = m_dd->countriesLoading.peek() ? QStringLiteral("Loading countries…") : QStringLiteral("Eg. India");
        // The current choice is passed in, so it survives a rebuild when the list arrives late.
        auto* picker = new DrawerPickerField<QString>(m_country, hint, names, {});
        // The field shows what it is given: the choice goes back in.
        picker->setOnChanged([this, picker](const QString& name) {
            m_country = name;
            picker->setValue(name);
            // The first country with the chosen name decides the dial code.
            for (const CountryOption& c : m_dd->countries.peek())
                if (c.name == name) {
                    // A country without a dial code leaves the mobile code as it was. Otherwise a
                    // plus sign is added if missing, so "91" and "+91" both give "+91". The work
                    // phone keeps its own code.
                    if (!c.dialcode.isEmpty()) {
                        m_mobile.dial
                            = c.dialcode.startsWith(QLatin1Char('+')) ? c.dialcode : QStringLiteral("+") + c.dialcode;
                        if (m_mobilePhoneField)
                            m_mobilePhoneField->showDialCode(m_mobile.dial);
                    }
                    break;
                }
        });
        picker->setObjectName(QStringLiteral("countryPicker"));
        l->addWidget(picker);
    }

    qint64 m_id;
    ContactEditDropdownsController* m_dd;
    TextEditingController *m_name, *m_title, *m_seniority, *m_state, *m_city, *m_tags, *m_email, *m_secondary;
    PhoneState m_mobile, m_work;
    // Null until phoneField() stores the built field; the country choice uses it to show the new
    // dial code.
    PhoneNumberField* m_mobilePhoneField = nullptr;
    PhoneNumberField* m_workPhoneField = nullptr;
    // Holds the choice outside the picker, since the picker is replaced on each rebuild.
    std::optional<QString> m_country;
    QWidget* m_countryHolder = nullptr;
    // Declared last, so it is destroyed before the other members that the watches use.
    core::Lifetime m_lifetime { this };
};

} // namespace

// The contact is read only while the form is constructed; the form keeps its id and the field
// values, not the reference.
void showContactBasicInfoEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved)
{
    openDrawer(context, new BasicInfoForm(contact, std::move(onSaved)));
}
