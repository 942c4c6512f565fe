#pragma once

// The deal pages opened on the desktop shell's page stack. Each does nothing
// when no DesktopNavController is registered.

#include <QString>

namespace deal_links {

// "id=<deal id>", with "&edit=about" when the profile opens with its About editor.
QString profileArgument(qint64 dealId, bool editAbout = false);
void openDealProfile(qint64 dealId, const QString& title, bool editAbout = false);
// The deals of a saved deal list.
void openListDetail(qint64 listId, const QString& title);

} // namespace deal_links
