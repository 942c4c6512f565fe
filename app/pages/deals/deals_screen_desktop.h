#pragma once

// The desktop Deals page: All Deals, My Deals and the saved deal lists
// behind one tab strip, each with its search row, a selection bar while
// anything is selected, a frozen-column table and a paging footer. The page
// keeps only view state (the tab, each tab's page number, one busy flag for
// page, size and refresh, and one sort key for the three tables); rows,
// totals, page sizes, searches, filters and selections live in the
// controllers of the locator.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class DealsTableModel;
class DtAppliedFiltersBar;
class DtFrozenTableShell;
class DtOptionChipDelegate;
class DtSearchToolbar;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class QLabel;
class QStackedWidget;

template <typename List> class SavedListTableModel;
struct LeadList;

class DealsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    enum Tab { AllDeals, MyDeals, DealLists };

    explicit DealsScreenDesktop(QWidget* parent = nullptr);
    ~DealsScreenDesktop() override;

    int activeTab() const;
    // The page number the active tab's footer shows.
    int currentPage() const;
    int totalPages() const;
    bool isBusy() const;
    QString sortKey() const;
    bool sortAscending() const;

    // The handlers the widgets call.
    void onTabChanged(int index);
    void onSort(const QString& key);
    QCoro::Task<> refreshActiveTab();
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> changePageSize(int size);

    DtTabStrip* tabStrip() const;
    // The search row of a tab (each keeps its own text and hint).
    DtSearchToolbar* searchToolbar(int tab) const;
    DtSelectionBar* selectionBar() const;
    DtAppliedFiltersBar* appliedFiltersBar() const;
    QStackedWidget* body() const;
    DtFrozenTableShell* dealsTable() const;
    DealsTableModel* dealsModel() const;
    DtOptionChipDelegate* stageDelegate() const;
    DtOptionChipDelegate* priorityDelegate() const;
    DtFrozenTableShell* listsTable() const;
    SavedListTableModel<LeadList>* listsModel() const;
    DtTableFooter* footer() const;
    // The load failure's text shown in place of the table, with its refresh.
    QLabel* errorLabel() const;
    QWidget* errorRefreshButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createDealsScreenDesktop();
