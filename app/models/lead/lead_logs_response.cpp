/*
 * Reads a lead's activity log from either form of the answer. Both fromJson, for the wrapping
 * object, and fromList, for the bare list, hand their entries to LeadLog::fromJson, where a strict
 * reader gathers the failures until the final check.
 */
#include "models/lead/lead_logs_response.h"

#include "models/contact/lenient_numbers.h"
#include "models/record_rows.h"

std::optional<LeadLog> LeadLog::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    LeadLog log;
    // A missing text becomes an empty one here; leadEmail below keeps the difference by staying
    // optional.
    log.action = lenient::text(r.get("action")).value_or(QString());
    log.timestamp = lenient::text(r.get("timestamp")).value_or(QString());
    // Without an object the field stays an empty json::Object.
    if (const json::Reader extra = r.child("extra_info"); extra.isObject())
        log.extraInfo = json::detached(json::Value(*extra.object())).get_object();
    const json::Reader by = r.child("performed_by");
    log.performedBy.id = by.integer("id");
    log.performedBy.name = lenient::text(by.get("name")).value_or(QString());
    log.leadId = r.integer("lead_id");
    log.leadName = lenient::text(r.get("lead_name")).value_or(QString());
    log.leadEmail = lenient::text(r.get("lead_email"));
    return record_rows::checked(r, std::move(log), error);
}

std::optional<LeadLogsResponse> LeadLogsResponse::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    // Read for the strict reader's sake; the two numbers themselves are not kept.
    r.optInteger("lead_id");
    r.optInteger("total_logs");
    LeadLogsResponse out;
    if (!record_rows::readListAt(r, "logs", &LeadLog::fromJson, out.logs, error))
        return std::nullopt;
    return out;
}

std::optional<LeadLogsResponse> LeadLogsResponse::fromList(const json::Array& list, QString* error)
{
    LeadLogsResponse out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object())
            continue;
        // One unreadable entry gives up the whole list, while an element that is no object was
        // merely passed over. The index is the position in the list as sent: in [null, {bad
        // entry}] the error starts with "[1].", although it is the first entry parsed.
        QString e;
        auto log = LeadLog::fromJson(list[i].get_object(), &e);
        if (!log) {
            if (error)
                *error = QStringLiteral("[%1].%2").arg(i).arg(e);
            return std::nullopt;
        }
        out.logs.append(std::move(*log));
    }
    return out;
}
