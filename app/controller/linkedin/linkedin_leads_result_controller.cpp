/*
 * Runs one LinkedIn people search as a server job: the job is created, triggered, then polled on a
 * timer until it completes, fails or gives an answer that can't be used. isLoading stays true
 * along that whole chain, and the step that ends it lowers it. Polls that bring leads refill the
 * list, while selecting, adding and discarding work on the same list and id sets in between. Each
 * coroutine takes a lifetime guard before it first waits, and checks it together with m_closed
 * before it touches a member again.
 */
#include "controller/linkedin/linkedin_leads_result_controller.h"

#include "core/navigator.h"
#include "service/failure_text.h"
#include "service/linkedin_search_service.h"
#include "utils/env.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QSet>

#include <cmath>

namespace {

// The fallback stands in for a missing or null value only; an empty text that was passed is
// returned empty.
QString resultText(const QVariantMap& args, const char* key, const QString& fallback = {})
{
    const QVariant v = args.value(QString::fromLatin1(key));
    return v.isValid() && !v.isNull() ? v.toString() : fallback;
}

void resultFailed(const QString& text)
{
    customSnackBar(text, ToastType::failed);
}

// A person's profile address, without the scheme, "www.", a query and a
// trailing slash, in lower case: two rows of one profile compare equal.
QString profileKey(const LinkedinLeadModel& lead)
{
    // The second address counts only when the first is absent, not when it is present but empty.
    QString url = lead.rawUnipileData.publicProfileUrl.value_or(lead.personLinkedinUrl.value_or(QString()));
    url = url.trimmed().toLower();
    // The query is cut before the slashes are trimmed, so a slash that stood just in front of "?"
    // goes too.
    if (const qsizetype q = url.indexOf(u'?'); q >= 0)
        url.truncate(q);
    for (const QLatin1String head : { QLatin1String("https://"), QLatin1String("http://"), QLatin1String("www.") })
        if (url.startsWith(head))
            url.remove(0, head.size());
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

} // namespace

// A person found twice in one answer (the same lead, or another row of the
// same profile) is listed once, where it first appears.
QList<LinkedinLeadModel> LinkedinLeadsResultController::distinctPeople(QList<LinkedinLeadModel> found)
{
    QSet<qint64> ids;
    QSet<QString> profiles;
    QList<LinkedinLeadModel> out;
    out.reserve(found.size());
    for (LinkedinLeadModel& lead : found) {
        const QString profile = profileKey(lead);
        // Rows without a profile address are compared by id alone, or they would all count as one
        // person. A dropped row records nothing: of id 1 profile a, id 2 profile a, id 2 profile
        // b, the second goes for its profile and the third stays, since id 2 was never noted.
        if (ids.contains(lead.id) || (!profile.isEmpty() && profiles.contains(profile)))
            continue;
        ids.insert(lead.id);
        if (!profile.isEmpty())
            profiles.insert(profile);
        out.append(std::move(lead));
    }
    return out;
}

namespace {

} // namespace

LinkedinLeadsResultController::Search LinkedinLeadsResultController::Search::fromArgs(const QVariantMap& args)
{
    Search s;
    s.keyword = resultText(args, "keyword");
    s.url = resultText(args, "url");
    const QVariant agent = args.value(QStringLiteral("agent"));
    // No agent is held as 0, and createBody() sends that 0 like any other id.
    s.agent = agent.isValid() && !agent.isNull() ? agent.toLongLong() : 0;
    s.unipileAccountId = resultText(args, "unipile_account_id");
    s.autoPipeline = args.value(QStringLiteral("auto_pipeline")).toBool();
    s.company = resultText(args, "company");
    s.industry = resultText(args, "industry");
    s.jobTitle = resultText(args, "job_title");
    s.location = resultText(args, "location");
    const QVariant max = args.value(QStringLiteral("max_results"));
    // The default of 10 is for a missing or null value; a text that is no number gives 0.
    s.maxResults = max.isValid() && !max.isNull() ? max.toLongLong() : 10;
    s.networkDistance = resultText(args, "network_distance", QStringLiteral("1st"));
    s.sourceType = resultText(args, "source_type");
    return s;
}

QString LinkedinLeadsResultController::peopleSearchUrl(const QString& keyword)
{
    // Both markers are filled in one arg() call, so a percent sequence inside either text is not
    // taken for a marker.
    return QStringLiteral("https://www.%1/search/results/people/?keywords=%2")
        .arg(env::value(env::kLinkedinWebDomain).trimmed(), query::encodeComponent(keyword));
}

json::Object LinkedinLeadsResultController::Search::createBody() const
{
    json::Object b;
    b["agent"] = agent;
    b["auto_pipeline"] = autoPipeline;
    // A search by address sends the address and no person filters; the other kinds send the
    // filters and no "url" field.
    if (sourceType == u"build_via_url") {
        b["max_results"] = maxResults;
        b["source_type"] = json::toJsonString(sourceType);
        b["unipile_account_id"] = json::toJsonString(unipileAccountId);
        b["url"] = json::toJsonString(url);
        return b;
    }
    b["company"] = json::toJsonString(company);
    b["industry"] = json::toJsonString(industry);
    b["job_title"] = json::toJsonString(jobTitle);
    // Only a post search sends the keyword as typed. Any other source sends a whole people-search
    // address with the keyword inside it, though the field is still "keywords".
    b["keywords"] = json::toJsonString(sourceType == u"build_via_post_search" ? keyword : peopleSearchUrl(keyword));
    b["location"] = json::toJsonString(location);
    b["max_results"] = maxResults;
    b["network_distance"] = json::toJsonString(networkDistance);
    b["source_type"] = json::toJsonString(sourceType);
    b["unipile_account_id"] = json::toJsonString(unipileAccountId);
    return b;
}

LinkedinLeadsResultController::LinkedinLeadsResultController(std::optional<QVariantMap> initialArgs)
    : m_initialArgs(std::move(initialArgs))
{
    m_poll.setInterval(kPollInterval);
}

LinkedinLeadsResultController::~LinkedinLeadsResultController() = default;

void LinkedinLeadsResultController::onInit()
{
    // Without arguments of its own it serves the results route and reads its arguments.
    m_search = Search::fromArgs(m_initialArgs ? *m_initialArgs : core::Navigator::instance().argumentMap());
    QCoro::connect(searchLeads(), this, [] {});
}

void LinkedinLeadsResultController::onClose()
{
    // A closed controller may still be alive while a reply is on its way, so the lifetime guard
    // alone would let that reply go on and start polling again.
    m_closed = true;
    stopPolling();
}

QCoro::Task<> LinkedinLeadsResultController::searchLeads()
{
    auto guard = lifetime().guard();
    isLoading = true;
    leads.assign({});
    job = std::nullopt;
    jobStatus = QString();
    progressPercent = 0;
    qCDebug(lcApp).noquote() << "[searchLeads] POST /ai-sdr/jobs/ source" << m_search.sourceType;
    const EndpointReply reply = co_await linkedin_search_service::createJob(m_search.createBody());
    if (!guard || m_closed)
        co_return;
    qCDebug(lcApp).noquote() << "[searchLeads] status" << reply.status;
    if (reply.refused() || reply.hasProgramText()) {
        resultFailed(
            failure_text::orRefusal(reply, QStringLiteral("Failed to create search job (%1)").arg(reply.status)));
        isLoading = false;
        co_return;
    }
    // A reply that is not ok, a body that is no JSON object and an object that makes no job all
    // end in the same message below.
    const auto object = reply.ok() ? json::parseObject(reply.body) : std::nullopt;
    auto made = object ? LinkedinJobModel::fromJson(*object) : std::nullopt;
    if (!made) {
        resultFailed(QStringLiteral("Something went wrong"));
        isLoading = false;
        co_return;
    }
    // The id is read before the move on the next line empties `made`.
    const qint64 id = made->id;
    job = std::move(made);
    co_await triggerJob(id);
}

QCoro::Task<> LinkedinLeadsResultController::triggerJob(qint64 id)
{
    auto guard = lifetime().guard();
    json::Object body;
    body["job_id"] = id;
    qCDebug(lcApp).noquote() << "[_triggerJob] POST /api/sdr/jobs/trigger/ job" << id;
    const EndpointReply reply = co_await linkedin_search_service::triggerJob(std::move(body));
    if (!guard || m_closed)
        co_return;
    qCDebug(lcApp).noquote() << "[_triggerJob] status" << reply.status;
    if (reply.refused() || reply.hasProgramText()) {
        resultFailed(failure_text::orRefusal(reply, QStringLiteral("Failed to trigger job (%1)").arg(reply.status)));
        isLoading = false;
        co_return;
    }
    if (!reply.ok()) {
        resultFailed(QStringLiteral("Something went wrong while triggering job"));
        isLoading = false;
        co_return;
    }
    // isLoading is left true here: from now on fetchProgress() lowers it.
    startPolling(id);
}

void LinkedinLeadsResultController::startPolling(qint64 id)
{
    // Drops the connection of an earlier job first; otherwise each tick would poll the old id as
    // well as the new one. The first poll comes one interval after the start, not at once.
    stopPolling();
    qCDebug(lcApp).noquote() << "[_startPolling] polling every 1500ms for job" << id;
    connect(&m_poll, &QTimer::timeout, this, [this, id] { QCoro::connect(fetchProgress(id), this, [] {}); });
    m_poll.start();
}

void LinkedinLeadsResultController::stopPolling()
{
    m_poll.stop();
    // Stopping the timer keeps its connections, and each start adds a new lambda, so the old one
    // has to be removed here.
    disconnect(&m_poll, &QTimer::timeout, this, nullptr);
}

QCoro::Task<> LinkedinLeadsResultController::fetchProgress(qint64 id)
{
    // A tick while the last poll still waits is dropped.
    if (m_isFetchingProgress || m_closed)
        co_return;
    auto guard = lifetime().guard();
    m_isFetchingProgress = true;
    qCDebug(lcApp).noquote() << "[_fetchProgress] GET progress of job" << id;
    const EndpointReply reply = co_await linkedin_search_service::progress(id);
    if (!guard || m_closed)
        co_return;
    // Lowered before the reply is judged, so no exit below can leave the flag up and block later
    // ticks.
    m_isFetchingProgress = false;
    // A refusal ends the polling with no retry; leads listed by earlier polls stay.
    if (reply.refused() || reply.hasProgramText()) {
        stopPolling();
        isLoading = false;
        resultFailed(failure_text::orRefusal(reply, QStringLiteral("Failed to fetch progress (%1)").arg(reply.status)));
        co_return;
    }
    const auto object = reply.ok() ? json::parseObject(reply.body) : std::nullopt;
    QList<LinkedinLeadModel> found;
    bool readable = object.has_value();
    if (object) {
        // Missing or null "leads" means nothing found yet and is accepted. Another type, or a
        // single item that makes no lead, spoils the whole answer, so a partly read list is never
        // shown.
        if (const auto it = object->find("leads"); it != object->end() && !it->value().is_null()) {
            if (!it->value().is_array()) {
                readable = false;
            } else {
                for (const json::Value& item : it->value().get_array()) {
                    auto lead = item.is_object() ? LinkedinLeadModel::fromJson(item.get_object()) : std::nullopt;
                    if (!lead) {
                        readable = false;
                        break;
                    }
                    found << std::move(*lead);
                }
            }
        }
    }
    if (!readable) {
        stopPolling();
        isLoading = false;
        resultFailed(QStringLiteral("Something went wrong while fetching progress"));
        co_return;
    }
    const json::Reader r(*object);
    const QString status = r.string("status");
    jobStatus = status;
    const json::Value* percent = r.get("percent");
    double p = percent && percent->is_number() ? percent->to_number<double>() : 0;
    // The fraction is cut, so 42.9 shows as 42. The clamp keeps the value within what an int can
    // hold, since converting a larger double is undefined; it does not limit the value to 0 to
    // 100.
    progressPercent = std::isfinite(p) ? int(std::clamp(std::trunc(p), -1e9, 1e9)) : 0;
    found = distinctPeople(std::move(found));
    // An answer without leads keeps the list as it is instead of clearing it.
    if (!found.isEmpty()) {
        // A lead the user chose stays chosen, and so stays listed where it
        // stood, though this answer no longer has it: a bulk add then sends
        // only leads the user sees, and no choice is lost to a poll.
        QSet<qint64> listed;
        for (const LinkedinLeadModel& l : found)
            listed.insert(l.id);
        const QList<qint64>& chosen = selectedIds.peek();
        const QList<LinkedinLeadModel>& before = leads.peek();
        // The old index is capped at the new length. With A, B, C listed, A and C chosen and only
        // D in the answer, A goes in at 0, giving A, D, and C at 2, giving A, D, C. `before`
        // refers to the live list, so the merge has to end before the assign below.
        for (qsizetype i = 0; i < before.size(); ++i)
            if (chosen.contains(before[i].id) && !listed.contains(before[i].id)) {
                found.insert(std::min(i, found.size()), before[i]);
                listed.insert(before[i].id);
            }
        leads.assign(std::move(found));
        resultsVersion = resultsVersion.peek() + 1;
    }
    // The status is judged after the leads are taken over, so the last answer's leads are listed
    // too. Any status other than these two leaves the timer running.
    if (status == u"completed") {
        stopPolling();
        isLoading = false;
    } else if (status == u"failed") {
        stopPolling();
        isLoading = false;
        resultFailed(QStringLiteral("Search job failed. Please try again."));
        // The results route closes, and only while it is the one shown.
        auto& nav = core::Navigator::instance();
        if (!m_initialArgs && nav.currentRoute() == u"/linkedin-leads-result")
            nav.back();
    }
}

QCoro::Task<> LinkedinLeadsResultController::addLead(qint64 id)
{
    // An id is in addingIds while its request runs and in addedIds once the server took it; either
    // one makes a repeated call return without a request. After a failure it is in neither, so the
    // lead can be tried again.
    if (addingIds.peek().contains(id) || addedIds.peek().contains(id))
        co_return;
    auto guard = lifetime().guard();
    addingIds.update([id](QList<qint64>& ids) { ids << id; });
    json::Object body;
    body["lead_ids"] = json::Array { id };
    qCDebug(lcApp).noquote() << "[addLead] POST /api/sdr/leads/trigger-pipeline/ lead" << id;
    const EndpointReply reply = co_await linkedin_search_service::addToPipeline(std::move(body));
    if (!guard || m_closed)
        co_return;
    if (reply.ok())
        addedIds.update([id](QList<qint64>& ids) { ids << id; });
    else if (reply.refused() || reply.hasProgramText())
        resultFailed(failure_text::orRefusal(reply, QStringLiteral("Failed to add lead (%1)").arg(reply.status)));
    else
        resultFailed(QStringLiteral("Something went wrong"));
    // Reached by all three outcomes. On success the id joins addedIds before it leaves addingIds,
    // so there is no gap in which a second call could send it again.
    addingIds.update([id](QList<qint64>& ids) { ids.removeAll(id); });
}

void LinkedinLeadsResultController::discardLead(const LinkedinLeadModel& lead)
{
    // The id first: `lead` may be a row of the list being replaced.
    const qint64 id = lead.id;
    QList<LinkedinLeadModel> rows = leads.peek();
    rows.removeIf([id](const LinkedinLeadModel& l) { return l.id == id; });
    leads.assign(std::move(rows));
    // addSelected() goes by the chosen ids without looking at the list, so an id left here would
    // still be sent for a discarded lead.
    selectedIds.update([id](QList<qint64>& ids) { ids.removeAll(id); });
}

bool LinkedinLeadsResultController::isSelected(qint64 id) const
{
    return selectedIds.peek().contains(id);
}

void LinkedinLeadsResultController::toggleSelect(qint64 id)
{
    selectedIds.update([id](QList<qint64>& ids) {
        // removeAll() returns how many it removed; 0 means the lead was not chosen, so it is
        // added.
        if (!ids.removeAll(id))
            ids << id;
    });
}

bool LinkedinLeadsResultController::allSelected() const
{
    const QList<LinkedinLeadModel>& rows = leads.peek();
    // The empty check is needed because all_of is true for an empty range, which would make an
    // empty list count as fully chosen.
    return !rows.isEmpty()
        && std::all_of(rows.begin(), rows.end(), [this](const LinkedinLeadModel& l) { return isSelected(l.id); });
}

void LinkedinLeadsResultController::toggleSelectAll()
{
    if (allSelected()) {
        clearSelection();
        return;
    }
    // A partial choice is completed, not inverted: ids already chosen keep their place and only
    // the missing ones are appended.
    selectedIds.update([this](QList<qint64>& ids) {
        for (const LinkedinLeadModel& l : leads.peek())
            if (!ids.contains(l.id))
                ids << l.id;
    });
}

void LinkedinLeadsResultController::clearSelection()
{
    selectedIds = QList<qint64>();
}

QCoro::Task<> LinkedinLeadsResultController::addSelected()
{
    auto guard = lifetime().guard();
    // The ids are copied out before the first wait, because the selection can change while a
    // request runs.
    QList<qint64> pending;
    for (qint64 id : selectedIds.peek())
        if (!addedIds.peek().contains(id) && !addingIds.peek().contains(id))
            pending << id;
    // One request at a time, in the order chosen. addLead() checks each id again, which covers a
    // lead added on its own while this loop was waiting.
    for (qint64 id : pending) {
        co_await addLead(id);
        if (!guard || m_closed)
            co_return;
    }
    clearSelection();
}

void LinkedinLeadsResultController::discardSelected()
{
    // A copy of the ids and a single assign take all chosen rows out in one change of the list,
    // where calling discardLead() for each would replace it once per lead.
    const QList<qint64> chosen = selectedIds.peek();
    QList<LinkedinLeadModel> rows = leads.peek();
    rows.removeIf([&](const LinkedinLeadModel& l) { return chosen.contains(l.id); });
    leads.assign(std::move(rows));
    clearSelection();
}
