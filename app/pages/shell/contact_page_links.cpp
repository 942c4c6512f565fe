/*
 * Opens contact pages on the shell's page stack from a screen name, an argument string and a
 * title. Record openers pass through openRecordPage, which filters the id, and then openFreshPage,
 * which has the page built. pushPage hands the finished widget to the navigation controller or
 * disposes of it.
 */
#include "pages/shell/contact_page_links.h"

#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_page_registry.h"

#include <QWidget>

namespace contact_links {

QString profileArgument(qint64 contactId, bool isMaster)
{
    // Contact 42 as a master gives "id=42&master=1".
    return QStringLiteral("id=%1&master=%2").arg(contactId).arg(isMaster ? 1 : 0);
}

void openContactProfile(qint64 contactId, bool isMaster, const QString& title)
{
    openRecordPage(
        QStringLiteral("ContactProfileScreenDesktop"), contactId, profileArgument(contactId, isMaster), title);
}

void openListDetail(qint64 listId, const QString& title)
{
    openSavedList(QStringLiteral("ContactListDetailScreenDesktop"), listId, title);
}

QString editableProfileArgument(qint64 id, bool edit, const QString& drawer)
{
    QString argument = QStringLiteral("id=%1").arg(id);
    // Id 7 with drawer "notes" gives "id=7&edit=notes"; when edit is false the drawer is ignored
    // and the result is "id=7".
    if (edit)
        argument += QStringLiteral("&edit=") + drawer;
    return argument;
}

void openSavedList(const QString& screenName, qint64 listId, const QString& title)
{
    openRecordPage(screenName, listId, QString::number(listId), title);
}

void openRecordPage(const QString& screenName, qint64 id, const QString& argument, const QString& title)
{
    if (id > 0)
        openFreshPage(screenName, argument, title);
}

void openPage(const QString& screenName, const QString& title)
{
    openFreshPage(screenName, QString(), title);
}

void openFreshPage(const QString& screenName, const QString& argument, const QString& title)
{
    // Checked before the page is built, so no widget is made just to be thrown away.
    if (!core::isRegistered<DesktopNavController>())
        return;
    pushPage(desktoppages::freshPage(screenName, argument, title), title);
}

void pushPage(QWidget* page, const QString& title)
{
    // Looked up here as well because a caller may come directly with a page of its own.
    // discardPage is static, so it works without a controller.
    auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
    if (!nav) {
        DesktopNavController::discardPage(page);
        return;
    }
    nav->push(page, title);
}

} // namespace contact_links
