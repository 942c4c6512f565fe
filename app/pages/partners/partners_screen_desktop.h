#pragma once

// The desktop partners page: the list workspace over the partners (All
// Partners, with the chips of the partner filter drawer) and the saved
// partner lists (Partner List). Each tab shows a desktop page of the rows
// its controller holds, loading server pages of 20 as a page needs them.
// Lists, search texts, filters and selections are the controllers'; the kit
// keeps the tab, paging and sort.

#include "common_widgets/workspace/dt_workspace_page.h"
#include "models/lead/lead_list.h"
#include "pages/shared/saved_lists/saved_list_table_model.h"

#include <QCoroTask>

#include <memory>

class PartnersTableModel;
using PartnerListTableModel = SavedListTableModel<LeadList>;

class PartnersScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit PartnersScreenDesktop(QWidget* parent = nullptr);
    ~PartnersScreenDesktop() override;

    enum TabIndex { PartnersTab, ListsTab };

    DtFrozenTableShell* partnersTable() const;
    PartnersTableModel* partnersModel() const;
    DtFrozenTableShell* listsTable() const;
    PartnerListTableModel* listsModel() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createPartnersScreenDesktop(QWidget* parent = nullptr);
// The partner filters in the slide-in drawer; completes when it closes.
QCoro::Task<> showPartnerFilterDrawerDesktop(QWidget* context);
