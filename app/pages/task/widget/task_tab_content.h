#pragma once

// The scrolling content of one status tab of the compact task list: the
// selection bar or the search with its filter sheet, the quick-add row, the
// applied-filter chips, the count and the task cards of that status (all of
// them for "all"), under a pull-to-refresh that also loads further pages.
// The four tabs share the controller's one list; a tab draws its rows only
// while it is shown.

#include <QWidget>

#include <memory>

class TaskController;
class TaskListTile;

class TaskTabContent : public QWidget {
    Q_OBJECT
public:
    TaskTabContent(TaskController* controller, QString status, QWidget* parent = nullptr);
    ~TaskTabContent() override;

    const QString& status() const;
    QList<TaskListTile*> tiles() const;
    // "Are you sure you want to delete 3 task(s)?"
    static QString deleteQuestion(qsizetype count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
