#pragma once

// The lead pages opened on the desktop shell's page stack. Each does nothing
// when no DesktopNavController is registered.

#include <QString>

namespace lead_links {

// "id=<lead id>", with "&edit=personal" when the profile opens with its
// Personal Information drawer.
QString profileArgument(qint64 leadId, bool editPersonal = false);
void openLeadProfile(qint64 leadId, const QString& title, bool editPersonal = false);
// The members of a saved lead list.
void openListDetail(qint64 listId, const QString& title);

} // namespace lead_links
