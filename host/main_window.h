#pragma once

#include <QMainWindow>

// The main window: content 1280 x 800, never smaller than 1200 x 700,
// centred on the screen it opens on.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize kContentSize { 1280, 800 };
    static constexpr QSize kMinimumSize { 1200, 700 };

    explicit MainWindow(QWidget* parent = nullptr);
};
