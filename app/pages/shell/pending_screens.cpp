#include "pages/shell/pending_screens.h"

#include "pages/shell/placeholder_page.h"

#include <QWidget>

QWidget* pendingScreen(const QString& screenName, const QString& title)
{
    QWidget* page = createPlaceholderPage(title.isEmpty() ? screenName : title);
    page->setProperty("pendingScreen", screenName);
    return page;
}

const QStringList& pendingScreenNames()
{
    static const QStringList names {
        // Sign-in and sign-up
        // Contact screens
        // Feature routes
        // Section pages of the desktop shell
    };
    return names;
}

const QStringList& pendingBindingNames()
{
    static const QStringList names {
        // Of the feature routes (a controller name stands for a put or lazy binding)
        QStringLiteral("AddContactController"),
        QStringLiteral("CountryController"),
        QStringLiteral("TeamsController"),
        QStringLiteral("RolesController"),
        QStringLiteral("PartnersController"),
        QStringLiteral("BusinessController"),
        // Run by the sidebar before it opens a section page (with BrainBinding,
        // BusinessController above)
        QStringLiteral("CompaniesController"),
    };
    return names;
}
