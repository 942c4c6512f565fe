#pragma once

// The desktop page that creates a partner: a login of the group "Partner"
// tied to a business record, with its contact data and the two agreement
// flags. The form's values are the partners controller's, except the
// password, which lives in this page only and goes with it. Fields are
// checked when "Save" is pressed.

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class PartnersController;

class AddPartnerScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddPartnerScreenDesktop(PartnersController* controller, QWidget* parent = nullptr);
    ~AddPartnerScreenDesktop() override;

    // "Email is required", "Enter a valid email" or none.
    static std::optional<QString> validateEmail(const QString& text);
    // "Password is required", "Password must be at least 6 characters" or none.
    static std::optional<QString> validatePassword(const QString& text);
    QCoro::Task<> save();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
