#include "test_support.h"

#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/env.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutex>
#include <QPointer>
#include <QDir>
#include <QStringList>
#include <QWidget>

#include <ostream>

namespace testing_support {

bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The running event loop would delete these; a nested spin must too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

bool waitUntilStill(QObject* root, std::chrono::milliseconds limit)
{
    QPointer<QObject> guard(root);
    const bool still = spinUntil(
        [guard] {
            if (!guard)
                return true;
            for (const QAbstractAnimation* a : guard->findChildren<QAbstractAnimation*>())
                if (a->state() == QAbstractAnimation::Running && a->loopCount() >= 0)
                    return false;
            return true;
        },
        limit);
    flushEvents(); // the last frame painted
    return still;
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
// Captures may overlap; every living capture records each line, and the
// previous handler comes back only when the last one ends.
QMutex g_logMutex;
std::vector<QStringList*> g_logSinks;
QtMessageHandler g_previousHandler = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    QtMessageHandler previous;
    {
        QMutexLocker lock(&g_logMutex);
        for (QStringList* sink : g_logSinks)
            sink->append(msg);
        previous = g_previousHandler;
    }
    if (previous)
        previous(type, ctx, msg);
}
} // namespace

struct LogCapture::Private {
    QStringList lines;
};

LogCapture::LogCapture()
    : d(std::make_unique<Private>())
{
    QMutexLocker lock(&g_logMutex);
    if (g_logSinks.empty())
        g_previousHandler = qInstallMessageHandler(captureHandler);
    g_logSinks.push_back(&d->lines);
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&g_logMutex);
    std::erase(g_logSinks, &d->lines);
    if (g_logSinks.empty()) {
        qInstallMessageHandler(g_previousHandler);
        g_previousHandler = nullptr;
    }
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
};

namespace {

// Captures may overlap (a fixture replacing its capture builds the new one
// before the old one goes), so toasts go to the newest living capture and
// the application's presenter comes back only when the last one ends.
struct ToastCaptures {
    std::vector<ToastCapture::Private*> live;
    ToastPresenter previous;
};

ToastCaptures& toastCaptures()
{
    static ToastCaptures captures;
    return captures;
}

} // namespace

ToastCapture::ToastCapture()
    : d(std::make_unique<Private>())
{
    auto& captures = toastCaptures();
    if (captures.live.empty()) {
        captures.previous = setToastPresenter([](const QString& message, ToastType type) {
            auto& live = toastCaptures().live;
            if (live.empty())
                return;
            live.back()->messages << message;
            if (type == ToastType::failed)
                live.back()->failures << message;
        });
    }
    captures.live.push_back(d.get());
}

ToastCapture::~ToastCapture()
{
    auto& captures = toastCaptures();
    std::erase(captures.live, d.get());
    if (captures.live.empty())
        setToastPresenter(std::move(captures.previous));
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

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}
