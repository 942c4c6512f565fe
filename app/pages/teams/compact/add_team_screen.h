#pragma once

// The compact member form of "/add-new-team": a new member, or {"id"} to
// update one. Every value lives in the teams controller; the password is
// emptied when the form closes.

#include <QVariant>
#include <QWidget>

#include <memory>

class TeamsController;

class AddTeamScreen : public QWidget {
    Q_OBJECT
public:
    AddTeamScreen(TeamsController* controller, const QVariant& arguments, QWidget* parent = nullptr);
    ~AddTeamScreen() override;

    static AddTeamScreen* fromRoute();
    bool isUpdateMode() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
