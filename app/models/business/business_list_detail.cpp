#include "models/business/business_list_detail.h"

#include "models/alias_read.h"

namespace {

bool businessListIntegerOrNull(const json::Object& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() || it->value().is_null() || it->value().is_int64() || it->value().is_uint64();
}

std::optional<QString> businessListText(const json::Object& object, std::initializer_list<std::string_view> keys)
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

std::optional<BusinessListDetail> businessListRefused(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

} // namespace

std::optional<BusinessListDetail> BusinessListDetail::fromJson(const json::Object& object, QString* error)
{
    for (const char* key : { "id", "record_count" })
        if (!businessListIntegerOrNull(object, key))
            return businessListRefused(error, QStringLiteral("%1: expected an integer").arg(QLatin1String(key)));
    BusinessListDetail list;
    list.id = alias_read::integer(&object, "id");
    list.name = businessListText(object, { "list_name", "name" }).value_or(QString());
    list.description = businessListText(object, { "list_description", "description" });
    const auto it = object.find("list_records");
    if (it == object.end() || it->value().is_null())
        return list;
    if (!it->value().is_array())
        return businessListRefused(error, QStringLiteral("list_records: expected a list"));
    const json::Array& rows = it->value().get_array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json::Object* row = rows[i].if_object();
        if (!row || !businessListIntegerOrNull(*row, "id") || !businessListIntegerOrNull(*row, "object_id"))
            return businessListRefused(
                error, QStringLiteral("list_records[%1]: expected a record with integer ids").arg(i));
        BusinessRecord r;
        r.id = alias_read::integer(row, "id");
        r.objectId = alias_read::integer(row, "object_id");
        const json::Object* data = nullptr;
        if (!alias_read::nested(*row, "record_data", data))
            return businessListRefused(
                error, QStringLiteral("list_records[%1].record_data: expected an object").arg(i));
        if (data)
            r.recordData = BusinessListRecordData { businessListText(*data, { "business_name" }),
                businessListText(*data, { "email" }), businessListText(*data, { "address" }),
                businessListText(*data, { "city" }), businessListText(*data, { "state" }) };
        list.records.append(std::move(r));
    }
    return list;
}
