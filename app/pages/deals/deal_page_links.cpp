/*
 * Forwards each deal link to contact_links with the page's name and the record's id. The wish to
 * open the About editor travels only inside the argument text that profileArgument builds.
 */
#include "pages/deals/deal_page_links.h"

#include "pages/shell/contact_page_links.h"

namespace deal_links {

QString profileArgument(qint64 dealId, bool editAbout)
{
    return contact_links::editableProfileArgument(dealId, editAbout, QStringLiteral("about"));
}

void openDealProfile(qint64 dealId, const QString& title, bool editAbout)
{
    contact_links::openRecordPage(
        QStringLiteral("DealProfileScreenDesktop"), dealId, profileArgument(dealId, editAbout), title);
}

void openListDetail(qint64 listId, const QString& title)
{
    contact_links::openSavedList(QStringLiteral("DealListDetailScreenDesktop"), listId, title);
}

} // namespace deal_links
