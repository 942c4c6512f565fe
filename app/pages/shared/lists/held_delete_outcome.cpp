/*
 * Two outcomes stay silent here: some rows deleted while others are still chosen, and nothing
 * deleted while the controller holds an error text.
 */
#include "pages/shared/lists/held_delete_outcome.h"

#include "utils/toast.h"

namespace held_delete {

void tell(
    bool anyDeleted, bool noneLeftChosen, const QString& controllerError, const QString& done, const QString& failed)
{
    if (anyDeleted && noneLeftChosen)
        customSnackBar(done, ToastType::success);
    else if (!anyDeleted && controllerError.isEmpty())
        customSnackBar(failed, ToastType::failed);
}

} // namespace held_delete
