#include "pages/deals/deal_page_links.h"

#include "pages/shared/contact_page_links.h"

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
    contact_links::openRecordPage(
        QStringLiteral("DealProfileScreenDesktop"), dealId, profileArgument(dealId, editAbout), title);
}

void openListDetail(qint64 listId, const QString& title)
{
    contact_links::openRecordPage(
        QStringLiteral("DealListDetailScreenDesktop"), listId, QString::number(listId), title);
}

} // namespace deal_links
