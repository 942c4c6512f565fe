#pragma once

// A round icon-only button (close crosses, row actions) with a hover tint.

#include "common_widgets/desktop_base/dt_button_base.h"

class DtIconButton : public DtButtonBase {
    Q_OBJECT
public:
    DtIconButton(QString icon, int iconSize, QColor color, std::function<void()> onTap, QWidget* parent = nullptr);
    QString iconName() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon;
    int m_iconSize;
    QColor m_color;
};
