#pragma once

// Everything a desktop list screen is assembled from, in one include: the
// tables, the header and toolbar controls, tabs, the selection bar and the
// cell widgets and delegates. Screens that need one piece include its own
// header instead.

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_col_header.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_list_header.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_stat_card.h"
#include "common_widgets/desktop/dt_status_circle.h"
#include "common_widgets/desktop/dt_status_circle_delegate.h"
#include "common_widgets/desktop/dt_sub_tab.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/desktop/dt_table_shell.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/dt_view_toggle.h"
