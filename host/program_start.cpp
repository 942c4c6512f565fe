// The start of the application library, called by the program once the
// library is loaded (host/main.cpp).

#include "program_start.h"

#include "plugins/generated_plugins.h"
#include "walk_probe.h"
#include "workspace_probe.h"

#include "app_base_theme.h"
#include "core/plugin_registry.h"
#include "main.h"

#include <QApplication>
#include <QMainWindow>

extern "C" Q_DECL_EXPORT void kestrum_program_start(QMainWindow* window)
{
    workspace_probe::installFromEnvironment();
    walk_probe::installFromEnvironment();
    AppBaseTheme::apply(*qApp);

    RegisterGeneratedPlugins(PluginRegistry::instance());

    QCoro::connect(kestrum::appMain(window), window, [](const kestrum::StartReport&) {});
}
