/*
 * Builds saved-list records from parsed JSON: a page of list rows, or one list with its members.
 * Both routes take numbers and texts through the same two small helpers, so an odd scalar becomes
 * 0, a text or nothing instead of an error. Only structure can fail a read: a nested value or
 * array entry of the wrong kind ends it at once, and the empty result travels up through the
 * callers with the error text set at the point of failure.
 */
#include "models/company/company_list.h"

#include "models/contact/lenient_numbers.h"
#include "models/record_rows.h"

namespace {

// A missing key arrives in toInt as a null pointer and counts as 0, so callers cannot tell "not
// sent" from a real 0.
qint64 companyListInt(const json::Object& o, std::string_view key)
{
    return lenient::toInt(o.if_contains(key));
}

// Tries the keys in the order given and stops at the first that has a text. The test is for
// presence, not content: with `list_name` "" and `name` "A" the result is "", not "A".
std::optional<QString> companyListText(const json::Object& o, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys)
        if (auto t = lenient::text(o.if_contains(key)))
            return t;
    return std::nullopt;
}

// Prefers `created_by_name`, but an empty one counts as not sent and the search goes on to the
// `created_by` object.
std::optional<QString> readCreatedBy(const json::Object& o)
{
    if (auto name = lenient::text(o.if_contains("created_by_name")); name && !name->isEmpty())
        return name;
    if (const json::Value* by = o.if_contains("created_by"); by && by->is_object()) {
        const json::Object& m = by->get_object();
        // An object without either name gives "", while a `created_by` that is no object, such as
        // a plain id, gives no value at all.
        return companyListText(m, { "name", "full_name" }).value_or(QString());
    }
    return std::nullopt;
}

// Reads one membership. Of all its keys only `content_type_display` and `record_data` can fail it;
// the caller then drops the whole list.
std::optional<CompanyListRecord> readCompanyListRecord(const json::Object& o, QString* error)
{
    CompanyListRecord r;
    r.id = companyListInt(o, "id");
    r.list = companyListInt(o, "list");
    r.contentType = companyListInt(o, "content_type");
    const json::Object* ct = nullptr;
    if (!record_rows::nestedObject(o, "content_type_display", &ct, error))
        return std::nullopt;
    // A successful call may leave the pointer null, and then the display stays unset. The values
    // are matched to the struct's members by position, so their order matters.
    if (ct)
        r.contentTypeDisplay = ContentTypeDisplay { companyListInt(*ct, "id"), companyListText(*ct, { "app_label" }),
            companyListText(*ct, { "model" }), companyListText(*ct, { "name" }) };
    r.objectId = companyListInt(o, "object_id");
    const json::Object* data = nullptr;
    if (!record_rows::nestedObject(o, "record_data", &data, error))
        return std::nullopt;
    // Also filled by position. Where two keys are given, the company's own key comes first and the
    // general one is the fallback.
    if (data)
        r.recordData = CompanyRecordData { companyListInt(*data, "id"), companyListText(*data, { "type" }),
            companyListText(*data, { "str" }), companyListText(*data, { "company_name", "name" }),
            companyListText(*data, { "website" }), companyListText(*data, { "contact_person" }),
            companyListText(*data, { "company_email", "email" }),
            companyListText(*data, { "contact_number", "phone" }) };
    r.notes = companyListText(o, { "notes" });
    r.addedAt = companyListText(o, { "added_at" });
    return r;
}

} // namespace

// Cannot fail, which is why it returns a plain value and the page reader checks just the kind of
// each entry.
CompanyList CompanyList::fromJson(const json::Object& o)
{
    CompanyList l;
    l.id = companyListInt(o, "id");
    l.name = companyListText(o, { "list_name", "name" }).value_or(QString());
    l.description = companyListText(o, { "list_description", "description" });
    const json::Value* count = o.if_contains("record_count");
    // Falls back to `recordCount` when `record_count` is missing or null, not when it is
    // unreadable: null with 7 gives 7, while "x" with 7 gives 0.
    l.recordCount = lenient::toInt(count && !count->is_null() ? count : o.if_contains("recordCount"));
    l.createdOn = companyListText(o, { "created_on", "created_at", "createdAt" });
    l.updatedAt = companyListText(o, { "updated_at", "updatedAt" });
    l.createdBy = readCreatedBy(o);
    return l;
}

// `count` is taken as sent and not compared with the number of rows read.
std::optional<CompanyListResponse> CompanyListResponse::fromJson(const json::Object& o, QString* error)
{
    CompanyListResponse out;
    out.count = companyListInt(o, "count");
    out.next = companyListText(o, { "next" });
    out.previous = companyListText(o, { "previous" });
    const json::Array* rows = nullptr;
    if (!record_rows::nestedList(o, "results", &rows, error))
        return std::nullopt;
    if (rows)
        for (const json::Value& v : *rows) {
            // One entry that is not an object discards the page, including the rows already read.
            if (!v.is_object()) {
                if (error)
                    *error = QStringLiteral("results: expected objects");
                return std::nullopt;
            }
            out.results.append(CompanyList::fromJson(v.get_object()));
        }
    return out;
}

// Here `created_by` is read as an integer and the creator's name comes from its own key, unlike
// the list rows, where readCreatedBy makes a name of either.
std::optional<CompanyListDetail> CompanyListDetail::fromJson(const json::Object& o, QString* error)
{
    CompanyListDetail d;
    d.id = companyListInt(o, "id");
    d.business = companyListInt(o, "business");
    d.listName = companyListText(o, { "list_name" }).value_or(QString());
    d.listDescription = companyListText(o, { "list_description" });
    d.sourceModel = companyListInt(o, "source_model");
    const json::Object* source = nullptr;
    if (!record_rows::nestedObject(o, "source_model_display", &source, error))
        return std::nullopt;
    if (source)
        d.sourceModelDisplay = SourceModelDisplay { companyListInt(*source, "id"),
            companyListText(*source, { "app_label" }), companyListText(*source, { "model" }),
            companyListText(*source, { "full_name" }), companyListText(*source, { "display_name", "name" }) };
    d.recordCount = companyListInt(o, "record_count");
    d.createdBy = companyListInt(o, "created_by");
    d.createdByName = companyListText(o, { "created_by_name" });
    d.createdOn = companyListText(o, { "created_on" });
    d.updatedAt = companyListText(o, { "updated_at" });
    const json::Array* records = nullptr;
    if (!record_rows::nestedList(o, "list_records", &records, error))
        return std::nullopt;
    if (records)
        for (const json::Value& v : *records) {
            if (!v.is_object()) {
                if (error)
                    *error = QStringLiteral("list_records: expected objects");
                return std::nullopt;
            }
            // The error text is already filled in by the record reader, so there is nothing to add
            // before giving up.
            auto record = readCompanyListRecord(v.get_object(), error);
            if (!record)
                return std::nullopt;
            d.listRecords.append(std::move(*record));
        }
    return d;
}
