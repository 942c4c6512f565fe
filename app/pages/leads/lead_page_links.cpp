/*
 * Supplies the page names and arguments for the lead pages and leaves the opening itself to
 * contact_links.
 */
#include "pages/leads/lead_page_links.h"

#include "pages/shell/contact_page_links.h"

namespace lead_links {

QString profileArgument(qint64 leadId, bool editPersonal)
{
    return contact_links::editableProfileArgument(leadId, editPersonal, QStringLiteral("personal"));
}

void openLeadProfile(qint64 leadId, const QString& title, bool editPersonal)
{
    contact_links::openRecordPage(
        QStringLiteral("LeadProfileScreenDesktop"), leadId, profileArgument(leadId, editPersonal), title);
}

void openListDetail(qint64 listId, const QString& title)
{
    // This name is the page catalogue's key, so it has to change together with the catalogue
    // entry.
    contact_links::openSavedList(QStringLiteral("LeadListDetailScreenDesktop"), listId, title);
}

} // namespace lead_links
