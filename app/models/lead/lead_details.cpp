/*
 * Reads the full record of one lead out of JSON and writes such a record back. In fromJson one
 * strict reader covers the whole object: the small helpers pull texts, flags and nested objects
 * through it while it gathers failures, and the closing call to record_rows::checked decides
 * between the record and nullopt. The business_info block is parsed by BusinessInfo::fromJson with
 * a reader of its own, so its failure is handed on separately. toJson writes one fixed key per
 * value, whichever alternative key the value was read from.
 */
#include "models/lead/lead_details.h"

#include "models/contact/lenient_numbers.h"
#include "models/record_rows.h"

namespace {

// Takes the first of the keys that gives a text, so the order of the list is the order of
// preference. With none of them the result is an empty string, which makes a missing key and an
// empty text look the same; fields that must tell them apart use lenient::text and stay optional.
QString detailText(const json::Reader& r, std::initializer_list<std::string_view> keys)
{
    return lenient::firstText(r, keys).value_or(QString());
}

// No value becomes a JSON null, so the key is still present in the output and stays distinct from
// a text.
json::Value detailOpt(const std::optional<QString>& s)
{
    return s ? json::fromQString(*s) : json::Value(nullptr);
}

// Three-state read: a flag the reader does not have is nullopt, not false, so "not told" survives
// into the record and out again through toJson.
std::optional<bool> detailFlag(const json::Reader& r, std::string_view key)
{
    if (!r.has(key)) {
        r.get(key);
        return std::nullopt;
    }
    return r.boolean(key);
}

// Gives the nested object as a value the record can own. The record may outlive the document it
// was read from, so the member is put through json::detached instead of being taken straight from
// the parsed tree.
std::optional<json::Object> detailObject(const json::Reader& r, std::string_view key)
{
    const json::Reader child = r.child(key);
    if (!child.isObject())
        return std::nullopt;
    return json::detached(json::Value(*child.object())).get_object();
}

} // namespace

std::optional<LeadDetails> LeadDetails::fromJson(const json::Object& object, QString* error)
{
    // A failed read does not stop the function: the strict reader remembers it, the remaining
    // fields are still read, and the half-filled record is dropped at the end.
    const json::Reader r(object, json::Rule::Strict);
    LeadDetails d;
    d.id = r.integer("id");
    d.name = detailText(r, { "name" });
    // Kept optional, unlike the name above, so that a missing last name can be written back as
    // null.
    d.lastName = lenient::text(r.get("last_name"));
    d.email = detailText(r, { "email" });
    d.emailStatus = lenient::text(r.get("email_status"));
    d.secondaryEmail = detailText(r, { "secondary_email" });
    d.tertiaryEmail = detailText(r, { "tertiary_email" });
    d.title = detailText(r, { "title" });
    d.seniority = detailText(r, { "seniority" });
    // "departments" wins when both keys are there. toJson writes "department", which is found here
    // as the second choice when that output is read again.
    d.department = detailText(r, { "departments", "department" });
    d.mobilePhone = detailText(r, { "mobile_phone" });
    d.corporatePhone = detailText(r, { "corporate_phone" });
    d.country = detailText(r, { "country" });
    d.state = detailText(r, { "state" });
    d.city = detailText(r, { "city" });
    d.company = detailText(r, { "company" });
    d.industry = detailText(r, { "industry" });
    // The strict rule does not reach the texts: an `employees` of 250 is read as "250", and toJson
    // then writes it as a string, not as a number.
    d.employees = detailText(r, { "employees" });
    d.companyPhone = detailText(r, { "company_phone" });
    d.companyCountry = detailText(r, { "company_country" });
    d.companyState = detailText(r, { "company_state" });
    d.companyCity = detailText(r, { "company_city" });
    d.companyAddress = detailText(r, { "company_address" });
    d.personLinkedinUrl = detailText(r, { "person_linkedin_url" });
    d.companyLinkedinUrl = detailText(r, { "company_linkedin_url" });
    d.facebookUrl = detailText(r, { "facebook_url" });
    d.twitterUrl = detailText(r, { "twitter_url", "x_url" });
    d.website = detailText(r, { "website" });
    d.technologies = detailText(r, { "technologies" });
    d.stage = detailText(r, { "stage", "lead_stage" });
    // A list (or anything) under "lists" is kept as its JSON text.
    if (const json::Value* lists = r.get("lists"); lists && !lists->is_null())
        d.lists = lists->is_structured() ? QString::fromUtf8(json::serialize(*lists)) : json::displayText(*lists);
    d.keywords = detailText(r, { "keywords" });
    d.seoDescription = detailText(r, { "seo_description" });
    d.annualRevenue = detailText(r, { "annual_revenue" });
    d.totalFunding = detailText(r, { "total_funding" });
    d.latestFunding = detailText(r, { "latest_funding" });
    d.latestFundingAmount = detailText(r, { "latest_funding_amount" });
    d.retailLocations = detailText(r, { "number_of_retail_locations", "retail_locations" });
    d.createdOn = detailText(r, { "created_on", "createdAt" });
    d.updatedAt = detailText(r, { "updated_at", "updatedAt" });
    d.deleted = detailFlag(r, "deleted");
    d.deletedOn = detailText(r, { "deleted_on" });
    // Without a list the field stays an empty array, which toJson writes as [] and not as null.
    if (const json::Array* a = r.array("partner_assignments"))
        d.partnerAssignments = json::detached(*a);
    // Optional, so that an unknown count stays apart from a count of 0.
    d.partnersCount = lenient::parsedInteger(r.get("partners_count"));
    d.source = detailText(r, { "source" });
    d.verified = detailFlag(r, "verified");
    d.isPremium = detailFlag(r, "is_premium");
    d.openToWork = detailFlag(r, "open_to_work");
    d.associatedCompanyInfo = detailObject(r, "associated_company_info");
    d.associatedContactInfo = detailObject(r, "associated_contact_info");
    // The child reader serves just to find the object; the fields are read by
    // BusinessInfo::fromJson, whose own reader keeps its failures to itself. They have to be
    // passed on by hand below.
    const json::Reader business = r.child("business_info");
    if (business.isObject()) {
        QString blockError;
        d.businessInfo = BusinessInfo::fromJson(*business.object(), &blockError);
        // An inner error "x" is reported as "business_info.x". This return comes before the outer
        // reader is checked, so when `id` and this block are both bad, the text reported is the
        // one about the block.
        if (!d.businessInfo) {
            if (error)
                *error = QStringLiteral("business_info.") + blockError;
            return std::nullopt;
        }
    }
    // Has to stay behind the last read from `r`: a failure marked after this point would go
    // unnoticed.
    return record_rows::checked(r, std::move(d), error);
}

// Alternative keys are folded into one name: a value read from "x_url" leaves as "twitter_url",
// one from "number_of_retail_locations" as "retail_locations". Plain texts leave as strings, the
// optional members as null when they have no value.
json::Object LeadDetails::toJson() const
{
    json::Object o;
    const auto text = [&o](const char* key, const QString& value) { o[key] = json::toJsonString(value); };
    // Keeps the three states of detailFlag: true, false, and null for a flag that was not given.
    const auto flag = [&o](const char* key, const std::optional<bool>& value) {
        o[key] = value ? json::Value(*value) : json::Value(nullptr);
    };
    o["id"] = id;
    text("name", name);
    o["last_name"] = detailOpt(lastName);
    text("email", email);
    o["email_status"] = detailOpt(emailStatus);
    text("secondary_email", secondaryEmail);
    text("tertiary_email", tertiaryEmail);
    text("title", title);
    text("seniority", seniority);
    text("department", department);
    text("mobile_phone", mobilePhone);
    text("corporate_phone", corporatePhone);
    text("country", country);
    text("state", state);
    text("city", city);
    text("company", company);
    text("industry", industry);
    text("employees", employees);
    text("company_phone", companyPhone);
    text("company_country", companyCountry);
    text("company_state", companyState);
    text("company_city", companyCity);
    text("company_address", companyAddress);
    text("person_linkedin_url", personLinkedinUrl);
    text("company_linkedin_url", companyLinkedinUrl);
    text("facebook_url", facebookUrl);
    text("twitter_url", twitterUrl);
    text("website", website);
    text("technologies", technologies);
    text("stage", stage);
    // Goes out as a string even if it came in as a list: [1,2] was stored as the text "[1,2]" and
    // is written as that text. Read again it is no longer structured, so it is taken as plain text
    // and not serialized a second time.
    text("lists", lists);
    text("keywords", keywords);
    text("seo_description", seoDescription);
    text("annual_revenue", annualRevenue);
    text("total_funding", totalFunding);
    text("latest_funding", latestFunding);
    text("latest_funding_amount", latestFundingAmount);
    text("retail_locations", retailLocations);
    text("created_on", createdOn);
    text("updated_at", updatedAt);
    flag("deleted", deleted);
    text("deleted_on", deletedOn);
    o["partner_assignments"] = partnerAssignments;
    o["partners_count"] = partnersCount ? json::Value(*partnersCount) : json::Value(nullptr);
    text("source", source);
    o["associated_company_info"] = associatedCompanyInfo ? json::Value(*associatedCompanyInfo) : json::Value(nullptr);
    o["associated_contact_info"] = associatedContactInfo ? json::Value(*associatedContactInfo) : json::Value(nullptr);
    o["business_info"] = businessInfo ? json::Value(businessInfo->toJson()) : json::Value(nullptr);
    return o;
}
