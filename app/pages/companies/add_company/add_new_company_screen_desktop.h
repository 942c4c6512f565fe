#pragma once

// The desktop page that creates a company: "Basic Information", "Social
// Media" and the contacts the company is associated with, bound to the
// AddCompanyController the run keeps (emptied each time the page opens; the
// country and dial code stay). Save hands the form to the controller and
// closes the page once the company is created; Close pops the page.
// Opened through the page catalogue ("AddNewCompanyScreenDesktop").

#include "core/lifetime.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class AddCompanyController;
class AddContactController;
class QAbstractButton;
class TextEditingController;

class AddNewCompanyScreenDesktop : public QWidget {
    Q_OBJECT
public:
    AddNewCompanyScreenDesktop(
        AddCompanyController* controller, AddContactController* contacts, QWidget* parent = nullptr);
    ~AddNewCompanyScreenDesktop() override;

    AddCompanyController* controller() const;
    AddContactController* contacts() const;
    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* closeButton() const { return m_close; }
    TextEditingController* employeesController() const { return m_employees; }

    // Blank passes; anything else must be an address.
    static std::optional<QString> validateEmail(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void save();
    void close();
    void rebuildContacts();

    QPointer<AddCompanyController> m_ctrl;
    QPointer<AddContactController> m_contacts;
    TextEditingController* m_employees = nullptr;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_close = nullptr;
    QWidget* m_contactsHost = nullptr;
    core::Lifetime m_lifetime { this };
};
