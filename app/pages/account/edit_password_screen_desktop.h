#pragma once

// The change-password page of the desktop shell: the old, new and
// confirmation fields of the account controller with their eye toggles, the
// checklist of the rules that follows the typing, tips, "Change Password"
// (enabled once every rule holds) and "Back". Closing the page empties the
// three fields: nothing typed stays behind in the controller.

#include "controller/account_controller.h"

#include <QPointer>
#include <QWidget>

class AppTextField;
class QLabel;

class EditPasswordScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit EditPasswordScreenDesktop(QWidget* parent = nullptr);
    ~EditPasswordScreenDesktop() override;

    PasswordChecks checks() const;
    AppTextField* oldField() const { return m_fields[0]; }
    AppTextField* newField() const { return m_fields[1]; }
    AppTextField* confirmField() const { return m_fields[2]; }
    QWidget* submitButton() const { return m_submit; }
    QWidget* backButton() const { return m_back; }
    // The checklist row of `text`: met or not.
    bool rowMet(const QString& text) const;

private:
    void refresh();

    QPointer<AccountController> m_ctrl;
    AppTextField* m_fields[3] {};
    QWidget* m_submit = nullptr;
    QWidget* m_back = nullptr;
    QList<QPair<QLabel*, QLabel*>> m_rows; // mark, text
};
