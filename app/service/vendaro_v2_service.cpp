/*
 * Sends each request through the shared `m_api` and turns the ApiResponse into a typed result in
 * one of the helpers of vendaro_service_io. Raising reads go through raisingList and carry an
 * error text to the caller; absorbing reads go through absorbingList and end in empty rows, with
 * the cause only in the log. Both rest on readResults, which moves large bodies to another thread.
 * Calls that answer with a single object use replyObject, where the caller decides beforehand
 * which statuses count as accepted. The methods are coroutines that take their arguments by value,
 * so the arguments outlive each suspension.
 */
#include "service/vendaro_v2_service.h"

#include "models/paged_read.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/json.h"
#include "utils/log.h"

namespace vendaro_service_io {

// The cause of a failed call for the log: the transport error if there is one, else the status, so
// a plain 503 reads "status 503". The response body is never part of it.
QString failureOf(const ApiResponse& r)
{
    return r.hasTransportError() ? r.transportError : QStringLiteral("status %1").arg(r.statusCode);
}

// Decides what a missing or null `results` means: an error, or an empty list. A `results` of
// another type, such as a string, is an error under both.
enum class Results { Required, Optional };

// The records of a 200 answer's `results`, those that could not be read
// left out and counted; the error when the body or `results` is of another
// shape. A large body (thousands of rows) is read off the window's thread.
template <class T> Result<QList<T>> readResults(const QByteArray& body, Results need)
{
    Result<QList<T>> out;
    QString error;
    const auto object = json::parseObject(body, &error);
    if (!object) {
        out.error = error;
        return out;
    }
    const json::Value* results = object->if_contains("results");
    if (!results || results->is_null()) {
        if (need == Results::Optional)
            out.value = QList<T>();
        else
            out.error = QStringLiteral("results: missing");
        return out;
    }
    if (!results->is_array()) {
        out.error = QStringLiteral("results: expected a list");
        return out;
    }
    // From here `error` holds the words about skipped records. They are logged but not copied to
    // `out.error`, so a partly readable list still comes back as a value with its count: 10
    // records with 2 unreadable give 8 and `unreadable` 2.
    out.value = vendaro_records::readList<T>(results->get_array(), &out.unreadable, &error);
    if (out.unreadable > 0)
        paged::logUnreadable(error);
    return out;
}

// `r` is a reference held across a suspension, so the caller must keep the response alive until
// the await ends. The helpers below do so by awaiting at once with a response that lives in the
// calling coroutine's frame.
template <class T> QCoro::Task<Result<QList<T>>> readResults(const ApiResponse& r, Results need = Results::Required)
{
    if (r.body.size() < paged::kOffThreadBytes)
        co_return readResults<T>(r.body, need);
    // The closure owns its bytes, so the worker needs nothing from this frame. QByteArray shares
    // its data on copy, which keeps the capture cheap even for a large body.
    auto read = [body = r.body, need] { return readResults<T>(body, need); };
    co_return co_await off_thread::run(std::move(read));
}

// A raising read: judged as every GET is, so a refusal, an odd status (a
// 204) and no answer are the load's failure in the words `EndpointReply`
// gives them, never an empty list; an unreadable body is one too.
template <class T> QCoro::Task<Result<QList<T>>> raisingList(const ApiResponse& r, const char* what)
{
    // The verdict comes before the body is looked at: without it, a refusal carrying an error
    // object would be reported as a missing `results`.
    const EndpointReply reply = endpoint::judge(r, { 200 }, failure_text::refused());
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << what << "error:" << failureOf(r);
        co_return Result<QList<T>> { std::nullopt, reply.error };
    }
    auto out = co_await readResults<T>(r);
    // The reader's words go to the log; the screen says what happened.
    if (!out.ok())
        out.error = failure_text::unreadable(out.error, QStringLiteral("%1 error:").arg(QLatin1String(what)));
    co_return out;
}

// An absorbing read: the list and the records of it that could not be
// read, or empty on any failure.
template <class T>
QCoro::Task<VendaroRows<T>> absorbingList(const ApiResponse& r, const char* what, Results need = Results::Required)
{
    if (r.statusCode != 200) {
        qCDebug(lcApp).noquote() << what << "error:" << failureOf(r);
        co_return VendaroRows<T> {};
    }
    auto out = co_await readResults<T>(r, need);
    if (!out.ok()) {
        qCDebug(lcApp).noquote() << what << "error:" << out.error;
        co_return VendaroRows<T> {};
    }
    // Moving out of `*out.value` is allowed only after the ok() check above; a failed read has no
    // list to take.
    co_return VendaroRows<T> { std::move(*out.value), out.unreadable };
}

// The reply object of a write whose status is in its success set.
std::optional<json::Object> replyObject(const ApiResponse& r, const char* what, bool accepted)
{
    // The caller works out `accepted` because the sets differ: the summary takes 200, most writes
    // use postOk, the draft run adds 202. An accepted status is not enough, since a body that is
    // not an object also gives nothing.
    if (!accepted) {
        qCDebug(lcApp).noquote() << what << "error:" << failureOf(r);
        return std::nullopt;
    }
    QString error;
    auto object = json::parseObject(r.body, &error);
    if (!object)
        qCDebug(lcApp).noquote() << what << "error:" << error;
    return object;
}

// Excludes 202 and 204 on purpose of its callers' contract: a call that takes another status, as
// runDraft does, spells out its own test.
bool postOk(const ApiResponse& r)
{
    return !r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 201);
}

} // namespace vendaro_service_io

QCoro::Task<Result<QList<VendaroV2Email>>> VendaroV2Service::getEmails() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2Emails(), true);
    co_return co_await vendaro_service_io::raisingList<VendaroV2Email>(r, "getEmails");
}

QCoro::Task<Result<QList<VendaroV2People>>> VendaroV2Service::getPeoples() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2Peoples(), true);
    co_return co_await vendaro_service_io::raisingList<VendaroV2People>(r, "getPeoples");
}

QCoro::Task<Result<QList<VendaroV2Company>>> VendaroV2Service::getCompanies() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2Companies(), true);
    co_return co_await vendaro_service_io::raisingList<VendaroV2Company>(r, "getCompanies");
}

// The server answers with a list, so the result has three outcomes: an error, a value holding no
// configuration, and a value holding the first one.
QCoro::Task<Result<std::optional<VendaroV2Config>>> VendaroV2Service::getConfig() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2Config(), true);
    const auto list = co_await vendaro_service_io::raisingList<VendaroV2Config>(r, "getConfig");
    Result<std::optional<VendaroV2Config>> out;
    out.error = list.error;
    // The conditional has the type std::optional<VendaroV2Config>, so an empty list sets the outer
    // value with an empty inner one. Assigning a bare std::nullopt would clear the outer value
    // instead, and "no configuration" could no longer be told from a failed load.
    if (list.ok())
        out.value = list.value->isEmpty() ? std::nullopt : std::optional<VendaroV2Config>(list.value->first());
    co_return out;
}

QCoro::Task<Result<QList<VendaroV2Sender>>> VendaroV2Service::getSenders() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2Senders(), true);
    co_return co_await vendaro_service_io::raisingList<VendaroV2Sender>(r, "getSenders");
}

QCoro::Task<Result<QList<VendaroV2Template>>> VendaroV2Service::getTemplates() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2Templates(), true);
    co_return co_await vendaro_service_io::raisingList<VendaroV2Template>(r, "getTemplates");
}

// The page is filled only after the status, the rows and the count have all passed, so every
// failure returns it as default-constructed and never half filled.
QCoro::Task<ActivityLogPage> VendaroV2Service::getLogs(QString level, qint64 pageSize) const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2Logs(level, pageSize), true);
    ActivityLogPage page;
    if (r.statusCode != 200) {
        qCDebug(lcApp).noquote() << "getLogs error:" << vendaro_service_io::failureOf(r);
        co_return page;
    }
    auto rows = co_await vendaro_service_io::readResults<ActivityLogEntry>(r);
    // The body is parsed a second time because readResults hands back only the rows, while `count`
    // stands beside `results` in the top object.
    const auto object = json::parseObject(r.body);
    if (!rows.ok() || !object) {
        qCDebug(lcApp).noquote() << "getLogs error:" << rows.error;
        co_return page;
    }
    const json::Reader top(*object, json::Rule::Strict);
    // A missing count is accepted and becomes 0 below, but one the reader rejects fails the whole
    // page, even though its rows were readable.
    const auto count = top.optNumber("count");
    if (top.failed()) {
        qCDebug(lcApp).noquote() << "getLogs error:" << top.error();
        co_return page;
    }
    page.entries = std::move(*rows.value);
    // The total is the server's figure, not the number of entries: a count of 240 with 50 rows
    // gives 240.
    page.total = count ? qint64(*count) : 0;
    page.unreadable = rows.unreadable;
    co_return page;
}

QCoro::Task<VendaroRows<ActivityTimelineEntry>> VendaroV2Service::getActivityTimeline() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2ActivityTimeline(), true);
    // Optional makes a timeline without `results` an ordinary empty one. Under Required the caller
    // would get the same empty rows, but an error line would be logged.
    co_return co_await vendaro_service_io::absorbingList<ActivityTimelineEntry>(
        r, "getActivityTimeline", vendaro_service_io::Results::Optional);
}

QCoro::Task<std::optional<ActivitySummary>> VendaroV2Service::getActivitySummary() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2ActivitySummary(), true);
    const auto object = vendaro_service_io::replyObject(r, "getActivitySummary", r.statusCode == 200);
    if (!object)
        co_return std::nullopt;
    QString error;
    // The object can parse and still not be a summary; that case is logged with the decoder's
    // words and gives none, like a refused request.
    auto summary = ActivitySummary::fromJson(*object, &error);
    if (!summary)
        qCDebug(lcApp).noquote() << "getActivitySummary error:" << error;
    co_return summary;
}

QCoro::Task<VendaroRows<ActivityRun>> VendaroV2Service::getActivityRuns() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2ActivityRuns(), true);
    co_return co_await vendaro_service_io::absorbingList<ActivityRun>(r, "getActivityRuns");
}

QCoro::Task<VendaroRows<ActivityLogEntry>> VendaroV2Service::getRunLogs(QString runId, QString event) const
{
    // The run and the event go through the path encoder: an event name is
    // server text and must not add parameters of its own.
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2RunLogs(runId, event), true);
    co_return co_await vendaro_service_io::absorbingList<ActivityLogEntry>(r, "getRunLogs");
}

QCoro::Task<VendaroRows<VendaroV2GmailAccount>> VendaroV2Service::getAvailableGmailAccounts() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::vendaroV2AvailableGmail(), true);
    co_return co_await vendaro_service_io::absorbingList<VendaroV2GmailAccount>(r, "getAvailableGmailAccounts");
}

QCoro::Task<std::optional<json::Object>> VendaroV2Service::importContacts(json::Array contacts) const
{
    json::Object body;
    body["contacts"] = std::move(contacts);
    // `body` is moved into the request and must not be read afterwards.
    const ApiResponse r = co_await m_api.postRequest(std::move(body), ApiPath::vendaroV2ImportContacts(), true);
    co_return vendaro_service_io::replyObject(r, "importContacts", vendaro_service_io::postOk(r));
}

QCoro::Task<std::optional<json::Object>> VendaroV2Service::sendWarmup(json::Object request) const
{
    const ApiResponse r = co_await m_api.postRequest(std::move(request), ApiPath::vendaroV2Warmup(), true);
    co_return vendaro_service_io::replyObject(r, "sendWarmup", vendaro_service_io::postOk(r));
}

QCoro::Task<bool> VendaroV2Service::createSender(json::Object payload) const
{
    // The payload may hold a password or a key: it is never logged.
    const ApiResponse r = co_await m_api.postRequest(std::move(payload), ApiPath::vendaroV2Senders(), true);
    // Only the transport error or the status is logged here, which keeps both the payload and the
    // server's answer out of the log.
    if (!vendaro_service_io::postOk(r))
        qCDebug(lcApp).noquote() << "createSender error:" << vendaro_service_io::failureOf(r);
    co_return vendaro_service_io::postOk(r);
}

QCoro::Task<bool> VendaroV2Service::updateSender(qint64 id, json::Object payload) const
{
    const ApiResponse r = co_await m_api.patchRequest(std::move(payload), ApiPath::vendaroV2UpdateSender(id));
    // Only 200 counts, so a 204 is logged as "status 204" and returned as false.
    const bool ok = !r.hasTransportError() && r.statusCode == 200;
    if (!ok)
        qCDebug(lcApp).noquote() << "updateSender error:" << vendaro_service_io::failureOf(r);
    co_return ok;
}

QCoro::Task<bool> VendaroV2Service::deleteSender(qint64 id) const
{
    // The sender's DELETE uses the same address as its PATCH; only the verb differs. Unlike the
    // PATCH, it also takes 204, since no body is needed to report success.
    const ApiResponse r = co_await m_api.deleteRequest(ApiPath::vendaroV2UpdateSender(id));
    const bool ok = !r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 204);
    if (!ok)
        qCDebug(lcApp).noquote() << "deleteSender error:" << vendaro_service_io::failureOf(r);
    co_return ok;
}

QCoro::Task<bool> VendaroV2Service::updateConfig(qint64 id, json::Object changes) const
{
    const ApiResponse r = co_await m_api.patchRequest(std::move(changes), ApiPath::vendaroV2UpdateConfig(id));
    const bool ok = !r.hasTransportError() && r.statusCode == 200;
    if (!ok)
        qCDebug(lcApp).noquote() << "updateConfig error:" << vendaro_service_io::failureOf(r);
    co_return ok;
}

// Success needs an accepted status, an object as the body, and a `success` that does not deny it.
// A 201 with {"id": 7} gives true, a 200 with {"success": false} gives false.
QCoro::Task<bool> VendaroV2Service::createTemplate(json::Object templ) const
{
    const ApiResponse r = co_await m_api.postRequest(std::move(templ), ApiPath::createTemplate(), true);
    const auto reply = vendaro_service_io::replyObject(r, "createTemplate", vendaro_service_io::postOk(r));
    if (!reply)
        co_return false;
    const json::Value* success = reply->if_contains("success");
    if (!success || success->is_null())
        co_return true;
    // A present value of another type is not converted: the string "true" is logged and counts as
    // failure.
    if (!success->is_bool()) {
        qCDebug(lcApp).noquote() << "createTemplate error: success: expected true or false";
        co_return false;
    }
    co_return success->get_bool();
}

// An empty list means the server answered without templates; none means the call failed or its
// answer had the wrong shape. Callers can tell the two apart only through the optional.
QCoro::Task<std::optional<QList<VendaroV2GeneratedTemplate>>> VendaroV2Service::generateTemplates(
    json::Object input) const
{
    const ApiResponse r = co_await m_api.postRequest(std::move(input), ApiPath::vendaroV2GenerateTemplate(), true);
    const auto reply = vendaro_service_io::replyObject(r, "generateTemplates", vendaro_service_io::postOk(r));
    if (!reply)
        co_return std::nullopt;
    const json::Value* list = reply->if_contains("templates");
    if (!list || list->is_null())
        co_return QList<VendaroV2GeneratedTemplate>();
    if (!list->is_array()) {
        qCDebug(lcApp).noquote() << "generateTemplates error: templates: expected a list";
        co_return std::nullopt;
    }
    QString error;
    qint64 unreadable = 0;
    auto out = vendaro_records::readList<VendaroV2GeneratedTemplate>(list->get_array(), &unreadable, &error);
    // Skipped records leave only a log line here, as the return type has no place for a count.
    if (unreadable > 0)
        paged::logUnreadable(error);
    co_return out;
}

QCoro::Task<std::optional<json::Object>> VendaroV2Service::aiPreview(json::Object input) const
{
    const ApiResponse r = co_await m_api.postRequest(std::move(input), ApiPath::vendaroV2AiPreview(), true);
    co_return vendaro_service_io::replyObject(r, "aiPreview", vendaro_service_io::postOk(r));
}

QCoro::Task<std::optional<json::Object>> VendaroV2Service::runDraft() const
{
    const ApiResponse r = co_await m_api.postRequest(json::Object(), ApiPath::vendaroV2Draft(), true);
    // 202 is spelled out here because postOk leaves it out; such an answer must still carry an
    // object to give a result.
    const bool accepted = !r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 201 || r.statusCode == 202);
    co_return vendaro_service_io::replyObject(r, "runDraft", accepted);
}
