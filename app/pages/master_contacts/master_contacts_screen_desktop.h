#pragma once

// The master administrators' read-only page over the master contact pool:
// search, filters with chips, local sort, paging over the loaded rows
// (loading further server pages as a page needs them), selection, and the
// profile of a contact in master mode. Nothing here changes a contact; the
// data layer has no removal of master contacts, so "Delete" is not offered.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class ContactsTable;
class DtAppliedFiltersBar;
class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;
class QStackedWidget;

class MasterContactsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit MasterContactsScreenDesktop(QWidget* parent = nullptr);
    ~MasterContactsScreenDesktop() override;

    int currentPage() const;
    int pageSize() const;
    bool isPageLoading() const;
    QString sortKey() const;
    bool sortAscending() const;

    void onSearchChanged(const QString& text);
    void onSort(const QString& key);
    void refresh();
    void toggleSelectAll();
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> changePageSize(int size);

    DtSearchToolbar* searchToolbar() const;
    DtAppliedFiltersBar* appliedFiltersBar() const;
    DtSelectionBar* selectionBar() const;
    QStackedWidget* body() const;
    ContactsTable* table() const;
    DtTableFooter* footer() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createMasterContactsScreenDesktop();
