/*
 * Loads the tasks page by page, finds a task among them and swaps a changed one in place without a
 * reload. The record list does the loading and calls back into the config built here for the
 * address, the parsing, the test for more pages and the failure text. The address is put together
 * from the applied filters or, without them, from the status tab. Lookup and replacement reach the
 * rows and their direct subtasks, no deeper.
 */
#include "controller/task/task_list.h"

#include "controller/task_controller.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

#include <algorithm>

namespace {

RecordList<Task>::Config taskListConfig(std::function<QString(int, int, const QString&)> url)
{
    RecordList<Task>::Config c;
    c.paging = Paging::Append;
    c.url = std::move(url);
    // A body that cannot be parsed gives no page, and a missing next address becomes an empty
    // string.
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<Task>> {
        auto model = TaskModel::fromBytes(body, error);
        if (!model)
            return std::nullopt;
        PagedResponse<Task> page;
        page.count = model->count;
        page.next = model->next.value_or(QString());
        page.results = std::move(model->results);
        page.unreadable = model->unreadable;
        return page;
    };
    // Either sign is enough: 20 rows without a next address still offer another page, and so do 7
    // rows with one.
    c.hasMore = [](const PagedResponse<Task>& page, int) {
        return page.results.size() == TaskList::kMorePageRows || page.hasNext();
    };
    // A refusal reads as one fixed text; a transport failure tells its own.
    c.failure = [](const EndpointReply& reply, const QString& readError) {
        if (!readError.isEmpty())
            return readError;
        return reply.refused() ? QStringLiteral("Server error") : reply.error;
    };
    return c;
}

} // namespace

// `tasks` is declared before `m_owner` and so is built first: the callback may capture `this` here
// but must not run until construction is done. The captured pointer also ties the object to its
// place in memory.
TaskList::TaskList(TaskController& owner)
    : tasks(taskListConfig([this](int page, int size, const QString& search) { return urlFor(page, size, search); }))
    , m_owner(owner)
{
    tasks.state.pageSize = kPageSize;
}

QString TaskList::urlFor(int page, int size, const QString& search) const
{
    // Applied filters take the place of the status tab. Their query comes as finished text, so the
    // paging is appended by hand, as in "&page=2&page_size=1000".
    if (m_owner.filters.isApplied())
        return ApiPath::getTasks() + u'?' + m_owner.filters.appliedQuery(search) + QStringLiteral("&page=")
            + QString::number(page) + QStringLiteral("&page_size=") + QString::number(size);
    query::ListUrl url(ApiPath::getTasks());
    url.page(page).pageSize(size);
    // The "all" tab means no restriction, so no status is sent for it.
    if (statusTab.peek() != u"all")
        url.param(QStringLiteral("status"), statusTab.peek());
    url.search(search);
    return url.toString();
}

QString TaskList::listUrl(int page) const
{
    return urlFor(page, tasks.state.pageSize.peek(), tasks.state.searchText.peek());
}

QCoro::Task<> TaskList::fetchTasks(bool loadMore)
{
    co_await loadKeepingError(tasks, loadMore, m_owner.failureText, m_owner.lifetime().guard());
}

QList<Task> TaskList::topLevelTasks() const
{
    QList<Task> out;
    for (const Task& t : tasks.state.rows.peek())
        if (t.isTopLevel())
            out.append(t);
    return out;
}

// Both changes set off work connected in TaskController::onInit(): the search text starts the
// delayed load, and the title input runs the filters' change handler.
void TaskList::onSearchChanged(const QString& text)
{
    tasks.state.searchText = text;
    m_owner.filters.filterTitleInput.setText(text);
}

void TaskList::setTitleColumnWidth(double width)
{
    // A width of 100 becomes 160, and one of 700 becomes 600.
    titleColumnWidth = std::clamp(width, kMinTitleWidth, kMaxTitleWidth);
}

// The result is a copy, so changing it does not change the list; replaceLocally() does that.
std::optional<Task> TaskList::findTask(qint64 id) const
{
    for (const Task& t : tasks.state.rows.peek()) {
        if (t.id == id)
            return t;
        for (const Task& s : t.subtasks)
            if (s.id == id)
                return s;
    }
    return std::nullopt;
}

// Goes through all top-level rows before any subtask and stops at the first match, so `transform`
// runs at most once. An unknown id leaves the rows and `taskRevision` alone.
void TaskList::replaceLocally(qint64 id, const std::function<Task(const Task&)>& transform)
{
    auto& rows = tasks.state.rows;
    const QList<Task>& list = rows.peek();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).id == id) {
            rows.replace(i, transform(list.at(i)));
            taskRevision = taskRevision.peek() + 1;
            qCDebug(lcApp) << "applyLocal: top-level" << id << ", rev=" << taskRevision.peek();
            return;
        }
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Task& parent = list.at(i);
        for (qsizetype j = 0; j < parent.subtasks.size(); ++j)
            if (parent.subtasks.at(j).id == id) {
                // A row is replaced as a whole, so a nested change copies the subtasks, swaps one
                // and puts a new copy of the parent in the row.
                QList<Task> subs = parent.subtasks;
                subs[j] = transform(subs.at(j));
                Task::Changes c;
                c.subtasks = subs;
                // Taken before the replacement, because `parent` refers to the very element that
                // replace() changes.
                const qint64 parentId = parent.id;
                rows.replace(i, parent.copyWith(c));
                taskRevision = taskRevision.peek() + 1;
                qCDebug(lcApp) << "applyLocal: nested" << id << "under" << parentId << ", rev=" << taskRevision.peek();
                return;
            }
    }
    qCDebug(lcApp) << "applyLocal: NOT FOUND" << id << "(subtask lookup failed)";
}
