#include "controller/my_deals_controller.h"

#include "controller/deals_controller.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QTimer>

MyDealsController::MyDealsController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("myDealsSearchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(DealsController::kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        page = 1;
        hasMore = true;
        lifetime().then(fetchMyDeals(), [] {});
    });
}

MyDealsController::~MyDealsController() = default;

void MyDealsController::onInit()
{
    searchQuery.changes(m_watchers, [this](const QString&) { m_searchDebounce->start(); });
}

void MyDealsController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
}

QString MyDealsController::myDealsUrl(int pageNumber) const
{
    return query::ListUrl(ApiPath::getDeals())
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .page(pageNumber)
        .pageSize(pageSize.peek())
        .search(searchQuery.peek())
        .toString();
}

QCoro::Task<> MyDealsController::fetchMyDeals(bool loadMore)
{
    auto alive = lifetime().guard();
    const int pageNumber = loadMore ? page + 1 : 1;
    const QString url = myDealsUrl(pageNumber);
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    const std::optional<quint64> ticket = slot.begin(url);
    if (!ticket)
        co_return;
    if (loadMore) {
        m_firstPage.invalidate();
        isLoading = false;
        isLoadingMore = true;
        page = pageNumber;
    } else {
        m_nextPage.invalidate();
        isLoadingMore = false;
        isLoading = true;
        page = 1;
        hasMore = true;
        deals.clear();
    }
    errorMessage = QString();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!alive || !slot.finish(*ticket))
        co_return;
    (loadMore ? isLoadingMore : isLoading) = false;
    QString error = r.transportError;
    if (!r.hasTransportError() && r.statusCode != 200)
        error = QStringLiteral("Failed to load my deals");
    if (error.isEmpty()) {
        if (auto model = DealResponse::fromBytes(r.body, &error)) {
            if (loadMore) {
                deals.append(model->results);
            } else {
                deals.assign(model->results);
                totalCount = model->count;
            }
            hasMore = model->hasNext();
            co_return;
        }
    }
    errorMessage = QStringLiteral("Error loading deals: ") + error;
    qCDebug(lcApp).noquote() << "fetchMyDeals error:" << error;
    if (loadMore)
        page = pageNumber - 1;
}

void MyDealsController::onSearchChanged(const QString& text)
{
    searchQuery = text;
}

void MyDealsController::toggleDealSelection(qint64 id)
{
    if (selectedDealIds.peek().contains(id))
        selectedDealIds.removeIf([id](qint64 s) { return s == id; });
    else
        selectedDealIds.append(id);
}

void MyDealsController::clearSelection()
{
    selectedDealIds.clear();
}

QCoro::Task<bool> MyDealsController::deleteSelectedDeals()
{
    if (isDeleting.peek() || selectedDealIds.peek().isEmpty())
        co_return false;
    auto alive = lifetime().guard();
    isDeleting = true;
    const QList<qint64> ids = selectedDealIds.peek();
    int deleted = 0;
    for (qint64 id : ids) {
        const ApiResponse r = co_await m_service.deleteDeal(id);
        if (!alive)
            co_return false;
        if (r.statusCode == 200 || r.statusCode == 204) {
            deals.removeIf([id](const DealModel& d) { return d.id == id; });
            selectedDealIds.removeIf([id](qint64 s) { return s == id; });
            totalCount = std::max<qint64>(0, totalCount.peek() - 1);
            ++deleted;
        }
    }
    isDeleting = false;
    co_return deleted > 0;
}

QCoro::Task<bool> MyDealsController::updateDeal(qint64 id, json::Object body)
{
    auto alive = lifetime().guard();
    const ApiResponse r = co_await m_service.updateDeal(id, std::move(body));
    if (!alive || r.statusCode != 200)
        co_return false;
    const auto object = json::parseObject(r.body);
    const auto deal = object ? DealModel::fromJson(*object) : std::nullopt;
    if (!deal)
        co_return false;
    const QList<DealModel>& rows = deals.peek();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).id == id) {
            deals.replace(i, *deal);
            break;
        }
    co_return true;
}
