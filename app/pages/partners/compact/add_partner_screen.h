#pragma once

// The compact partner form of "/add-new-partner": a new partner, or {"id"}
// to update one. Every value but the password lives in the partners
// controller; the password is the form's own and goes with it.

#include <QVariant>
#include <QWidget>

#include <memory>

class PartnersController;

class AddPartnerScreen : public QWidget {
    Q_OBJECT
public:
    AddPartnerScreen(PartnersController* controller, const QVariant& arguments, QWidget* parent = nullptr);
    ~AddPartnerScreen() override;

    static AddPartnerScreen* fromRoute();
    bool isUpdateMode() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
