#include "utils/tls_backend.h"

#include "utils/off_thread.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QThread>

#include <atomic>

namespace tls_backend {
namespace {

std::atomic<bool> g_started = false;
std::atomic<bool> g_loadedOffThread = false;

} // namespace

void loadOffThread()
{
    if (g_started.exchange(true))
        return;
    QThread* window = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
    off_thread::pool()->start([window] {
        // The answer does not matter here: a request over https tells its own failure.
        (void)QSslSocket::supportsSsl();
        g_loadedOffThread = QThread::currentThread() != window;
    });
}

bool loadedOffThread()
{
    return g_loadedOffThread;
}

} // namespace tls_backend
