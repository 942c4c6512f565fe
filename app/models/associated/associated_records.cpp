#include "models/associated/associated_records.h"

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
    u.id = r.integer("id");
    u.firstName = r.string("first_name");
    u.lastName = r.string("last_name");
    u.ndaSigned = r.boolean("nda_signed");
    u.name = r.string("name");
    u.email = r.string("email");
    u.contact = r.string("contact");
    u.customLastLogin = r.string("custom_last_login");
    u.userType = r.string("user_type");
    u.partnershipAgreement = r.boolean("partnership_agreement");
    return u;
}

TeamDetails TeamDetails::fromJson(const json::Object& object)
{
    const json::Reader r(object, json::Rule::Convert);
    TeamDetails t;
    t.id = r.integer("id");
    t.country = r.string("country");
    t.businessName = r.string("business_name");
    t.address = r.string("address");
    t.city = r.string("city");
    t.state = r.string("state");
    t.zipCode = r.string("zip_code");
    t.createdOn = r.string("created_on");
    t.updatedAt = r.string("updated_at");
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

BusinessUser BusinessUser::fromJson(const json::Object& object)
{
    const json::Reader r(object, json::Rule::Convert);
    BusinessUser u;
    u.id = r.integer("id");
    u.name = r.string("name");
    u.email = r.string("email");
    u.contact = r.string("contact");
    u.customLastLogin = r.string("custom_last_login");
    return u;
}

Business Business::fromJson(const json::Object& object)
{
    const json::Reader r(object, json::Rule::Convert);
    Business b;
    b.id = r.integer("id");
    b.businessName = r.string("business_name");
    b.websiteUrl = associatedOptionalText(r, "website_url");
    b.country = r.string("country");
    b.address = r.string("address");
    b.city = r.string("city");
    b.state = r.string("state");
    b.zipCode = associatedOptionalText(r, "zip_code");
    b.status = r.string("status");
    b.isActive = b.status.trimmed().compare(QLatin1String("active"), Qt::CaseInsensitive) == 0;
    b.createdOn = r.string("created_on");
    b.updatedAt = r.string("updated_at");
    b.assignedLeadsCount = r.integer("assigned_leads_count");
    b.user = BusinessUser::fromJson(associatedUserObject(object));
    return b;
}
