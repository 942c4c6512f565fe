#include "utils/lazy_module.h"

#include "utils/log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QSurfaceFormat>

#include <dlfcn.h>

// Qt GUI's own (exported, without a public header): the context that the
// contexts made under Qt::AA_ShareOpenGLContexts share with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace lazy_module {
namespace {

const char g_lazyModuleAnchor = 0;

// The plug-ins are built (and installed) in the folder of libApp itself.
QString lazyModuleFolder()
{
    Dl_info info {};
    if (::dladdr(&g_lazyModuleAnchor, &info) != 0 && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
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
void shareGraphicsContextForWebPages()
{
    if (QOpenGLContext::globalShareContext() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

struct LoadedModule {
    QObject* root = nullptr;
    bool tried = false;
};

QHash<QString, LoadedModule>& loadedModules()
{
    static QHash<QString, LoadedModule> modules;
    return modules;
}

} // namespace

QObject* load(const char* name)
{
    LoadedModule& module = loadedModules()[QString::fromLatin1(name)];
    if (!module.tried) {
        module.tried = true;
        if (qstrcmp(name, kWebEngine) == 0)
            shareGraphicsContextForWebPages();
        QPluginLoader loader(lazyModuleFolder() + QStringLiteral("/libkestrum_") + QString::fromLatin1(name));
        module.root = loader.instance();
        if (!module.root)
            qCWarning(lcApp).noquote() << "Could not load the" << name << "module:" << loader.errorString();
    }
    return module.root;
}

bool isLoaded(const char* name)
{
    return loadedModules().value(QString::fromLatin1(name)).root != nullptr;
}

} // namespace lazy_module
