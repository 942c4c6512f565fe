#pragma once

// The saved company lists (`source_model=lead.Company`): pages of 20 added
// to the rows and put in the order of `selectedSort` after every load, a
// search that reloads 350 ms after the last keystroke, a selection and the
// sequential delete of lists.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/company/company_list.h"
#include "utils/load_slot.h"

#include <QCoroTask>

class QTimer;

class CompanyListController : public core::Controller {
    Q_OBJECT
public:
    CompanyListController();
    ~CompanyListController() override;

    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 350;

    core::RxList<CompanyList> companyLists;
    core::Rx<QString> selectedSort { QStringLiteral("Recently Added") };
    core::Rx<qint64> totalCount { 0 };
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<bool> hasMore { true };
    core::Rx<QString> errorMessage;
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    core::Rx<bool> isSelectionMode { false };
    core::RxList<qint64> selectedListIds;
    core::Rx<bool> isDeleting { false };
    int currentPage = 1;

    QCoro::Task<> fetchCompanyLists(bool loadMore = false);
    // "Recently Added" (dated lists newest first, undated last),
    // "Name (A–Z)", "Name (Z–A)"; any other text keeps the order.
    void applySort(const QString& option);
    QCoro::Task<> refreshCompanyLists();
    QCoro::Task<> loadMoreLists();
    void onSearchChanged(const QString& text);
    void clearSearch();
    void toggleSelectionMode();
    void toggleListSelection(qint64 id);
    void clearSelection();
    // One DELETE a list in the order chosen; true when any was deleted. When
    // some went and some stayed, `errorMessage` says so ("2 deleted, 1
    // failed"); a failed id stays chosen.
    QCoro::Task<bool> deleteSelectedLists();

    static QString companyListsUrl(int page, const QString& search);

protected:
    void onInit() override;
    void onClose() override;

private:
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    QTimer* m_searchDebounce = nullptr;
};

// One saved company list while its page is open, searched locally over
// the members' name, website, contact person and e-mail.
class CompanyListDetailController : public core::Controller {
    Q_OBJECT
public:
    core::Rx<std::optional<CompanyListDetail>> listDetail;
    core::Rx<bool> isLoading { false };
    core::Rx<QString> errorMessage;
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    core::RxList<CompanyListRecord> filteredRecords;

    QCoro::Task<> fetchCompanyListDetail(qint64 id);
    QCoro::Task<> refreshCompanyListDetail();
    void onSearchChanged(const QString& text);
    void clearSearch();

private:
    void filterRecords();
    LoadSlot m_load;
};
