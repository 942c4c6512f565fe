#pragma once

// The loaded tasks: one record list of /tasks/ (a first page of up to a
// thousand, further pages appended), its search text, the status tab of the
// compact list, the applied filters' query, the local replacement of a task
// the server changed, and the title column's width the desktop tables share.
//
// Latest wins: a first page started while another runs (a search, a filter,
// a reload) supersedes it, and the superseded answer is dropped.

#include "controller/list/record_list.h"
#include "core/observable.h"
#include "models/task/task_model.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class TaskController;

class TaskList {
public:
    static constexpr int kPageSize = 1000;
    // A page of exactly this many rows promises another, as a next address does.
    static constexpr int kMorePageRows = 20;
    static constexpr int kSearchDebounceMs = 1000;
    static constexpr double kMinTitleWidth = 160;
    static constexpr double kMaxTitleWidth = 600;

    explicit TaskList(TaskController& owner);

    // The rows, paging, busy flags, failure and search text of the list.
    RecordList<Task> tasks;
    core::Rx<QString> statusTab { QStringLiteral("all") };
    core::Rx<double> titleColumnWidth { 260.0 };
    // Raised by one whenever a task of the list is replaced locally.
    core::Rx<int> taskRevision { 0 };

    // The first page, or with `loadMore` the next one; a failure is the
    // list's error and the controller's `failureText`.
    QCoro::Task<> fetchTasks(bool loadMore = false);
    QList<Task> topLevelTasks() const;
    // The typed search becomes the list's search text (loaded after the
    // pause) and the filter form's title.
    void onSearchChanged(const QString& text);
    // The address of page `page` of the next load (for tests and the paging rule).
    QString listUrl(int page) const;
    void setTitleColumnWidth(double width);
    std::optional<Task> findTask(qint64 id) const; // top level or one level down
    // Puts `transform` of the held task `id` (top level or a subtask) in its place.
    void replaceLocally(qint64 id, const std::function<Task(const Task&)>& transform);

private:
    QString urlFor(int page, int size, const QString& search) const;

    TaskController& m_owner;
};
