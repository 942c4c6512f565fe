#pragma once

// What a record screen shows when its record could not be had: it was
// deleted, never existed, or the server did not answer. A failure is not
// emptiness, so this is no list's empty state: it names the kind of record
// ("Lead not found"), offers "Try again" (a fresh load; none without
// `onRetry`) and "Back".

#include <QString>

#include <functional>

class EmptyStateWidget;
class QWidget;

EmptyStateWidget* recordNotFoundState(const QString& kind, const QString& imagePath, std::function<void()> onRetry,
    std::function<void()> onBack, QWidget* parent = nullptr);
