/*
 * Reads a contact's full record together with its nested company, deals, users and career entries.
 * Most readers here wrap the object in a pair of readers, strict for structure and converting for
 * texts, fill the members without stopping at errors, and let a last step decide between the
 * record and an error text. Failures of nested records are copied into the parent, with the key in
 * front, and so fail the contact. Career entries are the exception: they have no way to fail.
 */
#include "models/contact/contact_details.h"

#include "models/contact/lenient_numbers.h"

namespace {

using json::Reader;
using json::Rule;

// Integers, booleans, lists and objects are checked strictly; texts are
// taken in their text form.
struct Lenient {
    // Both readers look at the same object and differ only in how they treat a value of another
    // kind.
    explicit Lenient(const json::Object& o)
        : strict(o, Rule::Strict)
        , text(o, Rule::Convert)
    {
    }

    // Texts go through the converting reader, so a number in a text field becomes its text and
    // does not fail the record.
    QString string(std::string_view key, const QString& fallback = {}) const { return text.string(key, fallback); }
    std::optional<QString> optString(std::string_view key) const { return text.optString(key); }
    // Empty when no number can be had; the caller chooses between 0 and leaving the member unset.
    std::optional<qint64> parsedInteger(std::string_view key) const { return lenient::parsedInteger(strict.get(key)); }
    // `_asInt`: numbers truncated, texts parsed.
    std::optional<qint64> asInt(std::string_view key) const { return text.optInteger(key); }

    // The member of a nested object; a nested value that is not an object fails.
    const json::Value* nested(std::string_view object, std::string_view key) const
    {
        // The result points into the JSON object, not into `child`, so it stays valid after this
        // reader is gone. A missing object gives null without a failure.
        const Reader child = strict.child(object);
        return child.isObject() ? child.get(key) : nullptr;
    }

    void fail(const QString& why) const
    {
        // The first failure is kept and later ones are ignored, so the error text tells where the
        // trouble began.
        if (!error)
            error = why;
    }
    // A record fails through either channel: the strict reader's own checks, or a failure passed
    // to fail() by a nested read.
    bool failed() const { return strict.failed() || error.has_value(); }
    // The strict reader's error goes first, even when a nested record failed earlier.
    QString errorText() const { return strict.failed() ? strict.error() : error.value_or(QString()); }

    Reader strict;
    Reader text;
    // Mutable because the helpers take the wrapper as const and still have to record failures.
    mutable std::optional<QString> error;
};

// Has to be the last step of a reader, after every member is read, since it looks at the failures
// gathered so far. On failure the partly filled value is dropped.
template <class T> std::optional<T> finish(const Lenient& r, T value, QString* error)
{
    if (r.failed()) {
        if (error)
            *error = r.errorText();
        return std::nullopt;
    }
    return value;
}

// A nested object read by its own reader; its failure fails the parent.
template <class T> std::optional<T> readNested(const Lenient& r, std::string_view key)
{
    // Three outcomes: a missing object gives nothing and no failure, a value of another kind fails
    // through the strict reader, and an object that cannot be read fails through fail().
    const Reader child = r.strict.child(key);
    if (!child.isObject())
        return std::nullopt;
    QString why;
    auto value = T::fromJson(*child.object(), &why);
    // The nested record has its own wrapper, so its error must be carried over. The key goes in
    // front, giving texts such as "created_by." followed by the inner error.
    if (!value)
        r.fail(QString::fromUtf8(key.data(), qsizetype(key.size())) + QStringLiteral(".") + why);
    return value;
}

// All or nothing: one bad element empties the list and fails the parent, while a missing list is
// simply empty.
template <class T> QList<T> readObjectList(const Lenient& r, std::string_view key)
{
    QList<T> out;
    const json::Array* list = r.strict.array(key);
    if (!list)
        return out;
    for (const json::Value& v : *list) {
        if (!v.is_object()) {
            r.fail(
                QString::fromUtf8(key.data(), qsizetype(key.size())) + QStringLiteral(": expected a list of objects"));
            return {};
        }
        QString why;
        auto item = T::fromJson(v.get_object(), &why);
        if (!item) {
            r.fail(QString::fromUtf8(key.data(), qsizetype(key.size())) + QStringLiteral(".") + why);
            return {};
        }
        out.append(std::move(*item));
    }
    return out;
}

// Elements that are not objects are skipped; the value itself must be a list.
template <class T> QList<T> readCareerList(const Lenient& r, std::string_view key)
{
    // T::fromJson returns a plain value here, so an element cannot fail the contact; a value that
    // is not a list still does, through the strict reader.
    QList<T> out;
    if (const json::Array* list = r.strict.array(key))
        for (const json::Value& v : *list)
            if (v.is_object())
                out.append(T::fromJson(v.get_object()));
    return out;
}

} // namespace

std::optional<UserInfo> UserInfo::fromJson(const json::Object& object, QString* error, json::TextPool* texts)
{
    const Lenient r(object);
    UserInfo u;
    u.id = r.strict.integer("id");
    // Reads through the converting reader directly, because the wrapper's string() takes no text
    // pool.
    u.name = r.text.string("name", texts);
    return finish(r, u, error);
}

std::optional<AssociatedCompanyInfo> AssociatedCompanyInfo::fromJson(const json::Object& object, QString* error)
{
    const Lenient r(object);
    AssociatedCompanyInfo c;
    // An id from which no number can be read becomes 0 and does not fail the company.
    c.id = r.parsedInteger("id").value_or(0);
    c.companyName = r.string("company_name");
    c.companyEmail = r.string("company_email");
    c.companyPhone = r.string("company_phone");
    c.industry = r.string("industry");
    c.companyCity = r.string("company_city");
    c.companyState = r.string("company_state");
    c.companyCountry = r.string("company_country");
    c.website = r.string("website");
    c.employees = r.string("employees");
    c.annualRevenue = r.string("annual_revenue");
    c.headquarters = r.optString("headquarters");
    c.description = r.optString("description");
    c.linkedinUrl = r.optString("linkedin_url");
    c.founded = r.optString("founded");
    c.companyType = r.optString("company_type");
    c.contactPerson = r.optString("contact_person");
    return finish(r, c, error);
}

std::optional<AssociatedDeal> AssociatedDeal::fromJson(const json::Object& object, QString* error)
{
    const Lenient r(object);
    AssociatedDeal d;
    d.id = r.parsedInteger("id").value_or(0);
    d.dealName = r.string("deal_name");
    d.dealStage = r.string("deal_stage");
    d.pipeline = r.string("pipeline");
    d.dealAmount = lenient::parsedNumber(r.strict.get("deal_amount"));
    // Read for the company and contact names, which are not kept.
    r.nested("business_record_data", "business_name");
    // The returned pointers are dropped, but the calls still matter: a value of another kind, such
    // as `company_data` set to 5, fails the deal and with it the contact.
    r.nested("company_data", "company_name");
    r.nested("contact_data", "name");
    r.nested("lead_data", "contact_person");
    return finish(r, d, error);
}

ContactExperience ContactExperience::fromJson(const json::Object& object)
{
    // Uses a single converting reader whose state is not checked afterwards, so every object
    // yields an entry, even one with all texts empty.
    const Reader r(object, Rule::Convert);
    ContactExperience e;
    // Several keys are alternatives for the same member, listed in the order in which they are
    // tried.
    e.company = lenient::firstText(r, { "company_name", "company" });
    e.position = lenient::firstText(r, { "position", "title" });
    e.location = lenient::firstText(r, { "location" });
    e.companyPictureUrl = lenient::firstText(r, { "company_picture_url" });
    e.start = lenient::firstText(r, { "start_date", "start" });
    e.end = lenient::firstText(r, { "end_date", "end" });
    return e;
}

ContactEducation ContactEducation::fromJson(const json::Object& object)
{
    // As with the experience entries, nothing is checked at the end and an object without known
    // keys still yields an entry.
    const Reader r(object, Rule::Convert);
    ContactEducation e;
    e.school = lenient::firstText(r, { "school", "institution", "school_name" });
    e.degree = lenient::firstText(r, { "degree" });
    e.fieldOfStudy = lenient::firstText(r, { "field_of_study", "field" });
    e.schoolPicture = lenient::firstText(r, { "school_picture_url", "school_logo_url", "logo_url" });
    e.start = lenient::firstText(r, { "start_date", "start" });
    e.end = lenient::firstText(r, { "end_date", "end" });
    return e;
}

// Reads every member before judging, so the order of the reads matters only where one falls back
// on another, as with the website. Ids, flags and containers can fail the contact; texts do not.
std::optional<ContactDetails> ContactDetails::fromJson(const json::Object& object, QString* error)
{
    const Lenient r(object);
    ContactDetails c;
    c.id = r.strict.integer("id");
    c.name = r.string("name");
    c.lastName = r.optString("last_name");
    c.title = r.optString("title");
    c.email = r.optString("email");
    // Left unset when there is no number, unlike the nested ids, which become 0.
    c.businessId = r.parsedInteger("business_id");
    c.corporatePhone = r.optString("corporate_phone");
    c.seniority = r.optString("seniority");
    c.departments = r.optString("departments");
    c.country = r.optString("country");
    c.createdOn = r.string("created_on");
    c.updatedAt = r.string("updated_at");
    c.source = r.string("source");
    c.mobilePhone = r.optString("mobile_phone");
    // The list is copied as raw JSON; its elements are not checked.
    if (const json::Array* a = r.strict.array("partner_assignments"))
        c.partnerAssignments = *a;
    c.partnersCount = r.parsedInteger("partners_count");
    // The three flags are assigned only when a value was sent, so that otherwise the member's own
    // default stands. A value that is not a boolean fails the contact.
    if (r.strict.has("verified"))
        c.verified = r.strict.boolean("verified");
    if (r.strict.has("is_premium"))
        c.isPremium = r.strict.boolean("is_premium");
    if (r.strict.has("open_to_work"))
        c.openToWork = r.strict.boolean("open_to_work");
    c.website = r.optString("website_url");
    // The company's website steps in only when `website_url` gave no value. The test is for
    // presence, so an empty text that was read is kept and hides the company's.
    if (!c.website)
        c.website = lenient::text(r.nested("associated_company_info", "website"));
    // The same object that served the website above is now read in full.
    c.associatedCompanyInfo = readNested<AssociatedCompanyInfo>(r, "associated_company_info");
    c.associatedDeals = readObjectList<AssociatedDeal>(r, "associated_deals");
    // More forgiving than the other nested objects: a value of another kind is passed over and the
    // member keeps its default.
    if (const json::Value* v = r.strict.get("is_conversation_started"); v && v->is_object())
        c.isConversationStarted = IsConversationStarted::fromJson(v->get_object());
    c.createdBy = readNested<UserInfo>(r, "created_by");
    c.updatedBy = readNested<UserInfo>(r, "updated_by");
    c.businessName = r.string("business_name");
    c.keywords = r.string("keywords");
    // For example, [{"tag_name": " ", "name": " Hot "}, "VIP", 3] gives "Hot" and "VIP": the blank
    // `tag_name` falls back to `name`, and the number leaves the name empty and is skipped.
    // Repeats are kept.
    if (const json::Array* tags = r.strict.array("tags"))
        for (const json::Value& t : *tags) {
            QString name;
            if (t.is_object()) {
                // A separate reader whose failures are not looked at, so an odd value inside a tag
                // does not fail the contact.
                const json::Reader tag(t.get_object());
                name = tag.string("tag_name");
                if (name.trimmed().isEmpty())
                    name = tag.string("name");
            } else if (t.is_string()) {
                name = json::toQString(t.get_string());
            }
            if (!name.trimmed().isEmpty())
                c.tagNames.append(name.trimmed());
        }
    c.city = r.string("city");
    c.state = r.string("state");
    c.otherPhone = r.string("other_phone");
    c.personLinkedinUrl = r.string("person_linkedin_url");
    c.facebookUrl = r.string("facebook_url");
    c.profilePicture = r.string("profile_picture");
    c.twitterUrl = r.string("twitter_url");
    c.secondaryEmail = r.string("secondary_email");
    c.callStatus = r.string("call_status");
    c.callRemark = r.string("call_remark");
    c.remarks = r.string("remarks");
    c.lastContacted = r.string("last_contacted");
    c.leadFeedback = r.string("lead_feedback");
    c.interestedCareer = r.string("interested_career");
    c.timeToStart = r.string("time_to_start");
    c.age = r.string("age");
    c.highestQualification = r.string("highest_qualification");
    c.headline = r.optString("headline");
    c.location = r.optString("location");
    c.summary = r.optString("summary");
    // These counts stay unset when there is no number, so "unknown" differs from 0.
    c.followerCount = r.asInt("follower_count");
    c.connectionsCount = r.asInt("connections_count");
    c.recentPostCount = r.asInt("recent_post_count");
    c.experience = readCareerList<ContactExperience>(r, "experience");
    c.education = readCareerList<ContactEducation>(r, "education");
    // `c` is moved because it is large and not used again; `r` must still be intact, since the
    // verdict comes from it.
    return finish(r, std::move(c), error);
}

ContactDetails ContactDetails::copyWith(const ContactData::Changes& changes) const
{
    // Works on a full copy, so whatever applyTo leaves alone carries over and this record stays
    // unchanged.
    ContactDetails copy = *this;
    changes.applyTo(copy);
    return copy;
}
