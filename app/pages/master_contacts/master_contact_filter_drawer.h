#pragma once

// The filter drawer of the master contacts page: fifteen rows writing
// straight into the master contacts controller's filter state; "Apply"
// closes and reloads from page 1, "Clear All" empties and reloads and the
// drawer stays open.

#include <QCoroTask>

class FilterDrawerBody;
class QWidget;

QCoro::Task<> showMasterContactFilterDrawerDesktop(QWidget* context);
FilterDrawerBody* createMasterContactFilterBody();
