#pragma once

// Connects the application to push messaging (behind `PushMessaging`) and
// to the system's local notifications (the `local_notifications` plug-in):
// permission, initialisation, the push token and the handling of pushed
// messages, which are logged and, for a push whose notification carries
// Android details, raised as a local notification.
//
// Every step swallows and logs its own failure, so start-up never stops on
// it. The push token is never written to the log. All static; the
// foreground subscription lives for the rest of the run.

#include "service/push/push_messaging.h"

#include <QString>

#include <QCoroTask>

#include <optional>

class NotificationService {
public:
    static QCoro::Task<> requestPermission();
    static QCoro::Task<> initialize();
    // The installation's push token, or nullopt when none could be had.
    static QCoro::Task<std::optional<QString>> getFCMToken();
    // Subscribes once to the messages that arrive while the application is in front.
    static void setupForegroundMessageHandler();
    static QCoro::Task<> handleBackgroundMessage(PushMessage message);
    static QCoro::Task<> showLocalNotification(PushMessage message);

    // The 8-4-4-4-12 GUID made of the last colon-separated piece of a cloud
    // application identifier, padded with zeros to 32 characters.
    static QString toGuid(const QString& identifier);
    // The application GUID of the local-notification settings (from the
    // web application identifier setting).
    static QString applicationGuid();
    static bool hasNotification(const PushMessage& message);
    // The data map as text; as logged, secret-looking values are masked.
    static QString dataText(const QVariantMap& data, bool maskSecrets = true);
};
