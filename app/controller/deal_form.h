#pragma once

// The pieces every deal form shares when it fills and sends: the amount as
// a whole number, the closing day, the option value of a chosen label, the
// e-mail check, and the bodies of the about and business-record editors.

#include "models/deal/deal_model.h"
#include "utils/json.h"

#include <QMap>
#include <QStringList>
#include <QString>

#include <optional>

class DealsController;

namespace deal_form {

// How an empty amount is sent: a new deal gets 0, an edited one null (the
// user emptied it).
enum class EmptyAmount { Zero, Null };

// The amount text with every "," and " " removed, trimmed, read as a whole
// number with an optional sign. Nothing when it is no whole number (12.5,
// letters): the form refuses it rather than send 0.
std::optional<json::Value> amountValue(const QString& text, EmptyAmount empty);
inline constexpr const char* kAmountError = "Enter a whole amount";

// The form's "dd-MM-yyyy" of a stored closing date: the local day of the
// stored instant (a bare date is that day), so that a save, which sends
// local midnight, keeps the day. Text it cannot read comes back unchanged.
QString formDateOf(const QString& stored);

// The value the label maps to; the label itself when no option carries it.
QString valueFor(const QMap<QString, QString>& map, const std::optional<QString>& label);

// The e-mail rule of the deal editors.
bool isEmail(const QString& text);

// The about editor's body from the controller's form, in the editor's key
// order; nothing (with `error` set to the amount's message) when the amount
// is no whole number.
std::optional<json::Object> aboutBody(const DealsController& c, QString* error = nullptr);

// The add-deal page's body, in its key order: the controller's form, the
// contact the page was opened for (or null), and the phone as the field
// shows it (the dial code it shows, "+" in front) when digits were typed.
// Nothing (with `error`) when the amount is no whole number; an empty amount
// is 0.
std::optional<json::Object> addDealBody(const DealsController& c, const QString& phoneDigits, const QString& dialCode,
    std::optional<qint64> contactId, QString* error = nullptr);
// What the mobile deal form was opened with.
struct MobileFormArguments {
    std::optional<qint64> dealId; // editing this deal
    bool fromContactProfile = false;
    std::optional<qint64> contactId;
    std::optional<qint64> partnerId; // the contact's first partner assignment
};
// The mobile form's body (every key of the add-deal body but the phone); an
// emptied amount is 0 on create and null on edit. Nothing (with `error`)
// when the amount is no whole number.
std::optional<json::Object> mobileDealBody(
    const DealsController& c, const MobileFormArguments& args, qint64 cachedPartnerId, QString* error = nullptr);

// The names of the contacts the home list holds, for a deal's contact
// picker: trimmed, non-empty, once each, without those `chosen`, in the
// order of their lower-case forms.
QStringList contactNames(const QStringList& chosen = {});

// The names of a comma-separated tags text: trimmed, empty ones dropped.
QStringList tagNamesOf(const QString& text);

// The business-record editor's texts, by body key: business_name, status,
// address, city, state, country, zip_code, website_url, linkedin_url,
// facebook_url, x_twitter_url, and the owner's name, email and contact.
using RecordTexts = QMap<QString, QString>;
// The held record's texts under the same keys (empty when none).
RecordTexts recordTextsOf(const std::optional<BusinessRecordData>& record);
// {"business_record_data": {...}}: each filled text trimmed; a text emptied
// by the user is sent as "" when the record held a value, else left out;
// the owner's three go as `user` {name, email, contact} the same way.
json::Object businessRecordBody(const RecordTexts& edited, const RecordTexts& held);

} // namespace deal_form
