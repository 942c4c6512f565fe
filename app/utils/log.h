#pragma once

// The one logging road of the application (Qt logging categories).
//
// Nothing here can print a token, an Authorization header, a password, a
// request body or a multipart field: request lines take only a label and a
// URL (whose secret-looking query values are masked), and response bodies go
// through `redactBody`, which masks the values of token, password and secret
// keys and anything shaped like a JSON Web Token.
//
// Response bodies and the texts of queries hold personal data (names,
// e-mail addresses, numbers): they reach the log only while the
// debug-logging setting is on (`env::debugLogging`); otherwise a body is
// logged as its size and a query's text values as "***".

#include <QByteArrayView>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcApi)
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace applog {

// True for keys whose values are never logged (token, password, secret, ...).
bool isSecretKey(QStringView key);
QString redactUrl(const QString& url);
QString redactBody(QByteArrayView body);
QString redactText(const QString& text);

// What a log line may show of a response body: the redacted body with
// debug logging on, else "(N bytes)".
QString loggedBody(QByteArrayView body);
// What a log line may show of a URL: redacted, and without the text values
// of its query unless debug logging is on (numbers and booleans stay).
QString loggedUrl(const QString& url);
// What a log line may show of a text the user typed (a search): the text
// with debug logging on, else "***" (or nothing for an empty text).
QString loggedText(const QString& text);

// True for addresses whose answers never reach a log, whatever the
// debug-logging setting: the outreach agent's sending accounts, whose
// answers and errors describe mailbox credentials.
bool isQuietUrl(const QString& url);

// "API => https://host/path"
void request(const char* label, const QString& url);
// "RETRY RESPONSE => 200"
void status(const char* label, int statusCode);
// "RESPONSE BODY => {...}" with secrets masked.
void responseBody(QByteArrayView body);
// "HTTP error: 500, body: {...}" with secrets masked.
void httpError(int statusCode, QByteArrayView body);

} // namespace applog
