#pragma once

// The outlined action of a desktop page ("Export", "Import Contacts"): a
// 1 px blue outline, radius 6, no fill, blue 16 px icon and 13 px label.

#include "common_widgets/desktop_base/dt_button_base.h"

class DtSecondaryButton : public DtLabelledButton {
    Q_OBJECT
public:
    DtSecondaryButton(
        QString icon, QString label, std::function<void()> onPressed, int height = 40, QWidget* parent = nullptr)
        : DtLabelledButton(std::move(icon), std::move(label), std::move(onPressed), height, parent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override;
};
