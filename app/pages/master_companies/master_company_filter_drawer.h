#pragma once

// The filter drawer of the master companies page. Its rows edit the master
// controller's filter in place (a change stays there when the drawer is
// closed without "Apply"); "Apply" closes it and applies the filter,
// "Clear All" resets it, reloads and leaves the drawer open.

#include <QCoroTask>

class FilterDrawerBody;
class QWidget;

QCoro::Task<> showMasterCompanyFilterDrawerDesktop(QWidget* context);
FilterDrawerBody* createMasterCompanyFilterBody();
