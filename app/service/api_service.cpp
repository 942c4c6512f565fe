#include "service/api_service.h"

#include "core/list_state.h"
#include "core/service_locator.h"
#include "service/failure_text.h"
#include "service/header_data.h"
#include "service/not_sent_answer.h"
#include "utils/env.h"
#include "service/session_refresher.h"
#include "utils/json.h"
#include "utils/jwt.h"
#include "utils/log.h"
#include "utils/off_thread.h"
#include "utils/shared_pref.h"
#include "utils/tls_backend.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <zlib.h>

#include <limits>
#include <memory>

namespace {

enum class Verb { Get, Post, Put, Patch, Delete };

enum class Retry {
    Always, // refresh and repeat on 401/403
    Never,
};

enum class Headers {
    Json, // the JSON set, with the bearer when `bearer` is set
    None, // another host: no session header at all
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
    Headers headers = Headers::Json;
    int timeoutMs = 0; // 0: the setting
    // A file sent or fetched, or a streamed answer: the longer whole-answer deadline.
    bool longTransfer = false;
    bool sizeLimit = true; // the MAX_RESPONSE_MEGABYTES setting applies
    // A streamed answer: pieces go here as they arrive (not for 401/403).
    std::function<void(const QByteArray&)> chunk;
    std::shared_ptr<StreamAbort> abort;
    // A form field or JSON member holding the access token, filled at each send.
    QString tokenField;
    std::optional<boost::json::object> jsonWithToken;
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

// Null (and `error` set) when a file to stream cannot be opened.
QHttpMultiPart* buildMultipart(const RequestSpec& spec, QString* error)
{
    // Built anew for every send: a part that was sent cannot be sent again.
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    MultipartFields fields = spec.fields;
    if (!spec.tokenField.isEmpty())
        fields.prepend({ spec.tokenField, SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)) });
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    for (const auto& file : spec.files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                .arg(file.fieldName, multipartFileName(file.fileName)));
        if (!file.mediaType.isEmpty())
            part.setHeader(QNetworkRequest::ContentTypeHeader, file.mediaType);
        if (file.sourcePath.isEmpty()) {
            part.setBody(file.bytes);
        } else {
            auto* source = new QFile(file.sourcePath, multi);
            if (!source->open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("Cannot read the file %1: %2").arg(file.fileName, source->errorString());
                delete multi;
                return nullptr;
            }
            part.setBodyDevice(source);
        }
        multi->append(part);
    }
    return multi;
}

// Network-level failures. The HTTP-level ones come with a status line and are
// answers, not failures: Qt names statuses with error codes too (400 is
// ProtocolInvalidOperationError, 407 ProxyAuthenticationRequiredError, 404
// ContentNotFoundError, 500 InternalServerError, ...).
bool isTransportFailure(QNetworkReply::NetworkError e)
{
    using E = QNetworkReply;
    const int code = int(e);
    if (code >= 1 && code <= 99)
        return true; // refused, closed, not found, timed out, cancelled, TLS, ...
    if (code >= 101 && code <= 199)
        return e != E::ProxyAuthenticationRequiredError;
    return e == E::ProtocolUnknownError || e == E::ProtocolFailure;
}

// Why the request path itself ended a reply, when it did.
struct Ending {
    bool pastDeadline = false;
    QUrl refusedRedirect;
};

// The failure in the program's own words, the same on every screen that
// shows it; the socket's own text ("Connection refused", "Host ... not
// found") goes to the log only.
void describeFailure(QNetworkReply* reply, int timeoutMs, int deadlineMs, const Ending& ending, ApiResponse& r)
{
    qCDebug(lcApi).noquote() << "Transport failure:" << applog::loggedUrl(reply->url().toString())
                             << reply->errorString();
    if (ending.pastDeadline) {
        r.transportFailure = TransportFailure::TimedOut;
        r.transportError = failure_text::wholeAnswerNotWithin(deadlineMs / 1000.0);
        return;
    }
    if (!ending.refusedRedirect.isEmpty()) {
        r.transportFailure = TransportFailure::Redirected;
        r.transportError = failure_text::redirectedTo(ending.refusedRedirect.authority());
        return;
    }
    switch (reply->error()) {
    case QNetworkReply::OperationCanceledError: // only the stall watch cancels here
    case QNetworkReply::TimeoutError:
        r.transportFailure = TransportFailure::TimedOut;
        // A status line that came before the stall began an answer that never ended.
        r.transportError = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0
            ? failure_text::answerStopped(timeoutMs / 1000.0)
            : failure_text::noAnswerWithin(timeoutMs / 1000.0);
        return;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
        r.transportFailure = TransportFailure::Interrupted;
        r.transportError = failure_text::brokenOff();
        return;
    default:
        break;
    }
    // A status line came, then something the transport could not follow (a
    // redirect without an address): the server answered, so it was reached.
    if (const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); status > 0) {
        r.transportFailure = TransportFailure::Interrupted;
        r.transportError = failure_text::unexpectedStatus(status);
        return;
    }
    r.transportFailure = TransportFailure::Unreachable;
    r.transportError = failure_text::unreachable();
}

// Ends `reply` once no byte has moved for `timeoutMs` since it left the
// queue. Qt's own transfer time-out starts when the request is made, so a
// request waiting behind the host's six busy connections used up its time
// unsent; this one starts when the request's connection starts connecting
// or the request is written, and every byte either way starts it again.
void watchForStall(QNetworkReply* reply, int timeoutMs)
{
    auto* stall = new QTimer(reply);
    stall->setSingleShot(true);
    stall->setInterval(timeoutMs);
    QObject::connect(stall, &QTimer::timeout, reply, [reply] { reply->abort(); });
    const auto moved = [stall] { stall->start(); };
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, stall, moved);
    QObject::connect(reply, &QNetworkReply::requestSent, stall, moved);
    QObject::connect(reply, &QNetworkReply::uploadProgress, stall, moved);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, stall, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, stall, moved);
    QObject::connect(reply, &QNetworkReply::readyRead, stall, moved);
    QObject::connect(reply, &QNetworkReply::finished, stall, &QTimer::stop);
}

// Ends `reply` once `deadlineMs` have passed since it left the queue, however
// its bytes trickle in: each byte starts the stall watch again, this does not.
void watchForDeadline(QNetworkReply* reply, int deadlineMs, std::shared_ptr<Ending> ending)
{
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    deadline->setInterval(deadlineMs);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, ending] {
        ending->pastDeadline = true;
        reply->abort();
    });
    const auto sent = [deadline] {
        if (!deadline->isActive())
            deadline->start();
    };
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, deadline, sent);
    QObject::connect(reply, &QNetworkReply::requestSent, deadline, sent);
    QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
}

// A compressed answer inflated by the program itself (Qt inflates whatever
// the server sends, on the window's thread and past any size): at most
// `limit` bytes, never a byte more.
struct Inflated {
    QByteArray body;
    bool tooLarge = false;
    bool broken = false;
};

Inflated inflateAnswer(const QByteArray& compressed, qint64 limit)
{
    Inflated out;
    z_stream z {};
    // gzip or zlib by its header; a bare deflate stream is tried if neither.
    for (const int windowBits : { 15 + 32, -15 }) {
        z = z_stream {};
        if (inflateInit2(&z, windowBits) != Z_OK) {
            out.broken = true;
            return out;
        }
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
        z.avail_in = uInt(compressed.size());
        out.body.clear();
        int status = Z_OK;
        constexpr qsizetype kStep = 256 * 1024;
        while (status == Z_OK) {
            const qsizetype held = out.body.size();
            const qsizetype room = qsizetype(std::min<qint64>(kStep, limit - held + 1));
            if (room <= 0) {
                out.tooLarge = true;
                break;
            }
            out.body.resize(held + room);
            z.next_out = reinterpret_cast<Bytef*>(out.body.data() + held);
            z.avail_out = uInt(room);
            status = inflate(&z, Z_NO_FLUSH);
            out.body.resize(held + room - qsizetype(z.avail_out));
            if (out.body.size() > limit)
                out.tooLarge = true;
        }
        inflateEnd(&z);
        if (out.tooLarge) {
            out.body.clear();
            return out;
        }
        if (status == Z_STREAM_END)
            return out;
        if (windowBits < 0 || status != Z_DATA_ERROR)
            break;
    }
    out.body.clear();
    out.broken = true;
    return out;
}

bool inflatedByUs(const QNetworkReply* reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate";
}

int defaultPort(const QUrl& url)
{
    return url.scheme() == u"https" ? 443 : url.scheme() == u"http" ? 80 : -1;
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

// A request with the application's headers (the bearer token, a password or
// a token in its body) follows a redirect only within the origin it was sent
// to; one to another scheme, host or port is refused before anything is sent there.
void keepRedirectsInOrigin(QNetworkReply* reply, const QUrl& origin, std::shared_ptr<Ending> ending)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, origin, ending](const QUrl& to) {
        const QUrl target = origin.resolved(to);
        if (sameOrigin(origin, target)) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        ending->refusedRedirect = target;
        reply->abort();
    });
}

QCoro::Task<ApiResponse> send(const RequestSpec& spec)
{
    const QUrl url(spec.url);
    if (!env::isSecureOrLoopback(url)) {
        // Credentials never travel in the clear; a relative or empty address
        // (no base configured) never reaches another server either.
        co_return notSentAnswer(url.scheme() == u"http" && !url.host().isEmpty()
                ? QStringLiteral("Refused to send over plain http to %1: the address must be https").arg(url.host())
                : QStringLiteral("The request could not be sent: unusable address"));
    }
    if (tls_backend::needsTls(url) && !tls_backend::isLoaded())
        co_await tls_backend::whenLoaded();
    if (spec.abort && spec.abort->aborted())
        co_return notSentAnswer(QStringLiteral("The request was aborted"));
    std::optional<QByteArray> body = spec.body;
    if (spec.jsonWithToken) {
        boost::json::object withToken = *spec.jsonWithToken;
        withToken[spec.tokenField.toStdString()]
            = json::toJsonString(SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)));
        body = json::serialize(withToken);
    }
    QHttpMultiPart* multi = nullptr;
    if (spec.multipart) {
        QString error;
        multi = buildMultipart(spec, &error);
        if (!multi)
            co_return notSentAnswer(error);
    }

    QNetworkRequest request { url };
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    const int timeoutMs = spec.timeoutMs > 0 ? spec.timeoutMs : env::requestTimeoutMs();
    const int deadlineMs = spec.longTransfer ? env::downloadDeadlineMs() : env::requestDeadlineMs();
    if (spec.headers == Headers::Json)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    const HeaderList headers = spec.headers == Headers::None ? HeaderList {}
        : spec.bearer                                        ? HeaderData::instance().headerStrapi()
                                                             : HeaderData::instance().headersFormData();
    // A read answer is inflated here, bounded and off the window's thread; a
    // stream and a file keep Qt's own inflating.
    const bool inflateHere = spec.sizeLimit && !spec.chunk;
    if (inflateHere)
        request.setRawHeader("Accept-Encoding", "gzip, deflate");
    for (const auto& [name, value] : headers) {
        const bool isContentType = name.compare("content-type", Qt::CaseInsensitive) == 0;
        if (isContentType && spec.multipart)
            continue; // the multipart encoder sets its own type and boundary
        if (isContentType && body)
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
        if (multi) {
            reply = nam.post(request, multi);
            multi->setParent(reply);
        } else {
            reply = nam.post(request, body.value_or(QByteArray()));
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

    // An answer past the size setting is not read: a declared length refuses
    // it at once, the bytes held refuse one sent without a length.
    const qint64 limit = spec.sizeLimit ? env::maxResponseBytes() : std::numeric_limits<qint64>::max();
    auto tooLarge = std::make_shared<bool>(false);
    const auto checkSize = [reply, limit, tooLarge] {
        if (*tooLarge)
            return;
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > limit || reply->bytesAvailable() > limit) {
            *tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, checkSize);
    if (spec.chunk) {
        const auto deliver = [reply, chunk = spec.chunk] {
            const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (code == 401 || code == 403)
                return; // kept for the caller: the request may be repeated
            const QByteArray piece = reply->readAll();
            if (!piece.isEmpty())
                chunk(piece);
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, deliver);
    }
    if (spec.abort)
        spec.abort->attach(reply);
    watchForStall(reply, timeoutMs);
    auto ending = std::make_shared<Ending>();
    watchForDeadline(reply, deadlineMs, ending);
    if (spec.headers == Headers::Json)
        keepRedirectsInOrigin(reply, url, ending);

    co_await reply;
    if (spec.abort)
        spec.abort->detach();
    if (spec.abort && spec.abort->aborted()) {
        reply->deleteLater();
        ApiResponse aborted;
        aborted.transportError = QStringLiteral("The request was aborted");
        aborted.transportFailure = TransportFailure::Interrupted;
        co_return aborted;
    }
    if (spec.chunk && reply->bytesAvailable() > 0) {
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (code != 401 && code != 403)
            spec.chunk(reply->readAll());
    }

    ApiResponse response;
    if (*tooLarge) {
        response.transportFailure = TransportFailure::TooLarge;
        response.transportError = failure_text::tooLarge(limit);
        reply->deleteLater();
        co_return response;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status line followed by a broken transfer is a failure, not an answer:
    // the body would be a fragment.
    if (status.isValid() && !isTransportFailure(reply->error()) && !ending->pastDeadline
        && ending->refusedRedirect.isEmpty()) {
        response.statusCode = status.toInt();
        response.body = reply->readAll();
        response.headers = reply->rawHeaderPairs();
    } else {
        describeFailure(reply, timeoutMs, deadlineMs, *ending, response);
    }
    const bool compressed = inflateHere && response.statusCode != 0 && inflatedByUs(reply);
    reply->deleteLater();
    if (compressed && !response.body.isEmpty()) {
        auto inflate = [body = std::move(response.body), limit] { return inflateAnswer(body, limit); };
        Inflated inflated = co_await off_thread::run(std::move(inflate));
        if (inflated.tooLarge) {
            ApiResponse refused;
            refused.transportFailure = TransportFailure::TooLarge;
            refused.transportError = failure_text::tooLarge(limit);
            co_return refused;
        }
        if (inflated.broken) {
            ApiResponse broken;
            broken.transportFailure = TransportFailure::Interrupted;
            broken.transportError = failure_text::compressionDamaged();
            co_return broken;
        }
        response.body = std::move(inflated.body);
    }
    co_return response;
}

bool isAuthFailure(int status)
{
    return status == 401 || status == 403;
}

void logAnswer(const RequestSpec& spec, const ApiResponse& response)
{
    if (spec.chunk) {
        applog::status("STREAM =>", response.statusCode);
        return;
    }
    if (response.hasTransportError()) {
        qCDebug(lcApi).noquote() << "Request failed:" << applog::loggedUrl(spec.url) << response.transportError;
        return;
    }
    if (spec.verb == Verb::Get)
        applog::request("API =>", spec.url);
    // Only answers to requests sent with the bearer token are logged; the
    // sign-in and token answers never are.
    if (spec.bearer && !applog::isQuietUrl(spec.url))
        applog::responseBody(response.body);
}

QCoro::Task<ApiResponse> sendLogged(const RequestSpec& spec)
{
    applog::request(spec.label, spec.url);
    ApiResponse response = co_await send(spec);
    logAnswer(spec, response);
    // A write the main server accepted: the lists loaded before it may miss it.
    if (spec.verb != Verb::Get && spec.bearer && !spec.chunk && !response.hasTransportError()
        && response.statusCode >= 200 && response.statusCode <= 299 && spec.url.startsWith(env::baseUrl()))
        core::noteRecordWrite();
    co_return response;
}

// The stored access token says it has expired (a token whose expiry cannot
// be read is left for the server to judge).
bool storedTokenExpired()
{
    const QString token = SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey));
    const std::optional<qint64> expiry = token.isEmpty() ? std::nullopt : jwt::expiry(token);
    return expiry && app_clock::nowUtc().toSecsSinceEpoch() > *expiry;
}

QCoro::Task<ApiResponse> executeOnce(RequestSpec spec, Retry retry)
{
    if (SessionRefresher* auth = SessionRefresher::active();
        auth && spec.bearer && spec.headers == Headers::Json && storedTokenExpired()) {
        // A token known to have expired is never sent: the one shared
        // renewal comes first, and the request goes out with its token.
        const RefreshOutcome outcome = co_await auth->refreshTokenOutcome();
        if (outcome == RefreshOutcome::Unreachable) {
            ApiResponse unreachable;
            unreachable.transportFailure = TransportFailure::Unreachable;
            unreachable.transportError = failure_text::unreachable();
            co_return unreachable;
        }
        // Unsent, and said as a session whose renewal failed, on every page.
        if (outcome == RefreshOutcome::Failed || outcome == RefreshOutcome::Refused) {
            ApiResponse unsent = notSentAnswer(
                outcome == RefreshOutcome::Failed ? failure_text::sessionNotRenewed() : failure_text::sessionExpired());
            unsent.renewal = outcome == RefreshOutcome::Failed ? RenewalFailure::Failed : RenewalFailure::Refused;
            co_return unsent;
        }
    }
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
        bool askedRenewal = false;
        if (spec.bearer && !tokenNow.isEmpty() && tokenNow != tokenSent) {
            // Another refresh renewed the token while this request was on its way.
            outcome = RefreshOutcome::Refreshed;
        } else if (auth) {
            outcome = co_await auth->refreshTokenOutcome();
            askedRenewal = true;
        }
        if (outcome == RefreshOutcome::Refreshed) {
            qCDebug(lcApi) << "TOKEN REFRESHED — retrying original request...";
            spec.bearer = true;
            ApiResponse second = co_await sendLogged(spec);
            applog::status("RETRY RESPONSE =>", second.statusCode);
            // The renewed token refused too: the server no longer takes this
            // session, whatever the renewal said. A 403 is a role's refusal.
            if (!second.hasTransportError() && second.statusCode == 401)
                second.renewal = RenewalFailure::Rejected;
            co_return second;
        }
        if (outcome == RefreshOutcome::Unreachable) {
            // The renewal found no server: the request is as unanswered as if
            // it had found none itself, so the caller says so.
            ApiResponse unreachable;
            unreachable.transportFailure = TransportFailure::Unreachable;
            unreachable.transportError = failure_text::unreachable();
            co_return unreachable;
        }
        // Refused (the refresh has ended the session) or failed (it stays):
        // either way the caller sees the first answer, and why it stands.
        if (spec.bearer && askedRenewal)
            first.renewal = outcome == RefreshOutcome::Refused ? RenewalFailure::Refused : RenewalFailure::Failed;
        co_return first;
    }
    if (first.statusCode >= 400 && !isAuthFailure(first.statusCode)) {
        if (applog::isQuietUrl(spec.url))
            applog::status("HTTP error:", first.statusCode);
        else
            applog::httpError(first.statusCode, first.body);
    }
    co_return first;
}

QCoro::Task<ApiResponse> execute(RequestSpec spec, Retry retry)
{
    const bool load = spec.verb == Verb::Get;
    ApiResponse response = co_await executeOnce(std::move(spec), retry);
    response.load = load;
    co_return response;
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

namespace {

// One line, at most 160 characters, no markup.
bool isShortPlainLine(const QString& text)
{
    static const QRegularExpression markup(QStringLiteral("<[A-Za-z/!?]"));
    return !text.isEmpty() && text.size() <= 160 && !text.contains(u'\n') && !text.contains(markup);
}

} // namespace

std::optional<QString> ApiResponse::serverMessage() const
{
    const auto object = json::parseObject(body);
    if (!object)
        return std::nullopt;
    for (const char* key : { "detail", "message" }) {
        const auto text = json::Reader(*object).optString(key);
        if (text && isShortPlainLine(text->trimmed()))
            return text->trimmed();
    }
    return std::nullopt;
}

QString ApiResponse::toastText(const QString& fallback) const
{
    if (auto message = serverMessage())
        return *message;
    // Field errors ({"email": [...]}) name their field; an answer that has a
    // detail or message which is not short text gives the fixed text.
    if (const auto object = json::parseObject(body);
        object && !object->contains("detail") && !object->contains("message")) {
        const QString raw = QString::fromUtf8(body).trimmed();
        if (isShortPlainLine(raw))
            return raw;
    }
    return fallback;
}

QString multipartFileName(const QString& fileName)
{
    QString name = fileName;
    name.replace(u'"', QStringLiteral("%22"));
    name.replace(u'\r', QStringLiteral("%0D"));
    name.replace(u'\n', QStringLiteral("%0A"));
    return name;
}

QCoro::Task<ApiResponse> ApiService::getRequest(QString url, bool isRefreshToken) const
{
    RequestSpec spec { Verb::Get, std::move(url) };
    spec.bearer = isRefreshToken;
    spec.label = "API-- =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

QCoro::Task<ApiResponse> ApiService::getFileRequest(QString url) const
{
    RequestSpec spec { Verb::Get, std::move(url) };
    spec.bearer = true;
    spec.sizeLimit = false;
    spec.longTransfer = true;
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

QCoro::Task<ApiResponse> ApiService::postWithSessionToken(
    boost::json::object body, QString url, QString sessionTokenKey) const
{
    RequestSpec spec { Verb::Post, std::move(url), QByteArray() };
    spec.bearer = true;
    spec.tokenField = std::move(sessionTokenKey);
    spec.jsonWithToken = std::move(body);
    spec.label = "API =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

QCoro::Task<ApiResponse> ApiService::multipartRequest(
    MultipartFields fields, QList<MultipartFile> files, QString url, QString sessionTokenField) const
{
    RequestSpec spec { Verb::Post, std::move(url) };
    spec.tokenField = std::move(sessionTokenField);
    spec.bearer = true;
    spec.multipart = true;
    spec.fields = std::move(fields);
    spec.longTransfer = !files.isEmpty();
    spec.files = std::move(files);
    spec.label = "API (MULTIPART) =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

QCoro::Task<ApiResponse> ApiService::postStreamRequest(boost::json::value body, QString url,
    std::function<void(const QByteArray&)> chunk, std::shared_ptr<StreamAbort> abort) const
{
    RequestSpec spec { Verb::Post, std::move(url), encode(body) };
    spec.bearer = true;
    spec.sizeLimit = false;
    spec.longTransfer = true;
    spec.chunk = std::move(chunk);
    spec.abort = std::move(abort);
    spec.label = "API (STREAM) =>";
    co_return co_await execute(std::move(spec), Retry::Always);
}

void StreamAbort::abort()
{
    m_aborted = true;
    if (m_reply)
        m_reply->abort();
}

void StreamAbort::attach(QNetworkReply* reply)
{
    m_reply = reply;
}

void StreamAbort::detach()
{
    m_reply = nullptr;
}

QCoro::Task<ApiResponse> ApiService::publicMultipartRequest(
    MultipartFields fields, QList<MultipartFile> files, QString url) const
{
    RequestSpec spec { Verb::Post, std::move(url) };
    spec.multipart = true;
    spec.fields = std::move(fields);
    spec.longTransfer = !files.isEmpty();
    spec.files = std::move(files);
    spec.label = "API (MULTIPART) =>";
    co_return co_await execute(std::move(spec), Retry::Never);
}

QCoro::Task<ApiResponse> ApiService::getExternal(QString url, int timeoutMs) const
{
    RequestSpec spec { Verb::Get, std::move(url) };
    spec.headers = Headers::None;
    spec.timeoutMs = timeoutMs;
    spec.label = "EXTERNAL =>";
    co_return co_await execute(std::move(spec), Retry::Never);
}

QCoro::Task<ApiResponse> ApiService::postRefreshToken(boost::json::object body, QString url) const
{
    RequestSpec spec { Verb::Post, std::move(url), encode(body) };
    spec.label = "API =>";
    co_return co_await execute(spec, Retry::Never);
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
