#pragma once

// The saved company lists of one page of the Company List tab; the
// selection belongs to CompanyListController.

#include "models/company/company_list.h"
#include "pages/shared/saved_lists/saved_list_table_model.h"

using CompanyListTableModel = SavedListTableModel<CompanyList>;
