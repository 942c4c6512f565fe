#pragma once

// The one-line composer of a new task (under a group) or subtask (under its
// task) in the desktop Task tab. Its title and values are the controller's
// task form; only the set of option chips picked here is its own.

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class TaskController;
struct TaskAssignee;

class TaskInlineComposer : public QWidget {
    Q_OBJECT
public:
    TaskInlineComposer(TaskController* ctrl, std::optional<qint64> parentId, QWidget* parent = nullptr);
    ~TaskInlineComposer() override;

    void setTitleWidth(double width);
    QLineEdit* titleEdit() const { return m_title; }
    QPushButton* saveButton() const { return m_save; }
    QWidget* chip(const QString& name) const; // "assignee", "due", "priority", "status", "type"
    QString chipLabel(const QString& name) const;

    // Picks of the chips, as their menus do.
    void pickOption(const QString& field, const QString& value);
    void pickAssigneeEntry(const TaskAssignee& user);
    void save();

private:
    void refresh();
    void openOptionMenu(const QString& field);
    void openAssigneePopup();
    void openDueDatePicker();

    TaskController* m_ctrl;
    std::optional<qint64> m_parentId;
    QSet<QString> m_picked;
    QLineEdit* m_title = nullptr;
    QPushButton* m_save = nullptr;
    QList<QWidget*> m_chips;
};

// The assignee list of the composer, over a copy of the users: a search and
// the matching names. Returns the picked entry through `onPick`.
QWidget* createTaskAssigneePopup(const QList<TaskAssignee>& users, std::function<void(const TaskAssignee&)> onPick);
// Whether `user` matches the popup's query (trimmed, lower-cased).
bool taskAssigneeMatches(const TaskAssignee& user, const QString& query);
QString taskAssigneeLabel(const TaskAssignee& user);
