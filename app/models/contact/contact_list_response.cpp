#include "models/contact/contact_list_response.h"

#include "models/contact/lenient_numbers.h"

namespace {

std::optional<QString> readCreatedBy(const json::Reader& r)
{
    if (auto name = lenient::text(r.get("created_by_name")); name && !name->isEmpty())
        return name;
    if (const json::Value* by = r.get("created_by"); by && by->is_object()) {
        const json::Reader u(by->get_object());
        return lenient::firstText(u, { "name", "full_name" }).value_or(QString());
    }
    return std::nullopt;
}

} // namespace

ContactList ContactList::fromJson(const json::Object& object)
{
    const json::Reader r(object);
    ContactList l;
    l.id = lenient::toInt(r.get("id"));
    l.listName = lenient::firstText(r, { "list_name", "name" }).value_or(QString());
    l.listDescription = lenient::firstText(r, { "list_description", "description" });
    l.recordCount = lenient::toInt(r.has("record_count") ? r.get("record_count") : r.get("recordCount"));
    l.createdOn = lenient::firstText(r, { "created_on", "created_at", "createdAt" });
    l.updatedAt = lenient::firstText(r, { "updated_at", "updatedAt" });
    l.createdByName = readCreatedBy(r);
    return l;
}

std::optional<ContactListResponse> ContactListResponse::fromJson(const json::Object& object, QString* error)
{
    auto page = paged::read<ContactList>(
        object,
        [](const json::Object& row, QString*) { return std::optional<ContactList>(ContactList::fromJson(row)); },
        { paged::Envelope::Lenient }, error);
    return paged::into<ContactListResponse>(std::move(page));
}
