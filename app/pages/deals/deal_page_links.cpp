#include "pages/deals/deal_page_links.h"

#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "pages/shared/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"

namespace deal_links {

QString profileArgument(qint64 dealId, bool editAbout)
{
    QString argument = QStringLiteral("id=%1").arg(dealId);
    if (editAbout)
        argument += QStringLiteral("&edit=about");
    return argument;
}

void openDealProfile(qint64 dealId, const QString& title, bool editAbout)
{
    if (dealId <= 0 || !core::isRegistered<DesktopNavController>())
        return;
    contact_links::pushPage(
        desktoppages::freshPage(QStringLiteral("DealProfileScreenDesktop"), profileArgument(dealId, editAbout), title),
        title);
}

void openListDetail(qint64 listId, const QString& title)
{
    if (listId <= 0 || !core::isRegistered<DesktopNavController>())
        return;
    contact_links::pushPage(
        desktoppages::freshPage(QStringLiteral("DealListDetailScreenDesktop"), QString::number(listId), title), title);
}

} // namespace deal_links
