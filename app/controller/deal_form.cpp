/*
 * Turns what the deal forms hold into the JSON bodies that are sent, and stored values back into
 * form texts. The add and about bodies read the DealsController's fields, map the chosen labels to
 * option values and give up before building anything when the amount cannot be read. The mobile
 * body starts from the add body and then overwrites the keys that differ. The business-record pair
 * works by comparison: recordTextsOf takes the texts held, and businessRecordBody weighs the
 * edited texts against them. Nothing here sends a request or changes the controller.
 */
#include "controller/deal_form.h"

#include "controller/deals_controller.h"
#include "controller/home_contacts.h"
#include "utils/app_clock.h"
#include "utils/locale_format.h"
#include "utils/methods.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace deal_form {

// Separators are dropped wherever they stand, so "1,250 " and "1 250" both give 1250, while "12.5"
// and "abc" give nothing. An empty text is a valid answer, 0 or a JSON null as `empty` says, and
// differs from the nothing of a refused text.
std::optional<json::Value> amountValue(const QString& text, EmptyAmount empty)
{
    QString t = text;
    t.remove(u',').remove(u' ');
    t = t.trimmed();
    if (t.isEmpty())
        return empty == EmptyAmount::Zero ? json::Value(0) : json::Value(nullptr);
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern does not limit the length: 9223372036854775808 is all digits but one past the
    // largest qint64, so the conversion fails and the text is refused.
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return json::Value(v);
}

// A bare date is only rearranged, "2024-03-05" to "05-03-2024", because it names a day without a
// time and a change of zone could move it. Other text is read as an ISO 8601 instant.
QString formDateOf(const QString& stored)
{
    const QString t = stored.trimmed();
    static const QRegularExpression bareDate(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (bareDate.match(t).hasMatch()) {
        const QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        // The pattern checks the shape only; "2024-02-30" matches it but is no day, and comes back
        // as stored.
        return day.isValid() ? day.toString(QStringLiteral("dd-MM-yyyy")) : stored;
    }
    const auto at = locale_format::parseIso8601(t);
    if (!at)
        return stored;
    // The instant goes to local time before its day is taken. Where local time is three hours
    // ahead of UTC, 2024-03-05T22:30:00Z is shown as 06-03-2024.
    return app_clock::local(*at).date().toString(QStringLiteral("dd-MM-yyyy"));
}

// The lookup is exact, letter case included, and its default is the label. No label at all is
// looked up as an empty text.
QString valueFor(const QMap<QString, QString>& map, const std::optional<QString>& label)
{
    const QString text = label.value_or(QString());
    return map.value(text, text);
}

bool isEmail(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral(
        R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return rule.match(text).hasMatch();
}

std::optional<json::Object> aboutBody(const DealsController& c, QString* error)
{
    const auto amount = amountValue(c.dealAmountController.text(), EmptyAmount::Null);
    // An emptied amount is a JSON null inside a filled optional, so this test stops only a text
    // that could not be read.
    if (!amount) {
        if (error)
            *error = QString::fromLatin1(kAmountError);
        return std::nullopt;
    }
    json::Object body { { "deal_name", json::toJsonString(c.dealNameController.text().trimmed()) },
        { "pipeline", json::toJsonString(valueFor(c.pipelineValueByLabel(), c.selectedPipeline.peek())) },
        { "priority", json::toJsonString(valueFor(c.priorityValueByLabel(), c.selectedPriority.peek())) } };
    body["referral_source"]
        = json::toJsonString(valueFor(c.referralSourceValueByLabel(), c.selectedReferralSource.peek()));
    // The owner is sent as the chosen text itself; unlike the options around it, it has no label
    // map.
    body["partners"] = json::toJsonString(c.selectedOwner.peek().value_or(QString()));
    body["type"] = json::toJsonString(valueFor(c.dealTypeValueByLabel(), c.selectedDealType.peek()));
    body["deal_stage"] = json::toJsonString(valueFor(c.leadStageValueByLabel(), c.selectedDealStage.peek()));
    body["deal_amount"] = *amount;
    body["closed_date"] = json::toJsonString(toApiDateUtcZ(c.closedDateController.text().trimmed()));
    return body;
}

// Differs from aboutBody in that an empty amount is 0, the owner fills two keys, and company,
// contacts and tags go along. mobileDealBody builds on this one, so a key added here reaches the
// mobile form too.
std::optional<json::Object> addDealBody(const DealsController& c, const QString& phoneDigits, const QString& dialCode,
    std::optional<qint64> contactId, QString* error)
{
    const auto amount = amountValue(c.dealAmountController.text(), EmptyAmount::Zero);
    if (!amount) {
        if (error)
            *error = QString::fromLatin1(kAmountError);
        return std::nullopt;
    }
    const QString owner = c.selectedOwner.peek().value_or(QString());
    json::Object body { { "deal_name", json::toJsonString(c.dealNameController.text().trimmed()) },
        { "pipeline", json::toJsonString(valueFor(c.pipelineValueByLabel(), c.selectedPipeline.peek())) },
        { "priority", json::toJsonString(valueFor(c.priorityValueByLabel(), c.selectedPriority.peek())) } };
    body["referral_source"]
        = json::toJsonString(valueFor(c.referralSourceValueByLabel(), c.selectedReferralSource.peek()));
    body["partners"] = json::toJsonString(owner);
    body["deal_owner"] = json::toJsonString(owner);
    body["partner_id"] = nullptr;
    body["type"] = json::toJsonString(valueFor(c.dealTypeValueByLabel(), c.selectedDealType.peek()));
    body["deal_stage"] = json::toJsonString(valueFor(c.leadStageValueByLabel(), c.selectedDealStage.peek()));
    body["deal_amount"] = *amount;
    body["closed_date"] = json::toJsonString(toApiDateUtcZ(c.closedDateController.text().trimmed()));
    body["company_id"] = "";
    body["company"] = c.selectedCompany.peek() ? json::fromQString(*c.selectedCompany.peek()) : json::Value(nullptr);
    body["contact_id"] = contactId ? json::Value(*contactId) : json::Value(nullptr);
    body["contacts"] = json::fromStringList(c.selectedContacts.peek());
    json::Array tagIds;
    for (qint64 id : c.getSelectedTagIds())
        tagIds.push_back(id);
    body["tag_ids"] = std::move(tagIds);
    // Every "+" is taken out of the dial code and one is put back, so "+44" and "44" with the
    // digits 7000 both give "+447000". Without a dial code the digits go alone, and without digits
    // the key is left out.
    const QString digits = phoneDigits.trimmed();
    if (!digits.isEmpty()) {
        QString code = dialCode;
        code.remove(u'+');
        body["phone"] = json::toJsonString(code.isEmpty() ? digits : u'+' + code + digits);
    }
    return body;
}

std::optional<json::Object> mobileDealBody(
    const DealsController& c, const MobileFormArguments& args, qint64 cachedPartnerId, QString* error)
{
    auto body = addDealBody(c, QString(), QString(), args.contactId, error);
    if (!body)
        return std::nullopt;
    // The dereference below relies on addDealBody having accepted the same text already; the
    // second reading only changes what an empty amount becomes, null instead of 0 when a deal is
    // edited.
    const auto amount = amountValue(c.dealAmountController.text(), args.dealId ? EmptyAmount::Null : EmptyAmount::Zero);
    (*body)["deal_amount"] = *amount;
    // From a contact's profile the form's owner is replaced. With a partnerId of 7 and a cached id
    // of 9, partners and deal_owner are 7 and partner_id is 9; without a partnerId all three are
    // 9. A cached id of 0 counts as none and gives null.
    if (args.fromContactProfile) {
        const json::Value owner = args.partnerId ? json::Value(*args.partnerId)
            : cachedPartnerId != 0               ? json::Value(cachedPartnerId)
                                                 : json::Value(nullptr);
        (*body)["partners"] = owner;
        (*body)["deal_owner"] = owner;
        (*body)["partner_id"] = cachedPartnerId != 0 ? json::Value(cachedPartnerId) : json::Value(nullptr);
    }
    return body;
}

QStringList contactNames(const QStringList& chosen)
{
    QStringList names;
    QSet<QString> seen;
    if (auto* home = HomeContacts::find())
        for (const ContactData& c : home->all.state.rows.peek()) {
            // Trimming comes before the comparisons, so "Ann " and "Ann" count once. The
            // comparisons heed letter case: "ann" and "Ann" both stay, and the sort sets no order
            // between them.
            const QString n = c.name.trimmed();
            if (n.isEmpty() || seen.contains(n) || chosen.contains(n))
                continue;
            seen.insert(n);
            names.append(n);
        }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return names;
}

// Repeats are kept: "vip, ,new,vip" gives vip, new, vip.
QStringList tagNamesOf(const QString& text)
{
    QStringList names;
    for (const QString& piece : text.split(u','))
        if (const QString t = piece.trimmed(); !t.isEmpty())
            names.append(t);
    return names;
}

RecordTexts recordTextsOf(const std::optional<BusinessRecordData>& record)
{
    RecordTexts t;
    if (!record)
        return t;
    // A field without a value gets no key. Looking it up later gives an empty text, so
    // businessRecordBody treats a missing field and an empty one alike.
    const auto put = [&t](const char* key, const std::optional<QString>& v) {
        if (v)
            t.insert(QString::fromLatin1(key), *v);
    };
    t.insert(QStringLiteral("business_name"), record->businessName);
    put("status", record->status);
    put("address", record->address);
    put("city", record->city);
    put("state", record->state);
    put("country", record->country);
    put("zip_code", record->zipCode);
    put("website_url", record->websiteUrl);
    put("linkedin_url", record->linkedinUrl);
    put("facebook_url", record->facebookUrl);
    put("x_twitter_url", record->xTwitterUrl);
    put("name", record->name);
    put("email", record->email);
    put("contact", record->contact);
    return t;
}

json::Object businessRecordBody(const RecordTexts& edited, const RecordTexts& held)
{
    // With "Oslo" held, an emptied city is sent as ""; with nothing held it is left out. A text of
    // spaces counts as emptied, and a filled text is sent even when it has not changed.
    const auto add = [&](json::Object& into, const char* key) {
        const QString k = QString::fromLatin1(key);
        const QString text = edited.value(k).trimmed();
        if (!text.isEmpty())
            into[key] = json::toJsonString(text);
        else if (!held.value(k).trimmed().isEmpty())
            into[key] = ""; // the user cleared a stored value
    };
    json::Object record;
    for (const char* key : { "business_name", "status", "address", "city", "state", "country", "zip_code",
             "website_url", "linkedin_url", "facebook_url", "x_twitter_url" })
        add(record, key);
    json::Object user;
    for (const char* key : { "name", "email", "contact" })
        add(user, key);
    // The user object is added only when it has a key, whereas business_record_data is present
    // even when nothing was filled or cleared.
    if (!user.empty())
        record["user"] = std::move(user);
    json::Object body;
    body["business_record_data"] = std::move(record);
    return body;
}

} // namespace deal_form
