#include "models/contact/contact_model.h"

#include "models/record_rows.h"

namespace {

using json::Reader;
using json::Rule;

// `shared`: the texts a page's rows share (the same few users, countries,
// stages and sources stand in most rows), each decoded once a page; a row
// read on its own has none and decodes every text.
ContactUser readUser(const Reader& r, json::TextPool* shared = nullptr)
{
    ContactUser u;
    u.id = r.integer("id");
    u.name = r.string("name", shared);
    u.email = r.string("email", shared);
    return u;
}

std::optional<ContactUser> readOptionalUser(const Reader& row, std::string_view key, json::TextPool* shared)
{
    if (!row.has(key))
        return std::nullopt;
    const Reader child = row.child(key); // not an object: the row fails
    if (!child.isObject())
        return std::nullopt;
    return readUser(child, shared);
}

QString readCountryCode(const Reader& r, json::TextPool* shared)
{
    if (r.has("country_object")) {
        const Reader object = r.child("country_object");
        if (auto code = object.optString("code", shared))
            return *code;
    }
    return r.string("country_code", shared);
}

// Every key a row is read by, in the order the list endpoints send them, so
// the one pass over a row's members meets them in turn.
const json::KeyTable& contactRowKeys()
{
    static const json::KeyTable keys(
        { "id", "name", "last_name", "title", "email", "business_id", "corporate_phone", "seniority", "departments",
            "country", "created_on", "updated_at", "source", "country_code", "country_object", "mobile_phone",
            "profile_picture", "partner_assignments", "is_conversation_started", "call_status", "call_remark",
            "remarks", "secondary_email", "tertiary_email", "email_status", "other_country_code", "work_direct_phone",
            "home_phone", "other_phone", "stage", "person_linkedin_url", "facebook_url", "twitter_url", "website_url",
            "city", "state", "keywords", "technologies", "verified", "uploaded_on", "message", "business_name",
            "associated_company_id", "created_by", "updated_by", "tags" },
        { "partner_assignments", "country_object", "tags" });
    return keys;
}

ContactData readRow(const Reader& r, json::TextPool* shared = nullptr)
{
    ContactData c;
    c.id = r.integer("id");
    c.name = r.string("name");
    c.lastName = r.string("last_name");
    c.title = r.string("title");
    c.email = r.string("email");
    c.businessId = r.integer("business_id");
    c.corporatePhone = r.string("corporate_phone");
    c.seniority = r.string("seniority", shared);
    c.departments = r.string("departments", shared);
    c.country = r.string("country", shared);
    c.createdOn = r.string("created_on");
    c.updatedAt = r.string("updated_at");
    c.source = r.string("source", shared);
    c.countryCode = readCountryCode(r, shared);
    c.mobilePhone = r.string("mobile_phone");
    c.profilePicture = r.string("profile_picture");
    c.partnerAssignments = r.takeArray("partner_assignments");
    if (const json::Value* v = r.get("is_conversation_started"); v && v->is_object())
        c.isConversationStarted = IsConversationStarted::fromJson(v->get_object());
    c.callStatus = r.string("call_status", shared);
    c.callRemark = r.string("call_remark");
    c.remarks = r.string("remarks");
    c.secondaryEmail = r.string("secondary_email");
    c.tertiaryEmail = r.optString("tertiary_email");
    c.emailStatus = r.optString("email_status", shared);
    c.otherCountryCode = r.optString("other_country_code", shared);
    c.workDirectPhone = r.optString("work_direct_phone");
    c.homePhone = r.optString("home_phone");
    c.otherPhone = r.optString("other_phone");
    c.stage = r.optString("stage", shared);
    c.personLinkedinUrl = r.optString("person_linkedin_url");
    c.facebookUrl = r.optString("facebook_url");
    c.twitterUrl = r.optString("twitter_url");
    c.websiteUrl = r.optString("website_url");
    c.city = r.optString("city");
    c.state = r.optString("state", shared);
    c.keywords = r.optString("keywords");
    c.technologies = r.optString("technologies");
    c.verified = r.boolean("verified");
    c.uploadedOn = r.optString("uploaded_on");
    c.message = r.optString("message");
    c.businessName = r.optString("business_name", shared);
    c.associatedCompanyId = r.optInteger("associated_company_id");
    c.countryObject = r.take("country_object"); // after readCountryCode, which reads it
    c.createdBy = readOptionalUser(r, "created_by", shared);
    c.updatedBy = readOptionalUser(r, "updated_by", shared);
    c.tags = r.takeArray("tags");
    return c;
}

} // namespace

IsConversationStarted IsConversationStarted::fromJson(const json::Object& object)
{
    IsConversationStarted out;
    const auto it = object.find("whatsapp");
    if (it == object.end())
        return out;
    const json::Value& v = it->value();
    if (v.is_bool()) {
        out.whatsapp = v.get_bool();
    } else if (v.is_int64()) {
        out.whatsapp = v.get_int64() != 0;
    } else if (v.is_uint64()) {
        out.whatsapp = v.get_uint64() != 0;
    } else if (v.is_double()) {
        out.whatsapp = v.get_double() != 0;
    } else if (v.is_string()) {
        const QString s = json::toQString(v.get_string()).trimmed().toLower();
        out.whatsapp = s == u"true" || s == u"1" || s == u"yes" || s == u"y" || s == u"t";
    }
    return out;
}

std::optional<ContactUser> ContactUser::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, Rule::Strict);
    return record_rows::checked(r, readUser(r), error);
}

std::optional<ContactData> ContactData::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, contactRowKeys(), Rule::Strict);
    return record_rows::checked(r, readRow(r), error);
}

ContactData ContactData::copyWith(const Changes& changes) const
{
    ContactData copy = *this;
    changes.applyTo(copy);
    return copy;
}

namespace {

// The envelope is the answer's shape: its keys of another kind fail it.
bool readContactEnvelope(const json::Object& object, QString* error)
{
    const json::Value* total = object.if_contains("totalData");
    if (total && !total->is_null() && !total->is_int64() && !total->is_uint64()) {
        if (error)
            *error = QStringLiteral("totalData: expected an integer");
        return false;
    }
    return true;
}

constexpr paged::Rules kContactPageRules { paged::Envelope::Strict };

} // namespace

std::optional<ContactModel> ContactModel::fromJson(const json::Object& object, QString* error)
{
    if (!readContactEnvelope(object, error))
        return std::nullopt;
    json::TextPool texts;
    return paged::into<ContactModel>(paged::read<ContactData>(
        object,
        [&texts](const json::Object& row, QString* e) {
            const Reader r(row, contactRowKeys(), Rule::Strict);
            return record_rows::checked(r, readRow(r, &texts), e);
        },
        kContactPageRules, error));
}

std::optional<ContactModel> ContactModel::fromBytes(QByteArrayView body, QString* error)
{
    json::TextPool texts;
    return paged::into<ContactModel>(paged::readBytes<ContactData>(
        body, contactRowKeys(), Rule::Strict,
        [&texts](const Reader& row, QString* e) { return record_rows::checked(row, readRow(row, &texts), e); },
        readContactEnvelope, kContactPageRules, error));
}
