#include "models/contact/contact_model.h"

#include "models/record_rows.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using json::Reader;
using json::Rule;

// `shared`: the texts a page's rows share (the same few users, countries,
// stages, sources, titles and call remarks stand in most rows), each decoded
// once a page; a row read on its own has none and decodes every text.
ContactUser readUser(const Reader& r, json::TextPool* shared = nullptr)
{
    ContactUser u;
    u.id = r.integer("id");
    u.name = r.string("name", shared);
    u.email = r.string("email", shared);
    return u;
}

// The keys of a user a row names (`created_by`, `updated_by`).
const json::KeyTable& userKeys()
{
    static const json::KeyTable keys { "id", "name", "email" };
    return keys;
}

// The object under `key`; null when it is missing or null. A value of
// another kind fails the row, as `Reader::child` judges it.
const json::Object* nestedObjectOf(const Reader& row, std::string_view key)
{
    const json::Value* v = row.get(key);
    if (!v || v->is_null())
        return nullptr;
    if (v->is_object())
        return &v->get_object();
    row.child(key); // marks the row's shape wrong, naming the key
    return nullptr;
}

// The users a page's rows name: a few, in most rows twice (made and last
// changed by). Each is read once and found again by its id and its texts as
// sent, instead of looking its texts up in the page's shared texts again.
class PageUsers {
public:
    std::optional<ContactUser> read(const json::Object& user, json::TextPool* shared)
    {
        const json::Value* id = user.if_contains("id");
        const json::Value* name = user.if_contains("name");
        const json::Value* email = user.if_contains("email");
        // Read in one pass of its own: a child reader would share the row's
        // state, made anew for each row.
        const auto readNew = [&] { return readUser(Reader(user, userKeys(), Rule::Strict), shared); };
        if (!id || !id->is_int64() || !name || !name->is_string() || !email || !email->is_string())
            return readNew();
        const std::string_view nameText(name->get_string().data(), name->get_string().size());
        const std::string_view emailText(email->get_string().data(), email->get_string().size());
        for (const Known& k : m_known)
            if (k.id == id->get_int64() && k.name == nameText && k.email == emailText)
                return k.user;
        ContactUser fresh = readNew();
        if (m_known.size() < kMostKept)
            m_known.push_back({ id->get_int64(), std::string(nameText), std::string(emailText), fresh });
        return fresh;
    }

private:
    static constexpr std::size_t kMostKept = 16;
    struct Known {
        qint64 id;
        std::string name;
        std::string email;
        ContactUser user;
    };
    std::vector<Known> m_known;
};

// What a page's rows share: their repeated texts and the users they name.
// A row read on its own has none.
struct PageShared {
    json::TextPool texts;
    PageUsers users;
};

std::optional<ContactUser> readOptionalUser(const Reader& row, std::string_view key, PageShared* shared)
{
    const json::Object* user = nestedObjectOf(row, key);
    if (!user)
        return std::nullopt;
    if (shared)
        return shared->users.read(*user, &shared->texts);
    return readUser(Reader(*user, userKeys(), Rule::Strict), nullptr);
}

// The country's object as sent, and the code the row shows: the object's
// code, else the row's own `country_code`.
void readCountry(const Reader& r, json::TextPool* shared, ContactData& c)
{
    nestedObjectOf(r, "country_object"); // an object or null; of another kind, the row fails
    c.countryObject = r.share("country_object");
    if (const json::Value& country = c.countryObject.get(); country.is_object())
        if (const json::Value* code = country.get_object().if_contains("code"); code && code->is_string()) {
            c.countryCode = shared ? shared->text(code->get_string()) : json::toQString(code->get_string());
            return;
        }
    c.countryCode = r.string("country_code", shared);
}

// Every key a row is read by, in the order the list endpoints send them, so
// the one pass over a row's members meets them in turn and the row reads
// them so; but for `country_code`, last: a row reads it only when its
// country's object has no code.
const json::KeyTable& contactRowKeys()
{
    static const json::KeyTable keys(
        { "id", "name", "last_name", "title", "email", "business_id", "corporate_phone", "seniority", "departments",
            "country", "created_on", "updated_at", "source", "country_object", "mobile_phone", "profile_picture",
            "partner_assignments", "is_conversation_started", "call_status", "call_remark", "remarks",
            "secondary_email", "tertiary_email", "email_status", "other_country_code", "work_direct_phone",
            "home_phone", "other_phone", "stage", "person_linkedin_url", "facebook_url", "twitter_url", "website_url",
            "city", "state", "keywords", "technologies", "verified", "uploaded_on", "message", "business_name",
            "associated_company_id", "created_by", "updated_by", "tags", "country_code" },
        { "partner_assignments", "country_object", "tags" });
    return keys;
}

void readRow(const Reader& r, PageShared* page, ContactData& c)
{
    json::TextPool* shared = page ? &page->texts : nullptr;
    c.id = r.integer("id");
    c.name = r.string("name");
    c.lastName = r.string("last_name");
    c.title = r.string("title", shared);
    c.email = r.string("email");
    c.businessId = r.integer("business_id");
    c.corporatePhone = r.string("corporate_phone");
    c.seniority = r.string("seniority", shared);
    c.departments = r.string("departments", shared);
    c.country = r.string("country", shared);
    c.createdOn = r.string("created_on");
    c.updatedAt = r.string("updated_at");
    c.source = r.string("source", shared);
    readCountry(r, shared, c);
    c.mobilePhone = r.string("mobile_phone");
    c.profilePicture = r.string("profile_picture");
    c.partnerAssignments = r.shareArray("partner_assignments");
    if (const json::Value* v = r.get("is_conversation_started"); v && v->is_object())
        c.isConversationStarted = IsConversationStarted::fromJson(v->get_object());
    c.callStatus = r.string("call_status", shared);
    c.callRemark = r.string("call_remark", shared);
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
    c.createdBy = readOptionalUser(r, "created_by", page);
    c.updatedBy = readOptionalUser(r, "updated_by", page);
    c.tags = r.shareArray("tags");
}

// A row read where it is returned (a contact is large to move); none, with
// the reader's error, when the row cannot be read.
std::optional<ContactData> readCheckedRow(const Reader& r, PageShared* page, QString* error)
{
    std::optional<ContactData> c(std::in_place);
    readRow(r, page, *c);
    if (r.failed()) {
        if (error)
            *error = r.error();
        c.reset();
    }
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
    return readCheckedRow(Reader(object, contactRowKeys(), Rule::Strict), nullptr, error);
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
    PageShared shared;
    return paged::into<ContactModel>(paged::read<ContactData>(
        object,
        [&shared](const json::Object& row, QString* e) {
            return readCheckedRow(Reader(row, contactRowKeys(), Rule::Strict), &shared, e);
        },
        kContactPageRules, error));
}

std::optional<ContactModel> ContactModel::fromBytes(QByteArrayView body, QString* error)
{
    PageShared shared;
    return paged::into<ContactModel>(paged::readBytes<ContactData>(
        body, contactRowKeys(), Rule::Strict,
        [&shared](const Reader& row, QString* e) { return readCheckedRow(row, &shared, e); }, readContactEnvelope,
        kContactPageRules, error));
}
