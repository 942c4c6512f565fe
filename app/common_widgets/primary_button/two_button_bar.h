#pragma once

// A white bar across the bottom of a page or form: an outlined secondary
// button beside the filled primary one. Toasts stand above it while it shows.

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class PrimaryButton;
class QWidget;

struct TwoButtonBar {
    QWidget* bar = nullptr;
    PrimaryButton* secondary = nullptr;
    PrimaryButton* primary = nullptr;
};

// The object names and the spacing of one screen's bar.
struct TwoButtonBarLook {
    QString barName;
    QString secondaryName;
    QString primaryName;
    int sideMargin = 16;
    int primaryStretch = 1; // the secondary button's is 1
    std::optional<QColor> primarySpinner; // absent: the button's own
};

TwoButtonBar twoButtonBar(const TwoButtonBarLook& look, const QString& secondaryLabel,
    std::function<void()> onSecondary, const QString& primaryLabel, std::function<void()> onPrimary, QWidget* parent);
