#include "pages/task/task_form_choices.h"

#include "controller/task_controller.h"
#include "utils/toast.h"

#include <QCoroTask>
#include <QPointer>

namespace task_form {

const QList<DropdownOptionModel>& options(TaskController* c, const QString& field)
{
    if (field == u"status")
        return c->statusOptions.peek();
    if (field == u"priority")
        return c->priorityOptions.peek();
    return c->taskTypeOptions.peek();
}

core::Rx<QString>& value(TaskController* c, const QString& field)
{
    if (field == u"status")
        return c->formStatus;
    if (field == u"priority")
        return c->formPriority;
    return c->formTaskType;
}

void save(TaskController* controller, std::optional<qint64> editing, QObject* page, std::function<void()> onSaved)
{
    QPointer<QObject> guard(page);
    QPointer<TaskController> c(controller);
    QCoro::connect(c->saveTask(editing), page, [guard, c, onSaved = std::move(onSaved)](bool saved) {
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
