#include "main.h"

#include "my_app.h"
#include "pages/dev/table_kit_gallery.h"
#include "service/analytics_recorder.h"
#include "service/push/notification_service.h"
#include "service/push/push_messaging.h"
#include "splash/splash_screen.h"
#include "utils/env.h"
#include "utils/log.h"
#include "utils/off_thread.h"
#include "utils/secret_store.h"
#include "utils/shared_pref.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStandardPaths>
#include <QTimeZone>
#include <QVBoxLayout>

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

// Why the program does not start, in words, in place of the root view.
QWidget* createStartRefusalPage(const QString& reason)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("startRefusal"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(48, 48, 48, 48);
    column->addStretch();
    auto* title = new QLabel(QStringLiteral("Kestrum cannot start"), page);
    title->setObjectName(QStringLiteral("startRefusalTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto* text = new QLabel(reason
            + QStringLiteral("\n\nNothing was sent. Correct the address in the environment "
                             "asset and start again."),
        page);
    text->setObjectName(QStringLiteral("startRefusalText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* label : { title, text }) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addStretch();
    return page;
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
        const QString refusal = env::insecureServerAddressProblem();
        if (!refusal.isEmpty()) {
            report.refusal = refusal;
            co_return refusal;
        }

        auto& push = PushMessaging::instance();
        if (!co_await push.initialize(PushOptions::fromSettings()))
            co_return QStringLiteral("the push platform could not be initialised");
        // The system time-zone database is used as it is; no local zone is set.
        // Whether there is one is only told to the log: the zone table is
        // read on the reading pool, not before the first frame.
        off_thread::pool()->start([] {
            if (QTimeZone::availableTimeZoneIds().isEmpty())
                qCDebug(lcApp) << "No time-zone database found";
        });
        push.setBackgroundHandler(firebaseMessagingBackgroundHandler);
        co_await NotificationService::requestPermission();
        co_await NotificationService::initialize();
        if (co_await NotificationService::getFCMToken()) {
            if (push.reachesCloud())
                qCDebug(lcApp) << "Push token obtained";
            else
                qCDebug(lcApp) << "Push: local stand-in, no cloud token (messages come only from this program)";
        }
        NotificationService::setupForegroundMessageHandler();

        recorder() = makeNoopAnalyticsRecorder();
        if (!recorder()->start(env::value(env::kAnalyticsProjectId), true))
            co_return QStringLiteral("the session-analytics recorder could not be set up");
        co_return QString();
    };

    report.failure = co_await steps();
    if (!report.refusal.isEmpty()) {
        // Nothing starts that could send a request: no routes, no splash.
        qCCritical(lcApp).noquote() << "Kestrum cannot start:" << report.refusal;
        if (guard)
            guard->setCentralWidget(createStartRefusalPage(report.refusal));
        co_return report;
    }
    if (!report.failure.isEmpty()) {
        qCWarning(lcApp).noquote() << "Could not initialise the session-analytics recorder:" << report.failure;
        recorder().reset();
    }
    report.recorderRunning = recorder() != nullptr;
    report.recording = recorder() && recorder()->isRecording();

    // Both roads end here: the root view runs.
    if (guard) {
        // The developer flag KESTRUM_GALLERY opens a gallery page instead.
        const auto rootView = [](QWidget* parent) -> QWidget* { return new MyApp(parent); };
        QWidget* root = createDevGalleryFromEnvironment(guard, rootView);
        if (!root) {
            // The splash the program painted while this library loaded goes
            // on as the first page.
            splash::keepShown(guard);
            root = rootView(guard);
            splash::dropKept();
        }
        guard->setCentralWidget(root);
        // Shown at once, not a turn later as the window would: the splash
        // in it is on the screen already.
        if (guard->isVisible())
            root->show();
    }
    co_return report;
}

} // namespace kestrum
