/*
 * Builds a menu with one entry, whose tap starts the question and the delete in the controller's
 * lifetime.
 */
#include "pages/shared/lists/compact_delete_menu.h"

#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "core/controller.h"
#include "utils/design_tokens.h"

namespace compact_delete {

QList<QWidget*> shownRecordMenu(
    core::Controller* controller, QWidget* screen, const QString& entry, const char* menuName, ShownRecord record)
{
    // The tap comes later than this call, so the entry holds guarded pointers that turn null with
    // their objects.
    QPointer<core::Controller> guard(controller);
    QPointer<QWidget> shown(screen);
    QList<CommonPopMenuItem> items;
    // Each tap passes on a copy of the record, so the entry still works after a declined question.
    items.append({ entry, QStringLiteral("delete_outline"), QColor::fromRgba(tokens::kDeleteRed),
        [guard, shown, record = std::move(record)] {
            if (!guard)
                return;
            // The shown record alone: what a list had selected stays out of it.
            guard->lifetime().start(askThenDeleteShown(guard.data(), shown.data(), record));
        } });
    auto* menu = new CommonPopMenu(items);
    menu->setObjectName(QString::fromLatin1(menuName));
    return { menu };
}

} // namespace compact_delete
