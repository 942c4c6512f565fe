#include "models/company/company_details.h"

#include "models/company/company_model.h"
#include "models/contact/lenient_numbers.h"
#include "models/record_bytes.h"
#include "models/record_rows.h"
#include "utils/json_fields.h"

namespace {

const json::Object* companyContactData(const json::Object& o)
{
    const json::Value* v = o.if_contains("contact_data");
    return v && v->is_object() ? &v->get_object() : nullptr;
}

std::optional<QString> companyFirstOf(
    const json::Object& o, std::initializer_list<std::string_view> own, std::initializer_list<std::string_view> nested)
{
    for (std::string_view key : own)
        if (const json::Value* v = o.if_contains(key); v && !v->is_null())
            return json::displayText(*v);
    if (const json::Object* data = companyContactData(o))
        for (std::string_view key : nested)
            if (const json::Value* v = data->if_contains(key); v && !v->is_null())
                return json::displayText(*v);
    return std::nullopt;
}

json::Value companyOptValue(const std::optional<QString>& text)
{
    return text ? json::fromQString(*text) : json::Value(nullptr);
}

json::Value companyDateValue(const std::optional<QDateTime>& when)
{
    return when ? json::fromQString(company_dates::write(*when)) : json::Value(nullptr);
}

json::Value companyUserValue(const std::optional<UserInfo>& user)
{
    if (!user)
        return nullptr;
    return json::Object { { "id", user->id }, { "name", json::toJsonString(user->name) } };
}

// A date key: none for null, a value that is not text or not a date.
std::optional<QDateTime> companyDate(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return company_dates::parse(json::toQString(v->get_string()));
}

// Text in its text form; "" when missing or null.
QString companyTextForm(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v && !v->is_null() ? json::displayText(*v) : QString();
}

json::Value companyAsItCame(const json::Object& o, std::string_view key, json::Value absent)
{
    const json::Value* v = o.if_contains(key);
    return v && !v->is_null() ? json::detached(*v) : absent;
}

} // namespace

AssociatedContact AssociatedContact::fromAny(const json::Value& value)
{
    if (value.is_object())
        return fromJson(value.get_object());
    AssociatedContact c;
    if (value.is_int64() || value.is_uint64() || value.is_string())
        c.id = lenient::toInt(&value);
    return c;
}

AssociatedContact AssociatedContact::fromJson(const json::Object& o)
{
    AssociatedContact c;
    const json::Value* id = o.if_contains("id");
    if (!id || id->is_null())
        if (const json::Object* data = companyContactData(o))
            id = data->if_contains("id");
    c.id = lenient::toInt(id);
    c.name = companyFirstOf(o, { "name", "contact_name" }, { "name" }).value_or(QString());
    c.title = companyFirstOf(o, { "title", "role" }, { "title" });
    c.email = companyFirstOf(o, { "email", "contact_email" }, { "email" });
    c.phone = companyFirstOf(
        o, { "mobile_phone", "corporate_phone", "phone" }, { "mobile_phone", "corporate_phone", "phone" });
    c.departments = companyFirstOf(o, { "departments", "department" }, { "departments", "department" });
    return c;
}

json::Object AssociatedContact::toJson() const
{
    return json::Object { { "id", id }, { "name", json::toJsonString(name) }, { "title", companyOptValue(title) },
        { "email", companyOptValue(email) }, { "phone", companyOptValue(phone) },
        { "departments", companyOptValue(departments) } };
}

std::optional<CompanyDetailsModel> CompanyDetailsModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Strict);
    CompanyDetailsModel c;
    c.id = r.integer("id");
    const json::Array* contacts = nullptr;
    if (!record_rows::nestedList(o, "associated_contacts", &contacts, error))
        return std::nullopt;
    if (contacts)
        for (const json::Value& v : *contacts)
            c.associatedContacts.append(AssociatedContact::fromAny(v));
    c.deleted = r.boolean("deleted");
    c.createdOn = companyDate(o, "created_on");
    c.deletedOn = companyDate(o, "deleted_on");
    c.updatedAt = companyDate(o, "updated_at");
    json::readFields(r,
        { { "contact_person", c.contactPerson }, { "company_name", c.companyName }, { "technologies", c.technologies },
            { "corporate_phone", c.corporatePhone } });
    c.employees = companyTextForm(o, "employees");
    c.industry = companyTextForm(o, "industry");
    c.website = companyTextForm(o, "website");
    json::readFields(r,
        { { "company_linkedin_url", c.companyLinkedinUrl }, { "company_address", c.companyAddress },
            { "company_city", c.companyCity }, { "company_state", c.companyState },
            { "company_country", c.companyCountry } });
    c.companyPhone = companyTextForm(o, "company_phone");
    c.companyZip = r.optString("company_zip");
    c.socialData = companyAsItCame(o, "social_data", nullptr);
    c.extraData = companyAsItCame(o, "extra_data", nullptr);
    c.emails = companyAsItCame(o, "emails", nullptr);
    c.telephones = companyAsItCame(o, "telephones", nullptr);
    c.tranco = companyAsItCame(o, "tranco", nullptr);
    c.majestic = companyAsItCame(o, "majestic", nullptr);
    c.umbrella = companyAsItCame(o, "umbrella", nullptr);
    c.social = companyAsItCame(o, "social", nullptr);
    c.seoDescription = companyAsItCame(o, "seo_description", nullptr);
    c.annualRevenue = companyTextForm(o, "annual_revenue");
    c.totalFunding = companyAsItCame(o, "total_funding", "");
    c.latestFunding = companyAsItCame(o, "latest_funding", "");
    c.latestFundingAmount = companyAsItCame(o, "latest_funding_amount", "");
    c.lastRaisedAt = companyAsItCame(o, "last_raised_at", "");
    c.numberOfRetailLocations = companyAsItCame(o, "number_of_retail_locations", "");
    c.source = r.string("source");
    for (auto [key, field] : { std::pair { "created_by", &c.createdBy }, std::pair { "updated_by", &c.updatedBy } }) {
        if (!r.has(key))
            continue;
        const json::Reader user = r.child(key);
        if (!user.isObject())
            continue; // the reader is failed
        QString userError;
        *field = UserInfo::fromJson(*user.object(), &userError);
        if (!*field) {
            if (error)
                *error = QString::fromLatin1(key) + QStringLiteral(".") + userError;
            return std::nullopt;
        }
    }
    c.business = companyAsItCame(o, "business", "");
    if (const json::Array* partners = r.array("partners"))
        c.partners = json::detached(*partners);
    if (const json::Array* deals = r.array("associated_deals")) {
        for (const json::Value& v : *deals) {
            if (!v.is_object()) {
                if (error)
                    *error = QStringLiteral("associated_deals: expected objects");
                return std::nullopt;
            }
            QString dealError;
            auto deal = AssociatedDeal::fromJson(v.get_object(), &dealError);
            if (!deal) {
                if (error)
                    *error = QStringLiteral("associated_deals.") + dealError;
                return std::nullopt;
            }
            c.associatedDeals.append(std::move(*deal));
        }
    }
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return c;
}

std::optional<CompanyDetailsModel> CompanyDetailsModel::fromBytes(QByteArrayView body, QString* error)
{
    return readParsedRecord<CompanyDetailsModel>(body, error);
}

json::Object CompanyDetailsModel::toJson() const
{
    json::Object o;
    o["id"] = id;
    json::Array contacts;
    for (const AssociatedContact& c : associatedContacts)
        contacts.push_back(c.toJson());
    o["associated_contacts"] = std::move(contacts);
    o["deleted"] = deleted;
    o["created_on"] = companyDateValue(createdOn);
    o["deleted_on"] = companyDateValue(deletedOn);
    o["updated_at"] = companyDateValue(updatedAt);
    o["contact_person"] = json::toJsonString(contactPerson);
    o["company_name"] = json::toJsonString(companyName);
    o["technologies"] = json::toJsonString(technologies);
    o["corporate_phone"] = json::toJsonString(corporatePhone);
    o["employees"] = json::toJsonString(employees);
    o["industry"] = json::toJsonString(industry);
    o["website"] = json::toJsonString(website);
    o["company_linkedin_url"] = companyOptValue(companyLinkedinUrl);
    o["company_address"] = companyOptValue(companyAddress);
    o["company_city"] = companyOptValue(companyCity);
    o["company_state"] = companyOptValue(companyState);
    o["company_country"] = json::toJsonString(companyCountry);
    o["company_phone"] = json::toJsonString(companyPhone);
    o["company_zip"] = companyOptValue(companyZip);
    o["social_data"] = socialData;
    o["extra_data"] = extraData;
    o["emails"] = emails;
    o["telephones"] = telephones;
    o["tranco"] = tranco;
    o["majestic"] = majestic;
    o["umbrella"] = umbrella;
    o["social"] = social;
    o["seo_description"] = seoDescription;
    o["annual_revenue"] = json::toJsonString(annualRevenue);
    o["total_funding"] = totalFunding;
    o["latest_funding"] = latestFunding;
    o["latest_funding_amount"] = latestFundingAmount;
    o["last_raised_at"] = lastRaisedAt;
    o["number_of_retail_locations"] = numberOfRetailLocations;
    o["source"] = json::toJsonString(source);
    o["created_by"] = companyUserValue(createdBy);
    o["updated_by"] = companyUserValue(updatedBy);
    o["business"] = business;
    o["partners"] = partners;
    json::Array deals;
    for (const AssociatedDeal& d : associatedDeals)
        deals.push_back(json::Object { { "id", d.id }, { "deal_name", json::toJsonString(d.dealName) },
            { "deal_stage", json::toJsonString(d.dealStage) }, { "pipeline", json::toJsonString(d.pipeline) },
            { "deal_amount", d.dealAmount ? json::Value(*d.dealAmount) : json::Value(nullptr) } });
    o["associated_deals"] = std::move(deals);
    return o;
}
