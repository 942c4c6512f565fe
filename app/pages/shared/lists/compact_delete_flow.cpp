/*
 * Asks about the one shown record, runs its removal and reports the result. The controller is
 * checked again after both waits, and the screen after the removal, since either may be gone by
 * then.
 */
#include "pages/shared/lists/compact_delete_flow.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "core/navigator.h"
#include "utils/toast.h"

namespace compact_delete {

QCoro::Task<> askThenDeleteShown(QPointer<QObject> controller, QPointer<QWidget> screen, ShownRecord record)
{
    DtConfirmDialog::Options o;
    o.title = record.title;
    o.message = record.question;
    o.look = DtConfirmDialog::Look::Alert;
    const bool confirmed = co_await DtConfirmDialog::ask(o);
    if (!confirmed || !controller)
        co_return;
    const bool deleted = co_await record.remove();
    if (!controller || !screen)
        co_return;
    if (deleted) {
        customSnackBar(record.done, ToastType::success);
        // The user may have opened another page during the removal; going back would then leave
        // that page instead.
        if (core::Navigator::instance().currentPage() == screen.data())
            core::Navigator::instance().back();
        co_return;
    }
    const QString error = record.error();
    customSnackBar(error.isEmpty() ? record.failed : error, ToastType::failed);
}

} // namespace compact_delete
