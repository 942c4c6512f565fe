/*
 * Makes the page that stands in for a screen still to come and holds the list of those screen
 * names. The two are independent: pendingScreen takes a name whether or not it is in the list, so
 * nothing here keeps them in step.
 */
#include "routes/pending_screens.h"

#include "pages/placeholder/placeholder_page.h"

#include <QWidget>

QWidget* pendingScreen(const QString& screenName, const QString& title)
{
    QWidget* page = createPlaceholderPage(title.isEmpty() ? screenName : title);
    // The page carries its screen name as a dynamic property, so the name can be read back even
    // when a title was given.
    page->setProperty("pendingScreen", screenName);
    return page;
}

const QStringList& pendingScreenNames()
{
    static const QStringList names{
        // Sign-in and sign-up
        QStringLiteral("LoginScreen"),
        QStringLiteral("OnboardingScreen"),
        QStringLiteral("ForgotPasswordScreen"),
        QStringLiteral("OtpForgotPasswordScreen"),
        QStringLiteral("NewPasswordScreen"),
        QStringLiteral("SuccessScreen"),
        QStringLiteral("RegistrationScreen"),
        QStringLiteral("OtpRegistrationScreen"),
        QStringLiteral("OtpLoginScreen"),
        QStringLiteral("CreatePasswordScreen"),
        QStringLiteral("CreateFLNameScreen"),
        QStringLiteral("CreateRoleScreen"),
        QStringLiteral("CreateIndustryScreen"),
        QStringLiteral("CreateCompanyInfoScreen"),
        // Home tabs
        QStringLiteral("DashboardScreenDesktop"),
        QStringLiteral("ContactsScreenDesktop"),
        QStringLiteral("TasksScreenDesktop"),
        QStringLiteral("LeadsScreenDesktop"),
        QStringLiteral("DealsScreenDesktop"),
    };
    return names;
}
