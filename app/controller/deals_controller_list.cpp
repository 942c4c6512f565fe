// DealsController: the paged list with its partner scope, the search, the
// selection with the bulk delete and assignment, and the picker list.

#include "controller/access/access_controller.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QTimer>

namespace deals_list {

// Until the role is known the signed-in user counts as a partner.
bool signedInAsPartner()
{
    const auto* access = core::ServiceLocator::instance().find<AccessController>();
    return !access || access->isPartner();
}

} // namespace deals_list

qint64 DealsController::partnerScope() const
{
    if (!deals_list::signedInAsPartner())
        return 0;
    if (Session::partnerId == 0) {
        bool ok = false;
        const qint64 id = KeyValueBox::read(QString::fromLatin1(boxkeys::partnerIdKey)).toLongLong(&ok);
        if (ok && id != 0)
            Session::partnerId = id;
    }
    return Session::partnerId;
}

QString DealsController::dealsUrl(int pageNumber) const
{
    query::ListUrl url(ApiPath::getDeals());
    // This endpoint reads its search form-encoded and always gets one.
    url.formParam(QStringLiteral("search"), searchQuery.peek())
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .page(pageNumber)
        .pageSize(pageSize.peek());
    if (const qint64 partner = partnerScope(); partner != 0)
        url.param(QStringLiteral("partner_id"), QString::number(partner));
    return url.toString();
}

QString DealsController::pickerUrl(int pageNumber, const QString& search)
{
    return query::ListUrl(ApiPath::getDeals())
        .page(pageNumber)
        .pageSize(kPickerPageSize)
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .search(search)
        .toString();
}

QCoro::Task<> DealsController::fetchDeals(bool force, bool loadMore)
{
    auto alive = lifetime().guard();
    if (force) {
        m_firstPage.invalidate();
        m_nextPage.invalidate();
        isLoading = false;
        isLoadingMore = false;
    }
    if (loadMore && !hasMore.peek())
        co_return;
    const int pageNumber = loadMore ? page.peek() + 1 : 1;
    const QString url = dealsUrl(pageNumber);
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    // An equal request on its way is not sent again; any other supersedes it.
    const std::optional<quint64> ticket = slot.begin(url);
    if (!ticket)
        co_return;
    if (loadMore) {
        // The page asked for now replaces a first page on its way.
        m_firstPage.invalidate();
        isLoading = false;
        isLoadingMore = true;
        page = pageNumber;
    } else {
        // A next page of the list being replaced would land in the wrong rows.
        m_nextPage.invalidate();
        isLoadingMore = false;
        isLoading = true;
        hasMore = true;
        deals.clear();
        page = 1;
    }
    errorMessage = QString();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!alive || !slot.finish(*ticket))
        co_return;
    (loadMore ? isLoadingMore : isLoading) = false;
    QString error = r.transportError;
    if (!r.hasTransportError() && r.statusCode != 200)
        error = QStringLiteral("Exception: Failed to load deals");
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
    qCDebug(lcApp).noquote() << errorMessage.peek();
    if (loadMore)
        page = pageNumber - 1;
}

void DealsController::onScrolledToEnd()
{
    if (hasMore.peek() && !isLoadingMore.peek() && !isLoading.peek())
        lifetime().then(fetchDeals(false, true), [] {});
}

void DealsController::onSearchChanged(const QString& text)
{
    if (text == searchQuery.peek())
        return;
    searchQuery = text;
    m_searchDebounce->start();
}

void DealsController::toggleDealSelection(qint64 id)
{
    if (selectedDealIds.peek().contains(id))
        selectedDealIds.removeIf([id](qint64 s) { return s == id; });
    else
        selectedDealIds.append(id);
}

void DealsController::clearDealSelection()
{
    selectedDealIds.clear();
}

QCoro::Task<bool> DealsController::deleteSelectedDeals()
{
    if (isDeleting.peek() || selectedDealIds.peek().isEmpty())
        co_return false;
    auto alive = lifetime().guard();
    isDeleting = true;
    const QList<qint64> ids = selectedDealIds.peek();
    int deleted = 0;
    int failed = 0;
    for (qint64 id : ids) {
        const ApiResponse r = co_await m_service.deleteDeal(id);
        if (!alive)
            co_return false;
        if (r.statusCode == 200 || r.statusCode == 204) {
            deals.removeIf([id](const DealModel& d) { return d.id == id; });
            selectedDealIds.removeIf([id](qint64 s) { return s == id; });
            totalCount = std::max<qint64>(0, totalCount.peek() - 1);
            ++deleted;
        } else {
            ++failed;
        }
    }
    if (failed > 0)
        errorMessage = QStringLiteral("%1 deleted, %2 failed").arg(deleted).arg(failed);
    isDeleting = false;
    co_return deleted > 0;
}

QCoro::Task<bool> DealsController::bulkAssignToPartners(
    QList<qint64> partnerIds, std::optional<QList<qint64>> specificDealIds)
{
    const QList<qint64> ids = specificDealIds ? *specificDealIds : selectedDealIds.peek();
    if (ids.isEmpty())
        co_return false;
    auto alive = lifetime().guard();
    const ApiResponse r = co_await m_service.bulkAssignPartners(ids, partnerIds);
    if (!alive)
        co_return false;
    if (r.hasTransportError()) {
        errorMessage = r.transportError;
        co_return false;
    }
    if (r.statusCode == 200 || r.statusCode == 201) {
        errorMessage = QString();
        co_return true;
    }
    const auto body = json::parse(r.body);
    if (!body) {
        errorMessage = QStringLiteral("FormatException: the answer is no JSON");
        co_return false;
    }
    const json::Value* detail = body->is_object() ? body->get_object().if_contains("detail") : nullptr;
    errorMessage
        = detail && !detail->is_null() ? json::displayText(*detail) : QStringLiteral("Failed to assign partners");
    co_return false;
}

QCoro::Task<QList<DealModel>> DealsController::fetchDealsForPicker(int page, QString search)
{
    auto alive = lifetime().guard();
    const ApiResponse r = co_await ApiService().getRequest(pickerUrl(page, search.trimmed()), true);
    QList<DealModel> rows;
    if (!alive || r.statusCode != 200)
        co_return rows;
    QString error;
    if (auto model = DealResponse::fromBytes(r.body, &error))
        rows = model->results;
    else
        qCDebug(lcApp).noquote() << "DealsController.fetchDealsForPicker error: " << error;
    co_return rows;
}

QCoro::Task<bool> DealsController::assignContactToDeal(qint64 contactId, qint64 dealId)
{
    const ApiResponse r = co_await m_service.assignContact(contactId, dealId);
    co_return r.statusCode == 200 || r.statusCode == 201;
}

QCoro::Task<bool> DealsController::assignCompanyToDeal(qint64 companyId, qint64 dealId)
{
    const ApiResponse r = co_await m_service.assignCompany(companyId, dealId);
    co_return r.statusCode == 200 || r.statusCode == 201;
}
