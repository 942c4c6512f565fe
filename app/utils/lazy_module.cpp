#include "utils/lazy_module.h"

#include "utils/log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

#include <dlfcn.h>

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
