#include "controller/task_controller.h"

#include "controller/list/search_debounce.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"
#include "service/endpoint.h"

#include <QHash>
#include <QTimer>

#include <algorithm>

TaskController::TaskController()
{
    m_searchDebounce = searchDebounce(this, QStringLiteral("taskSearchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] {
        pageNumber = 1;
        morePagesExpected = true;
        lifetime().start(fetchTasks());
    });
}

TaskController::~TaskController() = default;

void TaskController::onInit()
{
    lifetime().start(fetchTaskStatuses());
    lifetime().start(fetchPriorities());
    lifetime().start(fetchTaskTypes());
    lifetime().start(fetchAllTaskTags());
    lifetime().start(loadAssignableUsersOnce());
    lifetime().start(fetchTasks());
    searchText.changes(m_watchers, [this](const QString&) { m_searchDebounce->start(); });
    connect(&filterTitleInput, &TextEditingController::textChanged, this, [this] { onFilterChanged(); });
    connect(&filterNotesInput, &TextEditingController::textChanged, this, [this] { onFilterChanged(); });
}

void TaskController::onClose()
{
    m_searchDebounce->stop();
    m_firstPage.invalidate();
    ++m_nextPageSerial;
    filterDirty = false;
}

QString TaskController::listUrl(int page) const
{
    if (filterQuery && !filterQuery->isEmpty())
        return ApiPath::getTasks() + u'?' + *filterQuery + QStringLiteral("&page=") + QString::number(page)
            + QStringLiteral("&page_size=") + QString::number(kPageSize);
    query::ListUrl url(ApiPath::getTasks());
    url.page(page).pageSize(kPageSize);
    if (statusTab.peek() != u"all")
        url.param(QStringLiteral("status"), statusTab.peek());
    url.search(searchText.peek());
    return url.toString();
}

QCoro::Task<> TaskController::fetchTasks(bool loadMore)
{
    auto alive = lifetime().guard();
    std::optional<quint64> ticket;
    quint64 nextSerial = 0;
    if (loadMore) {
        if (loadingNextPage.peek() || !morePagesExpected.peek())
            co_return;
        loadingNextPage = true;
        ++pageNumber;
        nextSerial = ++m_nextPageSerial;
    } else {
        // A first page for another address supersedes the running one and
        // any next page; the same address again is left to the running one.
        ticket = m_firstPage.begin(listUrl(1));
        if (!ticket)
            co_return;
        ++m_nextPageSerial;
        loadingNextPage = false;
        loadingFirstPage = true;
        pageNumber = 1;
        morePagesExpected = true;
    }
    failureText = QString();
    const int page = pageNumber;
    const ApiResponse r = co_await m_service.get(listUrl(page));
    if (!alive)
        co_return;
    if (ticket) {
        if (!m_firstPage.finish(*ticket))
            co_return;
        loadingFirstPage = false;
    } else {
        if (nextSerial != m_nextPageSerial)
            co_return;
        loadingNextPage = false;
    }
    QString error;
    if (r.hasTransportError()) {
        error = r.transportError;
    } else if (!endpoint::judge(r, { 200 }, {}).ok()) {
        error = QStringLiteral("Server error");
    } else if (auto model = TaskModel::fromBytes(r.body, &error)) {
        const qsizetype rows = model->results.size();
        // A first page replaces the rows only once it answered: a failed
        // load keeps what was shown.
        if (loadMore)
            taskList.append(model->results);
        else
            taskList.assign(model->results);
        listError = QString();
        if (!loadMore)
            taskTotal = model->count;
        morePagesExpected = rows == kMorePageRows || (model->next && !model->next->isEmpty());
        co_return;
    }
    if (loadMore)
        --pageNumber;
    qCDebug(lcApp).noquote() << "fetchTasks failed:" << error;
    failureText = error;
    listError = error;
}

QCoro::Task<> TaskController::refreshTasks()
{
    clearFilterForm();
    pageNumber = 1;
    morePagesExpected = true;
    co_await fetchTasks();
}

QList<Task> TaskController::topLevelTasks() const
{
    QList<Task> out;
    for (const Task& t : taskList.peek())
        if (t.isTopLevel())
            out.append(t);
    return out;
}

void TaskController::onSearchChanged(const QString& text)
{
    searchText = text;
    filterTitleInput.setText(text);
}

void TaskController::setTitleColumnWidth(double width)
{
    titleColumnWidth = std::clamp(width, kMinTitleWidth, kMaxTitleWidth);
}

// --- option lists, tags, users ---

QCoro::Task<> TaskController::fetchOptionList(int which)
{
    struct Setting {
        core::RxList<DropdownOptionModel>* list;
        core::Rx<bool>* loading;
        QString url;
        const char* log;
    };
    const Setting s = which == 0
        ? Setting { &taskTypeOptions, &loadingTaskTypes, ApiPath::getTaskType(), "fetchTaskTypes error: " }
        : which == 1
        ? Setting { &priorityOptions, &loadingPriorities, ApiPath::getTaskPriority(), "fetchPriorities error: " }
        : Setting { &statusOptions, &loadingStatuses, ApiPath::getTaskStatus(), "fetchTaskStatuses error: " };
    if (s.loading->peek())
        co_return;
    *s.loading = true;
    auto alive = lifetime().guard();
    const ApiResponse r = co_await m_service.get(s.url);
    if (!alive)
        co_return;
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << s.log << r.transportError;
    } else if (endpoint::judge(r, { 200 }, {}).ok()) {
        QString error;
        if (auto options = dropdown_options::visibleOptions(r.body, &error))
            s.list->assign(std::move(*options));
        else
            qCDebug(lcApp).noquote() << s.log << error;
    }
    *s.loading = false;
}

QCoro::Task<> TaskController::fetchTaskTypes()
{
    co_await fetchOptionList(0);
}

QCoro::Task<> TaskController::fetchPriorities()
{
    co_await fetchOptionList(1);
}

QCoro::Task<> TaskController::fetchTaskStatuses()
{
    co_await fetchOptionList(2);
}

QCoro::Task<> TaskController::fetchAllTaskTags()
{
    auto alive = lifetime().guard();
    const ApiResponse r = co_await m_service.get(TaskService::taskTagsUrl());
    if (!alive)
        co_return;
    if (!r.hasTransportError() && !endpoint::judge(r, { 200 }, {}).ok())
        co_return;
    QList<json::Object> tags;
    bool ok = !r.hasTransportError();
    if (ok) {
        const auto parsed = json::parse(r.body);
        ok = parsed && parsed->is_array();
        if (ok)
            for (const json::Value& v : parsed->as_array()) {
                if (!v.is_object()) {
                    ok = false;
                    break;
                }
                tags.append(v.as_object());
            }
    }
    if (!ok) {
        qCDebug(lcApp) << "fetchAllTaskTags failed";
        tags.clear();
    }
    allTaskTags.assign(tags);
    tagSuggestions.assign(tags);
}

void TaskController::searchTaskTags(const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) {
        tagSuggestions.assign(allTaskTags.peek());
        tagToCreate = QString();
        return;
    }
    QList<json::Object> hits;
    bool exact = false;
    for (const json::Object& tag : allTaskTags.peek()) {
        const json::Value* name = tag.if_contains("tag_name");
        const QString n = name ? json::displayText(*name).toLower() : QString();
        if (n.contains(q)) {
            hits.append(tag);
            exact = exact || n == q;
        }
    }
    tagSuggestions.assign(hits);
    tagToCreate = exact ? QString() : query.trimmed();
}

QList<qint64> TaskController::getSelectedTagIds() const
{
    QHash<QString, qint64> byName;
    for (const QList<json::Object>* list : { &allTaskTags.peek(), &tagSuggestions.peek() })
        for (const json::Object& tag : *list) {
            const json::Value* name = tag.if_contains("tag_name");
            const json::Value* id = tag.if_contains("id");
            if (name && id && id->is_int64())
                byName.insert(json::displayText(*name), id->as_int64());
        }
    QList<qint64> ids;
    for (const QString& name : chosenTagNames.peek()) {
        std::optional<qint64> id;
        if (auto it = byName.constFind(name); it != byName.constEnd())
            id = *it;
        else if (auto kept = m_prefilledTagIds.constFind(name.toLower()); kept != m_prefilledTagIds.constEnd())
            id = *kept;
        if (!id) {
            qCDebug(lcApp).noquote() << " Tag ID not found for:" << name;
            continue;
        }
        ids.append(*id);
    }
    qCDebug(lcApp) << "Selected Tag IDs:" << ids;
    return ids;
}

QCoro::Task<> TaskController::loadAssignableUsersOnce()
{
    if (assignableUsersLoaded.peek())
        co_return;
    auto alive = lifetime().guard();
    const QString url = ApiPath::getAssigneeName() + QStringLiteral("&page=1&page_size=20");
    const ApiResponse r = co_await m_service.get(url);
    if (!alive)
        co_return;
    const QString failed = QStringLiteral("Failed to load assignees");
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "loadAssignableUsersOnce error:" << r.transportError;
        assignableUsersError = failed;
        co_return;
    }
    if (const EndpointReply reply = endpoint::judge(r, { 200 }, failed); !reply.ok()) {
        assignableUsersError = reply.error;
        co_return;
    }
    const auto parsed = json::parse(r.body);
    const json::Array* items = nullptr;
    if (parsed && parsed->is_array())
        items = &parsed->as_array();
    else if (parsed && parsed->is_object()) {
        const json::Value* results = parsed->as_object().if_contains("results");
        if (results && results->is_array())
            items = &results->as_array();
    }
    QList<TaskAssignee> users;
    users.append(TaskAssignee { Session::userId, Session::userName, Session::userEmail });
    if (items)
        for (const json::Value& v : *items) {
            if (!v.is_object())
                continue;
            const json::Reader item(v.as_object(), json::Rule::Strict);
            TaskAssignee u;
            if (const json::Reader user = item.child("user"); user.isObject()) {
                if (!user.has("name")) {
                    qCDebug(lcApp) << "loadAssignableUsersOnce error: a user without a name";
                    assignableUsersError = failed;
                    co_return;
                }
                u.id = user.integer("id");
                u.name = user.string("name").trimmed();
                u.email = user.string("email");
            } else {
                u.id = item.has("partner_user_id") ? item.integer("partner_user_id") : item.integer("id");
                u.name = item.has("name") ? item.string("name") : item.string("business_name");
                u.email = item.string("email");
            }
            if (item.failed()) {
                qCDebug(lcApp).noquote() << "loadAssignableUsersOnce error:" << item.error();
                assignableUsersError = failed;
                co_return;
            }
            if (u.id != Session::userId)
                users.append(u);
        }
    assignableUsers.assign(users);
    assignableUsersError = QString();
    assignableUsersLoaded = true;
}

QCoro::Task<Result<QList<json::Object>>> TaskController::fetchPartners(int page, QString search)
{
    QString url = ApiPath::getPartners() + QStringLiteral("&all=false&page_size=20&page=") + QString::number(page);
    if (!search.isEmpty())
        url += QStringLiteral("&search=") + query::encodeComponent(search);
    co_return co_await endpoint::rows(url, QStringLiteral("Failed to load partners"));
}
