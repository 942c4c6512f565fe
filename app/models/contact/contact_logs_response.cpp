#include "models/contact/contact_logs_response.h"

namespace {

using json::Reader;
using json::Rule;

std::optional<ContactLog> readLog(const json::Object& object, QString* error)
{
    const Reader strict(object, Rule::Strict);
    const Reader text(object, Rule::Convert);
    ContactLog log;
    log.action = text.string("action");
    strict.integer("object_id");
    log.timestamp = text.string("timestamp");
    if (const Reader extra = strict.child("extra_info"); extra.isObject())
        log.extraInfo = *extra.object();
    text.optString("model_name");
    if (const Reader by = strict.child("performed_by"); by.isObject()) {
        const Reader byText(*by.object(), Rule::Convert);
        log.performedBy.id = by.integer("id");
        log.performedBy.name = byText.string("name");
        byText.optString("email");
        by.array("groups"); // a list; its elements are only shown as texts
    }
    strict.integer("contact_id");
    log.contactName = text.string("contact_name");
    text.optString("contact_email");
    if (strict.failed()) {
        if (error)
            *error = strict.error();
        return std::nullopt;
    }
    return log;
}

} // namespace

std::optional<ContactLogsResponse> ContactLogsResponse::fromJson(const json::Object& object, QString* error)
{
    const Reader strict(object, Rule::Strict);
    strict.integer("contact_id");
    strict.integer("total_logs");
    ContactLogsResponse out;
    if (const json::Array* logs = strict.array("logs")) {
        out.logs.reserve(qsizetype(logs->size()));
        for (const json::Value& v : *logs) {
            if (!v.is_object()) {
                if (error)
                    *error = QStringLiteral("logs: expected a list of objects");
                return std::nullopt;
            }
            QString why;
            auto log = readLog(v.get_object(), &why);
            if (!log) {
                if (error)
                    *error = QStringLiteral("logs[].") + why;
                return std::nullopt;
            }
            out.logs.append(std::move(*log));
        }
    }
    if (strict.failed()) {
        if (error)
            *error = strict.error();
        return std::nullopt;
    }
    return out;
}
