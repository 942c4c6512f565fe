/*
 * Sends the automation-settings requests and reduces each answer to a model, a task id or a bool,
 * with the reason for a failure going to the log instead of the caller. The reads check the status
 * before they parse, either in fetchSettings itself or through answeredObject; the writes look at
 * the status only. The two time conversions at the end are pure text functions that need no
 * request.
 */
#include "service/outreach_settings_service.h"

#include "service/api_path.h"
#include "models/paged_read.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QRegularExpression>

namespace outreach_settings_io {

QString failureOf(const ApiResponse& r)
{
    // A transport error is preferred because it says more than the code; an answered refusal
    // reads, for example, "status 404".
    return r.hasTransportError() ? r.transportError : QStringLiteral("status %1").arg(r.statusCode);
}

// The object an answer of 200 carries; none otherwise, with why logged as
// "<call> error: …" (a refusal the server answered, without a word).
std::optional<json::Object> answeredObject(const ApiResponse& r, const char* call)
{
    const QString prefix = QLatin1String(call) + QStringLiteral(" error:");
    if (r.statusCode != 200) {
        if (r.hasTransportError())
            qCDebug(lcApp).noquote() << prefix << r.transportError;
        return std::nullopt;
    }
    QString error;
    auto object = json::parseObject(r.body, &error);
    if (!object)
        qCDebug(lcApp).noquote() << prefix << error;
    return object;
}

// A part of a time read as a decimal integer, 0 when it is not one.
int timePart(const QString& part)
{
    bool ok = false;
    const int v = part.toInt(&ok);
    return ok ? v : 0;
}

} // namespace outreach_settings_io

QCoro::Task<std::optional<OutreachSettingsModel>> OutreachSettingsService::fetchSettings() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getOutreachSettings(), true);
    if (r.statusCode != 200) {
        // A refusal the server answered gives none without a log line, as in answeredObject; only
        // a transport error is worth one here.
        if (r.hasTransportError())
            qCDebug(lcApp).noquote() << "fetchSettings error:" << r.transportError;
        co_return std::nullopt;
    }
    // A long list of settings is read off the window's thread; the first is the agent's.
    paged::BodyRead<OutreachSettingsModel> read = co_await paged::readBody<OutreachSettingsModel>(
        r.body, [](const QByteArray& body, QString* error) -> std::optional<OutreachSettingsModel> {
            const auto object = json::parseObject(body, error);
            if (!object)
                return std::nullopt;
            const json::Reader top(*object, json::Rule::Strict);
            const json::Array* results = top.array("results");
            // The reader keeps its error instead of returning it, so failed() has to be asked
            // before a null `results` may be taken to mean that there is none.
            if (top.failed()) {
                *error = top.error();
                return std::nullopt;
            }
            // An account without a settings record is no error: `error` stays as it was, and the
            // check after the await then logs nothing.
            if (!results || results->empty())
                return std::nullopt;
            if (!results->front().is_object()) {
                *error = QStringLiteral("results[0]: expected an object");
                return std::nullopt;
            }
            return OutreachSettingsModel::fromJson(results->front().get_object(), error);
        });
    // None with an empty error means there was no record, so only a real parse failure is logged.
    if (!read.page && !read.error.isEmpty())
        qCDebug(lcApp).noquote() << "fetchSettings error:" << read.error;
    co_return std::move(read.page);
}

QCoro::Task<std::optional<OutreachIntegrationsStatusModel>> OutreachSettingsService::fetchIntegrationsStatus() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getOutreachIntegrationsStatus(), true);
    const auto object = outreach_settings_io::answeredObject(r, "fetchIntegrationsStatus");
    if (!object)
        co_return std::nullopt;
    QString error;
    // Two steps can fail here: answeredObject covers the status and the JSON, this one the fields
    // of the model. Each logs its own reason.
    auto status = OutreachIntegrationsStatusModel::fromJson(*object, &error);
    if (!status)
        qCDebug(lcApp).noquote() << "fetchIntegrationsStatus error:" << error;
    co_return status;
}

QCoro::Task<bool> OutreachSettingsService::patchSettings(qint64 id, boost::json::object changes) const
{
    // Only the fields in `changes` are sent. The object is moved into the request, so it is empty
    // for later use.
    const ApiResponse r = co_await m_api.patchRequest(std::move(changes), ApiPath::patchOutreachSettings(id));
    if (r.statusCode != 200)
        qCDebug(lcApp).noquote() << "patchSettings error:" << outreach_settings_io::failureOf(r);
    co_return r.statusCode == 200;
}

QCoro::Task<bool> OutreachSettingsService::putAdvancedSearchSettings(qint64 id, boost::json::object filters) const
{
    boost::json::object body;
    body["advanced_search_settings"] = std::move(filters);
    // Same address as patchSettings; the method and the wrapping key make the difference.
    const ApiResponse r = co_await m_api.putRequest(std::move(body), ApiPath::patchOutreachSettings(id));
    if (r.statusCode != 200)
        qCDebug(lcApp).noquote() << "putAdvancedSearchSettings error:" << outreach_settings_io::failureOf(r);
    co_return r.statusCode == 200;
}

QCoro::Task<std::optional<QString>> OutreachSettingsService::runNow(qint64 id) const
{
    const ApiResponse r = co_await m_api.postRequest(boost::json::object(), ApiPath::postOutreachRunNow(id), true);
    const auto object = outreach_settings_io::answeredObject(r, "runNow");
    if (!object)
        co_return std::nullopt;
    const json::Reader reader(*object, json::Rule::Strict);
    // This may be none although the answer was a 200, so a caller cannot read none as proof that
    // the server refused the run.
    const std::optional<QString> task = reader.optString("task_id");
    if (reader.failed()) {
        qCDebug(lcApp).noquote() << "runNow error:" << reader.error();
        co_return std::nullopt;
    }
    co_return task;
}

QString OutreachSettingsService::apiTimeToDisplay(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QStringList parts = text.split(QLatin1Char(':'));
    // Parts after the minute are ignored, so "21:30:00" gives "9:30 PM" just as "21:30" does.
    if (parts.size() < 2)
        return text;
    const int hour = outreach_settings_io::timePart(parts.at(0));
    const int minute = outreach_settings_io::timePart(parts.at(1));
    const QString period = hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    // Midnight and noon both show as 12: "00:05" becomes "12:05 AM", "12:05" becomes "12:05 PM",
    // and 21 becomes 9.
    const int shown = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    // Only the minute is padded to two digits: hour 9 and minute 5 give "9:05".
    return QStringLiteral("%1:%2 %3").arg(shown).arg(minute, 2, 10, QLatin1Char('0')).arg(period);
}

QString OutreachSettingsService::displayTimeToApi(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The period has to be read from the original text, because the next step strips its letters.
    const bool pm = text.toUpper().contains(QLatin1String("PM"));
    // Removes the period's letters and all white space, so "9:30 PM" leaves "9:30" for the split.
    // Static, so the pattern is built once.
    static const QRegularExpression noise(QStringLiteral("[AaPpMm\\s]"));
    QString digits = text;
    digits.remove(noise);
    const QStringList parts = digits.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return text;
    int hour = outreach_settings_io::timePart(parts.at(0));
    const int minute = outreach_settings_io::timePart(parts.at(1));
    // Twelve is the exception in both halves of the day: "9:30 PM" gives 21:30, "12:05 PM" stays
    // 12:05 and "12:05 AM" becomes 00:05.
    if (pm && hour != 12)
        hour += 12;
    else if (!pm && hour == 12)
        hour = 0;
    // Both parts are padded here, unlike in the display text: "9:05 AM" gives "09:05".
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}
