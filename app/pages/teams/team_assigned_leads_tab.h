#pragma once

// The Assigned Leads tab of the team member profile: the leads the teams
// controller holds for the member, sorted and paged here without asking the
// server, each with an action to take it away from the member.

#include <QString>

class QWidget;
class TeamsController;
struct Lead;

namespace team_leads {

QWidget* buildAssignedLeadsBody(TeamsController* controller, qint64 teamId);

// The first name and the last name, trimmed; "—" when both are blank.
QString fullName(const Lead& lead);
// City, state and country, the blank ones left out, joined with ", ".
QString location(const Lead& lead);
// "dd MMM yyyy, HH:mm" in local time; "—" for "", an unparsable text as it is.
QString createdText(const QString& text);
// The page that keeps the first row of `page` in view at `newSize`.
int pageAfterResize(int page, int oldSize, int newSize, qint64 total);

} // namespace team_leads
