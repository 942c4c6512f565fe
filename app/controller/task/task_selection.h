#pragma once

// The tasks chosen on the compact list and their deletion: selection mode,
// the chosen ids, the delete of one task and of the chosen ones (one call
// per id through the bulk routine; what the server removed leaves the
// selection, the rest stays chosen, and the outcome is told as a tally).

#include "core/observable.h"

#include <QCoroTask>

class TaskController;

class TaskSelection {
public:
    explicit TaskSelection(TaskController& owner);

    core::Rx<bool> selectionModeOn { false };
    core::RxList<qint64> selectedIds;

    void toggleSelectionMode();
    void clearTaskSelection();
    void toggleTaskSelection(qint64 id);
    QCoro::Task<bool> deleteTask(qint64 id);
    QCoro::Task<bool> deleteSelectedTasks();

private:
    TaskController& m_owner;
};
