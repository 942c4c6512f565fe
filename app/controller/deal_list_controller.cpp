/*
 * Runs the saved deal lists and the filter of the deals list. The saved lists live in a RecordList
 * that loads one page at a time, with typed searches held back by a timer. The filter's choices
 * are kept as the labels shown; applying them builds the chips and a query string, and the
 * DealsController, looked up when needed, does the loading. Removing a chip changes the matching
 * field and applies the filter again from the first page. Work that resumes after a wait checks
 * that this controller still lives before it touches a member.
 */
#include "controller/deal_list_controller.h"
#include "controller/list/search_debounce.h"
#include "utils/shared_pref.h"

#include "controller/deals_controller.h"
#include "core/service_locator.h"
#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <QPointer>
#include <QTimer>

namespace deal_list_filter {

// Letter case is ignored and the first match wins, so "high" finds an option labelled "High". A
// label without an option is returned as it is and so still reaches the query.
QString firstValueByLabel(const QList<DropdownOptionModel>& options, const QString& label)
{
    for (const DropdownOptionModel& o : options)
        if (o.label.toLower() == label.toLower())
            return o.value;
    return label;
}

// The value of the option of `deals`' list `options` labelled `label`;
// the label itself without the deals controller or such an option.
QString valueByLabel(
    const DealsController* deals, core::RxList<DropdownOptionModel> DealsController::*options, const QString& label)
{
    return deals ? firstValueByLabel((deals->*options).peek(), label) : label;
}

// Reads the id of the nested user, not the record's own: {"id": 4, "user": {"id": 9}} gives "9". A
// record without a user object, or a user without an id, gives an empty text.
QString userIdOf(const json::Object& record)
{
    const json::Value* user = record.if_contains("user");
    if (!user || !user->is_object())
        return {};
    const json::Value* id = user->get_object().if_contains("id");
    return id ? json::displayText(*id) : QString();
}

QString recordName(const json::Object& record)
{
    const json::Value* name = record.if_contains("name");
    return name ? json::displayText(*name) : QString();
}

} // namespace deal_list_filter

DealListController::DealListController()
    : lists(RecordList<LeadList>::Config {})
{
    // The list is constructed with an empty config that is filled here, when `lists` exists and
    // the callbacks can capture this controller.
    RecordList<LeadList>::Config& c = lists.config();
    c.paging = Paging::OnePage;
    // The page size handed to the callback is ignored; listsUrl reads it from the list's own
    // state.
    c.url = [this](int page, int, const QString& search) { return listsUrl(page, search); };
    c.read = [](const QByteArray& body, QString* error) { return LeadListResponse::readPage(body, error); };
    c.failureText = QStringLiteral("Failed to load deal lists");
    c.errorPrefix = QStringLiteral("Error loading deal lists: ");
    c.serverReason = false;
    c.onPage = [this](const PagedResponse<LeadList>& page) {
        // The total is logged for the first page only, so paging through the lists does not repeat
        // it.
        if (lists.state.page.peek() == 1)
            qCDebug(lcApp) << "Total Deal Lists:" << page.count;
    };

    m_searchDebounce
        = searchDebounce(this, QStringLiteral("dealListSearchDebounce"), DealsController::kSearchDebounceMs);
    // The load starts when the timer fires, not at the keystroke. It runs under this controller's
    // lifetime, and the connection ends with this object.
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(lists.load()); });
}

DealListController::~DealListController() = default;

// Looked up at each use instead of being held, so no stale pointer is kept. It can be null, and
// each caller has a path for that.
DealsController* DealListController::deals() const
{
    return core::ServiceLocator::instance().find<DealsController>();
}

void DealListController::onInit()
{
    // Without a session the owners could only be refused; the home opens after a sign-in.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        lifetime().then(getDealOwner(), [] {});
    // The labels are copied once now and again whenever one of the five option lists changes, so
    // options that arrive later still reach the filter. If there is no DealsController at this
    // moment, nothing is copied and no watcher is set.
    if (auto* d = deals()) {
        copyLabels();
        for (core::RxNotifier* n : { d->dealStages.notifier(), d->priorities.notifier(), d->pipelines.notifier(),
                 d->referralSources.notifier(), d->dealTypes.notifier() })
            core::onChange(n, m_watchers, [this] { copyLabels(); });
    }
}

void DealListController::onClose()
{
    // The timer is stopped before the list is cancelled; otherwise a search still waiting could
    // fire and start a load after the close.
    m_searchDebounce->stop();
    lists.cancel();
}

// All five label lists are rebuilt whichever one changed. Only labels are kept; the map methods
// look up their values again when a query is built.
void DealListController::copyLabels()
{
    auto* d = deals();
    if (!d)
        return;
    const auto labels = [](const QList<DropdownOptionModel>& options) {
        QStringList out;
        for (const DropdownOptionModel& o : options)
            out.append(o.label);
        return out;
    };
    stageLabels.assign(labels(d->dealStages.peek()));
    priorityLabels.assign(labels(d->priorities.peek()));
    pipelineLabels.assign(labels(d->pipelines.peek()));
    referralSourceLabels.assign(labels(d->referralSources.peek()));
    dealTypeLabels.assign(labels(d->dealTypes.peek()));
}

// ---- Saved lists -------------------------------------------------------------

QString DealListController::listsUrl(int page, const QString& search) const
{
    return query::ListUrl(ApiPath::getContactLists())
        .param(QStringLiteral("source_model"), QString::fromLatin1(source_models::kDeal))
        .param(QStringLiteral("ordering"), QStringLiteral("-created_on"))
        .page(page)
        .pageSize(lists.state.pageSize.peek())
        .search(search)
        .toString();
}

QCoro::Task<> DealListController::fetchDealLists(bool loadMore)
{
    co_await lists.loadOrMore(loadMore);
}

void DealListController::onSearchChanged(const QString& text)
{
    // The page goes back to 1 only for a text that differs from the one held, and the comparison
    // has to come before searchAsTyped is given the new text. Typing the same text again leaves
    // the page where it is.
    if (text != lists.state.searchText.peek())
        lists.state.page = 1; // the search's answer is its first page
    searchAsTyped(lists.state, m_searchDebounce, text);
}

QCoro::Task<BulkOutcome> DealListController::deleteRows(QList<qint64> ids)
{
    // Each id gets its own delete request. The ids are taken by value and moved on, since the
    // caller's list may be gone while the requests run; the lambda captures nothing, so its
    // coroutine depends only on its own id.
    co_return co_await bulk::deleteRowsOnce(
        lists.state, isDeletingLists, std::move(ids),
        [](qint64 id) -> QCoro::Task<EndpointReply> {
            co_return co_await endpoint::remove(
                ApiPath::getContactListById(id), QStringLiteral("Failed to delete deal lists"));
        },
        lifetime().guard());
}

// ---- The filter --------------------------------------------------------------

QCoro::Task<> DealListController::getDealOwner()
{
    // The guard is taken before the first wait and tested after each one, because the controller
    // can be destroyed while the request or the reading is under way.
    auto alive = lifetime().guard();
    const EndpointReply reply = co_await endpoint::get(ApiPath::createTeam(), QStringLiteral("Failed to load owners"));
    if (!alive)
        co_return;
    // A long team is read off the window's thread.
    paged::BodyRead<QStringList> read;
    // A refused request skips the reading, which leaves `read` without a page, so both kinds of
    // failure end in the one log branch below.
    if (reply.ok()) {
        read = co_await paged::readBody<QStringList>(
            reply.body, [](const QByteArray& bytes, QString* error) -> std::optional<QStringList> {
                const auto body = json::parse(bytes, error);
                if (!body)
                    return std::nullopt;
                // An answer that parses but has no "results" array counts as an empty team, not as
                // a failure. Entries without a user object or a name are passed over: {"results":
                // [{"user": {"name": "Ann"}}, {"user": null}]} gives just Ann.
                const json::Array* results = nullptr;
                if (body->is_object())
                    if (const json::Value* v = body->get_object().if_contains("results"); v && v->is_array())
                        results = &v->get_array();
                QStringList names;
                if (results)
                    for (const json::Value& entry : *results)
                        if (entry.is_object())
                            if (const json::Value* user = entry.get_object().if_contains("user");
                                user && user->is_object())
                                if (const json::Value* name = user->get_object().if_contains("name"))
                                    names.append(json::displayText(*name));
                return names;
            });
        if (!alive)
            co_return;
    }
    // On a failure the names loaded before stay in place, since the assignment is reached only
    // with a list that was read.
    if (!read.page) {
        qCDebug(lcApp).noquote() << "Error in getDealOwner: " << (reply.ok() ? read.error : reply.error);
        co_return;
    }
    dealOwnerNames.assign(std::move(*read.page));
}

// This and the three methods below turn a shown label into the value the server is asked for.
// Without a DealsController or a matching option the label itself is used.
QString DealListController::mapPriorityToValue(const QString& label) const
{
    return deal_list_filter::valueByLabel(deals(), &DealsController::priorities, label);
}
QString DealListController::mapDealStageToValue(const QString& label) const
{
    return deal_list_filter::valueByLabel(deals(), &DealsController::dealStages, label);
}
QString DealListController::mapReferralSourceToValue(const QString& label) const
{
    return deal_list_filter::valueByLabel(deals(), &DealsController::referralSources, label);
}
QString DealListController::mapPipelineToValue(const QString& label) const
{
    return deal_list_filter::valueByLabel(deals(), &DealsController::pipelines, label);
}

// Rebuilds the chips from the fields, so the fields are the single source. The key of a chip is
// the one removeAppliedFilter tests for. The third member names the entry to take out where a
// filter holds several; filters with a single value leave it empty.
void DealListController::calculateAppliedFilters()
{
    QList<DealFilterChip> chips;
    const auto text = [](const QString& s) { return std::optional<json::Value>(json::fromQString(s)); };
    if (const QString tag = tagTextController.text().trimmed(); !tag.isEmpty())
        chips.append({ QStringLiteral("tags"), tag, std::nullopt });
    if (!filterPriority.peek().isEmpty())
        chips.append({ QStringLiteral("priority"), filterPriority.peek(), std::nullopt });
    // Each stage has a chip of its own that carries the stage as its value, so removing one leaves
    // the others chosen.
    for (const QString& s : filterStages.peek())
        chips.append({ QStringLiteral("stage"), s, text(s) });
    if (!filterDealType.peek().isEmpty())
        chips.append({ QStringLiteral("type"), filterDealType.peek(), std::nullopt });
    if (!filterPipeline.peek().isEmpty())
        chips.append({ QStringLiteral("pipeline"), filterPipeline.peek(), std::nullopt });
    for (const QString& o : filterOwners.peek())
        chips.append({ QStringLiteral("owner"), o, text(o) });
    for (const QString& s : filterReferralSources.peek())
        chips.append({ QStringLiteral("referral"), s, text(s) });
    // Both ends share one chip. An end that is not set shows as nothing: a start of 2024-03-01
    // alone gives "2024-03-01 - ".
    if (closedDateFrom.peek() || closedDateTo.peek()) {
        const auto day
            = [](const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString(); };
        chips.append({ QStringLiteral("date"),
            day(closedDateFrom.peek()) + QStringLiteral(" - ") + day(closedDateTo.peek()), std::nullopt });
    }
    // An amount range from 0 to kAmountCeiling means no amount filter. Moving either end brings up
    // the chip, which then shows both.
    if (amountMin.peek() > 0 || amountMax.peek() < kAmountCeiling)
        chips.append({ QStringLiteral("amount"), QStringLiteral("%1 - %2").arg(amountMin.peek()).arg(amountMax.peek()),
            std::nullopt });
    // The chip carries the whole record and not just its name, because removal finds the entry by
    // the record's id.
    for (const json::Object& r : filterCreatedBy.peek())
        chips.append({ QStringLiteral("created_by"), deal_list_filter::recordName(r), json::Value(r) });
    for (const json::Object& r : filterUpdatedBy.peek())
        chips.append({ QStringLiteral("updated_by"), deal_list_filter::recordName(r), json::Value(r) });
    appliedFilters.assign(chips);
}

QString DealListController::filterQuery() const
{
    // The list's search, ordering and page follow in DealsController::filteredUrl.
    query::ListUrl url { QString() };
    if (const QString tag = tagTextController.text().trimmed(); !tag.isEmpty())
        url.param(QStringLiteral("tags__tag_name"), tag);
    if (!filterPriority.peek().isEmpty())
        url.param(QStringLiteral("priority"), mapPriorityToValue(filterPriority.peek()));
    // Several stages become one parameter: each label is mapped to its value and the values are
    // joined with commas. The referral sources below go the same way.
    if (!filterStages.peek().isEmpty()) {
        QStringList values;
        for (const QString& s : filterStages.peek())
            values.append(mapDealStageToValue(s));
        url.param(QStringLiteral("deal_stage"), values.join(u','));
    }
    // Each end is sent on its own, so a range open on one side asks for that one limit only.
    if (closedDateFrom.peek())
        url.param(QStringLiteral("closed_date_after"), closedDateFrom.peek()->toString(QStringLiteral("yyyy-MM-dd")));
    if (closedDateTo.peek())
        url.param(QStringLiteral("closed_date_before"), closedDateTo.peek()->toString(QStringLiteral("yyyy-MM-dd")));
    // The two known types are mapped here and not through the DealsController's options. The
    // labels must match exactly; another text is sent unchanged.
    if (const QString type = filterDealType.peek(); !type.isEmpty())
        url.param(QStringLiteral("type"),
            type == u"New Business"            ? QStringLiteral("NEW_BUSINESS")
                : type == u"Existing Business" ? QStringLiteral("EXISTING_BUSINESS")
                                               : type);
    // The parameter is the user id inside the first chosen record, which is not the id that
    // removal compares.
    if (!filterCreatedBy.peek().isEmpty())
        url.param(QStringLiteral("created_by"), deal_list_filter::userIdOf(filterCreatedBy.peek().first()));
    if (!filterUpdatedBy.peek().isEmpty())
        url.param(QStringLiteral("updated_by"), deal_list_filter::userIdOf(filterUpdatedBy.peek().first()));
    if (!filterReferralSources.peek().isEmpty()) {
        QStringList values;
        for (const QString& s : filterReferralSources.peek())
            values.append(mapReferralSourceToValue(s));
        url.param(QStringLiteral("referral_source"), values.join(u','));
    }
    if (!filterPipeline.peek().isEmpty())
        url.param(QStringLiteral("pipeline"), mapPipelineToValue(filterPipeline.peek()));
    // Owners are sent by name, joined with commas, as they have no options to map.
    if (!filterOwners.peek().isEmpty())
        url.param(QStringLiteral("deal_owner"), filterOwners.peek().join(u','));
    // The same limits as for the amount chip: an end still at its default adds no parameter, so a
    // minimum of 500 alone sends only amount_min.
    if (amountMin.peek() > 0)
        url.param(QStringLiteral("amount_min"), QString::number(amountMin.peek()));
    if (amountMax.peek() < kAmountCeiling)
        url.param(QStringLiteral("amount_max"), QString::number(amountMax.peek()));
    // The query is joined to the list's own address later, so a leading "?" is cut:
    // "?priority=HIGH" becomes "priority=HIGH".
    const QString query = url.toString();
    return query.startsWith(u'?') ? query.mid(1) : query;
}

QCoro::Task<> DealListController::applyDealFilter(int page)
{
    auto alive = lifetime().guard();
    // The chips are updated before the DealsController is looked up and before the load, so they
    // follow the fields even when no load can start or the load fails.
    calculateAppliedFilters();
    auto* d = deals();
    if (!d)
        co_return;
    // The guard covers this controller only. The DealsController can go away separately during the
    // wait, so it is reached through a QPointer afterwards.
    QPointer<DealsController> target(d);
    // The query is built once before the wait; a field changed while the load runs has no effect
    // on it until the filter is applied again.
    const QString query = filterQuery();
    qCDebug(lcApp).noquote() << " Final Filter URL: " << d->filteredUrl(query, page, d->all.state.searchText.peek());
    isFiltering = true;
    co_await d->loadFiltered(query, page);
    if (!alive)
        co_return;
    // isFiltered still being false after the load is taken as a failure. It is only logged here;
    // the error stays in the deals list's state.
    if (target && !target->isFiltered.peek())
        qCDebug(lcApp).noquote() << "Filter Error: " << target->all.state.error.peek();
    isFiltering = false;
}

// The key and value are taken by value, so they outlive the chip they came from, which the rebuild
// below replaces while this coroutine still runs.
QCoro::Task<> DealListController::removeAppliedFilter(QString key, std::optional<json::Value> value)
{
    const auto textOf = [&value] { return value ? json::displayText(*value) : QString(); };
    if (key == u"tags") {
        tagTextController.setText(QString());
    } else if (key == u"priority") {
        filterPriority = QString();
    } else if (key == u"stage") {
        // Without a value the whole choice is cleared; with one, only the equal entries go. Owners
        // and referral sources follow the same rule.
        if (!value)
            filterStages.clear();
        else
            filterStages.removeIf([&](const QString& s) { return s == textOf(); });
    } else if (key == u"type") {
        filterDealType = QString();
    } else if (key == u"pipeline") {
        filterPipeline = QString();
    } else if (key == u"owner") {
        if (!value)
            filterOwners.clear();
        else
            filterOwners.removeIf([&](const QString& s) { return s == textOf(); });
    } else if (key == u"referral") {
        if (!value)
            filterReferralSources.clear();
        else
            filterReferralSources.removeIf([&](const QString& s) { return s == textOf(); });
    } else if (key == u"date") {
        closedDateFrom = std::nullopt;
        closedDateTo = std::nullopt;
    } else if (key == u"amount") {
        amountMin = 0;
        amountMax = kAmountCeiling;
    } else if (key == u"created_by" || key == u"updated_by") {
        // The two people filters need the record as the value; without it nothing is removed from
        // them. Entries are compared by the record's own id as text, and an entry without an id
        // stays.
        if (value && value->is_object()) {
            const json::Value* id = value->get_object().if_contains("id");
            const QString wanted = id ? json::displayText(*id) : QString();
            auto& list = key == u"created_by" ? filterCreatedBy : filterUpdatedBy;
            list.removeIf([&](const json::Object& r) {
                const json::Value* rid = r.if_contains("id");
                return rid && json::displayText(*rid) == wanted;
            });
        }
    }
    calculateAppliedFilters();
    // Loads from page 1, since a changed filter gives a different set of deals, in which the page
    // shown before may not exist.
    co_await applyDealFilter(1);
}

// Resets every filter field, and the search of the saved lists with them. A filter field added to
// this controller has to be reset here too, or it would still shape the next query.
QCoro::Task<> DealListController::clearDealFilterAndReload()
{
    appliedFilters.clear();
    tagTextController.setText(QString());
    filterPriority = QString();
    filterDealType = QString();
    filterPipeline = QString();
    filterUpdatedBy.clear();
    filterCreatedBy.clear();
    filterStages.clear();
    filterReferralSources.clear();
    filterOwners.clear();
    closedDateFrom = std::nullopt;
    closedDateTo = std::nullopt;
    // The amounts go back to the two limits that the chips and the query treat as not set.
    amountMin = 0;
    amountMax = kAmountCeiling;
    listSearchController.setText(QString());
    // Passes the empty text on to the list's search as well, so that the field and the search do
    // not drift apart.
    searchAsTyped(lists.state, m_searchDebounce, QString());
    isFiltering = false;
    if (auto* d = deals()) {
        // The filter is dropped before the deals are loaded; the other way round the load would
        // start while the old filter was still held. No member is touched after the wait, so this
        // method takes no guard.
        d->clearFilter();
        co_await d->fetchDeals(true);
    }
}
