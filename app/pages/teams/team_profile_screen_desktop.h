#pragma once

// The desktop team member profile: the member profile over the teams
// controller, with the member's last login in its record info. Opened
// through the page catalogue ("TeamProfileScreenDesktop", argument the
// member id).

#include "pages/shared/members/member_profile/member_profile_page.h"

class TeamsController;

class TeamProfileScreenDesktop : public MemberProfilePage {
    Q_OBJECT
public:
    TeamProfileScreenDesktop(TeamsController* controller, qint64 teamId, QWidget* parent = nullptr);

    qint64 teamId() const { return recordId(); }
};
