#include "service/api_service.h"

#include "core/service_locator.h"
#include "service/header_data.h"
#include "service/session_refresher.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/shared_pref.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

enum class Verb { Get, Post, Put, Patch, Delete };

enum class Retry {
    Always, // refresh and repeat on 401/403
    Never,
};

struct RequestSpec {
    Verb verb = Verb::Get;
    QString url;
    std::optional<QByteArray> body; // JSON, already encoded
    bool bearer = false;
    bool multipart = false;
    MultipartFields fields;
    QList<MultipartFile> files;
    const char* label = "API =>";
};

QByteArray ApiResponseHeaderLookup(const ApiResponse& r, QByteArrayView name)
{
    for (const auto& [k, v] : r.headers)
        if (QByteArrayView(k).compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QNetworkAccessManager& network()
{
    // One manager per thread: connections to the same host are reused.
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *manager;
}

QHttpMultiPart* buildMultipart(const RequestSpec& spec)
{
    // Built anew for every send: a part that was sent cannot be sent again.
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : spec.fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    for (const auto& file : spec.files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.fieldName, file.fileName));
        if (!file.mediaType.isEmpty())
            part.setHeader(QNetworkRequest::ContentTypeHeader, file.mediaType);
        part.setBody(file.bytes);
        multi->append(part);
    }
    return multi;
}

QCoro::Task<ApiResponse> send(const RequestSpec& spec)
{
    QNetworkRequest request { QUrl(spec.url) };
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(0); // requests carry no time-out
    const HeaderList headers
        = spec.bearer ? HeaderData::instance().headerStrapi() : HeaderData::instance().headersFormData();
    for (const auto& [name, value] : headers) {
        const bool isContentType = name.compare("content-type", Qt::CaseInsensitive) == 0;
        if (isContentType && spec.multipart)
            continue; // the multipart encoder sets its own type and boundary
        if (isContentType && spec.body)
            request.setRawHeader(name, value + QByteArrayLiteral("; charset=utf-8"));
        else
            request.setRawHeader(name, value);
    }

    auto& nam = network();
    QNetworkReply* reply = nullptr;
    switch (spec.verb) {
    case Verb::Get:
        reply = nam.get(request);
        break;
    case Verb::Post:
        if (spec.multipart) {
            QHttpMultiPart* multi = buildMultipart(spec);
            reply = nam.post(request, multi);
            multi->setParent(reply);
        } else {
            reply = nam.post(request, spec.body.value_or(QByteArray()));
        }
        break;
    case Verb::Put:
        reply = nam.put(request, spec.body.value_or(QByteArray()));
        break;
    case Verb::Patch:
        reply = nam.sendCustomRequest(request, "PATCH", spec.body.value_or(QByteArray()));
        break;
    case Verb::Delete:
        reply = spec.body ? nam.sendCustomRequest(request, "DELETE", *spec.body) : nam.deleteResource(request);
        break;
    }

    co_await reply;

    ApiResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        response.statusCode = status.toInt();
        response.body = reply->readAll();
        response.headers = reply->rawHeaderPairs();
    } else {
        response.transportError = reply->errorString();
        if (response.transportError.isEmpty())
            response.transportError = QStringLiteral("The request could not be sent");
    }
    reply->deleteLater();
    co_return response;
}

bool isAuthFailure(int status)
{
    return status == 401 || status == 403;
}

void logAnswer(const RequestSpec& spec, const ApiResponse& response)
{
    if (response.hasTransportError()) {
        qCDebug(lcApi).noquote() << "Request failed:" << applog::redactUrl(spec.url) << response.transportError;
        return;
    }
    if (spec.verb == Verb::Get)
        applog::request("API =>", spec.url);
    // Only answers to requests sent with the bearer token are logged; the
    // sign-in and token answers never are.
    if (spec.bearer)
        applog::responseBody(response.body);
}

QCoro::Task<ApiResponse> sendLogged(const RequestSpec& spec)
{
    applog::request(spec.label, spec.url);
    ApiResponse response = co_await send(spec);
    logAnswer(spec, response);
    co_return response;
}

QCoro::Task<ApiResponse> execute(RequestSpec spec, Retry retry)
{
    const QString tokenSent
        = spec.bearer ? SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)) : QString();
    ApiResponse first = co_await sendLogged(spec);
    if (first.hasTransportError())
        co_return first;

    if (retry == Retry::Always && isAuthFailure(first.statusCode)) {
        qCDebug(lcApi).noquote() << QStringLiteral("TOKEN EXPIRED (%1) — attempting refresh...").arg(first.statusCode);
        SessionRefresher* auth = SessionRefresher::active();
        const QString tokenNow = SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey));
        RefreshOutcome outcome = RefreshOutcome::Failed;
        if (spec.bearer && !tokenNow.isEmpty() && tokenNow != tokenSent) {
            // Another refresh renewed the token while this request was on its way.
            outcome = RefreshOutcome::Refreshed;
        } else if (auth) {
            outcome = co_await auth->refreshTokenOutcome();
        }
        switch (outcome) {
        case RefreshOutcome::Refreshed: {
            qCDebug(lcApi) << "TOKEN REFRESHED — retrying original request...";
            spec.bearer = true;
            ApiResponse second = co_await sendLogged(spec);
            applog::status("RETRY RESPONSE =>", second.statusCode);
            co_return second;
        }
        case RefreshOutcome::Refused:
            if (SessionRefresher* a = SessionRefresher::active())
                a->startLogout();
            co_return first;
        case RefreshOutcome::Failed:
            // A transient failure keeps the session; the caller sees the first answer.
            co_return first;
        }
    }
    if (first.statusCode >= 400 && !isAuthFailure(first.statusCode))
        applog::httpError(first.statusCode, first.body);
    co_return first;
}

QByteArray encode(const boost::json::value& v)
{
    return json::serialize(v);
}

} // namespace

QByteArray ApiResponse::header(QByteArrayView name) const
{
    return ApiResponseHeaderLookup(*this, name);
}

QCoro::Task<ApiResponse> ApiService::getRequest(QString url, bool isRefreshToken) const
{
    RequestSpec spec { Verb::Get, std::move(url) };
    spec.bearer = isRefreshToken;
    spec.label = "API-- =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

QCoro::Task<ApiResponse> ApiService::postRequest(boost::json::value body, QString url, bool isRefreshToken) const
{
    RequestSpec spec { Verb::Post, std::move(url), encode(body) };
    spec.bearer = isRefreshToken;
    spec.label = "API =>";
    co_return co_await execute(std::move(spec), isRefreshToken ? Retry::Always : Retry::Never);
}

QCoro::Task<ApiResponse> ApiService::putRequest(boost::json::value body, QString url) const
{
    RequestSpec spec { Verb::Put, std::move(url), encode(body) };
    spec.bearer = true;
    spec.label = "API (PUT) =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

QCoro::Task<ApiResponse> ApiService::patchRequest(boost::json::object body, QString url) const
{
    RequestSpec spec { Verb::Patch, std::move(url), encode(body) };
    spec.bearer = true;
    spec.label = "API (PATCH) =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

QCoro::Task<ApiResponse> ApiService::deleteRequest(QString url, std::optional<boost::json::object> body) const
{
    RequestSpec spec { Verb::Delete, std::move(url) };
    if (body)
        spec.body = encode(*body);
    spec.bearer = true;
    spec.label = "API (DELETE) =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

QCoro::Task<ApiResponse> ApiService::multipartRequest(
    MultipartFields fields, QList<MultipartFile> files, QString url) const
{
    RequestSpec spec { Verb::Post, std::move(url) };
    spec.bearer = true;
    spec.multipart = true;
    spec.fields = std::move(fields);
    spec.files = std::move(files);
    spec.label = "API (MULTIPART) =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

QCoro::Task<ApiResponse> ApiService::postRefreshToken(boost::json::object body, QString url) const
{
    RequestSpec spec { Verb::Post, std::move(url), encode(body) };
    spec.label = "API =>";
    ApiResponse response = co_await execute(spec, Retry::Never);
    if (isAuthFailure(response.statusCode)) {
        qCDebug(lcApi).noquote()
            << QStringLiteral("TOKEN EXPIRED (%1) — attempting refresh...").arg(response.statusCode);
        if (SessionRefresher* auth = SessionRefresher::active())
            auth->startLogout();
    }
    co_return response;
}

QCoro::Task<ApiResponse> ApiService::resendInvite(QString url) const
{
    RequestSpec spec { Verb::Post, std::move(url) };
    spec.bearer = true;
    spec.label = "API =>";
    ApiResponse response = co_await execute(std::move(spec), Retry::Never);
    applog::status("Invitation Response:", response.statusCode);
    co_return response;
}
