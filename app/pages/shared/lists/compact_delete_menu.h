#pragma once

// The menu of a compact record screen (deal, lead) that deletes the record
// it shows: the three-dot button with one red entry ("Delete deal"), whose
// tap runs `compact_delete::askThenDeleteShown` in the controller's lifetime
// while the controller lives. What a list had selected stays out of it.

#include "pages/shared/lists/compact_delete_flow.h"

#include <QList>
#include <QString>

class QWidget;

namespace core {
class Controller;
}

namespace compact_delete {

// The bar's menu, the button named `menuName`, its one entry `entry`.
QList<QWidget*> shownRecordMenu(
    core::Controller* controller, QWidget* screen, const QString& entry, const char* menuName, ShownRecord record);

} // namespace compact_delete
