#pragma once

// The task filter of the desktop Task tab, a drawer from the right over the
// controller's filter form: its rows edit the form in place; "Apply" closes
// the drawer and applies the form; "Clear All" empties it and stays open.

#include <QCoroTask>
#include <QStringList>

class QWidget;
class TaskController;

QCoro::Task<> showTaskFilterDrawerDesktop(QWidget* context);
// The tag names of the "Tags" picker: every name on the first page.
QStringList taskFilterTagOptions(const TaskController* ctrl, int page, const QString& search);
