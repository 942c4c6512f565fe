#pragma once

// The desktop page that creates a contact: two sections of fields bound to
// the AddContactController its binding made for it (so each opening starts
// empty); Save hands over to the controller, Close pops the page without
// saving. Opened through the page catalogue ("AddNewContactScreenDesktop").

#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AddContactController;
class QAbstractButton;

class AddNewContactScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddNewContactScreenDesktop(AddContactController* controller, QWidget* parent = nullptr);
    ~AddNewContactScreenDesktop() override;

    AddContactController* controller() const;
    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* closeButton() const { return m_close; }

    // Empty, or the message of the e-mail rule.
    static std::optional<QString> validateEmail(const QString& text);

private:
    void save();
    void close();

    QPointer<AddContactController> m_ctrl;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_close = nullptr;
    core::Lifetime m_lifetime { this };
};
