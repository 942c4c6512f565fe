// CompaniesController: the list, its paging and search. The filter lives in
// companies_controller_filters.cpp, the selection, the record and the logs
// in companies_controller_records.cpp.

#include "controller/companies_controller.h"

#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {
const QString kCompaniesListTail = QStringLiteral("ordering=-createdAt&all=false");
const QString kCompaniesFilteredTail = QStringLiteral("ordering=-createdAt&all=false&is_master=true");
} // namespace

CompaniesController::CompaniesController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("searchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        currentPage = 1;
        hasMore = true;
        QCoro::connect(fetchCompanies(), this, [] {});
    });
    // The bounds follow their sliders, however the range was set.
    employeeRange.changes(lifetime(), [this](const CompanyRange& r) {
        minEmployees = int(std::lround(r.start));
        maxEmployees = int(r.end);
    });
    revenueRange.changes(lifetime(), [this](const CompanyRange& r) {
        minRevenue = qint64(std::llround(r.start));
        maxRevenue = qint64(r.end);
    });
    searchQuery.changes(lifetime(), [this](const QString&) { m_searchDebounce->start(); });
}

CompaniesController::~CompaniesController() = default;

void CompaniesController::onInit()
{
    // Without a session every load could only fail; the home opens after a sign-in.
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        return;
    QCoro::connect(getIndustries(), this, [] {});
    QCoro::connect(getBusinessName(), this, [] {});
    QCoro::connect(fetchCompanies(), this, [] {});
}

void CompaniesController::onClose()
{
    m_searchDebounce->stop();
    m_rowsSlot.invalidate();
    m_nextSlot.invalidate();
    m_detailSlot.invalidate();
    m_logsSlot.invalidate();
}

QString CompaniesController::companyListUrl(int page, int pageSize, const QString& search)
{
    // The empty parameter after "?" is part of the list's address.
    return query::ListUrl(ApiPath::getCompanyData() + u'&')
        .page(page)
        .pageSize(pageSize)
        .search(search)
        .encoded(kCompaniesListTail)
        .toString();
}

QString CompaniesController::rowsUrl(RowsLoad kind, int page) const
{
    if (kind == RowsLoad::Filtered)
        return query::ListUrl(ApiPath::getCompanyData())
            .encoded(filterQuery())
            .encoded(QStringLiteral("page=1&") + kCompaniesFilteredTail)
            .toString();
    if (isFiltered.peek())
        return query::ListUrl(ApiPath::getCompanyData())
            .encoded(filterQuery())
            .page(page)
            .pageSize(pageSize.peek())
            .encoded(kCompaniesFilteredTail)
            .toString();
    return companyListUrl(page, pageSize.peek(), searchQuery.peek());
}

QCoro::Task<> CompaniesController::loadRows(RowsLoad kind, int page)
{
    QPointer<CompaniesController> self(this);
    const QString url = rowsUrl(kind, page);
    const std::optional<quint64> ticket = m_rowsSlot.begin(url);
    if (!ticket)
        co_return;
    // A next page of the rows being replaced would land in the wrong list.
    m_nextSlot.invalidate();
    isLoadingMore = false;
    clearSelection();
    if (kind == RowsLoad::Filtered) {
        isLoading = false;
        isFiltering = true;
        calculateAppliedFilters();
    } else {
        isFiltering = false;
        isLoading = true;
        errorMessage = QString();
        currentPage = page;
        hasMore = true;
        companies.clear();
    }

    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!self || !m_rowsSlot.finish(*ticket))
        co_return;
    QString error;
    std::optional<CompanyResponse> reply;
    if (r.hasTransportError())
        error = r.transportError;
    else if (r.statusCode != 200)
        error = QStringLiteral("Failed to load companies");
    else
        reply = CompanyResponse::fromBytes(r.body, &error);

    if (kind == RowsLoad::Filtered) {
        isFiltering = false;
        if (!reply) {
            // The rows, chips and values stay as they were.
            qCDebug(lcApp).noquote() << " fetchFilteredCompanies error: " << error << r.statusCode;
            co_return;
        }
        isFiltered = true;
        currentPage = 1;
        companies.assign(reply->results);
        totalCompanies = reply->totalData;
        hasMore = reply->hasNext();
        calculateAppliedFilters();
        co_return;
    }
    if (reply) {
        companies.assign(reply->results);
        totalCompanies = reply->totalData;
        hasMore = reply->hasNext();
    } else {
        errorMessage = QStringLiteral("Error loading companies: ") + error;
        qCDebug(lcApp).noquote() << errorMessage.peek();
    }
    isLoading = false;
}

QCoro::Task<> CompaniesController::fetchCompanies(bool loadMore)
{
    if (!loadMore) {
        co_await loadRows(RowsLoad::FirstPage, 1);
        co_return;
    }
    if (m_nextSlot.isRunning())
        co_return;
    QPointer<CompaniesController> self(this);
    const int page = currentPage.peek() + 1;
    const QString url = rowsUrl(RowsLoad::PageJump, page);
    const std::optional<quint64> ticket = m_nextSlot.begin(url);
    if (!ticket)
        co_return;
    isLoadingMore = true;
    currentPage = page;
    errorMessage = QString();

    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!self || !m_nextSlot.finish(*ticket))
        co_return;
    QString error;
    std::optional<CompanyResponse> reply;
    if (r.hasTransportError())
        error = r.transportError;
    else if (r.statusCode != 200)
        error = QStringLiteral("Failed to load companies");
    else
        reply = CompanyResponse::fromBytes(r.body, &error);
    if (reply) {
        companies.append(reply->results);
        hasMore = reply->hasNext();
    } else {
        errorMessage = QStringLiteral("Error loading companies: ") + error;
        qCDebug(lcApp).noquote() << errorMessage.peek();
        currentPage = currentPage.peek() - 1;
    }
    isLoadingMore = false;
}

QCoro::Task<> CompaniesController::goToPage(int page)
{
    if (page < 1)
        co_return;
    co_await loadRows(RowsLoad::PageJump, page);
}

QCoro::Task<> CompaniesController::refreshCompanies()
{
    co_await fetchCompanies();
}

QCoro::Task<> CompaniesController::ensureCompaniesLoaded()
{
    if (companies.peek().isEmpty() && !isLoading.peek())
        co_await fetchCompanies();
}

void CompaniesController::loadMoreIfAny()
{
    if (hasMore.peek())
        QCoro::connect(fetchCompanies(true), this, [] {});
}

void CompaniesController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

void CompaniesController::clearSearch()
{
    searchController.clear();
    searchQuery = QString();
}

QStringList CompaniesController::companyNameList() const
{
    QStringList names;
    QSet<QString> seen;
    for (const CompanyData& c : companies.value()) {
        const QString name = c.companyName.trimmed();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    std::stable_sort(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return names;
}

std::optional<CompanyData> CompaniesController::getCompanyById(qint64 id) const
{
    for (const CompanyData& c : companies.peek())
        if (c.id == id)
            return c;
    return std::nullopt;
}

QCoro::Task<QList<json::Object>> CompaniesController::fetchCompaniesForPicker(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getCompanyData())
                            .page(page)
                            .pageSize(20)
                            .search(search)
                            .encoded(kCompaniesListTail)
                            .toString();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (r.hasTransportError() || r.statusCode != 200)
        co_return {};
    const auto rows = paged::readObjects(r.body);
    co_return rows ? rows->results : QList<json::Object> {};
}
