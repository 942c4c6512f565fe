#pragma once

// The all-companies list, shared by the whole home area: pages of
// `pageSize` rows newest first, a search that reloads 350 ms after the last
// keystroke, the company filter with its chips, a selection with the
// sequential delete, and the one company record and activity log the
// profiles show. Also the company pickers and name lists of other screens.
//
// Loads that replace the rows (a first page, a page jump, the filtered
// fetch) share one latest-wins slot: the same request on its way is not
// sent again, any other supersedes it and its answer is dropped. Once a
// filter has been applied, every later page, page jump, page size and
// refresh sends the filter's query, until the filter form is cleared.
// Failures never reach the caller: they land in `errorMessage`.

#include "common_model/applied_filter.h"
#include "controller/list/bulk_action.h"
#include "controller/list/record_list.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/company/company_details.h"
#include "models/company/company_logs_response.h"
#include "models/company/company_model.h"
#include "utils/json.h"
#include "utils/load_slot.h"
#include "service/endpoint.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QHash>

#include <cmath>
#include <optional>

class QTimer;

struct CompanyRange {
    double start = 0;
    double end = 0;
    bool operator==(const CompanyRange&) const = default;
};

// The whole bounds of a range slider's range, kept as the range changes
// (the start rounded, the end cut), by the company filters.
template <class N>
void followCompanyRange(core::Lifetime& lifetime, core::Rx<CompanyRange>& range, core::Rx<N>& min, core::Rx<N>& max)
{
    range.changes(lifetime, [&min, &max](const CompanyRange& r) {
        min = N(std::llround(r.start));
        max = N(r.end);
    });
}

class CompaniesController : public core::Controller {
    Q_OBJECT
public:
    CompaniesController();
    ~CompaniesController() override;

    static constexpr int kSearchDebounceMs = 350;
    static constexpr int kMaxEmployees = 10000;
    static constexpr qint64 kMaxRevenue = 100000000;

    // ---- List and paging
    // Every company of the business, a server page at a time (the compact
    // list adds the next page to the rows); filtered once filters are applied.
    RecordList<CompanyData> all;
    // The failure of the last call other than a list load (add to list,
    // allocate, a bulk delete's tally).
    core::Rx<QString> errorMessage;
    // Typed into a search box; the list searches 350 ms after the last change.
    TextEditingController searchController;

    QCoro::Task<> fetchCompanies(bool loadMore = false);
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> refreshCompanies();
    QCoro::Task<> ensureCompaniesLoaded();
    // The next page, while there is more (a list scrolled to its end).
    void loadMoreIfAny();
    void onSearchChanged(const QString& text);
    void clearSearch();
    // Trimmed, non-empty, without repeats, sorted by their lower-cased form.
    QStringList companyNameList() const;
    std::optional<CompanyData> getCompanyById(qint64 id) const;
    // One page of rows for a paged picker; touches no state.
    QCoro::Task<Result<QList<json::Object>>> fetchCompaniesForPicker(int page, QString search);

    // The unfiltered list request: "?&page=..&page_size=..[&search=..]&ordering=-createdAt&all=false".
    static QString companyListUrl(int page, int pageSize, const QString& search);
    // A page of companies, its total the answer's "totalData".
    static std::optional<PagedResponse<CompanyData>> readCompaniesPage(const QByteArray& body, QString* error);

    // ---- Filters
    core::RxList<QString> industries;
    core::RxList<QString> selectedIndustries;
    core::Rx<std::optional<QString>> selectedCountry;
    core::RxList<QString> businessNames;
    QHash<QString, qint64> businessIdByName;
    core::RxList<QString> selectedBusinessNames; // chosen by name in the desktop drawer
    core::RxList<json::Object> selectedBusinesses; // {id, business_name}, the mobile picker
    core::RxList<json::Object> selectedCreatedBy; // {id, user: {id, name, email}} or {id, name, email}
    core::RxList<json::Object> selectedUpdatedBy;
    core::RxList<QString> selectedSources;
    TextEditingController companyNameController;
    TextEditingController websiteController;
    core::Rx<QString> companyNameFilter;
    core::Rx<QString> websiteFilter;
    TextEditingController createdOnStartController; // yyyy-MM-dd: created on or after
    TextEditingController createdOnEndController; // yyyy-MM-dd: created on or before
    core::Rx<QString> createdOnStart;
    core::Rx<QString> createdOnEnd;
    core::Rx<CompanyRange> employeeRange { CompanyRange { 0, kMaxEmployees } };
    core::Rx<int> minEmployees { 0 };
    core::Rx<int> maxEmployees { kMaxEmployees };
    core::Rx<CompanyRange> revenueRange { CompanyRange { 0, double(kMaxRevenue) } };
    core::Rx<qint64> minRevenue { 0 };
    core::Rx<qint64> maxRevenue { kMaxRevenue };
    core::RxList<AppliedFilter> appliedFilters;
    core::Rx<bool> isFiltering { false };
    // Set by a filtered fetch that was answered; cleared with the filter form.
    core::Rx<bool> isFiltered { false };

    QCoro::Task<> getIndustries();
    QCoro::Task<> getBusinessName();
    // Users of the Created By and Updated By pickers: all of them on page 1
    // (asked once), filtered by name or e-mail; later pages are empty.
    QCoro::Task<Result<QList<json::Object>>> fetchPartners(int page, QString search);
    QCoro::Task<QList<json::Object>> fetchBusinessOptions(int page, QString search);
    void updateRange(CompanyRange range);
    void updateAnnualRange(CompanyRange range);
    void calculateAppliedFilters();
    QCoro::Task<> fetchFilteredCompanies();
    void removeAppliedFilter(const QString& key, const QVariant& value = {});
    void clearFilterForm();
    bool hasAnyFilterSelected() const;
    // "a=1&b=2" of the chosen filters and `search` (empty when none), each
    // value encoded, list values one by one before they are joined.
    QString filterQuery(const QString& search) const;
    // The business ids sent: the mobile picker's records, then the drawer's names.
    QList<qint64> chosenBusinessIds() const;
    // The first and second Created On dates (yyyy-MM-dd), "" when not chosen.
    QString createdAfterDate() const;
    QString createdBeforeDate() const;

    // ---- Selection (in `all.state`), deletion, record, logs, lists
    core::Rx<bool> isDeleting { false };
    core::Rx<std::optional<CompanyDetailsModel>> companyDetails;
    core::Rx<bool> isLoadingDetails { false };
    // Why the last load of a company failed (the server not reached, a
    // refusal, an unreadable body); empty when it loaded or the server has
    // no such company (a 404).
    core::Rx<QString> companyLoadFailure;
    core::Rx<std::optional<CompanyLogsResponse>> companyLogs;
    core::Rx<bool> isLoadingLogs { false };
    core::Rx<QString> logsError;

    void toggleSelectionMode();
    // One DELETE a company in the order chosen; the deleted rows leave the
    // list and a failed id stays selected. The page tells the outcome.
    QCoro::Task<BulkOutcome> deleteRows(QList<qint64> ids);
    // One company's DELETE, judged (also My Companies' bulk delete).
    static QCoro::Task<EndpointReply> removeCompany(qint64 id);
    QCoro::Task<bool> addCompaniesToList(qint64 listId);
    // The POST that adds companies `ids` to saved list `listId` (also My
    // Companies' "Add to List"); the caller judges the answer.
    static QCoro::Task<EndpointReply> postCompaniesToList(qint64 listId, QList<qint64> ids);
    static QCoro::Task<Result<QList<json::Object>>> fetchCompanyLists(int page, QString search);
    // Without `force` the held record of `id` is kept; another company's
    // record is cleared before the request; a later request for another
    // company supersedes this one.
    QCoro::Task<> fetchCompanyById(qint64 id, bool force = false, bool isMaster = false);
    QCoro::Task<> fetchCompanyLogs(qint64 companyId);
    QCoro::Task<bool> addCustomCompanyLog(qint64 companyId, QString message);
    QCoro::Task<bool> allocateContactsToCompany(qint64 companyId, QList<qint64> contactIds);
    static QString getFaviconUrl(const QString& website);
    static QString extractDomain(const QString& address);
    // Opens a company's web address; "Failed to launch URL" when it cannot be opened.
    static void launchURL(const QString& url);

protected:
    void onInit() override;
    void onClose() override;

private:
    QString rowsUrl(int page, int pageSize, const QString& search) const;
    // A page of the chosen filters, of the rows per page shown.
    QString filteredUrl(int page, int pageSize, const QString& search) const;

    // Set while a filtered first page is on its way.
    bool m_filtering = false;
    LoadSlot m_detailSlot;
    LoadSlot m_logsSlot;
    QTimer* m_searchDebounce = nullptr;
    QList<json::Object> m_partnerCache;
};
