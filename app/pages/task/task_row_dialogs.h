#pragma once

// The small dialogs a row of the desktop Task tab opens to change one field:
// tags, notes, assignee. Each saves through one controller operation and
// closes only when it answered true; a refusal keeps the input.

#include <QWidget>

class TaskController;
struct Task;

QWidget* openTaskTagsDialog(TaskController* ctrl, const Task& task);
QWidget* openTaskNotesDialog(TaskController* ctrl, const Task& task);
QWidget* openTaskAssigneeDialog(TaskController* ctrl, const Task& task);
