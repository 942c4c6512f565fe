#pragma once

// The rows of one group's table in the desktop Task tab: the table's
// columns, the texts its cells show and the model the delegates paint.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/task/task_model.h"

#include <QColor>

#include <optional>
#include <span>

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
