#include "controller/linkedin/linkedin_leads_controller.h"

#include "controller/linkedin/linkedin_main_controller.h"
#include "controller/list/search_debounce.h"
#include "core/service_locator.h"
#include "service/failure_text.h"
#include "service/api_path.h"
#include "service/linkedin_lead_service.h"
#include "utils/app_clock.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

template <class T> void applyArg(std::optional<T>& field, const LeadsFilterArg<T>& arg)
{
    if (const auto* given = std::get_if<std::optional<T>>(&arg))
        field = *given;
}

const BulkTexts kLeadsDeleted { QStringLiteral("deleted"), QStringLiteral("Lead deleted successfully"),
    QStringLiteral("Leads deleted successfully"), QStringLiteral("Failed to delete leads. Please try again.") };

QString lowerTrimmed(const std::optional<QString>& text)
{
    return text.value_or(QString()).trimmed().toLower();
}

} // namespace

bool LeadsFilterOptions::isEmpty() const
{
    return !agentId && !sdrStatus && !source && !hotScore && !commentStatus && !lastContacted;
}

LeadsFilterOptions LeadsFilterOptions::copyWith(const Changes& c) const
{
    LeadsFilterOptions next = *this;
    applyArg(next.agentId, c.agentId);
    applyArg(next.sdrStatus, c.sdrStatus);
    applyArg(next.source, c.source);
    applyArg(next.hotScore, c.hotScore);
    applyArg(next.commentStatus, c.commentStatus);
    applyArg(next.lastContacted, c.lastContacted);
    return next;
}

const LeadsFilterOptions& LeadsFilterOptions::empty()
{
    static const LeadsFilterOptions none;
    return none;
}

LinkedinLeadsController::LinkedinLeadsController()
    : leads([this] {
        RecordList<LinkedinLeadModel>::Config c;
        c.paging = Paging::Append;
        c.url = [this](int page, int, const QString& search) { return leadsUrl(page, search, filters.peek(), now()); };
        c.read = [](const QByteArray& body, QString* error) { return LinkedinLeadModel::pageFromBytes(body, error); };
        c.oneInFlight = true;
        c.emptyOnFirstPage = true;
        c.moreUntilCount = true;
        c.shownCount = [this] { return filteredLeads.peek().size(); };
        // No answer and an unreadable one say why in the program's words.
        c.failure = [](const EndpointReply& reply, const QString& readError) {
            if (!readError.isEmpty())
                return readError;
            if (reply.unanswered())
                return reply.error;
            return QStringLiteral("Failed to load leads (%1)").arg(reply.status);
        };
        return c;
    }())
    , now([] { return app_clock::now(); })
{
    leads.state.pageSize = kPageSize;
    leads.state.hasMore = true;
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kSearchDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchLeads(), this, [] {}); });
}

LinkedinLeadsController::~LinkedinLeadsController() = default;

void LinkedinLeadsController::onInit()
{
    leads.state.rows.changes(lifetime(), [this](const QList<LinkedinLeadModel>&) { refilter(); });
    // A failed load says why.
    leads.state.error.changes(lifetime(), [](const QString& error) {
        if (!error.isEmpty())
            customSnackBar(error, ToastType::failed);
    });
    if (LinkedinMainController* m = main())
        m->agents.changes(lifetime(), [this](const QList<LinkedinAccountModel>&) { rebuildChips(); });
    QCoro::connect(fetchLeads(), this, [] {});
}

void LinkedinLeadsController::onClose()
{
    m_debounce.stop();
}

LinkedinMainController* LinkedinLeadsController::main() const
{
    return core::find<LinkedinMainController>();
}

QString LinkedinLeadsController::leadsUrl(
    int page, const QString& search, const LeadsFilterOptions& f, const QDateTime& nowUtc)
{
    query::ListUrl url(ApiPath::getLinkedinLeads());
    url.formParam(QStringLiteral("page"), QString::number(page))
        .formParam(QStringLiteral("page_size"), QString::number(kPageSize))
        .formParam(QStringLiteral("ordering"), QStringLiteral("-created_at"))
        .formParam(QStringLiteral("pipeline_mode"), QStringLiteral("auto"))
        .formParam(QStringLiteral("exclude_source_type"), QStringLiteral("inbound"));
    if (!search.isEmpty())
        url.formParam(QStringLiteral("search"), search);
    if (f.agentId)
        url.formParam(QStringLiteral("agent"), QString::number(*f.agentId));
    if (f.sdrStatus)
        url.formParam(QStringLiteral("status"), *f.sdrStatus);
    if (f.source)
        url.formParam(QStringLiteral("source_type"), *f.source);
    if (f.hotScore) {
        QString floor = *f.hotScore;
        if (floor == u"warm")
            floor = QStringLiteral("+30");
        else if (floor == u"hot")
            floor = QStringLiteral("+60");
        else if (floor == u"handoff")
            floor = QStringLiteral("+85");
        url.formParam(QStringLiteral("hot_lead_score"), floor);
    }
    if (f.lastContacted) {
        qint64 window = 0;
        if (*f.lastContacted == u"24h")
            window = 86400;
        else if (*f.lastContacted == u"7d")
            window = 604800;
        else if (*f.lastContacted == u"30d")
            window = 2592000;
        if (window > 0)
            url.formParam(QStringLiteral("connected_at"), app_clock::isoUtc(nowUtc.addSecs(-window)));
    }
    return url.toString();
}

bool LinkedinLeadsController::passes(const LinkedinLeadModel& lead, const LeadsFilterOptions& f, const QDateTime& now)
{
    if (f.agentId && lead.agent != *f.agentId)
        return false;
    if (f.sdrStatus && lowerTrimmed(lead.sdrStatus) != f.sdrStatus->toLower())
        return false;
    if (f.source && lowerTrimmed(lead.sourceType) != f.source->toLower())
        return false;
    if (f.hotScore) {
        const qint64 score = lead.hotLeadScore.value_or(0);
        const QString& h = *f.hotScore;
        const qint64 floor = h == u"warm" ? 31 : h == u"hot" ? 61 : h == u"handoff" ? 86 : 0;
        if (score < floor)
            return false;
    }
    if (f.commentStatus) {
        const bool hasComment = lead.latestComment && !lead.latestComment->isEmpty();
        const QString& c = *f.commentStatus;
        if (c == u"posted" && !(hasComment && lead.latestCommentPosted))
            return false;
        if (c == u"pending" && !(hasComment && !lead.latestCommentPosted))
            return false;
        if (c == u"no_comment" && hasComment)
            return false;
    }
    if (f.lastContacted) {
        const QString& w = *f.lastContacted;
        if (w == u"never")
            return !lead.sdrLastActionAt.has_value();
        const QDateTime at = lead.sdrLastActionAt
            ? app_clock::local(QDateTime::fromString(*lead.sdrLastActionAt, Qt::ISODateWithMs))
            : QDateTime();
        if (!at.isValid())
            return false;
        const QDateTime local = app_clock::local(now);
        QDateTime from = local;
        if (w == u"24h")
            from = local.addSecs(-24 * 3600);
        else if (w == u"7d")
            from = local.addDays(-7);
        else if (w == u"30d")
            from = local.addDays(-30);
        if (at < from)
            return false;
    }
    return true;
}

QList<AppliedFilter> LinkedinLeadsController::chipsFor(
    const LeadsFilterOptions& f, const std::function<std::optional<QString>(qint64)>& agentName)
{
    QList<AppliedFilter> chips;
    if (f.agentId) {
        if (const std::optional<QString> name = agentName(*f.agentId))
            chips << AppliedFilter { QStringLiteral("agent"), *name, QVariant(*f.agentId) };
    }
    if (f.sdrStatus)
        chips << AppliedFilter { QStringLiteral("sdr_status"), linkedinStatusChipLabel(*f.sdrStatus), *f.sdrStatus };
    if (f.source)
        chips << AppliedFilter { QStringLiteral("source"), linkedinSourceLabel(*f.source), *f.source };
    const auto labelled = [](const QString& value, std::initializer_list<std::pair<const char*, const char*>> table) {
        for (const auto& [v, label] : table)
            if (value == QLatin1String(v))
                return QString::fromUtf8(label);
        return value;
    };
    if (f.hotScore)
        chips << AppliedFilter { QStringLiteral("hot_score"),
            labelled(*f.hotScore, { { "warm", "Warm (31+)" }, { "hot", "Hot (61+)" }, { "handoff", "Handoff (86+)" } }),
            *f.hotScore };
    if (f.commentStatus)
        chips << AppliedFilter { QStringLiteral("comment"),
            labelled(
                *f.commentStatus, { { "posted", "Posted" }, { "pending", "Pending" }, { "no_comment", "No Comment" } }),
            *f.commentStatus };
    if (f.lastContacted)
        chips << AppliedFilter { QStringLiteral("last_contacted"),
            labelled(*f.lastContacted,
                { { "24h", "Last 24 Hours" }, { "7d", "Last 7 Days" }, { "30d", "Last 30 Days" },
                    { "never", "Never Contacted" } }),
            *f.lastContacted };
    return chips;
}

QCoro::Task<> LinkedinLeadsController::fetchLeads(bool loadMore)
{
    if (loadMore)
        co_await leads.loadMore();
    else
        co_await leads.load(1);
}

void LinkedinLeadsController::onSearchChanged(const QString& text)
{
    searchAsTyped(leads.state, &m_debounce, text);
}

void LinkedinLeadsController::applyFilters(LeadsFilterOptions next)
{
    filters = std::move(next);
    rebuildChips();
    QCoro::connect(fetchLeads(), this, [] {});
}

void LinkedinLeadsController::clearFilters()
{
    applyFilters(LeadsFilterOptions::empty());
}

void LinkedinLeadsController::removeFilter(const QString& key, const QVariant&)
{
    LeadsFilterOptions next = filters.peek();
    if (key == u"agent")
        next.agentId.reset();
    else if (key == u"sdr_status")
        next.sdrStatus.reset();
    else if (key == u"source")
        next.source.reset();
    else if (key == u"hot_score")
        next.hotScore.reset();
    else if (key == u"comment")
        next.commentStatus.reset();
    else if (key == u"last_contacted")
        next.lastContacted.reset();
    applyFilters(std::move(next));
}

void LinkedinLeadsController::toggleLeadSelection(qint64 id)
{
    leads.state.toggle(id);
}

void LinkedinLeadsController::clearSelection()
{
    leads.state.clearSelection();
}

void LinkedinLeadsController::refilter()
{
    const LeadsFilterOptions f = filters.peek();
    if (f.isEmpty()) {
        filteredLeads.assign(leads.state.rows.peek());
        return;
    }
    const QDateTime at = now();
    QList<LinkedinLeadModel> kept;
    for (const LinkedinLeadModel& lead : leads.state.rows.peek())
        if (passes(lead, f, at))
            kept << lead;
    filteredLeads.assign(std::move(kept));
}

void LinkedinLeadsController::rebuildChips()
{
    const LinkedinMainController* m = main();
    appliedFilters.assign(chipsFor(filters.peek(), [m](qint64 id) -> std::optional<QString> {
        if (!m)
            return std::nullopt;
        if (const auto agent = m->getAgentById(id))
            return agent->agentName;
        return std::nullopt;
    }));
}

QCoro::Task<BulkOutcome> LinkedinLeadsController::deleteRows(QList<qint64> ids)
{
    LinkedinMainController* m = main();
    if ((m && m->isDeleting.peek()) || ids.isEmpty())
        co_return BulkOutcome {};
    QPointer<LinkedinMainController> mainGuard(m);
    const core::Lifetime::Guard alive = lifetime().guard();
    if (m)
        m->isDeleting = true;
    const BulkOutcome outcome = co_await bulk::deleteRows(
        leads.state, ids, [](qint64 id) { return linkedin_lead_service::remove(id); }, alive);
    if (mainGuard)
        mainGuard->isDeleting = false;
    if (!alive)
        co_return outcome;
    leads.state.deselect(ids);
    if (!outcome.allDone()) {
        co_await fetchLeads();
        if (!alive)
            co_return outcome;
    }
    bulk::tell(outcome, kLeadsDeleted);
    co_return outcome;
}

QCoro::Task<bool> LinkedinLeadsController::deleteLead(qint64 id)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await linkedin_lead_service::remove(id);
    if (!alive)
        co_return false;
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "Error deleting lead: " << reply.error;
        customSnackBar(reply.error, ToastType::failed);
        co_return false;
    }
    leads.state.removeRows({ id });
    customSnackBar(QStringLiteral("Lead deleted successfully"), ToastType::success);
    co_return true;
}

QCoro::Task<> LinkedinLeadsController::togglePauseLead(LinkedinLeadModel lead)
{
    co_await updateLeadPauseStatus(!lead.agentPaused, lead.id);
}

QCoro::Task<> LinkedinLeadsController::updateLeadPauseStatus(bool paused, qint64 id)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await linkedin_lead_service::setPaused(id, paused);
    if (!alive)
        co_return;
    if (!reply.ok()) {
        customSnackBar(reply.unanswered() && reply.renewal == RenewalFailure::None
                ? QStringLiteral("Something went wrong")
                : failure_text::orStatusText(reply, QStringLiteral("Failed to update (%1)").arg(reply.status)),
            ToastType::failed);
        co_return;
    }
    std::optional<LinkedinLeadModel> updated = LinkedinLeadModel::fromBytes(reply.body);
    if (!updated) {
        customSnackBar(QStringLiteral("Something went wrong"), ToastType::failed);
        co_return;
    }
    replaceLead(*updated);
}

void LinkedinLeadsController::replaceLead(const LinkedinLeadModel& lead)
{
    const auto swap = [&lead](core::RxList<LinkedinLeadModel>& list) {
        const QList<LinkedinLeadModel>& rows = list.peek();
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].id == lead.id)
                list.replace(i, lead);
    };
    // The filtered list is rebuilt from the leads; a lead it keeps is swapped there too.
    swap(leads.state.rows);
    swap(filteredLeads);
}

QList<LinkedinLeadModel> LinkedinLeadsController::exportSet() const
{
    const QList<qint64> chosen = leads.state.selectedIds.peek();
    if (chosen.isEmpty())
        return filteredLeads.peek();
    const QList<LinkedinLeadModel>& source
        = leads.state.rows.peek().isEmpty() ? filteredLeads.peek() : leads.state.rows.peek();
    QList<LinkedinLeadModel> out;
    for (const LinkedinLeadModel& lead : source)
        if (chosen.contains(lead.id))
            out << lead;
    return out;
}
