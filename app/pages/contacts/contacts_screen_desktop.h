#pragma once

// The "contacts" tab of the desktop home area: All Contacts, My Contacts and
// the saved contact lists behind one tab strip, each in a frozen-column
// table with search, refresh, selection and bulk delete, local sort and a
// paging footer. The screen keeps only view state (the tab, the page shown,
// its loading flag, the lists' page size and the sort); the rows, totals,
// search texts and selections live in the controllers of the locator.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class ContactsTable;
class DtAppliedFiltersBar;
class DtFrozenTableShell;
class DtSelectionBar;
class DtSearchToolbar;
class DtTabStrip;
class DtTableFooter;
class QStackedWidget;

class ContactsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit ContactsScreenDesktop(QWidget* parent = nullptr);
    ~ContactsScreenDesktop() override;

    int activeTab() const;
    int currentPage() const;
    int totalPages() const;
    bool isPageLoading() const;
    QString sortKey() const;
    bool sortAscending() const;
    int listsPageSize() const;

    // The handlers the widgets call, public for the tests' direct cases.
    void onTabChanged(int index);
    void onSearchChanged(const QString& text);
    void onSort(const QString& key);
    QCoro::Task<> refreshActiveTab();
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> changePageSize(int size);

    DtTabStrip* tabStrip() const;
    DtSearchToolbar* searchToolbar() const;
    DtAppliedFiltersBar* appliedFiltersBar() const;
    DtSelectionBar* selectionBar() const;
    QStackedWidget* body() const;
    ContactsTable* contactsTable() const;
    DtFrozenTableShell* listsTable() const;
    DtTableFooter* footer() const;
    QWidget* exportButton() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createContactsScreenDesktop();
