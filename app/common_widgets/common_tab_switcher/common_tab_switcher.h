#pragma once

// The fixed form of the segmented control: equal segments over the full
// width, 40h high, 14sp labels, track and segment corners of `radius` (r).

#include "common_widgets/tab_switcher/tab_switcher.h"

class CommonTabSwitcher : public TabSwitcher {
    Q_OBJECT
public:
    CommonTabSwitcher(QStringList tabs, core::Rx<int>* selectedIndex, core::Rx<QString>* selectedLabel,
        std::optional<double> height, bool expand, bool accentSelected, double radius, QWidget* parent = nullptr);
};
