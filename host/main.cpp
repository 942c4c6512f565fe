// The host program: opens the main window and starts the application library.

#include "main_window.h"

#include "app_base_theme.h"
#include "main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrum"));
    QApplication::setOrganizationName(QStringLiteral("Kestrum"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRUM_VERSION));
    app.setQuitOnLastWindowClosed(true);
    AppBaseTheme::apply(app);

    MainWindow window;
    window.show();
    QCoro::connect(kestrum::appMain(&window), &window, [](const kestrum::StartReport&) {});
    return app.exec();
}
