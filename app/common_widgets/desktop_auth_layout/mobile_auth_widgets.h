#pragma once

// The small pieces the compact sign-in and sign-up pages repeat: the round
// picture, titles, field labels, the common primary button bound to a busy
// flag, and the blue text button.

#include "common_widgets/app_text_field/app_text_field.h"
#include "core/observable.h"

#include <QString>

#include <functional>

class QLabel;
class QWidget;
class PrimaryButton;

// The round picture of a compact page (the kit's round icon).
QWidget* mobileRoundIcon(const QString& svgPath, QWidget* parent = nullptr);
// A centred title in the 24 px medium style.
QLabel* mobileTitle(const QString& text, QWidget* parent = nullptr);
// A centred grey line under a title.
QLabel* mobileSubtitle(const QString& text, QWidget* parent = nullptr);
// A field label, aligned left.
QLabel* mobileLabel(const QString& text, QWidget* parent = nullptr);
// The kit's primary button, as wide as the page, `height` high, square
// corners unless told; busy (spinner, presses ignored) while `busy` is true.
PrimaryButton* mobilePrimaryButton(const QString& label, std::function<void()> onPressed,
    const core::Rx<bool>* busy = nullptr, int height = 50, double radius = 0, QWidget* parent = nullptr);
// A centred blue text button.
QWidget* mobileTextButton(const QString& label, std::function<void()> onPressed, QWidget* parent = nullptr);
// The kit's password field whose text shows while `visible` is true; its
// eye button (the open or crossed-out eye) asks `toggle` to flip the flag.
AppTextField* mobilePasswordField(AppTextField::Options options, const core::Rx<bool>& visible,
    std::function<void()> toggle, QWidget* parent = nullptr);
