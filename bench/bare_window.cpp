// The reference of the start-up benchmark: a bare Qt Widgets window of the
// main window's size, shown and painted once, with the same exit-after-paint
// probe as the real program.

#include "first_paint_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    first_paint_probe::installFromEnvironment();
    QWidget window;
    window.setObjectName(QStringLiteral("bareWindow"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
