/*
 * Decides which addresses a connection flow may visit, which may end it and what an end address
 * says, and judges the age of a cached address. mayNavigate is the wider rule, while mayEndFlow
 * also demands a known host; both share the loopback helpers. resultOf looks only at the path and
 * query, so the host has to be judged separately with mayEndFlow.
 */
#include "controller/linkedin/linkedin_connect_rules.h"

#include "utils/app_clock.h"

#include <QHostAddress>
#include <QUrl>
#include <QUrlQuery>

namespace linkedin_connect {

namespace {

bool linkedinIsLoopbackHttp(const QUrl& url)
{
    if (url.scheme() != u"http")
        return false;
    const QString host = url.host();
    if (host == u"localhost")
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool linkedinStandInOnly(const QUrl& openedPage, const QUrl& aiBase)
{
    return linkedinIsLoopbackHttp(openedPage) && linkedinIsLoopbackHttp(aiBase);
}

} // namespace

QString stampOf(const QDateTime& localTime)
{
    return app_clock::local(localTime).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

bool cacheIsFresh(const QString& address, const QString& stamp, const QDateTime& now)
{
    if (address.isEmpty() || stamp.isEmpty())
        return false;
    QDateTime at = QDateTime::fromString(stamp, Qt::ISODateWithMs);
    if (!at.isValid())
        return false;
    // A stamp of 10:00 is fresh at 10:59:59.999 and stale at 11:00 exactly.
    return at.msecsTo(now) < kCacheAgeMs;
}

std::optional<Result> resultOf(const QUrl& address)
{
    if (address.isEmpty() || !address.isValid())
        return std::nullopt;
    const QUrlQuery query(address);
    if (address.path().contains(QStringLiteral("/mobile/linkedin/done/"))) {
        // On the done path any status but success, even a missing one, is a failure, and the other
        // two flags are not read.
        if (query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded) == u"success")
            return Result { true, query.queryItemValue(QStringLiteral("account_id"), QUrl::FullyDecoded) };
        return Result { false, std::nullopt };
    }
    if (query.queryItemValue(QStringLiteral("linkedin_success"), QUrl::FullyDecoded) == u"true")
        return Result { true, std::nullopt };
    if (query.queryItemValue(QStringLiteral("linkedin_error"), QUrl::FullyDecoded) == u"true")
        return Result { false, std::nullopt };
    return std::nullopt;
}

bool mayNavigate(const QUrl& address, const QUrl& openedPage, const QUrl& aiBase)
{
    if (address.scheme() == u"https" && !address.host().isEmpty())
        return true;
    return linkedinIsLoopbackHttp(address) && linkedinStandInOnly(openedPage, aiBase);
}

bool mayEndFlow(const QUrl& address, const QUrl& openedPage, const QUrl& aiBase)
{
    const QString host = address.host().toLower();
    // Without this test an empty host would equal the empty host of an unset page address.
    if (host.isEmpty())
        return false;
    const bool known = host == openedPage.host().toLower() || host == aiBase.host().toLower();
    if (!known)
        return false;
    if (address.scheme() == u"https")
        return true;
    return linkedinIsLoopbackHttp(address) && linkedinStandInOnly(openedPage, aiBase);
}

} // namespace linkedin_connect
