/*
 * Starts the first loads of the parts, connects the search text and the filter inputs to their
 * handlers, and stops pending work on closing. A changed search text starts a timer, and its
 * timeout loads the first page.
 */
#include "controller/task_controller.h"

#include "controller/list/search_debounce.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"
#include "service/endpoint.h"

#include <QTimer>

TaskController::TaskController()
{
    m_searchDebounce = searchDebounce(this, QStringLiteral("taskSearchDebounce"), TaskList::kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(list.fetchTasks()); });
}

TaskController::~TaskController() = default;

void TaskController::onInit()
{
    lifetime().start(options.fetchTaskStatuses());
    lifetime().start(options.fetchPriorities());
    lifetime().start(options.fetchTaskTypes());
    lifetime().start(options.fetchAllTaskTags());
    lifetime().start(options.loadAssignableUsersOnce());
    lifetime().start(list.fetchTasks());
    // Starting a running timer begins its wait anew, so the load comes only after a pause of
    // `kSearchDebounceMs`.
    list.tasks.state.searchText.changes(m_watchers, [this](const QString&) { m_searchDebounce->start(); });
    connect(
        &filters.filterTitleInput, &TextEditingController::textChanged, this, [this] { filters.onFilterChanged(); });
    connect(
        &filters.filterNotesInput, &TextEditingController::textChanged, this, [this] { filters.onFilterChanged(); });
}

void TaskController::onClose()
{
    // Stopped before the cancel, so that a waiting search cannot start a new load afterwards.
    m_searchDebounce->stop();
    list.tasks.cancel();
    filters.filterDirty = false;
}

QCoro::Task<> TaskController::refreshTasks()
{
    // Comes before the load because the list builds its address from the filters.
    filters.clearFilterForm();
    co_await list.fetchTasks();
}
