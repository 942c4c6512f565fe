#include "pages/placeholder/pending_screens.h"

#include "pages/placeholder/placeholder_page.h"

#include <QWidget>

QWidget* pendingScreen(const QString& screenName, const QString& title)
{
    // An empty title falls back to the screen name, so the page still has something to show.
    QWidget* page = createPlaceholderPage(title.isEmpty() ? screenName : title);
    // The property holds the screen name even when another title is shown, so a page can be told
    // apart whatever its heading says.
    page->setProperty("pendingScreen", screenName);
    return page;
}

const QStringList& pendingScreenNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names {
        // Sign-in and sign-up
        // Contact screens
        // Feature routes
        QStringLiteral("AcademyScreen"),
        QStringLiteral("IntegrationScreen"),
        QStringLiteral("BulkImportContactScreen"),
        QStringLiteral("ImportContactFromSourceScreen"),
        QStringLiteral("ImportGoogleSheetScreen"),
        QStringLiteral("TeamPerformanceScreen"),
        QStringLiteral("WorkflowListScreen"),
        QStringLiteral("ChatWorkflowScreen"),
        QStringLiteral("ChatWorkflowDetailsScreen"),
        QStringLiteral("WorkflowTemplateScreen"),
        QStringLiteral("MetaAdsMainScreen"),
        QStringLiteral("OnboardChatScreen"),
        QStringLiteral("BrainIdentityScreen"),
        QStringLiteral("BrainKnowledgeScreen"),
        QStringLiteral("BrainConversationScreen"),
        QStringLiteral("BrainLeadPlanScreen"),
        QStringLiteral("LeadPlanDetailScreen"),
        QStringLiteral("RunLeadsScreen"),
        QStringLiteral("AddScheduleScreen"),
        // Section pages of the desktop shell
        QStringLiteral("WorkflowListScreenDesktop"),
        QStringLiteral("ChatWorkflowScreenDesktop"),
        QStringLiteral("IntegrationScreenDesktop"),
        QStringLiteral("AcademyScreenDesktop"),
        // Home tabs
        QStringLiteral("DashboardScreenDesktop"),
    };
    return names;
}

const QStringList& pendingBindingNames()
{
    // The entries are plain strings: renaming a class does not change them, and the compiler does
    // not notice a stale one.
    static const QStringList names {
        // Of the feature routes (a controller name stands for a put or lazy binding)
        QStringLiteral("AddContactController"),
        QStringLiteral("CountryController"),
        QStringLiteral("TeamsController"),
        QStringLiteral("RolesController"),
        QStringLiteral("PartnersController"),
        QStringLiteral("BusinessController"),
        QStringLiteral("AcademyController"),
        QStringLiteral("IntegrationController"),
        QStringLiteral("ImportContactBinding"),
        QStringLiteral("TeamPerformanceBinding"),
        QStringLiteral("WorkflowListBindings"),
        QStringLiteral("ChatWorkflowBindings"),
        QStringLiteral("WorkflowTemplateBindings"),
        QStringLiteral("MetaAdsBinding"),
        QStringLiteral("BrainBinding"),
        QStringLiteral("RunLeadsBinding"),
        QStringLiteral("AddScheduleBinding"),
        // Run by the sidebar before it opens a section page (with BrainBinding,
        // BusinessController, WorkflowListBindings and ChatWorkflowBindings above)
        QStringLiteral("CompaniesController"),
    };
    return names;
}
