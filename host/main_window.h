#pragma once

#include <QMainWindow>

// The main window: content 1280 x 800, never smaller than 1200 x 700,
// centred on the screen it opens on, and never larger than the screen's
// free area (a smaller screen gets the window maximised, nothing off it).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kContentSize { 1280, 800 };
    static constexpr QSize kMinimumSize { 1200, 700 };

    // Where the window opens in a screen's free `area`.
    struct Placement {
        QRect geometry;
        QSize minimum;
        bool maximised = false;
    };
    static Placement placementIn(const QRect& area);

    explicit MainWindow(QWidget* parent = nullptr);
};
