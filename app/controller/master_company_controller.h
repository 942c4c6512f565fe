#pragma once

// The master company pool (/mastercompanies/, master administrators only):
// pages of 20 added to the rows, more pages exactly when a full page came,
// a search that reloads 500 ms after the last keystroke, the pool's own
// filters and chips, a selection and its sequential delete from the pool.

#include "common_model/applied_filter.h"
#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "controller/companies_controller.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/refresh_controller.h"
#include "core/text_editing_controller.h"
#include "models/company/company_model.h"
#include "utils/json.h"
#include "service/service_result.h"

#include <QCoroTask>

class QTimer;

class MasterCompanyController : public core::Controller {
    Q_OBJECT
public:
    MasterCompanyController();
    ~MasterCompanyController() override;

    static constexpr int kPageSize = core::kPageSize;
    static constexpr int kSearchDebounceMs = 500;

    // The pool, server pages of 20 added as they load, with its selection.
    RecordList<CompanyData> companies;
    // The last failure of the list or of a delete (its outcome text).
    core::Rx<QString> errorMessage;
    TextEditingController searchController;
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
    QCoro::Task<Result<QList<json::Object>>> fetchPartners(int page, QString search);
    void onSearchChanged(const QString& text);
    QCoro::Task<> refreshMasterCompany();
    QCoro::Task<> onLoading();
    // One DELETE /mastercompanies/<id>/ a company in the order chosen (in
    // `companies.state`); the deleted rows leave the list, a failed id stays
    // chosen, and the outcome text goes to `errorMessage` when any failed.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    static QCoro::Task<EndpointReply> removeMasterCompany(qint64 id);
    static const BulkTexts& deleteTexts();
    static void launchURL(const QString& url);

    static QString masterCompaniesUrl(int page, const QString& search, const QString& filterParams);

protected:
    void onInit() override;
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
};
