#pragma once

// "My Companies": the companies the signed-in user created (`all=true`),
// 20 a page, each page added to the rows; a search that reloads 350 ms after
// the last keystroke, a selection with the sequential delete and the "Add
// to List" calls. A first page supersedes whatever page was on its way.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/company/company_model.h"
#include "utils/json.h"
#include "utils/load_slot.h"

#include <QCoroTask>

class QTimer;

class MyCompaniesController : public core::Controller {
    Q_OBJECT
public:
    MyCompaniesController();
    ~MyCompaniesController() override;

    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 350;

    core::RxList<CompanyData> companies;
    core::Rx<qint64> totalCount { 0 };
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<bool> hasMore { true };
    core::Rx<QString> errorMessage;
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    core::Rx<bool> isSelectionMode { false };
    core::RxList<qint64> selectedIds;
    core::Rx<bool> isDeleting { false };
    int currentPage = 1;

    QCoro::Task<> fetchMyCompanies(bool loadMore = false);
    QCoro::Task<> refreshMyCompanies();
    QCoro::Task<> loadMoreCompanies();
    void onSearchChanged(const QString& text);
    void clearSearch();
    void toggleSelectionMode();
    void toggleCompanySelection(qint64 id);
    void clearSelection();
    // One DELETE a company in the order chosen; true when any was deleted;
    // a failed id stays selected and `errorMessage` says "2 deleted, 1 failed".
    QCoro::Task<bool> deleteSelectedCompanies();
    QCoro::Task<QList<json::Object>> fetchCompanyLists(int page, QString search);
    QCoro::Task<bool> addCompaniesToList(qint64 listId);
    static void launchURL(const QString& url);

    static QString myCompaniesUrl(int page, const QString& search);

protected:
    void onInit() override;
    void onClose() override;

private:
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    QTimer* m_searchDebounce = nullptr;
};
