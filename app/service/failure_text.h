#pragma once

// What a failed call says on screen, in the program's words, the same on
// every list and page: the transport's, the reader's and the status's own
// words go to the log (lcApi), never to the user. A server's own short
// reason for a refusal (`ApiResponse::toastText`) is its own and is kept by
// the callers that show it.

#include <QString>
#include <QStringView>

#include <optional>

struct EndpointReply;

namespace failure_text {

// The states of a failed call that read the same on every page, whatever
// the page, the call or the server's own words for it.
enum class State {
    NoServer, // no connection to the server
    TimedOut, // the server did not answer, or not all of it, in time
    SessionExpired, // the server no longer takes the session
    NotAllowed, // 403: the user's role does not allow it
    NotFound, // 404
    TooManyRequests, // 429
    ServerError, // 5xx
    Unreadable, // an answer came that could not be read
};

// The table: each state's one sentence. A time-out's names the request
// time-out setting ("The server did not answer within 30 s"); the request
// path words an answer that stopped coming the same way (`answerStopped`,
// `wholeAnswerNotWithin` below).
QString sentence(State state);

// The table's state of a refusal's status (401 is a session's only after
// its renewal: see `EndpointReply::renewal`); nothing for a status the
// table has no row for (400, 409, …), whose words are the caller's or the
// server's.
std::optional<State> stateOfStatus(int status);

// An answer that came but could not be read (no JSON, cut off, or not the
// shape of what was asked for). `detail` (the reader's words, the path in
// the JSON) is logged after `where` ("deals list:").
QString unreadable(QStringView detail, QStringView where = {});
// The same text, for callers that logged the detail themselves.
QString unreadable();

// A status that is neither the call's success nor a refusal (1xx, 3xx, a
// 2xx the call does not take): "The server answered with an unexpected
// status (204)."
QString unexpectedStatus(int status);
// Neither success nor a client or server error (4xx, 5xx).
bool isUnexpectedStatus(int status);

// The server no longer takes the session: it refused the renewal, or it
// refused the renewed token as well.
QString sessionExpired();
// The renewal failed for now (the server erred): the session stays.
QString sessionNotRenewed();

// A refusal whose answer gives no reason of the server's.
QString refused();

// Why no answer came, whatever the request (the session's renewal
// included). `seconds` is the setting that ran out.
QString unreachable();
QString noAnswerWithin(double seconds);
// A status line came, maybe part of the body, then nothing more.
QString answerStopped(double seconds);
QString wholeAnswerNotWithin(double seconds);
QString brokenOff();
QString compressionDamaged();
QString tooLarge(qint64 limitBytes);
QString redirectedTo(const QString& authority);

// The text of a failed call for a caller that words the server's refusals
// itself ("Failed to load data (500)"): `refusal` for a refusal, the
// program's words (`EndpointReply::error`) for no answer, a session the
// server no longer takes and an odd status.
QString orRefusal(const EndpointReply& reply, const QString& refusal);
// The same for a caller whose own words name every status it does not take,
// odd ones too ("Failed to update (201)"): only no answer, a session the
// server no longer takes and the table's states read in the program's words.
QString orStatusText(const EndpointReply& reply, const QString& refusal);

} // namespace failure_text
