#include "models/partners/partner_model.h"

#include "models/alias_read.h"

namespace {

void partnerRefuse(QString* error, const QString& text)
{
    if (error)
        *error = text;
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
    alias_read::takeMemberTexts(p, alias_read::memberTexts(root, user, business, alias_read::ContactFirst::user));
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
        if (!alias_read::integerOrNull(object, key)) {
            partnerRefuse(error, QStringLiteral("%1: expected an integer").arg(QLatin1String(key)));
            return std::nullopt;
        }
    PartnerListDetail list;
    list.id = alias_read::integer(&object, "id");
    list.name = alias_read::firstScalar(object, { "list_name", "name" }).value_or(QString());
    list.description = alias_read::firstScalar(object, { "list_description", "description" });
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
        if (!row || !alias_read::integerOrNull(*row, "id") || !alias_read::integerOrNull(*row, "object_id")) {
            partnerRefuse(error, QStringLiteral("list_records[%1]: expected a record with integer ids").arg(i));
            return std::nullopt;
        }
        PartnerRecord r;
        r.id = alias_read::integer(row, "id");
        r.objectId = alias_read::integer(row, "object_id");
        r.createdOn = alias_read::firstScalar(*row, { "created_on", "created_at", "added_at" });
        const json::Object* data = nullptr;
        if (!alias_read::nested(*row, "record_data", data)) {
            partnerRefuse(error, QStringLiteral("list_records[%1].record_data: expected an object").arg(i));
            return std::nullopt;
        }
        if (data)
            r.recordData = PartnerRecordData { alias_read::firstScalar(*data, { "name", "partner_name" }),
                alias_read::firstScalar(*data, { "email" }), alias_read::firstScalar(*data, { "business_name" }),
                alias_read::firstScalar(*data, { "contact", "phone" }) };
        list.records.append(std::move(r));
    }
    return list;
}
