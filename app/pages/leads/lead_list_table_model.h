#pragma once

// The saved lead lists of one page of the Lead List tab; the selection
// belongs to LeadListController.

#include "models/lead/lead_list.h"
#include "pages/shared/saved_lists/saved_list_table_model.h"

using LeadListTableModel = SavedListTableModel<LeadList>;
