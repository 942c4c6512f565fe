#pragma once

// Push messaging behind a small interface. The cloud platform cannot be
// reached from this build; the local implementation keeps the same shape
// (options, permission, token, foreground stream, background handler) and
// lets tests and the developer feed messages in with `deliver`.

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <memory>

struct PushOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString storageBucket;
    QString androidClientId;
    QString iosClientId;
    QString bundleId;

    // From the environment asset's settings.
    static PushOptions fromSettings();
};

struct PushMessage {
    QString messageId;
    QString title;
    QString body;
    QVariantMap data;
    bool hasAndroidNotification = false;
};

class PushMessaging : public QObject {
    Q_OBJECT
public:
    using BackgroundHandler = std::function<QCoro::Task<>(PushMessage)>;

    static PushMessaging& instance();
    // Replaces the process-wide implementation (tests).
    static void setInstance(std::unique_ptr<PushMessaging> next);

    virtual QCoro::Task<bool> initialize(PushOptions options) = 0;
    virtual QCoro::Task<bool> requestPermission() = 0;
    // Empty when no token could be obtained.
    virtual QCoro::Task<QString> token() = 0;
    // Whether the token comes from the cloud platform (messages can reach
    // this device from outside). The local implementation's token is its own.
    virtual bool reachesCloud() const = 0;

    void setBackgroundHandler(BackgroundHandler handler) { m_background = std::move(handler); }
    const BackgroundHandler& backgroundHandler() const { return m_background; }

    // Hands a message in as the platform would: to the foreground stream when
    // the application is in front, else to the background handler.
    void deliver(const PushMessage& message, bool foreground = true);

Q_SIGNALS:
    void foregroundMessage(const PushMessage& message);

private:
    BackgroundHandler m_background;
};

std::unique_ptr<PushMessaging> makeLocalPushMessaging();
