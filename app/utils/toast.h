#pragma once

// The one way to tell the user about a result. The desktop shell installs
// the presenter (the toast stack of the main window); until it does, and in
// tests without a window, messages go to the log. Returns at once; never fails.

#include <QString>

#include <functional>

enum class ToastType { success, failed, warning };

// "Success", "Error", "Notice".
QString toastTitle(ToastType type);

void customSnackBar(const QString& message, ToastType type = ToastType::success);

using ToastPresenter = std::function<void(const QString& message, ToastType type)>;
// Replaces the presenter; returns the previous one.
ToastPresenter setToastPresenter(ToastPresenter presenter);
