// The program: paints the splash, then starts the application library.
//
// The splash's first frame needs only Qt Widgets and the start library
// (app/splash/kestrum_splash_screen.h). The application library and what it
// links (networking with its Kerberos and proxy libraries, D-Bus, the
// keychain, SVG, workbooks, ...) are mapped and bound on a thread of their
// own once that frame is painted, while the splash shows; the window's
// thread then starts it, and the application carries on with the splash
// shown.

#include "first_paint_probe.h"
#include "main_window.h"
#include "program_start.h"

#include "splash/kestrum_splash_screen.h"
#include "utils/app_paths.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>

#include <cstdio>
#include <memory>

#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr char kProgramLibrary[] = "libkestrum_program.so";

// An installation that lacks the library, or one that does not load, says
// so in the window and on the standard error.
void showCannotStart(QMainWindow& window, const QString& reason)
{
    std::fprintf(stderr, "Kestrum cannot start: %s\n", qPrintable(reason));
    auto* text = new QLabel(QStringLiteral("Kestrum cannot start: the installation is incomplete.\n\n") + reason);
    text->setObjectName(QStringLiteral("startRefusalText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setMargin(48);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    window.setCentralWidget(text);
}

// Runs `then` once `widget` has painted for the first time (after the
// paint and its flush to the window).
class FirstPaintThen final : public QObject {
public:
    FirstPaintThen(QWidget* widget, std::function<void()> then)
        : m_then(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, m_then);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // The program's threads (the library's loader, the reading pool, Qt's
    // own) share one heap besides the window's thread's instead of taking
    // one each as they first allocate: a heap's pages stay resident once
    // touched, and most of each thread's held a few small blocks.
    ::mallopt(M_ARENA_MAX, 2);
    // A block of 128 KiB or more (an answer's body, its texts, a 500-row
    // page) is mapped on its own and given back to the system when freed.
    // The allocator's own rule raises that bar to the largest block freed
    // so far, after which such blocks come from the heap and stay resident
    // once the page that held them has gone.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The web view's shared graphics context is made with its module, when
    // the first web page opens (utils/lazy_module.cpp), not at start.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrum"));
    QApplication::setOrganizationName(QStringLiteral("Kestrum"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRUM_VERSION));
    app.setQuitOnLastWindowClosed(true);
    first_paint_probe::installFromEnvironment();

    // Loaded once the application exists: the loader opens one library at a
    // time, and the application opens its platform plug-in first.
    const QString file = app_paths::moduleFile(QString::fromLatin1(kProgramLibrary));
    void* library = nullptr;
    QString failure;
    const std::unique_ptr<QThread> loading(QThread::create([&] {
        if (file.isEmpty()) {
            failure
                = QStringLiteral("%1 is in none of %2.")
                      .arg(QString::fromLatin1(kProgramLibrary), app_paths::moduleFolders().join(QStringLiteral(", ")));
            return;
        }
        library = ::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library)
            failure = QString::fromLocal8Bit(::dlerror());
    }));

    MainWindow window;
    auto* splash = new KestrumSplashScreen;
    splash->setVersion(QStringLiteral(KESTRUM_VERSION));
    // The system's year until the program takes the splash over and writes
    // its clock's (the same, but for a test's moved clock).
    splash->setYear(QDate::currentDate().year());
    window.setCentralWidget(splash);
    window.show();

    QObject::connect(loading.get(), &QThread::finished, &window, [&] {
        const auto start
            = library ? reinterpret_cast<ProgramStart>(::dlsym(library, "kestrum_program_start")) : nullptr;
        if (!start) {
            showCannotStart(window, library ? QString::fromLocal8Bit(::dlerror()) : failure);
            return;
        }
        start(&window);
    });
    // Started once the splash's first frame is painted: on a machine of
    // two cores, mapping and binding the library beside it held the first
    // frame back. A window that is not painted soon starts it anyway.
    const auto startLoading = [&loading] {
        if (!loading->isRunning() && !loading->isFinished())
            loading->start();
    };
    FirstPaintThen afterPaint(splash, startLoading);
    QTimer::singleShot(std::chrono::milliseconds(250), &window, startLoading);
    const int code = app.exec();
    loading->wait();
    return code;
}
