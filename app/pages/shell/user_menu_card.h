#pragma once

// The user menu of the top bar: who is signed in (name, e-mail, role) as a
// header that opens the account page, "Change Password" and "Logout". Each
// action closes the menu before it acts.

#include "controller/access/access_controller.h"

#include <QWidget>

#include <functional>
#include <memory>

// The session's user name, else the loaded account's full name, else "User".
QString userMenuDisplayName();
// The session's e-mail, else the loaded account's, else "".
QString userMenuEmail();
// The display name's first character in upper case.
QString userMenuInitial(const QString& displayName);

class UserMenuCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 260;
    static constexpr int kShadow = 12; // the soft shadow around the card

    explicit UserMenuCard(std::function<void()> close, QWidget* parent = nullptr);
    // What closes the menu (the menu's layer).
    void setCloseAction(std::function<void()> close) { *m_close = std::move(close); }

    // "Master", "Admin", "Sub-Admin", "Partner".
    static QString roleLabel(UserRole role);

    QWidget* profileHeader() const { return m_profile; }
    QWidget* changePasswordButton() const { return m_changePassword; }
    QWidget* logoutButton() const { return m_logout; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<std::function<void()>> m_close;
    QWidget* m_profile = nullptr;
    QWidget* m_changePassword = nullptr;
    QWidget* m_logout = nullptr;
};
