/*
 * Supplies the fixed sizes, font and corner radii of a TabSwitcher and passes the tabs and
 * observables straight through, so everything after construction is the base class's work.
 */
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"

#include "utils/screen_util.h"

namespace {

// A free function because it runs while the base class is still being initialised, before any
// member may be used.
TabSwitcherOptions fixedOptions(
    core::Rx<int>* selectedIndex, core::Rx<QString>* selectedLabel, std::optional<double> height, bool accentSelected)
{
    TabSwitcherOptions o;
    o.selectedIndex = selectedIndex;
    o.selectedLabel = selectedLabel;
    o.height = height;
    o.tabHeight = ScreenUtil::h(40);
    o.fontSize = ScreenUtil::sp(14);
    o.expand = true; // every screen passes it; the segments always share the width
    o.accentSelected = accentSelected;
    return o;
}

} // namespace

// `radius` arrives unscaled and is scaled here for both corners, so callers must not scale it
// first.
CommonTabSwitcher::CommonTabSwitcher(QStringList tabs, core::Rx<int>* selectedIndex, core::Rx<QString>* selectedLabel,
    std::optional<double> height, bool, bool accentSelected, double radius, QWidget* parent)
    : TabSwitcher(std::move(tabs), fixedOptions(selectedIndex, selectedLabel, height, accentSelected),
        Look { ScreenUtil::r(radius), ScreenUtil::r(radius) }, parent)
{
}
