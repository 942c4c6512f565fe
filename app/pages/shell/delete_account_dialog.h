#pragma once

// The confirmation behind the sidebar's "Delete Data": an alert dialog over
// the window. "Cancel" closes it; "Delete" closes it and then starts the
// account deletion, which reports its own result.

#include "common_widgets/desktop/dt_confirm_dialog.h"

#include <QWidget>

class AccountController;
class DtOverlayRoute;

class DeleteAccountDialog : public DtConfirmDialog {
    Q_OBJECT
public:
    // Opens the dialog; nullptr without an overlay host.
    static DtOverlayRoute* open(AccountController* account);

    QWidget* deleteButton() const { return confirmButton(); }

private:
    DeleteAccountDialog();
};
