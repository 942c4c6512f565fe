#pragma once

// The in-shell page on which a new template gets its name and type; "Next"
// hands both to the template controller and opens the matching form route
// (e-mail or WhatsApp) above the shell. "Cancel" goes back to the list.

#include <QWidget>

#include <memory>

class DrawerTextField;
class FilterDropdown;
class QAbstractButton;

class CreateTemplateScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit CreateTemplateScreenDesktop(QWidget* parent = nullptr);
    ~CreateTemplateScreenDesktop() override;

    bool canSubmit() const;
    void next();
    void cancel();

    DrawerTextField* nameField() const;
    FilterDropdown* typeDropdown() const;
    QAbstractButton* nextButton() const;
    QAbstractButton* cancelButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createCreateTemplateScreenDesktop(QWidget* parent = nullptr);
