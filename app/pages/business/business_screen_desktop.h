#pragma once

// The desktop business page: the list workspace over the business records
// (All Business, with the chips of the filter drawer) and the saved business
// lists (Business List). Each tab shows a desktop page of the rows its
// controller holds, loading server pages of 20 as a page needs them. Lists,
// search texts, filters and selections are the controllers'; the kit keeps
// the tab, paging and sort. "Export" saves the page shown as a spreadsheet.

#include "common_widgets/workspace/dt_workspace_page.h"
#include "models/lead/lead_list.h"
#include "pages/shared/saved_lists/saved_list_table_model.h"

#include <QCoroTask>

#include <memory>

class BusinessTableModel;
using BusinessListTableModel = SavedListTableModel<LeadList>;

class BusinessScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit BusinessScreenDesktop(QWidget* parent = nullptr);
    ~BusinessScreenDesktop() override;

    enum TabIndex { BusinessTab, ListsTab };

    DtFrozenTableShell* businessTable() const;
    BusinessTableModel* businessModel() const;
    DtFrozenTableShell* listsTable() const;
    BusinessListTableModel* listsModel() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The workspace, or for any role but a master administrator the notice
// that the page is not theirs.
QWidget* createBusinessScreenDesktop(QWidget* parent = nullptr);
QWidget* businessRefusedPage();
// The business filters in the slide-in drawer; completes when it closes.
QCoro::Task<> showBusinessFilterDrawerDesktop(QWidget* context);
// Page `page` of `size` records as the server's spreadsheet, into Downloads
// after the question (or through the save dialog); every outcome told.
QCoro::Task<> exportBusinessPage(QWidget* context, int page, int size);
// business_p<page>_s<size>_<yyyyMMdd_HHmmss>.xlsx
QString businessExportFileName(int page, int size, const QDateTime& local);
