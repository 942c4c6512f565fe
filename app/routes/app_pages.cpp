#include "routes/app_pages.h"

#include "bindings/home_binding.h"
#include "pages/home/home_screen.h"
#include "pages/webview/webview_screen.h"
#include "routes/pending_screens.h"
#include "splash/splash_screen.h"
#include "utils/query_encoder.h"

#include <QWidget>

namespace {

QString routeArgument(const char* key, const QString& fallback)
{
    const QVariantMap args = core::Navigator::instance().argumentMap();
    const QVariant v = args.value(QString::fromLatin1(key));
    return v.isValid() && !v.isNull() ? v.toString() : fallback;
}

core::RouteDefinition pending(const char* route, const char* screen, std::function<void()> binding = {})
{
    const QString name = QString::fromLatin1(screen);
    return {QString::fromLatin1(route), [name] { return pendingScreen(name); }, std::move(binding)};
}

} // namespace

const QList<core::RouteDefinition>& AppPages::routes()
{
    static const QList<core::RouteDefinition> table{
        {QStringLiteral("/splash"), [] { return createSplashScreen(); }, {}},
        pending("/login", "LoginScreen"),
        {QStringLiteral("/home"), [] { return createHomeScreen(); }, [] { HomeBinding::dependencies(); }},
        pending("/onboarding", "OnboardingScreen"),
        {QStringLiteral("/web-view"),
         [] {
             const auto params = core::Navigator::instance().parameters();
             // The query is decoded once by the route; the title once more.
             return createWebViewScreen(params.value(QStringLiteral("url")),
                                        query::decode(params.value(QStringLiteral("title"))));
         },
         {}},
        pending("/forgot-password", "ForgotPasswordScreen"),
        pending("/otp-forgot-password", "OtpForgotPasswordScreen"),
        pending("/new-password", "NewPasswordScreen"),
        {QStringLiteral("/success"),
         [] {
             const QString title = routeArgument("title", QStringLiteral("Success"));
             return pendingScreen(QStringLiteral("SuccessScreen"), title);
         },
         {}},
        pending("/registration", "RegistrationScreen"),
        pending("/otp-registration", "OtpRegistrationScreen"),
        pending("/otp-login", "OtpLoginScreen"),
        pending("/create-password", "CreatePasswordScreen"),
        pending("/create-fl-name", "CreateFLNameScreen"),
        pending("/create-role", "CreateRoleScreen"),
        pending("/create-industry", "CreateIndustryScreen"),
        pending("/create-company-info", "CreateCompanyInfoScreen"),
    };
    return table;
}
