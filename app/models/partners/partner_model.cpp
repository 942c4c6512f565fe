#include "models/partners/partner_model.h"

#include "models/alias_read.h"

namespace {

void partnerRefuse(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Present and of neither kind given: the key fails the record.
bool partnerIntegerOrNull(const json::Object& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() || it->value().is_null() || it->value().is_int64() || it->value().is_uint64();
}

std::optional<QString> partnerOptText(const json::Object& object, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const auto it = object.find(key);
        if (it == object.end() || it->value().is_null())
            continue;
        if (it->value().is_string())
            return json::toQString(it->value().get_string());
        if (!it->value().is_structured())
            return json::displayText(it->value());
    }
    return std::nullopt;
}

} // namespace

StatusCounts StatusCounts::fromJson(const json::Object& object)
{
    StatusCounts c;
    c.inProgress = alias_read::optInteger(&object, "IN_PROGRESS");
    c.notStarted = alias_read::optInteger(&object, "NOT_STARTED");
    return c;
}

json::Object StatusCounts::toJson() const
{
    json::Object o;
    o["IN_PROGRESS"] = inProgress ? json::Value(*inProgress) : json::Value(nullptr);
    o["NOT_STARTED"] = notStarted ? json::Value(*notStarted) : json::Value(nullptr);
    return o;
}

std::optional<Partner> Partner::fromJson(const json::Object& object, QString* error)
{
    const json::Object* user = nullptr;
    const json::Object* business = nullptr;
    const json::Object* publisher = nullptr;
    const json::Object* counts = nullptr;
    const std::pair<const char*, const json::Object**> nestedObjects[]
        = { { "user", &user }, { "business", &business }, { "publisher", &publisher }, { "status_counts", &counts } };
    for (const auto& [key, into] : nestedObjects)
        if (!alias_read::nested(object, key, *into)) {
            partnerRefuse(error, QStringLiteral("%1: expected an object").arg(QLatin1String(key)));
            return std::nullopt;
        }
    const json::Object* root = &object;
    Partner p;
    p.id = alias_read::integer(root, "id");
    if (root->contains("user_id") && !root->at("user_id").is_null())
        p.userId = alias_read::optInteger(root, "user_id");
    else
        p.userId = alias_read::optInteger(user, "id");
    // The nested user's contact comes first.
    alias_read::MemberTexts texts = alias_read::memberTexts(root, user, business, alias_read::ContactFirst::user);
    p.name = std::move(texts.name);
    p.email = std::move(texts.email);
    p.businessName = std::move(texts.businessName);
    p.country = std::move(texts.country);
    p.contact = std::move(texts.contact);
    p.userType = std::move(texts.userType);
    p.createdOn = std::move(texts.createdOn);
    p.type = alias_read::firstText({ { root, "type" } });
    p.leadsCount = alias_read::optInteger(root, "leads_count");
    p.websiteUrl = alias_read::firstText({ { publisher, "website_url" } });
    if (counts)
        p.statusCounts = StatusCounts::fromJson(*counts);
    p.ndaSigned = alias_read::firstFlag({ { root, "nda_signed" }, { user, "nda_signed" }, { root, "ndaSigned" } });
    p.partnershipAgreement = alias_read::firstFlag(
        { { root, "partnership_agreement" }, { user, "partnership_agreement" }, { root, "partnershipAgreement" } });
    return p;
}

json::Object Partner::toJson() const
{
    const auto optional = [](const std::optional<qint64>& v) { return v ? json::Value(*v) : json::Value(nullptr); };
    json::Object o;
    o["id"] = id;
    o["userId"] = optional(userId);
    o["name"] = json::fromQString(name);
    o["email"] = json::fromQString(email);
    o["businessName"] = json::fromQString(businessName);
    o["country"] = json::fromQString(country);
    o["contact"] = json::fromQString(contact);
    o["userType"] = json::fromQString(userType);
    o["createdOn"] = json::fromQString(createdOn);
    o["type"] = json::fromQString(type);
    o["leadsCount"] = optional(leadsCount);
    o["statusCounts"] = statusCounts ? json::Value(statusCounts->toJson()) : json::Value(nullptr);
    o["nda_signed"] = ndaSigned;
    o["partnership_agreement"] = partnershipAgreement;
    return o;
}

std::optional<PartnersModel> PartnersModel::fromJson(const json::Object& object, QString* error)
{
    PartnersModel page;
    page.totalData = alias_read::integer(&object, "totalData");
    if (const auto it = object.find("next"); it != object.end() && !it->value().is_null())
        page.next = json::displayText(it->value());
    const auto it = object.find("results");
    if (it == object.end() || it->value().is_null())
        return page;
    if (!it->value().is_array()) {
        partnerRefuse(error, QStringLiteral("results: expected a list"));
        return std::nullopt;
    }
    const json::Array& rows = it->value().get_array();
    page.results.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].is_object()) {
            partnerRefuse(error, QStringLiteral("results[%1]: expected an object").arg(i));
            return std::nullopt;
        }
        QString rowError;
        std::optional<Partner> row = Partner::fromJson(rows[i].get_object(), &rowError);
        if (!row) {
            partnerRefuse(error, QStringLiteral("results[%1].%2").arg(i).arg(rowError));
            return std::nullopt;
        }
        page.results.append(std::move(*row));
    }
    return page;
}

std::optional<PartnersModel> PartnersModel::fromBytes(const QByteArray& body, QString* error)
{
    const std::optional<json::Object> object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    return fromJson(*object, error);
}

std::optional<PartnerListDetail> PartnerListDetail::fromJson(const json::Object& object, QString* error)
{
    for (const char* key : { "id", "record_count" })
        if (!partnerIntegerOrNull(object, key)) {
            partnerRefuse(error, QStringLiteral("%1: expected an integer").arg(QLatin1String(key)));
            return std::nullopt;
        }
    PartnerListDetail list;
    list.id = alias_read::integer(&object, "id");
    list.name = partnerOptText(object, { "list_name", "name" }).value_or(QString());
    list.description = partnerOptText(object, { "list_description", "description" });
    const auto it = object.find("list_records");
    if (it == object.end() || it->value().is_null())
        return list;
    if (!it->value().is_array()) {
        partnerRefuse(error, QStringLiteral("list_records: expected a list"));
        return std::nullopt;
    }
    const json::Array& rows = it->value().get_array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json::Object* row = rows[i].if_object();
        if (!row || !partnerIntegerOrNull(*row, "id") || !partnerIntegerOrNull(*row, "object_id")) {
            partnerRefuse(error, QStringLiteral("list_records[%1]: expected a record with integer ids").arg(i));
            return std::nullopt;
        }
        PartnerRecord r;
        r.id = alias_read::integer(row, "id");
        r.objectId = alias_read::integer(row, "object_id");
        r.createdOn = partnerOptText(*row, { "created_on", "created_at", "added_at" });
        const json::Object* data = nullptr;
        if (!alias_read::nested(*row, "record_data", data)) {
            partnerRefuse(error, QStringLiteral("list_records[%1].record_data: expected an object").arg(i));
            return std::nullopt;
        }
        if (data)
            r.recordData = PartnerRecordData { partnerOptText(*data, { "name", "partner_name" }),
                partnerOptText(*data, { "email" }), partnerOptText(*data, { "business_name" }),
                partnerOptText(*data, { "contact", "phone" }) };
        list.records.append(std::move(r));
    }
    return list;
}
