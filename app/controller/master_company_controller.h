#pragma once

// The master company pool (/mastercompanies/, master administrators only):
// pages of 20 added to the rows, more pages exactly when a full page came,
// a search that reloads 500 ms after the last keystroke, the pool's own
// filters and chips, a selection and its sequential delete from the pool.

#include "common_model/applied_filter.h"
#include "controller/companies_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "models/company/company_model.h"
#include "utils/json.h"
#include "utils/load_slot.h"

#include <QCoroTask>

class QTimer;

class MasterCompanyController : public core::Controller {
    Q_OBJECT
public:
    MasterCompanyController();
    ~MasterCompanyController() override;

    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 500;

    core::RxList<CompanyData> companies;
    core::Rx<bool> isLoading { false };
    core::Rx<bool> isLoadingMore { false };
    core::Rx<bool> hasMore { true };
    core::Rx<qint64> totalCount { 0 };
    core::Rx<QString> errorMessage;
    int currentPage = 1;
    core::Rx<QString> searchQuery;
    TextEditingController searchController;
    core::Rx<bool> isSelectionMode { false };
    core::RxList<qint64> selectedIds;
    core::Rx<bool> isDeleting { false };
    core::RxList<QString> selectedIndustries;
    core::Rx<std::optional<QString>> selectedCountry;
    core::RxList<QString> selectedBusinesses; // business names
    core::RxList<json::Object> updatedByUsers; // partner records {id, user: {id, name}}
    core::RxList<json::Object> createdByUsers;
    core::Rx<CompanyRange> employeeRange { CompanyRange { 0, 10000 } };
    core::Rx<int> minEmployees { 0 };
    core::Rx<int> maxEmployees { 10000 };
    core::Rx<CompanyRange> revenueRange { CompanyRange { 0, 100000000 } };
    core::Rx<qint64> minRevenue { 0 };
    core::Rx<qint64> maxRevenue { 100000000 };
    core::RxList<AppliedFilter> appliedFilters;
    RefreshController refreshController;

    QCoro::Task<> fetchMasterCompany(bool loadMore = false);
    // "&k=v..." of the filters, "" when none is set.
    QString buildFilterParams() const;
    void calculateAppliedFilters();
    QCoro::Task<> applyMasterCompanyFilter();
    QCoro::Task<> clearMasterCompanyFilter();
    // Undoes one chip; the page applies the rest.
    void removeAppliedFilter(const QString& key, const QVariant& value = {});
    QCoro::Task<QList<json::Object>> fetchPartners(int page, QString search);
    void onSearchChanged(const QString& text);
    QCoro::Task<> refreshMasterCompany();
    QCoro::Task<> onLoading();
    void clearSelection();
    void toggleCompanySelection(qint64 id);
    // One DELETE /mastercompanies/<id>/ a company in the order chosen; true
    // when any was deleted; "2 deleted, 1 failed" in `errorMessage`.
    QCoro::Task<bool> deleteSelectedCompanies();
    static void launchURL(const QString& url);

    static QString masterCompaniesUrl(int page, const QString& search, const QString& filterParams);

protected:
    void onInit() override;
    void onClose() override;

private:
    LoadSlot m_firstPage;
    LoadSlot m_nextPage;
    QTimer* m_searchDebounce = nullptr;
};
