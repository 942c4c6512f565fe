#include "utils/lazy_module.h"

#include "utils/app_paths.h"
#include "utils/log.h"
#include "utils/off_thread.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPluginLoader>
#include <QSurfaceFormat>
#include <QThread>

#include <atomic>
#include <optional>

// Qt GUI's own (exported, without a public header): the context that the
// contexts made under Qt::AA_ShareOpenGLContexts share with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace lazy_module {
namespace {

// The plug-in's file in the first of the program's module folders that has
// it; empty when none has.
QString moduleFile(const QString& name)
{
    return app_paths::moduleFile(QStringLiteral("libkestrum_") + name + QStringLiteral(".so"));
}

// The web engine draws its pages in a graphics context shared with the
// window's. Qt makes the shared one as the application starts when asked to
// before it exists, and with it loads the graphics driver (some 55 MiB
// resident under X, its shader compiler included) in every run, though most
// runs open no web page. It is made here instead, once, before the engine's
// library loads, as the engine expects to find it. Where no driver answers
// (the offscreen platform) the context stays, not created, as Qt's own at
// start would: the engine then draws without it, where without any shared
// context it would end the program.
bool sharedContextToMake()
{
    return !QOpenGLContext::globalShareContext() && qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

// Whether the driver that made the shared context draws on the processor
// (Mesa's llvmpipe, softpipe, swrast), or there is none: Qt Quick's first
// frame through such a driver holds the window some 200 ms, where its own
// software renderer draws the web views at once. Unknown until the context
// is made; unknown stays a hardware driver.
std::optional<bool> g_softwareGraphics;

// The surface the new context is made current on, once, to read its driver's
// name; made on the window's thread (a window on some platforms), used on any.
QOffscreenSurface* surfaceForTheDriversName()
{
    auto* surface = new QOffscreenSurface;
    surface->setFormat(QSurfaceFormat::defaultFormat());
    surface->create();
    return surface;
}

struct MadeContext {
    QOpenGLContext* context = nullptr;
    std::optional<bool> software; // the driver's kind, where it could be read
    QByteArray renderer;
};

// Takes in what the context was made on, once, on the window's thread.
void noteTheDriver(const MadeContext& made)
{
    g_softwareGraphics = made.software;
    if (!made.software)
        qCWarning(lcApp) << "The graphics driver's name could not be read: web pages are drawn through it";
    else if (*made.software)
        qCInfo(lcApp).noquote() << "Web pages are drawn in software: the graphics driver is" << made.renderer;
}

// Makes and shares the context on the calling thread (loading the driver
// takes some 70 ms under X) and reads which driver made it; the context
// belongs to the window's thread.
MadeContext makeSharedContext(QOffscreenSurface* surface)
{
    MadeContext made;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        made.software = true; // no driver: nothing to draw through
        made.renderer = "none";
    } else if (surface && surface->isValid() && context->makeCurrent(surface)) {
        made.renderer = QByteArray(reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER)));
        made.software = namesASoftwareDriver(made.renderer);
        context->doneCurrent();
    }
    if (context->thread() != QCoreApplication::instance()->thread())
        context->moveToThread(QCoreApplication::instance()->thread());
    qt_gl_set_global_share_context(context);
    made.context = context;
    return made;
}

// On the window's thread: the application keeps the context.
void keepSharedContext(QOpenGLContext* context)
{
    context->setParent(QCoreApplication::instance());
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

// Whether a worker may make graphics contexts: asking the platform loads
// the graphics driver (under X its libraries are mapped, the shader
// compiler's among them, and a first context is made to read its name: some
// 70-120 ms), so it is asked on a worker, once, before the web engine's
// library loads there (askOffThread); a question asked meanwhile on the
// window's thread waits for that answer rather than load the driver twice.
std::optional<QFuture<bool>> g_workersMakeContexts;
std::atomic<bool> g_askedOffThread = false;

void askOffThread()
{
    if (g_workersMakeContexts)
        return;
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    g_workersMakeContexts = promise->future();
    off_thread::pool()->start([promise] {
        g_askedOffThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        promise->addResult(QOpenGLContext::supportsThreadedOpenGL());
        promise->finish();
    });
}

void waitForTheDriversAnswer()
{
    if (g_workersMakeContexts)
        g_workersMakeContexts->waitForFinished();
}

bool workersMakeContexts()
{
    if (!g_workersMakeContexts)
        return QOpenGLContext::supportsThreadedOpenGL();
    g_workersMakeContexts->waitForFinished();
    return g_workersMakeContexts->result();
}

void shareGraphicsContextForWebPages()
{
    if (!sharedContextToMake())
        return;
    waitForTheDriversAnswer();
    const std::unique_ptr<QOffscreenSurface> surface(surfaceForTheDriversName());
    const MadeContext made = makeSharedContext(surface.get());
    keepSharedContext(made.context);
    noteTheDriver(made);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// How a library's loading on a worker ended.
struct Loading {
    bool loaded = false;
    bool offThread = false;
    MadeContext sharedContext; // made there, for the window's thread to keep
};

struct LoadedModule {
    QObject* root = nullptr;
    bool tried = false;
    QString failure;
    bool refused = false; // setUnavailable
    bool offThread = false;
    // While the library loads on a worker: its loader (made and finished on
    // the window's thread, loading on the worker) and the loading's end.
    std::shared_ptr<QPluginLoader> loader;
    std::optional<QFuture<Loading>> loading;
    std::shared_ptr<QOffscreenSurface> surface; // the worker reads the driver's name on it
};

QHash<QString, LoadedModule>& loadedModules()
{
    static QHash<QString, LoadedModule> modules;
    return modules;
}

// What the module needs before its library loads, on the window's thread.
void beforeLoading(const QString& name)
{
    if (name == QLatin1String(kWebEngine))
        shareGraphicsContextForWebPages();
}

// The same for a library loaded on a worker: the surface on which the
// worker is to make the shared context and read its driver's name (where the
// platform makes contexts on any thread), else none.
std::shared_ptr<QOffscreenSurface> beforeLoadingOffThread(const QString& name)
{
    if (name != QLatin1String(kWebEngine) || !sharedContextToMake())
        return {};
    if (!workersMakeContexts()) {
        shareGraphicsContextForWebPages();
        return {};
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return std::shared_ptr<QOffscreenSurface>(surfaceForTheDriversName());
}

void tell(const QString& name, const LoadedModule& module)
{
    if (!module.root)
        qCWarning(lcApp).noquote() << "Could not load the" << name << "module:" << module.failure;
}

// The module's file, or, when it is not installed, the module tried and why
// it failed; empty then.
QString fileOrMissing(const QString& name, LoadedModule& module)
{
    const QString file = moduleFile(name);
    if (file.isEmpty()) {
        module.tried = true;
        module.failure = QStringLiteral("its library (libkestrum_%1) is not installed in %2.")
                             .arg(name, app_paths::moduleFolders().join(QStringLiteral(" or ")));
        tell(name, module);
    }
    return file;
}

// The root object made, on the window's thread, once the library is in.
void finish(const QString& name, LoadedModule& module, QPluginLoader& loader, bool loaded)
{
    module.tried = true;
    if (loaded)
        module.root = loader.instance();
    if (!module.root)
        module.failure = loader.errorString();
    // Before its first view: the web engine's views are drawn by Qt Quick's
    // software renderer where the driver draws on the processor anyway.
    if (module.root && name == QLatin1String(kWebEngine) && g_softwareGraphics.value_or(false))
        QMetaObject::invokeMethod(module.root, "drawInSoftware", Qt::DirectConnection);
    tell(name, module);
}

// A worker's loading that has ended, taken in (once).
void settle(const QString& name)
{
    LoadedModule& module = loadedModules()[name];
    if (!module.loading || !module.loading->isFinished())
        return;
    const Loading result = module.loading->result();
    module.loading.reset();
    const std::shared_ptr<QPluginLoader> loader = std::move(module.loader);
    module.offThread = result.offThread;
    module.surface.reset();
    if (result.sharedContext.context) {
        keepSharedContext(result.sharedContext.context);
        noteTheDriver(result.sharedContext);
    }
    finish(name, module, *loader, result.loaded);
}

// Starts the library's loading on a worker, unless it is loaded, loading or
// refused.
void startLoading(const QString& name)
{
    LoadedModule& module = loadedModules()[name];
    if (module.refused || module.tried || module.loading)
        return;
    const QString file = fileOrMissing(name, module);
    if (file.isEmpty())
        return;
    module.surface = beforeLoadingOffThread(name);
    module.loader = std::make_shared<QPluginLoader>(file);
    auto promise = std::make_shared<QPromise<Loading>>();
    promise->start();
    module.loading = promise->future();
    // The worker maps the library and the ones it needs and runs their
    // initialisers; they ask nothing of the window's thread. The graphics
    // context they look for is made first, there or above. The loader stays
    // the window thread's: it goes there, once the loading is taken in.
    off_thread::pool()->start([promise, loader = module.loader.get(), surface = module.surface.get()] {
        Loading result;
        if (surface)
            result.sharedContext = makeSharedContext(surface);
        result.loaded = loader->load();
        result.offThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        promise->addResult(result);
        promise->finish();
    });
}

} // namespace

QObject* load(const char* name)
{
    const QString key = QString::fromLatin1(name);
    LoadedModule& module = loadedModules()[key];
    if (module.refused)
        return nullptr;
    if (module.loading) {
        // Loading on a worker already: its end, not a second loading.
        module.loading->waitForFinished();
        settle(key);
        return loadedModules().value(key).root;
    }
    if (!module.tried) {
        beforeLoading(key);
        const QString file = fileOrMissing(key, module);
        if (!file.isEmpty()) {
            QPluginLoader loader(file);
            finish(key, module, loader, loader.load());
        }
    }
    return module.root;
}

QCoro::Task<QObject*> loadOffThread(const char* name)
{
    const QString key = QString::fromLatin1(name);
    // The web engine's graphics context: whether the worker may make it is
    // itself asked on a worker (the answer loads the driver).
    if (key == QLatin1String(kWebEngine) && sharedContextToMake() && !loadedModules().value(key).tried) {
        askOffThread();
        std::optional<QFuture<bool>> answer = g_workersMakeContexts;
        co_await *answer;
    }
    startLoading(key);
    // A copy: the table may grow (and move its entries) while this waits.
    std::optional<QFuture<Loading>> loading = loadedModules().value(key).loading;
    if (loading) {
        co_await *loading;
        settle(key);
    }
    const LoadedModule module = loadedModules().value(key);
    co_return module.refused ? nullptr : module.root;
}

QString failure(const char* name)
{
    return loadedModules().value(QString::fromLatin1(name)).failure;
}

bool isLoaded(const char* name)
{
    const LoadedModule module = loadedModules().value(QString::fromLatin1(name));
    return module.root != nullptr && !module.refused;
}

bool namesASoftwareDriver(const QByteArray& renderer)
{
    const QByteArray name = renderer.toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("swrast");
}

bool webPagesDrawnInSoftware()
{
    return g_softwareGraphics.value_or(false);
}

bool graphicsDriverAskedOffThread()
{
    return g_askedOffThread;
}

bool loadedOffThread(const char* name)
{
    const LoadedModule module = loadedModules().value(QString::fromLatin1(name));
    return module.root != nullptr && module.offThread;
}

void setUnavailable(const char* name, const QString& why)
{
    LoadedModule& module = loadedModules()[QString::fromLatin1(name)];
    module.refused = true;
    module.failure = why;
}

void setAvailable(const char* name)
{
    LoadedModule& module = loadedModules()[QString::fromLatin1(name)];
    module.refused = false;
    if (module.root)
        module.failure.clear();
}

} // namespace lazy_module
