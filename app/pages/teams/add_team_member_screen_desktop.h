#pragma once

// The desktop page that adds a team member: name, e-mail, password, phone
// with its country code, country, state, city, business record and role,
// checked on "Save" and sent through the team controller.

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class TeamsController;

class AddTeamMemberScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit AddTeamMemberScreenDesktop(TeamsController* ctrl, QWidget* parent = nullptr);
    ~AddTeamMemberScreenDesktop() override;

    QCoro::Task<> save();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
