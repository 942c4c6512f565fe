#include "pages/shell/delete_account_dialog.h"

#include "common_widgets/desktop/dt_overlay_route.h"
#include "controller/account_controller.h"

#include <QPointer>

DeleteAccountDialog::DeleteAccountDialog()
    : DtConfirmDialog(
        { QStringLiteral("Delete Account Data"), QStringLiteral("Are you sure you want to delete your account data?"),
            QStringLiteral("Delete"), tokens::kDestructiveRed, Look::Alert })
{
    setObjectName(QStringLiteral("deleteAccountDialog"));
}

DtOverlayRoute* DeleteAccountDialog::open(AccountController* account)
{
    DtOverlayRoute* route = DtConfirmDialog::open(new DeleteAccountDialog);
    if (!route)
        return nullptr;
    if (!account)
        return route;
    // The result comes from the event loop once the dialog is closing: the
    // dialog is gone before the deletion starts.
    QPointer<AccountController> owner(account);
    QCoro::connect(route->result(), account, [owner](const std::optional<QVariant>& result) {
        if (owner && result && result->toBool())
            QCoro::connect(owner->deleteAccount(), owner.data(), [] {});
    });
    return route;
}
