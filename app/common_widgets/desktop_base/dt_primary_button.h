#pragma once

// The filled main action of a desktop page ("Add New", "Add Contact"):
// 40 px high, the blue top-to-bottom gradient, radius 6, white 16 px icon
// and 13 px label, 16 px side padding, as wide as its content.

#include "common_widgets/desktop_base/dt_button_base.h"

// The primary face alone: a button that wears it without being a page's
// main action (Enter in a form submits only a DtPrimaryButton).
class DtPrimaryFace : public DtLabelledButton {
    Q_OBJECT
public:
    using DtLabelledButton::DtLabelledButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

class DtPrimaryButton : public DtPrimaryFace {
    Q_OBJECT
public:
    DtPrimaryButton(
        QString icon, QString label, std::function<void()> onPressed, int height = 40, QWidget* parent = nullptr)
        : DtPrimaryFace(std::move(icon), std::move(label), std::move(onPressed), height, parent)
    {
    }
};
