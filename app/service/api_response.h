#pragma once

// The answer of one request, as the server sent it. A transport failure (no
// connection, a refused or reset connection, a time-out, an answer cut off
// before its end, an unusable or insecure URL) is carried as a value: status
// 0 and `transportError` set, whatever status line came first; nothing is
// thrown. So is an answer longer than the size setting allows.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

enum class TransportFailure {
    None,
    NotSent, // refused before sending: unusable or insecure address, unreadable file
    Unreachable, // no connection to the server
    TimedOut, // no byte moved for the request time-out, or the whole answer took past its deadline
    Interrupted, // the connection broke off before the answer was complete
    TooLarge, // the answer was longer than the MAX_RESPONSE_MEGABYTES setting allows; dropped unread
    Redirected, // the server redirected the request to another origin, which is not followed
};

// Why a 401 or 403 answer came back as it was, after the session's renewal.
enum class RenewalFailure {
    None,
    Refused, // the server refused the renewal: the session is over
    Failed, // the renewal failed for now (a 5xx, a malformed answer): the session stays
    Rejected, // the session was renewed, and the server refused the renewed token too
};

struct ApiResponse {
    int statusCode = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString transportError;
    TransportFailure transportFailure = TransportFailure::None; // set with transportError where known
    RenewalFailure renewal = RenewalFailure::None;
    // The answer of a GET: what a page loads, not what it sent.
    bool load = false;

    bool hasTransportError() const { return !transportError.isEmpty(); }
    // 200 or 201.
    bool isOk() const { return statusCode == 200 || statusCode == 201; }
    QString text() const { return QString::fromUtf8(body); }
    QByteArray header(QByteArrayView name) const;
    // The server's own short explanation, for a toast: the text under "detail"
    // or else "message" of a JSON object body, when it is one line of at most
    // 160 characters; nothing for any other body (an HTML page, a traceback).
    std::optional<QString> serverMessage() const;
    // What a failure toast may show of this answer: `serverMessage`, else a
    // short JSON object body as it came (field errors name their field), else
    // `fallback`. Never a long body, never markup.
    QString toastText(const QString& fallback) const;
};
