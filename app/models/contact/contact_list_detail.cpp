#include "models/contact/contact_list_detail.h"

#include "models/contact/lenient_numbers.h"
#include "models/record_rows.h"

namespace {

// The object under `key`, or nothing when absent or null; any other kind
// sets `error`.
const json::Object* nestedObject(const json::Reader& r, std::string_view key, QString& error)
{
    const json::Object* out = nullptr;
    record_rows::nestedObject(r, key, &out, error.isEmpty() ? &error : nullptr);
    return out;
}

RecordData readRecordData(const json::Object& object)
{
    const json::Reader r(object);
    RecordData d;
    d.id = lenient::toInt(r.get("id"));
    d.type = lenient::text(r.get("type"));
    d.str = lenient::text(r.get("str"));
    d.name = lenient::text(r.get("name"));
    d.email = lenient::text(r.get("email"));
    d.phone = lenient::text(r.get("phone"));
    d.title = lenient::text(r.get("title"));
    d.callStatus = lenient::text(r.get("call_status"));
    d.callRemark = lenient::text(r.get("call_remark"));
    return d;
}

ListRecord readRecord(const json::Object& object, QString& error)
{
    const json::Reader r(object);
    ListRecord rec;
    rec.id = lenient::toInt(r.get("id"));
    rec.list = lenient::toInt(r.get("list"));
    rec.contentType = lenient::toInt(r.get("content_type"));
    if (const json::Object* ct = nestedObject(r, "content_type_display", error))
        rec.contentTypeDisplay = ContentTypeDisplay { lenient::toInt(json::Reader(*ct).get("id")) };
    rec.objectId = lenient::toInt(r.get("object_id"));
    if (const json::Object* data = nestedObject(r, "record_data", error))
        rec.recordData = readRecordData(*data);
    rec.notes = lenient::text(r.get("notes"));
    rec.addedAt = lenient::text(r.get("added_at"));
    return rec;
}

} // namespace

RecordData RecordData::copyWith(std::optional<QString> newCallStatus, std::optional<QString> newCallRemark) const
{
    RecordData copy = *this;
    if (newCallStatus)
        copy.callStatus = std::move(newCallStatus);
    if (newCallRemark)
        copy.callRemark = std::move(newCallRemark);
    return copy;
}

ListRecord ListRecord::copyWith(std::optional<RecordData> newRecordData) const
{
    ListRecord copy = *this;
    if (newRecordData)
        copy.recordData = std::move(newRecordData);
    return copy;
}

std::optional<ContactListDetail> ContactListDetail::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object);
    QString why;
    ContactListDetail d;
    d.id = lenient::toInt(r.get("id"));
    d.listName = lenient::text(r.get("list_name")).value_or(QString());
    d.listDescription = lenient::text(r.get("list_description"));
    nestedObject(r, "source_model_display", why);
    if (const json::Value* records = r.get("list_records"); records && !records->is_null()) {
        if (!records->is_array()) {
            why = QStringLiteral("list_records: expected a list");
        } else {
            for (const json::Value& v : records->get_array()) {
                if (!v.is_object()) {
                    why = QStringLiteral("list_records: expected a list of objects");
                    break;
                }
                d.listRecords.append(readRecord(v.get_object(), why));
                if (!why.isEmpty())
                    break;
            }
        }
    }
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    return d;
}
