#include "controller/campaigns/campaign_controller.h"

#include "utils/log.h"
#include "utils/toast.h"

#include <QPointer>
#include <QTimer>

namespace {

QString campaignFilterDay(const std::optional<QDate>& d)
{
    return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

CampaignController::CampaignController()
{
    m_searchDebounce = new QTimer(this);
    m_searchDebounce->setObjectName(QStringLiteral("campaignSearchDebounce"));
    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        currentPage = 1;
        hasMore = true;
        QCoro::connect(fetchCampaigns(), this, [] {});
    });
    connect(
        &filterNameController, &TextEditingController::textChanged, this, [this](const QString& t) { filterName = t; });
    connect(&filterBusinessController, &TextEditingController::textChanged, this,
        [this](const QString& t) { filterBusiness = t; });
    connect(&filterPartnerController, &TextEditingController::textChanged, this,
        [this](const QString& t) { filterPartner = t; });
}

CampaignController::~CampaignController() = default;

void CampaignController::onInit()
{
    QCoro::connect(fetchCampaigns(), this, [] {});
}

void CampaignController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    m_nextPage.invalidate();
}

query::Pairs CampaignController::listQuery(int page, const QString& search) const
{
    query::Pairs q { { QStringLiteral("ordering"), QStringLiteral("-created_on") },
        { QStringLiteral("page_size"), QString::number(kPageSize) },
        { QStringLiteral("page"), QString::number(page) } };
    if (!search.isEmpty())
        q.append({ QStringLiteral("search"), search });
    auto text = [&q](const char* key, const TextEditingController& field) {
        const QString v = field.text().trimmed();
        if (!v.isEmpty())
            q.append({ QString::fromLatin1(key), v });
    };
    text("campaign_name", filterNameController);
    if (!selectedTypes.peek().isEmpty())
        q.append({ QStringLiteral("campaign_type"), selectedTypes.peek().join(QLatin1Char(',')) });
    if (!selectedStatuses.peek().isEmpty())
        q.append({ QStringLiteral("campaign_status"), selectedStatuses.peek().join(QLatin1Char(',')) });
    text("business", filterBusinessController);
    text("partner", filterPartnerController);
    if (filterStartDate.peek())
        q.append({ QStringLiteral("closed_date_after"), campaignFilterDay(filterStartDate.peek()) });
    if (filterEndDate.peek())
        q.append({ QStringLiteral("closed_date_before"), campaignFilterDay(filterEndDate.peek()) });
    return q;
}

QCoro::Task<> CampaignController::fetchCampaigns(bool loadMore)
{
    QPointer<CampaignController> self(this);
    if (loadMore && m_nextPage.isRunning())
        co_return;
    if (loadMore && !hasMore.peek()) {
        isLoadingMore = false;
        co_return;
    }
    if (!loadMore)
        calculateAppliedFilters();
    const QString search = searchQuery.peek();
    const int page = loadMore ? currentPage + 1 : 1;
    query::Pairs query = listQuery(page, search);
    const QString key = CampaignService::listUrl(query);
    std::optional<quint64> ticket;
    if (loadMore) {
        ticket = m_nextPage.begin(key);
        isLoadingMore = true;
        currentPage = page;
    } else {
        ticket = m_firstPage.begin(key);
        if (!ticket)
            co_return; // the same first page is on its way
        // A next page of the rows being replaced would land in the wrong list.
        m_nextPage.invalidate();
        isLoadingMore = false;
        isLoading = true;
        currentPage = 1;
        hasMore = true;
        campaigns.clear();
    }
    if (!ticket)
        co_return;
    errorMessage = QString();

    const ApiResponse r = co_await m_service.list(std::move(query));
    if (!self || isClosed())
        co_return;
    LoadSlot& slot = loadMore ? m_nextPage : m_firstPage;
    if (!slot.finish(*ticket)) {
        qCDebug(lcApp) << "campaigns: a superseded page" << page << "dropped";
        co_return;
    }
    auto fail = [&](const QString& message) {
        if (loadMore)
            currentPage = std::max(1, currentPage - 1);
        errorMessage = message;
        qCDebug(lcApp).noquote() << "campaigns page" << page << "failed:" << message;
    };
    if (r.hasTransportError()) {
        fail(r.transportError);
    } else if (r.statusCode != 200) {
        fail(QStringLiteral("Server error"));
    } else {
        QString error;
        std::optional<CampaignModel> model = CampaignModel::fromBytes(r.body, &error);
        if (!model) {
            fail(error);
        } else {
            const qsizetype received = model->results.size();
            if (loadMore) {
                campaigns.append(model->results);
            } else {
                campaigns.assign(std::move(model->results));
                totalCount = model->count;
            }
            hasMore = received == kPageSize || model->hasNext();
        }
    }
    if (loadMore)
        isLoadingMore = false;
    else
        isLoading = false;
}

QCoro::Task<> CampaignController::refreshCampaigns()
{
    currentPage = 1;
    hasMore = true;
    co_await fetchCampaigns();
}

QCoro::Task<> CampaignController::onRefresh()
{
    QPointer<CampaignController> self(this);
    co_await refreshCampaigns();
    if (!self)
        co_return;
    if (errorMessage.peek().isEmpty())
        refreshController.refreshCompleted();
    else
        refreshController.refreshFailed();
}

QCoro::Task<> CampaignController::onLoading()
{
    QPointer<CampaignController> self(this);
    co_await fetchCampaigns(true);
    if (!self)
        co_return;
    if (errorMessage.peek().isEmpty())
        refreshController.loadComplete();
    else
        refreshController.loadFailed();
}

QString CampaignController::onSearchChanged(const QString& text)
{
    if (text != searchQuery.peek()) {
        searchQuery = text;
        m_searchDebounce->start();
    }
    return text;
}

void CampaignController::toggleSearch()
{
    isSearching = false;
}

void CampaignController::clearSearch()
{
    searchController.clear();
    onSearchChanged(QString());
}

void CampaignController::calculateAppliedFilters()
{
    QList<AppliedFilter> out;
    auto text = [&out](const char* key, const TextEditingController& field) {
        const QString v = field.text().trimmed();
        if (!v.isEmpty())
            out.append({ QString::fromLatin1(key), v, {} });
    };
    text("campaign_name", filterNameController);
    text("business", filterBusinessController);
    text("partner", filterPartnerController);
    for (const QString& t : selectedTypes.peek())
        out.append({ QStringLiteral("type"), t, t });
    for (const QString& s : selectedStatuses.peek())
        out.append({ QStringLiteral("status"), s, s });
    if (filterStartDate.peek() || filterEndDate.peek())
        out.append({ QStringLiteral("closed_date"),
            campaignFilterDay(filterStartDate.peek()) + QStringLiteral(" - ") + campaignFilterDay(filterEndDate.peek()),
            {} });
    appliedFilters.assign(std::move(out));
}

void CampaignController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    if (key == u"campaign_name")
        filterNameController.clear();
    else if (key == u"business")
        filterBusinessController.clear();
    else if (key == u"partner")
        filterPartnerController.clear();
    else if (key == u"type" && value.isValid())
        selectedTypes.removeIf([&](const QString& t) { return t == value.toString(); });
    else if (key == u"status" && value.isValid())
        selectedStatuses.removeIf([&](const QString& s) { return s == value.toString(); });
    else if (key == u"closed_date") {
        filterStartDate = std::nullopt;
        filterEndDate = std::nullopt;
    }
    calculateAppliedFilters();
}

void CampaignController::clearCampaignFilter()
{
    appliedFilters.clear();
    filterNameController.clear();
    filterBusinessController.clear();
    filterPartnerController.clear();
    selectedTypes.clear();
    selectedStatuses.clear();
    filterStartDate = std::nullopt;
    filterEndDate = std::nullopt;
}

bool CampaignController::hasAnyFilterSelected() const
{
    return !appliedFilters.peek().isEmpty();
}

void CampaignController::toggleSelectionMode()
{
    isSelectionMode = !isSelectionMode.peek();
    if (!isSelectionMode.peek())
        selectedCampaignIds.clear();
}

void CampaignController::toggleCampaignSelection(qint64 id)
{
    if (selectedCampaignIds.peek().contains(id))
        selectedCampaignIds.removeIf([id](qint64 v) { return v == id; });
    else
        selectedCampaignIds.append(id);
}

void CampaignController::selectAllCampaigns()
{
    QList<qint64> ids;
    for (const Campaign& c : campaigns.peek())
        ids.append(c.id);
    selectedCampaignIds.assign(std::move(ids));
}

void CampaignController::clearSelection()
{
    selectedCampaignIds.clear();
    isSelectionMode = false;
}

QCoro::Task<bool> CampaignController::deleteSelectedCampaigns()
{
    if (isDeleting.peek() || selectedCampaignIds.peek().isEmpty())
        co_return false;
    QPointer<CampaignController> self(this);
    isDeleting = true;
    int deleted = 0;
    int failed = 0;
    const QList<qint64> ids = selectedCampaignIds.peek();
    for (const qint64 id : ids) {
        const ApiResponse r = co_await m_service.remove(id);
        if (!self)
            co_return false;
        if (!r.hasTransportError() && (r.statusCode == 200 || r.statusCode == 204)) {
            campaigns.removeIf([id](const Campaign& c) { return c.id == id; });
            selectedCampaignIds.removeIf([id](qint64 v) { return v == id; });
            totalCount = totalCount.peek() - 1;
            ++deleted;
        } else {
            ++failed;
        }
    }
    if (failed > 0) {
        errorMessage = QStringLiteral("%1 deleted, %2 failed").arg(deleted).arg(failed);
        customSnackBar(
            ids.size() == 1 ? QStringLiteral("Failed to delete campaign") : errorMessage.peek(), ToastType::failed);
    }
    if (selectedCampaignIds.peek().isEmpty())
        isSelectionMode = false;
    isDeleting = false;
    co_return deleted > 0;
}
