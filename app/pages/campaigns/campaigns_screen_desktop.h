#pragma once

// The desktop Campaigns page: what the shared campaign controller has
// loaded (searched and filtered on the server), sorted and paged here
// (further server pages load as a page needs them), with selection, bulk
// and single delete, the filter drawer, the profile and the type page. The
// page keeps only its paging and sort state; rows, search, filters and
// selection are the controller's, so they are still there when the page is
// opened again.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class CampaignController;
class CampaignsTable;
class DtAppliedFiltersBar;
class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;
class QStackedWidget;

class CampaignsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit CampaignsScreenDesktop(QWidget* parent = nullptr);
    ~CampaignsScreenDesktop() override;

    int currentPage() const;
    int pageSize() const;
    QString sortKey() const;
    bool sortAscending() const;

    void onSearchChanged(const QString& text);
    void onSort(const QString& key);
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> changePageSize(int size);
    QCoro::Task<> deleteSelected();
    // Replaces the selection by the row's campaign and asks before deleting it.
    QCoro::Task<> confirmAndDelete(qint64 id);
    void togglePageSelection();

    DtSearchToolbar* searchToolbar() const;
    DtAppliedFiltersBar* appliedFiltersBar() const;
    DtSelectionBar* selectionBar() const;
    QStackedWidget* body() const;
    CampaignsTable* table() const;
    DtTableFooter* footer() const;
    QWidget* addButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createCampaignsScreenDesktop();
