#include "utils/lazy_module.h"

#include "utils/app_paths.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QSurfaceFormat>

// Qt GUI's own (exported, without a public header): the context that the
// contexts made under Qt::AA_ShareOpenGLContexts share with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace lazy_module {
namespace {

// The plug-in's file in the first of the program's module folders that has
// it; empty when none has.
QString moduleFile(const QString& name)
{
    const QString file = QStringLiteral("libkestrum_") + name + QStringLiteral(".so");
    for (const QString& folder : app_paths::moduleFolders())
        if (QFileInfo::exists(QDir(folder).filePath(file)))
            return QDir(folder).filePath(file);
    return {};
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
    QString failure;
    bool refused = false; // setUnavailable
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
    if (module.refused)
        return nullptr;
    if (!module.tried) {
        module.tried = true;
        if (qstrcmp(name, kWebEngine) == 0)
            shareGraphicsContextForWebPages();
        const QString file = moduleFile(QString::fromLatin1(name));
        if (file.isEmpty()) {
            module.failure
                = QStringLiteral("its library (libkestrum_%1) is not installed in %2.")
                      .arg(QString::fromLatin1(name), app_paths::moduleFolders().join(QStringLiteral(" or ")));
        } else {
            QPluginLoader loader(file);
            module.root = loader.instance();
            if (!module.root)
                module.failure = loader.errorString();
        }
        if (!module.root)
            qCWarning(lcApp).noquote() << "Could not load the" << name << "module:" << module.failure;
    }
    return module.root;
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
