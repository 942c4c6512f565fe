#pragma once

// The desktop page that creates a business record with its contact
// person's login. The form's values are the business controller's, except
// the password, which lives in this page only and goes with it; every field
// starts empty when the page opens. Fields are checked when "Save" is
// pressed.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class BusinessController;

class AddBusinessScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddBusinessScreenDesktop(BusinessController* controller, QWidget* parent = nullptr);
    ~AddBusinessScreenDesktop() override;

    QCoro::Task<> save();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
