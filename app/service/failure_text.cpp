#include "service/failure_text.h"

#include "service/endpoint.h"
#include "utils/env.h"
#include "utils/log.h"

namespace failure_text {

namespace {

QString seconds(double s)
{
    return QString::number(s);
}

} // namespace

QString sentence(State state)
{
    switch (state) {
    case State::NoServer:
        return unreachable();
    case State::TimedOut:
        return noAnswerWithin(env::requestTimeoutMs() / 1000.0);
    case State::SessionExpired:
        return sessionExpired();
    case State::NotAllowed:
        return QStringLiteral("Your role does not allow this. Ask an admin of your business for access.");
    case State::NotFound:
        return QStringLiteral("It is no longer on the server: it may have been deleted.");
    case State::TooManyRequests:
        return QStringLiteral("Too many requests for now. Wait a moment and try again.");
    case State::ServerError:
        return QStringLiteral("The server ran into a problem. Try again in a moment.");
    case State::Unreadable:
        return unreadable();
    }
    return unreadable();
}

std::optional<State> stateOfStatus(int status)
{
    if (status == 403)
        return State::NotAllowed;
    if (status == 404)
        return State::NotFound;
    if (status == 429)
        return State::TooManyRequests;
    if (status >= 500 && status <= 599)
        return State::ServerError;
    return std::nullopt;
}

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

QString refused()
{
    return QStringLiteral("The server refused the request.");
}

QString unreachable()
{
    return QStringLiteral("Cannot reach the server. Check your connection and try again.");
}

QString noAnswerWithin(double s)
{
    return QStringLiteral("The server did not answer within %1 s").arg(seconds(s));
}

QString answerStopped(double s)
{
    return QStringLiteral("The server did not send its whole answer: nothing more came for %1 s").arg(seconds(s));
}

QString wholeAnswerNotWithin(double s)
{
    return QStringLiteral("The server did not send its whole answer within %1 s").arg(seconds(s));
}

QString brokenOff()
{
    return QStringLiteral("The connection broke off before the answer was complete. Please try again.");
}

QString compressionDamaged()
{
    return QStringLiteral("The server's answer could not be read: its compression is damaged");
}

QString tooLarge(qint64 limitBytes)
{
    return QStringLiteral("The server's answer is larger than %1 MB, the most this app reads")
        .arg(QString::number(double(limitBytes) / (1024.0 * 1024.0), 'g', 4));
}

QString redirectedTo(const QString& authority)
{
    return QStringLiteral("The server sent the request on to another address (%1), which is not followed")
        .arg(authority);
}

QString orRefusal(const EndpointReply& reply, const QString& refusal)
{
    return reply.unanswered() || reply.hasProgramText() ? reply.error : refusal;
}

QString orStatusText(const EndpointReply& reply, const QString& refusal)
{
    return reply.unanswered() || reply.renewal != RenewalFailure::None || reply.tableWords ? reply.error : refusal;
}

} // namespace failure_text
