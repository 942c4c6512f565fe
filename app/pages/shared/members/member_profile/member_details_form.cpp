/*
 * Fills an edit form from a member's record and holds what the user enters until a subclass saves
 * it. The constructor settles the starting values, then builds the fields around them. Typed text
 * stays in the field controllers, while dial code, country and flags are written into members by
 * callbacks. The country row is torn down and built again when its choice, the country list or the
 * loading state changes. A save has to pass beginValidSave first.
 */
#include "pages/shared/members/member_profile/member_details_form.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/profile/profile_icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/country_controller.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "models/associated/associated_records.h"
#include "utils/design_tokens.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

MemberDetailsForm::MemberDetailsForm(const TeamDetails& details, Texts texts, std::function<void()> onSaved)
    : DrawerFormBase(QStringLiteral("Edit Personal Details"), QStringLiteral("UPDATE"), std::move(onSaved))
    , m_id(details.id)
{
    setObjectName(texts.objectName);
    m_countries = core::findOrPut<CountryController>();
    const TeamUser& u = details.user;
    QString name = u.name.trimmed();
    // A blank name falls back on first and last name. The outer trim drops the joining space when
    // one of them is empty, so "" and "B" give "B".
    if (name.isEmpty())
        name = QString(u.firstName + u' ' + u.lastName).trimmed();
    m_name = text(name);
    m_email = text(u.email.trimmed());
    // A contact that can't be parsed goes into the phone field whole, so the user still sees it.
    // The dial code then comes from the country controller, or stays unset when that has none.
    const std::optional<ParsedPhone> parsed = CountryCodePickerField::parsePhoneNumber(u.contact);
    m_storedContact = u.contact;
    m_shownNumber = parsed ? parsed->number.trimmed() : u.contact;
    m_phone = text(m_shownNumber);
    if (parsed && !parsed->countryCode.isEmpty())
        m_dialCode = parsed->countryCode;
    else if (m_countries && !m_countries->dialCode.peek().isEmpty())
        m_dialCode = m_countries->dialCode.peek();
    if (const QString country = details.country.trimmed(); !country.isEmpty())
        m_country = country;
    else if (texts.detectedCountry && m_countries && !m_countries->countryName.peek().isEmpty())
        m_country = m_countries->countryName.peek();
    // Copied after both fallbacks, so a code taken from the controller counts as the starting one
    // too. Later picks change m_dialCode alone.
    m_initialDial = m_dialCode;
    m_nda = u.ndaSigned;
    m_partnership = u.partnershipAgreement;

    const QString nameRequired = texts.nameRequired;
    addField(texts.nameLabel, true, field(m_name, texts.nameHint, TextInputType::name, requiredRule(nameRequired)));
    addField(QStringLiteral("Email"), true,
        field(m_email, QStringLiteral("eg: priya.sharma@example.com"), TextInputType::emailAddress,
            &patterns::recordEmailMessage));
    PhoneNumberField::Options po;
    po.controller = m_phone;
    po.dialCode = m_dialCode.value_or(QString());
    po.hintText = QStringLiteral("eg: 1234567890");
    // Passes whatever is typed, in line with the field being optional.
    po.validator = [](const QString&) { return std::optional<QString>(); };
    po.form = form();
    // The code is kept without its plus: "+91" becomes "91", while "" and "+" become no code at
    // all.
    po.onCountryChanged = [this](const QString& code) {
        QString digits = code;
        if (digits.startsWith(QLatin1Char('+')))
            digits.remove(0, 1);
        m_dialCode = digits.isEmpty() ? std::nullopt : std::optional<QString>(digits);
    };
    auto* phoneField = new PhoneNumberField(std::move(po));
    phoneField->setObjectName(QStringLiteral("contactPhoneField"));
    phoneField->setFixedHeight(44);
    if (m_dialCode)
        phoneField->showDialCode(*m_dialCode);
    addField(QStringLiteral("Contact"), false, phoneField);

    m_countryHolder = new QWidget;
    box::column(m_countryHolder, QMargins(0, 0, 0, 0));
    addField(QStringLiteral("Country"), false, m_countryHolder);
    addWidget(toggleRow(QStringLiteral("NDA Signed"), &m_nda, QStringLiteral("ndaSwitch")));
    addWidget(toggleRow(QStringLiteral("Partnership Agreement"), &m_partnership, QStringLiteral("partnershipSwitch")));

    // Both subscriptions stand before the load starts, so its changes to the flag and the list
    // reach the row. A list the controller already holds is not loaded again.
    if (m_countries) {
        m_countries->countries.changes(m_lifetime, [this](const auto&) { rebuildCountry(); });
        m_countries->isLoading.changes(m_lifetime, [this](bool) { rebuildCountry(); });
        if (m_countries->countries.peek().isEmpty())
            m_lifetime.start(m_countries->loadCountries());
    }
    // Builds the first row even when the list is already there and no change comes to trigger it.
    rebuildCountry();
}

// The switch writes through flag, which therefore has to outlive the row; the callers pass members
// of the form. The state is set before the connection is made, so the starting value causes no
// write.
QWidget* MemberDetailsForm::toggleRow(const QString& label, bool* flag, const QString& name)
{
    auto* row = new QWidget;
    auto* h = box::row(row, QMargins(0, 8, 0, 0));
    h->addWidget(profile::label(label, 13, 400, tokens::kTextSecondarySlate), 1);
    auto* sw = new LinkedinSwitch(row);
    sw->setObjectName(name);
    sw->setCheckable(true);
    sw->setChecked(*flag);
    QObject::connect(sw, &QAbstractButton::toggled, row, [flag](bool on) { *flag = on; });
    h->addWidget(sw);
    return row;
}

// Deletes the old row at once, so handlers of the picker and the clear button, which sit inside
// that row, must not call it directly.
void MemberDetailsForm::rebuildCountry()
{
    QLayout* l = m_countryHolder->layout();
    while (QLayoutItem* item = l->takeAt(0)) {
        // An item taken from a layout belongs to the caller, and deleting it leaves its widget
        // alive, so both are deleted.
        delete item->widget();
        delete item;
    }
    const bool loading = m_countries && m_countries->isLoading.peek();
    const QStringList names = m_countries ? QStringList(m_countries->countries.peek()) : QStringList();
    auto* picker = new DrawerPickerField<QString>(
        m_country, loading ? QStringLiteral("Loading countries…") : QStringLiteral("India"), names, {});
    picker->setOnChanged([this](const QString& name) {
        m_country = name;
        // Queued because the rebuild deletes the picker whose callback is still running. With the
        // form as context, a call still waiting when the form is destroyed is dropped.
        QMetaObject::invokeMethod(
            this, [this] { rebuildCountry(); }, Qt::QueuedConnection);
    });
    picker->setObjectName(QStringLiteral("countryPicker"));
    auto* row = new QWidget;
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 6);
    h->addWidget(picker, 1);
    // The picker only picks: a chosen country is taken away here.
    if (m_country && !m_country->isEmpty()) {
        QToolButton* clear
            = profile::iconButton(QStringLiteral("close"), 16, tokens::kTextSecondarySlate, QSize(28, 28), row);
        clear->setObjectName(QStringLiteral("clearCountry"));
        clear->setToolTip(QStringLiteral("Clear country"));
        QObject::connect(clear, &QToolButton::clicked, this, [this] {
            m_country.reset();
            // Queued as well, since the rebuild deletes the clicked button.
            QMetaObject::invokeMethod(
                this, [this] { rebuildCountry(); }, Qt::QueuedConnection);
        });
        h->addWidget(clear);
    }
    l->addWidget(row);
}

// The caller may send only on true. beginSave comes after validation, so a refused form never
// begins a save.
bool MemberDetailsForm::beginValidSave()
{
    if (!form()->validate()) {
        customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
        return false;
    }
    beginSave();
    return true;
}
