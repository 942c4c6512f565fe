#pragma once

// One group's table of the desktop Task tab: the column header with the
// title column's drag handle, the "Add Task" row or the group's composer,
// then one painted row per task with its subtasks (and the subtask composer
// under its task). Rows are model data painted by delegates; the only
// widgets inside the rows are the one open composer.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/task/task_model.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>

#include <optional>

class DtTableView;
class DtOptionChipDelegate;
class QHBoxLayout;
class QVBoxLayout;
class TaskController;

namespace task_table {
enum Column { Title, Status, Assignee, Tags, Associated, DueDate, Reminder, Priority, Notes, Actions, ColumnCount };
// The fixed columns' widths (the title column's is the controller's).
int fixedWidth(int column);
QString header(int column);
bool sortMark(int column);
// The columns as the table kit reads them.
std::span<const DtColumnSpec> columns();
// The width of a group table: the title width plus 1,466.
int tableWidth(double titleWidth);
constexpr int kRowHeight = 52;

// The row's shown texts.
QString associatedText(const AssociateWith& links);
// "dd-MMM-yyyy" over "hh:mm a" in local time; the raw text on one line when unreadable.
QStringList dueDateLines(const std::optional<QString>& due);
// The first 40 characters and "…"; whether the cell offers "Read more".
QString notesShort(const QString& notes);
bool notesExpandable(const QString& notes);
QColor tagForeground(const json::Object& tag);
QColor tagBackground(const json::Object& tag);
QString tagName(const json::Object& tag);
} // namespace task_table

// The rows of one group: a task, its subtasks under it, and the composer's
// row; no check boxes (the compact list selects).
class TaskGroupModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Kind { TopRow, SubRow, ComposerRow };
    struct Row {
        Kind kind = TopRow;
        Task task;
        int stripe = 0;
        qint64 parentId = 0; // the composer's task
        // The cells' texts, made when the row is first asked for (a group
        // of a thousand tasks paints the few dozen that show).
        QStringList due;
        QString associated;
        QString notes;
        QString reminder;
        bool textsMade = false;
    };

    explicit TaskGroupModel(QObject* parent = nullptr);
    void setRows(QList<Row> rows);
    // The row with its cells' texts.
    const Row& rowAt(int row) const;
    int composerRow() const;
    void setTitleWidth(double width);

    int rowCount(const QModelIndex& parent = {}) const override;
    qint64 recordId(int row) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    mutable QList<Row> m_rows; // rowAt makes the texts of the rows it hands out
    double m_titleWidth = 260;
};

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
