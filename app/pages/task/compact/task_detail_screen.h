#pragma once

// The compact, read-only view of one task ("/task-detail", arguments
// {"task": the task}): its pills, assignee, due day, reminder, repeat, links,
// tags, notes (clipped with "View more" when long) and "Delete Task". It
// always shows the controller's current copy of the task, found by id, so it
// follows every reload; a task that left the list reads "Task not found".

#include "models/task/task_model.h"

#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class TaskController;

class TaskDetailScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNotesClipHeight = 66;

    TaskDetailScreen(TaskController* controller, const QVariant& arguments, QWidget* parent = nullptr);
    ~TaskDetailScreen() override;

    // The id of the "task" argument (a task, or its id).
    static std::optional<qint64> taskIdOf(const QVariant& arguments);
    // The route arguments that open a task here or in the task form.
    static QVariantMap argumentsFor(const Task& task);
    // The association row's value ("Associated With", a name, "Ann +2").
    static QString associationText(const Task& task);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
