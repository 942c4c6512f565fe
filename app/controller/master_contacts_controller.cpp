#include "controller/master_contacts_controller.h"

#include "controller/paged_list.h"
#include "core/navigator.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/service_result.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QPointer>
#include <QTimer>
#include <QVariantMap>

namespace {
constexpr int kMasterContactsControllerSearchDebounceMs = 500;
}

MasterContactsController::MasterContactsController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("searchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kMasterContactsControllerSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        currentPage = 1;
        hasMore = true;
        QCoro::connect(fetchMasterContacts(), this, [] {});
    });
}

MasterContactsController::~MasterContactsController() = default;

void MasterContactsController::onInit()
{
    QCoro::connect(fetchMasterContacts(), this, [] {});
}

void MasterContactsController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
}

QString MasterContactsController::masterContactsUrl(int page, const QString& search, const QString& filterParams)
{
    return query::ListUrl(ApiPath::getMasterContacts())
        .page(page)
        .pageSize(kPageSize)
        .search(search)
        .encoded(filterParams)
        .toString();
}

QCoro::Task<> MasterContactsController::fetchMasterContacts(bool loadMore)
{
    QPointer<MasterContactsController> self(this);
    const QString suffix = filter.generateFilterParams();
    if (loadMore && !m_nextPage.isRunning() && !hasMore.peek()) {
        isLoadingMore = false;
        refreshController.loadComplete();
        refreshController.loadNoData();
        co_return;
    }
    const std::optional<quint64> ticket = paged_list::begin(
        *this, contacts, m_firstPage, m_nextPage, loadMore, masterContactsUrl(1, searchQuery.peek(), suffix));
    if (!ticket)
        co_return;
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    const int page = currentPage;

    const ApiResponse r = co_await ApiService().getRequest(masterContactsUrl(page, searchQuery.peek(), suffix), true);
    if (!self || !slot.finish(*ticket))
        co_return;
    Result<ContactModel> result;
    if (r.hasTransportError()) {
        result.error = r.transportError;
    } else if (r.statusCode != 200) {
        result.error = QStringLiteral("Server error");
    } else {
        result.value = ContactModel::fromBytes(r.body, &result.error);
    }
    paged_list::finish(*this, contacts, loadMore, result, kPageSize, QStringLiteral("master contacts"),
        { .plainError = true, .totalFromFirstPage = true });
    if (loadMore) {
        refreshController.loadComplete();
        if (!hasMore.peek())
            refreshController.loadNoData();
    } else {
        refreshController.refreshCompleted();
    }
    qCDebug(lcApp) << "fetchMasterContacts page" << page << "rows" << contacts.peek().size();
}

QCoro::Task<> MasterContactsController::refreshMasterContacts()
{
    currentPage = 1;
    hasMore = true;
    co_await fetchMasterContacts();
}

void MasterContactsController::onSearchChanged(const QString& text)
{
    searchQuery = text;
    m_searchDebounce->start(); // restarts: only the last keystroke's timer fires
}

QCoro::Task<> MasterContactsController::applyMasterContactsFilters()
{
    filter.calculateAppliedFilters();
    co_await fetchMasterContacts();
}

QCoro::Task<> MasterContactsController::clearMasterContactsFilter()
{
    filter.clear();
    co_await fetchMasterContacts();
}

void MasterContactsController::clearSelection()
{
    selectedIds.clear();
}

void MasterContactsController::onContactTap(const ContactData& contact)
{
    core::Navigator::instance().to(QStringLiteral("/contact-profile"),
        QVariantMap { { QStringLiteral("id"), contact.id }, { QStringLiteral("isFromMaster"), true } });
}
