#pragma once

// The desktop page that creates a contact: two sections of fields bound to
// the shared AddContactController, which it resets on opening; Save hands
// over to the controller, Close pops the page without saving.

#include <QWidget>

#include <optional>

class AddContactController;
class QAbstractButton;

class AddNewContactScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddNewContactScreenDesktop(QWidget* parent = nullptr);
    ~AddNewContactScreenDesktop() override;

    AddContactController* controller() const { return m_ctrl; }
    QAbstractButton* saveButton() const { return m_save; }
    QAbstractButton* closeButton() const { return m_close; }

    // Empty, or the message of the e-mail rule.
    static std::optional<QString> validateEmail(const QString& text);

private:
    void save();
    void close();

    AddContactController* m_ctrl = nullptr;
    QAbstractButton* m_save = nullptr;
    QAbstractButton* m_close = nullptr;
};

QWidget* createAddNewContactScreenDesktop();
