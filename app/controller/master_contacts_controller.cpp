/*
 * Loads the master contacts page by page into a shared record list and opens the profile of a
 * tapped row. The URL is built from the page, the search text and the filter object's current
 * values, so a filter change takes effect only with the next fetch. The start, the search timer, a
 * refresh and the filter actions all load through fetchMasterContacts.
 */
#include "controller/master_contacts_controller.h"

#include "controller/list/paged_bytes_reader.h"
#include "controller/list/search_debounce.h"
#include "controller/list/refreshed_list.h"
#include "core/navigator.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QPointer>
#include <QTimer>
#include <QVariantMap>

namespace {
constexpr int kMasterContactsControllerSearchDebounceMs = 500;
}

MasterContactsController::MasterContactsController()
    : contacts(RecordList<ContactData>::Config {})
{
    RecordList<ContactData>::Config& c = contacts.config();
    c.paging = Paging::Append;
    // The suffix is generated on each call, so later pages follow whatever the filter holds at
    // that moment.
    c.url = [this](int page, int, const QString& search) {
        return masterContactsUrl(page, search, filter.generateFilterParams());
    };
    c.read = &readPageBytes<ContactData, ContactModel>;
    // More pages exactly when a full page came.
    c.moreOnFullPage = true;
    c.failureText = QStringLiteral("Server error");
    c.serverReason = false;

    m_searchDebounce
        = searchDebounce(this, QStringLiteral("searchDebounce"), kMasterContactsControllerSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchMasterContacts(), this, [] {}); });
}

MasterContactsController::~MasterContactsController() = default;

void MasterContactsController::onInit()
{
    QCoro::connect(fetchMasterContacts(), this, [] {});
}

void MasterContactsController::onClose()
{
    // Stopping the timer before the cancel keeps a pending search from starting another load.
    m_searchDebounce->stop();
    contacts.cancel();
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
    // The controller may be gone when the load returns, so the log line below reads its members
    // only while the guard holds.
    const core::Lifetime::Guard alive = lifetime().guard();
    co_await loadUnderRefresher(contacts, loadMore, refreshController, errorMessage, alive);
    if (alive)
        qCDebug(lcApp) << "fetchMasterContacts page" << contacts.state.page.peek() << "rows"
                       << contacts.state.rows.peek().size();
}

QCoro::Task<> MasterContactsController::refreshMasterContacts()
{
    co_await fetchMasterContacts();
}

void MasterContactsController::onSearchChanged(const QString& text)
{
    searchAsTyped(contacts.state, m_searchDebounce, text);
}

QCoro::Task<> MasterContactsController::applyMasterContactsFilters()
{
    // The chips are rebuilt before the load, so they show the new filter even if the request
    // fails.
    filter.calculateAppliedFilters();
    co_await fetchMasterContacts();
}

QCoro::Task<> MasterContactsController::clearMasterContactsFilter()
{
    filter.clear();
    co_await fetchMasterContacts();
}

void MasterContactsController::onContactTap(const ContactData& contact)
{
    // The isFromMaster flag goes along with the id, because the id alone doesn't say which contact
    // list the row came from.
    core::Navigator::instance().to(QStringLiteral("/contact-profile"),
        QVariantMap { { QStringLiteral("id"), contact.id }, { QStringLiteral("isFromMaster"), true } });
}
