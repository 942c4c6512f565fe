#pragma once

// The desktop Templates page: what the shared template controller has
// loaded, searched on the server, filtered, sorted and paged here (further
// server pages load as a page needs them), with selection and bulk delete,
// the filter drawer, a row's preview and the create page. The page keeps
// only its paging and sort state; rows, search, filters and selection are
// the controller's, so they are still there when the page is opened again.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class DtAppliedFiltersBar;
class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;
class QStackedWidget;
class TemplatesTable;

class TemplatesScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit TemplatesScreenDesktop(QWidget* parent = nullptr);
    ~TemplatesScreenDesktop() override;

    int currentPage() const;
    int pageSize() const;
    bool isPageLoading() const;
    QString sortKey() const;
    bool sortAscending() const;

    void onSearchChanged(const QString& text);
    void onSort(const QString& key);
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> changePageSize(int size);
    QCoro::Task<> deleteSelected();

    DtSearchToolbar* searchToolbar() const;
    DtAppliedFiltersBar* appliedFiltersBar() const;
    DtSelectionBar* selectionBar() const;
    QStackedWidget* body() const;
    TemplatesTable* table() const;
    DtTableFooter* footer() const;
    QWidget* addNewButton() const;
    QWidget* refreshStatusButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createTemplatesScreenDesktop();
