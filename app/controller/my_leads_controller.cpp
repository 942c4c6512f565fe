#include "controller/my_leads_controller.h"

#include "controller/leads_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "utils/country_catalogue.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QTimer>

MyLeadsController::MyLeadsController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("myLeadsSearchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(LeadsController::kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        page = 1;
        hasMore = true;
        lifetime().then(fetchMyLeads(), [] {});
    });
}

MyLeadsController::~MyLeadsController() = default;

void MyLeadsController::onInit()
{
    searchText.changes(m_watchers, [this](const QString&) { m_searchDebounce->start(); });
    const QStringList names = CountryCatalogue::countryNames();
    if (names.isEmpty())
        qCDebug(lcApp) << "MyLeadsController: Error loading countries: no names";
    countries.assign(names);
    filters.watch(m_watchers, [this] { hasPendingFilterChanges = true; });
}

void MyLeadsController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
}

QString MyLeadsController::myLeadsUrl(int pageNumber) const
{
    query::ListUrl url(ApiPath::getRecords());
    url.page(pageNumber)
        .pageSize(kPageSize)
        .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
        .param(QStringLiteral("all"), QStringLiteral("true"));
    // The filter query holds no search: the current one is added once.
    if (filterQuery && !filterQuery->isEmpty())
        url.encoded(*filterQuery);
    url.search(searchText.peek());
    return url.toString();
}

QCoro::Task<> MyLeadsController::fetchMyLeads(bool loadMore)
{
    auto alive = lifetime().guard();
    const int pageNumber = loadMore ? page + 1 : 1;
    const QString url = myLeadsUrl(pageNumber);
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    const std::optional<quint64> ticket = slot.begin(url);
    if (!ticket)
        co_return;
    if (loadMore) {
        isLoadingMore = true;
        page = pageNumber;
    } else {
        m_nextPage.invalidate();
        isLoadingMore = false;
        isLoading = true;
        page = 1;
        hasMore = true;
        leads.clear();
    }
    errorText = QString();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!alive || !slot.finish(*ticket))
        co_return;
    (loadMore ? isLoadingMore : isLoading) = false;
    QString error = r.transportError;
    if (!r.hasTransportError() && r.statusCode != 200)
        error = QStringLiteral("Failed to load my leads");
    if (error.isEmpty()) {
        if (auto model = LeadsModel::fromBytes(r.body, &error)) {
            if (loadMore) {
                leads.append(model->results);
            } else {
                leads.assign(model->results);
                totalCount = model->count;
            }
            hasMore = model->hasNext();
            co_return;
        }
    }
    errorText = QStringLiteral("Error loading my leads: ") + error;
    if (loadMore)
        page = pageNumber - 1;
}

QCoro::Task<> MyLeadsController::refreshMyLeads()
{
    co_await fetchMyLeads();
}

void MyLeadsController::onSearchChanged(const QString& text)
{
    searchText = text;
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
    if (!alive)
        co_return;
    hasPendingFilterChanges = false;
    isApplyingFilters = false;
}

void MyLeadsController::calculateAppliedFilters()
{
    LeadFilterState::Labels labels;
    auto* all = core::ServiceLocator::instance().find<LeadsController>();
    labels.leadStatus = [](const QString& code) {
        for (const auto& [c, label] : LeadsController::leadStatuses())
            if (c == code)
                return label;
        return code;
    };
    labels.callRemark = [all](const QString& code) {
        if (all)
            for (const DropdownOptionModel& o : all->leadCallRemarks.peek())
                if (o.value == code)
                    return o.label;
        return code;
    };
    labels.leadStage = [all](const QString& code) {
        if (all)
            for (const DropdownOptionModel& o : all->leadStages.peek())
                if (o.value == code)
                    return o.label;
        return code;
    };
    appliedFilters.assign(filters.chips(labels));
}

void MyLeadsController::removeAppliedFilter(const QString& key, const std::optional<QString>& value)
{
    filters.remove(key, value);
    lifetime().then(applyLeadFilters(), [] {});
}

void MyLeadsController::clearLeadFilter()
{
    filters.clear();
    filterQuery.reset();
    filtersApplied = false;
    hasPendingFilterChanges = false;
    lifetime().then(refreshMyLeads(), [] {});
    calculateAppliedFilters();
}

void MyLeadsController::toggleLeadSelection(qint64 id)
{
    if (selectedIds.peek().contains(id))
        selectedIds.removeIf([id](qint64 s) { return s == id; });
    else
        selectedIds.append(id);
}

void MyLeadsController::clearSelection()
{
    selectedIds.clear();
    isSelectionMode = false;
}

QCoro::Task<bool> MyLeadsController::deleteSelectedLeads()
{
    if (isDeleting.peek() || selectedIds.peek().isEmpty())
        co_return false;
    auto alive = lifetime().guard();
    isDeleting = true;
    const QList<qint64> ids = selectedIds.peek();
    int deleted = 0;
    int failed = 0;
    for (qint64 id : ids) {
        const ApiResponse r = co_await m_service.deleteLead(id);
        if (!alive)
            co_return false;
        if (r.statusCode == 200 || r.statusCode == 204) {
            leads.removeIf([id](const Lead& l) { return l.id == id; });
            selectedIds.removeIf([id](qint64 s) { return s == id; });
            totalCount = totalCount.peek() - 1;
            ++deleted;
        } else {
            ++failed;
        }
    }
    errorText = failed > 0 ? QStringLiteral("%1 deleted, %2 failed").arg(deleted).arg(failed) : QString();
    if (selectedIds.peek().isEmpty())
        isSelectionMode = false;
    isDeleting = false;
    co_return deleted > 0;
}

QCoro::Task<> MyLeadsController::updateBusinessStageWithId(qint64 id, json::Object fields)
{
    auto alive = lifetime().guard();
    json::Object body;
    body["id"] = id;
    for (const auto& item : fields)
        body[item.key()] = item.value();
    const ApiResponse r = co_await m_service.updateBusinessStage(id, body);
    if (!alive)
        co_return;
    if (r.isOk()) {
        lead_rows::patchStage(leads, id, fields);
        customSnackBar(QStringLiteral("Updated successfully"), ToastType::success);
    } else {
        customSnackBar(QStringLiteral("Something went wrong. Please try again later"), ToastType::failed);
    }
}
