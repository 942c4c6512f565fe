#pragma once

// What the LinkedIn connection decides without the server: whether the
// cached sign-in address is fresh, whether an address the web view reached
// may end the flow, and what an end address reports.

#include <QDateTime>
#include <QString>

#include <optional>

class QUrl;

namespace linkedin_connect {

// What the provider's page reported when it closed itself.
struct Result {
    bool success = false;
    std::optional<QString> accountId; // given (possibly empty) only by the done address
    // The provider no longer knows the address (it answered 404, or its page
    // says the link expired): a new one is needed.
    bool expired = false;
    bool operator==(const Result&) const = default;
};

inline constexpr qint64 kCacheAgeMs = 60LL * 60 * 1000;

// The time stamp as it is stored: local time, ISO-8601 without a zone.
QString stampOf(const QDateTime& localTime);
// True when both are non-empty, the stamp parses and `now` is less than an
// hour after it (a stamp in the future passes).
bool cacheIsFresh(const QString& address, const QString& stamp, const QDateTime& now);

// The end check: the done path first ("/mobile/linkedin/done/", `status`
// success with its `account_id`, else failure), then `linkedin_success=true`,
// then `linkedin_error=true`; anything else is no end. Comparisons are exact.
std::optional<Result> resultOf(const QUrl& address);

// Only an address on the host of the page that was opened or of the AI
// service may end the flow, over https; plain http only when both the page
// and the AI service are the loopback stand-in.
bool mayEndFlow(const QUrl& address, const QUrl& openedPage, const QUrl& aiBase);
// Where the web view may navigate at all: https, or plain http on loopback
// when the opened page is itself plain http on loopback.
bool mayNavigate(const QUrl& address, const QUrl& openedPage, const QUrl& aiBase);

} // namespace linkedin_connect
