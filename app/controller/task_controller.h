#pragma once

// The one controller of the task screens, desktop and compact, and of the
// dashboard's task card. It owns one part per job and starts and ends them
// together; screens reach the part they use and keep only view state:
//   list       the loaded tasks (a record list), search, status tab, local replacement
//   options    the option lists, tags, assignable users and partner pickers
//   filters    the filter form, its chips and the applied query
//   form       the task form and its save, record links, inline composers
//   edits      changes of one task in place
//   selection  the chosen tasks and their deletion
// A task operation that fails says why in `failureText` (and answers false).
// A task body is never logged, only its id.

#include "controller/task/task_edits.h"
#include "controller/task/task_filters.h"
#include "controller/task/task_form.h"
#include "controller/task/task_list.h"
#include "controller/task/task_options.h"
#include "controller/task/task_selection.h"
#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

class QTimer;

class TaskController : public core::Controller {
    Q_OBJECT
public:
    TaskController();
    ~TaskController() override;

    // Why the last task operation or list load failed; empty once one succeeds.
    core::Rx<QString> failureText;

    TaskOptions options { *this };
    TaskFilters filters { *this };
    TaskList list { *this };
    TaskForm form { *this };
    TaskEdits edits { *this };
    TaskSelection selection { *this };

    // Empties the filter form, then loads the first page (after a save, a
    // delete or a quick change).
    QCoro::Task<> refreshTasks();

protected:
    void onInit() override;
    void onClose() override;

private:
    QTimer* m_searchDebounce = nullptr;
    core::Lifetime m_watchers { this };
};
