#pragma once

// The saved company lists (`source_model=lead.Company`): pages of 20 added
// to the rows and put in the order of `selectedSort` after every load, a
// search that reloads 350 ms after the last keystroke, a selection and the
// sequential delete of lists.

#include "controller/list/bulk_action.h"
#include "controller/list/held_list_load.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/held_list.h"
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

    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 350;

    // The lists, their paging, failure and selection; pages are appended
    // and the rows kept in the order of `selectedSort`.
    RecordList<CompanyList> lists;
    core::Rx<QString> selectedSort { QStringLiteral("Recently Added") };
    TextEditingController searchController;
    core::Rx<bool> isDeleting { false };

    QCoro::Task<> fetchCompanyLists(bool loadMore = false);
    // "Recently Added" (dated lists newest first, undated last),
    // "Name (A–Z)", "Name (Z–A)"; any other text keeps the order.
    void applySort(const QString& option);
    static void sortLists(QList<CompanyList>& lists, const QString& option);
    QCoro::Task<> refreshCompanyLists();
    QCoro::Task<> loadMoreLists();
    void onSearchChanged(const QString& text);
    void clearSearch();
    void toggleSelectionMode();
    // One DELETE a list in the order chosen; the deleted rows leave the list
    // and a failed id stays chosen. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);

    static QString companyListsUrl(int page, const QString& search);

protected:
    void onInit() override;
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
};

// One saved company list while its page is open, searched locally over
// the members' name, website, contact person and e-mail.
class CompanyListDetailController : public core::Controller {
    Q_OBJECT
public:
    CompanyListDetailController();

    core::Rx<std::optional<CompanyListDetail>> listDetail;
    // The members, their search, selection and failure.
    core::HeldList<CompanyListRecord> members;
    core::Rx<bool>& isLoading = members.state.isLoading;
    core::Rx<QString>& errorMessage = members.state.error;
    core::Rx<QString>& searchQuery = members.state.searchText;
    TextEditingController searchController;
    // The members shown: all, or those matching the search.
    core::RxList<CompanyListRecord>& filteredRecords = members.state.rows;

    QCoro::Task<> fetchCompanyListDetail(qint64 id);
    QCoro::Task<> refreshCompanyListDetail();
    void onSearchChanged(const QString& text);
    void clearSearch();

private:
    HeldListLoad<CompanyListRecord> m_load { members, [this](qint64 id) { return fetchCompanyListDetail(id); } };
};
