#pragma once

// One task of the compact task list: the type circle (a check while rows are
// chosen), the title with its completion mark or how long ago it was due, the
// assignee, and the status and priority drop-downs, which change the task in
// place through the controller. A tap and a long press are reported; the list
// decides what they do.

#include "models/task/task_model.h"
#include "pages/shared/lists/long_press_tile.h"
#include "utils/design_tokens.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class PriorityDropdown;
class QTimer;
class TaskController;

class TaskListTile : public LongPressTile {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    TaskListTile(TaskController* controller, Task task, bool selectionMode, bool selected, QWidget* parent = nullptr);
    ~TaskListTile() override;

    const Task& task() const { return m_task; }
    bool isSelected() const { return m_selected; }
    PriorityDropdown* statusDropdown() const { return m_status; }
    PriorityDropdown* priorityDropdown() const { return m_priority; }

    // "3 days ago", "about a month ago", ...: the time since `due`.
    static QString elapsedText(const QDateTime& due, const QDateTime& now);
    // Only "COMPLETED" and "completed" count as done.
    static bool showsCompletionMark(const QString& status);
    // The circle's Material icon and colour for a task type.
    static QString typeIconName(const QString& taskType);
    static tokens::Colour typeColor(const QString& taskType);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Task m_task;
    bool m_selectionMode = false;
    bool m_selected = false;
    PriorityDropdown* m_status = nullptr;
    PriorityDropdown* m_priority = nullptr;
};
