#pragma once

// The "Recent Tasks" card of the dashboard: the three newest tasks with
// their status and priority chips, which change the task in place; "View
// All" selects the Task home tab.

class DashboardController;
class TaskController;
class QWidget;

QWidget* createDashboardRecentTasks(DashboardController* dashboard, TaskController* tasks, QWidget* parent);

namespace dashboard_tasks {
// The Task home tab's index: 2 with the dashboard tab, else 1.
int taskTabIndex(bool canViewDashboard);
} // namespace dashboard_tasks
