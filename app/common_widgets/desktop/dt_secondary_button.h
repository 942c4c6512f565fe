#pragma once

// The outlined action of a desktop page ("Export", "Import Contacts"): a
// 1 px blue outline, radius 6, no fill, blue 16 px icon and 13 px label.

#include "common_widgets/desktop/dt_button_base.h"

class DtSecondaryButton : public DtButtonBase {
    Q_OBJECT
public:
    DtSecondaryButton(QString icon, QString label, std::function<void()> onPressed, int height = 40,
                      QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
};
