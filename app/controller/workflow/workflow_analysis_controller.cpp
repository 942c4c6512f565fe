/*
 * Loads one workflow's analytics, definition and lead runs side by side, pages its e-mail logs and
 * carries out the actions on it. fetchAll empties the old state, records the id being opened and
 * starts the three loads; each of them asks isOpen again after waiting, before it stores a result.
 * The actions and the log pages take their id from the loaded analytics, not from the id being
 * opened, so they do nothing until the analytics have arrived. Coroutines that use members after a
 * wait hold a lifetime guard and stop once the controller is gone.
 */
#include "controller/workflow/workflow_analysis_controller.h"

#include "controller/workflow/workflow_list_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/failure_text.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <algorithm>
#include <limits>

namespace {

const QString kTryAgain = QStringLiteral("Something went wrong. Please try again.");

} // namespace

// The url function asks for the workflow id at each page request, so the one pager serves
// whichever workflow is loaded at that moment.
WorkflowAnalysisController::WorkflowAnalysisController()
    : emailLogs({ .paging = Paging::OnePage,
        .url = [this](int page, int size,
                   const QString&) { return ApiPath::getWorkflowEmailLogs(size, page, currentWorkflowId()); },
        .read = &WorkflowAnalysisController::readEmailLogs,
        .failureText = QStringLiteral("Could not load the e-mail logs.") })
{
    emailLogs.state.pageSize = 50;
    connect(&leadSearchController, &TextEditingController::textChanged, this,
        [this](const QString& text) { leadSearchQuery = text; });
}

WorkflowAnalysisController::~WorkflowAnalysisController() = default;

// The analytics list holds one entry or none. It is empty during a load and after a failed one,
// and the empty id returned then is what makes the actions return early.
QString WorkflowAnalysisController::currentWorkflowId() const
{
    const auto& a = analytics.peek();
    return a.isEmpty() ? QString() : a.constFirst().workflowId;
}

void WorkflowAnalysisController::onInit()
{
    loadFromArguments(core::Navigator::instance().arguments());
}

void WorkflowAnalysisController::onClose()
{
    // From here on, changes of the search field no longer reach leadSearchQuery.
    leadSearchController.disconnect(this);
}

void WorkflowAnalysisController::loadFromArguments(const QVariant& arguments)
{
    // Arguments that are not a map, or a map without a workflowId, start no load and leave the
    // state as it is.
    if (arguments.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = arguments.toMap();
    const QVariant id = map.value(QStringLiteral("workflowId"));
    if (!id.isValid() || id.isNull())
        return;
    const QVariant chat = map.value(QStringLiteral("fromChat"));
    // Only a real boolean counts: the text "true" gives false. deleteWorkflow reads this flag to
    // choose where to go.
    fromChat = chat.typeId() == QMetaType::Bool && chat.toBool();
    lifetime().start(fetchAll(id.toString()));
}

// A refresh is a full load: what is shown is cleared first, and the e-mail logs are reset with it.
QCoro::Task<> WorkflowAnalysisController::refreshData(QString workflowId)
{
    co_await fetchAll(std::move(workflowId));
}

QCoro::Task<> WorkflowAnalysisController::fetchAll(QString workflowId)
{
    auto guard = lifetime().guard();
    // Set before the loads start, since their isOpen checks depend on it: an answer for the
    // workflow opened before must no longer count.
    m_openId = workflowId;
    // Tells apart two loads of the same workflow, which the id cannot. If a refresh with serial 4
    // ends while serial 5 still runs, isLoading stays set until 5 is done.
    const int serial = ++m_loadSerial;
    analytics.clear();
    workflowDetail = std::nullopt;
    leadRuns.clear();
    analyticsError = QString();
    leadRunsError = QString();
    // Another workflow's e-mail logs are never shown for this one.
    emailLogs.reset();
    isLoading = true;
    // Started together; each catches its own failure.
    auto a = fetchAnalytics(workflowId);
    auto d = fetchDetail(workflowId);
    auto r = fetchLeadRuns(workflowId);
    // All three are already running, so waiting for them in turn takes only as long as the
    // slowest: answers after 300, 500 and 200 ms are complete after about 500.
    co_await std::move(a);
    if (!guard)
        co_return;
    co_await std::move(d);
    if (!guard)
        co_return;
    co_await std::move(r);
    if (!guard)
        co_return;
    if (serial == m_loadSerial)
        isLoading = false;
}

// Stores the analytics and the status of the workflow. On failure the list stays empty and
// analyticsError says why, so the actions have no id to work on either.
QCoro::Task<> WorkflowAnalysisController::fetchAnalytics(QString workflowId)
{
    auto guard = lifetime().guard();
    if (workflowId.isEmpty())
        co_return;
    const EndpointReply r = co_await m_service.analytics(workflowId);
    if (!guard || !isOpen(workflowId))
        co_return;
    if (!r.ok()) {
        qCDebug(lcApp) << "Analytics Error:" << r.status << r.body;
        analyticsError = r.error;
        co_return;
    }
    // A large answer (its texts may be megabytes) is read on a worker.
    paged::BodyRead<WorkflowAnalyticsModel> body = co_await paged::readBody<WorkflowAnalyticsModel>(
        r.body, [](const QByteArray& bytes, QString*) { return WorkflowAnalyticsModel::read(bytes); });
    // Asked a second time because reading the body is a wait too, during which another workflow
    // may have been opened.
    if (!guard || !isOpen(workflowId))
        co_return;
    std::optional<WorkflowAnalyticsModel>& read = body.page;
    if (!read) {
        qCDebug(lcApp) << "Analytics Error: the answer is not an object";
        analyticsError = QStringLiteral("The analytics could not be read.");
        co_return;
    }
    analyticsError = QString();
    WorkflowAnalyticsModel model = std::move(*read);
    // Has to come before the move in the next line. The status is held on its own so that
    // changeStatus can update it without rebuilding the analytics.
    workflowStatus = model.workflowStatus;
    analytics.assign({ std::move(model) });
}

// A failure here is only logged: workflowDetail stays empty and no error text is set, unlike in
// the analytics and lead run loads.
QCoro::Task<> WorkflowAnalysisController::fetchDetail(QString workflowId)
{
    auto guard = lifetime().guard();
    if (workflowId.isEmpty())
        co_return;
    const EndpointReply r = co_await m_service.detail(workflowId);
    if (!guard || !isOpen(workflowId))
        co_return;
    if (!r.ok()) {
        qCDebug(lcApp) << "Workflow detail error:" << r.status << r.body;
        co_return;
    }
    paged::BodyRead<WorkflowDetailModel> read = co_await paged::readBody<WorkflowDetailModel>(
        r.body, [](const QByteArray& bytes, QString* error) { return WorkflowDetailModel::read(bytes, error); });
    if (!guard || !isOpen(workflowId))
        co_return;
    if (!read.page) {
        qCDebug(lcApp) << "Workflow detail error:" << read.error;
        co_return;
    }
    workflowDetail = std::move(read.page);
}

namespace {

// The runs of a parsed page, as parseRuns reads them.
std::optional<QList<WorkflowDetailsLeadModel>> workflowRunsOf(const json::Object& page, const json::Keeper& keeper)
{
    // Missing or null results mean a workflow without runs and give an empty list. Results of
    // another kind, such as a text, give no value, which fetchLeadRuns reports as an error.
    const json::Value* results = page.if_contains("results");
    if (results && !results->is_null() && !results->is_array())
        return std::nullopt;
    QList<WorkflowDetailsLeadModel> runs;
    if (!results || results->is_null())
        return runs;
    const json::Array& entries = results->get_array();
    json::TextPool pool;
    runs.reserve(qsizetype(entries.size()));
    // A bad entry costs only itself: of 50 entries with one number and one unreadable run among
    // them, 48 are returned and the log says 48 of 50.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].is_object())
            continue;
        QString error;
        if (auto run = WorkflowDetailsLeadModel::fromJson(entries[i].get_object(), &pool, keeper, &error))
            runs << std::move(*run);
        else
            qCDebug(lcApp) << "Lead run parse error at index" << i << ":" << error;
    }
    // A page read whole is no news: only one that lost runs is logged.
    if (std::size_t(runs.size()) != entries.size())
        qCDebug(lcApp) << "Lead runs read:" << runs.size() << "of" << entries.size();
    return runs;
}

} // namespace

// The result stays unset unless the body is an object whose results are a list, null or absent.
std::optional<QList<WorkflowDetailsLeadModel>> WorkflowAnalysisController::parseRuns(const QByteArray& body)
{
    // The steps keep their outputs where they were parsed: the runs share
    // the page's arena, which goes with the last of them.
    std::optional<QList<WorkflowDetailsLeadModel>> runs;
    json::readSharedValue(body, [&](const json::Value& v, const json::Keeper& keeper) {
        if (v.is_object())
            runs = workflowRunsOf(v.get_object(), keeper);
    });
    return runs;
}

QCoro::Task<> WorkflowAnalysisController::fetchLeadRuns(QString workflowId)
{
    auto guard = lifetime().guard();
    if (workflowId.isEmpty())
        co_return;
    // Counted apart from m_loadSerial: of two overlapping run loads only the newer one may store
    // its runs or lower isLeadRunsLoading.
    const int serial = ++m_runsSerial;
    isLeadRunsLoading = true;
    const EndpointReply r = co_await m_service.runs(workflowId);
    if (!guard)
        co_return;
    if (serial != m_runsSerial)
        co_return;
    // Thousands of runs are read off the window's thread.
    paged::BodyRead<QList<WorkflowDetailsLeadModel>> read;
    // For a failed answer, or a workflow no longer open, the body is not read. read.page then
    // stays empty, and the checks below return before they look at it.
    if (r.ok() && isOpen(workflowId)) {
        read = co_await paged::readBody<QList<WorkflowDetailsLeadModel>>(
            r.body, [](const QByteArray& body, QString*) { return parseRuns(body); });
        if (!guard || serial != m_runsSerial)
            co_return;
    }
    // Lowered before the isOpen check on purpose. Opening an empty id starts no new run load and
    // leaves the serial alone, so this load is then the only one left to lower the flag.
    isLeadRunsLoading = false;
    if (!isOpen(workflowId))
        co_return;
    if (!r.ok()) {
        qCDebug(lcApp) << "Lead runs error:" << r.status << r.body;
        leadRunsError = r.error;
        co_return;
    }
    if (read.page) {
        leadRunsError = QString();
        leadRuns.assign(std::move(*read.page));
    } else {
        qCDebug(lcApp) << "Lead runs error: the answer holds no list of runs";
        leadRunsError = QStringLiteral("The lead runs could not be read.");
    }
}

// Never negative and never beyond an int: -3 gives 0, 5000000000 gives 2147483647 and the text "
// 12 " gives 12. A text that is no int, a fraction, null or a missing count gives 0.
int WorkflowAnalysisController::lenientCount(const json::Object& body)
{
    const json::Value* v = body.if_contains("count");
    if (!v)
        return 0;
    if (v->is_int64())
        return int(std::clamp<qint64>(v->get_int64(), 0, std::numeric_limits<int>::max()));
    if (v->is_string()) {
        bool ok = false;
        const int n = json::toQString(v->get_string()).trimmed().toInt(&ok);
        return ok && n > 0 ? n : 0;
    }
    return 0;
}

QCoro::Task<> WorkflowAnalysisController::fetchEmailLogs(QString workflowId, int page, int pageSize)
{
    // The page's url is built from currentWorkflowId and not from this argument, so a call for
    // another workflow would fetch the wrong logs and is turned away.
    if (workflowId.isEmpty() || workflowId != currentWorkflowId())
        co_return;
    co_await emailLogs.loadPage(page, pageSize);
}

// Fails only when the body is not an object. Missing results, or results that are no array, give
// an empty page that still carries the count, and items that are not objects are skipped. `error`
// may be null.
std::optional<PagedResponse<WorkflowEmailLogModel>> WorkflowAnalysisController::readEmailLogs(
    const QByteArray& body, QString* error)
{
    const auto object = json::parseObject(body);
    if (!object) {
        if (error)
            *error = QStringLiteral("The e-mail logs could not be read.");
        return std::nullopt;
    }
    PagedResponse<WorkflowEmailLogModel> page;
    page.count = lenientCount(*object);
    if (const json::Value* results = object->if_contains("results"); results && results->is_array())
        for (const json::Value& item : results->get_array())
            if (item.is_object())
                page.results << WorkflowEmailLogModel::fromJson(item.get_object());
    return page;
}

// All six keys are present in each body: a delay that is not set is sent as null and not left out.
// A minimum of 5 without a maximum gives 5 and null.
json::Object WorkflowAnalysisController::emailSettingsBody(bool sendWindowActive, const QString& start,
    const QString& end, const QString& timezone, std::optional<qint64> delayMin, std::optional<qint64> delayMax)
{
    json::Object o { { "send_window_active", sendWindowActive },
        { "send_window_start", json::fromQString(start.trimmed()) },
        { "send_window_end", json::fromQString(end.trimmed()) },
        { "send_window_timezone", json::fromQString(timezone.trimmed()) },
        { "random_delay_min", delayMin ? json::Value(*delayMin) : json::Value(nullptr) },
        { "random_delay_max", delayMax ? json::Value(*delayMax) : json::Value(nullptr) } };
    return o;
}

QCoro::Task<> WorkflowAnalysisController::saveEmailSettings(bool sendWindowActive, QString start, QString end,
    QString timezone, std::optional<qint64> delayMin, std::optional<qint64> delayMax)
{
    auto guard = lifetime().guard();
    // Held across the wait, so the answer is matched with the workflow it was sent for and not
    // with one opened meanwhile. Such an answer changes no detail, but the toast still tells the
    // result.
    const QString id = currentWorkflowId();
    if (id.isEmpty())
        co_return;
    isSavingEmailSettings = true;
    json::Object body = emailSettingsBody(sendWindowActive, start, end, timezone, delayMin, delayMax);
    const EndpointReply r = co_await m_service.patchDetail(id, std::move(body));
    if (!guard)
        co_return;
    isSavingEmailSettings = false;
    if (r.ok()) {
        // A 200 carries the saved definition; a 204 carries none and the held one stays.
        if (isOpen(id))
            if (auto detail = WorkflowDetailModel::read(r.body))
                workflowDetail = std::move(detail);
        customSnackBar(QStringLiteral("Email settings saved successfully"), ToastType::success);
    } else {
        qCDebug(lcApp) << "Save email settings error:" << r.status << r.error;
        customSnackBar(
            failure_text::orStatusText(r, QStringLiteral("Failed to save email settings")), ToastType::failed);
    }
}

// The common course of pausing and activating; `send` picks the service call. `change` is taken by
// value because its texts are used after the wait, when the caller's temporary is long gone.
QCoro::Task<> WorkflowAnalysisController::changeStatus(
    QCoro::Task<EndpointReply> (WorkflowAnalysisService::*send)(QString) const, StatusChange change)
{
    auto guard = lifetime().guard();
    const QString id = currentWorkflowId();
    if (id.isEmpty())
        co_return;
    isStatusUpdating = true;
    const EndpointReply r = co_await (m_service.*send)(id);
    if (!guard)
        co_return;
    isStatusUpdating = false;
    if (r.ok()) {
        // The status changes only after the server agreed, so a refusal has nothing to undo.
        if (isOpen(id))
            workflowStatus = change.status;
        customSnackBar(change.done, ToastType::success);
    } else {
        qCDebug(lcApp) << change.logLabel << r.error;
        customSnackBar(failure_text::orStatusText(r, change.refused), ToastType::failed);
    }
}

// Not a coroutine itself: it hands on the task of changeStatus, whose own frame keeps the texts
// alive.
QCoro::Task<> WorkflowAnalysisController::pauseWorkflow()
{
    return changeStatus(&WorkflowAnalysisService::pause,
        { QStringLiteral("paused"), QStringLiteral("Workflow paused successfully"),
            QStringLiteral("Failed to pause workflow"), "Pause error:" });
}

QCoro::Task<> WorkflowAnalysisController::activateWorkflow()
{
    return changeStatus(&WorkflowAnalysisService::activate,
        { QStringLiteral("active"), QStringLiteral("Workflow activated successfully"),
            QStringLiteral("Failed to activate workflow"), "Activate error:" });
}

// Copies the workflow on the server and then opens the copy in place of the current one.
// isDuplicating stays set until the copy's loads have ended.
QCoro::Task<> WorkflowAnalysisController::duplicateWorkflow()
{
    auto guard = lifetime().guard();
    const QString id = currentWorkflowId();
    if (id.isEmpty())
        co_return;
    isDuplicating = true;
    const EndpointReply r = co_await m_service.duplicate(id);
    if (!guard)
        co_return;
    if (!r.ok()) {
        isDuplicating = false;
        qCDebug(lcApp) << "Duplicate failed:" << r.status << r.body << r.error;
        customSnackBar(failure_text::orStatusText(r, kTryAgain), ToastType::failed);
        co_return;
    }
    QString copy;
    if (const auto body = json::parseObject(r.body))
        copy = json::Reader(*body, json::Rule::Convert).looseText("id").value_or(QString());
    customSnackBar(QStringLiteral("Workflow duplicated successfully"), ToastType::success);
    // An answer without a readable id still counts as success, but then there is nothing to open
    // and the current workflow stays.
    if (!copy.isEmpty()) {
        co_await fetchAll(copy);
        if (!guard)
            co_return;
    }
    isDuplicating = false;
}

// Deletes on the server first; a refusal leaves the user where they are, with a toast. Only a
// success reloads the list and leaves the page.
QCoro::Task<> WorkflowAnalysisController::deleteWorkflow()
{
    auto guard = lifetime().guard();
    const QString id = currentWorkflowId();
    if (id.isEmpty())
        co_return;
    isDeleting = true;
    const EndpointReply r = co_await m_service.remove(id);
    if (!guard)
        co_return;
    isDeleting = false;
    if (!r.ok()) {
        qCDebug(lcApp) << "Delete failed:" << r.status << r.body << r.error;
        customSnackBar(failure_text::orStatusText(r, QStringLiteral("Failed to delete workflow")), ToastType::failed);
        co_return;
    }
    customSnackBar(QStringLiteral("Workflow deleted successfully"), ToastType::success);
    // The workflow list, when one is open, loads its first page again.
    if (core::isRegistered<WorkflowListController>()) {
        // Not awaited, so leaving the page does not wait for the list.
        QCoro::Task<> reload = core::find<WorkflowListController>()->fetchWorkflows();
        Q_UNUSED(reload);
    }
    // Three ways out, the first that applies: the workflow list when the page was opened from a
    // chat, then the closeAfterDelete function when one is set, and otherwise one step back.
    if (fromChat) {
        core::Navigator::instance().off(QStringLiteral("/workflow-list"));
        co_return;
    }
    if (closeAfterDelete)
        closeAfterDelete();
    else
        core::Navigator::instance().back();
}
