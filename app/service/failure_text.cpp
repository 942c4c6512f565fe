#include "service/failure_text.h"

#include "utils/log.h"

namespace failure_text {

QString unreadable(QStringView detail, QStringView where)
{
    qCDebug(lcApi).noquote() << (where.isEmpty() ? QStringLiteral("answer unreadable:") : where.toString())
                             << (detail.isEmpty() ? QStringLiteral("(no reason given)") : detail.toString());
    return unreadable();
}

QString unreadable()
{
    return QStringLiteral("The server's answer could not be read.");
}

QString unexpectedStatus(int status)
{
    return QStringLiteral("The server answered with an unexpected status (%1).").arg(status);
}

bool isUnexpectedStatus(int status)
{
    return status != 0 && (status < 400 || status > 599);
}

QString sessionExpired()
{
    return QStringLiteral("Your session has expired. Sign in again.");
}

QString sessionNotRenewed()
{
    return QStringLiteral("Your session could not be renewed. Try again in a moment.");
}

} // namespace failure_text
