/*
 * Keeps one process-wide push implementation in a static slot and fills it on first use with a
 * local one that makes its own token. Messages enter through `deliver`, which either emits the
 * foreground signal or starts the stored background handler.
 */
#include "service/push/push_messaging.h"

#include "utils/env.h"
#include "utils/log.h"

#include <QUuid>

namespace {

class LocalPushMessaging final : public PushMessaging {
public:
    QCoro::Task<bool> initialize(PushOptions options) override
    {
        m_options = std::move(options);
        co_return true;
    }
    QCoro::Task<bool> requestPermission() override { co_return true; }
    QCoro::Task<QString> token() override
    {
        // Made on the first call and then kept, so the token stays the same for the lifetime of
        // this object.
        if (m_token.isEmpty())
            m_token = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // A copy: QCoro's promise moves out of a named value given to co_return.
        co_return QString(m_token);
    }
    bool reachesCloud() const override { return false; }

private:
    PushOptions m_options;
    QString m_token;
};

std::unique_ptr<PushMessaging>& current()
{
    static std::unique_ptr<PushMessaging> p;
    return p;
}

} // namespace

PushOptions PushOptions::fromSettings()
{
    PushOptions o;
    o.apiKey = env::value(env::kPushApiKey);
    o.appId = env::value(env::kPushAppId);
    o.messagingSenderId = env::value(env::kPushSenderId);
    o.projectId = env::value(env::kPushProjectId);
    o.storageBucket = env::value(env::kPushStorageBucket);
    o.androidClientId = env::value(env::kPushAndroidClientId);
    o.iosClientId = env::value(env::kPushIosClientId);
    o.bundleId = env::value(env::kPushBundleId);
    return o;
}

PushMessaging& PushMessaging::instance()
{
    // An empty slot is filled here, so after `setInstance(nullptr)` the next call builds a new
    // local instance, with no background handler set.
    if (!current())
        current() = makeLocalPushMessaging();
    return *current();
}

void PushMessaging::setInstance(std::unique_ptr<PushMessaging> next)
{
    // Destroys the implementation held before, so a reference kept from `instance()` must not be
    // used afterwards.
    current() = std::move(next);
}

void PushMessaging::deliver(const PushMessage& message, bool foreground)
{
    if (foreground) {
        Q_EMIT foregroundMessage(message);
        return;
    }
    // With no handler set, a background message is dropped.
    if (m_background)
        QCoro::connect(m_background(message), this, [] {});
}

std::unique_ptr<PushMessaging> makeLocalPushMessaging()
{
    return std::make_unique<LocalPushMessaging>();
}
