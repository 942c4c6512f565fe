#include "routes/app_pages.h"

#include "pages/placeholder/placeholder_page.h"
#include "splash/splash_screen.h"

#include <QWidget>

const QList<core::RouteDefinition>& AppPages::routes()
{
    static const QList<core::RouteDefinition> table{
        {QStringLiteral("/splash"), [] { return createSplashScreen(); }, {}},
        {QStringLiteral("/login"), [] { return createPlaceholderPage(QStringLiteral("Sign in")); }, {}},
        {QStringLiteral("/home"), [] { return createPlaceholderPage(QStringLiteral("Home")); }, {}},
        {QStringLiteral("/onboarding"), [] { return createPlaceholderPage(QStringLiteral("Welcome")); }, {}},
    };
    return table;
}
