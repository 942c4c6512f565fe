#pragma once

// The square refresh button of the search toolbars: white, light grey
// outline, radius 6, a blue 18 px refresh icon, tooltip "Refresh".

#include "common_widgets/desktop_base/dt_button_base.h"

class DtRefreshButton : public DtButtonBase {
    Q_OBJECT
public:
    explicit DtRefreshButton(std::function<void()> onTap, int size = 36, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};
