#pragma once

// The compact task filter form, opened as a sheet from the task list's
// filter icon. It edits the controller's filter inputs and holds nothing of
// its own: "Apply" applies them (chips and query) and closes, "Clear All"
// empties them and reloads. The end of a date range needs its start first
// and stays within the range's bounds.

#include <QDate>
#include <QWidget>

#include <memory>

class TaskController;

class TaskFilterSheet : public QWidget {
    Q_OBJECT
public:
    explicit TaskFilterSheet(TaskController* controller, QWidget* parent = nullptr);
    ~TaskFilterSheet() override;

    // Opens the sheet over the window (85 % of its height).
    static void show(TaskController* controller);

    // The reminder codes the sheet offers, and their labels ("" for others).
    static QStringList reminderCodes();
    static QString reminderLabel(const QString& code);

    // The bounds of each date field's picker, for `today`.
    enum class DateField { DueStart, DueEnd, CreatedStart, CreatedEnd };
    struct Range {
        QDate first;
        QDate last;
        QDate initial;
    };
    static Range range(DateField field, const TaskController& c, const QDate& today);
    // Writes a picked day into the field (a start after the end clears the end).
    static void pick(DateField field, TaskController& c, const QDate& day);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
