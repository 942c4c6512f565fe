#pragma once

// The one HTTP client wrapper of the application: every request of the
// program goes out here.
//
// Every operation adds the JSON (and bearer) headers, encodes the body as
// JSON in UTF-8 and returns the server's answer undecoded. Operations sent
// with the bearer token get the refresh-and-retry step: on 401 or 403 they
// wait for the one shared token refresh (AuthController), repeat themselves
// once with the new token and return that answer; whether a refused refresh
// ends the session is the refresh's own decision. The calls to other hosts
// (`getExternal`) and the sign-up form (`publicMultipartRequest`) carry no
// session header and are never refreshed.
//
// Every request has a transfer time-out (the REQUEST_TIMEOUT_SECONDS setting,
// 30 s by default): a server that stops sending gives a "timed out" transport
// error. It counts only time without progress once the request has left the
// queue of the host's connections, never the wait for one. It also has a
// whole-answer deadline from then on (REQUEST_DEADLINE_SECONDS, 120 s; for a
// file sent or fetched and a streamed answer DOWNLOAD_DEADLINE_SECONDS, 900
// s), so a server that trickles bytes cannot hold it for ever: "timed out"
// too. An answer longer than the MAX_RESPONSE_MEGABYTES setting (8
// MB by default) is dropped unread: a "too large" transport error that names the limit. Nothing is sent to a plain-http
// address whose host is not this machine. A request with the application's
// headers follows a redirect only within the origin (scheme, host and port)
// it was sent to; a redirect elsewhere is not followed (a "redirected"
// transport error naming the address), so neither the bearer token nor a
// body reaches another host. The calls to other hosts follow redirects
// that are not less safe. The object has no state: create one wherever needed.
//
// Coroutines: the returned task may outlive its caller's screen; callers
// re-check their own lifetime after `co_await`.

#include "service/api_response.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>
#include <memory>
#include <optional>

struct MultipartFile {
    QString fieldName;
    QString fileName;
    QByteArray bytes;
    QString mediaType; // e.g. "text/csv"
    // When set, the part is streamed from this file instead of `bytes`; a file
    // that cannot be opened fails the request before anything is sent.
    QString sourcePath;
};

using MultipartFields = QList<QPair<QString, QString>>;

class QNetworkReply;

// Ends a streamed request from outside (a closed dialog): the answer then
// ends as an "aborted" transport failure. One per request.
class StreamAbort {
public:
    void abort();
    bool aborted() const { return m_aborted; }
    // Used by the request while it runs.
    void attach(QNetworkReply* reply);
    void detach();

private:
    QNetworkReply* m_reply = nullptr;
    bool m_aborted = false;
};

class ApiService {
public:
    QCoro::Task<ApiResponse> getRequest(QString url, bool isRefreshToken = false) const;
    // A file the user asked for (an export), with the bearer: as getRequest,
    // but the answer size setting does not apply (the bytes are saved, not read).
    QCoro::Task<ApiResponse> getFileRequest(QString url) const;
    QCoro::Task<ApiResponse> postRequest(boost::json::value body, QString url, bool isRefreshToken = false) const;
    QCoro::Task<ApiResponse> putRequest(boost::json::value body, QString url) const;
    QCoro::Task<ApiResponse> patchRequest(boost::json::object body, QString url) const;
    QCoro::Task<ApiResponse> deleteRequest(QString url, std::optional<boost::json::object> body = std::nullopt) const;
    // Built anew for every send, so the retry after a refresh sends the whole
    // form again. `sessionTokenField`, when named, is a field (placed first)
    // that carries the session's access token for a service that reads it
    // from the form: filled from the secret store at each send, so the retry
    // carries the renewed token.
    QCoro::Task<ApiResponse> multipartRequest(
        MultipartFields fields, QList<MultipartFile> files, QString url, QString sessionTokenField = {}) const;
    // A JSON POST with the bearer whose `sessionTokenKey` member carries the
    // session's access token, filled at each send as above.
    QCoro::Task<ApiResponse> postWithSessionToken(boost::json::object body, QString url, QString sessionTokenKey) const;
    // A JSON POST with the bearer whose answer is handed to `chunk` piece by
    // piece as it arrives (a server-sent-events stream), with no size limit
    // and no time-out between pieces beyond the transfer setting. A 401 or
    // 403 is refreshed and repeated as elsewhere; its own body is not handed
    // on but left in the answer's `body`, which is otherwise empty. Neither
    // the body sent nor the stream is logged.
    QCoro::Task<ApiResponse> postStreamRequest(boost::json::value body, QString url,
        std::function<void(const QByteArray&)> chunk, std::shared_ptr<StreamAbort> abort) const;
    // A multipart POST without the bearer token and without the refresh step
    // (the sign-up form: nobody is signed in yet). Nothing of it is logged.
    QCoro::Task<ApiResponse> publicMultipartRequest(
        MultipartFields fields, QList<MultipartFile> files, QString url) const;
    // A GET to another host (the update feed, the geolocation service): no
    // session headers, no refresh. `timeoutMs` <= 0 uses the setting.
    QCoro::Task<ApiResponse> getExternal(QString url, int timeoutMs = 0) const;
    // The token refresh itself: plain headers, no retry.
    QCoro::Task<ApiResponse> postRefreshToken(boost::json::object body, QString url) const;
    QCoro::Task<ApiResponse> resendInvite(QString url) const;
};

// A multipart file name as it is put into its Content-Disposition header:
// quotes ("%22") and line breaks percent-encoded, so a name cannot end the
// header value or add a header of its own.
QString multipartFileName(const QString& fileName);
