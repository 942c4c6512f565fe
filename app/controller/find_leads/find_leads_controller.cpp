/*
 * Starts lead searches, follows them to their results, and keeps the ICPs, filters, schedules and
 * settings that go with them. A search posts a body, takes the run id from the answer and polls on
 * a timer until the run is final; a completed run then has its leads fetched and sent on to the
 * contacts. The current run id is shared by these steps, so a late poll or lead list of an earlier
 * run is recognised and dropped. Coroutines that touch members after a wait test a lifetime guard
 * first.
 */
#include "controller/find_leads/find_leads_controller.h"

#include "service/failure_text.h"
#include "models/paged_read.h"
#include "core/list_state.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QTimer>

namespace find_leads_ctl {

constexpr int kRunsPageSize = core::kPageSize;

std::optional<PagedResponse<FindLeadsRunModel>> readRuns(const QByteArray& body, QString* error)
{
    return FindLeadsRunModel::pageFromBytes(body, error);
}

// The objects of a list answer: a bare array or the `results` of a page.
const json::Array* rowsOf(const json::Value& body)
{
    // The pointer returned here and below looks into the given body, so it is valid only as long
    // as that value lives. A body of any other shape gives null.
    if (body.is_array())
        return &body.get_array();
    if (body.is_object())
        if (const json::Value* r = body.get_object().if_contains("results"); r && r->is_array())
            return &r->get_array();
    return nullptr;
}

QString detailOr(const EndpointReply& reply, const QString& fallback)
{
    return reply.error.isEmpty() ? fallback : reply.error;
}

} // namespace find_leads_ctl

using namespace find_leads_ctl;

QString FindLeadsSequence::label() const
{
    return QStringLiteral("%1 — %2 steps").arg(name).arg(steps);
}

FindLeadsController::FindLeadsController()
    : runs(RecordList<FindLeadsRunModel>::Config {})
{
    auto& c = runs.config();
    c.paging = Paging::Append;
    // Only the page number goes into the address; the other two arguments are not used.
    c.url = [](int page, int, const QString&) { return ApiPath::findLeadsRuns(page); };
    c.read = readRuns;
    c.failureText = QStringLiteral("Failed to load runs");
    runs.state.pageSize = kRunsPageSize;
}

FindLeadsController::~FindLeadsController() = default;

QString FindLeadsController::filterLabel(FindLeadsFilter list)
{
    // Indexed by the number of the enum value, so the order must match FindLeadsFilter, and so
    // must the key table in companyFilters(). A new filter has to go to the same place in all
    // three.
    static const char* const labels[kFindLeadsFilterCount] = { "Industries to Include", "Industries to Exclude",
        "Description Keywords (Include)", "Description Keywords (Exclude)", "Countries (Include)",
        "Countries (Exclude)", "Regions (Include)", "Regions (Exclude)", "Cities (Include)", "Cities (Exclude)",
        "States (Include)", "States (Exclude)", "Company URLs", "Languages", "Education" };
    return QString::fromUtf8(labels[int(list)]);
}

void FindLeadsController::onInit()
{
    // The timer is made here and not in the constructor, so the methods that use it test it for
    // null first.
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(kPollIntervalMs);
    // Nothing ticks until startPolling() starts the timer. Each tick starts a fresh coroutine, and
    // doPoll() itself turns back the ticks that come while a poll is still waiting.
    connect(m_pollTimer, &QTimer::timeout, this, [this] { lifetime().start(doPoll()); });
    // The three loads are started side by side and none waits for another, so nothing may depend
    // on which one ends first.
    lifetime().start(fetchSettings());
    lifetime().start(fetchAndPrefillDefaultIcp());
    lifetime().start(fetchSchedules());
}

void FindLeadsController::onClose()
{
    if (m_pollTimer)
        m_pollTimer->stop();
}

QList<FindLeadsRunModel> FindLeadsController::runsWithTrigger(const QString& trigger) const
{
    // Only the rows loaded so far are searched; runs on pages not yet read are not found.
    const QList<FindLeadsRunModel>& all = runs.state.rows.peek();
    if (trigger.isEmpty())
        return all;
    QList<FindLeadsRunModel> out;
    for (const FindLeadsRunModel& r : all)
        if (r.trigger == trigger)
            out.append(r);
    return out;
}

// ---- ICPs and filters ----------------------------------------------------

QCoro::Task<> FindLeadsController::fetchAndPrefillDefaultIcp()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isLoadingIcps = true;
    const EndpointReply reply = co_await m_service.getUserIcps();
    if (!alive)
        co_return;
    // A failed load ends without a toast and leaves the ICP list and the selection as they were.
    if (!reply.ok()) {
        isLoadingIcps = false;
        co_return;
    }
    // Many thousands of ICPs are read off the window's thread.
    const auto readIcps = [](const QByteArray& bytes, QString* error) -> std::optional<QList<UserIcpModel>> {
        // This lambda captures nothing and works on its arguments alone. It has to stay so, since
        // it does not run on the thread that uses the members.
        const std::optional<json::Value> body = json::parse(bytes, error);
        if (!body)
            return std::nullopt;
        QList<UserIcpModel> list;
        // A row that is no object, or that the model cannot read, is skipped, so one bad row does
        // not cost the whole list.
        if (const json::Array* rows = rowsOf(*body))
            for (const json::Value& row : *rows)
                if (row.is_object())
                    if (auto icp = UserIcpModel::fromJson(row.get_object()))
                        list.append(std::move(*icp));
        return list;
    };
    paged::BodyRead<QList<UserIcpModel>> read = co_await paged::readBody<QList<UserIcpModel>>(reply.body, readIcps);
    // Reading the body is a second wait, so the guard has to be tested a second time.
    if (!alive)
        co_return;
    isLoadingIcps = false;
    if (!read.page)
        co_return;
    const QList<UserIcpModel> list = std::move(*read.page);
    icps = list;
    if (list.isEmpty())
        co_return;
    const auto def = std::find_if(list.begin(), list.end(), [](const UserIcpModel& i) { return i.isDefault; });
    // Selecting also overwrites the filters that an ICP fills, so anything typed into those before
    // the list arrived is replaced.
    selectIcp(def != list.end() ? *def : list.first());
}

void FindLeadsController::selectIcp(const UserIcpModel& icp)
{
    // Everything an ICP can fill is cleared first; otherwise values of the former ICP would remain
    // wherever the new one has none. The other lists, such as regions and cities, and the company
    // sizes keep their entries.
    for (FindLeadsFilter f : { FindLeadsFilter::IncludeIndustries, FindLeadsFilter::IncludeCountries,
             FindLeadsFilter::IncludeKeywords, FindLeadsFilter::ExcludeIndustries })
        filter(f) = QStringList();
    revenueMin = QString();
    revenueMax = QString();
    personaTitles = QStringList();
    selectedIcp = icp;

    const IcpFirmographic& f = icp.firmographic;
    if (!f.industries.isEmpty())
        filter(FindLeadsFilter::IncludeIndustries) = f.industries;
    if (!f.hq.isEmpty())
        filter(FindLeadsFilter::IncludeCountries) = f.hq;
    // A bound of zero or less counts as not given: a range of 0 to 5000000 leaves the minimum
    // empty and fills in the maximum.
    if (!f.revenueUnlimited) {
        if (f.revenueMin > 0)
            revenueMin = QString::number(f.revenueMin);
        if (f.revenueMax > 0)
            revenueMax = QString::number(f.revenueMax);
    }
    QStringList titles;
    // One persona can hold several titles in one text: "CEO, CTO," is split into three pieces,
    // trimmed, and gives CEO and CTO, as the empty last piece is dropped.
    for (const IcpPersona& p : icp.personas)
        for (const QString& piece : p.titles.split(u','))
            if (const QString t = piece.trimmed(); !t.isEmpty())
                titles.append(t);
    if (!titles.isEmpty())
        personaTitles = titles;
    if (!icp.techStack.isEmpty())
        filter(FindLeadsFilter::IncludeKeywords) = icp.techStack;
    if (!icp.exclusions.isEmpty())
        filter(FindLeadsFilter::ExcludeIndustries) = icp.exclusions;
}

void FindLeadsController::addFilter(FindLeadsFilter list, const QString& text)
{
    // Trimming comes before the duplicate test, so " Berlin " is not added beside "Berlin". The
    // test minds upper and lower case, so "berlin" would be a second entry.
    const QString entry = text.trimmed();
    QStringList now = filter(list).peek();
    if (entry.isEmpty() || now.contains(entry))
        return;
    now.append(entry);
    filter(list) = now;
}

void FindLeadsController::removeFilter(FindLeadsFilter list, const QString& text)
{
    QStringList now = filter(list).peek();
    // The text must equal the stored entry exactly. The list is assigned only when something was
    // taken out, so a miss changes nothing.
    if (now.removeOne(text))
        filter(list) = now;
}

void FindLeadsController::removeCompanySize(const QString& size)
{
    QStringList now = companySizes.peek();
    if (now.removeOne(size))
        companySizes = now;
}

// ---- Searches ------------------------------------------------------------

QCoro::Task<> FindLeadsController::submit()
{
    if (!selectedIcp.peek()) {
        customSnackBar(QStringLiteral("Please select an ICP profile"), ToastType::failed);
        co_return;
    }
    // Only the id of the ICP goes into this body; the filter lists are not read for this kind of
    // search.
    co_await startSearch(find_leads_body::icpSearch(selectedIcp.peek()->id));
}

QCoro::Task<> FindLeadsController::submitAiSearch()
{
    std::optional<qint64> icp;
    if (selectedIcp.peek())
        icp = selectedIcp.peek()->id;
    json::Object body = find_leads_body::promptSearch(prompt.peek(), icp);
    body["include_past_results"] = includePastResults.peek();
    // The company filter form shows while no ICP is chosen; a chosen ICP
    // speaks for itself through its id.
    if (json::Object filters = companyFilters(); !icp && !filters.empty())
        body["company_filters"] = std::move(filters);
    co_await startSearch(std::move(body));
}

std::optional<qint64> FindLeadsController::revenueAmount(const QString& text)
{
    // Takes amounts as people type them: "$1,500,000" becomes 1500000. Text with letters or a
    // decimal point, a negative amount or one too large for 64 bits gives nothing, just like an
    // empty field.
    QString digits = text.trimmed();
    digits.remove(u'$');
    digits.remove(u',');
    digits.remove(u' ');
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

json::Object FindLeadsController::companyFilters() const
{
    // Same order as the enum and the labels in filterLabel(), since the loop below pairs key and
    // list by index.
    static const char* const keys[kFindLeadsFilterCount]
        = { "include_industries", "exclude_industries", "include_keywords", "exclude_keywords", "include_countries",
              "exclude_countries", "include_regions", "exclude_regions", "include_cities", "exclude_cities",
              "include_states", "exclude_states", "company_urls", "languages", "education" };
    const auto array = [](const QStringList& list) {
        json::Array a;
        for (const QString& t : list)
            a.push_back(json::toJsonString(t));
        return a;
    };
    json::Object out;
    // An empty list adds no key. With no filter set at all the object stays empty, which
    // submitAiSearch() uses to leave the whole part out.
    for (int i = 0; i < kFindLeadsFilterCount; ++i)
        if (const QStringList& list = m_filters[i].peek(); !list.isEmpty())
            out[keys[i]] = array(list);
    if (!companySizes.peek().isEmpty())
        out["company_sizes"] = array(companySizes.peek());
    // A typed 0 is a real bound and is sent, while an empty or unreadable field adds no key.
    if (const auto min = revenueAmount(revenueMin.peek()))
        out["revenue_min"] = *min;
    if (const auto max = revenueAmount(revenueMax.peek()))
        out["revenue_max"] = *max;
    return out;
}

int FindLeadsController::appliedFilterCount() const
{
    // Counts entries, not lists: two industries and one company size make 3. The revenue range and
    // the persona titles are not counted.
    qsizetype n = companySizes.peek().size();
    for (const auto& list : m_filters)
        n += list.peek().size();
    return int(n);
}

QCoro::Task<> FindLeadsController::startSearch(json::Object body)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isSearching = true;
    const EndpointReply reply = co_await m_service.findLeads(std::move(body));
    if (!alive)
        co_return;
    isSearching = false;
    if (!reply.ok()) {
        customSnackBar(reply.error, ToastType::failed);
        co_return;
    }
    const std::optional<json::Object> answer = json::parseObject(reply.body);
    // An unreadable answer and a missing run_id both become 0, so the one test below catches both.
    const qint64 id = answer ? qint64(json::Reader(*answer).number("run_id", 0)) : 0;
    if (id <= 0) {
        // Without a run there is nothing to follow.
        customSnackBar(QStringLiteral("The search started without a run to follow"), ToastType::failed);
        co_return;
    }
    // Comes before opening the results, so that they open on the new run with the leads of the
    // former one already cleared.
    startPolling(id);
    if (openResults)
        openResults();
}

// ---- Following a run -----------------------------------------------------

void FindLeadsController::startPolling(qint64 id)
{
    if (m_pollTimer)
        m_pollTimer->stop();
    // From here on, a poll or lead fetch still waiting for the former run finds another id when it
    // returns and drops its reply.
    m_runId = id;
    m_pollCount = 0;
    // Reset even if a poll of the former run is still waiting, because doPoll() would otherwise
    // turn back at once and the first poll of this run would be lost.
    m_pollInFlight = false;
    isPolling = true;
    runStatus = std::nullopt;
    pollError = QString();
    runLeads = QList<FindLeadsRunLeadModel>();
    addedLeadIds = QSet<qint64>();
    leadsLoadFailed = false;
    resultsTab = 0;
    qCDebug(lcApp).noquote() << "[FindResults] Step 1: screen opened for runId=" << id;
    // The first poll goes out now instead of one interval later. It needs isPolling to be set
    // already, which is why it follows the resets.
    lifetime().start(doPoll());
    if (m_pollTimer)
        m_pollTimer->start();
}

void FindLeadsController::stopPolling()
{
    qCDebug(lcApp).noquote() << "[FindResults] Step 6: disposed after" << m_pollCount << "polls";
    // Only the timer stops. The run id and isPolling stay as they are, so a poll already under way
    // is still taken in when its reply comes.
    if (m_pollTimer)
        m_pollTimer->stop();
}

void FindLeadsController::endPoll(const QString& why)
{
    if (m_pollTimer)
        m_pollTimer->stop();
    // Must be false for the end to hold: doPoll() checks it before asking and again after the
    // reply, so a late tick or answer does nothing.
    isPolling = false;
    pollError = why;
    customSnackBar(why, ToastType::failed);
}

QCoro::Task<> FindLeadsController::doPoll()
{
    // A slow server gets one poll at a time.
    if (m_pollInFlight || !isPolling.peek())
        co_return;
    // The limit counts requests and not time. Failed ones count too, so a server that keeps giving
    // no answer also ends here.
    if (m_pollCount >= kPollLimit) {
        endPoll(QStringLiteral("The search is taking too long; look for it in the History tab later"));
        co_return;
    }
    const core::Lifetime::Guard alive = lifetime().guard();
    // A copy for comparing after the wait, as m_runId may have moved on to another run by then.
    const qint64 id = m_runId;
    ++m_pollCount;
    m_pollInFlight = true;
    qCDebug(lcApp).noquote() << QStringLiteral("[FindResults] Step 2.%1: polling runId=%2").arg(m_pollCount).arg(id);
    const EndpointReply reply = co_await m_service.getRunStatus(id);
    if (!alive)
        co_return;
    m_pollInFlight = false;
    if (id != m_runId || !isPolling.peek())
        co_return; // another run is followed now, or this one was ended
    qCDebug(lcApp).noquote() << QStringLiteral("[FindResults] Step 2.%1: %2").arg(m_pollCount).arg(reply.status);
    // Has to come before the test of ok(): a refusal that got that far would be asked again on
    // every tick until the limit is reached.
    if (reply.refused()) {
        endPoll(QStringLiteral("Could not follow the search: %1").arg(reply.error));
        co_return;
    }
    if (!reply.ok())
        co_return; // no answer: the next tick asks again
    QString error;
    const std::optional<json::Object> object = json::parseObject(reply.body, &error);
    const std::optional<FindRunStatusModel> status
        = object ? FindRunStatusModel::fromJson(*object, &error) : std::nullopt;
    // An answer that cannot be read ends the polling as well; the error text comes from the parse
    // or from the model, whichever failed.
    if (!status) {
        endPoll(failure_text::unreadable(error, u"search status unreadable:"));
        co_return;
    }
    // Set for an unfinished run too, so the status can be watched while the search goes on.
    runStatus = *status;
    if (!status->isFinal())
        co_return;
    qCDebug(lcApp).noquote() << "[FindResults] Step 3: done —" << status->status << status->companiesFound
                             << status->peopleFound << status->leadsCount;
    if (m_pollTimer)
        m_pollTimer->stop();
    isPolling = false;
    // A run that ended with any other status stops here: its status is kept, but no leads are
    // fetched.
    if (status->status == u"completed")
        co_await fetchRunLeads();
}

QCoro::Task<> FindLeadsController::fetchRunLeads()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    const qint64 id = m_runId;
    // Tells a failed load apart from a run without leads, as the list is empty in both cases. It
    // is cleared here so that a new try starts clean.
    leadsLoadFailed = false;
    qCDebug(lcApp).noquote() << "[FindResults] Step 4: fetching leads for runId=" << id;
    const EndpointReply reply = co_await m_service.getRunLeads(id);
    // Tested after both waits in this method. Without comparing ids, a slow answer for run 12
    // would put its leads under run 13.
    if (!alive || id != m_runId)
        co_return;
    qCDebug(lcApp).noquote() << "[FindResults] Step 4: response" << reply.status;
    if (!reply.ok()) {
        leadsLoadFailed = true;
        co_return;
    }
    // A run of many thousands of leads is read off the window's thread.
    paged::BodyRead<QList<FindLeadsRunLeadModel>> read
        = co_await paged::readBody<QList<FindLeadsRunLeadModel>>(reply.body,
            [](const QByteArray& body, QString* error) { return FindLeadsRunLeadModel::listFromBytes(body, error); });
    if (!alive || id != m_runId)
        co_return;
    if (!read.page) {
        qCDebug(lcApp).noquote() << "[FindResults] Step 4: failed —" << read.error;
        leadsLoadFailed = true;
        co_return;
    }
    qCDebug(lcApp).noquote() << "[FindResults] Step 5: parsed" << read.page->size() << "leads";
    runLeads = std::move(*read.page);
    // Started on its own and not awaited, so the leads are in place while the contacts are still
    // being sent.
    lifetime().start(addToContactsFromRun());
}

QList<FindLeadsRunLeadModel> FindLeadsController::leadsNotAdded() const
{
    QList<FindLeadsRunLeadModel> out;
    const QSet<qint64>& added = addedLeadIds.peek();
    for (const FindLeadsRunLeadModel& l : runLeads.peek())
        if (!added.contains(l.id))
            out.append(l);
    return out;
}

QCoro::Task<bool> FindLeadsController::addToContacts(json::Array people)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    // Sends the people the caller has put together. Unlike addToContactsFromRun(), this marks no
    // lead as added.
    const EndpointReply reply = co_await m_service.addToContacts(std::move(people));
    if (!alive)
        co_return false;
    if (reply.ok()) {
        customSnackBar(QStringLiteral("Contacts added successfully"));
        co_return true;
    }
    customSnackBar(QStringLiteral("Failed to add contacts"), ToastType::failed);
    co_return false;
}

QCoro::Task<> FindLeadsController::addToContactsFromRun(QList<FindLeadsRunLeadModel> only)
{
    // An empty selection stands for the whole run, which is how fetchRunLeads() sends everything
    // without naming the leads.
    const QList<FindLeadsRunLeadModel> wanted = only.isEmpty() ? runLeads.peek() : only;
    QList<FindLeadsRunLeadModel> people;
    // Leads already added are left out: of 1, 2 and 3 with 2 added, only 1 and 3 are sent. When
    // none remain, nothing is sent and no toast shows.
    for (const FindLeadsRunLeadModel& l : wanted)
        if (!addedLeadIds.peek().contains(l.id))
            people.append(l);
    // One sending at a time; a call made during another is dropped, not queued.
    if (isAddingToContacts.peek() || people.isEmpty())
        co_return;
    const core::Lifetime::Guard alive = lifetime().guard();
    const qint64 id = m_runId;
    isAddingToContacts = true;
    qCDebug(lcApp).noquote() << "[FindResults] addToContacts: sending" << people.size() << "people";
    json::Array body;
    for (const FindLeadsRunLeadModel& l : people)
        body.push_back(l.personObject());
    const EndpointReply reply = co_await m_service.addToContacts(std::move(body));
    if (!alive)
        co_return;
    isAddingToContacts = false;
    qCDebug(lcApp).noquote() << "[FindResults] addToContacts: response" << reply.status;
    if (!reply.ok()) {
        customSnackBar(QStringLiteral("Failed to add contacts"), ToastType::failed);
        co_return;
    }
    // The request can outlast its run. startPolling() empties the set for a new run, so ids of the
    // old one must not be put into it afterwards.
    if (id == m_runId) {
        QSet<qint64> added = addedLeadIds.peek();
        for (const FindLeadsRunLeadModel& l : people)
            added.insert(l.id);
        addedLeadIds = added;
    }
    customSnackBar(QStringLiteral("Go to History tab"));
}

QCoro::Task<bool> FindLeadsController::startOutreach(QString type, QString password)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    // The outreach goes to the run followed at the moment of the call, since the id is read before
    // the wait.
    const EndpointReply reply = co_await m_service.startOutreach(type, password.trimmed(), m_runId);
    if (!alive)
        co_return false;
    if (!reply.ok()) {
        customSnackBar(QStringLiteral("Failed to start outreach"), ToastType::failed);
        co_return false;
    }
    customSnackBar(QStringLiteral("Outreach started successfully"));
    co_return true;
}

QCoro::Task<EndpointReply> FindLeadsController::requestOutreach(qint64 runId, QString type, QString password)
{
    // The same request for a run the caller names. The raw reply goes back without a toast, and as
    // no member is touched after the wait, no guard is held.
    co_return co_await m_service.startOutreach(type, password.trimmed(), runId);
}

// ---- Schedules -----------------------------------------------------------

QCoro::Task<> FindLeadsController::fetchSchedules(bool refresh)
{
    // A call during a load returns at once: it neither waits for that load nor queues another.
    if (isLoadingSchedules.peek())
        co_return;
    const core::Lifetime::Guard alive = lifetime().guard();
    // A refresh empties the list first; without it the old rows stay in place until the new ones
    // have been read.
    if (refresh)
        schedules = QList<FindLeadsScheduleModel>();
    isLoadingSchedules = true;
    const EndpointReply reply = co_await m_service.getSchedules();
    if (!alive)
        co_return;
    if (!reply.ok()) {
        // A failed load is told, never shown as no schedules.
        schedulesError = reply.error;
        isLoadingSchedules = false;
        co_return;
    }
    // A long list is read off the window's thread.
    paged::BodyRead<PagedResponse<FindLeadsScheduleModel>> read
        = co_await paged::readBody<PagedResponse<FindLeadsScheduleModel>>(reply.body,
            [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<FindLeadsScheduleModel>> {
                const std::optional<json::Object> object = json::parseObject(body, error);
                if (!object)
                    return std::nullopt;
                return paged::read<FindLeadsScheduleModel>(
                    *object, [](const json::Object& o, QString* e) { return FindLeadsScheduleModel::fromJson(o, e); },
                    paged::Rules {}, error);
            });
    if (!alive)
        co_return;
    core::WatchHold hold;
    isLoadingSchedules = false;
    // A good read also clears an earlier error. A bad one sets the error and leaves the list
    // alone, so after a plain reload the former rows are still there.
    if (read.page) {
        schedulesError = QString();
        schedules = read.page->results;
    } else {
        schedulesError = failure_text::unreadable(read.error, u"schedules unreadable:");
    }
}

QCoro::Task<bool> FindLeadsController::deleteSchedule(qint64 id)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await m_service.deleteSchedule(id);
    // An ended controller and a failed delete both give false; telling the user is left to the
    // caller.
    if (!alive || !reply.ok())
        co_return false;
    // The row is taken out here, so no reload is needed. The list is read after the wait, which
    // keeps changes made to it in the meantime.
    QList<FindLeadsScheduleModel> now = schedules.peek();
    now.removeIf([id](const FindLeadsScheduleModel& s) { return s.id == id; });
    schedules = now;
    co_return true;
}

QCoro::Task<> FindLeadsController::toggleScheduleActive(qint64 id, bool active)
{
    QList<FindLeadsScheduleModel> now = schedules.peek();
    const auto at = std::find_if(now.begin(), now.end(), [id](const FindLeadsScheduleModel& s) { return s.id == id; });
    if (at == now.end())
        co_return;
    // The switch shows at once, before the server has answered, so the former record is kept for
    // putting it back.
    const FindLeadsScheduleModel old = *at;
    *at = old.copyWith(active);
    schedules = now;
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply = co_await m_service.updateScheduleActive(id, active);
    if (!alive || reply.ok())
        co_return;
    // Only this schedule is restored, in the list as it is now, so a reload during the wait is not
    // undone. If the row has gone by then, nothing is put back.
    QList<FindLeadsScheduleModel> back = schedules.peek();
    for (FindLeadsScheduleModel& s : back)
        if (s.id == id)
            s = old;
    schedules = back;
}

QCoro::Task<QString> FindLeadsController::saveSchedule(std::optional<qint64> id, FindLeadsScheduleDraft draft)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    const EndpointReply reply
        = id ? co_await m_service.updateSchedule(*id, draft.body()) : co_await m_service.createSchedule(draft.body());
    // The caller takes an empty text as saved, so ending early has to return some text.
    if (!alive)
        co_return QStringLiteral("closed");
    if (!reply.ok())
        co_return reply.error;
    // The save has succeeded by now, so a reload that fails does not change the result; it sets
    // schedulesError instead.
    co_await fetchSchedules(true);
    co_return QString();
}

// ---- Settings ------------------------------------------------------------

QCoro::Task<> FindLeadsController::fetchSettings()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isLoadingSettings = true;
    const EndpointReply reply = co_await m_service.getSettings();
    if (!alive)
        co_return;
    isLoadingSettings = false;
    if (!reply.ok()) {
        settingsError = reply.error;
        co_return;
    }
    QString error;
    const std::optional<json::Object> object = json::parseObject(reply.body, &error);
    const std::optional<FindLeadsSettingsModel> read
        = object ? FindLeadsSettingsModel::fromJson(*object, &error) : std::nullopt;
    // Nothing is assigned until the whole answer has been read, so a failure keeps the former
    // settings, draft and sequences.
    if (!read) {
        settingsError = failure_text::unreadable(error, u"find leads settings unreadable:");
        co_return;
    }
    QList<FindLeadsSequence> list;
    // The object needs no test of its own, since the settings could be read only from a parsed
    // one.
    if (const json::Value* seq = object->if_contains("sequences"); seq && seq->is_array())
        for (const json::Value& v : seq->get_array())
            if (v.is_object()) {
                const json::Reader r(v.get_object());
                const QString sid = r.string("id");
                // A sequence without an id is left out of the list.
                if (!sid.isEmpty())
                    list.append({ sid, r.string("name"), r.integer("steps") });
            }
    sequences = list;
    // Each successful load replaces the draft, so edits not yet saved are overwritten by what the
    // server holds.
    settingsDraft = FindLeadsSettingsDraft::of(*read);
    settingsError = QString();
    settings = read;
}

QCoro::Task<bool> FindLeadsController::saveSettings(QString typedPassword)
{
    const core::Lifetime::Guard alive = lifetime().guard();
    isSavingSettings = true;
    // The typed password is passed in apart from the draft and goes straight into the request
    // body.
    const EndpointReply reply = co_await m_service.updateSettings(settingsDraft.peek().body(typedPassword));
    if (!alive)
        co_return false;
    isSavingSettings = false;
    if (!reply.ok()) {
        customSnackBar(detailOr(reply, QStringLiteral("Failed to save settings")), ToastType::failed);
        co_return false;
    }
    customSnackBar(QStringLiteral("Settings saved successfully"));
    // What the server now holds, the password flag included.
    co_await fetchSettings();
    // True means that the server took the settings; a failure of the reload shows in settingsError
    // instead.
    co_return true;
}
