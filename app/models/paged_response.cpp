#include "models/paged_response.h"

namespace paged {

std::optional<EnvelopeParts> readEnvelope(const json::Object& object, Envelope rule, QString* error)
{
    EnvelopeParts parts;
    if (rule == Envelope::Strict || rule == Envelope::Truncating || rule == Envelope::WholeCount) {
        const json::Reader r(object, rule == Envelope::Truncating ? json::Rule::Lenient : json::Rule::Strict);
        parts.count = rule == Envelope::WholeCount ? r.wholeInteger("count") : r.integer("count");
        parts.next = r.optString("next").value_or(QString());
        r.optString("previous");
        parts.results = r.array("results");
        if (r.failed()) {
            if (error)
                *error = r.error();
            return std::nullopt;
        }
        return parts;
    }
    const json::Reader r(object);
    if (const json::Value* count = r.get("count")) {
        if (count->is_int64()) {
            parts.count = count->get_int64();
        } else if (count->is_string()) {
            bool ok = false;
            const qint64 parsed = json::toQString(count->get_string()).trimmed().toLongLong(&ok);
            parts.count = ok ? parsed : 0;
        }
    }
    parts.next = r.optString("next").value_or(QString());
    if (const json::Value* results = r.get("results"); results && !results->is_null()) {
        if (!results->is_array()) {
            if (error)
                *error = QStringLiteral("results: expected a list");
            return std::nullopt;
        }
        parts.results = &results->get_array();
    }
    return parts;
}

std::optional<PagedResponse<json::Object>> readObjects(QByteArrayView body, QString* error)
{
    const auto value = json::parse(body, error);
    if (!value)
        return std::nullopt;
    auto keep = [](const json::Object& row, QString*) { return std::optional<json::Object>(row); };
    if (value->is_object())
        return read<json::Object>(value->get_object(), keep, { Envelope::Lenient, Rows::SkipBad }, error);
    if (!value->is_array()) {
        if (error)
            *error = QStringLiteral("expected a paged list");
        return std::nullopt;
    }
    PagedResponse<json::Object> page;
    for (const json::Value& row : value->get_array())
        if (row.is_object())
            page.results.append(row.get_object());
    page.count = page.results.size();
    return page;
}

} // namespace paged
