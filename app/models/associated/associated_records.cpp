#include "models/associated/associated_records.h"

#include "models/paged_response.h"
#include "utils/json_fields.h"

namespace {

const json::Object& associatedUserObject(const json::Object& object)
{
    static const json::Object empty;
    const auto it = object.find("user");
    return it != object.end() && it->value().is_object() ? it->value().as_object() : empty;
}

std::optional<QString> associatedOptionalText(const json::Reader& r, std::string_view key)
{
    return r.optString(key);
}

} // namespace

TeamUser TeamUser::fromJson(const json::Object& object)
{
    const json::Reader r(object, json::Rule::Convert);
    TeamUser u;
    json::readFields(r,
        { { "id", u.id }, { "first_name", u.firstName }, { "last_name", u.lastName }, { "nda_signed", u.ndaSigned },
            { "name", u.name }, { "email", u.email }, { "contact", u.contact },
            { "custom_last_login", u.customLastLogin }, { "user_type", u.userType },
            { "partnership_agreement", u.partnershipAgreement } });
    return u;
}

TeamDetails TeamDetails::fromJson(const json::Object& object)
{
    const json::Reader r(object, json::Rule::Convert);
    TeamDetails t;
    json::readFields(r,
        { { "id", t.id }, { "country", t.country }, { "business_name", t.businessName }, { "address", t.address },
            { "city", t.city }, { "state", t.state } });
    json::readFields(r, { { "zip_code", t.zipCode }, { "created_on", t.createdOn }, { "updated_at", t.updatedAt } });
    t.leadsCount = r.optInteger("leads_count");
    t.ndaConfirmed = r.boolean("nda_confirmed");
    t.group = r.optInteger("group");
    if (const json::Reader counts = r.child("status_counts"); counts.isObject()) {
        t.hasStatusCounts = true;
        t.willingToMeet = counts.integer("WILLING_TO_MEET");
        t.notStarted = counts.integer("NOT_STARTED");
        t.inProgress = counts.integer("IN_PROGRESS");
        for (const auto& entry : *counts.object()) {
            const json::Value& v = entry.value();
            QString text;
            if (v.is_string())
                text = json::toQString(v.get_string());
            else if (!v.is_null())
                text = QString::fromUtf8(json::serialize(v));
            t.statusCountEntries.append({ json::toQString(entry.key()), text });
        }
    }
    t.user = TeamUser::fromJson(associatedUserObject(object));
    return t;
}

std::optional<TeamDetails> TeamDetails::read(const json::Object& object, QString* error)
{
    const auto refuse = [error](const char* key, const char* kind) {
        if (error)
            *error = QStringLiteral("%1: expected %2").arg(QLatin1String(key), QLatin1String(kind));
        return std::nullopt;
    };
    const auto kindIs = [](const json::Object& o, const char* key, auto test) {
        const auto it = o.find(key);
        return it == o.end() || it->value().is_null() || test(it->value());
    };
    const auto isBool = [](const json::Value& v) { return v.is_bool(); };
    const auto isInt = [](const json::Value& v) { return v.is_int64() || v.is_uint64(); };
    if (!kindIs(object, "nda_confirmed", isBool))
        return refuse("nda_confirmed", "a boolean");
    if (!kindIs(object, "group", isInt))
        return refuse("group", "an integer");
    if (!kindIs(object, "user", [](const json::Value& v) { return v.is_object(); }))
        return refuse("user", "an object");
    const json::Object& user = associatedUserObject(object);
    if (!kindIs(user, "partnership_agreement", isBool))
        return refuse("user.partnership_agreement", "a boolean");
    if (!kindIs(user, "nda_signed", isBool))
        return refuse("user.nda_signed", "a boolean");
    TeamDetails t = fromJson(object);
    // A count that is no number is no count.
    const json::Reader r(object, json::Rule::Convert);
    if (const json::Value* v = r.get("leads_count"); v && v->is_string() && !r.optInteger("leads_count"))
        t.leadsCount.reset();
    return t;
}

PartnerDetails PartnerDetails::fromJson(const json::Object& object)
{
    PartnerDetails p;
    static_cast<TeamDetails&>(p) = TeamDetails::fromJson(object);
    p.type = json::Reader(object, json::Rule::Convert).string("type");
    return p;
}

std::optional<PartnerDetails> PartnerDetails::read(const json::Object& object, QString* error)
{
    const auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    const auto find = [](const json::Object& o, const char* key) -> const json::Value* {
        const auto it = o.find(key);
        return it == o.end() || it->value().is_null() ? nullptr : &it->value();
    };
    for (const char* key : { "publisher", "deal_status_counts" })
        if (const json::Value* v = find(object, key); v && !v->is_object())
            return refuse(QStringLiteral("%1: expected an object").arg(QLatin1String(key)));
    if (const json::Value* publisher = find(object, "publisher"))
        if (const json::Value* v = find(publisher->get_object(), "user"); v && !v->is_object())
            return refuse(QStringLiteral("publisher.user: expected an object"));
    for (const char* key : { "contacts", "companies" })
        if (const json::Value* v = find(object, key)) {
            if (!v->is_array())
                return refuse(QStringLiteral("%1: expected a list").arg(QLatin1String(key)));
            for (const json::Value& item : v->get_array())
                if (!item.is_object())
                    return refuse(QStringLiteral("%1: expected a list of objects").arg(QLatin1String(key)));
        }
    // The detail carries no role; only the flags and the user are judged.
    json::Object judged = object;
    judged.erase("group");
    std::optional<TeamDetails> team = TeamDetails::read(judged, error);
    if (!team)
        return std::nullopt;
    PartnerDetails p;
    static_cast<TeamDetails&>(p) = std::move(*team);
    p.group.reset();
    p.type = json::Reader(object, json::Rule::Convert).string("type");
    return p;
}

namespace {

// The first non-blank trimmed text of `first`, then `second`.
QString businessEitherText(const json::Reader& r, std::string_view first, std::string_view second)
{
    const QString a = r.string(first).trimmed();
    return a.isEmpty() ? r.string(second).trimmed() : a;
}

bool businessTextFlag(const json::Object& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return false;
    if (it->value().is_bool())
        return it->value().get_bool();
    if (it->value().is_string())
        return json::toQString(it->value().get_string()).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return false;
}

json::Value businessOptional(const std::optional<QString>& text)
{
    return text ? json::Value(json::fromQString(*text)) : json::Value(nullptr);
}

} // namespace

BusinessUser BusinessUser::fromJson(const json::Object& object)
{
    const json::Reader r(object, json::Rule::Convert);
    BusinessUser u;
    u.id = r.integer("id");
    u.email = r.string("email").trimmed();
    u.firstName = r.string("first_name").trimmed();
    u.lastName = r.string("last_name").trimmed();
    u.name = r.string("name").trimmed();
    u.userType = businessEitherText(r, "user_type", "userType");
    u.partnershipAgreement = businessTextFlag(object, "partnership_agreement");
    u.ndaSigned = businessTextFlag(object, "nda_signed");
    u.contact = r.string("contact");
    u.customLastLogin = r.string("custom_last_login");
    return u;
}

json::Object BusinessUser::toJson() const
{
    json::Object o { { "id", id }, { "email", json::fromQString(email) },
        { "first_name", json::fromQString(firstName) }, { "last_name", json::fromQString(lastName) },
        { "name", json::fromQString(name) }, { "user_type", json::fromQString(userType) },
        { "partnership_agreement", partnershipAgreement }, { "nda_signed", ndaSigned },
        { "contact", json::fromQString(contact) }, { "custom_last_login", json::fromQString(customLastLogin) } };
    return o;
}

bool Business::activeFrom(const json::Value* status)
{
    if (!status)
        return false;
    if (status->is_bool())
        return status->get_bool();
    if (status->is_int64())
        return status->get_int64() != 0;
    if (status->is_uint64())
        return status->get_uint64() != 0;
    if (status->is_double())
        return status->get_double() != 0;
    if (!status->is_string())
        return false;
    const QString text = json::toQString(status->get_string());
    const QString lower = text.toLower();
    if (lower == u"true" || lower == u"1" || lower == u"active")
        return true;
    return text.trimmed().compare(QLatin1String("active"), Qt::CaseInsensitive) == 0;
}

Business Business::fromJson(const json::Object& object)
{
    const json::Reader r(object, json::Rule::Convert);
    Business b;
    b.id = r.integer("id");
    b.user = BusinessUser::fromJson(associatedUserObject(object));
    b.address = r.string("address").trimmed();
    b.city = r.string("city").trimmed();
    b.country = r.string("country").trimmed();
    b.state = r.string("state").trimmed();
    b.followUpStatus = r.string("follow_up_status");
    b.businessName = r.string("business_name").trimmed();
    b.zipCode = associatedOptionalText(r, "zip_code");
    b.status = r.string("status").trimmed();
    const auto status = object.find("status");
    b.isActive = activeFrom(status == object.end() ? nullptr : &status->value());
    b.emailOpenStatus = r.string("email_open_status");
    b.linkedinUrl = associatedOptionalText(r, "linkedin_url");
    b.facebookUrl = associatedOptionalText(r, "facebook_url");
    b.websiteUrl = associatedOptionalText(r, "website_url");
    b.xTwitterUrl = associatedOptionalText(r, "x_twitter_url");
    b.createdOn = businessEitherText(r, "created_on", "createdOn");
    b.updatedAt = businessEitherText(r, "updated_at", "updatedAt");
    b.assignedLeadsCount = r.integer("assigned_leads_count");
    return b;
}

std::optional<Business> Business::read(const json::Object& object, QString* error)
{
    const auto refuse = [error](const QString& why) -> std::optional<Business> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (const auto user = object.find("user"); user != object.end() && !user->value().is_null()) {
        // A user that is no record is the wrong shape; a field of it of
        // another kind only reads as missing.
        if (!user->value().is_object())
            return refuse(QStringLiteral("user: expected an object"));
    }
    return fromJson(object);
}

json::Object Business::toJson() const
{
    json::Object o { { "id", id }, { "user", user.toJson() }, { "address", json::fromQString(address) },
        { "city", json::fromQString(city) }, { "country", json::fromQString(country) },
        { "state", json::fromQString(state) }, { "business_name", json::fromQString(businessName) },
        { "zip_code", businessOptional(zipCode) }, { "status", json::fromQString(status) }, { "is_active", isActive },
        { "linkedin_url", businessOptional(linkedinUrl) }, { "email_open_status", json::fromQString(emailOpenStatus) },
        { "facebook_url", businessOptional(facebookUrl) }, { "website_url", businessOptional(websiteUrl) },
        { "x_twitter_url", businessOptional(xTwitterUrl) }, { "created_on", json::fromQString(createdOn) },
        { "updated_at", json::fromQString(updatedAt) }, { "assigned_leads_count", assignedLeadsCount } };
    return o;
}

std::optional<BusinessModel> BusinessModel::fromJson(const json::Object& object, QString* error)
{
    const auto refuse = [error](const QString& why) -> std::optional<BusinessModel> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const json::Reader r(object, json::Rule::Convert);
    BusinessModel m;
    m.totalData = r.integer("totalData");
    if (const auto next = object.find("next"); next != object.end() && !next->value().is_null())
        m.next = r.string("next");
    const auto results = object.find("results");
    if (results == object.end() || results->value().is_null())
        return m;
    if (!results->value().is_array())
        return refuse(QStringLiteral("results: expected a list"));
    // A row that is no business record is left out and counted.
    for (const json::Value& row : results->value().get_array()) {
        QString rowError;
        std::optional<Business> b = row.is_object() ? Business::read(row.get_object(), &rowError) : std::nullopt;
        if (!b) {
            if (m.unreadable++ == 0)
                paged::logUnreadable(rowError.isEmpty() ? QStringLiteral("expected an object") : rowError);
            continue;
        }
        m.results.append(std::move(*b));
    }
    return m;
}

std::optional<BusinessModel> BusinessModel::fromBytes(const QByteArray& body, QString* error)
{
    const std::optional<json::Object> object = json::parseObject(body, error);
    if (!object) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Unreadable answer");
        return std::nullopt;
    }
    return fromJson(*object, error);
}
