#pragma once

// The choice fields of the task form, by name: "status", "priority", and
// any other the task type; the options the controller offers for one and
// the value the form holds for it. And the form's save, which the compact and
// desktop pages share.

#include "common_model/dropdown_option_model.h"
#include "core/observable.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class TaskController;

namespace task_form {

const QList<DropdownOptionModel>& options(TaskController* c, const QString& field);
core::Rx<QString>& value(TaskController* c, const QString& field);

// Saves the form's task (`editing` names the task it edits, none for a new
// one). Once the server took it, `onSaved` runs while `page` lives; else the
// controller's failure text ("Operation failed" when it has none) is toasted.
void save(TaskController* c, std::optional<qint64> editing, QObject* page, std::function<void()> onSaved);

} // namespace task_form
