/*
 * Turns the filter form, the search text and a page number into one query and lets the record list
 * fetch and parse it. A first page rebuilds the filter chips before it loads, so they show what
 * was sent; a next page leaves them alone. Typed text waits on a timer that each change restarts,
 * and closing stops that timer and cancels the list. Removing or clearing a filter changes the
 * form without loading. Deletes run through the bulk routine behind one flag that keeps a second
 * run out.
 */
#include "controller/campaigns/campaign_controller.h"

#include "controller/list/refreshed_list.h"
#include "controller/list/search_debounce.h"
#include "controller/list/bulk_action.h"
#include "service/api_response.h"
#include "utils/log.h"

#include <QPointer>
#include <QTimer>

namespace {

// 5 March 2025 gives "2025-03-05"; an unset date gives an empty text, though listQuery asks for
// set dates only.
QString campaignFilterDay(const std::optional<QDate>& d)
{
    return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

CampaignController::CampaignController()
    : campaigns(RecordList<Campaign>::Config {})
{
    RecordList<Campaign>::Config& c = campaigns.config();
    c.paging = Paging::Append;
    // The size argument is dropped because listQuery writes kPageSize itself; the state's pageSize
    // is set to the same constant below, and the two must stay equal.
    c.url = [this](int page, int, const QString& search) { return CampaignService::listUrl(listQuery(page, search)); };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<Campaign>> {
        std::optional<CampaignModel> model = CampaignModel::fromBytes(body, error);
        if (!model)
            return std::nullopt;
        // An answer without `next` becomes an empty text here. The rows are moved out, so `model`
        // must not be read afterwards.
        return PagedResponse<Campaign> { model->count, model->next.value_or(QString()), std::move(model->results) };
    };
    // Any refusal reads "Server error"; a failed call or body says its own text.
    c.failureText = QStringLiteral("Server error");
    c.serverReason = false;
    // A full page promises another, even when the answer names no next page.
    c.moreOnFullPage = true;
    campaigns.state.pageSize = kPageSize;

    m_searchDebounce = searchDebounce(this, QStringLiteral("campaignSearchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchCampaigns(), this, [] {}); });
    // filterName and its two siblings mirror the fields for observers. listQuery reads the fields
    // themselves, so setting a mirror does not change what is sent.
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
    // A search still waiting out its second would otherwise start a load after the close.
    m_searchDebounce->stop();
    campaigns.cancel();
}

// Page 2 with search "spring" and both types ticked gives ordering=-created_on, page_size=20,
// page=2, search=spring and campaign_type=BULK_EMAIL,BULK_WHATSAPP. Unset filters add no key at
// all.
query::Pairs CampaignController::listQuery(int page, const QString& search) const
{
    query::Pairs q { { QStringLiteral("ordering"), QStringLiteral("-created_on") },
        { QStringLiteral("page_size"), QString::number(kPageSize) },
        { QStringLiteral("page"), QString::number(page) } };
    if (!search.isEmpty())
        q.append({ QStringLiteral("search"), search });
    // A field holding nothing but blanks adds no parameter. The search above is not trimmed: it
    // goes out as it was stored.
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
    // The two bounds are independent, so a range open at one end sends one key.
    if (filterStartDate.peek())
        q.append({ QStringLiteral("closed_date_after"), campaignFilterDay(filterStartDate.peek()) });
    if (filterEndDate.peek())
        q.append({ QStringLiteral("closed_date_before"), campaignFilterDay(filterEndDate.peek()) });
    return q;
}

QCoro::Task<> CampaignController::fetchCampaigns(bool loadMore)
{
    if (loadMore) {
        co_await campaigns.loadMore();
        co_return;
    }
    calculateAppliedFilters();
    co_await campaigns.load();
}

QCoro::Task<> CampaignController::refreshCampaigns()
{
    co_await fetchCampaigns();
}

// Not a coroutine itself: a QCoro task starts at once, so the reload is already under way when it
// is handed over. The guard covers a controller that goes away during the wait.
QCoro::Task<> CampaignController::onRefresh()
{
    return endPullAfter(refreshCampaigns(), campaigns.state, refreshController, false, lifetime().guard());
}

QCoro::Task<> CampaignController::onLoading()
{
    return endPullAfter(fetchCampaigns(true), campaigns.state, refreshController, true, lifetime().guard());
}

QString CampaignController::onSearchChanged(const QString& text)
{
    // An unchanged text neither restarts the timer nor loads again. Typing "a" and then "ab" 300
    // ms later restarts the wait, so one search for "ab" goes out a second after the second key.
    if (text != campaigns.state.searchText.peek()) {
        campaigns.state.searchText = text;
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

// Built anew for each use and holding pointers to the controller's own fields, so clear() and
// remove() on the temporary change the real form. It must not outlive the controller. The keys
// here name chips, not query parameters: a new filter needs an entry here and one in listQuery.
FilterForm CampaignController::filterForm()
{
    FilterForm form;
    form.texts = { { QStringLiteral("campaign_name"), &filterNameController },
        { QStringLiteral("business"), &filterBusinessController },
        { QStringLiteral("partner"), &filterPartnerController } };
    form.many = { { QStringLiteral("type"), &selectedTypes }, { QStringLiteral("status"), &selectedStatuses } };
    form.dates = FilterForm::Dates { QStringLiteral("closed_date"), &filterStartDate, &filterEndDate, QString() };
    return form;
}

void CampaignController::calculateAppliedFilters()
{
    appliedFilters.assign(filterForm().chips());
}

void CampaignController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    filterForm().remove(key, value);
    calculateAppliedFilters();
}

// The search text is not part of the form and stays as it is.
void CampaignController::clearCampaignFilter()
{
    appliedFilters.clear();
    filterForm().clear();
}

// Judged by the chips, not the fields: a name typed but not yet sent counts once the chips are
// rebuilt.
bool CampaignController::hasAnyFilterSelected() const
{
    return !appliedFilters.peek().isEmpty();
}

void CampaignController::toggleSelectionMode()
{
    campaigns.state.toggleSelectionMode();
}

void CampaignController::toggleCampaignSelection(qint64 id)
{
    campaigns.state.toggleKeepingMode(id);
}

void CampaignController::selectAllCampaigns()
{
    campaigns.state.setSelection(campaigns.state.rowIds());
}

void CampaignController::clearSelection()
{
    campaigns.state.clearSelection();
}

QCoro::Task<EndpointReply> CampaignController::removeCampaign(qint64 id)
{
    co_return co_await CampaignService().remove(id, QStringLiteral("Failed to delete campaign"));
}

QCoro::Task<bool> CampaignController::deleteRows(QList<qint64> ids)
{
    // Counted before `ids` is moved away; the wording of the failure text needs it after the wait.
    const qsizetype chosen = ids.size();
    if (isDeleting.peek() || chosen == 0)
        co_return false;
    // Taken before the wait, so that the check afterwards touches no member of a controller that
    // may be gone.
    const core::Lifetime::Guard alive = lifetime().guard();
    isDeleting = true;
    errorMessage = QString();
    BulkOutcome outcome
        = co_await bulk::deleteRows(campaigns.state, std::move(ids), &CampaignController::removeCampaign, alive);
    if (!alive)
        co_return false;
    // The tally, or the failure text when none went: the server's reason
    // reaches the log only.
    if (!outcome.failed.isEmpty())
        qCDebug(lcApp).noquote() << "campaign delete refused:" << outcome.firstError;
    outcome.firstError.clear();
    const BulkTexts texts { QStringLiteral("deleted"), {}, {},
        chosen == 1 ? QStringLiteral("Failed to delete campaign") : QStringLiteral("Failed to delete campaigns") };
    // Three chosen with one refused leaves "2 deleted, 1 failed" here and still returns true, as
    // something was deleted.
    if (!outcome.failed.isEmpty())
        errorMessage = bulk::outcomeText(outcome, texts);
    bulk::tell(outcome, texts);
    isDeleting = false;
    co_return outcome.anyDone();
}
