/*
 * Logs pushed messages and passes those that qualify to the local-notification plug-in. Foreground
 * messages arrive through a signal and background ones through a direct call; both are logged with
 * masked data, tested by hasNotification and then given to showLocalNotification, which has the
 * last say on whether anything is raised. Start-up work such as permission, token and plug-in
 * check reports trouble in the log and does not stop the caller.
 */
#include "service/push/notification_service.h"

#include "core/plugin_registry.h"
#include "utils/env.h"
#include "utils/log.h"

#include <QPointer>

namespace {

const QString kLocalNotifications = QStringLiteral("local_notifications");

void logLine(const QString& line)
{
    qCDebug(lcApp).noquote() << line;
}

QString notificationText(const PushMessage& m)
{
    return QStringLiteral("{title: %1, body: %2}").arg(m.title, m.body);
}

// The notification's own id: stable for the same message.
int notificationId(const PushMessage& m)
{
    // The line breaks keep the fields apart, so title "ab" with body "c" differs from "a" with
    // "bc". The mask clears the top bit, which keeps the int from being negative: 0x80000005
    // becomes 5.
    return int(qHash(m.messageId + u'\n' + m.title + u'\n' + m.body) & 0x7FFFFFFF);
}

void handleForeground(const PushMessage& message)
{
    logLine(QStringLiteral("Got a message whilst in the foreground!"));
    logLine(QStringLiteral("Message data: ") + NotificationService::dataText(message.data));
    if (!NotificationService::hasNotification(message))
        return;
    logLine(QStringLiteral("Message also contained a notification: ") + notificationText(message));
    // A plain slot cannot await, so the task is attached to the push object with an empty
    // continuation. showLocalNotification logs its own failure, which leaves nothing to handle
    // here.
    QCoro::connect(NotificationService::showLocalNotification(message), &PushMessaging::instance(), [] {});
}

} // namespace

bool NotificationService::hasNotification(const PushMessage& message)
{
    // One of the three is enough. A push that carries only data gives false and is logged but not
    // shown.
    return !message.title.isEmpty() || !message.body.isEmpty() || message.hasAndroidNotification;
}

QString NotificationService::dataText(const QVariantMap& data, bool maskSecrets)
{
    QStringList parts;
    // QVariantMap iterates in key order, so the text does not depend on the order of insertion:
    // b=1 and a=2 give "{a: 2, b: 1}".
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        const QString value
            = maskSecrets && applog::isSecretKey(it.key()) ? QStringLiteral("***") : it.value().toString();
        parts << it.key() + QStringLiteral(": ") + value;
    }
    return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

QString NotificationService::toGuid(const QString& identifier)
{
    // Without a colon the whole text is the piece. "1:23:web:abc" leaves "abc", which is filled up
    // to "abc00000-0000-0000-0000-000000000000"; the padding guarantees that each slice below has
    // its full length. Characters past the 32nd are dropped.
    QString piece = identifier.split(u':').last();
    if (piece.size() < 32)
        piece += QString(32 - piece.size(), u'0');
    return QStringList { piece.mid(0, 8), piece.mid(8, 4), piece.mid(12, 4), piece.mid(16, 4), piece.mid(20, 12) }.join(
        u'-');
}

QString NotificationService::applicationGuid()
{
    // Computed on the first call and kept for the run, so a later change of the setting is not
    // seen.
    static const QString guid = toGuid(env::value(env::kPushWebAppId));
    return guid;
}

QCoro::Task<> NotificationService::requestPermission()
{
    const bool granted = co_await PushMessaging::instance().requestPermission();
    logLine(QStringLiteral("User granted permission: ")
        + (granted ? QStringLiteral("authorized") : QStringLiteral("denied")));
}

QCoro::Task<> NotificationService::initialize()
{
    // The result is not used here; the call fills the cached value during start-up.
    applicationGuid();
    // The facility is the host's plug-in; it has no tap callback and no
    // Android part here, so there is nothing further to set up.
    PlatformPlugin* plugin = PluginRegistry::instance().plugin(kLocalNotifications);
    // A missing plug-in and one that is present but unavailable are told apart only in the log;
    // initialisation completes either way.
    if (!plugin)
        logLine(
            QStringLiteral("Local notifications init unavailable: the local_notifications plug-in is not registered"));
    else if (!plugin->isAvailable())
        logLine(QStringLiteral("Local notifications init unavailable: ")
            + ChannelReply::notAvailable(kLocalNotifications).error);
    co_return;
}

QCoro::Task<std::optional<QString>> NotificationService::getFCMToken()
{
    const QString token = co_await PushMessaging::instance().token();
    // An empty token means that none was issued. It becomes nullopt, so a caller cannot pass an
    // empty text on as a token.
    if (token.isEmpty()) {
        logLine(QStringLiteral("Error getting FCM token: no token was issued"));
        co_return std::nullopt;
    }
    co_return token;
}

void NotificationService::setupForegroundMessageHandler()
{
    // Once per push implementation (tests may swap it).
    static QPointer<PushMessaging> subscribed;
    PushMessaging* push = &PushMessaging::instance();
    // The QPointer turns null when its object is destroyed, so a new implementation is subscribed
    // even if it gets the old one's address. Without this check a second call would connect again
    // and each message would be handled twice.
    if (subscribed == push)
        return;
    subscribed = push;
    QObject::connect(push, &PushMessaging::foregroundMessage, push, &handleForeground);
}

QCoro::Task<> NotificationService::handleBackgroundMessage(PushMessage message)
{
    logLine(QStringLiteral("Handling a background message: ") + message.messageId);
    logLine(QStringLiteral("Message data: ") + dataText(message.data));
    if (hasNotification(message)) {
        logLine(QStringLiteral("Message also contained a notification: ") + notificationText(message));
        // Awaited, unlike in the foreground handler, so this task ends only after the plug-in has
        // answered.
        co_await showLocalNotification(message);
    }
}

QCoro::Task<> NotificationService::showLocalNotification(PushMessage message)
{
    // Only a notification with Android details is raised (none arrive here).
    if (!hasNotification(message) || !message.hasAndroidNotification)
        co_return;
    // The payload is built with masking off, because it is handed to the plug-in and not to the
    // log; it must not be logged in this form.
    QVariantMap args { { QStringLiteral("id"), notificationId(message) }, { QStringLiteral("title"), message.title },
        { QStringLiteral("body"), message.body }, { QStringLiteral("payload"), dataText(message.data, false) } };
    const ChannelReply reply
        = co_await PluginRegistry::instance().invoke(kLocalNotifications, QStringLiteral("show"), std::move(args));
    // The failure ends here: callers get no result, and the log line is the only trace.
    if (!reply.ok)
        logLine(QStringLiteral("Local notification not shown: ") + reply.error);
}
