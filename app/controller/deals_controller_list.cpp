// DealsController: the list with its partner scope and the deal filter's
// loads, the search, the bulk delete and assignment, and the picker list.

#include "controller/access/access_controller.h"
#include "controller/deals_controller.h"
#include "controller/list/search_debounce.h"
#include "models/paged_read.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/endpoint.h"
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

// Returns 0 when there is no partner id to apply. For a partner the id comes from Session, and the
// first call that finds it empty reads the stored text and keeps the number. A text that is no
// number, or is 0, is not kept, so the next call reads again.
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

QString DealsController::dealsUrl(int pageNumber, const QString& search) const
{
    query::ListUrl url(ApiPath::getDeals());
    // This endpoint reads its search form-encoded and always gets one.
    url.formParam(QStringLiteral("search"), search)
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .page(pageNumber)
        .pageSize(all.state.pageSize.peek());
    if (const qint64 partner = partnerScope(); partner != 0)
        url.param(QStringLiteral("partner_id"), QString::number(partner));
    return url.toString();
}

// Expects filterQuery already encoded, as encoded() takes it. Unlike dealsUrl it adds no
// partner_id of its own.
QString DealsController::filteredUrl(const QString& filterQuery, int pageNumber, const QString& search) const
{
    // The search of a filtered list is the one typed above it.
    return query::ListUrl(ApiPath::getDeals())
        .encoded(filterQuery)
        .search(search)
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .page(pageNumber)
        .pageSize(all.state.pageSize.peek())
        .toString();
}

// The filter being loaded goes before the confirmed one, and both before the plain list: with
// filter A shown and B just requested, the address is built for B.
QString DealsController::rowsUrl(int page, const QString& search) const
{
    if (m_pendingFilter)
        return filteredUrl(*m_pendingFilter, page, search);
    if (isFiltered.peek())
        return filteredUrl(m_filterQuery, page, search);
    return dealsUrl(page, search);
}

// Independent of the list's filter and page size. kPickerPageSize is also what fetchDealsForPicker
// hands to the row reader, so the two must stay the same.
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
    // Cancelling first keeps a load that is still running from standing in for the forced one.
    if (force)
        all.cancel();
    co_await all.loadOrMore(loadMore);
}

void DealsController::onScrolledToEnd()
{
    const core::ListStateBase& s = all.state;
    // Scrolling can report the end repeatedly; the checks keep that from asking for a page while
    // one is loading or when no more rows exist.
    if (s.hasMore.peek() && !s.isLoadingMore.peek() && !s.isLoading.peek())
        lifetime().start(all.loadMore());
}

void DealsController::onSearchChanged(const QString& text)
{
    if (text == all.state.searchText.peek())
        return;
    // The search's answer is its first page.
    all.state.page = 1;
    searchAsTyped(all.state, m_searchDebounce, text);
}

// Loads a filtered page and confirms the filter only once that page has arrived. Until then
// m_filterQuery and isFiltered describe the earlier list, which is what remains in force if the
// load fails or is superseded.
QCoro::Task<> DealsController::loadFiltered(QString filterQuery, int page)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    // Pages count from 1, so 0 or a negative number becomes 1.
    page = std::max(1, page);
    if (filterQuery.isEmpty()) {
        // Nothing chosen: the plain list, with its partner scope.
        clearFilter();
        co_await all.load(page);
        co_return;
    }
    // Built before the load with the current search text, to recognise this load's answer
    // afterwards.
    const QString url = filteredUrl(filterQuery, page, all.state.searchText.peek());
    // Only this load asks for the filtered address; a page jump meanwhile
    // asks for its own, and supersedes this one.
    m_pendingFilter = filterQuery;
    // A QCoro task starts running when it is called, so the load reads m_pendingFilter through
    // rowsUrl before the reset below. Awaiting it first would leave the pending filter set for
    // other loads.
    QCoro::Task<> load = all.load(page);
    m_pendingFilter.reset();
    co_await std::move(load);
    if (!alive)
        co_return;
    // Comparing addresses shows whether the answer on display is this load's or that of a later
    // page jump or search.
    if (all.answeredUrl() == url && all.state.error.peek().isEmpty()) {
        m_filterQuery = filterQuery;
        isFiltered = true;
    }
}

// Only changes the state; the caller starts the load that shows the plain list.
void DealsController::clearFilter()
{
    m_filterQuery.clear();
    isFiltered = false;
}

BulkTexts DealsController::dealDeleteTexts()
{
    return { QStringLiteral("deleted"), QStringLiteral("Deal deleted successfully"),
        QStringLiteral("Deals deleted successfully"), QStringLiteral("Failed to delete deals") };
}

QCoro::Task<EndpointReply> DealsController::removeDeal(qint64 id)
{
    // The temporary service lives until the whole expression ends, so it outlasts the wait for the
    // reply.
    co_return co_await DealService().deleteDeal(id);
}

QCoro::Task<BulkOutcome> DealsController::deleteRows(QList<qint64> ids)
{
    co_return co_await bulk::deleteRowsKeepingError(all.state, isDeleting, std::move(ids), &DealsController::removeDeal,
        errorMessage, dealDeleteTexts(), lifetime().guard());
}

QCoro::Task<bool> DealsController::bulkAssignToPartners(
    QList<qint64> partnerIds, std::optional<QList<qint64>> specificDealIds)
{
    // A given list goes before the selection even when it is empty: it then returns false instead
    // of falling back to the selected rows.
    const QList<qint64> ids = specificDealIds ? *specificDealIds : all.state.selectedIds.peek();
    if (ids.isEmpty())
        co_return false;
    auto alive = lifetime().guard();
    const EndpointReply reply = co_await m_service.bulkAssignPartners(ids, partnerIds);
    if (!alive)
        co_return false;
    errorMessage = reply.error;
    co_return reply.ok();
}

QCoro::Task<Result<QList<DealModel>>> DealsController::fetchDealsForPicker(int page, QString search)
{
    auto alive = lifetime().guard();
    const EndpointReply reply
        = co_await endpoint::list(pickerUrl(page, search.trimmed()), QStringLiteral("Failed to load deals"));
    Result<QList<DealModel>> out;
    // With the controller gone the result is returned as constructed, with neither rows nor an
    // error filled in.
    if (!alive)
        co_return out;
    if (!reply.ok()) {
        out.error = reply.error;
        co_return out;
    }
    // No member is used after this second wait, so the guard need not be checked again.
    paged::BodyRead<QList<DealModel>> read = co_await paged::readRows<DealModel>(reply.body, kPickerPageSize,
        [](const QByteArray& body, QString* e) { return DealResponse::fromBytes(body, e); });
    if (read.page) {
        out.value = std::move(*read.page);
    } else {
        qCDebug(lcApp).noquote() << "DealsController.fetchDealsForPicker error: " << read.error;
        out.error = QStringLiteral("Failed to load deals");
    }
    co_return out;
}

QCoro::Task<bool> DealsController::assignContactToDeal(qint64 contactId, qint64 dealId)
{
    // Nothing of the controller is used after the wait, so no guard is taken. A refusal and a
    // transport failure both give false, and errorMessage stays as it was.
    const EndpointReply r = co_await m_service.assignContact(contactId, dealId);
    co_return r.ok();
}

QCoro::Task<bool> DealsController::assignCompanyToDeal(qint64 companyId, qint64 dealId)
{
    const EndpointReply r = co_await m_service.assignCompany(companyId, dealId);
    co_return r.ok();
}
