#include "pages/leads/lead_page_links.h"

#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shared/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"

namespace lead_links {

QString profileArgument(qint64 leadId, bool editPersonal)
{
    QString argument = QStringLiteral("id=%1").arg(leadId);
    if (editPersonal)
        argument += QStringLiteral("&edit=personal");
    return argument;
}

void openLeadProfile(qint64 leadId, const QString& title, bool editPersonal)
{
    if (leadId <= 0 || !core::isRegistered<DesktopNavController>())
        return;
    contact_links::pushPage(desktoppages::freshPage(QStringLiteral("LeadProfileScreenDesktop"),
                                profileArgument(leadId, editPersonal), title),
        title);
}

void openListDetail(qint64 listId, const QString& title)
{
    if (listId <= 0 || !core::isRegistered<DesktopNavController>())
        return;
    contact_links::pushPage(
        desktoppages::freshPage(QStringLiteral("LeadListDetailScreenDesktop"), QString::number(listId), title), title);
}

} // namespace lead_links
