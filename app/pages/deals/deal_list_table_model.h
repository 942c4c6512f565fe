#pragma once

// The saved deal lists of one page of the Deal List tab; the selection
// belongs to DealListController.

#include "models/lead/lead_list.h"
#include "pages/shared/saved_lists/saved_list_table_model.h"

using DealListTableModel = SavedListTableModel<LeadList>;
