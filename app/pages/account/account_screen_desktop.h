#pragma once

// The account page of the desktop shell: the profile header, the basic and
// company details, the password card and the version, with the two drawers
// that edit the basic and the company details in the account controller's
// fields.

#include <QWidget>

class AccessController;
class AccountController;
class QVBoxLayout;

class AccountScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AccountScreenDesktop(QWidget* parent = nullptr);

    QWidget* editProfileButton() const { return m_editProfile; }
    QWidget* editBasicLink() const { return m_editBasic; }
    QWidget* editCompanyLink() const { return m_editCompany; }
    QWidget* changePasswordButton() const { return m_changePassword; }
    // The value cell under `label` ("First Name", "Company Domain", ...).
    QString valueOf(const QString& label) const;

    static QString roleLabel(const AccessController* access);
    static QString displayName(const AccountController& account);
    static QString displayEmail(const AccountController& account);
    static QString composedPhone(const AccountController& account);

private:
    void rebuild();

    AccountController* m_ctrl = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_editProfile = nullptr;
    QWidget* m_editBasic = nullptr;
    QWidget* m_editCompany = nullptr;
    QWidget* m_changePassword = nullptr;
};

// The drawers; each completes when it is closed.
void showEditBasicDetailsDrawer(QWidget* context, AccountController* account);
void showEditCompanyDetailsDrawer(QWidget* context, AccountController* account);
