#pragma once

// The applied-filter chips of the desktop lists and of the mobile layouts.

#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
