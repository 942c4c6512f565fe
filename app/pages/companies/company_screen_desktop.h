#pragma once

// The desktop Companies page: All Companies, My Companies and the saved
// company lists behind one tab strip, each in a frozen-column table with
// search, refresh, selection and bulk delete, local sort and a paging
// footer. The page keeps only view state (the tab, the lists' page and page
// size, the busy flag and the sort); rows, totals, search texts and
// selections live in the controllers of the locator.

#include "pages/companies/company_list_table_model.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class CompaniesTableModel;
class DtFrozenTableShell;
class DtSearchToolbar;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class QStackedWidget;

class CompanyScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit CompanyScreenDesktop(QWidget* parent = nullptr);
    ~CompanyScreenDesktop() override;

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
    QStackedWidget* body() const;
    DtFrozenTableShell* companiesTable() const;
    CompaniesTableModel* companiesModel() const;
    DtFrozenTableShell* listsTable() const;
    CompanyListTableModel* listsModel() const;
    DtTableFooter* footer() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createCompanyScreenDesktop();
