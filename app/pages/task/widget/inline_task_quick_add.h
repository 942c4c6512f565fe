#pragma once

// The one-line task creator at the top of each compact task list: a title
// bound to the controller's composer title, small icons for the assignee,
// due day, priority and type (the controller's form values), and, once the
// title has three characters, a check mark that saves a top-level task and
// a cross that empties the title. Takes no space while rows are chosen.

#include <QWidget>

#include <memory>

class QLineEdit;
class QToolButton;
class TaskController;

class InlineTaskQuickAdd : public QWidget {
    Q_OBJECT
public:
    explicit InlineTaskQuickAdd(TaskController* controller, QWidget* parent = nullptr);
    ~InlineTaskQuickAdd() override;

    QLineEdit* titleField() const;
    QToolButton* assigneeButton() const;
    QToolButton* dueButton() const;
    QToolButton* priorityButton() const;
    QToolButton* typeButton() const;
    QToolButton* saveButton() const;
    QToolButton* cancelButton() const;

    // The items of the priority and type sheets, stored as they stand.
    static QStringList priorityItems();
    static QStringList typeItems();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
