#pragma once

// The reader of one saved list with its members (a business list, a
// partner list): `List` has an id, a name, a description and `records`;
// each `Record` an id and an object id, and what `fill` takes from its row
// and its `record_data` (none when missing). Ids that are no integers, rows
// that are no objects and a `record_data` that is no object refuse it.

#include "models/alias_read.h"

#include <QString>

#include <optional>

namespace saved_list_read {

template <class List, class Record, class Fill>
std::optional<List> read(const json::Object& object, QString* error, Fill fill)
{
    const auto refuse = [error](const QString& why) -> std::optional<List> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    for (const char* key : { "id", "record_count" })
        if (!alias_read::integerOrNull(object, key))
            return refuse(QStringLiteral("%1: expected an integer").arg(QLatin1String(key)));
    List list;
    list.id = alias_read::integer(&object, "id");
    list.name = alias_read::firstScalar(object, { "list_name", "name" }).value_or(QString());
    list.description = alias_read::firstScalar(object, { "list_description", "description" });
    const auto it = object.find("list_records");
    if (it == object.end() || it->value().is_null())
        return list;
    if (!it->value().is_array())
        return refuse(QStringLiteral("list_records: expected a list"));
    const json::Array& rows = it->value().get_array();
    // Room for every member at once: grown row by row, the records were
    // moved over and over (a tenth of the reading of a long list).
    list.records.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json::Object* row = rows[i].if_object();
        if (!row || !alias_read::integerOrNull(*row, "id") || !alias_read::integerOrNull(*row, "object_id"))
            return refuse(QStringLiteral("list_records[%1]: expected a record with integer ids").arg(i));
        Record r;
        r.id = alias_read::integer(row, "id");
        r.objectId = alias_read::integer(row, "object_id");
        const json::Object* data = nullptr;
        if (!alias_read::nested(*row, "record_data", data))
            return refuse(QStringLiteral("list_records[%1].record_data: expected an object").arg(i));
        fill(r, *row, data);
        list.records.append(std::move(r));
    }
    return list;
}

} // namespace saved_list_read
