#pragma once

// The one HTTP client wrapper of the application.
//
// Every operation adds the JSON (and bearer) headers, encodes the body as
// JSON in UTF-8 and returns the server's answer undecoded. Operations sent
// with the bearer token get the refresh-and-retry step: on 401 or 403 they
// wait for the one shared token refresh (AuthController), repeat themselves
// once with the new token and return that answer; when the server refused
// the refresh, a logout starts and the first answer is returned. Requests
// carry no time-out. The object has no state: create one wherever needed.
//
// Coroutines: the returned task may outlive its caller's screen; callers
// re-check their own lifetime after `co_await`.

#include "service/api_response.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

struct MultipartFile {
    QString fieldName;
    QString fileName;
    QByteArray bytes;
    QString mediaType; // e.g. "text/csv"
};

using MultipartFields = QList<QPair<QString, QString>>;

class ApiService {
public:
    QCoro::Task<ApiResponse> getRequest(QString url, bool isRefreshToken = false) const;
    QCoro::Task<ApiResponse> postRequest(boost::json::value body, QString url, bool isRefreshToken = false) const;
    QCoro::Task<ApiResponse> putRequest(boost::json::value body, QString url) const;
    QCoro::Task<ApiResponse> patchRequest(boost::json::object body, QString url) const;
    QCoro::Task<ApiResponse> deleteRequest(QString url, std::optional<boost::json::object> body = std::nullopt) const;
    QCoro::Task<ApiResponse> multipartRequest(MultipartFields fields, QList<MultipartFile> files, QString url) const;
    // The token refresh itself: plain headers, no retry; a 401 or 403 starts a logout.
    QCoro::Task<ApiResponse> postRefreshToken(boost::json::object body, QString url) const;
    QCoro::Task<ApiResponse> resendInvite(QString url) const;
};
