#pragma once

// The desktop Leads page: All Leads, My Leads and the saved lead lists
// behind one tab strip, each in a frozen-column table with search, refresh,
// filter chips, selection and bulk delete, local sort and a paging footer.
// The page keeps only view state (the tab, the lists' page and page size,
// the busy flag and the sort); rows, totals, search texts, filters and
// selections live in the controllers of the locator.

#include "pages/leads/lead_list_table_model.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class DtAppliedFiltersBar;
class DtFrozenTableShell;
class DtOptionChipDelegate;
class DtSearchToolbar;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class LeadsTableModel;
class QStackedWidget;

class LeadsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit LeadsScreenDesktop(QWidget* parent = nullptr);
    ~LeadsScreenDesktop() override;

    int activeTab() const;
    int currentPage() const;
    int totalPages() const;
    bool isBusy() const;
    QString sortKey() const;
    bool sortAscending() const;

    // The handlers the widgets call.
    void onTabChanged(int index);
    void onSearchChanged(const QString& text);
    void onSort(const QString& key);
    QCoro::Task<> refreshActiveTab();
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> changePageSize(int size);

    DtTabStrip* tabStrip() const;
    DtSearchToolbar* searchToolbar() const;
    DtSelectionBar* selectionBar() const;
    // The chips of All Leads (0) or My Leads (1).
    DtAppliedFiltersBar* appliedFiltersBar(int tab) const;
    QWidget* exportButton() const;
    QStackedWidget* body() const;
    DtFrozenTableShell* leadsTable() const;
    LeadsTableModel* leadsModel() const;
    DtOptionChipDelegate* stageDelegate() const;
    DtOptionChipDelegate* callRemarkDelegate() const;
    DtFrozenTableShell* listsTable() const;
    LeadListTableModel* listsModel() const;
    DtTableFooter* footer() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createLeadsScreenDesktop();
