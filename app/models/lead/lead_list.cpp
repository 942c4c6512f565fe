/*
 * Reads saved lists in three shapes: a single row, a page of rows, and one list with its members.
 * A row has no way to fail, so a page can only fail over its envelope or its list of rows, which
 * paged::read looks after. The detail parser takes the values leniently but checks the kind of its
 * nested objects and lists by hand; the first wrong one ends the parse, with its key path in the
 * error.
 */
#include "models/lead/lead_list.h"

#include "models/contact/lenient_numbers.h"

namespace {

// Only fills in the text, and tolerates a caller that passed no place for it; returning nullopt is
// left to the calling code.
void failLeadList(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

// Returns a plain LeadList and not an optional: whatever is missing or unusable falls back to a
// default, so one odd row cannot cost the page.
LeadList LeadList::fromJson(const json::Object& object)
{
    const json::Reader r(object);
    LeadList l;
    l.id = lenient::toInt(r.get("id"));
    l.name = lenient::firstText(r, { "list_name", "name" }).value_or(QString());
    l.description = lenient::firstText(r, { "list_description", "description" });
    const json::Value* count = r.get("record_count");
    // The test is for null, not for zero. A null `record_count` beside a `recordCount` of 12 gives
    // 12, while a `record_count` of 0 is an answer and stays 0.
    l.recordCount = lenient::toInt(count && !count->is_null() ? count : r.get("recordCount"));
    l.createdOn = lenient::firstText(r, { "created_on", "created_at", "createdAt" });
    l.updatedAt = lenient::firstText(r, { "updated_at", "updatedAt" });
    // An empty name does not count here and lets `created_by` have its turn. That key helps only
    // as an object: a bare id such as 7 leaves createdBy unset, whereas an object without a name
    // sets it to an empty string.
    if (auto byName = lenient::text(r.get("created_by_name")); byName && !byName->isEmpty()) {
        l.createdBy = byName;
    } else if (const json::Value* by = r.get("created_by"); by && by->is_object()) {
        const json::Reader u(by->get_object());
        l.createdBy = lenient::firstText(u, { "name", "full_name" }).value_or(QString());
    }
    return l;
}

std::optional<PagedResponse<LeadList>> LeadListResponse::readPage(const QByteArray& body, QString* error)
{
    const std::optional<json::Object> object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    std::optional<LeadListResponse> response = fromJson(*object, error);
    if (!response)
        return std::nullopt;
    // Moves the base part out of the response. LeadListResponse adds no fields of its own to
    // PagedResponse, so nothing is lost on the way.
    return PagedResponse<LeadList>(std::move(*response));
}

std::optional<LeadListResponse> LeadListResponse::fromJson(const json::Object& object, QString* error)
{
    // The row callback has to take an error pointer and return an optional to fit paged::read; it
    // ignores the one and fills the other without exception, as LeadList::fromJson cannot fail.
    auto page = paged::read<LeadList>(
        object, [](const json::Object& row, QString*) { return std::optional<LeadList>(LeadList::fromJson(row)); },
        { paged::Envelope::Lenient }, error);
    return paged::into<LeadListResponse>(std::move(page));
}

// Missing or null nested parts are accepted. A part of another kind fails the whole detail, and
// the members already read go with it.
std::optional<LeadListDetail> LeadListDetail::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object);
    LeadListDetail d;
    d.id = lenient::toInt(r.get("id"));
    d.business = lenient::toInt(r.get("business"));
    d.listName = lenient::text(r.get("list_name")).value_or(QString());
    d.listDescription = lenient::text(r.get("list_description"));
    d.sourceModel = lenient::toInt(r.get("source_model"));
    if (const json::Value* display = r.get("source_model_display"); display && !display->is_null()) {
        if (!display->is_object()) {
            failLeadList(error, QStringLiteral("source_model_display: expected an object"));
            return std::nullopt;
        }
        // Set whenever the object is present, so nullopt means there was no object and not that
        // its id was missing.
        d.sourceModelDisplayId = lenient::toInt(display->get_object().if_contains("id"));
    }
    d.createdBy = lenient::toInt(r.get("created_by"));
    d.createdByName = lenient::text(r.get("created_by_name"));
    d.createdOn = lenient::text(r.get("created_on"));
    d.updatedAt = lenient::text(r.get("updated_at"));
    const json::Value* members = r.get("list_records");
    // A list without this key, or with null, is a valid detail with no members; everything else
    // has been read by now, so it can be returned as it is.
    if (!members || members->is_null())
        return d;
    if (!members->is_array()) {
        failLeadList(error, QStringLiteral("list_records: expected a list"));
        return std::nullopt;
    }
    // The index in the errors counts from 0: a number as the third member reports
    // "list_records[2]: expected an object".
    for (std::size_t i = 0; i < members->get_array().size(); ++i) {
        const json::Value& v = members->get_array()[i];
        if (!v.is_object()) {
            failLeadList(error, QStringLiteral("list_records[%1]: expected an object").arg(i));
            return std::nullopt;
        }
        const json::Reader m(v.get_object());
        LeadListRecord record;
        record.id = lenient::toInt(m.get("id"));
        record.objectId = lenient::toInt(m.get("object_id"));
        record.addedAt = lenient::text(m.get("added_at"));
        // Checked for its kind alone; nothing from it is kept in the record.
        if (const json::Value* type = m.get("content_type_display"); type && !type->is_null() && !type->is_object()) {
            failLeadList(error, QStringLiteral("list_records[%1].content_type_display: expected an object").arg(i));
            return std::nullopt;
        }
        // A member without data is kept with recordData unset, so its id and objectId remain
        // usable.
        if (const json::Value* data = m.get("record_data"); data && !data->is_null()) {
            if (!data->is_object()) {
                failLeadList(error, QStringLiteral("list_records[%1].record_data: expected an object").arg(i));
                return std::nullopt;
            }
            const json::Reader s(data->get_object());
            LeadRecordData summary;
            summary.id = lenient::toInt(s.get("id"));
            summary.displayText = lenient::text(s.get("str"));
            summary.name = lenient::text(s.get("name"));
            summary.lastName = lenient::text(s.get("last_name"));
            summary.email = lenient::text(s.get("email"));
            // "corporate_phone" stands in when "phone" gives no text.
            summary.phone = lenient::firstText(s, { "phone", "corporate_phone" });
            summary.companyName = lenient::text(s.get("company_name"));
            record.recordData = std::move(summary);
        }
        d.listRecords.append(std::move(record));
    }
    return d;
}
