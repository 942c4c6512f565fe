#pragma once

// The desktop Deals page: All Deals, My Deals and the saved deal lists
// behind one tab strip, each with its search row, a selection bar while
// anything is selected, a frozen-column table with its stage and priority
// chips, and a paging footer; one sort key serves the three tables. The
// rows, totals, page sizes, searches, filters and selections are the lists
// of the controllers in the locator; the page is the list workspace
// configured with its columns, chip delegates and header button.

#include "common_widgets/workspace/dt_workspace_page.h"
#include "pages/deals/deal_list_table_model.h"

class DealsTableModel;
class DtOptionChipDelegate;

class DealsScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    enum TabIndex { AllDeals, MyDeals, DealLists };

    explicit DealsScreenDesktop(QWidget* parent = nullptr);
    ~DealsScreenDesktop() override;

    DtFrozenTableShell* dealsTable() const;
    DealsTableModel* dealsModel() const;
    DtOptionChipDelegate* stageDelegate() const;
    DtOptionChipDelegate* priorityDelegate() const;
    DtFrozenTableShell* listsTable() const;
    DealListTableModel* listsModel() const;

    // The option lists the cells are labelled by load with the page's list.
    void loadAhead() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createDealsScreenDesktop(QWidget* parent = nullptr);
