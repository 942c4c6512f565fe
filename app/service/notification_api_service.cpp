/*
 * Sends the notification requests and turns their answers into typed lists or a plain bool. A load
 * logs its redacted address, awaits the GET, logs a shortened body and hands the response to
 * readAnswer, which judges the status first and only then parses. Parsing goes through parseList
 * to extractList, which finds the list wherever the answer nests it, and each object found becomes
 * a T. Marking and clearing look at the status code alone.
 */
#include "service/notification_api_service.h"

#include "service/failure_text.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "models/paged_read.h"
#include "utils/json.h"
#include "utils/log.h"

namespace {

constexpr qsizetype kPreviewLength = 800;
// The order is the precedence: with arrays under both "items" and "data", the one under "data" is
// taken.
constexpr std::string_view kListKeys[] = { "results", "data", "items", "notifications", "list" };

// Empty when the answer holds no list at all: that is a wrong answer, not a
// list of no items.
std::optional<QList<boost::json::object>> extractList(const boost::json::value& value)
{
    QList<boost::json::object> out;
    if (value.is_array()) {
        for (const auto& element : value.get_array())
            if (element.is_object())
                out.append(element.get_object());
        return out;
    }
    if (!value.is_object())
        return std::nullopt;
    const auto& object = value.get_object();
    // First pass: an array directly under a key wins over anything nested, even when it is empty,
    // so {"data": [], "items": {"list": [{}]}} gives an empty list.
    for (std::string_view key : kListKeys) {
        const auto it = object.find(key);
        if (it != object.end() && it->value().is_array())
            return extractList(it->value());
    }
    bool foundList = false;
    // Second pass, for wrapped answers: {"data": {"results": [{}]}} has no array at this level, so
    // the object under "data" is searched by the same two passes. An empty nested list does not
    // end the search, because a later key may hold a filled one.
    for (std::string_view key : kListKeys) {
        const auto it = object.find(key);
        if (it == object.end() || !it->value().is_object())
            continue;
        auto nested = extractList(it->value());
        if (nested && !nested->isEmpty())
            return nested;
        foundList = foundList || nested.has_value();
    }
    // Only empty lists were found below: still a valid answer of no items, which the caller must
    // be able to tell from nullopt.
    if (foundList)
        return out;
    return std::nullopt;
}

void logExchange(const char* operation, const ApiResponse& r)
{
    // The body is filled in last, so a "%1" inside it is not taken for a placeholder by a later
    // arg().
    qCDebug(lcApi).noquote() << QStringLiteral("NotificationApiService.%1 status=%2 body=%3")
                                    .arg(QLatin1String(operation))
                                    .arg(r.statusCode)
                                    .arg(NotificationApiService::preview(applog::loggedBody(r.body)));
}

// The answer's notices, read on the reading pool when the answer is long
// (paged::readBody): a drawer of thousands is parsed off the window's thread.
template <class T> QCoro::Task<NotificationFetch<T>> readAnswer(ApiResponse r)
{
    NotificationFetch<T> result;
    // Any answer but a 200 is a failed load, never a list of no notices.
    const EndpointReply verdict = endpoint::judge(r, { 200 }, QStringLiteral("Could not load the notifications."));
    if (!verdict.ok()) {
        result.error = verdict.error;
        co_return result;
    }
    // The body is moved out here, so the status has to be judged before this point. The lambda
    // captures nothing and works only on the arguments it is given, which lets it run on another
    // thread.
    paged::BodyRead<NotificationFetch<T>> read = co_await paged::readBody<NotificationFetch<T>>(
        std::move(r.body), [](const QByteArray& body, QString* error) -> std::optional<NotificationFetch<T>> {
            const auto objects = NotificationApiService::parseList(body, error);
            if (!objects)
                return std::nullopt;
            NotificationFetch<T> fetched;
            fetched.items.reserve(objects->size());
            // One unreadable notice does not fail the load: of three objects with one unreadable,
            // two become items and `unreadable` is 1. Elements that are not objects were dropped
            // earlier and are not counted.
            for (const auto& object : *objects) {
                T item = T::fromJson(object);
                if (item.readable())
                    fetched.items.append(std::move(item));
                else
                    ++fetched.unreadable;
            }
            return fetched;
        });
    if (!read.page) {
        result.error = failure_text::unreadable(read.error, u"notifications unreadable:");
        co_return result;
    }
    co_return std::move(*read.page);
}

} // namespace

std::optional<QList<boost::json::object>> NotificationApiService::parseList(QByteArrayView body, QString* error)
{
    const auto value = json::parse(body, error);
    if (!value)
        return std::nullopt;
    auto list = extractList(*value);
    // The JSON error was already written by json::parse; this covers valid JSON without a list.
    // `error` may be null, as it is by default.
    if (!list && error)
        *error = QStringLiteral("no list in the answer");
    return list;
}

QString NotificationApiService::preview(const QString& body)
{
    if (body.size() <= kPreviewLength)
        return body;
    // The number is the full length, not the length shown: a body of 1000 characters gives its
    // first 800 and then "…(1000b)".
    return body.left(kPreviewLength) + QStringLiteral("…(%1b)").arg(body.size());
}

QCoro::Task<NotificationFetch<NotificationItem>> NotificationApiService::fetchNotifications(qint64 userId) const
{
    const QString url = ApiPath::getNotifications(userId);
    qCDebug(lcApi).noquote() << QStringLiteral("NotificationApiService.fetchNotifications GET ")
            + applog::redactUrl(url);
    ApiResponse r = co_await m_api.getRequest(url, true);
    // Logged before the move below, which gives the response away.
    logExchange("fetchNotifications", r);
    co_return co_await readAnswer<NotificationItem>(std::move(r));
}

QCoro::Task<NotificationFetch<ConnectionNotification>> NotificationApiService::fetchNewConnections() const
{
    const QString url = ApiPath::getNewConnectionNotifications();
    qCDebug(lcApi).noquote() << QStringLiteral("NotificationApiService.fetchNewConnections GET ")
            + applog::redactUrl(url);
    ApiResponse r = co_await m_api.getRequest(url, true);
    logExchange("fetchNewConnections", r);
    co_return co_await readAnswer<ConnectionNotification>(std::move(r));
}

QCoro::Task<bool> NotificationApiService::markAsRead(qint64 id) const
{
    if (!isValidServerId(id))
        co_return false;
    // The id travels in the address; the body carries only the changed field.
    boost::json::object body;
    body["is_read"] = true;
    const ApiResponse r = co_await m_api.patchRequest(std::move(body), ApiPath::markNotificationRead(id));
    co_return r.statusCode == 200 || r.statusCode == 204;
}

QCoro::Task<bool> NotificationApiService::clearAll() const
{
    // The request needs no arguments, so an empty JSON object is its body.
    const ApiResponse r = co_await m_api.postRequest(boost::json::object(), ApiPath::clearAllNotifications(), true);
    co_return r.statusCode == 200 || r.statusCode == 204;
}
