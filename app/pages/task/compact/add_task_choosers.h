#pragma once

// The compact task form's association choosers: a sheet of the five record
// kinds, then that kind's paged, searchable multi-select picker. Confirming
// makes the ticked records the task's links of that kind and empties the
// other four (the controller's `confirmLinkChoices`).

#include <QCoroTask>

class TaskController;

namespace add_task_choosers {

// The kind sheet, then the chosen kind's picker; completes when both closed.
QCoro::Task<> showAssociatedChooser(TaskController* ctrl);
// One kind's picker (an AssociateWith::Kind).
QCoro::Task<> showKindPicker(TaskController* ctrl, int kind);

} // namespace add_task_choosers
