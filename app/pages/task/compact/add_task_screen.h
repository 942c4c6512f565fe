#pragma once

// "/add-new-task" in the compact layout: the task form over the one
// TaskController. Without arguments it creates a task; with the argument map
// {"task": a Task} it edits that task. A save goes back; a refused one says
// why and keeps the input.

#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class TaskController;

class AddTaskScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "/add-new-task";

    AddTaskScreen(TaskController* ctrl, const QVariant& arguments, QWidget* parent = nullptr);
    ~AddTaskScreen() override;

    // The route's page over the registered controller (made when none is).
    static AddTaskScreen* fromRoute();

    QString title() const;
    std::optional<qint64> editingId() const;
    // "save", "status", "type", "assignee", "priority", "title", "associate", "tagSearch", "tagPanel",
    // "due", "reminder", "repeat", "repeatBlock", "frequency", "times", "endsOn", "notes"
    QWidget* field(const QString& name) const;
    QString shownText(const QString& name) const; // what a picker shows (its hint when empty)
    QStringList associationChips() const;
    QStringList tagChips() const;
    QString titleError() const;
    void save();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
