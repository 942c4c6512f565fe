#include "controller/master_contacts_controller.h"

#include "core/navigator.h"
#include "service/api_path.h"
#include "service/api_service.h"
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
    QString url = ApiPath::getMasterContacts() + QStringLiteral("?page=") + QString::number(page)
        + QStringLiteral("&page_size=") + QString::number(kPageSize);
    if (!search.isEmpty())
        url += QStringLiteral("&search=") + query::encodeComponent(search);
    return url + filterParams;
}

QCoro::Task<> MasterContactsController::fetchMasterContacts(bool loadMore)
{
    QPointer<MasterContactsController> self(this);
    const QString suffix = filter.generateFilterParams();
    std::optional<quint64> ticket;
    if (loadMore) {
        if (m_nextPage.isRunning())
            co_return;
        if (!hasMore.peek()) {
            isLoadingMore = false;
            refreshController.loadComplete();
            refreshController.loadNoData();
            co_return;
        }
        ticket = m_nextPage.begin();
        m_firstPage.invalidate();
        isLoading = false;
        isLoadingMore = true;
        ++currentPage;
    } else {
        ticket = m_firstPage.begin(masterContactsUrl(1, searchQuery.peek(), suffix));
        if (!ticket)
            co_return;
        m_nextPage.invalidate();
        isLoadingMore = false;
        isLoading = true;
        currentPage = 1;
        hasMore = true;
        contacts.clear();
    }
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    errorMessage = QString();
    const int page = currentPage;

    const ApiResponse r = co_await ApiService().getRequest(masterContactsUrl(page, searchQuery.peek(), suffix), true);
    if (!self || !slot.finish(*ticket))
        co_return;
    if (r.hasTransportError()) {
        if (loadMore)
            --currentPage;
        errorMessage = r.transportError;
    } else if (r.statusCode != 200) {
        if (loadMore)
            --currentPage;
        errorMessage = QStringLiteral("Server error");
    } else {
        QString error;
        const auto model = ContactModel::fromBytes(r.body, &error);
        if (!model) {
            if (loadMore)
                --currentPage;
            errorMessage = error;
        } else {
            if (loadMore) {
                contacts.append(model->results);
            } else {
                contacts.assign(model->results);
                totalCount = model->count;
            }
            hasMore = model->results.size() == kPageSize;
        }
    }
    if (loadMore) {
        isLoadingMore = false;
        refreshController.loadComplete();
        if (!hasMore.peek())
            refreshController.loadNoData();
    } else {
        isLoading = false;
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
