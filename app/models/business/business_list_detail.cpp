#include "models/business/business_list_detail.h"

#include "models/alias_read.h"

namespace {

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
        if (!alias_read::integerOrNull(object, key))
            return businessListRefused(error, QStringLiteral("%1: expected an integer").arg(QLatin1String(key)));
    BusinessListDetail list;
    list.id = alias_read::integer(&object, "id");
    list.name = alias_read::firstScalar(object, { "list_name", "name" }).value_or(QString());
    list.description = alias_read::firstScalar(object, { "list_description", "description" });
    const auto it = object.find("list_records");
    if (it == object.end() || it->value().is_null())
        return list;
    if (!it->value().is_array())
        return businessListRefused(error, QStringLiteral("list_records: expected a list"));
    const json::Array& rows = it->value().get_array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json::Object* row = rows[i].if_object();
        if (!row || !alias_read::integerOrNull(*row, "id") || !alias_read::integerOrNull(*row, "object_id"))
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
            r.recordData = BusinessListRecordData { alias_read::firstScalar(*data, { "business_name" }),
                alias_read::firstScalar(*data, { "email" }), alias_read::firstScalar(*data, { "address" }),
                alias_read::firstScalar(*data, { "city" }), alias_read::firstScalar(*data, { "state" }) };
        list.records.append(std::move(r));
    }
    return list;
}
