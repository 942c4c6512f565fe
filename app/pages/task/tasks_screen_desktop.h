#pragma once

// The desktop Task tab: "Manage Tasks" with "Add New", the toolbar (search,
// refresh, filter, expand or collapse all, grouping), the applied filters
// and one collapsible block per group, each with its table. The screen keeps
// only view state (grouping, open groups); everything else is the one
// TaskController's.

#include "common_model/dropdown_option_model.h"
#include "models/task/task_model.h"

#include <QColor>
#include <QSet>
#include <QWidget>

#include <memory>

class TaskController;
class TaskGroupTable;

namespace task_groups {
struct TaskGroup {
    QString key;
    QString label;
    QColor color;
    QList<Task> tasks;
};
// The groups of `topLevel` for a grouping ("status", "task_type", "priority", "assigned_to").
QList<TaskGroup> build(const QString& groupBy, const QList<Task>& topLevel, const QList<DropdownOptionModel>& statuses,
    const QList<DropdownOptionModel>& priorities, const QList<DropdownOptionModel>& types);
QColor statusColor(const QList<DropdownOptionModel>& statuses, const QString& key);
QString groupByLabel(const QString& groupBy);
} // namespace task_groups

class TasksScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit TasksScreenDesktop(QWidget* parent = nullptr);
    ~TasksScreenDesktop() override;

    QString groupBy() const;
    void setGroupBy(const QString& key);
    const QSet<QString>& expanded() const;
    void toggleGroup(const QString& key);
    void expandOrCollapseAll();
    QList<task_groups::TaskGroup> groups() const;
    // The shown group blocks, in order; their headers, tables and count pills.
    QList<QWidget*> groupHeaders() const;
    QList<TaskGroupTable*> groupTables() const;
    QWidget* toolbarButton(const QString& name) const; // "refresh", "filter", "expand", "groupBy", "addNew"
    void openFilterDrawer();
    void openNewTask();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createTasksScreenDesktop();
