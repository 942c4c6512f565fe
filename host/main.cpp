// The host program: opens the main window and starts the application library.

#include "first_paint_probe.h"
#include "main_window.h"
#include "plugins/generated_plugins.h"
#include "walk_probe.h"
#include "workspace_probe.h"

#include "app_base_theme.h"
#include "core/plugin_registry.h"
#include "main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The web view's shared graphics context is made with its module, when
    // the first web page opens (utils/lazy_module.cpp), not at start.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrum"));
    QApplication::setOrganizationName(QStringLiteral("Kestrum"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRUM_VERSION));
    app.setQuitOnLastWindowClosed(true);
    first_paint_probe::installFromEnvironment();
    workspace_probe::installFromEnvironment();
    walk_probe::installFromEnvironment();
    AppBaseTheme::apply(app);

    RegisterGeneratedPlugins(PluginRegistry::instance());

    MainWindow window;
    window.show();
    QCoro::connect(kestrum::appMain(&window), &window, [](const kestrum::StartReport&) {});
    return app.exec();
}
