/*
 * Reads the contact source reply from the outside in: the envelope, its `data` record, then each
 * source. The levels differ in strictness: a source that fails is dropped and counted, while an
 * error in the record around it empties the whole result.
 */
#include "models/dashboard/contact_sources_model.h"
#include "models/record_rows.h"

std::optional<ContactSource> ContactSource::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    // A source is its count: one without a whole count is none (never a 0).
    const json::Value* count = r.get("count");
    if (!count || !(count->is_int64() || count->is_uint64())) {
        if (error)
            *error = QStringLiteral("count: expected an integer");
        return std::nullopt;
    }
    return record_rows::checked(r, ContactSource { r.string("source"), r.integer("count") }, error);
}

std::optional<ContactSourcesData> ContactSourcesData::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    ContactSourcesData d;
    if (const json::Array* list = r.array("sources")) {
        for (const json::Value& v : *list) {
            // A source that cannot be read is left out; the others stay.
            QString why;
            // The reason goes into a local text, so a dropped source leaves the caller's `error`
            // untouched. Of three entries with one lacking its count, two are kept and
            // `unreadable` becomes 1.
            auto s = v.is_object() ? ContactSource::fromJson(v.get_object(), &why) : std::nullopt;
            if (s)
                d.sources.append(std::move(*s));
            else
                ++d.unreadable;
        }
    }
    d.totalContacts = r.figureInteger("total_contacts");
    return record_rows::checked(r, std::move(d), error);
}

std::optional<ContactSourcesModel> ContactSourcesModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    // The value is dropped: a `success` of false does not stop the reading.
    r.boolean("success");
    const json::Reader data = r.child("data");
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    ContactSourcesModel m;
    // Without a `data` object the reply still succeeds, with no sources and no total.
    if (data.isObject()) {
        auto d = ContactSourcesData::fromJson(*data.object(), error);
        if (!d)
            return std::nullopt;
        m.data = std::move(*d);
    }
    return m;
}
