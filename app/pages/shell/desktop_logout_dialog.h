#pragma once

// The logout confirmation of the user menu: a centred card over a 45 %
// barrier. The cross, "Cancel", Escape and a click on the barrier close it;
// "Log out" (or Enter) closes it and then starts the sign-out, which reports
// its own failure.

#include <QWidget>

#include <QCoroTask>

class DtOverlayRoute;

class DesktopLogoutDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 440;

    // Opens the dialog; nullptr without an overlay host.
    static DtOverlayRoute* open();

    QWidget* closeButton() const { return m_close; }
    QWidget* cancelButton() const { return m_cancel; }
    QWidget* logoutButton() const { return m_logout; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A click on the shadow around the card counts as one on the barrier.
    void mousePressEvent(QMouseEvent* event) override;

private:
    DesktopLogoutDialog();

    QWidget* m_close = nullptr;
    QWidget* m_cancel = nullptr;
    QWidget* m_logout = nullptr;
};

// Completes when the dialog has closed (at once without an overlay host).
QCoro::Task<> showDesktopLogoutDialog();
