/*
 * Asks for the password in a confirm dialog and starts the account deletion from the dialog's
 * result. The constructor ties the confirm button to the password field; open mirrors the typed
 * text into a string that outlives the dialog, then reads it when the route delivers its result. A
 * cancelled dialog deletes nothing.
 */
#include "pages/shell/delete_account_dialog.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "controller/account_controller.h"
#include "core/text_editing_controller.h"

#include <QPointer>

DeleteAccountDialog::DeleteAccountDialog()
    : DtConfirmDialog({ QStringLiteral("Delete Account Data"),
        QStringLiteral("Are you sure you want to delete your account data? Enter your password to confirm."),
        QStringLiteral("Delete"), tokens::kDestructiveRed, Look::Alert })
{
    setObjectName(QStringLiteral("deleteAccountDialog"));
    AppTextField::Options o;
    o.hintText = QStringLiteral("Password");
    o.isPassword = true;
    o.borderRadius = 8;
    m_password = new AppTextField(std::move(o), this);
    m_password->setObjectName(QStringLiteral("deleteAccountPassword"));
    addBelowMessage(m_password);
    // The field starts empty and has sent no change yet, so the button's first state is set by
    // hand.
    confirmButton()->setEnabled(false);
    // Guarded because the button may be destroyed while the field can still signal.
    QPointer<QWidget> confirm(confirmButton());
    connect(m_password->controller(), &TextEditingController::textChanged, this, [confirm](const QString& text) {
        if (confirm)
            confirm->setEnabled(!text.isEmpty());
    });
}

DtOverlayRoute* DeleteAccountDialog::open(AccountController* account)
{
    auto* dialog = new DeleteAccountDialog;
    DtOverlayRoute* route = DtConfirmDialog::open(dialog);
    if (!route)
        return nullptr;
    // With no account the dialog still shows, but its result starts nothing.
    if (!account)
        return route;
    // The password is taken as the dialog closes; the result comes from the
    // event loop once it is closing, so the dialog is gone before the
    // deletion starts. Nothing of the password stays behind.
    auto password = std::make_shared<QString>();
    // Copied on every change, since the field can no longer be read once the dialog is gone.
    connect(dialog->m_password->controller(), &TextEditingController::textChanged, dialog,
        [password](const QString& text) { *password = text; });
    QPointer<AccountController> owner(account);
    QCoro::connect(route->result(), account, [owner, password](const std::optional<QVariant>& result) {
        // Taken out before the result is checked, so the shared string is emptied on a cancel too.
        const QString typed = std::exchange(*password, QString());
        // Both a missing result and a false one count as a refusal.
        if (owner && result && result->toBool())
            QCoro::connect(owner->deleteAccount(typed), owner.data(), [] {});
    });
    return route;
}
