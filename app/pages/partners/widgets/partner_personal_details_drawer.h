#pragma once

// The edit drawer of a partner's personal details: contact person, e-mail,
// phone, country and the two agreement flags, sent as one update of the
// partner. `onSaved` runs after a successful save, once the drawer is
// closed; the partners list is left as it is.

#include "models/associated/associated_records.h"
#include "utils/json.h"

#include <functional>
#include <optional>

class QWidget;

void showPartnerPersonalDetailsEditDrawer(
    QWidget* context, const PartnerDetails& details, std::function<void()> onSaved);

// What the drawer sends, keys in order: "contactPerson" and "email" always,
// the others only when not blank. `phone` is the phone field's text, `dial`
// the dial code's digits; an untouched number stored without "+" goes back
// as it was stored.
struct PartnerDetailsInput {
    QString contactPerson;
    QString email;
    QString phone;
    std::optional<QString> dial;
    QString storedContact;
    QString shownNumber;
    std::optional<QString> initialDial;
    std::optional<QString> country;
    bool ndaSigned = false;
    bool partnershipAgreement = false;
};
json::Object partnerDetailsBody(const PartnerDetailsInput& input);
