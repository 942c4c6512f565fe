/*
 * Shows an edit form for a partner in a drawer and turns what it holds into one update. Saving
 * gathers the form's fields into a PartnerDetailsInput, partnerDetailsBody makes the JSON from it,
 * and PartnersController sends that; the reply then picks the outcome shown. The body is built by
 * a free function that reads nothing but its input, so the rules for phone and country stand apart
 * from the widget.
 */
#include "pages/partners/widgets/partner_personal_details_drawer.h"

#include "controller/partners_controller.h"
#include "core/service_locator.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/members/member_profile/member_details_form.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

class PartnerPersonalDetailsForm : public MemberDetailsForm {
public:
    PartnerPersonalDetailsForm(const PartnerDetails& details, std::function<void()> onSaved)
        // A record without a country keeps none until the user picks one.
        : MemberDetailsForm(details,
            { QStringLiteral("partnerPersonalDetailsDrawer"), QStringLiteral("Contact Person"),
                QStringLiteral("eg: Priya Sharma"), QStringLiteral("Please enter contact person"), false },
            std::move(onSaved))
    {
    }

protected:
    QCoro::Task<> save() override
    {
        // When this refuses, nothing is sent and endSave() is not called.
        if (!beginValidSave())
            co_return;
        // The form may be destroyed while the request is pending, so the guard is taken before the
        // co_await and tested before a member is touched again.
        QPointer<PartnerPersonalDetailsForm> self(this);
        PartnerDetailsInput in;
        in.contactPerson = m_name->text();
        in.email = m_email->text();
        in.phone = m_phone->text();
        in.dial = m_dialCode;
        in.storedContact = m_storedContact;
        in.shownNumber = m_shownNumber;
        in.initialDial = m_initialDial;
        in.country = m_country;
        in.ndaSigned = m_nda;
        in.partnershipAgreement = m_partnership;
        const EndpointReply r
            = co_await core::findOrPut<PartnersController>()->updatePersonalDetails(m_id, partnerDetailsBody(in));
        if (!self)
            co_return;
        // Runs ahead of the outcome checks, so a refused or unanswered save ends the same way as a
        // good one.
        endSave();
        if (r.ok())
            finish(QStringLiteral("Partner personal details updated successfully"));
        else if (r.unanswered())
            customSnackBar(QStringLiteral("Error updating partner: ") + r.error, ToastType::failed);
        else
            customSnackBar(
                contact_drawers::refusalText(r.body, QStringLiteral("Failed to update partner")), ToastType::failed);
    }
};

} // namespace

json::Object partnerDetailsBody(const PartnerDetailsInput& in)
{
    const QString typed = in.phone.trimmed();
    QString phone = typed;
    // Number and dial code must both match; changing the code alone rebuilds the number. Dial "91"
    // with "98765" gives "+9198765", while a typed "+4420" is kept.
    const bool untouched = typed == in.shownNumber.trimmed() && in.dial == in.initialDial;
    // A number the user did not touch goes back as it came.
    if (untouched)
        phone = in.storedContact.trimmed();
    else if (in.dial && !in.dial->isEmpty() && !typed.isEmpty() && !typed.startsWith(u'+'))
        phone = QStringLiteral("+") + *in.dial + typed;
    json::Object b;
    b["contactPerson"] = json::fromQString(in.contactPerson.trimmed());
    b["email"] = json::fromQString(in.email.trimmed());
    if (!phone.isEmpty())
        b["phone"] = json::fromQString(phone);
    if (const QString country = in.country.value_or(QString()).trimmed(); !country.isEmpty())
        b["country"] = json::fromQString(country);
    // Both flags are sent even when false, so that unticking one reaches the server.
    b["nda_signed"] = in.ndaSigned;
    b["partnership_agreement"] = in.partnershipAgreement;
    return b;
}

void showPartnerPersonalDetailsEditDrawer(
    QWidget* context, const PartnerDetails& details, std::function<void()> onSaved)
{
    contact_drawers::openDrawer(context, new PartnerPersonalDetailsForm(details, std::move(onSaved)));
}
