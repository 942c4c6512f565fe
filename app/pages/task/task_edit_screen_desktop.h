#pragma once

// The full desktop form of one task, pushed on the shell's page stack: a new
// task without one, the task's own values with one. Every value is the
// controller's task form; "Save" is its saveTask.

#include "models/task/task_model.h"

#include <QWidget>

#include <memory>
#include <optional>

class TaskAssociatedField;
class TaskController;
class TaskTagsField;

class TaskEditScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit TaskEditScreenDesktop(std::optional<Task> task, QWidget* parent = nullptr);
    ~TaskEditScreenDesktop() override;

    TaskController* controller() const;
    TaskAssociatedField* associatedField() const;
    TaskTagsField* tagsField() const;
    QWidget* field(const QString& name) const; // "title", "status", "priority", "assignee", "type", "due", "time",
                                               // "reminder", "repeat", "tags", "notes", "save", "close"
    QString shownText(const QString& name) const;
    void pickOption(const QString& field, const QString& value);
    void pickDueDate(const QDate& day);
    void pickDueTime(const QTime& time);
    void pickReminder(const QString& code);
    void save();
    void closePage();

    static QString humanise(const QString& value);
    static const QList<std::pair<QString, QString>>& reminderCodes();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createTaskEditScreenDesktop(std::optional<Task> task, QWidget* parent = nullptr);
