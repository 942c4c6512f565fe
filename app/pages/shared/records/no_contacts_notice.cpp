/*
 * Chooses one toast for a picker with nothing to list: a failure with the home controller's
 * reason, or a plain warning when that reason is empty or there is no home controller.
 */
#include "pages/shared/records/no_contacts_notice.h"

#include "controller/home_contacts.h"
#include "utils/toast.h"

void sayNoContactsToPick()
{
    const HomeContacts* home = HomeContacts::find();
    const QString reason = home ? home->contactsUnavailableReason() : QString();
    if (reason.isEmpty())
        customSnackBar(QStringLiteral("No contacts found"), ToastType::warning);
    else
        customSnackBar(reason, ToastType::failed);
}
