#pragma once

// Short result messages in the bottom-right corner of the main window, above
// every page, sheet and dialog, and above the bars kept clear and the
// buttons floating over a page (a round "+"), never over them. Each call adds one card at once; nothing is
// queued, counted or merged. Cards leave after their duration or when closed.

#include "utils/toast.h"

#include <QString>
#include <QStringList>

#include <chrono>

class QWidget;

class DesktopToasts {
public:
    static constexpr std::chrono::milliseconds kDefaultDuration { 2000 };
    static constexpr std::chrono::milliseconds kAnimation { 200 };

    // Ignored when the window has no overlay host.
    static void show(const QString& message, ToastType type, std::chrono::milliseconds duration = kDefaultDuration);
    // Routes `customSnackBar` here.
    static void install();

    // A bar of buttons at the window's foot (a wizard's Back and Next) that
    // the cards stand above, never over, while it is shown.
    static void keepClear(QWidget* bar);

    // The messages of the cards now in the stack, oldest first.
    static QStringList visibleMessages();
};
