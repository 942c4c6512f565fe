#pragma once

// The edit page's "ASSOCIATED WITH" and "TAGS" fields. Neither keeps a
// choice of its own: picked records and tag names go straight into the
// controller's form. Their panels hang in `panelHost` (the page) under the
// field, above everything else, without taking the keyboard from the input;
// a press anywhere outside the input closes them (the press still lands).

#include <QWidget>

#include <memory>

#include <QCoroTask>

#include <optional>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class TaskController;
class TextEditingController;
struct TaskAssignee;

namespace task_edit_fields {

// The drop-down arrow icon at the right end of a box that opens a list; the
// box's own text keeps clear of it (its style sets a right padding of
// `kDropArrowRoom`).
inline constexpr int kDropArrowRoom = 30;
void addDropArrow(QPushButton* box);

} // namespace task_edit_fields

class TaskAssociatedField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 350;

    TaskAssociatedField(TaskController* ctrl, QWidget* panelHost, QWidget* parent = nullptr);
    ~TaskAssociatedField() override;

    int kind() const; // an AssociateWith::Kind
    QAbstractButton* kindButton() const;
    QLineEdit* searchInput() const;
    bool isLoading() const;
    QWidget* resultPanel() const; // nullptr while none is shown
    QList<QAbstractButton*> resultRows() const;
    QList<QAbstractButton*> chipRemoveButtons() const;
    QStringList chipTexts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class TaskTagsField : public QWidget {
    Q_OBJECT
public:
    TaskTagsField(TaskController* ctrl, TextEditingController* input, QWidget* panelHost, QWidget* parent = nullptr);
    ~TaskTagsField() override;

    QLineEdit* input() const;
    QWidget* suggestionPanel() const; // nullptr while none is shown
    QList<QAbstractButton*> suggestionRows() const;
    QList<QAbstractButton*> chipRemoveButtons() const;
    QStringList chipTexts() const;

    static QRgb paletteColor(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The edit page's "Select Assignee" dialog over the controller's assignable
// users, the current one preselected; completes with the user saved, or
// nothing when it was closed otherwise.
QCoro::Task<std::optional<TaskAssignee>> showTaskAssigneeDialog(TaskController* ctrl, std::optional<qint64> currentId);
