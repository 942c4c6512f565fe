#pragma once

// The transient message strip at the bottom of a surface (a sheet or a
// page), for messages that are not results of the application's toasts:
// the unified picker reports failed loads here. A new message replaces the
// one shown; nothing is kept.

#include <QString>

#include <chrono>

class QWidget;

class SnackBar {
public:
    static constexpr std::chrono::milliseconds kDuration { 4000 };

    // Shows `message` at the bottom of `surface`.
    static void show(QWidget* surface, const QString& message, std::chrono::milliseconds duration = kDuration);
    // The message now shown on `surface`, or empty.
    static QString visibleMessage(QWidget* surface);
};
