#pragma once

// The desktop Leads page: All Leads, My Leads and the saved lead lists
// behind one tab strip, each in a frozen-column table with search, refresh,
// filter chips, selection and bulk delete, local sort and a paging footer.
// The rows, totals, searches, filters and selections are the lists of the
// controllers in the locator; the page is the list workspace configured with
// its columns, chip delegates and header buttons.

#include "common_widgets/workspace/dt_workspace_page.h"
#include "pages/leads/lead_list_table_model.h"

class DtOptionChipDelegate;
class LeadsTableModel;

class LeadsScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit LeadsScreenDesktop(QWidget* parent = nullptr);
    ~LeadsScreenDesktop() override;

    QWidget* exportButton() const;
    DtFrozenTableShell* leadsTable() const;
    LeadsTableModel* leadsModel() const;
    DtOptionChipDelegate* stageDelegate() const;
    DtOptionChipDelegate* callRemarkDelegate() const;
    DtFrozenTableShell* listsTable() const;
    LeadListTableModel* listsModel() const;

    // The option lists the chips and cells use load with the page's list.
    void loadAhead() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createLeadsScreenDesktop(QWidget* parent = nullptr);
