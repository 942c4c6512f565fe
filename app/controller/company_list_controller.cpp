#include "controller/company_list_controller.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "service/company_list_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

CompanyListController::CompanyListController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("searchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        currentPage = 1;
        hasMore = true;
        QCoro::connect(fetchCompanyLists(), this, [] {});
    });
    searchQuery.changes(lifetime(), [this](const QString&) { m_searchDebounce->start(); });
}

CompanyListController::~CompanyListController() = default;

void CompanyListController::onInit()
{
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        QCoro::connect(fetchCompanyLists(), this, [] {});
}

void CompanyListController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
}

QString CompanyListController::companyListsUrl(int page, const QString& search)
{
    return query::ListUrl(ApiPath::getContactLists())
        .encoded(QStringLiteral("source_model=lead.Company"))
        .page(page)
        .pageSize(kPageSize)
        .search(search)
        .encoded(QStringLiteral("ordering=-created_on"))
        .toString();
}

QCoro::Task<> CompanyListController::fetchCompanyLists(bool loadMore)
{
    QPointer<CompanyListController> self(this);
    std::optional<quint64> ticket;
    if (!loadMore) {
        ticket = m_firstPage.begin(companyListsUrl(1, searchQuery.peek()));
        if (!ticket)
            co_return;
        m_nextPage.invalidate();
        isLoadingMore = false;
        isLoading = true;
        currentPage = 1;
        hasMore = true;
        companyLists.clear();
    } else {
        if (m_nextPage.isRunning())
            co_return;
        ticket = m_nextPage.begin();
        isLoadingMore = true;
        ++currentPage;
    }
    errorMessage = QString();
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    const ApiResponse r = co_await ApiService().getRequest(companyListsUrl(currentPage, searchQuery.peek()), true);
    if (!self || !slot.finish(*ticket))
        co_return;
    QString error;
    std::optional<CompanyListResponse> reply;
    if (r.hasTransportError()) {
        error = r.transportError;
    } else if (r.statusCode != 200) {
        error = QStringLiteral("Exception: Failed to load company lists");
    } else if (const auto body = json::parseObject(r.body, &error)) {
        reply = CompanyListResponse::fromJson(*body, &error);
    }
    if (reply) {
        if (loadMore) {
            companyLists.append(reply->results);
        } else {
            companyLists.assign(reply->results);
            totalCount = reply->count;
        }
        applySort(selectedSort.peek());
        hasMore = reply->hasNext();
    } else {
        errorMessage = QStringLiteral("Error loading company lists: ") + error;
        qCDebug(lcApp).noquote() << errorMessage.peek();
        if (loadMore)
            --currentPage;
    }
    if (loadMore)
        isLoadingMore = false;
    else
        isLoading = false;
}

void CompanyListController::applySort(const QString& option)
{
    QList<CompanyList> lists = companyLists.peek();
    if (option == QStringLiteral("Recently Added")) {
        std::stable_sort(lists.begin(), lists.end(), [](const CompanyList& a, const CompanyList& b) {
            const QString x = a.createdOn.value_or(QString());
            const QString y = b.createdOn.value_or(QString());
            return x > y;
        });
    } else if (option == QStringLiteral("Name (A\u2013Z)") || option == QStringLiteral("Name (Z\u2013A)")) {
        const bool ascending = option == QStringLiteral("Name (A\u2013Z)");
        std::stable_sort(lists.begin(), lists.end(), [ascending](const CompanyList& a, const CompanyList& b) {
            const QString x = a.name.toLower();
            const QString y = b.name.toLower();
            return ascending ? x < y : x > y;
        });
    }
    companyLists.update([&lists](QList<CompanyList>& held) { held = std::move(lists); });
}

QCoro::Task<> CompanyListController::refreshCompanyLists()
{
    co_await fetchCompanyLists();
}

QCoro::Task<> CompanyListController::loadMoreLists()
{
    if (hasMore.peek() && !isLoadingMore.peek())
        co_await fetchCompanyLists(true);
}

void CompanyListController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

void CompanyListController::clearSearch()
{
    searchController.clear();
    searchQuery = QString();
}

void CompanyListController::toggleSelectionMode()
{
    isSelectionMode = !isSelectionMode.peek();
    if (!isSelectionMode.peek())
        selectedListIds.clear();
}

void CompanyListController::toggleListSelection(qint64 id)
{
    if (selectedListIds.peek().contains(id))
        selectedListIds.removeIf([id](qint64 v) { return v == id; });
    else
        selectedListIds.append(id);
}

void CompanyListController::clearSelection()
{
    selectedListIds.clear();
    isSelectionMode = false;
}

QCoro::Task<bool> CompanyListController::deleteSelectedLists()
{
    if (isDeleting.peek() || selectedListIds.peek().isEmpty())
        co_return false;
    QPointer<CompanyListController> self(this);
    isDeleting = true;
    errorMessage = QString();
    const QList<qint64> ids = selectedListIds.peek();
    int deleted = 0;
    int failed = 0;
    for (qint64 id : ids) {
        if (!isValidServerId(id)) {
            ++failed;
            continue;
        }
        const ApiResponse r = co_await ApiService().deleteRequest(ApiPath::getCompanyListById(id));
        if (!self)
            co_return false;
        if (!r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 204)) {
            companyLists.removeIf([id](const CompanyList& l) { return l.id == id; });
            selectedListIds.removeIf([id](qint64 v) { return v == id; });
            ++deleted;
        } else {
            ++failed;
        }
    }
    // Told only when some went and some stayed: a delete where none went
    // leaves the screens their own words.
    if (failed > 0 && deleted > 0)
        errorMessage = QStringLiteral("%1 deleted, %2 failed").arg(deleted).arg(failed);
    if (selectedListIds.peek().isEmpty())
        isSelectionMode = false;
    isDeleting = false;
    co_return deleted > 0;
}

// ---- One list ------------------------------------------------------------------

QCoro::Task<> CompanyListDetailController::fetchCompanyListDetail(qint64 id)
{
    // The same list on its way is not asked for again; another supersedes it.
    const std::optional<quint64> ticket = m_load.begin(QString::number(id));
    if (!ticket)
        co_return;
    QPointer<CompanyListDetailController> self(this);
    isLoading = true;
    errorMessage = QString();
    qCDebug(lcApp) << "CompanyListDetailController: Fetching company list detail for id:" << id;
    auto result = co_await CompanyListService().fetchCompanyListById(id);
    if (!self || !m_load.finish(*ticket))
        co_return;
    if (result.ok()) {
        filteredRecords.assign(result.value->listRecords);
        qCDebug(lcApp).noquote() << "Loaded company list:" << result.value->listName << "with"
                                 << result.value->listRecords.size() << "records";
        listDetail = std::move(result.value);
    } else {
        errorMessage = QStringLiteral("Error loading company list: ") + result.error;
        qCDebug(lcApp).noquote() << "Error in fetchCompanyListDetail: " << result.error;
    }
    isLoading = false;
}

QCoro::Task<> CompanyListDetailController::refreshCompanyListDetail()
{
    if (const auto& held = listDetail.peek())
        co_await fetchCompanyListDetail(held->id);
}

void CompanyListDetailController::onSearchChanged(const QString& text)
{
    searchQuery = text;
    filterRecords();
}

void CompanyListDetailController::clearSearch()
{
    searchController.clear();
    searchQuery = QString();
    filterRecords();
}

void CompanyListDetailController::filterRecords()
{
    const auto& detail = listDetail.peek();
    if (!detail) {
        filteredRecords.clear();
        return;
    }
    const QString q = searchQuery.peek().toLower().trimmed();
    if (q.isEmpty()) {
        filteredRecords.assign(detail->listRecords);
        return;
    }
    QList<CompanyListRecord> found;
    for (const CompanyListRecord& r : detail->listRecords) {
        if (!r.recordData)
            continue;
        const CompanyRecordData& d = *r.recordData;
        for (const auto& text : { d.name, d.website, d.contactPerson, d.email })
            if (text.value_or(QString()).toLower().contains(q)) {
                found.append(r);
                break;
            }
    }
    filteredRecords.assign(found);
}
