/*
 * Keeps one server page of deals at a time and changes it through the service. The record list
 * calls myDealsUrl for each address, and both the debounce timer and fetchMyDeals load through
 * that list. Deleting borrows the removal call of DealsController, while an update writes the
 * server's answer back into its row.
 */
#include "controller/my_deals_controller.h"

#include "controller/list/paged_bytes_reader.h"
#include "controller/list/search_debounce.h"
#include "controller/deals_controller.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/query_encoder.h"

#include <QTimer>

MyDealsController::MyDealsController()
    : list(RecordList<DealModel>::Config {})
{
    RecordList<DealModel>::Config& c = list.config();
    c.paging = Paging::OnePage;
    // The size argument is ignored because myDealsUrl reads the page size from the list's state.
    c.url = [this](int page, int, const QString& search) { return myDealsUrl(page, search); };
    c.read = &readPageBytes<DealModel, DealResponse>;
    c.failureText = QStringLiteral("Failed to load my deals");
    c.errorPrefix = QStringLiteral("Error loading deals: ");
    c.serverReason = false;

    m_searchDebounce
        = searchDebounce(this, QStringLiteral("myDealsSearchDebounce"), DealsController::kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(list.load()); });
}

MyDealsController::~MyDealsController() = default;

void MyDealsController::onClose()
{
    m_searchDebounce->stop();
    list.cancel();
}

QString MyDealsController::myDealsUrl(int pageNumber, const QString& search) const
{
    return query::ListUrl(ApiPath::getDeals())
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .page(pageNumber)
        .pageSize(list.state.pageSize.peek())
        .search(search)
        .toString();
}

QCoro::Task<> MyDealsController::fetchMyDeals(bool loadMore)
{
    co_await list.loadOrMore(loadMore);
}

void MyDealsController::onSearchChanged(const QString& text)
{
    // Checked before searchAsTyped receives the new text; unchanged text keeps the current page,
    // so someone on page 3 stays there.
    if (text != list.state.searchText.peek())
        list.state.page = 1; // the search's answer is its first page
    searchAsTyped(list.state, m_searchDebounce, text);
}

QCoro::Task<BulkOutcome> MyDealsController::deleteRows(QList<qint64> ids)
{
    co_return co_await bulk::deleteRowsOnce(
        list.state, isDeleting, std::move(ids), &DealsController::removeDeal, lifetime().guard());
}

QCoro::Task<bool> MyDealsController::updateDeal(qint64 id, json::Object body)
{
    auto alive = lifetime().guard();
    const EndpointReply r = co_await m_service.updateDeal(id, std::move(body));
    // The guard is tested first, since the list below belongs to this controller.
    if (!alive || !r.ok())
        co_return false;
    const auto object = json::parseObject(r.body);
    const auto deal = object ? DealModel::fromJson(*object) : std::nullopt;
    // The row is built from the server's reply, not from the sent body. A reply that cannot be
    // read as a deal gives false and leaves the old row, even though the request itself succeeded.
    if (!deal)
        co_return false;
    list.state.replaceRow(id, *deal);
    co_return true;
}
