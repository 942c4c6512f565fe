/*
 * Loads leads through a record list whose address joins paging, the stored filter query and the
 * current search. Filter edits only raise a pending flag; applyLeadFilters turns them into
 * filterQuery, rebuilds the chips and reloads from the first page. Removing one chip takes that
 * same path, while clearing resets the query and reloads directly. Deletes and stage changes go to
 * the lead service and then alter the loaded rows.
 */
#include "controller/my_leads_controller.h"

#include "controller/list/paged_bytes_reader.h"
#include "controller/list/search_debounce.h"
#include "controller/leads_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/country_catalogue.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QTimer>

MyLeadsController::MyLeadsController()
    : list(RecordList<Lead>::Config {})
{
    RecordList<Lead>::Config& c = list.config();
    c.paging = Paging::Append;
    // The address carries the typed search (and the filter) itself.
    c.url = [this](int page, int, const QString& search) { return myLeadsUrl(page, search); };
    c.read = &readPageBytes<Lead, LeadsModel>;
    c.failureText = QStringLiteral("Failed to load my leads");
    c.errorPrefix = QStringLiteral("Error loading my leads: ");
    c.serverReason = false;
    // Kept equal to the size myLeadsUrl sends, which uses kPageSize and ignores the size argument
    // it is offered.
    list.state.pageSize = kPageSize;
    m_searchDebounce
        = searchDebounce(this, QStringLiteral("myLeadsSearchDebounce"), LeadsController::kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(list.load()); });
}

MyLeadsController::~MyLeadsController() = default;

void MyLeadsController::onInit()
{
    const QStringList names = CountryCatalogue::countryNames();
    if (names.isEmpty())
        qCDebug(lcApp) << "MyLeadsController: Error loading countries: no names";
    // With no names the list is assigned empty and only the log tells of it.
    countries.assign(names);
    // The watch is tied to m_watchers, a lifetime of its own, and any filter change it reports
    // marks the filters as not yet applied.
    filters.watch(m_watchers, [this] { hasPendingFilterChanges = true; });
}

void MyLeadsController::onClose()
{
    m_searchDebounce->stop();
    list.cancel();
}

QString MyLeadsController::myLeadsUrl(int pageNumber, const QString& search) const
{
    query::ListUrl url(ApiPath::getRecords());
    url.page(pageNumber)
        .pageSize(kPageSize)
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .param(QStringLiteral("all"), QStringLiteral("true"));
    // The filter query holds no search: the current one is added once.
    if (filterQuery && !filterQuery->isEmpty())
        url.encoded(*filterQuery);
    url.search(search);
    return url.toString();
}

QCoro::Task<> MyLeadsController::fetchMyLeads(bool loadMore)
{
    co_await list.loadOrMore(loadMore);
}

QCoro::Task<> MyLeadsController::refreshMyLeads()
{
    co_await fetchMyLeads();
}

void MyLeadsController::onSearchChanged(const QString& text)
{
    searchAsTyped(list.state, m_searchDebounce, text);
}

QCoro::Task<> MyLeadsController::applyLeadFilters()
{
    auto alive = lifetime().guard();
    isApplyingFilters = true;
    // The search is added by every load, not kept here.
    filterQuery = filters.queryParts(QString()).join(u'&');
    filtersApplied = true;
    calculateAppliedFilters();
    co_await refreshMyLeads();
    // After the wait the controller may be gone, so the flags are reset only while it lives.
    if (!alive)
        co_return;
    hasPendingFilterChanges = false;
    isApplyingFilters = false;
}

void MyLeadsController::calculateAppliedFilters()
{
    // The words of the all-leads list's options, when it is there.
    appliedFilters.assign(
        filters.chips(LeadsController::chipLabels(core::ServiceLocator::instance().find<LeadsController>())));
}

void MyLeadsController::removeAppliedFilter(const QString& key, const std::optional<QString>& value)
{
    // With no value given, the key alone is passed on. The reload then sends the query rebuilt
    // from what is left in the filters.
    filters.remove(key, value);
    lifetime().then(applyLeadFilters(), [] {});
}

void MyLeadsController::clearLeadFilter()
{
    filters.clear();
    // Reset before the refresh starts, or the new address would still carry the old filter.
    filterQuery.reset();
    filtersApplied = false;
    hasPendingFilterChanges = false;
    lifetime().then(refreshMyLeads(), [] {});
    calculateAppliedFilters();
}

QCoro::Task<BulkOutcome> MyLeadsController::deleteRows(QList<qint64> ids)
{
    co_return co_await bulk::deleteRowsOnce(
        list.state, isDeleting, std::move(ids),
        [](qint64 id) -> QCoro::Task<EndpointReply> { co_return co_await LeadService().deleteLead(id); },
        lifetime().guard());
}

QCoro::Task<> MyLeadsController::updateBusinessStageWithId(qint64 id, json::Object fields)
{
    auto alive = lifetime().guard();
    auto sending = lead_rows::sendStage(m_service, id, fields, "id");
    const bool saved = co_await std::move(sending);
    if (!alive)
        co_return;
    if (saved)
        lead_rows::patchStage(list.state.rows, id, fields);
    lead_rows::toastStage(saved);
}
