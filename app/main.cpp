#include "main.h"

#include "my_app.h"
#include "service/analytics_recorder.h"
#include "service/push/notification_service.h"
#include "service/push/push_messaging.h"
#include "utils/env.h"
#include "utils/log.h"
#include "utils/secret_store.h"
#include "utils/shared_pref.h"

#include <QDir>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTimeZone>

namespace kestrum {
namespace {

// Push messages that arrive while the application is not in front.
QCoro::Task<> firebaseMessagingBackgroundHandler(PushMessage message)
{
    co_await NotificationService::handleBackgroundMessage(std::move(message));
}

QString dataPath(const QString& file)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return QDir(dir).filePath(file);
}

std::unique_ptr<AnalyticsRecorder>& recorder()
{
    static std::unique_ptr<AnalyticsRecorder> r;
    return r;
}

} // namespace

QCoro::Task<StartReport> appMain(QMainWindow* window)
{
    StartReport report;
    QPointer<QMainWindow> guard(window);

    // The guarded start-up steps, in their order; the first failure skips the rest.
    auto steps = [&]() -> QCoro::Task<QString> {
        if (!KeyValueBox::isOpen())
            KeyValueBox::open(dataPath(QStringLiteral("box.json")));
        if (SharedPref::hasDefaultSecretStore()) {
            SharedPref::setSecretStore(
                co_await openSystemSecretStore(QStringLiteral("Kestrum"), dataPath(QStringLiteral("session.secrets"))));
            co_await SharedPref::loadSecrets();
        }

        const QString asset = env::defaultAssetPath();
        if (!env::loadFile(asset))
            co_return QStringLiteral("the environment asset %1 is missing or empty").arg(asset);
        env::captureServerAddresses();

        auto& push = PushMessaging::instance();
        if (!co_await push.initialize(PushOptions::fromSettings()))
            co_return QStringLiteral("the push platform could not be initialised");
        // The system time-zone database is used as it is; no local zone is set.
        if (QTimeZone::availableTimeZoneIds().isEmpty())
            qCDebug(lcApp) << "No time-zone database found";
        push.setBackgroundHandler(firebaseMessagingBackgroundHandler);
        co_await NotificationService::requestPermission();
        co_await NotificationService::initialize();
        if (co_await NotificationService::getFCMToken())
            qCDebug(lcApp) << "Push token obtained";
        NotificationService::setupForegroundMessageHandler();

        recorder() = makeNoopAnalyticsRecorder();
        recorder()->start(env::value(env::kAnalyticsProjectId), true);
        co_return QString();
    };

    report.failure = co_await steps();
    if (!report.failure.isEmpty()) {
        qCWarning(lcApp).noquote() << "Could not initialise the session-analytics recorder:" << report.failure;
        recorder().reset();
    }
    report.recorderRunning = recorder() && recorder()->isRecording();

    // Both roads end here: the root view runs.
    if (guard) {
        auto* root = new MyApp(guard);
        guard->setCentralWidget(root);
    }
    co_return report;
}

} // namespace kestrum
