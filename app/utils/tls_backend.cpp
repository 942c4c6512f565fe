#include "utils/tls_backend.h"

#include "utils/off_thread.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSslSocket>
#include <QThread>
#include <QUrl>

#include <QCoroFuture>

#include <atomic>
#include <optional>

namespace tls_backend {
namespace {

std::atomic<bool> g_loaded = false;
std::atomic<bool> g_loadedOffThread = false;

// The one load, started by the first `whenLoaded` of the run.
QFuture<void> loading()
{
    static QMutex mutex;
    static std::optional<QFuture<void>> started;
    const QMutexLocker lock(&mutex);
    if (!started) {
        auto promise = std::make_shared<QPromise<void>>();
        started = promise->future();
        QThread* window = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
        off_thread::pool()->start([promise, window] {
            promise->start();
            // The answer does not matter here: a request over https tells its own failure.
            (void)QSslSocket::supportsSsl();
            g_loadedOffThread = QThread::currentThread() != window;
            g_loaded = true;
            promise->finish();
        });
    }
    return *started;
}

} // namespace

bool needsTls(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool isLoaded()
{
    return g_loaded;
}

QCoro::Task<> whenLoaded()
{
    if (g_loaded)
        co_return;
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        co_await loading();
        co_return;
    }
    // Already off the window's thread (and perhaps without an event loop to
    // await in): loaded here, Qt's lock making it the one load.
    (void)QSslSocket::supportsSsl();
    g_loadedOffThread = true;
    g_loaded = true;
}

bool loadedOffThread()
{
    return g_loadedOffThread;
}

} // namespace tls_backend
