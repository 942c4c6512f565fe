#include "controller/my_companies_controller.h"

#include "controller/companies_controller.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/company_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QPointer>
#include <QTimer>

MyCompaniesController::MyCompaniesController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("searchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        currentPage = 1;
        hasMore = true;
        QCoro::connect(fetchMyCompanies(), this, [] {});
    });
    searchQuery.changes(lifetime(), [this](const QString&) { m_searchDebounce->start(); });
}

MyCompaniesController::~MyCompaniesController() = default;

void MyCompaniesController::onInit()
{
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        QCoro::connect(fetchMyCompanies(), this, [] {});
}

void MyCompaniesController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
}

QString MyCompaniesController::myCompaniesUrl(int page, const QString& search)
{
    return query::ListUrl(ApiPath::getCompanyData() + u'&')
        .page(page)
        .pageSize(kPageSize)
        .search(search)
        .encoded(QStringLiteral("ordering=-createdAt&all=true"))
        .toString();
}

QCoro::Task<> MyCompaniesController::fetchMyCompanies(bool loadMore)
{
    QPointer<MyCompaniesController> self(this);
    std::optional<quint64> ticket;
    if (!loadMore) {
        ticket = m_firstPage.begin(myCompaniesUrl(1, searchQuery.peek()));
        if (!ticket)
            co_return;
        m_nextPage.invalidate();
        isLoadingMore = false;
        isLoading = true;
        currentPage = 1;
        hasMore = true;
        companies.clear();
    } else {
        if (m_nextPage.isRunning())
            co_return;
        ticket = m_nextPage.begin();
        isLoadingMore = true;
        ++currentPage;
    }
    errorMessage = QString();
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    const ApiResponse r = co_await ApiService().getRequest(myCompaniesUrl(currentPage, searchQuery.peek()), true);
    if (!self || !slot.finish(*ticket))
        co_return;
    QString error;
    std::optional<CompanyResponse> reply;
    if (r.hasTransportError())
        error = r.transportError;
    else if (r.statusCode != 200)
        error = QStringLiteral("Exception: Failed to load my companies");
    else
        reply = CompanyResponse::fromBytes(r.body, &error);
    if (reply) {
        if (loadMore) {
            companies.append(reply->results);
        } else {
            companies.assign(reply->results);
            totalCount = reply->totalData;
        }
        hasMore = reply->hasNext();
    } else {
        errorMessage = QStringLiteral("Error loading my companies: ") + error;
        qCDebug(lcApp).noquote() << errorMessage.peek();
        if (loadMore)
            --currentPage;
    }
    if (loadMore)
        isLoadingMore = false;
    else
        isLoading = false;
}

QCoro::Task<> MyCompaniesController::refreshMyCompanies()
{
    co_await fetchMyCompanies();
}

QCoro::Task<> MyCompaniesController::loadMoreCompanies()
{
    if (hasMore.peek() && !isLoadingMore.peek())
        co_await fetchMyCompanies(true);
}

void MyCompaniesController::onSearchChanged(const QString& text)
{
    if (text != searchQuery.peek())
        clearSelection();
    searchQuery = text;
}

void MyCompaniesController::clearSearch()
{
    searchController.clear();
    searchQuery = QString();
}

void MyCompaniesController::toggleSelectionMode()
{
    isSelectionMode = !isSelectionMode.peek();
    if (!isSelectionMode.peek())
        selectedIds.clear();
}

void MyCompaniesController::toggleCompanySelection(qint64 id)
{
    if (selectedIds.peek().contains(id))
        selectedIds.removeIf([id](qint64 v) { return v == id; });
    else
        selectedIds.append(id);
}

void MyCompaniesController::clearSelection()
{
    selectedIds.clear();
    isSelectionMode = false;
}

QCoro::Task<bool> MyCompaniesController::deleteSelectedCompanies()
{
    if (isDeleting.peek() || selectedIds.peek().isEmpty())
        co_return false;
    QPointer<MyCompaniesController> self(this);
    isDeleting = true;
    errorMessage = QString();
    const QList<qint64> ids = selectedIds.peek();
    const CompanyService service;
    int deleted = 0;
    int failed = 0;
    for (qint64 id : ids) {
        if (!isValidServerId(id)) {
            ++failed;
            continue;
        }
        const ApiResponse r = co_await service.deleteCompany(id);
        if (!self)
            co_return false;
        if (!r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 204)) {
            companies.removeIf([id](const CompanyData& c) { return c.id == id; });
            selectedIds.removeIf([id](qint64 v) { return v == id; });
            ++deleted;
        } else {
            ++failed;
        }
    }
    if (failed > 0)
        errorMessage = QStringLiteral("%1 deleted, %2 failed").arg(deleted).arg(failed);
    if (selectedIds.peek().isEmpty())
        isSelectionMode = false;
    isDeleting = false;
    co_return deleted > 0;
}

QCoro::Task<QList<json::Object>> MyCompaniesController::fetchCompanyLists(int page, QString search)
{
    // The same saved lists as the all-companies list offers.
    co_return co_await CompaniesController::fetchCompanyLists(page, std::move(search));
}

QCoro::Task<bool> MyCompaniesController::addCompaniesToList(qint64 listId)
{
    const QList<qint64> ids = selectedIds.peek();
    if (ids.isEmpty() || !isValidServerId(listId))
        co_return false;
    json::Array recordIds;
    for (qint64 id : ids)
        recordIds.push_back(id);
    json::Object body;
    body["record_ids"] = std::move(recordIds);
    const ApiResponse r = co_await ApiService().postRequest(std::move(body), ApiPath::addPartnersToList(listId), true);
    co_return !r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 201);
}

void MyCompaniesController::launchURL(const QString& url)
{
    CompaniesController::launchURL(url);
}
