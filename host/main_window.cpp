#include "main_window.h"

#include <QGuiApplication>
#include <QScreen>

MainWindow::Placement MainWindow::placementIn(const QRect& area)
{
    Placement placement;
    if (area.width() >= kContentSize.width() && area.height() >= kContentSize.height()) {
        placement.geometry = QRect(QPoint(), kContentSize);
        placement.geometry.moveCenter(area.center());
        placement.minimum = kMinimumSize;
        return placement;
    }
    // A screen smaller than the content: the window takes the free area, and
    // its minimum gives way where the area is smaller still.
    placement.geometry = area;
    placement.minimum = kMinimumSize.boundedTo(area.size());
    placement.maximised = true;
    return placement;
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kestrum"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const Placement placement = screen ? placementIn(screen->availableGeometry())
                                       : Placement { QRect(QPoint(), kContentSize), kMinimumSize, false };
    setMinimumSize(placement.minimum);
    resize(placement.geometry.size());
    move(placement.geometry.topLeft());
    if (placement.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}
