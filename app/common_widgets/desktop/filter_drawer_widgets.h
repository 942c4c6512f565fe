#pragma once

// The filter drawer and every kind of filter row, in one include.

#include "common_widgets/desktop/filter_csv_multi_select_row.h"
#include "common_widgets/desktop/filter_date_range_row.h"
#include "common_widgets/desktop/filter_date_time_range_row.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_dynamic_single_select_row.h"
#include "common_widgets/desktop/filter_field_style.h"
#include "common_widgets/desktop/filter_multi_select_row.h"
#include "common_widgets/desktop/filter_range_slider_row.h"
#include "common_widgets/desktop/filter_single_select_row.h"
#include "common_widgets/desktop/filter_text_row.h"
