#pragma once

// The desktop page of the master company pool (master administrators
// only): search, filters with their chips, a frozen-column table sorted and
// paged on the client over every company loaded so far, selection and
// delete, and the master profile of a company. The controller adds server
// pages of 20 as a page needs them; the page keeps only its view state.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class CompaniesTableModel;
class DtAppliedFiltersBar;
class DtFrozenTableShell;
class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;
class MasterCompanyController;
class QStackedWidget;

class MasterCompaniesScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit MasterCompaniesScreenDesktop(MasterCompanyController* controller, QWidget* parent = nullptr);
    ~MasterCompaniesScreenDesktop() override;

    int currentPage() const;
    int pageSize() const;
    bool isPaging() const;
    QString sortKey() const;
    bool sortAscending() const;

    void onSearchChanged(const QString& text);
    void onSort(const QString& key);
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> changePageSize(int size);
    void refresh();

    DtSearchToolbar* searchToolbar() const;
    DtAppliedFiltersBar* appliedFiltersBar() const;
    DtSelectionBar* selectionBar() const;
    DtFrozenTableShell* table() const;
    CompaniesTableModel* model() const;
    QStackedWidget* body() const;
    DtTableFooter* footer() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createMasterCompaniesScreenDesktop();
