#pragma once

// The edit drawer of a team member's personal details: name, e-mail,
// phone, country and the two agreement flags, saved through the teams
// controller. `onSaved` runs after a successful save, once the drawer is
// closed.

#include <functional>

class QWidget;
struct TeamDetails;

void showTeamPersonalDetailsEditDrawer(QWidget* context, std::function<void()> onSaved, const TeamDetails& details);
