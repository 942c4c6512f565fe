#pragma once

// The three edit drawers of a business record's profile: business details,
// contact person and social media. Each sends the record's identity (name,
// contact person, e-mail, status) with its own fields in one update, closes
// on success, runs `onSaved` (the profile's reload) and tells the result; a
// refused save keeps the drawer open with the input and says why. No drawer
// sends a password: the contact person's login is left as it is.

#include "models/associated/associated_records.h"
#include "utils/json.h"

#include <functional>
#include <optional>

class QWidget;

void showBusinessDetailsEditDrawer(const Business& record, QWidget* context, std::function<void()> onSaved);
void showBusinessContactPersonEditDrawer(const Business& record, QWidget* context, std::function<void()> onSaved);
void showBusinessSocialMediaEditDrawer(const Business& record, QWidget* context, std::function<void()> onSaved);

namespace business_drawers {

// business_name, contact_person, email and status of the record, in order.
json::Object identityKeys(const Business& record);
// The details drawer's body: a country only when one is chosen (a record
// without one never gets the detected one unasked).
json::Object detailsBody(const Business& record, const QString& name, const QString& address, const QString& city,
    const QString& state, const std::optional<QString>& country, const QString& zip);
// The contact drawer's body; `phone` is what goes as "phone_number".
json::Object contactBody(const Business& record, const QString& name, const QString& email, const QString& phone);
json::Object socialBody(
    const Business& record, const QString& website, const QString& linkedin, const QString& facebook, const QString& x);
// Trimmed; "https://" in front of a link that does not start with
// "http://" or "https://"; empty stays empty.
QString ensureHttps(const QString& link);

} // namespace business_drawers
