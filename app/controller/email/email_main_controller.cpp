/*
 * Loads and holds the state behind the e-mail screen: each public action changes filter or range
 * fields, then starts coroutine loads that read those fields to build their URL. Both result lists
 * run through one template, fetchPage, which gets references to the controller's own fields. The
 * lists and the figures each take a ticket from a load slot and drop their answer once that ticket
 * is out of date; the scheduler and template loads have no slot and check only that the controller
 * still exists. After every await the QPointer guard is tested before a member is touched, and new
 * code must keep that order.
 */
#include "controller/email/email_main_controller.h"

#include "service/failure_text.h"
#include "controller/list/search_debounce.h"
#include "models/paged_read.h"
#include "service/api_path.h"
#include "utils/date_range_presets.h"
#include "utils/log.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QTimeZone>
#include <QTimer>

namespace email_main {

// Gives the day form used in the query strings: 5 March 2024 becomes "2024-03-05". The capital MM
// matters, since mm would print minutes.
QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The fields one result list keeps, so both lists share one procedure.
template <class Row> struct ListFields {
    // The references point into the controller, so they dangle once it is destroyed. After an
    // await nothing here may be touched until the guard has been checked.
    core::RxList<Row>& rows;
    core::Rx<qint64>& count;
    core::Rx<qint64>& unreadable;
    // The failure of the last load ("Error loading leads: …"); empty once one answered.
    core::Rx<QString>& error;
    core::Rx<bool>& more;
    // The page to ask for next, not the one last shown; it moves on only after a page was read.
    int& page;
    core::Rx<bool>& busy;
    RefreshController& refresh;
    LoadSlot& slot;
    QString path;
    const char* logPrefix;
    QString errorPrefix;
};

// Takes `f` by value because the caller's braced temporary is gone by the time the coroutine
// resumes; the copy lives in the coroutine frame. `reset` starts again from page 1, otherwise the
// next page is appended.
template <class Row> QCoro::Task<> fetchPage(EmailMainController* self, ListFields<Row> f, bool reset)
{
    // Only a load of a further page gives way to a running one. A reset goes on, so that a changed
    // filter can supersede the answer still on its way.
    if (!reset && f.slot.isRunning())
        co_return; // a page is on its way; the next follows it
    // Declared outside the block below because both outlive it: the hold has to end before the
    // await, while the ticket is checked again after it.
    std::optional<quint64> ticket;
    QString url;
    {
        // A list bound to these fields is built once, from the state they end in.
        core::WatchHold hold;
        // The old rows go before the request is sent, so rows of the former filters never stand
        // under the new ones. The page must be 1 before listQuery reads it below.
        if (reset) {
            f.page = 1;
            f.more = true;
            f.rows.clear();
            f.unreadable = 0;
        }
        query::ListUrl address(f.path);
        for (const auto& [key, value] : self->listQuery(f.page))
            address.param(key, value);
        url = address.toString();
        ticket = f.slot.begin(url);
        if (ticket)
            f.busy = true;
    }
    // No ticket means the slot declined to start this load, so nothing is sent and the busy flag
    // is left to the load that set it.
    if (!ticket)
        co_return;
    QPointer<EmailMainController> guard(self);
    const EndpointReply r = co_await endpoint::list(url, {});
    // The guard comes first: the slot is a member of the controller, and asking it after
    // destruction would read freed memory.
    if (!guard || !f.slot.isCurrent(*ticket))
        co_return; // closed, or superseded by a newer reset of this list
    std::optional<EmailListResponse<Row>> page;
    QString error;
    if (r.ok()) {
        // A large answer is read on a worker (its texts may be megabytes).
        paged::BodyRead<EmailListResponse<Row>> read = co_await paged::readBody<EmailListResponse<Row>>(
            r.body, [](const QByteArray& body, QString* why) { return EmailListResponse<Row>::fromBytes(body, why); });
        page = std::move(read.page);
        if (!page)
            error = failure_text::unreadable(read.error, QString::fromLatin1(f.logPrefix));
    } else {
        // An answer without a text of its own shows just its status: 500 gives "Server error
        // (500)", and with the contacts' prefix the list shows "Error loading leads: Server error
        // (500)".
        error = r.unanswered() || r.hasProgramText() ? r.error : QStringLiteral("Server error (%1)").arg(r.status);
    }
    // Reading the body was a second await, so both checks are needed again. Here the ticket is
    // also finished; the earlier check only asked whether it was still current, as the load was
    // not over.
    if (!guard || !f.slot.finish(*ticket))
        co_return; // closed, or superseded while the answer was read
    // The rows, count, flags and failure of one answer: a list bound to
    // them is built once, when all are set.
    core::WatchHold hold;
    if (page) {
        f.error = QString();
        f.rows.append(page->results);
        f.count = page->count;
        // Adds up over the pages since the last reset: 2 rows left out of page 1 and 1 out of page
        // 2 give 3. The count above is replaced instead, since each answer brings its own.
        f.unreadable = f.unreadable.peek() + page->unreadable;
        f.more = page->hasNextPage();
        if (reset)
            f.refresh.refreshCompleted(true);
        else
            f.refresh.loadComplete();
        if (!page->hasNextPage())
            f.refresh.loadNoData();
        // Raised only on success, so after a failed page 3 the next call asks for page 3 again and
        // no rows are skipped.
        f.page = f.page + 1;
    } else {
        qCDebug(lcApp).noquote() << f.logPrefix << error;
        f.error = f.errorPrefix + error;
        if (reset)
            f.refresh.refreshFailed();
        else
            f.refresh.loadFailed();
    }
    // Reached only by the load whose ticket was still valid. A superseded load returns earlier and
    // leaves the flag to its successor.
    f.busy = false;
}

} // namespace email_main

EmailMainController::EmailMainController()
{
    m_searchDebounce = searchDebounce(this, QStringLiteral("emailLeadsSearchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        // The typed text becomes the query only now. Until then listQuery keeps the former search,
        // so a further page asked for while the user types still belongs to the rows on show.
        searchQuery = m_pendingSearch;
        reloadBothLists();
    });
}

EmailMainController::~EmailMainController() = default;

void EmailMainController::onInit()
{
    leadsView = QStringLiteral("By Contacts");
    QCoro::connect(initAll(), this, [] {});
}

// Stopping the timer keeps a pending search from starting new loads after closing. The slots are
// invalidated so that list and figure answers still on their way are dropped.
void EmailMainController::onClose()
{
    m_searchDebounce->stop();
    m_statsSlot.invalidate();
    m_leadsSlot.invalidate();
    m_companySlot.invalidate();
}

QCoro::Task<> EmailMainController::initAll()
{
    QPointer<EmailMainController> guard(this);
    isLoading = true;
    // Tasks start at once; awaiting them one after another waits for all.
    auto stats = fetchStats();
    auto contacts = fetchLeads(true);
    auto companies = fetchCompanyLeads(true);
    auto settings = fetchSettings();
    auto list = fetchTemplates();
    co_await stats;
    co_await contacts;
    co_await companies;
    co_await settings;
    co_await list;
    if (guard)
        isLoading = false;
}

QCoro::Task<> EmailMainController::fetchStats()
{
    QString url = ApiPath::getEmailFunnelStats();
    // Both ends are needed; with either one missing the figures are asked for without a date
    // filter.
    if (statsFrom.peek() && statsTo.peek())
        url = query::ListUrl(url)
                  .param(QStringLiteral("run_date_after"), email_main::dayText(statsFrom.peek()->date()))
                  .param(QStringLiteral("run_date_before"), email_main::dayText(statsTo.peek()->date()))
                  .toString();
    // A newer range supersedes an older one on its way; the same one is not asked twice.
    const std::optional<quint64> ticket = m_statsSlot.begin(url);
    if (!ticket)
        co_return;
    QPointer<EmailMainController> guard(this);
    const EndpointReply r = co_await endpoint::get(url, QStringLiteral("The e-mail figures could not be loaded"));
    // One await and one check: unlike in fetchPage, the body is read right here, so the ticket can
    // be finished at once.
    if (!guard || !m_statsSlot.finish(*ticket))
        co_return;
    // A failure holds no figures: those of another range would pass for
    // the one in view.
    if (!r.ok()) {
        qCDebug(lcApp).noquote() << "Email stats error:" << r.status << r.error;
        funnelStats = std::nullopt;
        statsError = r.error;
        co_return;
    }
    QString error;
    if (auto stats = EmailFunnelStatsModel::fromBytes(r.body, &error)) {
        funnelStats = std::move(stats);
        statsError = QString();
    } else {
        funnelStats = std::nullopt;
        // The reader's words go to the log only.
        qCDebug(lcApp).noquote() << "Email stats error:" << error;
        statsError = QStringLiteral("The e-mail figures came in a form this version cannot read.");
    }
}

QCoro::Task<> EmailMainController::reloadStats()
{
    QPointer<EmailMainController> guard(this);
    isStatsLoading = true;
    co_await fetchStats();
    // When this call was superseded, the newer load still runs in the slot, and lowering the flag
    // here would end its spinner early.
    if (guard && !m_statsSlot.isRunning())
        isStatsLoading = false;
}

QCoro::Task<> EmailMainController::onDateRangeSelected(
    const QString& label, std::optional<QDateTime> customFrom, std::optional<QDateTime> customTo)
{
    selectedDateRange = label;
    // "Custom Range" with a date missing falls through to dateRangeFor, which knows no such label
    // and gives no ends, so the unfiltered figures are loaded. `label` is a reference and is read
    // only before the await; using it afterwards would need a copy.
    if (label == u"Custom Range" && customFrom && customTo) {
        statsFrom = customFrom;
        statsTo = customTo;
    } else {
        const auto range = dateRangeFor(label, clock());
        statsFrom = range.first;
        statsTo = range.second;
    }
    // A newer range still on its way keeps the spinner.
    co_await reloadStats();
}

QPair<std::optional<QDateTime>, std::optional<QDateTime>> EmailMainController::dateRangeFor(
    const QString& label, const QDateTime& now)
{
    return date_range_presets::rangeFor(label, now);
}

// Reads the filters at the moment of the call, so they must be set before a load starts. With page
// 2, status "all" and search "  acme ", the result is page=2, page_size and search=acme. Each date
// end is sent on its own, so a range open on one side is possible here.
query::Pairs EmailMainController::listQuery(int page) const
{
    query::Pairs q;
    q.append({ QStringLiteral("page"), QString::number(page) });
    q.append({ QStringLiteral("page_size"), QString::number(kPageSize) });
    if (statusFilter.peek() != u"all")
        q.append({ QStringLiteral("status_filter"), statusFilter.peek() });
    const QString search = searchQuery.peek().trimmed();
    if (!search.isEmpty())
        q.append({ QStringLiteral("search"), search });
    if (runDateAfter.peek())
        q.append({ QStringLiteral("run_date_after"), email_main::dayText(*runDateAfter.peek()) });
    if (runDateBefore.peek())
        q.append({ QStringLiteral("run_date_before"), email_main::dayText(*runDateBefore.peek()) });
    return q;
}

QCoro::Task<> EmailMainController::fetchLeads(bool reset)
{
    // The braces fill ListFields by position. The count and the unreadable count have the same
    // type, so swapping them would compile and show wrong numbers.
    return email_main::fetchPage<EmailContactModel>(this,
        { leads, leadsCount, leadsUnreadable, leadsError, hasMoreLeads, leadsPage, isLeadsLoading,
            leadsRefreshController, m_leadsSlot, ApiPath::getEmailCombinedContacts(),
            "Email leads error:", QStringLiteral("Error loading leads: ") },
        reset);
}

QCoro::Task<> EmailMainController::fetchCompanyLeads(bool reset)
{
    return email_main::fetchPage<EmailCompanyLeadModel>(this,
        { companyLeads, companyLeadsCount, companyLeadsUnreadable, companyLeadsError, hasMoreCompanyLeads,
            companyLeadsPage, isCompanyLeadsLoading, companyRefreshController, m_companySlot,
            ApiPath::getEmailCombinedLeads(),
            "Email company leads error:", QStringLiteral("Error loading companies: ") },
        reset);
}

// Both lists share the filters, so each change sends both back to page 1. The call returns before
// the answers are in.
void EmailMainController::reloadBothLists()
{
    QCoro::connect(fetchLeads(true), this, [] {});
    QCoro::connect(fetchCompanyLeads(true), this, [] {});
}

void EmailMainController::onStatusFilterChanged(const QString& value)
{
    statusFilter = value;
    reloadBothLists();
}

// All fields are set before the reload, because the tasks start at once and build their URL inside
// that call. The preset is only stored; the query uses the two dates.
void EmailMainController::onDateFilterApplied(std::optional<QDate> from, const QString& preset, std::optional<QDate> to)
{
    dateFilter = preset;
    runDateAfter = from;
    runDateBefore = to;
    reloadBothLists();
}

void EmailMainController::onSearchChanged(const QString& text)
{
    m_pendingSearch = text;
    // Starting a running timer restarts it, so typing "a", "ac", "acm" with less than 400 ms
    // between keys leads to one reload, for "acm".
    m_searchDebounce->start();
}

void EmailMainController::onRefresh()
{
    reloadBothLists();
}

void EmailMainController::loadMore()
{
    QCoro::connect(fetchLeads(false), this, [] {});
}

void EmailMainController::onRefreshCompanies()
{
    QCoro::connect(fetchCompanyLeads(true), this, [] {});
}

void EmailMainController::loadMoreCompanies()
{
    QCoro::connect(fetchCompanyLeads(false), this, [] {});
}

QCoro::Task<> EmailMainController::fetchSettings()
{
    QPointer<EmailMainController> guard(this);
    isSettingsLoading = true;
    auto config = fetchConfig();
    auto status = fetchStatus();
    co_await config;
    co_await status;
    if (guard)
        isSettingsLoading = false;
}

QCoro::Task<> EmailMainController::fetchStatus()
{
    QPointer<EmailMainController> guard(this);
    const EndpointReply r = co_await endpoint::get(ApiPath::getEmailSchedulerStatus(), {});
    if (!guard)
        co_return;
    if (!r.ok()) {
        if (r.unanswered())
            qCDebug(lcApp).noquote() << "Email status error:" << r.error;
        co_return;
    }
    QString error;
    const auto object = json::parseObject(r.body, &error);
    if (!object) {
        qCDebug(lcApp).noquote() << "Email status error:" << error;
        co_return;
    }
    const json::Reader reader(*object, json::Rule::Lenient);
    const json::Value* running = reader.get("is_running");
    // Two forms of answer are understood: a boolean `is_running`, or a `status` of "running".
    // Either is enough, and an `is_running` of another type is ignored.
    isSchedulerRunning
        = (running && running->is_bool() && running->get_bool()) || reader.string("status") == u"running";
    const qint64 sources = reader.integer("active_sources");
    // On a failed read the source count keeps its former value; the running flag has already been
    // set by then.
    if (reader.failed())
        qCDebug(lcApp).noquote() << "Email status error:" << reader.error();
    else
        activeSources = sources;
}

QCoro::Task<> EmailMainController::fetchConfig()
{
    QPointer<EmailMainController> guard(this);
    const EndpointReply r = co_await endpoint::get(ApiPath::getEmailSchedulerConfig(), {});
    if (!guard || !r.ok()) {
        if (guard && r.unanswered())
            qCDebug(lcApp).noquote() << "Email config error:" << r.error;
        co_return;
    }
    QString error;
    const auto object = json::parseObject(r.body, &error);
    std::optional<EmailSchedulerConfigModel> config;
    if (object)
        config = EmailSchedulerConfigModel::fromJson(*object, &error);
    // Any failure on the way here leaves `config` empty and the former configuration in place;
    // `error` holds the words of the step that failed.
    if (config)
        schedulerConfig = std::move(config);
    else
        qCDebug(lcApp).noquote() << "Email config error:" << error;
}

QCoro::Task<> EmailMainController::fetchTemplates()
{
    QPointer<EmailMainController> guard(this);
    isTemplatesLoading = true;
    const EndpointReply r = co_await endpoint::get(ApiPath::getEmailAiTemplates(), {});
    if (!guard)
        co_return;
    if (r.ok()) {
        // A long list is read off the window's thread.
        struct Read {
            QList<EmailAiTemplateModel> list;
            qint64 unreadable = 0;
        };
        paged::BodyRead<Read> read
            = co_await paged::readBody<Read>(r.body, [](const QByteArray& body, QString* error) -> std::optional<Read> {
                  Read out;
                  auto list = EmailAiTemplateModel::listFromBytes(body, error, &out.unreadable);
                  if (!list)
                      return std::nullopt;
                  out.list = std::move(*list);
                  return out;
              });
        // The body may have been read on a worker, so the controller can have gone during this
        // second await too.
        if (!guard)
            co_return;
        // An unreadable answer changes neither the list nor its count, so the templates loaded
        // before stay on show.
        if (read.page) {
            templatesUnreadable = read.page->unreadable;
            templates.assign(std::move(read.page->list));
        } else
            qCDebug(lcApp).noquote() << "Email templates error:" << read.error;
    } else if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "Email templates error:" << r.error;
    }
    isTemplatesLoading = false;
}

// True means that the server accepted the change and its answer could be read as a template; false
// also covers a controller destroyed meanwhile. The text references are copied into the body
// before the first await and not used after it.
QCoro::Task<bool> EmailMainController::updateTemplate(
    qint64 id, const QString& name, const QString& subject, const QString& body, bool isDefault)
{
    json::Object changes { { "name", json::toJsonString(name) }, { "subject", json::toJsonString(subject) },
        { "body", json::toJsonString(body) }, { "is_default", isDefault } };
    QPointer<EmailMainController> guard(this);
    const EndpointReply r = co_await endpoint::update(ApiPath::updateEmailAiTemplate(id), std::move(changes), {});
    if (!guard)
        co_return false;
    if (!r.ok()) {
        qCDebug(lcApp).noquote() << "Update template error:"
                                 << (r.unanswered() ? r.error : QStringLiteral("status %1").arg(r.status));
        co_return false;
    }
    QString error;
    const auto object = json::parseObject(r.body, &error);
    std::optional<EmailAiTemplateModel> saved;
    if (object)
        saved = EmailAiTemplateModel::fromJson(*object, &error);
    if (!saved) {
        qCDebug(lcApp).noquote() << "Update template error:" << error;
        co_return false;
    }
    const QList<EmailAiTemplateModel>& list = templates.peek();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).id == id) {
            // The row takes the server's record rather than the texts sent. The loop ends at once,
            // since `list` refers to the very list being changed. An id not in the list changes
            // nothing, and the result is still true.
            templates.replace(i, *saved);
            break;
        }
    co_return true;
}
