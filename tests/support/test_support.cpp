#include "test_support.h"

#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/env.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutex>
#include <QDir>
#include <QStringList>
#include <QWidget>

namespace testing_support {

bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QString saveScreenshot(QWidget* widget, const QString& name)
{
    QString dir = qEnvironmentVariable("KESTRUM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    flushEvents();
    widget->grab().save(path);
    return QDir::cleanPath(path);
}

void flushEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void resetAppState()
{
    core::Navigator::instance().clear();
    core::ServiceLocator::instance().reset();
    flushEvents();
    SharedPref::useMemoryBackend();
    KeyValueBox::open(QString());
    Session::clear();
    env::resetForTests();
    env::captureServerAddresses();
}

// ---- LogCapture ----

namespace {
QMutex g_logMutex;
QStringList* g_logSink = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    {
        QMutexLocker lock(&g_logMutex);
        if (g_logSink)
            g_logSink->append(msg);
    }
    if (g_previousHandler)
        g_previousHandler(type, ctx, msg);
}
} // namespace

struct LogCapture::Private {
    QStringList lines;
};

LogCapture::LogCapture() : d(std::make_unique<Private>())
{
    QMutexLocker lock(&g_logMutex);
    g_logSink = &d->lines;
    g_previousHandler = qInstallMessageHandler(captureHandler);
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&g_logMutex);
    qInstallMessageHandler(g_previousHandler);
    g_logSink = nullptr;
}

QString LogCapture::text() const
{
    QMutexLocker lock(&g_logMutex);
    return d->lines.join(u'\n');
}

// ---- ToastCapture ----

struct ToastCapture::Private {
    QStringList messages;
    QStringList failures;
    ToastPresenter previous;
};

ToastCapture::ToastCapture() : d(std::make_unique<Private>())
{
    auto* p = d.get();
    d->previous = setToastPresenter([p](const QString& message, ToastType type) {
        p->messages << message;
        if (type == ToastType::failed)
            p->failures << message;
    });
}

ToastCapture::~ToastCapture()
{
    setToastPresenter(std::move(d->previous));
}

QStringList ToastCapture::messages() const
{
    return d->messages;
}

QStringList ToastCapture::failures() const
{
    return d->failures;
}

} // namespace testing_support
