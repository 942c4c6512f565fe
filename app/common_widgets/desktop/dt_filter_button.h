#pragma once

// The "Filter" button of the search toolbars: a white box with a light grey
// outline, the blue label and a blue sliders ("tune") icon after it. The
// toolbars' other choosers take its look with an icon of their own (a
// chevron for a menu of choices).

#include "common_widgets/desktop_base/dt_button_base.h"

class DtFilterButton : public DtButtonBase {
    Q_OBJECT
public:
    explicit DtFilterButton(std::function<void()> onTap, QString label = QStringLiteral("Filter"), int height = 36,
        QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The icon after the label.
    void setIcon(const QString& icon);
    QString iconName() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icon = QStringLiteral("tune");
};
