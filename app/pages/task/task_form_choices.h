#pragma once

// The choice fields of the task form, by name: "status", "priority", and
// any other the task type; the options the controller offers for one and
// the value the form holds for it.

#include "common_model/dropdown_option_model.h"
#include "core/observable.h"

#include <QList>
#include <QString>

class TaskController;

namespace task_form {

const QList<DropdownOptionModel>& options(TaskController* c, const QString& field);
core::Rx<QString>& value(TaskController* c, const QString& field);

} // namespace task_form
