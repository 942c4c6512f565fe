#pragma once

// The confirmation behind the sidebar's "Delete Data": an alert dialog over
// the window. "Cancel" closes it; "Delete" closes it and then starts the
// account deletion, which reports its own result.

#include <QWidget>

class AccountController;
class DtOverlayRoute;

class DeleteAccountDialog : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog; nullptr without an overlay host.
    static DtOverlayRoute* open(AccountController* account);

    QWidget* cancelButton() const { return m_cancel; }
    QWidget* deleteButton() const { return m_delete; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    explicit DeleteAccountDialog(AccountController* account);

    QWidget* m_cancel = nullptr;
    QWidget* m_delete = nullptr;
};
