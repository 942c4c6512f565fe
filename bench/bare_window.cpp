// The references of the start-up benchmark: a bare Qt Widgets window of the
// main window's size, shown and painted once, with the same exit-after-paint
// probe as the real program. With the argument `--text` the window paints
// one line of text in the program's font, after the program's font set-up
// (its own fonts registered from assets/fonts beside it, as the program
// does, and the splash's face): what any first paint of text costs. With
// `--for-ms N` the bare window stays shown N ms and then ends: what showing
// a window for as long as the program's splash costs, doing nothing.

#include "first_paint_probe.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace {

class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x0b, 0x1b, 0x3f));
        QFont font(QStringLiteral("Inter"));
        font.setPixelSize(52);
        font.setWeight(QFont::Bold);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Kestrum"));
    }
};

void registerProgramFonts()
{
    const QDir dir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/fonts")));
    for (const QString& file : dir.entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(file));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    first_paint_probe::installFromEnvironment();
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    if (text) {
        registerProgramFonts();
        TextWindow window;
        window.setObjectName(QStringLiteral("textWindow"));
        window.resize(1280, 800);
        window.show();
        return app.exec();
    }
    QWidget window;
    window.setObjectName(QStringLiteral("bareWindow"));
    window.resize(1280, 800);
    window.show();
    if (argc > 2 && std::strcmp(argv[1], "--for-ms") == 0)
        QTimer::singleShot(std::atoi(argv[2]), &app, &QCoreApplication::quit);
    return app.exec();
}
