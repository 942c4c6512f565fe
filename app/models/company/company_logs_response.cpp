/*
 * Reads a company's activity log, from parsed JSON or from the raw body. Ids and the total are
 * checked strictly, texts are taken leniently, and nested values must have the right kind. The
 * first failure anywhere ends the whole read, so a caller gets either all entries, in the order
 * sent, or none plus an error text.
 */
#include "models/company/company_logs_response.h"

#include "models/contact/lenient_numbers.h"
#include "models/record_bytes.h"
#include "models/record_rows.h"

namespace {

// An integer key: 0 when missing or null, anything but an integer fails.
bool companyLogInteger(const json::Object& o, std::string_view key, qint64& into, QString* error)
{
    // `into` is left untouched for a missing or null key, so the 0 comes from the member's own
    // initializer. Pass a variable that already holds the wanted default.
    const json::Value* v = o.if_contains(key);
    if (!v || v->is_null())
        return true;
    // The JSON type decides, not the value: 5 passes, while 5.0 and "5" fail.
    if (v->is_int64()) {
        into = v->get_int64();
        return true;
    }
    // The length is passed along because a string_view need not end in a null character.
    if (error)
        *error = QString::fromLatin1(key.data(), qsizetype(key.size())) + QStringLiteral(": expected an integer");
    return false;
}

// Keeps "not sent" apart from an empty text; callers that do not need the difference add value_or.
std::optional<QString> companyLogText(const json::Object& o, std::string_view key)
{
    return lenient::text(o.if_contains(key));
}

// Fails on a non-integer id or on a nested value of the wrong kind; missing keys leave the
// defaults.
std::optional<CompanyLog> readCompanyLog(const json::Object& o, QString* error)
{
    CompanyLog log;
    log.action = companyLogText(o, "action").value_or(QString());
    if (!companyLogInteger(o, "object_id", log.objectId, error))
        return std::nullopt;
    log.timestamp = companyLogText(o, "timestamp").value_or(QString());
    const json::Object* extra = nullptr;
    if (!record_rows::nestedObject(o, "extra_info", &extra, error))
        return std::nullopt;
    // The map is copied into the log, since `extra` only points into the document being read.
    if (extra)
        log.extraInfo = json::detached(json::Value(*extra)).get_object();
    log.modelName = companyLogText(o, "model_name");
    const json::Object* by = nullptr;
    if (!record_rows::nestedObject(o, "performed_by", &by, error))
        return std::nullopt;
    if (by) {
        // The error text names the inner key alone, so a bad performer id is reported as "id:
        // expected an integer".
        if (!companyLogInteger(*by, "id", log.performedBy.id, error))
            return std::nullopt;
        log.performedBy.name = companyLogText(*by, "name").value_or(QString());
    }
    if (!companyLogInteger(o, "company_id", log.companyId, error))
        return std::nullopt;
    log.companyName = companyLogText(o, "company_name").value_or(QString());
    log.companyEmail = companyLogText(o, "company_email");
    return log;
}

} // namespace

std::optional<CompanyLogsResponse> CompanyLogsResponse::fromJson(const json::Object& o, QString* error)
{
    CompanyLogsResponse out;
    // The || stops at the first bad key, so the error text names `company_id` when both are wrong.
    if (!companyLogInteger(o, "company_id", out.companyId, error)
        || !companyLogInteger(o, "total_logs", out.totalLogs, error))
        return std::nullopt;
    out.companyName = companyLogText(o, "company_name");
    out.companyEmail = companyLogText(o, "company_email");
    const json::Array* logs = nullptr;
    if (!record_rows::nestedList(o, "logs", &logs, error))
        return std::nullopt;
    if (logs) {
        for (const json::Value& v : *logs) {
            if (!v.is_object()) {
                if (error)
                    *error = QStringLiteral("logs: expected objects");
                return std::nullopt;
            }
            auto log = readCompanyLog(v.get_object(), error);
            if (!log)
                return std::nullopt;
            out.logs.append(std::move(*log));
        }
    }
    return out;
}

std::optional<CompanyLogsResponse> CompanyLogsResponse::fromBytes(QByteArrayView body, QString* error)
{
    return readParsedRecord<CompanyLogsResponse>(body, error);
}
