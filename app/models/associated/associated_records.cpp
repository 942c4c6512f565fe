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
    t.user = TeamUser::fromJson(associatedUserObject(object));
    return t;
}

PartnerDetails PartnerDetails::fromJson(const json::Object& object)
{
    PartnerDetails p;
    static_cast<TeamDetails&>(p) = TeamDetails::fromJson(object);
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
