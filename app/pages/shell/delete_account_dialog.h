#pragma once

// The confirmation behind the sidebar's "Delete Data": an alert dialog over
// the window that asks for the password again. "Cancel" closes it; "Delete"
// (enabled once a password is typed) closes it and then starts the account
// deletion with that password, which the server checks; the deletion reports
// its own result.

#include "common_widgets/desktop/dt_confirm_dialog.h"

#include <QWidget>

class AccountController;
class AppTextField;
class DtOverlayRoute;

class DeleteAccountDialog : public DtConfirmDialog {
    Q_OBJECT
public:
    // Opens the dialog; nullptr without an overlay host.
    static DtOverlayRoute* open(AccountController* account);

    QWidget* deleteButton() const { return confirmButton(); }
    AppTextField* passwordField() const { return m_password; }

private:
    DeleteAccountDialog();

    AppTextField* m_password = nullptr;
};
