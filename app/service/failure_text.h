#pragma once

// What a failed call says on screen, in the program's words, the same on
// every list and page: the transport's, the reader's and the status's own
// words go to the log (lcApi), never to the user. A server's own short
// reason for a refusal (`ApiResponse::toastText`) is its own and is kept by
// the callers that show it.

#include <QString>
#include <QStringView>

namespace failure_text {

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

// The server refused the session's renewal: the session is over.
QString sessionExpired();
// The renewal failed for now (the server erred): the session stays.
QString sessionNotRenewed();

} // namespace failure_text
