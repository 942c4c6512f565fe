#pragma once

// One group's table of the desktop Task tab: the column header with the
// title column's drag handle, the "Add Task" row or the group's composer,
// then one painted row per task with its subtasks (and the subtask composer
// under its task). Rows are model data painted by delegates; the only
// widgets inside the rows are the one open composer.

#include "pages/task/widget/task_group_model.h"

#include <QCoroTask>
#include <QWidget>

class DtTableView;
class DtOptionChipDelegate;
class QHBoxLayout;
class QVBoxLayout;
class TaskController;

class TaskGroupTable : public QWidget {
    Q_OBJECT
public:
    TaskGroupTable(TaskController* ctrl, QString groupKey, QList<Task> tasks, QWidget* parent = nullptr);
    ~TaskGroupTable() override;

    void setTitleWidth(double width);
    DtTableView* view() const { return m_view; }
    TaskGroupModel* model() const { return m_model; }
    QWidget* headerRow() const { return m_header; }
    QWidget* addTaskButton() const { return m_addButton; }
    QWidget* groupComposer() const { return m_groupComposer; }
    QWidget* subtaskComposer() const { return m_subComposer; }
    // The on-screen rectangle of a cell, in the view's viewport.
    QRect cellRect(int row, int column) const;
    // Scrolled `offset` px sideways in its area: the title column (and its
    // header) stay at the area's left edge, over the columns passing under.
    void pinTitleAt(int offset);
    // The title column shown over the others while scrolled (none at 0).
    DtTableView* pinnedTitles() const { return m_pinned; }
    int rowOfTask(qint64 id) const;

    // Row actions, also for tests.
    void openTask(const Task& task);
    QCoro::Task<> changeStatus(Task task, QString value);
    QCoro::Task<> changePriority(Task task, QString value);
    QCoro::Task<> confirmAndDelete(qint64 id);
    void editAssignee(const Task& task);
    void editTags(const Task& task);
    void editNotes(const Task& task);
    void toggleNotesPopup(int row);

private:
    void buildRows();
    void onCellClicked(int row, int column, const QPoint& inCell);

    TaskController* m_ctrl;
    QString m_key;
    QList<Task> m_tasks;
    double m_titleWidth = 260;
    QWidget* m_header = nullptr;
    QWidget* m_addRow = nullptr;
    QWidget* m_addButton = nullptr;
    QWidget* m_groupComposer = nullptr;
    QWidget* m_subComposer = nullptr;
    DtTableView* m_view = nullptr;
    DtTableView* m_pinned = nullptr;
    int m_pinOffset = 0;
    TaskGroupModel* m_model = nullptr;
    DtOptionChipDelegate* m_statusDelegate = nullptr;
    DtOptionChipDelegate* m_priorityDelegate = nullptr;
    QWidget* m_notesPopup = nullptr;
    QVBoxLayout* m_layout = nullptr;
};
