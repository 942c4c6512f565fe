#pragma once

// The pages the contact tables open on the desktop shell's page stack. Each
// does nothing when no DesktopNavController is registered.

#include <QString>

class QWidget;

namespace contact_links {

// The argument the profile page is opened with: "id=<contact id>&master=<0|1>".
QString profileArgument(qint64 contactId, bool isMaster);
void openContactProfile(qint64 contactId, bool isMaster, const QString& title);
// The members of a saved list.
void openListDetail(qint64 listId, const QString& title);
// "id=<id>", with "&edit=<drawer>" when a record's profile opens with that drawer.
QString editableProfileArgument(qint64 id, bool edit, const QString& drawer);
// The members of the saved list `listId` on the page `screenName`.
void openSavedList(const QString& screenName, qint64 listId, const QString& title);
// A page of the catalogue by its screen name (Import Contacts, Add Contact).
void openPage(const QString& screenName, const QString& title);
// A new page of the catalogue by its screen name, opened on `argument` (a record's id).
void openFreshPage(const QString& screenName, const QString& argument, const QString& title);
// The page of one record (a profile, a saved list's members) by its screen
// name, opened with `argument`; nothing for an id under 1.
void openRecordPage(const QString& screenName, qint64 id, const QString& argument, const QString& title);
// Pushes a page made here; deleted when no navigation controller takes it.
void pushPage(QWidget* page, const QString& title);

} // namespace contact_links
