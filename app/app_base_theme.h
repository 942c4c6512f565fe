#pragma once

class QApplication;
class QPalette;
class QString;

// The one theme of the application; the same in light and dark system
// appearance.
class AppBaseTheme {
public:
    static QPalette palette();
    static QString styleSheet();
    static void apply(QApplication& app);
};
