/*
 * Maps a field name of the task form to the controller's options and to the observable holding its
 * value, and runs the form's save with its outcome reported back to the page.
 */
#include "pages/task/task_form_choices.h"

#include "controller/task_controller.h"
#include "utils/toast.h"

#include <QCoroTask>
#include <QPointer>

namespace task_form {

const QList<DropdownOptionModel>& options(TaskController* c, const QString& field)
{
    if (field == u"status")
        return c->options.statusOptions.peek();
    if (field == u"priority")
        return c->options.priorityOptions.peek();
    return c->options.taskTypeOptions.peek();
}

core::Rx<QString>& value(TaskController* c, const QString& field)
{
    if (field == u"status")
        return c->form.formStatus;
    if (field == u"priority")
        return c->form.formPriority;
    return c->form.formTaskType;
}

// The result arrives later, so page and controller are both checked again: `onSaved` belongs to
// the page, and the failure text is read from the controller.
void save(TaskController* controller, std::optional<qint64> editing, QObject* page, std::function<void()> onSaved)
{
    QPointer<QObject> guard(page);
    QPointer<TaskController> c(controller);
    QCoro::connect(c->form.saveTask(editing), page, [guard, c, onSaved = std::move(onSaved)](bool saved) {
        if (!guard || !c)
            return;
        if (saved) {
            onSaved();
            return;
        }
        const QString why = c->failureText.peek();
        customSnackBar(why.isEmpty() ? QStringLiteral("Operation failed") : why, ToastType::failed);
    });
}

} // namespace task_form
