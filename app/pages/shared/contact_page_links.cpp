/*
 * Opens desktop pages by screen name and puts them on the navigation controller. The openers check
 * that a controller is registered before they build a page, then hand it to pushPage(), which does
 * the push.
 */
#include "pages/shared/contact_page_links.h"

#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_page_registry.h"

#include <QWidget>

namespace contact_links {

QString profileArgument(qint64 contactId, bool isMaster)
{
    // Contact 42 with isMaster set gives "id=42&master=1".
    return QStringLiteral("id=%1&master=%2").arg(contactId).arg(isMaster ? 1 : 0);
}

void openContactProfile(qint64 contactId, bool isMaster, const QString& title)
{
    // Checked before freshPage() runs, so no page is built that would have nowhere to go.
    if (contactId <= 0 || !core::isRegistered<DesktopNavController>())
        return;
    pushPage(desktoppages::freshPage(
                 QStringLiteral("ContactProfileScreenDesktop"), profileArgument(contactId, isMaster), title),
        title);
}

void openListDetail(qint64 listId, const QString& title)
{
    if (listId <= 0 || !core::isRegistered<DesktopNavController>())
        return;
    // This screen gets the bare id, such as "7", not the key=value form of the profile.
    pushPage(desktoppages::freshPage(QStringLiteral("ContactListDetailScreenDesktop"), QString::number(listId), title),
        title);
}

void openPage(const QString& screenName, const QString& title)
{
    openFreshPage(screenName, QString(), title);
}

void openFreshPage(const QString& screenName, const QString& argument, const QString& title)
{
    if (!core::isRegistered<DesktopNavController>())
        return;
    pushPage(desktoppages::freshPage(screenName, argument, title), title);
}

void pushPage(QWidget* page, const QString& title)
{
    auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
    if (!nav) {
        // The caller has given the page away, so without a controller it is discarded here rather
        // than left without an owner.
        DesktopNavController::discardPage(page);
        return;
    }
    nav->push(page, title);
}

} // namespace contact_links
