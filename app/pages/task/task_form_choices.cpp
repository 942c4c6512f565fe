#include "pages/task/task_form_choices.h"

#include "controller/task_controller.h"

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

} // namespace task_form
