/*
 * Loads and filters the table of leads, and turns loosely written stages and call remarks into
 * codes, labels and colours. A list load gets its address from leadsUrl: a plain one, or one built
 * on filterQuery, which applyLeadFilters freezes from the filter fields, so later edits only raise
 * hasPendingFilterChanges until the next apply. An arriving page goes to backfillMissingStages,
 * which fills in empty stages. The stage and remark options load separately and may still be
 * empty, so the lookups fall back on fixed words. After a wait, coroutines check a lifetime guard
 * or QPointer before they touch members again.
 */
#include "controller/leads_controller.h"

#include "controller/list/paged_bytes_reader.h"
#include "controller/list/search_debounce.h"
#include "controller/access/access_controller.h"
#include "controller/country_controller.h"
#include "core/service_locator.h"
#include "models/company/industry_model.h"
#include "models/paged_read.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/company_service.h"
#include "utils/country_catalogue.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"
#include "service/endpoint.h"
#include "utils/design_tokens.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace {

// Marks the search in a filter query built at apply time, to find its place.
const QString kLeadSearchMark = QStringLiteral("\x01");

} // namespace

LeadsController::LeadsController()
    : all(RecordList<Lead>::Config {})
{
    RecordList<Lead>::Config& c = all.config();
    c.paging = Paging::OnePage;
    c.url = [this](int page, int, const QString& search) { return leadsUrl(page, search); };
    c.read = &readPageBytes<Lead, LeadsModel>;
    c.failureText = QStringLiteral("Failed to load leads");
    c.errorPrefix = QStringLiteral("Error fetching leads: ");
    c.serverReason = false;
    // Rows listed without a stage get theirs from the lead itself.
    c.onPage = [this](const PagedResponse<Lead>& page) { lifetime().then(backfillMissingStages(page.results), [] {}); };

    m_searchDebounce = searchDebounce(this, QStringLiteral("leadSearchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().then(fetchLeads(), [] {}); });
}

LeadsController::~LeadsController() = default;

// The watchers and country names need no session, so they come before the token check and filter
// edits are tracked even without a sign-in.
void LeadsController::onInit()
{
    filters.watch(m_watchers, [this] { hasPendingFilterChanges = true; });
    core::onChange(ordering.notifier(), m_watchers, [this] { hasPendingFilterChanges = true; });
    core::onChange(isMaster.notifier(), m_watchers, [this] { hasPendingFilterChanges = true; });
    loadCountries();
    // Without a session every load could only fail; the home opens after a sign-in.
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        return;
    initializeCountryCode();
    // The leads load when their tab first shows, the option lists when a
    // screen first needs them.
}

// The flag is set only when a token is there, so a call before sign-in doesn't use up the one
// chance. A failed load doesn't clear it; refreshLeads is what fetches stages and remarks again.
void LeadsController::loadOptionListsOnce()
{
    if (m_optionListsAsked || SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        return;
    m_optionListsAsked = true;
    lifetime().then(fetchLeadStages(), [] {});
    lifetime().then(fetchCallRemarks(), [] {});
    lifetime().then(fetchIndustries(), [] {});
}

void LeadsController::onClose()
{
    m_searchDebounce->stop();
    all.cancel();
    m_leadLoad.invalidate();
    m_logsLoad.invalidate();
}

bool LeadsController::isPartner() const
{
    const auto* access = core::ServiceLocator::instance().find<AccessController>();
    return access && access->currentRole.peek() == UserRole::partner;
}

// Const, yet it writes: the id goes into the shared Session, not into this controller. A known id
// is kept. Stored text that is empty, not a number or zero leaves partnerId at 0, and leadsUrl
// then adds no partner scope.
void LeadsController::settlePartnerScope() const
{
    if (!isPartner() || Session::partnerId != 0)
        return;
    bool ok = false;
    const qint64 id = KeyValueBox::read(QString::fromLatin1(boxkeys::partnerIdKey)).toLongLong(&ok);
    if (ok && id != 0)
        Session::partnerId = id;
}

// Rebuilds the applied query around the text typed now, so a new search needs no new apply. With
// filterQuery "a=1&b=2", m_searchIndex 1 and typed " x ", the result is "a=1&search=x&b=2".
QString LeadsController::filterQueryWithSearch(const QString& typed) const
{
    if (!filterQuery)
        return {};
    // Splitting an empty text gives one empty part, not none, and the join would then leave a
    // stray & beside the search.
    QStringList parts = filterQuery->isEmpty() ? QStringList() : filterQuery->split(u'&');
    const QString search = typed.trimmed();
    if (!search.isEmpty()) {
        // The search stands where the apply put its mark: before the assignment status.
        const int at = std::clamp(m_searchIndex, 0, int(parts.size()));
        // The clamp turns an index of -1, left when the apply found no mark, into 0 and keeps the
        // insert inside the list.
        parts.insert(at, QStringLiteral("search=") + query::encodeComponent(search));
    }
    return parts.join(u'&');
}

// An applied query took its partner parts, if any, when it was built, so only the plain address
// settles and adds the scope here.
QString LeadsController::leadsUrl(int pageNumber, const QString& search) const
{
    if (filterQuery && !filterQuery->isEmpty())
        return query::ListUrl(ApiPath::getRecords())
            .encoded(filterQueryWithSearch(search))
            .page(pageNumber)
            .pageSize(all.state.pageSize.peek())
            .param(QStringLiteral("ordering"), ordering.peek())
            .toString();
    settlePartnerScope();
    query::ListUrl url(ApiPath::getRecords());
    url.page(pageNumber)
        .pageSize(all.state.pageSize.peek())
        .formParam(QStringLiteral("ordering"), ordering.peek())
        .formParam(QStringLiteral("all"), QStringLiteral("false"));
    if (isPartner() && Session::partnerId != 0)
        url.formParam(QStringLiteral("partner_id"), QString::number(Session::partnerId))
            .formParam(QStringLiteral("include_partners"), QStringLiteral("true"));
    if (!search.isEmpty())
        url.formParam(QStringLiteral("search"), search);
    return url.toString();
}

QCoro::Task<> LeadsController::fetchLeads(bool force, bool loadMore)
{
    if (force)
        all.cancel();
    co_await all.loadOrMore(loadMore);
}

// Takes the rows by value, since the coroutine outlives the page its callback was handed. At most
// kBackfillLimit rows are asked for, in list order; the others keep their empty stage. A failed or
// unreadable answer, or a lead without a stage of its own, skips that row alone.
QCoro::Task<> LeadsController::backfillMissingStages(QList<Lead> rows)
{
    auto alive = lifetime().guard();
    QList<qint64> ids;
    for (const Lead& l : rows)
        if (l.leadStage.trimmed().isEmpty() && ids.size() < kBackfillLimit)
            ids.append(l.id);
    if (ids.isEmpty())
        co_return;
    // All asked at once, and the rows patched once when every answer is in:
    // a patch per answer made the table take all its rows again each time.
    std::vector<QCoro::Task<EndpointReply>> asks;
    asks.reserve(std::size_t(ids.size()));
    // A QCoro task starts when it is made, so the requests are under way before the first one is
    // awaited.
    for (qint64 id : ids)
        asks.push_back(m_service.getLeadById(id));
    QHash<qint64, QString> stages;
    // The answers are taken in the order asked, whichever comes first, so asks[2] belongs to
    // ids.at(2).
    for (std::size_t i = 0; i < asks.size(); ++i) {
        const EndpointReply r = co_await std::move(asks[i]);
        if (!alive)
            co_return;
        if (!r.ok())
            continue;
        // A large answer is read on the reading pool, as the lists are.
        const paged::BodyRead<QString> read
            = co_await paged::readBody<QString>(r.body, [](const QByteArray& body, QString* error) {
                  const auto object = json::parseObject(body, error);
                  const auto lead = object ? Lead::fromJson(*object, error) : std::nullopt;
                  return lead ? std::optional<QString>(lead->leadStage.trimmed()) : std::nullopt;
              });
        if (!alive)
            co_return;
        if (read.page && !read.page->isEmpty())
            stages.insert(ids.at(qsizetype(i)), *read.page);
    }
    // Only the rows still listed, and only when one of them is patched.
    QList<Lead> current = all.state.rows.peek();
    bool patched = false;
    for (Lead& row : current) {
        // Matched by id, not position, because the table may show other rows or another order
        // after the waits; a stage whose lead has left finds no row.
        const auto it = stages.constFind(row.id);
        if (it != stages.cend() && row.leadStage != *it) {
            row = row.copyWith({ .leadStage = *it });
            patched = true;
        }
    }
    if (patched)
        all.state.rows.assign(std::move(current));
}

// The guard is checked before each further fetch, because the controller may be gone after a wait.
QCoro::Task<> LeadsController::refreshLeads()
{
    auto alive = lifetime().guard();
    co_await fetchLeads();
    if (!alive)
        co_return;
    co_await fetchLeadStages();
    if (!alive)
        co_return;
    co_await fetchCallRemarks();
}

QCoro::Task<> LeadsController::goToPage(int n)
{
    if (n <= 0)
        co_return;
    // Another page supersedes whatever list load is on its way.
    co_await all.load(n);
}

void LeadsController::onSearchChanged(const QString& text)
{
    searchAsTyped(all.state, m_searchDebounce, text);
}

// Stands apart from the table: it changes no state of the controller. A failed request, an
// unreadable answer and an empty page all give an empty list, so the caller can't tell them apart.
QCoro::Task<QList<json::Object>> LeadsController::fetchLeadLists(int pageNumber, QString searchQuery)
{
    const QString url = query::ListUrl(ApiPath::getContactLists())
                            .param(QStringLiteral("source_model"), QStringLiteral("lead.DynamicDataRecord"))
                            .param(QStringLiteral("ordering"), QStringLiteral("-created_on"))
                            .page(pageNumber)
                            .search(searchQuery)
                            .toString();
    const EndpointReply r = co_await endpoint::get(url, {});
    if (!r.ok())
        co_return QList<json::Object>();
    const auto page = paged::readObjects(r.body);
    co_return page ? page->results : QList<json::Object>();
}

// ---- Stages and call remarks ------------------------------------------------

const QList<QPair<QString, QString>>& LeadsController::leadStatuses()
{
    static const QList<QPair<QString, QString>> table = {
        { QStringLiteral("NOT_STARTED"), QStringLiteral("Not started") },
        { QStringLiteral("IN_PROGRESS"), QStringLiteral("In Progress") },
        { QStringLiteral("NOT_POTENTIAL"), QStringLiteral("Not Potential") },
        { QStringLiteral("WILLING_TO_MEET"), QStringLiteral("Willing to meet") },
        { QStringLiteral("UNSUBSCRIBED"), QStringLiteral("Unsubscribed") },
        { QStringLiteral("NOT_INTERESTED"), QStringLiteral("Not interested") },
        { QStringLiteral("NOT_RIGHT_PERSON"), QStringLiteral("Not the right person") },
        { QStringLiteral("OUT_OF_OFFICE"), QStringLiteral("Out of office") },
        { QStringLiteral("REFERRED"), QStringLiteral("Referred to other person") },
        { QStringLiteral("FOLLOW_UP_QUESTION"), QStringLiteral("Follow-up question") },
    };
    return table;
}

namespace {

// Serves both option lists; remarks picks the flag, the request and the target. A call while the
// same request is running returns at once without waiting for it. A failure leaves the options
// already held in place.
QCoro::Task<> loadLeadOptions(QPointer<LeadsController> self, bool remarks)
{
    // This reference points into the controller, so it is used only before the first wait;
    // afterwards the flag is reached through self, once that is known to be alive.
    core::Rx<bool>& busy = remarks ? self->isRemarksLoading : self->isStagesLoading;
    if (busy.peek())
        co_return;
    busy = true;
    const LeadService service;
    EndpointReply r;
    if (remarks)
        r = co_await service.getCallRemarks();
    else
        r = co_await service.getLeadStages();
    if (!self)
        co_return;
    (remarks ? self->isRemarksLoading : self->isStagesLoading) = false;
    if (!r.ok()) {
        if (r.unanswered())
            qCDebug(lcApp).noquote() << (remarks ? "fetchCallRemarks error: " : "fetchLeadStages error: ") << r.error;
        co_return;
    }
    paged::BodyRead<QList<DropdownOptionModel>> read = co_await dropdown_options::readVisibleOptions(r.body);
    if (!self)
        co_return;
    if (!read.page) {
        qCDebug(lcApp).noquote() << (remarks ? "fetchCallRemarks error: " : "fetchLeadStages error: ") << read.error;
        co_return;
    }
    (remarks ? self->leadCallRemarks : self->leadStages).assign(std::move(*read.page));
}

// Compared in place, never lowered into a copy: each row of a table asks,
// and an option's text from the server may be megabytes long.
QString leadOptionByText(const QList<DropdownOptionModel>& options, const QString& t)
{
    // Sizes are compared first, so a huge text of another length is turned down without being
    // read.
    const auto same
        = [&t](const QString& text) { return text.size() == t.size() && text.compare(t, Qt::CaseInsensitive) == 0; };
    // Values are tried over the whole list before labels, so a code wins over another option's
    // label that reads the same. The option's own spelling is returned, not that of t.
    for (const DropdownOptionModel& o : options)
        if (same(o.value))
            return o.value;
    for (const DropdownOptionModel& o : options)
        if (same(o.label))
            return o.value;
    return {};
}

// Compares whole texts, so "not interested" doesn't hit the entry "interested". As the words are
// in lower case, t must come trimmed and lowered; an empty result means no entry.
QString leadSynonym(const QString& t, const QList<QPair<QStringList, const char*>>& table)
{
    for (const auto& [words, code] : table)
        if (words.contains(t))
            return QLatin1String(code);
    return {};
}

} // namespace

QCoro::Task<> LeadsController::fetchLeadStages()
{
    co_await loadLeadOptions(this, false);
}

QCoro::Task<> LeadsController::fetchCallRemarks()
{
    co_await loadLeadOptions(this, true);
}

// Goes from the loaded options to the fixed words to a default. " Contacted " becomes "contacted";
// if no option has that value or label, the table gives OUTREACH_STARTED. An unknown text takes
// the first option's value, or LEAD_CAPTURED while no options are loaded.
QString LeadsController::getStageValue(const QString& text) const
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return QStringLiteral("LEAD_CAPTURED");
    if (QString v = leadOptionByText(leadStages.peek(), t); !v.isEmpty())
        return v;
    static const QList<QPair<QStringList, const char*>> synonyms = {
        { { "new", "created", "lead_captured", "lead captured" }, "LEAD_CAPTURED" },
        { { "outreach_started", "outreach started", "contacted", "outreach" }, "OUTREACH_STARTED" },
        { { "responded", "interested", "responded/interested", "responded / interested", "responded_interested" },
            "RESPONDED" },
        { { "qualified", "sales_qualified", "sales qualified" }, "SALES_QUALIFIED" },
        { { "disqualified", "not interested", "lost" }, "LOST" },
    };
    if (QString v = leadSynonym(t, synonyms); !v.isEmpty())
        return v;
    return leadStages.peek().isEmpty() ? QStringLiteral("LEAD_CAPTURED") : leadStages.peek().first().value;
}

QString LeadsController::getStageLabel(const QString& text) const
{
    const QString code = getStageValue(text);
    for (const DropdownOptionModel& o : leadStages.peek())
        if (o.value == code)
            return o.label;
    // The synonyms or the default can give a code that is in no option; it is then made readable
    // itself, OUTREACH_STARTED becoming OUTREACH STARTED.
    return QString(code).replace(u'_', u' ').toUpper();
}

// Goes through getStageValue, so a synonym gets its code's colour; grey is for a code in no
// option, as before the stages load.
QColor LeadsController::getStageColor(const QString& text) const
{
    const QString code = getStageValue(text);
    for (const DropdownOptionModel& o : leadStages.peek())
        if (o.value == code)
            return o.color();
    return tokens::color(tokens::kNeutralGrey);
}

// Same steps as getStageValue, with its own table and default. The tables differ: without a
// matching option, "not interested" is NOT_INTERESTED here but LOST as a stage.
QString LeadsController::getCallRemarkValue(const std::optional<QString>& text) const
{
    const QString t = text.value_or(QString()).trimmed().toLower();
    if (t.isEmpty())
        return QStringLiteral("NOT_STARTED");
    if (QString v = leadOptionByText(leadCallRemarks.peek(), t); !v.isEmpty())
        return v;
    static const QList<QPair<QStringList, const char*>> synonyms = {
        { { "not started", "not_started" }, "NOT_STARTED" },
        { { "in progress", "in_progress" }, "IN_PROGRESS" },
        { { "willing to meet", "willing_to_meet" }, "WILLING_TO_MEET" },
        { { "not potential", "not_potential" }, "NOT_POTENTIAL" },
        { { "unsubscribed" }, "UNSUBSCRIBED" },
        { { "not interested", "not_interested" }, "NOT_INTERESTED" },
        { { "not the right person", "not_right_person" }, "NOT_RIGHT_PERSON" },
        { { "out of office", "out_of_office" }, "OUT_OF_OFFICE" },
        { { "referred" }, "REFERRED" },
        { { "follow up", "follow-up", "follow_up" }, "FOLLOW_UP_QUESTION" },
    };
    if (QString v = leadSynonym(t, synonyms); !v.isEmpty())
        return v;
    return leadCallRemarks.peek().isEmpty() ? QStringLiteral("NOT_STARTED") : leadCallRemarks.peek().first().value;
}

// ---- Filters ------------------------------------------------------------------

QCoro::Task<> LeadsController::applyLeadFilters()
{
    auto alive = lifetime().guard();
    isApplyingFilters = true;
    // The mark passes through queryParts as a search text would, showing where a search belongs;
    // it is not whitespace, so the trim leaves it. It is then taken out: from parts p, q, search,
    // r the index is 2, and p, q, r remain.
    QStringList parts = filters.queryParts(kLeadSearchMark);
    const QString mark = QStringLiteral("search=") + query::encodeComponent(kLeadSearchMark);
    m_searchIndex = int(parts.indexOf(mark));
    parts.removeAll(mark);
    parts << QStringLiteral("ordering=") + ordering.peek() << QStringLiteral("all=false")
          << QStringLiteral("is_master=") + (isMaster.peek() ? QStringLiteral("true") : QStringLiteral("false"));
    if (isPartner() && Session::partnerId != 0)
        parts << QStringLiteral("partner_id=%1").arg(Session::partnerId) << QStringLiteral("include_partners=true");
    filterQuery = parts.join(u'&');
    filtersApplied = true;
    calculateAppliedFilters();
    co_await refreshLeads();
    if (!alive)
        co_return;
    // Both flags are lowered only after the whole refresh, so isApplyingFilters covers the stages
    // and remarks as well as the leads.
    hasPendingFilterChanges = false;
    isApplyingFilters = false;
}

// A code without a label stands for itself, as remarks and stages do when leads is null. The
// closures hold leads as a plain pointer, so the Labels must not be used after that controller is
// gone.
LeadFilterState::Labels LeadsController::chipLabels(const LeadsController* leads)
{
    const auto optionLabel = [](const QString& code, const QList<DropdownOptionModel>& options) {
        for (const DropdownOptionModel& o : options)
            if (o.value == code)
                return o.label;
        return code;
    };
    LeadFilterState::Labels labels;
    labels.leadStatus = [](const QString& code) {
        for (const auto& [c, label] : leadStatuses())
            if (c == code)
                return label;
        return code;
    };
    labels.callRemark = [leads, optionLabel](const QString& code) {
        return leads ? optionLabel(code, leads->leadCallRemarks.peek()) : code;
    };
    labels.leadStage = [leads, optionLabel](
                           const QString& code) { return leads ? optionLabel(code, leads->leadStages.peek()) : code; };
    return labels;
}

void LeadsController::calculateAppliedFilters()
{
    appliedFilters.assign(filters.chips(chipLabels(this)));
}

// Rebuilds the whole query from the fields instead of cutting one part out, so other edits not yet
// applied take effect with the removal too.
void LeadsController::removeAppliedFilter(const QString& key, const std::optional<QString>& value)
{
    filters.remove(key, value);
    lifetime().then(applyLeadFilters(), [] {});
}

// The ordering is kept; only the filter fields and isMaster go back.
void LeadsController::clearLeadFilter()
{
    filters.clear();
    isMaster = false;
    filterQuery.reset();
    filtersApplied = false;
    // The resets above can raise this flag through the watchers set in onInit, so it is lowered
    // after them.
    hasPendingFilterChanges = false;
    // filterQuery must be reset before this: the task runs up to its first wait at once and may
    // build its address there.
    lifetime().then(refreshLeads(), [] {});
    calculateAppliedFilters();
}

void LeadsController::loadCountries()
{
    const QStringList names = CountryCatalogue::countryNames();
    // An empty catalogue leaves the names already held as they are.
    if (names.isEmpty()) {
        qCDebug(lcApp) << "loadCountries: no country names";
        return;
    }
    countries.assign(names);
}

QCoro::Task<> LeadsController::fetchIndustries()
{
    auto alive = lifetime().guard();
    // The temporary service lives until the awaited expression is done, so it spans the whole
    // request.
    const Result<QStringList> r = co_await CompanyService().fetchIndustryNames();
    if (!alive)
        co_return;
    if (!r.ok()) {
        qCDebug(lcApp).noquote() << "fetchIndustries:" << r.error;
        co_return;
    }
    industries.assign(*r.value);
}
