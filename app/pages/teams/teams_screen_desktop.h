#pragma once

// The desktop teams page: the list workspace over the team members (the
// Teams tab, with the chips of the team filter drawer) and the roles (the
// Roles tab). Each tab shows a desktop page of the rows its controller
// holds, loading server pages of 20 as a page needs them. Lists, search
// texts, filters and selections are the controllers'; the kit keeps the
// tab, paging and sort.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <QCoroTask>

#include <memory>

class TeamsTableView;
class TeamTableModel;
class RoleTableModel;

class TeamsScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit TeamsScreenDesktop(QWidget* parent = nullptr);
    ~TeamsScreenDesktop() override;

    enum TabIndex { TeamsTab, RolesTab };

    QWidget* headerButton() const;
    TeamsTableView* table(int tab) const;
    TeamTableModel* teamModel() const;
    RoleTableModel* roleModel() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createTeamsScreenDesktop(QWidget* parent = nullptr);
// The team member filters in the slide-in drawer; completes when it closes.
QCoro::Task<> showTeamFilterDrawerDesktop(QWidget* context);
