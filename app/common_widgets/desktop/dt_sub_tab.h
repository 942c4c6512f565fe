#pragma once

// A second-level tab chip: blue-tinted with a blue outline when selected,
// outlined in light grey otherwise. Taps are reported whether selected or not.

#include "common_widgets/desktop_base/dt_button_base.h"

class DtSubTab : public DtButtonBase {
    Q_OBJECT
public:
    DtSubTab(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_selected;
};
