#pragma once

#include "core/controller.h"
#include "core/observable.h"

// The selected home tab, an index among the tabs the user's role enables.
class BottomNavController : public core::Controller {
    Q_OBJECT
public:
    explicit BottomNavController(int initial = 0)
        : selectedIndex(initial)
    {
    }

    core::Rx<int> selectedIndex;
    // No range check: the shell clamps the index when it shows the tabs.
    void changePage(int index) { selectedIndex = index; }
};
