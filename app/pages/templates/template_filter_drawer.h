#pragma once

// The filter drawer of the desktop Templates page: name, type, status and
// default-only, written straight into the template controller's filters, so
// the table behind narrows as they change; "Apply" closes the drawer and
// turns the filters into chips, "Clear All" empties them and stays open.

#include <QCoroTask>

class FilterDrawerBody;
class QWidget;

QCoro::Task<> showTemplateFilterDrawerDesktop(QWidget* context);
FilterDrawerBody* createTemplateFilterBody();
