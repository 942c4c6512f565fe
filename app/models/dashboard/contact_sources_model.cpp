#include "models/dashboard/contact_sources_model.h"
#include "models/record_rows.h"

namespace {

} // namespace

std::optional<ContactSource> ContactSource::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    return record_rows::checked(r, ContactSource { r.string("source"), r.integer("count") }, error);
}

std::optional<ContactSourcesData> ContactSourcesData::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    ContactSourcesData d;
    if (const json::Array* list = r.array("sources")) {
        for (const json::Value& v : *list) {
            if (!v.is_object()) {
                if (error)
                    *error = QStringLiteral("sources: expected a list of objects");
                return std::nullopt;
            }
            auto s = ContactSource::fromJson(v.get_object(), error);
            if (!s)
                return std::nullopt;
            d.sources.append(std::move(*s));
        }
    }
    d.totalContacts = r.integer("total_contacts");
    return record_rows::checked(r, std::move(d), error);
}

std::optional<ContactSourcesModel> ContactSourcesModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    r.boolean("success");
    const json::Reader data = r.child("data");
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    ContactSourcesModel m;
    if (data.isObject()) {
        auto d = ContactSourcesData::fromJson(*data.object(), error);
        if (!d)
            return std::nullopt;
        m.data = std::move(*d);
    }
    return m;
}
